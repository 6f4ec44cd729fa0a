/*
 * Runs a handler and turns the database, conversion and standard exceptions it throws into an
 * error box and a false result.
 */
#include "platform/ui/HandlerGuard.h"

#include "platform/db/DbError.h"
#include "platform/format/ConversionError.h"
#include "platform/ui/Dialogs.h"

#include <new>
#include <stdexcept>

namespace ui {

bool runGuarded(const std::function<void()>& handler)
{
    // The first clause that matches wins: bad_alloc derives from std::exception, so it must stand
    // before the general clause to keep its own message.
    try {
        handler();
        return true;
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
    } catch (const fmt::ConversionError& e) {
        Dialogs::error(e.message());
    } catch (const std::bad_alloc&) {
        Dialogs::error(QStringLiteral("İşlem tamamlanamadı : bellek yetmedi."));
    } catch (const std::exception&) {
        // A library's own text is English and says nothing to the user.
        Dialogs::error(QStringLiteral("İşlem tamamlanamadı : beklenmeyen bir hata oluştu."));
    }
    return false;
}

} // namespace ui
