/*
 * Lists the accounts of a unit, lets the user choose a range of them and two dates, and then
 * shows, prints or exports one dated statement per account. Both views live in one layout:
 * EKRANClick hides the list widgets and shows the statement widgets, KAPAT2 does the reverse.
 * QTM_SQL loads the chosen accounts into Qtm, and DETAYHAZIRLA turns the current row of Qtm into
 * statement rows in the work table GECFLIS. Grid, printed page and workbook read that table, so
 * DETAYHAZIRLA has to run before any of them, and they show the account it last wrote. The flag
 * m_sideActive decides whether moving through Qtm rewrites the table.
 */
#include "vardos/lists/TF4LS2.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/Dataset.h"
#include "platform/report/PageOutput.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PickList.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/DateFields.h"
#include "vardos/lists/DatedStatement.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/VoucherHandOver.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString amountPattern = QStringLiteral("###,##0.00");
const QString numberPattern = QStringLiteral("######");
const QString reportTitle = QStringLiteral("[ Hesap Ekstresi ] ");

// Shared by the grid dataset, QR1 and statementWorkbook, so all three get the same columns in the
// same FKNO order. They pick their columns by name; a column dropped here must go from each of
// them too.
QString statementSql(const QString& ek)
{
    return QStringLiteral("Select FKNO,FSNO,FIN1,FIN5,FAC,FACX1,FACX2,FBORC,FALCK,FGBAK,FGBAKX from ")
           + workTableName(QStringLiteral("GECFLIS"), ek) + QStringLiteral(" order by FKNO");
}

// Totals red on screen; on paper a rule on the spacer before the total.
RowKinds statementKinds()
{
    return RowKinds::standard().paper(statementSpacerKind, report::RowStyle{false, false, true});
}

fmt::Money moneyOf(const QVariant& value) { return fmt::Money::fromDouble(value.toDouble()); }

} // namespace

// Creates the widgets of both views and ties them to their handlers. The datasets only get their
// connection here, and Qgec its SQL; the rows arrive later through QTM_SQL and DETAYHAZIRLA.
TF4LS2::TF4LS2(QWidget* parent)
    : AccountListForm(parent), Qgec(DM().Mcn3), Qtm(DM().Mcn3), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls2"));
    resize(1060, 660);
    auto* layout = new QVBoxLayout(this);

    // The list view: company and unit, the account list, the range, the buttons.
    addAccountList(layout, m_ek, [this] { HAZIRLIK(); }, amountPattern);

    LAA = ui::panel(this, "LAA");
    auto* range = new QGridLayout(LAA);
    RHBUT1 = ui::radio(LAA, "RHBUT1", QStringLiteral("Başlangıç Hesap"));
    RHBUT2 = ui::radio(LAA, "RHBUT2", QStringLiteral("Bitiş Hesap"));
    MBHES = ui::field(LAA, "MBHES");
    MEHES = ui::field(LAA, "MEHES");
    MBTAR = ui::field(LAA, "MBTAR", 10);
    METAR = ui::field(LAA, "METAR", 10);
    Picker1 = ui::datePicker(LAA, "Picker1", MBTAR);
    Picker2 = ui::datePicker(LAA, "Picker2", METAR);
    for (QRadioButton* r : {RHBUT1, RHBUT2}) {
        // Both radio buttons serve as push buttons whose mark is cleared after each click. Qt
        // refuses to uncheck the checked button of an exclusive group, so the automatic exclusion
        // has to be off.
        r->setAutoExclusive(false);
        r->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit* e : {MBHES, MEHES}) {
        // The account fields cannot be typed into. A mouse press on one is caught in eventFilter
        // and takes the account the list stands on.
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    for (QLineEdit* e : {MBTAR, METAR})
        e->installEventFilter(this);
    range->addWidget(RHBUT1, 0, 0);
    range->addWidget(MBHES, 0, 1);
    range->addWidget(ui::label(LAA, "LBTAR", QStringLiteral("Başlangıç Tarih")), 0, 2);
    range->addWidget(MBTAR, 0, 3);
    range->addWidget(Picker1, 0, 4);
    range->addWidget(RHBUT2, 1, 0);
    range->addWidget(MEHES, 1, 1);
    range->addWidget(ui::label(LAA, "LETAR", QStringLiteral("Bitiş Tarih")), 1, 2);
    range->addWidget(METAR, 1, 3);
    range->addWidget(Picker2, 1, 4);
    range->setColumnStretch(1, 1);
    layout->addWidget(LAA);

    EKRAN = ui::button(this, "EKRAN", QStringLiteral("Ekran          "));
    YAZICI = ui::button(this, "YAZICI", QStringLiteral("Yazıcı        "));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G E R İ"));
    LUY = listBar(this, "LUY", {EKRAN, YAZICI, nullptr, CIKX});
    layout->addWidget(LUY);

    // The statement view: its head, the statement and the range beside it.
    LFIR2 = ui::label(this, "LFIR2");
    LH2 = ui::label(this, "LH2");
    RSEC1 = ui::radio(this, "RSEC1", QStringLiteral("Kod"));
    RSEC2 = ui::radio(this, "RSEC2", QStringLiteral("Ad"));
    BUTFISGEC = ui::button(this, "BUTFISGEC", QStringLiteral("Fişe gir"));
    LISEXCEL1 = ui::button(this, "LISEXCEL1", QStringLiteral("E&xcel"));
    EXYAZ = ui::button(this, "EXYAZ", QStringLiteral("Yaz"));
    EXCIK = ui::button(this, "EXCIK", QStringLiteral("G E R İ"));
    // None of these takes the keyboard focus, so Escape and the jump letters keep going to the
    // grid that had it before the click.
    for (QWidget* w : std::initializer_list<QWidget*>{RSEC1, RSEC2, BUTFISGEC, LISEXCEL1, EXYAZ, EXCIK})
        w->setFocusPolicy(Qt::NoFocus);
    LU2 = listBar(this, "LU2", {LFIR2, LH2, nullptr, RSEC1, RSEC2, BUTFISGEC, LISEXCEL1, EXYAZ, EXCIK});
    layout->addWidget(LU2);

    auto* body = new QHBoxLayout;
    DG2 = new ui::DataGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    Qgec.setSql(statementSql(m_ek));
    DG2->setDataset(Qgec, {{.field = QStringLiteral("FACX2"), .title = QStringLiteral("Tarih"), .width = 70},
                           {.field = QStringLiteral("FSNO"), .title = QStringLiteral("FişNo"), .pattern = numberPattern, .width = 60},
                           {.field = QStringLiteral("FAC"), .title = QStringLiteral(" AÇIKLAMA"), .width = 250},
                           {.field = QStringLiteral("FBORC"), .title = QStringLiteral("BORÇ"), .pattern = amountPattern, .width = 95},
                           {.field = QStringLiteral("FALCK"), .title = QStringLiteral("ALACAK"), .pattern = amountPattern, .width = 95},
                           {.field = QStringLiteral("FGBAK"), .title = QStringLiteral("BAKİYE"), .pattern = amountPattern, .width = 95},
                           {.field = QStringLiteral("FGBAKX"), .title = QStringLiteral("."), .width = 22}});
    // The handler below holds its own copy of the kinds, because the grid asks for row looks long
    // after this constructor has ended.
    const RowKinds kinds = statementKinds();
    DG2->datasetModel()->setRowKind(QStringLiteral("FIN1"), [kinds](const QVariant& k) { return kinds.gridLook(k); });
    DG2->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key != ui::vk::Escape)
            return false;
        KAPAT2();
        return true;
    };
    DG2->onDoubleClick = ui::guard(this, &TF4LS2::BUTFISGECClick);
    body->addWidget(DG2, 3);

    DG3 = new ui::DataGrid(this);
    DG3->setObjectName(QStringLiteral("DG3"));
    DG3->setDataset(Qtm, {{.field = QStringLiteral("KHESKOD"), .title = QStringLiteral("Hesap Kodu"), .width = 140},
                          {.field = QStringLiteral("KHESAD"), .title = QStringLiteral(" Hesap ADI "), .width = 160}});
    DG3->setMinimumWidth(320);
    DG3->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DG3KeyDown(key); };
    // Each cursor move in the account list rewrites the statement table and the head, but only
    // while m_sideActive is set. Code that moves Qtm for its own purposes must clear the flag
    // first, otherwise statements are written for rows nobody looks at.
    Qtm.addScrollListener([this] {
        if (m_sideActive)
            ui::runGuarded([&] { showSideStatement(); });
    });
    body->addWidget(DG3, 1);
    layout->addLayout(body, 1);

    connect(CBR, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS2::CBRChange));
    connect(RHBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS2::RHBUT1Click));
    connect(RHBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS2::RHBUT2Click));
    // A date picked for one end moves the focus on to the text field of the other end.
    connect(Picker1, &QDateEdit::dateChanged, METAR, qOverload<>(&QWidget::setFocus));
    connect(Picker2, &QDateEdit::dateChanged, MBTAR, qOverload<>(&QWidget::setFocus));
    connect(EKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::EKRANClick));
    connect(YAZICI, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::YAZICIClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::CIKXClick));
    connect(RSEC1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS2::RSEC1Click));
    connect(RSEC2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS2::RSEC2Click));
    connect(BUTFISGEC, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::BUTFISGECClick));
    connect(LISEXCEL1, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::LISEXCEL1Click));
    connect(EXYAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::EXYAZClick));
    connect(EXCIK, &QPushButton::clicked, this, ui::guard(this, &TF4LS2::KAPAT2));
}

// Show.

void TF4LS2::FormShow()
{
    const ProgramState& s = state();
    showListHead(QStringLiteral("F4ls2"), QStringLiteral("HESAP  EKTRESİ"), {LFIR});
    LFIR2->setText(s.companyLabel(QStringLiteral("   ")));
    showToday({Picker1, Picker2});
    // A form shown anew begins in the list view with the side list inactive, whatever view it was
    // left in.
    KAPAT2();
    showUnits(CBR, readUnits(DM().Mcn1).units);
    // HAZIRLIK leaves the range alone when the account list is empty, so a range from an earlier
    // showing has to be cleared here.
    m_start = m_end = {};
    MBHES->clear();
    MEHES->clear();
    MBTAR->setText(m_periodStart);
    METAR->setText(m_periodEnd);
    m_sideOrder = 1;
    panel->start();
}

// The account list and its range.

void TF4LS2::HAZIRLIK()
{
    // The list and its sums cover the whole working period of the chosen unit, not the dates typed
    // in MBTAR and METAR; those count only for the statements. It runs again whenever another unit
    // is chosen, which also resets the range to the full list.
    AccountListOptions options;
    options.unit = CBR->currentText();
    options.from = fmt::parseDateText(m_periodStart);
    options.to = fmt::parseDateText(m_periodEnd);
    panel->fill(DM().Mcn1, options);
    // The first and the last listed account become the range; an empty
    // list keeps the earlier one.
    db::TableDataset& list = panel->Qtmiz;
    if (list.isEmpty())
        return;
    // Reads a row by its index instead of moving the list's cursor, so both ends can be fetched in
    // turn.
    const auto end = [&](int row) {
        return RangeEnd{list.value(row, list.fieldIndex(QStringLiteral("KHESKOD"))).toString(),
                        list.value(row, list.fieldIndex(QStringLiteral("KHESAD"))).toString()};
    };
    m_start = end(0);
    m_end = end(list.recordCount() - 1);
    MBHES->setText(m_start.code + QStringLiteral("  ") + m_start.name);
    MEHES->setText(m_end.code + QStringLiteral("  ") + m_end.name);
}

// Takes the row on which the list's cursor stands as one end of the range. The end is changed
// through the reference, so code, name and the visible field stay in step. An empty list changes
// nothing.
void TF4LS2::takeRangeEnd(RangeEnd& end, QLineEdit* field)
{
    const db::TableDataset& list = panel->Qtmiz;
    if (list.isEmpty())
        return;
    end = {list.text(QStringLiteral("KHESKOD")), list.text(QStringLiteral("KHESAD"))};
    field->setText(end.code + QLatin1Char(' ') + end.name);
}

void TF4LS2::MBHESClick() { takeRangeEnd(m_start, MBHES); }
void TF4LS2::MEHESClick() { takeRangeEnd(m_end, MEHES); }

void TF4LS2::RHBUT1Click()
{
    // Does the same as a press on the account field and then clears both marks, so that neither
    // button looks like a lasting choice.
    MBHESClick();
    RHBUT1->setChecked(false);
    RHBUT2->setChecked(false);
}

void TF4LS2::RHBUT2Click()
{
    MEHESClick();
    RHBUT1->setChecked(false);
    RHBUT2->setChecked(false);
}

// Dates.

bool TF4LS2::TARIH_TRIM() { return completeDateFields(MBTAR, METAR, m_periodStart, m_periodEnd); }

// Both fields are completed, whichever was left. Only when both could be read does the left one go
// on to the check against the period.
void TF4LS2::dateExit(QLineEdit* field)
{
    if (!TARIH_TRIM())
        return;
    checkLeftDateField(field, fmt::parseDateText(field->text()), m_periodStart, m_periodEnd);
}

void TF4LS2::MBTARExit() { dateExit(MBTAR); }
void TF4LS2::METARExit() { dateExit(METAR); }

bool TF4LS2::statementDates()
{
    if (!TARIH_TRIM())
        return false;
    // A reversed range shrinks to the single day of its start: 15.03. to 01.03. becomes 15.03. to
    // 15.03. The comparison needs complete dates, so it comes after TARIH_TRIM.
    if (fmt::parseDateText(METAR->text()) < fmt::parseDateText(MBTAR->text()))
        METAR->setText(MBTAR->text());
    return true;
}

bool TF4LS2::eventFilter(QObject* watched, QEvent* event)
{
    // The press takes the listed account, and false is returned so that the field still handles
    // the press itself.
    if ((watched == MBHES || watched == MEHES) && event->type() == QEvent::MouseButtonPress) {
        ui::runGuarded([&] { watched == MBHES ? MBHESClick() : MEHESClick(); });
        return false;
    }
    if (watched == MBTAR || watched == METAR) {
        auto* field = static_cast<QLineEdit*>(watched);
        // Enter swaps between the two date fields, and the focus change in turn runs dateExit for
        // the field left. The key is used up here so that it does not reach a default button of
        // the dialog.
        if (event->type() == QEvent::KeyPress && ui::virtualKey(static_cast<QKeyEvent*>(event)) == ui::vk::Enter) {
            (field == MBTAR ? METAR : MBTAR)->setFocus();
            return true;
        }
        // A message box or a menu taking the focus is no leaving of the field.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ui::runGuarded([&] { dateExit(field); });
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

// The statement view.

void TF4LS2::QTM_SQL()
{
    // Both ends belong to the range, so equal codes give a list of one account, the case
    // YAZICIClick previews. The bounds compare account codes even when m_sideOrder 2 sorts by
    // name.
    Qtm.setSql(QStringLiteral("Select * from ") + workTableName(QStringLiteral("GECMIZL"), m_ek)
               + QStringLiteral(" where KHESKOD>=") + db::sqlText(m_start.code) + QStringLiteral(" and KHESKOD<=")
               + db::sqlText(m_end.code) + (m_sideOrder == 1 ? QStringLiteral(" order by KHESKOD") : QStringLiteral(" order by KHESAD")));
    // The SQL text itself has changed, so the dataset is closed and opened again rather than
    // refreshed as Qgec is.
    if (Qtm.isOpen())
        Qtm.close();
    Qtm.open();
    Qtm.first();
}

// Writes the statement of Qtm's current account into GECFLIS and reloads Qgec from it. The caller
// has to place Qtm on the wanted row and have both date fields completed first. The opening sums
// come from that row and are not calculated again here.
void TF4LS2::DETAYHAZIRLA()
{
    DatedStatement statement;
    if (!Qtm.isEmpty()) {
        statement.accountRef = Qtm.value(QStringLiteral("KHESREF")).toLongLong();
        statement.openingDebit = moneyOf(Qtm.value(QStringLiteral("KGBORC")));
        statement.openingCredit = moneyOf(Qtm.value(QStringLiteral("KGALCK")));
    }
    statement.periodStart = fmt::parseDateText(m_periodStart);
    statement.from = fmt::parseDateText(MBTAR->text());
    statement.to = fmt::parseDateText(METAR->text());
    statement.write(DM().Mcn1, DM().Mcn3, workTableName(QStringLiteral("GECFLIS"), m_ek));
    // The first statement opens the dataset; later ones only need their rows read again, since the
    // SQL stays the same.
    if (Qgec.isOpen())
        Qgec.refresh();
    else
        Qgec.open();
    Qgec.first();
}

QString TF4LS2::accountText() const
{
    return Qtm.isEmpty() ? QString()
                         : Qtm.text(QStringLiteral("KHESKOD")) + QStringLiteral("  ") + Qtm.text(QStringLiteral("KHESAD"));
}

void TF4LS2::showSideStatement()
{
    LH2->setText(accountText());
    DETAYHAZIRLA();
}

// The dates are checked before any widget is switched, so an unreadable date leaves the user in
// the list view. It starts over each time: code order, first account of the range.
void TF4LS2::EKRANClick()
{
    if (!statementDates())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{LUU, panel, LAA, LUY})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{LU2, DG2, DG3})
        w->show();
    m_sideOrder = 1;
    RSEC1->setChecked(true);
    // Loading Qtm moves its cursor, which would set off the scroll listener. The flag stays off
    // until the first statement has been written once by the direct call below.
    m_sideActive = false;
    QTM_SQL();
    showSideStatement();
    m_sideActive = true;
    DG3->setFocus();
}

void TF4LS2::KAPAT2()
{
    // Switched off before the widgets go, so that later moves in Qtm no longer write statements
    // for a hidden view.
    m_sideActive = false;
    for (QWidget* w : std::initializer_list<QWidget*>{LU2, DG2, DG3})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{LUU, panel, LAA, LUY})
        w->show();
    panel->DG->setFocus();
}

bool TF4LS2::DG3KeyDown(int key)
{
    if (key == ui::vk::Escape) {
        KAPAT2();
        return true;
    }
    // A null character means the key is no jump letter; the key is then reported as unused.
    const QChar letter = ui::jumpLetter(key);
    if (letter.isNull())
        return false;
    // The first account whose name begins with the letter; the move shows it.
    Qtm.locatePrefix(QStringLiteral("KHESAD"), QString(letter));
    // The key counts as used even when no account name begins with the letter.
    return true;
}

void TF4LS2::RSEC1Click()
{
    m_sideOrder = 1;
    m_sideActive = false;
    QTM_SQL();
    m_sideActive = true;
    DG3->setFocus();
}

void TF4LS2::RSEC2Click()
{
    m_sideOrder = 2;
    m_sideActive = false;
    QTM_SQL();
    m_sideActive = true;
    DG3->setFocus();
}

void TF4LS2::BUTFISGECClick()
{
    if (Qgec.isEmpty())
        return;
    // EKRANClick goes along as the callback. When it runs, the range is loaded and the statement
    // written anew, so the view returns to code order and the first account.
    openVoucher(this, Qgec.value(QStringLiteral("FSNO")).toLongLong(), Qgec.text(QStringLiteral("FACX1")),
                [this] { EKRANClick(); });
}

// Paper and workbook.

report::PageReport TF4LS2::QR1() const
{
    using report::Align;
    ListReport r;
    r.company = LFIR->text();
    r.title = reportTitle;
    r.lines = {QStringLiteral("Hesap Kodu : ") + accountText()};
    // Each column gives its start and width and begins where the one before ends: 30 + 82 = 112
    // for Borç, and so on up to 187 + 8 = 195. Widening one means moving every column to its
    // right.
    r.columns = {{QStringLiteral("Tarih"), QStringLiteral("FACX2"), 0, 16},
                 {QStringLiteral("FişNo"), QStringLiteral("FSNO"), 16, 14, Align::Right, numberPattern},
                 {QStringLiteral("Açıklama"), QStringLiteral("FAC"), 30, 82},
                 {QStringLiteral("Borç"), QStringLiteral("FBORC"), 112, 25, Align::Right, amountPattern},
                 {QStringLiteral("Alacak"), QStringLiteral("FALCK"), 137, 25, Align::Right, amountPattern},
                 {QStringLiteral("Bakiye"), QStringLiteral("FGBAK"), 162, 25, Align::Right, amountPattern},
                 {QString(), QStringLiteral("FGBAKX"), 187, 8}};
    r.detailSize = 9;
    r.kindField = QStringLiteral("FIN1");
    r.kinds = statementKinds();
    // The rows are selected afresh from the work table, so building the page does not move the
    // cursor of the grid's dataset.
    report::PageReport page = r.build(report::Dataset::fromResultSet(DM().Mcn3.select(statementSql(m_ek))));
    page.margins = QMarginsF(5, 10, 5, 10);
    return page;
}

void TF4LS2::EXYAZClick() { report::showPreview(QR1().paginate(), this); }

void TF4LS2::YAZICIClick()
{
    if (!statementDates())
        return;
    m_sideOrder = 1;
    // The loop below moves through Qtm itself. With the listener active each statement would be
    // written twice, once by the move and once by the direct call.
    m_sideActive = false;
    QTM_SQL();
    // One account is previewed; the statements of a range print one after
    // another. An empty statement gives no page.
    const bool single = Qtm.recordCount() == 1;
    for (int row = 0; row < Qtm.recordCount(); ++row) {
        // DETAYHAZIRLA works on the current row, so the move has to come first; QR1 then reads
        // what was just written.
        Qtm.moveTo(row);
        DETAYHAZIRLA();
        if (Qgec.isEmpty())
            continue;
        if (single)
            EXYAZClick();
        else
            report::Printing::print(QR1().paginate());
    }
}

ListWorkbook TF4LS2::statementWorkbook() const
{
    ListWorkbook book;
    book.prefix = QStringLiteral("Ext");
    book.width = 8;
    const QString code = Qtm.text(QStringLiteral("KHESKOD"));
    // The workbook drops the first three characters of the account code, while the head on screen
    // and on paper shows the code whole.
    book.headings = {{},
                     {QString(), QString(), QStringLiteral("Hesap Kodu :  ") + code.mid(3)},
                     {QString(), QString(), QStringLiteral("Hesap Adı  :  ") + Qtm.text(QStringLiteral("KHESAD"))},
                     {},
                     {QStringLiteral(" Tarih"), QStringLiteral(" Fiş No"), QStringLiteral(" AÇIKLAMA"), QStringLiteral(" Borç"),
                      QStringLiteral(" Alacak"), QStringLiteral(" Bakiye"), QStringLiteral(" B/A"), QStringLiteral(".")},
                     {}};
    const db::ResultSet rows = DM().Mcn3.select(statementSql(m_ek));
    const auto field = [&](const char* name) { return rows.requireColumn(QString::fromLatin1(name)); };
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Rows without a voucher number hold 0 and get an empty cell: 0 becomes "", 125 becomes
        // "125". The date cell is taken from FACX1, the field also handed to openVoucher, whereas
        // grid and page show FACX2.
        const qint64 voucher = rows.integer(r, field("FSNO"));
        book.rows.append({rows.text(r, field("FACX1")),
                          voucher == 0 ? QString() : QString::number(voucher), rows.text(r, field("FAC")),
                          workbookAmount(rows.money(r, field("FBORC"))), workbookAmount(rows.money(r, field("FALCK"))),
                          workbookAmount(rows.money(r, field("FGBAK"))), rows.text(r, field("FGBAKX"))});
    }
    return book;
}

// Exports the statement now in the work table without writing it again, and keeps the grid on its
// row across the export.
void TF4LS2::LISEXCEL1Click()
{
    const int row = Qgec.recNo();
    exportCounterWorkbook(statementWorkbook());
    Qgec.moveTo(row);
}

} // namespace vardos
