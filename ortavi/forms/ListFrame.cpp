/*
 * Gives list forms a date field, three buttons and the building blocks of a printed report. A
 * derived form places the controls with dateBar(), turns its query result into report rows with
 * reportRows() and fills the bands of QR1 through the heading, column and summary methods. These
 * replace what the bands held, so a report can be prepared again on the same form. QR1Preview()
 * comes last, because it paginates QR1 as it stands.
 */
#include "ortavi/forms/ListFrame.h"

#include "ortavi/core/Firma.h"
#include "ortavi/core/TDM.h"
#include "platform/db/ResultSet.h"
#include "platform/format/DateText.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ortavi {

using report::Align;
using report::BandText;

const QString ListFrame::StoredAmount = QStringLiteral("0.##");

ListFrame::ListFrame(QWidget* parent, const QString& shortName, const QString& gap, const QString& title,
                     bool maskedDate)
    : ui::FormBase(parent)
{
    setWindowTitle(ui::formCaption(shortName, gap, title));
    setWindowState(Qt::WindowMaximized);
    // The picker is created with ME1, so the field must exist first.
    ME1 = maskedDate ? ui::dateField(this, "ME1") : ui::field(this, "ME1", 10);
    Picker1 = ui::datePicker(this, "Picker1", ME1);
    EKRAN = ui::button(this, "EKRAN", QStringLiteral("Ekran"));
    YAZICI = ui::button(this, "YAZICI", QStringLiteral("Yazıcı"));
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("GERİ"));
    connect(EKRAN, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { EKRANClick(); }); });
    connect(YAZICI, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { YAZICIClick(); }); });
    connect(CIKIS, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { CIKISClick(); }); });
    watchKeys(ME1);
}

// The caller's widgets follow the date in the order given; the stretch after them pushes the three
// buttons to the right end.
QHBoxLayout* ListFrame::dateBar(const QList<QWidget*>& more)
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(ui::label(this, "LTARIH1", QStringLiteral("Tarih")));
    ME1->setMaximumWidth(110);
    bar->addWidget(ME1);
    bar->addWidget(Picker1);
    for (QWidget* w : more)
        bar->addWidget(w);
    bar->addStretch(1);
    for (QPushButton* b : {EKRAN, YAZICI, CIKIS})
        bar->addWidget(b);
    return bar;
}

// Closing.

void ListFrame::CIKISClick() { ui::FormBase::reject(); }

// Closing the window takes the same way as the button. CIKISClick() calls the base version by
// name, otherwise the two would call each other without end.
void ListFrame::reject()
{
    ui::runGuarded([this] { CIKISClick(); });
}

// The date.

QDate ListFrame::dateOf(const QLineEdit* field) { return fmt::requireDateText(field->text()); }

// Sets picker and text separately, so both show the same day.
void ListFrame::showToday()
{
    const QDate today = QDate::currentDate();
    Picker1->setDate(today);
    ME1->setText(fmt::dateText(today));
}

QLineEdit* ListFrame::totalField(QWidget* parent, const char* name, int width)
{
    QLineEdit* e = ui::field(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(width);
    return e;
}

// Keys.

void ListFrame::watchKeys(QWidget* field) { field->installEventFilter(this); }

// Sees only widgets passed to watchKeys(). The event type is checked before the cast to QKeyEvent.
// A key that fieldKeyDown() takes stops here and never reaches the field; taken starts as false,
// so without an answer the key goes on as usual.
bool ListFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QWidget*>(watched);
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        bool taken = false;
        ui::runGuarded([&] { taken = fieldKeyDown(field, key); });
        if (taken)
            return true;
    }
    return ui::FormBase::eventFilter(watched, event);
}

// The report.

void ListFrame::QR1Heading(const QString& title, const QString& dateCaption, const QString& dateText,
                           const QList<BandText>& more)
{
    // The firm's two name lines are read anew for each heading.
    const Firma firma = Firma::read(DM().MCN1);
    LKUR = firma.FIRAD;
    LKUR1 = firma.FIRAD1;
    // On the first page only; the column heads repeat on every page.
    QR1.name = title;
    report::Band& band = QR1.title;
    band.height = 26;
    // The assignment drops the texts of an earlier run before more is appended. Positions fit
    // together: the date caption starts at 130 and is 25 wide, so it ends at 155, where the date
    // begins.
    band.texts = {{0, 0, 190, LKUR, Align::Left, true, 11, 6},
                  {0, 6, 190, LKUR1, Align::Left, false, 9, 5},
                  {0, 12, 190, title, Align::Center, true, 12, 7},
                  {130, 20, 25, dateCaption, Align::Right, false, 9, 5},
                  {155, 20, 35, dateText, Align::Left, false, 9, 5}};
    band.texts += more;
}

// Heads and detail columns are cleared first, or a second report would print its columns twice. An
// entry may have only a head or only a field. A headWidth of 0 takes the column's own width, while
// a larger one lets the head run wider than its data.
void ListFrame::QR1Columns(const QList<ReportColumn>& columns)
{
    report::Band& heads = QR1.columnHeader;
    heads.height = 6;
    heads.texts.clear();
    heads.lines = {{0, 0, 190, 0, 0.3}, {0, 6, 190, 6, 0.3}};
    QR1.detail.columns.clear();
    QR1.detail.height = 4.5;
    QR1.detail.size = 8;
    for (const ReportColumn& c : columns) {
        if (!c.head.isEmpty())
            heads.texts.append({c.x, 1, c.headWidth > 0 ? c.headWidth : c.width, c.head, c.align, true, 8, 5});
        // Right-aligned columns are numbers, amounts as stored.
        if (!c.field.isEmpty())
            QR1.detail.columns.append({c.field, c.x, c.width, c.align, c.align == Align::Right ? StoredAmount : QString()});
    }
}

void ListFrame::QR1Summary(const QList<BandText>& texts)
{
    report::Band& band = QR1.summary;
    band.texts = texts;
    band.lines = {{0, 0.5, 190, 0.5, 0.3}};
    band.height = 0;
    // The band grows to its lowest text plus a margin of 2: a text at y 8 with height 5 gives 15.
    // Without texts the height stays 0.
    for (const BandText& t : texts)
        band.height = std::max(band.height, t.y + t.height + 2);
}

QList<BandText> ListFrame::summaryLines(double x, double y, double labelWidth, double valueWidth,
                                        const QStringList& labels, const QStringList& values)
{
    QList<BandText> texts;
    for (int n = 0; n < labels.size(); ++n, y += 5) {
        texts.append({x, y, labelWidth, labels[n], Align::Right, true, 9, 5});
        texts.append({x + labelWidth + 1, y, valueWidth, values.value(n), Align::Left, false, 9, 5});
    }
    return texts;
}

// Copies the result and appends the calculated columns. Names and values are added in the same
// order, query columns first, because a value belongs to its name by position. calc gets the row
// number in rows, counted from 0.
report::Dataset ListFrame::reportRows(const db::ResultSet& rows, const QList<ui::GridColumn>& calculated)
{
    QStringList names = rows.names();
    for (const ui::GridColumn& c : calculated)
        names << c.field;
    report::Dataset out(names);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values << rows.value(r, c);
        for (const ui::GridColumn& c : calculated)
            values << c.calc(r);
        out.appendRow(values);
    }
    return out;
}

// Shows the pages on screen with this form as parent.
void ListFrame::QR1Preview() { report::showPreview(QR1.paginate(), this); }

} // namespace ortavi
