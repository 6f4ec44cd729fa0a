/*
 * Lets the user enter units with their kind and cash account in a MasterGridForm over PKASA. What
 * is typed is completed when the cursor leaves a column: after the kind, setKind turns the text
 * into a number and a fixed word; after the last code part, HESAPOKU looks the account up and
 * stores what it finds.
 */
#include "vardos/accounts/TF4YAR5.h"

#include "platform/format/TurkishText.h"
#include "platform/ui/DataGrid.h"
#include "vardos/core/TDM.h"
#include "vardos/vouchers/LineLookUp.h"

namespace vardos {

namespace {

enum Column { NumberColumn, UnitColumn, KindColumn, M11Column, M12Column, M13Column, NameColumn };

} // namespace

UnitKind unitKind(const QString& unit, const QString& typed)
{
    // A blank unit is tested first, so it gives no kind whatever was typed. Otherwise "para" or "
    // P" gives 1, and anything else, even an empty text, gives 2.
    if (unit.trimmed().isEmpty())
        return {};
    if (fmt::turkishUpper(typed.trimmed()).startsWith(QLatin1Char('P')))
        return {1, QStringLiteral("Para")};
    return {2, QStringLiteral("Mal")};
}

TF4YAR5::TF4YAR5(QWidget* parent)
    : MasterGridForm(parent, DM().Mcn1, QStringLiteral("PKASA"), QStringLiteral("PKSIR"), QStringLiteral("F4yar5"),
                     QStringLiteral("KASA  KODLARI  TANITIM"),
                     {{.field = QStringLiteral("PKSIR"), .title = QStringLiteral("Sıra"), .width = 50, .readOnly = true},
                      {.field = QStringLiteral("PKHTL"), .title = QStringLiteral("Rumuz"), .width = 60, .maxLength = 2},
                      {.field = QStringLiteral("PKTIPX"), .title = QStringLiteral("Para,Mal"), .width = 80, .maxLength = 20},
                      {.field = QStringLiteral("PKH11"), .title = QStringLiteral("M11"), .width = 60},
                      {.field = QStringLiteral("PKH12"), .title = QStringLiteral("M12"), .width = 70},
                      {.field = QStringLiteral("PKH13"), .title = QStringLiteral("M13"), .width = 80},
                      {.field = QStringLiteral("PKHESAD"), .title = QStringLiteral("  Kasa Hesap ADI "), .width = 300,
                       .readOnly = true}})
{
    setObjectName(QStringLiteral("F4yar5"));
    m_firstColumn = UnitColumn;
}

void TF4YAR5::DGColEnter(int column)
{
    // The row number is read-only, so the cursor is moved on to the unit code.
    if (column == NumberColumn)
        DG->selectColumn(UnitColumn);
}

void TF4YAR5::DGColExit(int column)
{
    if (column == KindColumn)
        setKind();
    else if (column == M13Column)
        HESAPOKU();
}

void TF4YAR5::setKind()
{
    // Stores a pending edit first, so the kind is worked out from the unit and text just typed. A
    // typed "p" is then replaced by "Para", with PKTIP 1 beside it.
    Tb.checkBrowseMode();
    if (Tb.isEmpty())
        return;
    const UnitKind kind = unitKind(Tb.text(QStringLiteral("PKHTL")), Tb.text(QStringLiteral("PKTIPX")));
    Tb.edit();
    Tb.setValue(QStringLiteral("PKTIP"), kind.PKTIP);
    Tb.setValue(QStringLiteral("PKTIPX"), kind.PKTIPX);
    Tb.post();
}

void TF4YAR5::HESAPOKU()
{
    // Brings the kind up to date even if the cursor never left that column, and also ends a
    // pending edit before the code parts are read.
    setKind();
    if (Tb.isEmpty())
        return;
    const LineCode code{Tb.text(QStringLiteral("PKHTL")), int(Tb.integer(QStringLiteral("PKH11"))),
                        int(Tb.integer(QStringLiteral("PKH12"))), int(Tb.integer(QStringLiteral("PKH13")))};
    const auto found = vardos::HESAPOKU(DM().Mcn1, code, LookUpScope::PostingAccounts);
    // Name, key and reference are written together, and all three are emptied when no account is
    // found, so an earlier account's reference can't stay behind a new code.
    Tb.edit();
    Tb.setValue(QStringLiteral("PKHESAD"), found ? found->GHESAD : QString());
    Tb.setValue(QStringLiteral("PKHESKOD"), found ? found->GHESKOD : QString());
    Tb.setValue(QStringLiteral("PKHESREF"), found ? found->GHESREF : 0);
    Tb.post();
}

} // namespace vardos
