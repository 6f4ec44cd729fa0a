/*
 * Fills the two memory tables an invoice is printed from and hands out invoice numbers.
 * InvoiceNumbers::take reserves a number in a committed transaction, passes it to the print
 * callback and gives it back when printing fails. The next number lives in the FIRMA_FAT row, so
 * reserve and giveBack both change it under the InvoiceNumbers lock, while current takes no lock
 * itself.
 */
#include "ortavi/core/Invoice.h"

#include "ortavi/core/AmountWords.h"
#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/HouseLock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConflictRetry.h"
#include "platform/report/MemoryTable.h"

#include <QScopeGuard>

namespace ortavi {

namespace {

// "a / b" or "a b" when both are given, else the one given.
QString joined(const QString& a, const QString& separator, const QString& b)
{
    if (!a.isEmpty() && !b.isEmpty())
        return a + separator + b;
    return a.isEmpty() ? b : a;
}

} // namespace

// The request.

QString InvoiceRequest::refusal() const { return dateRefusal(dateText); }

QString InvoiceRequest::lineText() const
{
    const QString text = unitName.trimmed();
    // Just the first three letters count, in the spellings listed: on template 27 both "ODA 12"
    // and "Yatak" give an empty line, while "oDA" is kept. Other templates keep the text in every
    // case.
    static const QStringList lodging{"KON", "YAT", "ODA", "kon", "yat", "oda", "Kon", "Yat", "Oda"};
    if (templateNumber == FirmaFat::ShortGuestCard && lodging.contains(text.left(3)))
        return {};
    return text;
}

// The memory tables.

void fillInvoice(report::MemoryTable& Gust, report::MemoryTable& Gdt, const InvoiceRequest& request, int number,
                 const QTime& now)
{
    const InvoiceFigures& f = request.figures;
    // Person-nights: 2 persons for 3 days give a quantity of 6.
    const int quantity = f.persons * f.days;

    Gdt.close();
    Gdt.open();
    Gdt.append();
    Gdt.setNumber(QStringLiteral("GADT"), 1);
    Gdt.setText(QStringLiteral("GKOD"), request.classList);
    Gdt.setText(QStringLiteral("GCINS"), request.lineText());
    for (const char* zero : {"GKOR", "GPISK", "GISK", "GISK3"})
        Gdt.setNumber(QString::fromLatin1(zero), 0);
    Gdt.setNumber(QStringLiteral("GMIK"), quantity);
    Gdt.setNumber(QStringLiteral("GFIY"), f.unitPrice.toDouble());
    Gdt.setNumber(QStringLiteral("GTUT"), f.lineTotal.toDouble());
    Gdt.setNumber(QStringLiteral("GKISI"), f.persons);
    Gdt.setNumber(QStringLiteral("GGUN"), f.days);
    Gdt.post();

    // The words are made from the final amount, the same figure WNETTUT carries, not from the line
    // total in WTOPLAM.
    const QString words = TUTAR_YAZIYLA(f.amount.toDouble());
    const QString time = now.toString(QStringLiteral("HH:mm:ss")).left(5);
    Gust.close();
    Gust.open();
    Gust.append();
    Gust.setText(QStringLiteral("WKOD"), QStringLiteral("1"));
    Gust.setText(QStringLiteral("WFIRMA"), request.name + QLatin1Char(' ') + request.surname);
    Gust.setNumber(QStringLiteral("WLN12"), 1);
    Gust.setText(QStringLiteral("WADR1"), request.address1);
    Gust.setText(QStringLiteral("WADR2"), request.address2);
    Gust.setText(QStringLiteral("WILCE"), request.district);
    Gust.setText(QStringLiteral("WIL"), request.province);
    Gust.setText(QStringLiteral("WILCX"), joined(request.district, QStringLiteral(" / "), request.province));
    Gust.setText(QStringLiteral("WVD"), request.taxOffice);
    Gust.setText(QStringLiteral("WVN"), request.taxNumber);
    Gust.setText(QStringLiteral("WVDX"), joined(request.taxOffice, QStringLiteral(" "), request.taxNumber));
    Gust.setText(QStringLiteral("YCEV"), words);
    // The same text from its ninth character on, so it depends on how TUTAR_YAZIYLA begins its
    // result; a text of eight characters or fewer gives an empty one.
    Gust.setText(QStringLiteral("YCEV1"), words.mid(8));
    for (const char* date : {"WKAYTAR", "WFATTAR", "WIRSTAR", "WDUZTAR", "WSVTAR"})
        Gust.setText(QString::fromLatin1(date), request.dateText);
    for (const char* no : {"WKAYNO", "WFATNO", "WIRSNO"})
        Gust.setNumber(QString::fromLatin1(no), number);
    Gust.setText(QStringLiteral("WDUZSAAT"), time);
    Gust.setText(QStringLiteral("WSVSAAT"), time);
    for (const char* zero : {"WISKGEN", "WISK1", "WISK2", "WISK3", "WISK4", "WISK5", "WMAT1", "WMAT3", "WMAT2",
                             "WMAT4", "WKOR1", "WKOR2", "WKOR3", "WKOR4", "WKDTUT2", "WKDTUT3", "WKDTUT4", "WISKVY",
                             "WVADEVY", "WKES1", "WKES2", "WKES3", "WKES4", "WKES5"})
        Gust.setNumber(QString::fromLatin1(zero), 0);
    // Both totals are the line total before the difference; the difference goes into WKDTUT1 and
    // the final amount into WNETTUT.
    Gust.setNumber(QStringLiteral("WTOPLAM"), f.lineTotal.toDouble());
    Gust.setNumber(QStringLiteral("WMATTOP"), f.lineTotal.toDouble());
    Gust.setNumber(QStringLiteral("WKDTUT1"), f.difference.toDouble());
    Gust.setNumber(QStringLiteral("WNETTUT"), f.amount.toDouble());
    Gust.post();
}

// Numbers.

int InvoiceNumbers::current() { return FirmaFat::read(m_main).FIRFATNO; }

int InvoiceNumbers::take(const std::function<bool(int number)>& print)
{
    const int number = reserve();
    // Stays false while print runs, so the guard below acts alike on a false answer and on an
    // exception.
    bool printed = false;
    const auto unprinted = qScopeGuard([&] {
        if (printed)
            return;
        // The guard may run while another exception is already passing through, and an exception
        // leaving its destructor would end the program; a database error is therefore caught here.
        try {
            giveBack(number);
        } catch (const db::DbError&) {
            // The number stays taken: a gap in the numbers, no invoice twice.
        }
    });
    printed = print(number);
    return printed ? number : 0;
}

int InvoiceNumbers::reserve()
{
    // Declared outside the retried block so that the handler below can still name the number in
    // its message.
    int number = 0;
    try {
        return db::retryingWrite([&] {
            db::LockedTransaction transaction(m_main, houseLock(HouseRecords::InvoiceNumbers));
            // Read after the lock is held: read earlier, two terminals could see the same number.
            // With 41 stored, this returns 41 and leaves 42 for the next invoice.
            number = current();
            m_main.exec(QStringLiteral("Update FIRMA_FAT set FIRFATNO=%1 where FINC=1 ").arg(number + 1));
            transaction.commit();
            return number;
        });
    } catch (const db::CommitUnknown& e) {
        // Nothing was printed: printing again takes this number or the next,
        // never one twice; at worst this one is left unused.
        throw db::DbError(QStringLiteral("FATURA NUMARASININ ALINIP ALINMADIĞI ANLAŞILAMADI .....!  Fatura basılmadı. %1 "
                                         "numarası kullanılmadan atlanmış olabilir; faturayı yeniden basabilirsiniz.")
                                  .arg(number)
                              + QStringLiteral("\r\n\r\n") + e.message(),
                          e.code(), e.statement());
    }
}

// Takes the number back only while the counter still stands one above it. After 41 was reserved, a
// stored 42 becomes 41 again; if another terminal has moved it to 43, the condition matches no row
// and 41 stays a gap.
void InvoiceNumbers::giveBack(int number)
{
    db::retryingWrite([&] {
        db::LockedTransaction transaction(m_main, houseLock(HouseRecords::InvoiceNumbers));
        m_main.exec(QStringLiteral("Update FIRMA_FAT set FIRFATNO=%1 where FINC=1 and FIRFATNO=%2").arg(number).arg(number + 1));
        transaction.commit();
    });
}

} // namespace ortavi
