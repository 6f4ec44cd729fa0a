/*
 * Keeps the login's twenty users in the PARKUL table and remembers, by marker files in the work
 * folder, which of them is preset on this computer. seed fills the table, and read turns it into
 * entries indexed by user number minus one. The preset lives in file names alone:
 * writePresetMarker puts down the user's marker and clears the others, presetUser looks for what
 * is there, and both take the path from markerFile.
 */
#include "vardos/core/LoginUsers.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "vardos/core/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace vardos {

namespace {
const QString stem = QStringLiteral("ZEVRA");
const QString workFolder = QStringLiteral("C:\\ZEVRA");
}

void LoginUsers::seed(db::Connection& general)
{
    db::Query users(general, QStringLiteral("Select * from PARKUL order by PKULNO"));
    users.open();
    if (users.locate(QStringLiteral("PKULNO"), 1))
        return;
    QSet<qint64> present;
    for (users.first(); !users.eof(); users.next())
        present.insert(users.integer(QStringLiteral("PKULNO")));
    // Only the missing numbers: a user row kept from before is not a reason
    // to leave the table without its first user.
    db::Transaction all(general);
    // Row 1 goes in first, and its presence is what stops a later seed. The rows are therefore
    // committed together: a table cut off after user 1 would never be filled.
    for (int n = 1; n <= Count; ++n) {
        if (present.contains(n))
            continue;
        general.exec(QStringLiteral("Insert Into PARKUL (PKULNO,PKULAD,PKULBIL,PKULF1,PKULF2,PKULF3,PKULAC1,"
                                    "PKULAC2,PKULAC3,PKULAC4,PKULVY1,PKULVY2,PKULVY3,PKULVY4,PKULVY5) "
                                    "values (%1,%2,%1,119,119,0,'','','','',0,0,0,0,0)")
                         .arg(n)
                         .arg(db::sqlText(stem + QString::number(n))));
    }
    all.commit();
}

QVector<LoginUser> LoginUsers::read(db::Connection& general)
{
    QVector<LoginUser> users(Count);
    // Entries start from the defaults, so a number without a row still has a name, the F8 keys and
    // four password places, which the loop below assigns by index.
    for (int n = 1; n <= Count; ++n) {
        users[n - 1].name = stem + QString::number(n);
        users[n - 1].passwords = QStringList(4, QString());
    }
    db::Query rows(general, QStringLiteral("Select * from PARKUL order by PKULNO"));
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 n = rows.integer(QStringLiteral("PKULNO"));
        if (n < 1 || n > Count)
            continue;
        LoginUser& u = users[n - 1];
        u.name = rows.text(QStringLiteral("PKULAD")).left(15);
        u.key1 = int(rows.integer(QStringLiteral("PKULF1")));
        u.key2 = int(rows.integer(QStringLiteral("PKULF2")));
        u.key3 = int(rows.integer(QStringLiteral("PKULF3")));
        for (int i = 0; i < 4; ++i)
            u.passwords[i] = rows.text(QStringLiteral("PKULAC%1").arg(i + 1)).left(8);
        u.keyLogin = !(u.key1 == 0 && u.key2 == 0);
    }
    return users;
}

QString WorkFolder::create()
{
    // The empty entry is the work folder itself. The look ignores case, so a folder that exists in
    // another spelling is not made a second time.
    for (const QString& sub : {QString(), QStringLiteral("\\MUHOUT"), QStringLiteral("\\MUHXLS"),
                              QStringLiteral("\\TXT"), QStringLiteral("\\YEDEK"), QStringLiteral("\\YEDEK\\MUH")}) {
        const QString path = sys::mapWindowsPath(workFolder + sub);
        if (!sys::existsNoCase(path) && !QDir().mkpath(path))
            return path;
    }
    return {};
}

QString WorkFolder::markerFile(int user)
{
    return sys::findNoCase(sys::mapWindowsPath(workFolder + QStringLiteral("\\TERMUH") + twoDigits(user) +
                                               QStringLiteral(".TXT")));
}

int WorkFolder::presetUser()
{
    int preset = 1;
    // There is no stop at the first hit, so with markers 3 and 7 the result is 7.
    for (int n = 1; n <= LoginUsers::Count; ++n)
        if (QFile::exists(markerFile(n)))
            preset = n;
    return preset;
}

bool WorkFolder::writePresetMarker(int user)
{
    // The new marker first: when it cannot be written the old preset stays.
    if (!sys::writeFileAtomically(markerFile(user), QByteArrayLiteral("3798\r\n")))
        return false;
    // The others have to go because the highest marker wins: with 3 just written and 7 left,
    // presetUser would still give 7.
    for (int n = 1; n <= LoginUsers::Count; ++n) {
        const QString marker = markerFile(n);
        if (n != user && QFile::exists(marker))
            QFile::remove(marker);
    }
    return true;
}

} // namespace vardos
