/*
 * Shared helpers for opening a list: caption, unit combo, date pickers, bars and grid columns,
 * plus the completion and checking of its dates. A list completes its dates with completeDates()
 * before withinPeriod() tests them, since an empty date does not pass.
 */
#include "vardos/lists/ListScaffold.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/format/DateText.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/UZEVRA.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace vardos {

QString listCaption(const QString& shortName, const QString& headline, const QString& title)
{
    return ui::formCaption(shortName, QStringLiteral("  "),
                           headline + QStringLiteral("   -   MUHASEBE PROGRAMI  /   ") + title);
}

UnitChoice readUnits(db::Connection& company)
{
    const db::ResultSet rows = company.select(QStringLiteral("Select * from PKASA order by PKSIR"));
    UnitChoice choice;
    const int unit = rows.requireColumn(QStringLiteral("PKHTL"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Blank rows are skipped before the first one is chosen, so the cash account comes from
        // the first row that has a unit code.
        if (rows.text(r, unit).trimmed().isEmpty())
            continue;
        if (choice.units.isEmpty()) {
            // Rows with "", "X" and "USD" give "TL" and "USD". Without such rows the list stays
            // empty and cashRef 0.
            choice.units << QStringLiteral("TL");
            choice.cashCode = rows.text(r, rows.requireColumn(QStringLiteral("PKHESKOD")));
            choice.cashRef = rows.integer(r, rows.requireColumn(QStringLiteral("PKHESREF")));
        } else {
            choice.units << rows.text(r, unit);
        }
    }
    return choice;
}

void showUnits(QComboBox* CBR, const QStringList& units)
{
    const QSignalBlocker quiet(CBR);
    CBR->clear();
    CBR->addItems(units);
    CBR->setCurrentIndex(0);
}

void showToday(const QList<QDateEdit*>& pickers)
{
    for (QDateEdit* picker : pickers) {
        // The blocker lives for one turn of the loop, so each picker sends its signals again right
        // after its date is set.
        const QSignalBlocker quiet(picker);
        picker->setDate(QDate::currentDate());
    }
}

QWidget* listBar(QWidget* parent, const char* name, const QList<QWidget*>& widgets)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding a widget to the layout makes the bar its parent, so the bar then owns it.
    for (QWidget* w : widgets) {
        if (w)
            row->addWidget(w);
        else
            row->addStretch(1);
    }
    return bar;
}

ui::GridColumn gridColumn(const char* field, const QString& caption, int width, const QString& pattern)
{
    return {.field = QString::fromLatin1(field), .title = caption, .pattern = pattern, .width = width};
}

DateRange completeDates(const QString& from, const QString& to, const QString& periodStart, const QString& periodEnd)
{
    // With only an end date given, the range runs from the period start to that date.
    const QString start = from.trimmed().isEmpty() ? periodStart : from.trimmed();
    const QString end = to.trimmed().isEmpty() ? periodEnd : to.trimmed();
    return {TARIH_DUZENLE(start), TARIH_DUZENLE(end)};
}

bool withinPeriod(const DateRange& dates, const QString& periodStart, const QString& periodEnd)
{
    const QDate first = fmt::parseDateText(periodStart), last = fmt::parseDateText(periodEnd);
    for (const QString& text : {dates.from, dates.to}) {
        const QDate date = fmt::parseDateText(text);
        // The first and last day of the period count as inside; a text that is no date fails.
        if (!date.isValid() || date < first || date > last)
            return false;
    }
    return true;
}

void storeOutputType(db::Connection& general, const QString& ek, int type)
{
    general.exec(QStringLiteral("Update PARKUL set PKULPRN=%1 where PKULNO=%2").arg(type).arg(ek.toInt()));
}

} // namespace vardos
