#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vardos {

// "Fişe gir": opens the voucher of a statement row in the voucher update
// form and, when that closes, prepares the list again so a changed or
// deleted voucher shows at once. A row numbered 0 (carried-forward, spacer
// and total rows) opens nothing. Returns whether the form was opened.
bool openVoucher(QWidget* owner, qint64 voucherNo, const QString& dateText, const std::function<void()>& prepareAgain);

} // namespace vardos
