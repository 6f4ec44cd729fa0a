#pragma once

#include "ortavi/core/ServiceReceipt.h"

#include <QString>
#include <QTime>
#include <functional>

namespace db { class Connection; }
namespace report { class MemoryTable; }

namespace ortavi {

// What the receipt form hands over to print an invoice: the customer, the
// address and tax panel, the date, the unit, the class list and the figures.
struct InvoiceRequest {
    QString name;
    QString surname;
    QString address1;
    QString address2;
    QString district;
    QString province;
    QString taxOffice;
    QString taxNumber;
    QString dateText;
    QString unitName;
    QString classList;
    InvoiceFigures figures;
    int templateNumber = 0;

    // Why it cannot be printed (a date that does not read); empty when it can.
    QString refusal() const;
    // The line text: the unit name trimmed, but nothing for a lodging unit
    // on the short template, whose lines name the stay themselves.
    QString lineText() const;
};

// The header Gust and the line Gdt of one invoice, both emptied first. The
// amounts go in as numbers to the cent; the time is the printing's.
void fillInvoice(report::MemoryTable& Gust, report::MemoryTable& Gdt, const InvoiceRequest& request, int number,
                 const QTime& now);

// Invoice numbers (FIRMA_FAT.FIRFATNO, the next number; a stored 0 reads as 1).
class InvoiceNumbers {
public:
    explicit InvoiceNumbers(db::Connection& main) : m_main(main) {}

    // The number the next invoice takes, read now.
    int current();
    // The number is read fresh and the next one stored under the invoices'
    // lock, committed; only then is it handed to print, once, with no lock
    // held (a conflict runs the taking again, never the printing). A print
    // that answers false or throws gives the number back unless another
    // invoice took one since. Answers the number printed, 0 when nothing was.
    int take(const std::function<bool(int number)>& print);

private:
    int reserve();
    void giveBack(int number);

    db::Connection& m_main;
};

} // namespace ortavi
