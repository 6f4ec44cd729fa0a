#include "ortavi/core/PreviousDayCopy.h"

#include "ortavi/core/HouseLock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConflictRetry.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace ortavi {

namespace {

QString bedKey(const QString& building, qint64 room, qint64 bed)
{
    return building.toUpper() + QLatin1Char('|') + QString::number(room) + QLatin1Char('|') + QString::number(bed);
}

// How each column of the copy is made from the stay of the night before;
// a column not named here is carried as it is.
QString copiedValue(const QString& column, const QString& night)
{
    static const QSet<QString> nights{QStringLiteral("KTAR"), QStringLiteral("KGIRTAR"), QStringLiteral("KCIKTAR")};
    static const QSet<QString> identityDates{QStringLiteral("KNDOGTAR"), QStringLiteral("KNVERTAR"), QStringLiteral("EKTAR")};
    const QString c = column.toUpper();
    if (nights.contains(c))
        return night;
    if (identityDates.contains(c))
        return QStringLiteral("IF(IFNULL(YEAR(%1),0)=0,'1899-12-30',%1)").arg(column);
    if (c == QLatin1String("KALBORC") || c == QLatin1String("KALBAK"))
        return QStringLiteral("ROUND(KALBORC,2)");
    if (c == QLatin1String("KALALC") || c == QLatin1String("KKAP"))
        return QStringLiteral("0");
    if (c == QLatin1String("KODTIP"))
        return QStringLiteral("9");
    return column;
}

} // namespace

bool PreviousDayCopy::accepted(const QString& entry)
{
    QString code = entry.trimmed();
    for (QChar& c : code)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    if (code == QLatin1String("KZJ") || code == QLatin1String("QT904") || code == QLatin1String("KZH"))
        return true;
    return code.size() >= 2 && code[0] == code[1];
}

QString PreviousDayCopy::doneMessage(int copied)
{
    return QStringLiteral("TOPLAM  >>   ") + QString::number(copied) + QStringLiteral("  kişi aktarıldı ....   ");
}

std::optional<int> PreviousDayCopy::ONCEKIGUN_KOPYA(const QDate& night, const std::function<void(const QString&)>& progress)
{
    const QString previous = db::sqlDate(night.addDays(-1));
    const QString target = db::sqlDate(night);
    return db::retryingWrite([&]() -> std::optional<int> {
        db::LockedTransaction transaction(m_main, houseLock(HouseRecords::Stays));
        const db::ResultSet stays = m_main.select(QStringLiteral("Select KINC,KBINA,KODA,KSIRA,KMISNO,KAD,KSOYAD from KALAN "
                                                                 "where KMISNO > 0  and KTAR=%1 order by KBINA,KODA, KSIRA, KINC ")
                                                      .arg(previous));
        if (stays.rowCount() == 0)
            return std::nullopt;

        // What the night holds already: its beds and its guests. A guest of the
        // night before who holds several beds (a parent with a child) keeps
        // them all; only a guest who is already staying on the night is left.
        QSet<QString> takenBeds;
        QSet<qint64> staying;
        const db::ResultSet present = m_main.select(QStringLiteral("Select KBINA,KODA,KSIRA,KMISNO from KALAN where KTAR=") + target);
        for (int row = 0; row < present.rowCount(); ++row) {
            takenBeds.insert(bedKey(present.text(row, 0), present.integer(row, 1), present.integer(row, 2)));
            if (present.integer(row, 3) > 0)
                staying.insert(present.integer(row, 3));
        }

        // Every column of the stay, so a column added later is carried too.
        QStringList columns, values;
        for (const QString& column : m_main.columns(QStringLiteral("KALAN")))
            if (column.compare(QLatin1String("KINC"), Qt::CaseInsensitive) != 0) {
                columns << column;
                values << copiedValue(column, target);
            }
        // %1 the new key, %2 the key of the stay copied.
        const QString insert = QStringLiteral("Insert Into KALAN (KINC,") + columns.join(',') + QStringLiteral(") Select %1,")
                               + values.join(',') + QStringLiteral(" from KALAN where KINC=%2");

        qint64 key = m_main.select(QStringLiteral("Select MAX(KINC) as SONNO from KALAN")).integer(0, 0);
        int copied = 0;
        for (int row = 0; row < stays.rowCount(); ++row) {
            const QString bed = bedKey(stays.text(row, 1), stays.integer(row, 2), stays.integer(row, 3));
            const qint64 guest = stays.integer(row, 4);
            if (takenBeds.contains(bed) || staying.contains(guest))
                continue;
            if (progress)
                progress(stays.text(row, 1) + QLatin1Char('-') + stays.text(row, 2) + QStringLiteral("    ") + stays.text(row, 5)
                         + QLatin1Char(' ') + stays.text(row, 6));
            m_main.exec(insert.arg(++key).arg(stays.integer(row, 0)));
            takenBeds.insert(bed);
            ++copied;
        }
        transaction.commit();
        return copied;
    });
}

} // namespace ortavi
