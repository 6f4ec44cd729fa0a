/*
 * Hands a voucher to the TF4FIS2 form through the shared program state, which must be filled
 * before the form opens, and runs the caller's refresh only if it did open.
 */
#include "vardos/lists/VoucherHandOver.h"

#include "platform/ui/FormRegistry.h"
#include "vardos/core/ProgramState.h"

namespace vardos {

bool openVoucher(QWidget* owner, qint64 voucherNo, const QString& dateText, const std::function<void()>& prepareAgain)
{
    if (voucherNo == 0)
        return false;
    ProgramState& s = state();
    s.GECIS_KODU = 20;
    s.GECIS_FIS_NO = int(voucherNo);
    s.GECIS_FIS_TARIHI = dateText.trimmed();
    const bool opened = ui::FormRegistry::open(QStringLiteral("TF4FIS2"), owner);
    if (opened && prepareAgain)
        prepareAgain();
    return opened;
}

} // namespace vardos
