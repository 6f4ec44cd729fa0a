#pragma once

#include "platform/ui/DatasetModel.h"

#include <QDate>
#include <QString>
#include <QList>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QWidget;

namespace db { class Connection; }

namespace vardos {

// What every list shows and reads when it opens.

// "Frm : [ F4ls1 ]  <headline>   -   MUHASEBE PROGRAMI  /   <title>".
QString listCaption(const QString& shortName, const QString& headline, const QString& title);

// The unit codes of the unit combo and the cash account: every PKASA row
// with a unit code, in PKSIR order, the first one always shown as "TL"; the
// cash account is that first row's.
struct UnitChoice {
    QStringList units;
    QString cashCode;
    qint64 cashRef = 0;
};
UnitChoice readUnits(db::Connection& company);
// Refills the unit combo without running its change handler; the first unit chosen.
void showUnits(QComboBox* CBR, const QStringList& units);

// Sets the date pickers to today without running their change handlers,
// which would move the focus.
void showToday(const QList<QDateEdit*>& pickers);

// A bar of a list form (the top panel, the button panel, the header of a
// result): a named panel without margins holding the widgets from the left;
// a nullptr among them stands for the stretch.
QWidget* listBar(QWidget* parent, const char* name, const QList<QWidget*>& widgets);

// A read-only grid column of a list: the field, its caption, its width and
// the number pattern.
ui::GridColumn gridColumn(const char* field, const QString& caption, int width, const QString& pattern = {});

// The date completion of the lists: trimmed, an empty start date becomes
// the period start and an empty end date the period end, both normalised
// to dd.mm.yyyy.
struct DateRange {
    QString from, to;
};
DateRange completeDates(const QString& from, const QString& to, const QString& periodStart, const QString& periodEnd);

// True when both dates lie within the period; each list has its own message
// for when they do not.
bool withinPeriod(const DateRange& dates, const QString& periodStart, const QString& periodEnd);

// The output type of the user: 0 "Lazer" (page report), 1 "Text" (template),
// stored in the user's PARKUL row.
void storeOutputType(db::Connection& general, const QString& ek, int type);

} // namespace vardos
