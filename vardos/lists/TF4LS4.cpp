/*
 * Runs the cash book form, from the option fields to a day list and the page of a single day, on
 * screen or on paper. A run checks the dates, builds a CashBook in m_book, writes its days to the
 * GECKAS work table and opens Qkastar on them. The day under that list's cursor is then computed
 * into m_day and written to the GECMIZL work table, which feeds both the DG1 grid and the printed
 * page. m_output must be set before the list is built, and m_listActive decides whether moving the
 * list cursor recomputes the page.
 */
#include "vardos/lists/TF4LS4.h"

#include "platform/db/Connection.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/DateFields.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString amountPattern = QStringLiteral("###,###.##");
const QString numberPattern = QStringLiteral("######");
const QString reportTitle = QStringLiteral("[ Kasa Defteri ]");

QString amount(const fmt::Money& value) { return fmt::formatMoney(amountPattern, value); }

} // namespace

// Both datasets read through Mcn3, the connection the work tables are written through. They get
// their SQL here but are opened when a run has filled the tables.
TF4LS4::TF4LS4(QWidget* parent)
    : ListForm(parent), Qk(DM().Mcn3), Qkastar(DM().Mcn3), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls4"));
    resize(1040, 640);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    LFIR = ui::label(this, "LFIR");
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("G E R İ "));
    // Without focus on click, pressing the button leaves the keyboard in the current field and
    // raises no FocusIn there.
    CIKIS->setFocusPolicy(Qt::NoFocus);
    top->addWidget(LFIR, 1);
    top->addWidget(CIKIS);
    layout->addLayout(top);

    // The options: cash account, dates, days off, balance check, progress.
    PAA = ui::panel(this, "PAA");
    auto* options = new QGridLayout(PAA);
    E1 = ui::field(PAA, "E1");
    E1->setReadOnly(true);
    E1->setFocusPolicy(Qt::NoFocus);
    ME1 = ui::field(PAA, "ME1", 10);
    ME2 = ui::field(PAA, "ME2", 10);
    Picker1 = ui::datePicker(PAA, "Picker1", ME1);
    Picker2 = ui::datePicker(PAA, "Picker2", ME2);
    // The order of the entries matters: FormShow selects by index (1 is "Var", 0 is "Yok"), while
    // KASGUN_HAZIRLIK compares the text with "Var". A changed caption has to be changed in both
    // places.
    CTAT = ui::combo(PAA, "CTAT", {QStringLiteral("Yok"), QStringLiteral("Var")});
    CBAK = ui::combo(PAA, "CBAK", {QStringLiteral("Yok"), QStringLiteral("Var")});
    Lis = ui::label(PAA, "Lis", QStringLiteral("İŞLEM"));
    EIS = ui::field(PAA, "EIS");
    EIS->setReadOnly(true);
    options->addWidget(ui::label(PAA, "LKASA", QStringLiteral("Kasa Hesabı")), 0, 0);
    options->addWidget(E1, 0, 1, 1, 3);
    options->addWidget(ui::label(PAA, "LME1", QStringLiteral("Başlangıç Tarih")), 1, 0);
    options->addWidget(ME1, 1, 1);
    options->addWidget(Picker1, 1, 2);
    options->addWidget(ui::label(PAA, "LME2", QStringLiteral("Bitiş Tarih")), 2, 0);
    options->addWidget(ME2, 2, 1);
    options->addWidget(Picker2, 2, 2);
    options->addWidget(ui::label(PAA, "LCTAT", QStringLiteral("Tatil Günü")), 3, 0);
    options->addWidget(CTAT, 3, 1);
    options->addWidget(ui::label(PAA, "LCBAK", QStringLiteral("Bakiye Kontrol")), 4, 0);
    options->addWidget(CBAK, 4, 1);
    options->addWidget(Lis, 5, 0);
    options->addWidget(EIS, 5, 1, 1, 3);
    options->setColumnStretch(3, 1);
    layout->addWidget(PAA);

    auto* buttons = new QHBoxLayout;
    BUTEKRAN = ui::button(this, "BUTEKRAN", QStringLiteral("EKRAN"));
    BUTYAZ = ui::button(this, "BUTYAZ", QStringLiteral("YAZICI"));
    for (QPushButton* b : {BUTEKRAN, BUTYAZ}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // The day view: the day page and the day list beside it.
    auto* days = new QHBoxLayout;
    DG1 = new ui::DataGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    // The table name must be built as in KASGUNHESAP, which writes the rows, and in QR1, which
    // reads them again for paper.
    Qk.setSql(QStringLiteral("Select * from ") + workTableName(QStringLiteral("GECMIZL"), m_ek) + QStringLiteral(" order by KSIR"));
    DG1->setDataset(Qk, {{.field = QStringLiteral("KIN1"), .title = QStringLiteral("FişNo"), .pattern = numberPattern, .width = 60},
                         {.field = QStringLiteral("KHESKOD"), .title = QStringLiteral("Hesap Kodu"), .width = 135},
                         {.field = QStringLiteral("KHESAD"), .title = QStringLiteral("Hesap ADI"), .width = 200},
                         {.field = QStringLiteral("KACX1"), .title = QStringLiteral("Açıklama"), .width = 205},
                         {.field = QStringLiteral("KBORC"), .title = QStringLiteral("BORÇ"), .pattern = amountPattern, .width = 95},
                         {.field = QStringLiteral("KALCK"), .title = QStringLiteral("ALACAK"), .pattern = amountPattern, .width = 95}});
    // Rows whose KIN5 equals cashTitleKind are yellow; other rows keep the default look.
    DG1->datasetModel()->setRowKind(QStringLiteral("KIN5"), [](const QVariant& kind) {
        return kind.toInt() == cashTitleKind ? ui::RowLook{QColor(255, 255, 0), QColor(), false} : ui::RowLook{};
    });
    DG1->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key != ui::vk::Escape)
            return false;
        KASKAPAT();
        ME1->setFocus();
        return true;
    };
    // The cursor stays in the first column.
    DG1->onColumnEnter = [this](int column) {
        // The test for column 0 also ends the chain if selectColumn reports the column change back
        // to this handler.
        if (column != 0)
            DG1->selectColumn(0);
    };
    days->addWidget(DG1, 5);

    DGT = new ui::DataGrid(this);
    DGT->setObjectName(QStringLiteral("DGT"));
    Qkastar.setSql(QStringLiteral("Select * from ") + workTableName(QStringLiteral("GECKAS"), m_ek)
                   + QStringLiteral(" order by KASIR"));
    DGT->setDataset(Qkastar, {{.field = QStringLiteral("KATAR"), .title = QStringLiteral("Tarih"), .width = 80},
                              {.field = QStringLiteral("KGUN17X"), .title = QStringLiteral("Gün"), .width = 40},
                              {.field = QStringLiteral("KVYX"), .title = QStringLiteral("."), .width = 30}});
    // A KABORC of 1 tints the day. The marking is asked for in KASGUN_HAZIRLIK, through the flag
    // passed to the book's days.
    DGT->datasetModel()->setRowKind(QStringLiteral("KABORC"), [](const QVariant& negative) {
        return negative.toInt() == 1 ? ui::RowLook{QColor(255, 223, 191), QColor(), false} : ui::RowLook{};
    });
    DGT->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DGTKeyDown(key); };
    // Moving through the day list brings up the page of the new day. The flag keeps the listener
    // quiet while the list is reopened or walked for printing, where cursor moves would otherwise
    // write day pages as well.
    Qkastar.addScrollListener([this] {
        if (m_listActive)
            ui::runGuarded([&] { showDayUnderCursor(); });
    });
    days->addWidget(DGT, 1);
    layout->addLayout(days, 1);

    // These are the four fields fieldKey knows. A new option field needs the filter here and a
    // branch there.
    for (QWidget* w : std::initializer_list<QWidget*>{ME1, ME2, CTAT, CBAK})
        w->installEventFilter(this);
    // dateChanged also fires when code sets a date, so filling the pickers in FormShow can move
    // the focus; FormShow therefore sets the focus last.
    connect(Picker1, &QDateEdit::dateChanged, ME2, qOverload<>(&QWidget::setFocus));
    connect(Picker2, &QDateEdit::dateChanged, CTAT, qOverload<>(&QWidget::setFocus));
    connect(BUTEKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS4::BUTEKRANClick));
    connect(BUTYAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS4::BUTYAZClick));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TF4LS4::CIKISClick));
}

// Show.

void TF4LS4::FormShow()
{
    showListHead(QStringLiteral("F4ls4"), QStringLiteral("KASA  DEFTERİ"), {LFIR});
    // The form may be shown again after an earlier run, so old grids are hidden and the list
    // listener is switched off first.
    KASKAPAT();
    showToday({Picker1, Picker2});
    CTAT->setCurrentIndex(1);
    CBAK->setCurrentIndex(0);
    E1->clear();
    ME1->setText(m_periodStart);
    ME2->setText(m_periodEnd);
    // Without a cash account no run is possible: m_cash would keep its former value, so the form
    // tells the user and closes.
    const std::optional<CashBookAccount> cash = readCashAccount(DM().Mcn1);
    if (!cash) {
        ui::Dialogs::message(QStringLiteral("SERVİS İŞLEMİNDEN KASA KODU TANITIMI YAPINIZ ...."));
        // Closed once shown: a dialog cannot end while it is being shown.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    m_cash = *cash;
    E1->setText(m_cash.code + QStringLiteral("  ") + m_cash.name);
    ME1->setFocus();
}

// Dates.

bool TF4LS4::TARIH_TRIM() { return completeDateFields(ME1, ME2, m_periodStart, m_periodEnd); }

// The checks build on one another: the texts are completed first, then compared with the period,
// and then parsed for their order. Equal dates pass and give a range of one day.
bool TF4LS4::rangeChecked()
{
    if (!TARIH_TRIM())
        return false;
    if (!withinPeriod({ME1->text(), ME2->text()}, m_periodStart, m_periodEnd)) {
        ui::Dialogs::message(QStringLiteral("TARİHİNİZ Dönem Limitleri Dışındadır ..."));
        ME1->setFocus();
        return false;
    }
    // A reversed range: the start moves to the end and the user runs again.
    if (fmt::parseDateText(ME2->text()) < fmt::parseDateText(ME1->text())) {
        // With a start on day 20 and an end on day 5 of one month, both fields now hold day 5 and
        // this run stops without a message. Running again lists that single day.
        ME1->setText(ME2->text());
        return false;
    }
    return true;
}

// Keys of the option fields; true when taken.
bool TF4LS4::fieldKey(QObject* field, int key)
{
    // Enter and Down both count as forward, but ME1 reacts to Enter alone.
    const bool forward = key == ui::vk::Enter || key == ui::vk::Down;
    QWidget* next = nullptr;
    // Escape in the first field goes through CIKISClick, so it closes an open list before it
    // closes the form.
    if (field == ME1) {
        if (key == ui::vk::Escape) {
            CIKISClick();
            return true;
        }
        next = key == ui::vk::Enter ? ME2 : nullptr;
    } else if (field == ME2) {
        next = key == ui::vk::Escape ? ME1 : forward ? static_cast<QWidget*>(CTAT) : nullptr;
    } else if (field == CTAT) {
        next = key == ui::vk::Escape ? CBAK : forward ? static_cast<QWidget*>(ME1) : nullptr;
    } else if (field == CBAK) {
        next = key == ui::vk::Escape || forward ? ME1 : nullptr;
    }
    // No target means the key is not taken and reaches the widget as usual. In the two combo boxes
    // Down does have a target, so there it moves the focus instead of changing the choice.
    if (!next)
        return false;
    next->setFocus();
    return true;
}

bool TF4LS4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        bool taken = false;
        // The result comes out through the captured variable; if fieldKey throws, it stays false
        // and the key is not swallowed.
        ui::runGuarded([&] { taken = fieldKey(watched, ui::virtualKey(static_cast<QKeyEvent*>(event))); });
        if (taken)
            return true;
    }
    // Entering a field completes the dates.
    if (event->type() == QEvent::FocusIn) {
        // Coming back from another window or from a combo box's list also raises FocusIn. Those
        // two reasons are skipped, since the user has not moved to a new field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::runGuarded([&] { TARIH_TRIM(); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

// The day list and the day page.

void TF4LS4::KASGUN_HAZIRLIK()
{
    // Callers have already run rangeChecked, set m_output and cleared m_listActive. The dates are
    // parsed below without another check.
    Lis->show();
    EIS->show();
    EIS->clear();
    // The book is rebuilt for each run and kept as a member, because KASGUNHESAP asks it for
    // single days long after this method has returned.
    m_book = std::make_unique<CashBook>(DM().Mcn1, m_cash, fmt::parseDateText(m_periodStart),
                                        fmt::parseDateText(ME1->text()), fmt::parseDateText(ME2->text()));
    // Negative days are marked for the screen alone: on paper this is false even when CBAK says
    // "Var".
    const bool markNegative = CBAK->currentText() == QLatin1String("Var") && m_output == Output::Screen;
    // Two blanks and the day being listed; painted a few times a second,
    // so that the painting does not slow a long range down.
    ui::RepaintThrottle paint;
    // The callback refers to the local paint, so it may be used only while days() is running.
    const auto progress = [&](int, int, const QString& day) {
        EIS->setText(QStringLiteral("  ") + day);
        paint.repaint(EIS);
    };
    // The days are computed in full before the write starts, as they are an argument of the call.
    writeCashDays(DM().Mcn3, workTableName(QStringLiteral("GECKAS"), m_ek),
                  m_book->days(CTAT->currentText() == QLatin1String("Var"), markNegative, progress));
    Lis->hide();
    EIS->hide();
    // A list left open by an earlier run is closed and opened again so that it reads the rows just
    // written.
    if (Qkastar.isOpen())
        Qkastar.close();
    Qkastar.open();
    Qkastar.first();
}

// Needs the m_book of the current run. The day is kept in m_day as well as in the work table,
// because QR1 takes the carried balance and the totals from m_day and the detail rows from the
// table.
void TF4LS4::KASGUNHESAP(const QDate& day)
{
    m_day = m_book->day(day);
    writeCashDayPage(DM().Mcn3, workTableName(QStringLiteral("GECMIZL"), m_ek), m_day, m_output == Output::Screen);
    // The first page opens the dataset; later ones reread it in place under the visible grid.
    if (Qk.isOpen())
        Qk.refresh();
    else
        Qk.open();
    Qk.first();
}

// Shared by the scroll listener, the Enter key, the first display and the print loop. An empty
// list has no current day, so nothing is computed.
void TF4LS4::showDayUnderCursor()
{
    if (!Qkastar.isEmpty())
        KASGUNHESAP(Qkastar.value(QStringLiteral("KATAR")).toDate());
}

// Screen and paper.

void TF4LS4::BUTEKRANClick()
{
    if (!rangeChecked())
        return;
    // Set before the list is built, since both the negative marking and the writing of the page
    // depend on it.
    m_output = Output::Screen;
    m_listActive = false;
    KASGUN_HAZIRLIK();
    if (Qkastar.isEmpty()) {
        ui::Dialogs::message(QStringLiteral("SEÇİLEN TARİHLER ARASINDA LİSTELENECEK GÜN YOK ...."));
        ME1->setFocus();
        return;
    }
    // The cursor went to the first day while the listener was off, so that day's page has to be
    // requested here by hand.
    m_listActive = true;
    showDayUnderCursor();
    DG1->show();
    DGT->show();
    // With the focus in the day list, the arrow keys step through the days and the page follows.
    DGT->setFocus();
}

void TF4LS4::BUTYAZClick()
{
    if (!rangeChecked())
        return;
    m_output = Output::Paper;
    // Stays off for the whole print: the loop below requests each page itself, and an active
    // listener would write the same page a second time.
    m_listActive = false;
    KASGUN_HAZIRLIK();
    if (Qkastar.isEmpty()) {
        ui::Dialogs::message(QStringLiteral("SEÇİLEN TARİHLER ARASINDA LİSTELENECEK GÜN YOK ...."));
        return;
    }
    // One page a listed day, the range one document.
    QList<report::PageModel> days;
    // Each day overwrites both m_day and the work table, so its report has to be built and
    // paginated before the cursor moves on. Three listed days give three page models.
    for (int row = 0; row < Qkastar.recordCount(); ++row) {
        Qkastar.moveTo(row);
        showDayUnderCursor();
        days.append(QR1().paginate());
    }
    previewReports(days, this);
}

// Valid after KASGUNHESAP, when m_day and the work table hold the same day.
report::PageReport TF4LS4::QR1() const
{
    using report::Align;
    ListReport list;
    list.company = LFIR->text();
    list.title = reportTitle;
    // The carried balance is dated one day back, so a page for the first of a month names the last
    // day of the month before.
    list.lines = {QStringLiteral("Devir ( ") + fmt::dateText(m_day.date.addDays(-1)) + QStringLiteral(" )  :")};
    // The numbers are left edge and width, and each column starts where the one before ends: 14,
    // 42, 92, 148, 174, up to 200. The boxes and totals below repeat these edges, so they have to
    // move together.
    list.columns = {{QStringLiteral("FişNo"), QStringLiteral("KIN1"), 0, 14, Align::Right, numberPattern},
                    {QStringLiteral("Hesap Kodu"), QStringLiteral("KHESKOD"), 14, 28},
                    {QStringLiteral("Hesap  adı"), QStringLiteral("KHESAD"), 42, 50},
                    {QStringLiteral("A ç ı k l a m a  "), QStringLiteral("KACX1"), 92, 56},
                    {QStringLiteral("Borç"), QStringLiteral("KBORC"), 148, 26, Align::Right, amountPattern},
                    {QStringLiteral("Alacak"), QStringLiteral("KALCK"), 174, 26, Align::Right, amountPattern}};
    list.detailSize = 7;
    // A separate select is used instead of Qk, so building the report leaves the grid's cursor
    // alone.
    report::PageReport r = list.build(
        report::Dataset::fromResultSet(DM().Mcn3.select(QStringLiteral("Select * from ")
                                                        + workTableName(QStringLiteral("GECMIZL"), m_ek)
                                                        + QStringLiteral(" order by KSIR"))),
        m_day.date);
    r.margins = QMarginsF(5, 10, 5, 8);
    // The carried balance beside its label, framed.
    r.pageHeader.boxes.append({0, 13, 200, 5, false});
    // The amounts sit just inside their columns: 149 to 173 within 148 to 174, and 175 to 199
    // within 174 to 200.
    r.pageHeader.texts.append({149, 13, 24, amount(m_day.carriedDebit), Align::Right, false, 9, 5});
    r.pageHeader.texts.append({175, 13, 24, amount(m_day.carriedCredit), Align::Right, false, 9, 5});
    // The balance is printed on one side. End totals of 1500 debit and 1200 credit give 300 under
    // debit and zero under credit; swapped, the -300 is negated and stands under credit.
    const fmt::Money balance = m_day.endDebit() - m_day.endCredit();
    const QList<std::tuple<QString, fmt::Money, fmt::Money>> totals = {
        {QStringLiteral("Günlük  Toplam"), m_day.dayDebit, m_day.dayCredit},
        {QStringLiteral("Günsonu Toplam"), m_day.endDebit(), m_day.endCredit()},
        {QStringLiteral("Günsonu Bakiye"), balance > fmt::Money() ? balance : fmt::Money(),
         balance < fmt::Money() ? -balance : fmt::Money()}};
    // Three totals give a height of 21: the boxes start at 2, 8 and 14 and the last ends at 20.
    r.summary.height = 3 + 6 * totals.size();
    for (int i = 0; i < totals.size(); ++i) {
        const double y = 2 + 6.0 * i;
        const auto& [title, debit, credit] = totals.at(i);
        r.summary.boxes.append({92, y, 108, 6, false});
        r.summary.texts.append({94, y + 0.5, 50, title, Align::Left, true, 8, 5});
        r.summary.texts.append({149, y + 0.5, 24, amount(debit), Align::Right, false, 8, 5});
        r.summary.texts.append({175, y + 0.5, 24, amount(credit), Align::Right, false, 8, 5});
    }
    return r;
}

// Clears the flag before hiding, so a hidden list no longer recomputes pages. The datasets stay
// open; the next run copes with that.
void TF4LS4::KASKAPAT()
{
    m_listActive = false;
    for (QWidget* w : std::initializer_list<QWidget*>{DG1, DGT, Lis, EIS})
        w->hide();
}

// Works in two steps: with a list on screen it returns to the options, and without one it closes
// the form.
void TF4LS4::CIKISClick()
{
    if (DG1->isVisible() || DGT->isVisible()) {
        KASKAPAT();
        ME1->setFocus();
        return;
    }
    reject();
}

// Enter computes the page of the current day again. Keys that are not taken go on to the grid,
// whose cursor moves then reach the scroll listener.
bool TF4LS4::DGTKeyDown(int key)
{
    switch (key) {
    case ui::vk::Escape:
        KASKAPAT();
        ME1->setFocus();
        return true;
    case ui::vk::Enter:
        showDayUnderCursor();
        return true;
    default: return false;
    }
}

} // namespace vardos
