#pragma once

#include <QString>

#include <optional>

namespace vardos {

// Reads an invoice number and a counterparty name out of a hand-typed
// voucher explanation such as "3798 NOLU FAT. ABC LTD". Pure text work: no
// database. Positions are 1-based characters, as the keyword table counts.

struct ExtractedDocument {
    int pattern = 0;   // row of the keyword table that fitted, 1-44
    int keyword = 0;   // p: where the keyword (or, for rows 1-2, its digit) starts
    int nameStart = 0; // q: where the name starts
    QString number;    // the document number, or the row's existing number
    QString name;      // trimmed, one leading "." or "-" removed
};

// The document data of an explanation, or nothing when no keyword fits.
// A non-blank existing number is kept as the document number.
std::optional<ExtractedDocument> extractDocument(const QString& explanation, const QString& existingNumber);

} // namespace vardos
