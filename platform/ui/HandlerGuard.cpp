#include "platform/ui/HandlerGuard.h"

#include "platform/db/DbError.h"
#include "platform/format/ConversionError.h"
#include "platform/ui/Dialogs.h"

namespace ui {

bool runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
    } catch (const fmt::ConversionError& e) {
        Dialogs::error(e.message());
    }
    return false;
}

} // namespace ui
