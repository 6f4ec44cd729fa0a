#pragma once

#include "platform/format/Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class ResultSet;
} // namespace db

namespace vardos {

// The BA/BS declaration file for the tax administration's electronic
// filing: a header from the declaration parameters (BEYPARAM) and one item
// per counterparty row of a prepared summary list, ISO-8859-9 with CR LF.

// A party of the header: the taxpayer, the party in whose capacity the
// declaration is given, the preparer.
struct DeclarationParty {
    QString taxNumber, surname, name, registryNumber, areaCode, phone;
};

struct DeclarationParameters {
    QString taxOffice, type;
    qint64 year = 0;
    QString country;
    DeclarationParty taxpayer, capacity, preparer;
};

// The first BEYPARAM row by BEYKEY; empty values when there is none.
DeclarationParameters readDeclarationParameters(db::Connection& company);

struct DeclarationItem {
    QString title, taxNumber;
    qint64 documents = 0;
    fmt::Money amount;
};

// The rows of kind 0 of a prepared list, in its order.
QList<DeclarationItem> declarationItems(const db::ResultSet& listRows);

// "C:\BS007.XML" or "C:\BA007.XML".
QString declarationFileName(int side, int companyNo);

// An amount as the declaration writes it ("000"): rounded half away from
// zero to a whole number, at least three digits.
QString declarationAmount(qint64 whole);
qint64 wholeAmount(const fmt::Money& amount);

struct DeclarationFile {
    QByteArray bytes;   // the file, when every value can be written
    QString unwritable; // else the first value ISO-8859-9 cannot hold
};

// What speaks against sending the file of a list from one date to another
// as it is, one line each, none when nothing does: the taxpayer's tax number
// is empty; the parameters' year is not the list's; the list spans more
// than one month, while the file declares the start date's month only; the
// declaration type does not fit the range ("aylık" one month, "yıllık" a
// whole year).
QStringList declarationDoubts(const DeclarationParameters& parameters, const QDate& from, const QDate& to);

// The other goods and services total is written as typed (trimmed, "0"
// when empty) and must be a whole number: digits only, up to 15.
bool isOtherTotal(const QString& text);

// The file of a side, month (1-12) and other goods and services total
// (checked with isOtherTotal).
DeclarationFile declarationFile(const DeclarationParameters& parameters, int side, int month,
                                const QList<DeclarationItem>& items, const QString& otherTotal);

} // namespace vardos
