#pragma once

#include <QString>

namespace db { class Connection; }

namespace ortavi {

// The receipt and invoice parameters (table FIRMA_FAT, one row), read the
// one way every form reads them.
struct FirmaFat {
    int FIRFATNO = 1; // next invoice number; a stored 0 reads as 1
    int FIRFATN1 = 0; // invoice template number, as stored
    int FIRPRSW = 1;  // 1 print, 2 preview; other values read as 1

    // "Select * from FIRMA_FAT order by FINC", first row; an empty table
    // gives the values above.
    static FirmaFat read(db::Connection& connection);
    // Stores the output switch (FIRPRSW) under the invoice numbers' lock,
    // whose writer writes the same row.
    static void storeOutput(db::Connection& connection, int output);

    // "Fat0027.fr3" for the template number 27.
    QString templateFile() const;
    // The template number that selects the short guest card.
    static constexpr int ShortGuestCard = 27;
};

} // namespace ortavi
