#pragma once

namespace vardos {

// Document class of a voucher line (HBELTIP): a sale feeds Form BS, a
// purchase Form BA, and both feed the counterparty card's sales and
// purchase sums.
enum DocumentClass { NoDocument = 0, Purchase = 1, Sale = 101 };

// The class rule of both voucher forms, decided by the line's main code and
// first sub-code. `side` is what the line grid keeps: 2 after a sale, 1 after
// a purchase, unchanged for a code in neither class.
struct ALIS_SATIS {
    ALIS_SATIS(int m11, int m12, int previousSide = 0);

    bool sale = false;
    bool purchase = false;
    int side = 0;

    DocumentClass documentClass() const { return sale ? Sale : purchase ? Purchase : NoDocument; }
};

} // namespace vardos
