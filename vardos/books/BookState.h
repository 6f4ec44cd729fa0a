#pragma once

#include "platform/format/Money.h"

#include <QString>

namespace vardos {

// What one showing of a book form knows: the variant, the official month,
// the list chosen, entry numbers, carried and printed amounts, the output
// route and print range, and the cash account. The journal, the ledger and
// the outputs read and write it; the form starts it afresh at every show.
struct BookState {
    // Variant and month.
    int DEFTER_TIPI = 0;          // 1..5
    int RESMI_AY = 1;             // 1..12
    int LISTE_SECIMI = 0;         // 1 formation, 2 records list, 3 journal, 4 ledger; 0 none yet
    QString SUBAT_GUN = QStringLiteral("28"); // February's length in the working year
    QString FIRMA_KODU;           // company number as three digits

    // Entry numbers and carried amounts of the month.
    int BASLANGIC_MADDE = 0;
    int MADDE_NO = 0;
    fmt::Money DEVIR_BORC;
    fmt::Money DEVIR_ALACAK;

    // The month's dates and title, set by every output.
    QString AY_BAS_TARIHI;        // dd.mm.yyyy
    QString AY_SON_TARIHI;
    QString AY_BAS_SQL;           // yyyy-mm-dd
    QString AY_SON_SQL;
    QString DONEM_BASLIGI;        // "OCAK / 2008"

    // Output: the last button (1 screen, 2 printer, 3 preview), where and how.
    int CIKTI_TURU = 0;
    int CIKTI_YERI = 0;
    int BASKI_MODU = 0;
    int ARALIK_TIPI = 0;          // 1 whole list, 2 page range, 3 entry range
    int ILK_SAYFA = 0;
    int SON_SAYFA = 0;
    int SAYFA_NO = 0;

    // The cash account of PKASA row 1; empty and 0 without that row.
    QString KASA_KODU;
    qint64 KASA_REF = 0;

    // Variant 1: whether the journal writes entry numbers back (1) or not (0).
    int MADNO_YAZ = 0;

    // Totals printed in the summary bands: the journal's carried total and
    // its own month, the last journal page.
    fmt::Money YEVMIYE_BORC;
    fmt::Money YEVMIYE_ALACAK;
    fmt::Money AY_TOPLAM_BORC;
    fmt::Money AY_TOPLAM_ALACAK;
    int YEV_SAYFA = 0;
    fmt::Money RAPOR_BORC;
    fmt::Money RAPOR_ALACAK;

    // The ledger's last page, as its paging left it.
    int KEB_SAYFA = 0;
};

// The official month proposed from PARAM1.PRESSAY: the month after it,
// at most December.
int proposedOfficialMonth(int officialEndMonth);

} // namespace vardos
