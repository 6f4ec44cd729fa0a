#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// One of the twenty users the login offers, as the login reads it.
struct LoginUser {
    QString name;            // at most 15 characters
    int key1 = 119;          // the login key pair, virtual-key codes (F8 twice)
    int key2 = 119;
    int key3 = 119;
    QStringList passwords;   // four, each cut to its first 8 characters
    bool keyLogin = true;    // off when both keys are 0: log in by password
};

// The users table of the general database as the login sees it, through the
// general connection.
namespace LoginUsers {

constexpr int Count = 20;

// The twenty default users "ZEVRA1" ... "ZEVRA20", with the key pair F8 F8,
// when user 1 is missing. Numbers already present are kept as they are.
void seed(db::Connection& general);

// The twenty entries: defaults, overwritten by the stored rows numbered
// 1 to 20 (other numbers are ignored).
QVector<LoginUser> read(db::Connection& general);

} // namespace LoginUsers

// The work folder of this computer, C:\ZEVRA, and the marker files in it
// that preset the user of this computer, TERMUH01.TXT ... TERMUH20.TXT.
namespace WorkFolder {

// "C:\ZEVRA" and its sub-folders, mapped to this machine. Returns the
// first folder that could not be created, or empty.
QString create();

QString markerFile(int user);
// The highest user whose marker exists; 1 when there is none.
int presetUser();
// Deletes every marker and writes the user's own. False when it could not
// be written.
bool writePresetMarker(int user);

} // namespace WorkFolder

} // namespace vardos
