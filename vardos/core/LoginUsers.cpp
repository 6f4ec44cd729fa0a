#include "vardos/core/LoginUsers.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace vardos {

namespace {
const QString stem = QStringLiteral("ZEVRA");
const QString workFolder = QStringLiteral("C:\\ZEVRA");
}

void LoginUsers::seed()
{
    TDM& dm = DM();
    dm.Qkom2.open(QStringLiteral("Select * from PARKUL order by PKULNO"));
    if (dm.Qkom2.locate(QStringLiteral("PKULNO"), 1))
        return;
    QSet<qint64> present;
    for (dm.Qkom2.first(); !dm.Qkom2.eof(); dm.Qkom2.next())
        present.insert(dm.Qkom2.integer(QStringLiteral("PKULNO")));
    // Only the missing numbers: a user row kept from before is not a reason
    // to leave the table without its first user.
    db::Transaction all(dm.Mcn2);
    for (int n = 1; n <= Count; ++n) {
        if (present.contains(n))
            continue;
        dm.Qkom2.execSql(QStringLiteral("Insert Into PARKUL (PKULNO,PKULAD,PKULBIL,PKULF1,PKULF2,PKULF3,PKULAC1,"
                                        "PKULAC2,PKULAC3,PKULAC4,PKULVY1,PKULVY2,PKULVY3,PKULVY4,PKULVY5) "
                                        "values (%1,%2,%1,119,119,0,'','','','',0,0,0,0,0)")
                             .arg(n)
                             .arg(db::sqlText(stem + QString::number(n))));
    }
    all.commit();
}

QVector<LoginUser> LoginUsers::read()
{
    QVector<LoginUser> users(Count);
    for (int n = 1; n <= Count; ++n) {
        users[n - 1].name = stem + QString::number(n);
        users[n - 1].passwords = QStringList(4, QString());
    }
    TDM& dm = DM();
    dm.Qkom2.open(QStringLiteral("Select * from PARKUL order by PKULNO"));
    for (dm.Qkom2.first(); !dm.Qkom2.eof(); dm.Qkom2.next()) {
        const qint64 n = dm.Qkom2.integer(QStringLiteral("PKULNO"));
        if (n < 1 || n > Count)
            continue;
        LoginUser& u = users[n - 1];
        u.name = dm.Qkom2.text(QStringLiteral("PKULAD")).left(15);
        u.key1 = int(dm.Qkom2.integer(QStringLiteral("PKULF1")));
        u.key2 = int(dm.Qkom2.integer(QStringLiteral("PKULF2")));
        u.key3 = int(dm.Qkom2.integer(QStringLiteral("PKULF3")));
        for (int i = 0; i < 4; ++i)
            u.passwords[i] = dm.Qkom2.text(QStringLiteral("PKULAC%1").arg(i + 1)).left(8);
        u.keyLogin = !(u.key1 == 0 && u.key2 == 0);
    }
    dm.Qkom2.close();
    return users;
}

QString WorkFolder::create()
{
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
    for (int n = 1; n <= LoginUsers::Count; ++n) {
        const QString marker = markerFile(n);
        if (n != user && QFile::exists(marker))
            QFile::remove(marker);
    }
    return true;
}

} // namespace vardos
