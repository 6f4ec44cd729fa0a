/*
 * Works out both dates of a list form as text first and writes them back only when the two texts
 * parse; the check on leaving a field compares the date it is given with the period's bounds.
 */
#include "vardos/lists/DateFields.h"

#include "platform/format/DateText.h"
#include "platform/ui/Dialogs.h"
#include "vardos/lists/ListScaffold.h"

#include <QDate>
#include <QLineEdit>

namespace vardos {

bool completeDateFields(QLineEdit* from, QLineEdit* to, const QString& periodStart, const QString& periodEnd)
{
    const DateRange dates = completeDates(from->text(), to->text(), periodStart, periodEnd);
    // The start date is tested first, so with two wrong texts only the start is reported.
    for (auto [field, text] : {std::pair{from, dates.from}, std::pair{to, dates.to}})
        if (!fmt::parseDateText(text).isValid()) {
            ui::Dialogs::message(QStringLiteral("TARİH HATALI : ") + field->text().trimmed()
                                 + QStringLiteral("  ( gg.aa.yyyy ) ....."));
            field->setFocus();
            return false;
        }
    from->setText(dates.from);
    to->setText(dates.to);
    return true;
}

void checkLeftDateField(QLineEdit* field, const QDate& date, const QString& periodStart, const QString& periodEnd)
{
    // Both bounds count as inside; a null QDate sorts before valid dates and is reported too.
    if (date < fmt::parseDateText(periodStart) || date > fmt::parseDateText(periodEnd)) {
        ui::Dialogs::message(QStringLiteral("TARİH  Dönem Limiti dışındadır ....."));
        field->setFocus();
    }
}

} // namespace vardos
