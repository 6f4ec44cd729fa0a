#include "vardos/lists/DocumentExtraction.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/lists/BaBsList.h"
#include "vardos/lists/DocumentExtractor.h"

#include <algorithm>

namespace vardos {

namespace {

// Column widths of MASHAR: longer values are cut rather than refused.
constexpr int numberWidth = 30;
constexpr int nameWidth = 40;

} // namespace

// Side constants
int extractionMarker(int side) { return side == 2 ? 446 : 445; }

// Selection
namespace {

// The side's main codes from 2009 on, without the texts that are not
// invoices, of the chosen list.
QString selectionWhere(const ExtractionChoice& choice)
{
    QString sql = QStringLiteral(" where HYIL>=2009  ");
    sql += choice.side == 2 ? QStringLiteral(" and (HM11 In (150,153,770,254,255,264)) ")
                            : QStringLiteral(" and (HM11 In (600,602,649,679)) ");
    // Texts of closing, transfer and report vouchers that mention invoices.
    static const char* const notInvoices[] = {"NOLU FATURA", "RAPOR", "ZARARI", "PUSULASI", "GİRİLEN",
                                              "YARI MAMÜLLER-", "SATILAN TİC. MAL", "MUHTELİF TAHSİLAT",
                                              "yılından dev", "İLGİLİ HESAPLAR ARASI VİRMAN"};
    for (const char* text : notInvoices)
        sql += QStringLiteral(" and (HAC not Like '%%1%') ").arg(QString::fromUtf8(text));
    if (choice.listChoice == 2)
        sql += QStringLiteral(" and HBELNO<>'' ");
    else if (choice.listChoice == 3)
        sql += QStringLiteral(" and HBELNO='' ");
    return sql;
}

// Values by row key, for one update of many rows.
QString byKey(const QStringList& keys, const QStringList& values)
{
    QString sql = QStringLiteral("Case HINC");
    for (qsizetype i = 0; i < keys.size(); ++i)
        sql += QStringLiteral(" when ") + keys.at(i) + QStringLiteral(" then ") + values.at(i);
    return sql + QStringLiteral(" end");
}

struct Step {
    qint64 last = 0; // key of the last row read
    int read = 0;
    int filled = 0;
    QStringList written; // progress texts, told once the step is stored
};

// One step, under the lock its caller holds: the next `rows` selected rows
// after the key `after`. Only the rows this choice selects are cleared and
// parsed again: a row outside it keeps what an earlier run wrote. Numbers
// stay, so a re-run on the same texts gives the same rows.
Step extractionStep(db::Connection& connection, const ExtractionChoice& choice, qint64 after, int rows)
{
    const QString marker = QString::number(extractionMarker(choice.side));
    const db::ResultSet selected =
        connection.select(QStringLiteral("Select HINC,HAC,HBELNO,HTAR,HIN4 from MASHAR") + selectionWhere(choice)
                          + QStringLiteral(" and HINC>%1 order by HINC limit %2").arg(after).arg(rows));
    Step step;
    QStringList keys, numbers, names, cleared;
    for (int r = 0; r < selected.rowCount(); ++r) {
        const QString key = selected.text(r, 0);
        const auto found = extractDocument(selected.text(r, 1), selected.text(r, 2));
        if (!found) {
            if (selected.text(r, 4) == marker)
                cleared << key;
            continue;
        }
        const QString documentNumber = found->number.left(numberWidth);
        keys << key;
        numbers << db::sqlText(documentNumber);
        names << db::sqlText(found->name.left(nameWidth));
        step.written << QStringLiteral(" tar : ") + selected.date(r, 3).toString(QStringLiteral("dd.MM.yyyy"))
                            + QStringLiteral("   belno :  ") + documentNumber;
    }
    if (!cleared.isEmpty())
        connection.exec(QStringLiteral("Update MASHAR set HESAD='',HBELTIP=0 where HINC in (%1)").arg(cleared.join(u',')));
    if (!keys.isEmpty())
        connection.exec(QStringLiteral("Update MASHAR set HIN4=%1,HBELTIP=%2,HBELNO=%3,HESAD=%4 where HINC in (%5)")
                            .arg(marker, QString::number(documentClassOfSide(choice.side)), byKey(keys, numbers),
                                 byKey(keys, names), keys.join(u',')));
    step.read = selected.rowCount();
    step.filled = int(keys.size());
    if (step.read > 0)
        step.last = selected.integer(step.read - 1, 0);
    return step;
}

} // namespace

QString extractionSelect(const ExtractionChoice& choice)
{
    return QStringLiteral(" Select * from MASHAR") + selectionWhere(choice)
           + (choice.order == 2 ? QStringLiteral(" order by HTAR,HM11,HM12,HM13")
                                : QStringLiteral(" order by HESAD,HTAR,HM11,HM12,HM13"));
}

// Run
int runDocumentExtraction(db::Connection& connection, const ExtractionChoice& choice, const sys::Progress& progress,
                          int stepRows)
{
    // How many rows there are to go through at the start, for the progress.
    const int total =
        int(connection.select(QStringLiteral("Select count(*) from MASHAR") + selectionWhere(choice)).integer(0, 0));
    qint64 after = 0;
    int done = 0, filled = 0;
    for (;;) {
        // Voucher rows are the locked writers' rows: each step reads the
        // texts it writes under the lock, so a voucher corrected before the
        // step is parsed as it now stands. Other terminals save between the
        // steps; a new voucher's rows take keys past the steps done.
        Step step;
        try {
            step = companyWrite(connection,
                                [&](const CompanyTransaction&) { return extractionStep(connection, choice, after, stepRows); });
        } catch (const db::DbError& e) {
            if (done == 0)
                throw;
            throw db::DbError(e.message() + QStringLiteral(" Önceki adımlarda işlenen %1 satır kaydedildi; işlemi yeniden "
                                                           "çalıştırınız.").arg(done),
                              e.code(), e.statement());
        }
        done += step.read;
        filled += step.filled;
        if (progress)
            for (const QString& item : step.written)
                progress(done, std::max(total, done), item);
        if (step.read < stepRows)
            return filled;
        after = step.last;
    }
}

// Control list workbook
ListWorkbook extractionWorkbook(const db::ResultSet& rows, int side, const QString& companyLabel)
{
    ListWorkbook book{side == 2 ? QStringLiteral("GECBA") : QStringLiteral("GECBS"), 15, {}, {}};
    const QStringList title{{}, {}, {}, {}, {}, {}, QStringLiteral("Kontrol Listesi")};
    const QStringList company{{}, {}, {}, {}, {}, {}, companyLabel};
    book.headings = {{},
                     title,
                     company,
                     {},
                     {QStringLiteral("."), QStringLiteral(" M11"), QStringLiteral(" M12"), QStringLiteral(" M13"),
                      QStringLiteral(" Fiş No"), QStringLiteral(" Tarih"), QStringLiteral(" Açıklama"),
                      QStringLiteral(" Belge No"), QStringLiteral(" Firma"), QStringLiteral(" Borç"),
                      QStringLiteral(" Alacak"), QStringLiteral(" Toplam")},
                     {}};
    auto col = [&rows](const char* name) { return rows.requireColumn(QString::fromLatin1(name)); };
    const int m11 = col("HM11"), m12 = col("HM12"), m13 = col("HM13"), voucher = col("HFIS"), date = col("HTAR"),
              text = col("HAC"), number = col("HBELNO"), name = col("HESAD"), debit = col("HBORC"),
              credit = col("HALCK");
    for (int r = 0; r < rows.rowCount(); ++r)
        book.rows << QStringList{{},
                                 rows.text(r, m11),
                                 rows.text(r, m12),
                                 rows.text(r, m13),
                                 rows.text(r, voucher),
                                 rows.date(r, date).toString(QStringLiteral("dd.MM.yyyy")),
                                 rows.text(r, text),
                                 rows.text(r, number),
                                 rows.text(r, name),
                                 workbookAmount(rows.money(r, debit)),
                                 workbookAmount(rows.money(r, credit)),
                                 workbookAmount(rows.money(r, debit) + rows.money(r, credit))};
    return book;
}

} // namespace vardos
