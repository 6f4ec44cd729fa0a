/*
 * Shows one account over a voucher form, either as a dated statement in a grid or as a yearly
 * month table, under a shared header bar. open() has to come first: it stores the account and
 * voucher date the other methods read, and empties and opens the work table behind the grid. The
 * statement page reads the two date boxes, has the range written into that table and reopens the
 * dataset. The yearly page redraws the month table for the level chosen by the radio buttons.
 * Closing goes through onClose, whether by button or Esc.
 */
#include "vardos/vouchers/StatementPanel.h"

#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/lists/RowKinds.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vardos {

namespace {

// MM has to be in capitals: in Qt's formats mm means minutes.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// padded(3, 2) gives "03"; a number longer than the width is not cut.
QString padded(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

// Starts hidden, for open() to show. The filled background keeps the form underneath from showing
// through.
QFrame* framed(QWidget* parent, const char* name, const QRect& place)
{
    QFrame* f = ui::panel(parent, name);
    f->setGeometry(place);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

// The name is built from the current state on each call. Clearing, reading and filling the table
// all take it from here, so that they reach the same one.
QString statementTable() { return workTableName(QStringLiteral("GECEXT"), state().KULLANICI_EK); }

} // namespace

StatementPanel::StatementPanel(QWidget* form, db::Connection& company, db::Connection& lists, bool entryForm)
    : QObject(form), Qext(lists), m_company(company), m_entryForm(entryForm)
{
    LUEXT = framed(form, "LUEXT", QRect(2, 2, 1008, 74));
    LFIR2 = ui::label(LUEXT, "LFIR2", {}, QRect(8, 4, 360, 20));
    LHES2 = ui::label(LUEXT, "LHES2", {}, QRect(8, 28, 480, 20));
    ui::label(LUEXT, nullptr, QStringLiteral("Baş.Tarih"), QRect(500, 4, 70, 20));
    TAR1 = ui::field(LUEXT, "TAR1", 10);
    TAR1->setGeometry(500, 24, 90, 22);
    Picker1 = ui::datePicker(LUEXT, "Picker1", TAR1);
    Picker1->setGeometry(500, 48, 110, 22);
    ui::label(LUEXT, nullptr, QStringLiteral("Bit.Tarih"), QRect(620, 4, 70, 20));
    TAR2 = ui::field(LUEXT, "TAR2", 10);
    TAR2->setGeometry(620, 24, 90, 22);
    Picker2 = ui::datePicker(LUEXT, "Picker2", TAR2);
    Picker2->setGeometry(620, 48, 110, 22);
    LISEXT = ui::button(LUEXT, "LISEXT", QStringLiteral("Ekstre"), QRect(740, 8, 80, 56));
    LISYIL = ui::button(LUEXT, "LISYIL", QStringLiteral("Yıllık "), QRect(825, 8, 80, 56));
    // The caption is not the only difference: entryForm also enables F3 in the date boxes and the
    // account line on the statement page.
    CIKEXT = ui::button(LUEXT, "CIKEXT", entryForm ? QStringLiteral("Çıkış") : QStringLiteral("GERİ"),
                        QRect(910, 8, 90, 56));

    PANEXT = framed(form, "PANEXT", QRect(2, 80, 1008, 600));
    RDET1 = ui::radio(PANEXT, "RDET1", QStringLiteral("Detay"));
    RDET2 = ui::radio(PANEXT, "RDET2", QStringLiteral("Muavin"));
    RDET3 = ui::radio(PANEXT, "RDET3", QStringLiteral("Kebir"));
    int x = 8;
    for (QRadioButton* r : {RDET1, RDET2, RDET3}) {
        r->setGeometry(x, 6, 80, 22);
        x += 90;
    }
    SG1 = new MonthGrid(PANEXT, "SG1", MonthGrid::accountHeadings());
    SG1->setGeometry(8, 32, 600, 560);

    DGEXT = new ui::DataGrid(form);
    DGEXT->setObjectName(QStringLiteral("DGEXT"));
    // The same rectangle as PANEXT, since the grid and the yearly page take turns in one place.
    DGEXT->setGeometry(2, 80, 1008, 600);
    DGEXT->setSelectionBehavior(QAbstractItemView::SelectRows);
    DGEXT->hide();
    const QList<ui::GridColumn> columns{
        {QStringLiteral("FACX1"), QStringLiteral("."), {}, 14},
        {QStringLiteral("FACX2"), QStringLiteral("Tarih"), {}, 80},
        {QStringLiteral("FIN1"), QStringLiteral("Fiş No"), QStringLiteral("######"), 60},
        {QStringLiteral("FACX3"), QStringLiteral("AÇIKLAMA"), {}, 330},
        {QStringLiteral("FBORC"), QStringLiteral("BORÇ"), QStringLiteral("###,###.#0"), 120},
        {QStringLiteral("FALCK"), QStringLiteral("ALACAK"), QStringLiteral("###,###.#0"), 120},
        {QStringLiteral("FGBAK"), QStringLiteral("BAKİYE"), QStringLiteral("###,###.#0"), 120},
        {QStringLiteral("FGBAKX"), QStringLiteral("."), {}, 24}};
    DGEXT->setDataset(Qext, columns);
    const RowKinds looks = RowKinds::standard();
    // The looks are captured by value because the callback is used after this constructor has
    // returned.
    DGEXT->datasetModel()->setRowKind(QStringLiteral("FIN2"), [looks](const QVariant& k) { return looks.gridLook(k); });

    // eventFilter treats these differently: the date boxes have several keys and a focus rule, the
    // month table only Esc.
    for (QWidget* w : {static_cast<QWidget*>(TAR1), static_cast<QWidget*>(TAR2), static_cast<QWidget*>(SG1)})
        w->installEventFilter(this);
    DGEXT->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key != ui::vk::Escape)
            return false;
        ui::runGuarded([this] { onClose(); });
        return true;
    };
    connect(LISEXT, &QPushButton::clicked, this, ui::guard(this, &StatementPanel::LISEXTClick));
    connect(LISYIL, &QPushButton::clicked, this, ui::guard(this, &StatementPanel::LISYILClick));
    connect(CIKEXT, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { onClose(); }); });
    connect(RDET1, &QRadioButton::clicked, this, ui::guard(this, &StatementPanel::RDET1Click));
    connect(RDET2, &QRadioButton::clicked, this, ui::guard(this, &StatementPanel::RDET2Click));
    connect(RDET3, &QRadioButton::clicked, this, ui::guard(this, &StatementPanel::RDET3Click));
    // A picked date goes into its box, then the focus to the other box.
    connect(Picker1, &QDateEdit::dateChanged, this, [this] { TAR2->setFocus(); });
    connect(Picker2, &QDateEdit::dateChanged, this, [this] { TAR1->setFocus(); });
}

// Opening and closing.

void StatementPanel::open(const Account& account, const QDate& voucherDate)
{
    // Both must be stored before RDET1Click below, which draws the title and the month table from
    // m_account.
    m_account = account;
    m_voucherDate = voucherDate;
    const ProgramState& s = state();
    LFIR2->setText(s.companyLabel());
    RDET1Click();
    SG1->writeHeadings();
    LUEXT->show();
    LUEXT->raise();
    PANEXT->show();
    PANEXT->raise();
    // Cleared before the dataset opens, so the grid doesn't begin with the rows of an earlier
    // statement.
    Qext.connection().exec(QStringLiteral("Delete from ") + statementTable());
    Qext.setSql(QStringLiteral("Select * from ") + statementTable() + QStringLiteral(" order by FKNO"));
    Qext.open();
    DGEXT->hide();
    const int year = s.CALISMA_YILI;
    TAR1->setText(QStringLiteral("01.01.") + QString::number(year));
    // The end follows the voucher's own month and year, not the working year. For a voucher of
    // March 2025 in working year 2024, the range begins on 01.01.2024 and ends in 03.2025.
    TAR2->setText(monthDaysText(voucherDate.month(), voucherDate.year()) + QLatin1Char('.')
                  + padded(voucherDate.month(), 2) + QLatin1Char('.') + QString::number(voucherDate.year()));
    // The calendars start on the range, without writing their boxes.
    for (auto [picker, box] : {std::pair{Picker1, TAR1}, std::pair{Picker2, TAR2}}) {
        // Without the blocker, setDate would emit dateChanged and the handlers connected in the
        // constructor would move the focus between the boxes.
        const QSignalBlocker quiet(picker);
        picker->setDate(QDate::fromString(box->text(), dateFormat));
    }
    // Comes last because gaining the focus runs TARIH_TRIM, which expects both boxes to be filled.
    TAR1->setFocus();
}

// Only the widgets are hidden; the account, the dates and the open dataset stay until the next
// open().
void StatementPanel::hide()
{
    LUEXT->hide();
    DGEXT->hide();
    PANEXT->hide();
}

// The header bar is shown with either page, so it answers for the whole panel. It also counts as
// not shown while the form itself is hidden.
bool StatementPanel::isShown() const { return LUEXT->isVisible(); }

// The two pages.

void StatementPanel::LISEXTClick()
{
    PANEXT->hide();
    DGEXT->show();
    DGEXT->raise();
    // The statement covers the account itself, so in the entry form the line is written again in
    // case the yearly page was left on a higher level.
    if (m_entryForm)
        LHES2->setText(codeText(MonthLevel::Posting) + QStringLiteral("   ") + m_account.name);
    // If a date can't be read, the message appears and the grid keeps the rows it had.
    EXTRE_HAZIRLIK();
    DGEXT->setFocus();
}

void StatementPanel::LISYILClick()
{
    DGEXT->hide();
    PANEXT->show();
    // Returns to the account's own level, whatever was chosen before, and redraws the table.
    RDET1Click();
    SG1->setFocus();
}

// The levels of the yearly page.

QString StatementPanel::codeText(MonthLevel level) const
{
    return levelCode(level, m_account.code.m11, m_account.code.m12, m_account.code.m13);
}

void StatementPanel::RDET1Click() { levelClick(RDET1, MonthLevel::Posting); }
void StatementPanel::RDET2Click() { levelClick(RDET2, MonthLevel::SubLedger); }
void StatementPanel::RDET3Click() { levelClick(RDET3, MonthLevel::Ledger); }

// Level 30 names the account itself, the others the account they stand for.
void StatementPanel::levelClick(QRadioButton* radio, MonthLevel level)
{
    // Needed when open() or LISYILClick calls this without a click. setChecked doesn't emit
    // clicked, so the handler isn't entered again.
    radio->setChecked(true);
    m_level = level;
    // The account's own name is already at hand; only the higher levels need a lookup in the
    // company's data.
    const QString name = level == MonthLevel::Posting
        ? m_account.name
        : levelName(m_company, level, m_account.code.m11, m_account.code.m12);
    LHES2->setText(codeText(level) + QStringLiteral("  ") + name);
    YILLIK_HAZIRLIK();
}

void StatementPanel::YILLIK_HAZIRLIK()
{
    const int year = state().CALISMA_YILI;
    // Uses m_level, so levelClick has to set it before calling this.
    SG1->showTable(MonthTable::of(m_company, m_level, m_account.ref, m_account.code.m11, m_account.code.m12, year),
                   year);
}

// The statement.

void StatementPanel::TARIH_TRIM()
{
    // The voucher's month and year, not today's, are handed over for completing a date that was
    // typed short.
    const QString month = padded(m_voucherDate.month(), 2);
    const QString year = QString::number(m_voucherDate.year());
    // A text that cannot be read stays as typed, for the statement to name it.
    for (QLineEdit* box : {TAR1, TAR2}) {
        // Both boxes are handled whichever one got the focus, and a box is rewritten only when the
        // result is a real date.
        const QString date = NTARCEV(box->text(), month, year);
        if (QDate::fromString(date, dateFormat).isValid())
            box->setText(date);
    }
}

bool StatementPanel::EXTRE_HAZIRLIK()
{
    const QDate from = QDate::fromString(TAR1->text().trimmed(), dateFormat);
    const QDate to = QDate::fromString(TAR2->text().trimmed(), dateFormat);
    if (!from.isValid() || !to.isValid()) {
        // Names the box at fault: the second if the first can be read, otherwise the first, also
        // when both are wrong.
        ui::Dialogs::message(QStringLiteral("TARİH  HATALI  :  ") + (from.isValid() ? TAR2 : TAR1)->text()
                             + QStringLiteral("\r\n\r\nTarihi  gg.aa.yyyy  olarak  giriniz ...."));
        return false;
    }
    const ProgramState& s = state();
    StatementRange range;
    range.account = m_account.ref;
    // The opening amounts come from the account handed to open(), not from a new read, so they are
    // as recent as that call.
    range.openingDebit = m_account.openingDebit;
    range.openingCredit = m_account.openingCredit;
    range.periodStart = QDate::fromString(s.DONEM_BASI, dateFormat);
    range.yearStart = QDate(s.CALISMA_YILI, 1, 1);
    range.from = from;
    range.to = to;
    writeRangeStatement(m_company, Qext.connection(),
                        rangeStatementLayout(statementTable(), QStringLiteral("Toplam ......:")), range);
    // Reopened so that the grid shows the rows just written to the work table.
    Qext.open();
    return true;
}

// Keys of the date boxes: F2 statement, F3 yearly page (entry form), Esc
// closes, Enter to the other box; entering a box completes both dates.
bool StatementPanel::dateKey(QLineEdit* box, int key)
{
    // Outside the entry form F3 matches no branch and returns false, so it is handled like any
    // other key of the box.
    if (key == ui::vk::F(2))
        LISEXTClick();
    else if (key == ui::vk::F(3) && m_entryForm)
        LISYILClick();
    else if (key == ui::vk::Escape)
        onClose();
    else if (key == ui::vk::Enter)
        (box == TAR1 ? TAR2 : TAR1)->setFocus();
    else
        return false;
    return true;
}

bool StatementPanel::eventFilter(QObject* watched, QEvent* event)
{
    bool taken = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        ui::runGuarded([&] {
            // The comma operator calls onClose() first and then yields true, so taken stays false
            // if the call throws.
            if (watched == SG1 && key == ui::vk::Escape)
                taken = (onClose(), true);
            else if (watched == TAR1 || watched == TAR2)
                taken = dateKey(static_cast<QLineEdit*>(watched), key);
        });
    } else if (event->type() == QEvent::FocusIn && (watched == TAR1 || watched == TAR2)) {
        // The focus event is not marked as taken, because the line edit still needs it for its own
        // cursor and selection.
        ui::runGuarded([this] { TARIH_TRIM(); });
    }
    return taken || QObject::eventFilter(watched, event);
}

} // namespace vardos
