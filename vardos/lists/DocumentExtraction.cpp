#include "vardos/lists/DocumentExtraction.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/lists/BaBsList.h"
#include "vardos/lists/DocumentExtractor.h"

namespace vardos {

namespace {

// Column widths of MASHAR: longer values are cut rather than refused.
constexpr int numberWidth = 30;
constexpr int nameWidth = 40;

} // namespace

// Side constants
int extractionMarker(int side) { return side == 2 ? 446 : 445; }

// Selection
QString extractionSelect(const ExtractionChoice& choice)
{
    QString sql = QStringLiteral(" Select * from MASHAR where HYIL>=2009  ");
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
    sql += choice.order == 2 ? QStringLiteral(" order by HTAR,HM11,HM12,HM13")
                             : QStringLiteral(" order by HESAD,HTAR,HM11,HM12,HM13");
    return sql;
}

// Run
int runDocumentExtraction(db::Connection& connection, const ExtractionChoice& choice, const sys::Progress& progress)
{
    const int marker = extractionMarker(choice.side);
    const QString markerText = QString::number(marker);
    const QString documentClass = QString::number(documentClassOfSide(choice.side));
    // Voucher rows are the locked writers' rows: the texts are read under
    // the lock, so a voucher corrected meanwhile is parsed as it now stands.
    return companyWrite(connection, [&](const CompanyTransaction&) {
        // Only the rows this choice selects are cleared and parsed again: a
        // row outside it keeps what an earlier run wrote. Numbers stay, so a
        // re-run on the same texts gives the same rows.
        const db::ResultSet rows = connection.select(extractionSelect(choice));
        const int inc = rows.requireColumn(QStringLiteral("HINC"));
        const int text = rows.requireColumn(QStringLiteral("HAC"));
        const int number = rows.requireColumn(QStringLiteral("HBELNO"));
        const int date = rows.requireColumn(QStringLiteral("HTAR"));
        const int mark = rows.requireColumn(QStringLiteral("HIN4"));
        int filled = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = QString::number(rows.integer(r, inc));
            const auto found = extractDocument(rows.text(r, text), rows.text(r, number));
            if (!found) {
                if (rows.integer(r, mark) == marker)
                    connection.exec(QStringLiteral("Update MASHAR set HESAD='',HBELTIP=0 where HINC=") + key);
                continue;
            }
            const QString documentNumber = found->number.left(numberWidth);
            connection.exec(QStringLiteral("Update MASHAR set HIN4=%1,HBELTIP=%2, HBELNO=%3, HESAD=%4 where HINC=%5")
                                .arg(markerText, documentClass, db::sqlText(documentNumber),
                                     db::sqlText(found->name.left(nameWidth)), key));
            ++filled;
            if (progress)
                progress(r + 1, rows.rowCount(),
                         QStringLiteral(" tar : ") + rows.date(r, date).toString(QStringLiteral("dd.MM.yyyy")) +
                             QStringLiteral("   belno :  ") + documentNumber);
        }
        return filled;
    });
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
