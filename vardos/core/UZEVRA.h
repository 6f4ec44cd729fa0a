#pragma once

#include "platform/format/Money.h"

#include <QDate>
#include <QString>

namespace db { class Query; }

namespace vardos {

// Amounts into statements: the value with "." as decimal mark, at least two
// decimals, no grouping and no integer digit below 1 (0.5 is ".50"). A zero
// is "0", except in the year-end carry-forward, which writes ".00".
enum class ZeroText { Zero, Decimals };
QString SAYI_NOKTALI(double value);
QString SAYI_NOKTALI(const fmt::Money& value);
QString NCEV(double value, ZeroText zero = ZeroText::Zero);
QString NCEV(const fmt::Money& value, ZeroText zero = ZeroText::Zero);

// Number texts typed by the user: only digits, "." and "," count, the
// thousands mark (BINLIK_AYRACI, passed in) and any minus sign are dropped, and the rest
// is read with "," as decimal mark ("1.234,56" is 1234.56, "-7" is 7). A
// rest that is still no number ("1,2,3") throws fmt::ConversionError.
struct KeptNumber {
    double value = 0.0;
    QString text = QStringLiteral("0"); // the characters kept, "0" for none
    fmt::Money amount() const { return fmt::Money::fromDouble(value); }
};
double METIN_SAYI(const QString& text, const QString& thousandsMark);
KeptNumber TUTHES(const QString& text, const QString& thousandsMark);

// Dates dd.mm.yyyy whose day is lowered to the month's length
// ("31.02.2008" is "29.02.2008"). A text whose day, month and year cannot
// be read, or whose month is outside 1-12, is given back as it was.
QString GUN_SINIRLA(const QString& date);
QString NTARCEKIM(const QString& date);

// Short date entry of the list forms: "5", "31.4", "1/2/8", "01022008"
// become a full dd.mm.yyyy date; the missing month and year are today's.
// Empty when the text cannot be read as a date.
QString TARIH_DUZENLE(const QString& text, const QDate& today = QDate::currentDate());
// The same for the voucher forms and the trial balance, with the missing
// month ("03") and year ("2008") given by the caller; eight digits are not
// read as ddmmyyyy here.
QString NTARCEV(const QString& text, const QString& month, const QString& year);

// Number words joined without blanks: "1234" is "BinİkiYüzOtuzDört", "05"
// is "Beş", zeros alone are empty. Up to 21 digits; a longer text, or one
// that is not all digits, has no words and is given back as it is.
QString RAKAM_YAZI(const QString& digits);
// "Yalnız= BinİkiYüzOtuzDört TL= Elli kuruş" for 1234.5, the line the
// voucher prints write under a receipt or payment. A negative amount is
// written with "Eksi" before the lira words.
QString TUTAR_YAZIYLA(double amount);
QString TUTAR_YAZIYLA(const fmt::Money& amount);

// Next keys: the SONREF column of a MAX (or Count) statement plus one; an
// empty table gives 1. The voucher forms' three kinds are named here, the
// other forms pass their own statement.
enum class KeyKind { MASTER1 = 1, MASTER2 = 2, MASHAR = 3 };
QString keyStatement(KeyKind kind);
qint64 SONINC(db::Query& Qsonno, const QString& statement);
qint64 SONINC(db::Query& Qsonno, KeyKind kind);

// Rounds to two decimals, half away from zero, after a first rounding to
// five decimals (0.124995 is 0.13): the per-line VAT of the voucher forms.
double YUV2(double value);

} // namespace vardos
