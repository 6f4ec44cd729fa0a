#pragma once

#include <QString>

namespace db { class Connection; }

namespace vardos {

// What tells the five book variants apart, besides the journal and ledger
// layouts of their own classes.
constexpr int FIRST_BOOK_VARIANT = 1;
constexpr int LAST_BOOK_VARIANT = 5;

// The type caption shown on the form, "Resmi Defter Tipi  :     [ ... ]".
QString bookTypeCaption(int variant);
// The journal template the designer shortcut opens: "Rapor_Yevmiye<n>.fr3"
// for the laser route (0), "Rapor_TxYevmiye<n>.fr3" for the text route (1).
QString journalDesignTemplate(int variant, int printerRoute);
// The variant after this one: 1, 2, 3, 4, 5, 1, ...
int nextBookVariant(int variant);
// Stores the company's variant (PRDEFTIP of the lock row, under the lock).
void storeBookVariant(db::Connection& company, int variant);

} // namespace vardos
