#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class StatementCount;
namespace vardos { class TF4FIR; }

// A terminal opening a company as its user does: the program started in
// the current folder, user 1 logged in with F8 F8, the company chosen in
// the selection list, the main menu shown. Shared by the test of its
// statement count and the benchmark of its time over a slow link.

// The delivered seed files (classes, groups, layouts, chart of accounts)
// copied into `folder`, as a program folder holds them.
void copyDeliveredSeedFiles(const QString& folder);

struct CompanyOpening {
    qint64 toLogin = 0;    // statements from the start to the login form
    qint64 statements = 0; // from the login's keys to the main menu
    double seconds = 0;    // the time of those
    int company = 0;       // the company chosen once the menu shows
    QStringList messages;  // boxes shown on the way
};

// What the user does in the selection list.
using CompanyChoice = std::function<void(vardos::TF4FIR&)>;
// Enter on the listed company `number`.
CompanyChoice chooseListed(int number);
// F5, a new company typed and saved, then Enter on it.
CompanyChoice chooseNew(int number, const QString& name, int year);

// Starts the program, logs in and chooses; `count` counts the server's
// statements meanwhile.
CompanyOpening openCompany(StatementCount& count, const CompanyChoice& choose);
