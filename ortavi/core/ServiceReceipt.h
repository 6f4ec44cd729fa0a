#pragma once

#include "platform/format/Money.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <array>

namespace db { class Connection; }

namespace ortavi {

// A service class (HSINIF row) as a receipt prices it.
struct ServiceClass {
    qint64 HSINC = 0;
    int HSNO = 0;
    QString HSAD;
    std::array<fmt::Money, 5> HSTUT; // the prices for guest types 1 to 5

    // The price for a guest type; types outside 1-5 cost nothing.
    fmt::Money price(int guestType) const;

    // The classes of a unit in table order.
    static QList<ServiceClass> ofUnit(db::Connection& connection, int unit);
};

// The marked classes of a receipt (TOPLAMA): their sum for the guest type,
// their names joined by ",", and the classes themselves in table order.
struct ReceiptLines {
    fmt::Money total;
    QString classList;
    QList<ServiceClass> marked;
    int guestType = 1;

    // The marks are the station's own set of HSINC keys.
    static ReceiptLines TOPLAMA(const QList<ServiceClass>& classes, const QSet<qint64>& marks, int guestType);
};

// The invoice quantities and prices (HESAP9) from the typed texts.
struct InvoiceFigures {
    int persons = 1;
    int days = 1;
    fmt::Money amount;
    fmt::Money unitPrice;
    fmt::Money lineTotal;
    fmt::Money difference;

    // Persons and days of nothing or 0 count as 1; the unit price is the
    // amount shared over persons × days (YUV2), the difference what that
    // rounding leaves of the amount.
    static InvoiceFigures HESAP9(const QString& persons, const QString& days, const QString& amount,
                                 const QString& thousandsMark);
};

// A price shared n ways, to cents: a fraction from 0.49 of a cent up
// rounds up, so 2.345 and 2.3449996 both give 2.35.
fmt::Money YUV2(const fmt::Money& amount, int n);

// Why a typed date cannot be stored or printed; empty when it reads.
QString dateRefusal(const QString& dateText);

// What the receipt form hands over to be stored.
struct ReceiptRequest {
    int unit = 0;
    QString name;
    QString surname;
    QString dateText;
    ReceiptLines lines;
    // The customer: card kind 2 for one typed here, 1 after a card was
    // picked; the picked card's number and texts, to notice an edit.
    int cardKind = 2;
    int pickedCard = 0;
    QString pickedName;
    QString pickedSurname;
};

// What was stored: the unit's receipt number and the customer's card.
struct StoredReceipt {
    int number = 0;
    int guest = 0;
    QDate date;
};

// Stores service receipts (MAKBUZ rows). A receipt is checked first; then
// one transaction, under the receipts' server lock, writes the customer
// card when one is needed, advances the unit's HGMAK read fresh and writes
// the row, so a refusal or an error consumes no number.
class ReceiptStore {
public:
    // A MAKBUZ row holds ten lines.
    static constexpr int MaxLines = 10;

    explicit ReceiptStore(db::Connection& main) : m_main(main) {}

    // Why the receipt cannot be stored, in the form's words; empty when it can.
    static QString refusal(const ReceiptRequest& request);

    // Stores a receipt that passed refusal(); throws ConversionError otherwise.
    StoredReceipt MAKTABLO(const ReceiptRequest& request);

private:
    // A new card of the customer (MISKAY), its MISNO.
    int newCustomer(const ReceiptRequest& request, int kind);

    db::Connection& m_main;
};

// The lines of the receipt page into the user's GECSINIF<nn>, emptied first.
void writeReceiptLines(db::Connection& work, const QString& userSuffix, int unit, const ReceiptLines& lines);

} // namespace ortavi
