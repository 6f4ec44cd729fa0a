/*
 * Runs a screen where marked service classes of one unit become a stored receipt or a printed
 * invoice. Scrolling the unit grid reloads the classes through BIRIMGOSTER and drops the marks; a
 * change of mark, guest type or unit then goes through TOPLAMA, which prices the marked classes,
 * and on into HESAP9, which works out the invoice figures. Storing a receipt totals again, checks
 * the request, stores it, writes its lines to a work table, outputs the page from that table and
 * clears the screen. An invoice uses the same lines and figures but fills a loaded template. The
 * picked guest travels between forms in the shared program state, so the screen resets it when it
 * is cleared and when it closes.
 */
#include "ortavi/forms/TFEVMAK.h"

#include "ortavi/core/AmountText.h"
#include "ortavi/core/AmountWords.h"
#include "ortavi/core/Firma.h"
#include "ortavi/core/Invoice.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/core/TDM.h"
#include "ortavi/core/TFM.h"
#include "platform/db/ResultSet.h"
#include "platform/format/DateText.h"
#include "platform/report/PageOutput.h"
#include "platform/report/PagePreview.h"
#include "platform/report/PageReport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace ortavi {

namespace {

// One pattern for the grid's price columns and the amount fields, so a price looks the same in
// both.
const QString Amount = QStringLiteral("###,##0.00");

// A zero amount becomes an empty field instead of 0,00.
QString shown(const fmt::Money& amount)
{
    return amount.isZero() ? QString() : report::valueText(amount.toDouble(), Amount);
}

// The widest amount the fields show; numbers are of so many digits.
const QString LargestAmount = QStringLiteral("9.999.999,99");

// A text field holds a text as long as its column, of letters of about
// the average width.
void fitColumnText(QLineEdit* field) { ui::fitText(field, QString(field->maxLength(), u'x')); }

// Fields side by side, each under its caption: rows `row` and `row` + 1
// of a grid.
void addCaptionedRow(QWidget* parent, QGridLayout* grid, int row,
                     std::initializer_list<std::pair<const char16_t*, QWidget*>> cells)
{
    int column = 0;
    for (const auto& [caption, widget] : cells) {
        grid->addWidget(ui::label(parent, nullptr, QString::fromUtf16(caption)), row, column);
        // The caption took the column first; only here does it advance, so a caption and its field
        // stay in the same column.
        grid->addWidget(widget, row + 1, column++);
    }
}

} // namespace

// The panels have to be built before the edit list and its event filters are set up, because the
// edits do not exist until then.
TFEVMAK::TFEVMAK(QWidget* parent) : ui::FormBase(parent), Qgrup(DM().MCN1), Tbsinif(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVMAK"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA KONAKLAMA  / MAKBUZ KESİM İŞLEMİ")));
    setWindowState(Qt::WindowMaximized);

    DG1 = new ui::DataGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    DG1->setDataset(Qgrup, {{QStringLiteral("HGNO"), QStringLiteral("No"), {}, 40},
                            {QStringLiteral("HGAD"), QStringLiteral("  Birim ADI "), {}, 200}});
    DG1->setMinimumWidth(270);
    DG2 = new ui::DataGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    // The mark column has no database column behind it: its X is worked out from m_marks at
    // painting time. Changing the marks therefore needs a repaint of the viewport, which
    // DG2DblClick and BIRIMGOSTER ask for.
    DG2->setDataset(Tbsinif, {{QString(), QStringLiteral("İşl"), {}, 30, true, 0,
                               [this](int row) { return isMarked(row) ? QStringLiteral("X") : QString(); }},
                              {QStringLiteral("HSAD"), QStringLiteral("   C İ N S İ"), {}, 200},
                              {QStringLiteral("HSTUT1"), QStringLiteral("Üye"), Amount, 80},
                              {QStringLiteral("HSTUT2"), QStringLiteral("KamGör"), Amount, 80},
                              {QStringLiteral("HSTUT3"), QStringLiteral("BakMüf"), Amount, 80},
                              {QStringLiteral("HSTUT4"), QStringLiteral("Diğer"), Amount, 80},
                              {QStringLiteral("HSTUT5"), QStringLiteral("KapDışı"), Amount, 80}});
    DG1->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DG1KeyDown(key); };
    DG2->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DG2KeyDown(key); };
    DG2->onDoubleClick = [this] { ui::runGuarded([this] { DG2DblClick(); }); };
    // A scroll of the units reloads the classes, except while FormShow opens and positions the
    // list with the flag set.
    Qgrup.afterScroll = [this] {
        if (!m_unitsMuted)
            ui::runGuarded([this] { QgrupAfterScroll(); });
    };

    LBIRIM = ui::label(this, "LBIRIM", QStringLiteral("Birim :  "));
    QFont bold = LBIRIM->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    LBIRIM->setFont(bold);
    // QLabel has no double click signal, so the label is watched through eventFilter.
    LBIRIM->installEventFilter(this);
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("GERİ"));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVMAK::CIKISClick));

    auto* right = new QVBoxLayout;
    right->addWidget(LBIRIM);
    right->addWidget(DG2, 1);
    right->addLayout(buildCustomerPanel());
    right->addLayout(buildInvoicePanel());
    auto* left = new QVBoxLayout;
    left->addWidget(DG1, 1);
    left->addWidget(CIKIS);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Enter, Down and Up walk this list in order, so moving an entry changes the keyboard path.
    m_edits = {EAD, ESOY, EADR1, EADR2, EILCE, EIL, EVDA, EVNO, EKISI, EGUN, EFIYAT, ETUTAR};
    // Leaves out EAD and ESOY: moving through the two name fields does not recalculate the invoice
    // figures.
    m_invoiceEdits = m_edits.mid(2);
    for (QLineEdit* e : m_edits)
        e->installEventFilter(this);
    resize(1000, 680);
}

// Building the screen.

QLayout* TFEVMAK::buildCustomerPanel()
{
    EAD = ui::field(this, "EAD", 25);
    ESOY = ui::field(this, "ESOY", 25);
    CB1 = ui::combo(this, "CB1", {QStringLiteral("1-Üye"), QStringLiteral("2-Kamu Görevlisi"),
                                  QStringLiteral("3-Bakan.Müfettişi"), QStringLiteral("4-Diğer"),
                                  QStringLiteral("5-Kapsam Dışı")});
    ME1 = ui::dateField(this, "ME1");
    Picker1 = ui::datePicker(this, "Picker1", ME1);
    EMAK = ui::field(this, "EMAK");
    ETOP = ui::field(this, "ETOP");
    for (QLineEdit* e : {EMAK, ETOP}) {
        // Both values are worked out by the form, so they can be neither typed into nor focused.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
    }
    BUTARA = ui::button(this, "BUTARA", QStringLiteral(" Üye Bul"));
    BUTMAK = ui::button(this, "BUTMAK", QStringLiteral("Makbuz"));
    // The connection is made after the combo has its items. Adding the first item moves a
    // QComboBox from index -1 to 0, and CB1Change would then reach invoice fields that are not
    // built yet.
    connect(CB1, &QComboBox::currentIndexChanged, this, [this](int index) { ui::runGuarded([this, index] { CB1Change(index); }); });
    connect(BUTARA, &QPushButton::clicked, this, ui::guard(this, &TFEVMAK::BUTARAClick));
    connect(BUTMAK, &QPushButton::clicked, this, ui::guard(this, &TFEVMAK::BUTMAKClick));

    for (QLineEdit* e : {EAD, ESOY})
        fitColumnText(e);
    // Fields created without a length keep Qt's maximum of 32767 characters, so they are fitted to
    // a sample text and not through fitColumnText.
    ui::fitText(EMAK, QString(8, u'9'));
    ui::fitText(ETOP, LargestAmount);
    auto* names = new QGridLayout;
    addCaptionedRow(this, names, 0, {{u"ADI", EAD}, {u"SOYADI", ESOY}, {u"Üye Tipi", CB1}});
    auto* receipt = new QGridLayout;
    addCaptionedRow(this, receipt, 0, {{u"Tarih", ME1}, {u"", Picker1}, {u"Makbuz No", EMAK}, {u"TOPLAM", ETOP}});
    receipt->setColumnStretch(4, 1);
    receipt->addWidget(BUTARA, 1, 5);
    receipt->addWidget(BUTMAK, 1, 6);
    auto* panel = new QVBoxLayout;
    panel->addLayout(names);
    panel->addLayout(receipt);
    return panel;
}

QLayout* TFEVMAK::buildInvoicePanel()
{
    EADR1 = ui::field(this, "EADR1", 50);
    EADR2 = ui::field(this, "EADR2", 50);
    EILCE = ui::field(this, "EILCE", 20);
    EIL = ui::field(this, "EIL", 20);
    EVDA = ui::field(this, "EVDA", 20);
    EVNO = ui::field(this, "EVNO", 14);
    EKISI = ui::field(this, "EKISI");
    EGUN = ui::field(this, "EGUN");
    EFIYAT = ui::field(this, "EFIYAT");
    ETUTAR = ui::field(this, "ETUTAR");
    for (QLineEdit* e : {EKISI, EGUN, EFIYAT, ETUTAR})
        e->setAlignment(Qt::AlignRight);
    BUTFATURA = ui::button(this, "BUTFATURA", QStringLiteral("Fatura   "));
    connect(BUTFATURA, &QPushButton::clicked, this, ui::guard(this, &TFEVMAK::BUTFATURAClick));
    RPRN1 = ui::radio(this, "RPRN1", QStringLiteral("Yazdır"));
    RPRN2 = ui::radio(this, "RPRN2", QStringLiteral("Ön izle"));
    // The clicked signal comes from the user's click and not from setChecked, so FormShow can set
    // the buttons without changing FIRPRSW.
    connect(RPRN1, &QRadioButton::clicked, this, [this] { RPRN1Click(); });
    connect(RPRN2, &QRadioButton::clicked, this, [this] { RPRN2Click(); });

    for (QLineEdit* e : {EADR1, EADR2, EILCE, EIL, EVDA})
        fitColumnText(e);
    ui::fitText(EVNO, QString(EVNO->maxLength(), u'9'));
    for (QLineEdit* e : {EKISI, EGUN})
        ui::fitText(e, QString(4, u'9'));
    for (QLineEdit* e : {EFIYAT, ETUTAR})
        ui::fitText(e, LargestAmount);
    // Each address line beside the district and city, the tax office and
    // number: the address lines get the room of their whole column.
    auto* address = new QGridLayout;
    // Each call fills two grid rows, a caption row and a field row, so the second address line
    // starts at row 2.
    addCaptionedRow(this, address, 0, {{u"Adres", EADR1}, {u"İlçe", EILCE}, {u"VerDa", EVDA}});
    addCaptionedRow(this, address, 2, {{u"", EADR2}, {u"İL", EIL}, {u"Vno", EVNO}});
    auto* figures = new QGridLayout;
    addCaptionedRow(this, figures, 0, {{u"Kişi", EKISI}, {u"Gün", EGUN}, {u"Fiyat", EFIYAT}, {u"Tutar", ETUTAR}});
    figures->setColumnStretch(4, 1);
    figures->addWidget(BUTFATURA, 1, 5);
    figures->addWidget(RPRN1, 0, 6);
    figures->addWidget(RPRN2, 1, 6);
    auto* panel = new QVBoxLayout;
    panel->addLayout(address);
    panel->addLayout(figures);
    return panel;
}

// Showing, clearing and leaving.

void TFEVMAK::FormShow()
{
    // The settings are read again at each showing. An FIRPRSW of 2 selects preview; any other
    // value selects printing.
    m_firmaFat = FirmaFat::read(DM().MCN1);
    (m_firmaFat.FIRPRSW == 2 ? RPRN2 : RPRN1)->setChecked(true);
    Picker1->setDate(QDate::currentDate());
    {
        // Opening the list and moving in it would each load a unit. The flag holds that back until
        // the block ends, also when an error leaves it early, and EKRANSIFIR then loads the
        // current unit once.
        const QScopedValueRollback muted(m_unitsMuted, true);
        Qgrup.setSql(QStringLiteral("Select * from HGRUP order by HGNO"));
        Qgrup.open();
        if (Qgrup.recordCount() > 1)
            Qgrup.moveTo(1);
    }
    EKRANSIFIR();
    DG1->setFocus();
}

// Brings the screen back to an empty receipt for the current unit. It runs at showing and after a
// stored receipt, and relies on BIRIMGOSTER to drop the marks first.
void TFEVMAK::EKRANSIFIR()
{
    BIRIMGOSTER();
    ME1->setText(fmt::dateText(QDate::currentDate()));
    for (QLineEdit* e : m_edits)
        e->clear();
    EMAK->clear();
    ETOP->clear();
    // If the index really changes, this runs CB1Change and with it TOPLAMA and HESAP9. The lines
    // and figures are therefore reset further down, after it.
    CB1->setCurrentIndex(0);
    m_guestType = 1;
    // Kind 2 is the state with no guest picked; BUTARAClick sets 1 once a card has been read.
    m_cardKind = 2;
    m_pickedName.clear();
    m_pickedSurname.clear();
    state().SECILI_MISAFIR = 0;
    state().KART_MODU = 2;
    m_lines = {};
    m_figures = {};
}

// Loads the current unit and its classes and forgets the old marks, whose keys belong to the
// classes of the unit before. It does not total, so a caller must run TOPLAMA or clear the fields
// itself.
void TFEVMAK::BIRIMGOSTER()
{
    // With no units the number is 0 and the name is empty, and the queries below still run with 0.
    m_unit = Qgrup.isEmpty() ? 0 : int(Qgrup.integer(QStringLiteral("HGNO")));
    m_unitName = Qgrup.isEmpty() ? QString() : Qgrup.text(QStringLiteral("HGAD"));
    LBIRIM->setText(QStringLiteral("Birim :  ") + m_unitName);
    // HGMAK holds the unit's last number, so 57 shows 58. This is a display only: the request does
    // not carry it, and the printed number comes from the stored receipt.
    EMAK->setText(QString::number(Qgrup.isEmpty() ? 1 : Qgrup.integer(QStringLiteral("HGMAK")) + 1));
    Tbsinif.setSql(QStringLiteral("Select * from HSINIF where HSGRP=%1 order by HSINC").arg(m_unit));
    Tbsinif.open();
    m_classes = ServiceClass::ofUnit(DM().MCN1, m_unit);
    // Only this screen's marks are cleared.
    m_marks.clear();
    m_lines = {};
    DG2->viewport()->update();
}

// Totals after the marks are gone, so the amounts of the unit left behind do not stay in ETOP and
// ETUTAR.
void TFEVMAK::QgrupAfterScroll()
{
    BIRIMGOSTER();
    TOPLAMA();
}

// The one way out, also for reject. It closes both datasets, takes back the shared guest choice
// and stores the chosen output, which the next FormShow reads.
void TFEVMAK::CIKISClick()
{
    Tbsinif.close();
    Qgrup.close();
    state().KART_MODU = 0;
    state().SECILI_MISAFIR = 0;
    FirmaFat::storeOutput(DM().MCN1, m_firmaFat.FIRPRSW);
    // The base method is called by name, because this class's own reject would lead straight back
    // here.
    ui::FormBase::reject();
}

// QDialog routes Escape and the closing of the window here, so these exits also do the cleaning up
// of CIKISClick.
void TFEVMAK::reject()
{
    ui::runGuarded([this] { CIKISClick(); });
}

// The marks, the total and the invoice figures.

bool TFEVMAK::isMarked(int row) const
{
    // The row is checked before it is read, since the grid may ask about a row outside the list.
    // Marks are kept by HSINC and not by row, so a changed order does not shift them.
    return row >= 0 && row < Tbsinif.recordCount()
           && m_marks.contains(Tbsinif.value(row, Tbsinif.fieldIndex(QStringLiteral("HSINC"))).toLongLong());
}

void TFEVMAK::DG2DblClick()
{
    if (Tbsinif.isEmpty())
        return;
    // The key is read before the cursor moves on at the end.
    const qint64 key = Tbsinif.integer(QStringLiteral("HSINC"));
    // remove returns false when the key was not there, which makes these two lines a toggle.
    if (!m_marks.remove(key))
        m_marks.insert(key);
    DG2->viewport()->update();
    TOPLAMA();
    // Rows count from 0: in a list of 5 the cursor advances from rows 0 to 3 and stays on 4.
    // Pressing Space repeatedly thus marks a run of classes.
    if (Tbsinif.recNo() < Tbsinif.recordCount() - 1)
        Tbsinif.next();
}

// Prices the marks for the current guest type and puts the total in both ETOP and ETUTAR. An
// amount typed into ETUTAR is therefore replaced as soon as a mark, the type or the unit changes.
void TFEVMAK::TOPLAMA()
{
    // The classes are read again, so the total uses the prices now in the database and not those
    // from when the unit was opened.
    m_classes = ServiceClass::ofUnit(DM().MCN1, m_unit);
    m_lines = ReceiptLines::TOPLAMA(m_classes, m_marks, m_guestType);
    ETOP->setText(shown(m_lines.total));
    ETUTAR->setText(shown(m_lines.total));
    HESAP9();
}

// Takes persons, days and amount from the fields, derives the unit price and writes all four back
// in normal form. EFIYAT is a result only: a price typed there is overwritten here.
void TFEVMAK::HESAP9()
{
    for (QLineEdit* e : {EKISI, EGUN, EFIYAT, ETUTAR})
        e->setText(e->text().trimmed());
    m_figures = InvoiceFigures::HESAP9(EKISI->text(), EGUN->text(), ETUTAR->text(), state().BINLIK_AYRACI);
    EKISI->setText(QString::number(m_figures.persons));
    EGUN->setText(QString::number(m_figures.days));
    EFIYAT->setText(shown(m_figures.unitPrice));
    ETUTAR->setText(shown(m_figures.amount));
}

void TFEVMAK::CB1Change(int index)
{
    // The combo counts from 0 and guest types from 1, so index 2, "3-Bakan.Müfettişi", is type 3.
    m_guestType = index + 1;
    TOPLAMA();
}

// The customer and the receipt.

void TFEVMAK::BUTARAClick()
{
    state().KART_MODU = 2;
    ui::FormRegistry::open(m_firmaFat.FIRFATN1 == FirmaFat::ShortGuestCard ? QStringLiteral("TFEVTAN427")
                                                                            : QStringLiteral("TFEVTAN4"),
                           this);
    if (state().SECILI_MISAFIR == 0)
        return;
    const db::ResultSet rs = DM().MCN1.select(
        QStringLiteral("Select MISINC,MISNO,MISTIP,MISTIP9,MISAD,MISOYAD,  MADRES1,MADRES2, MILCE,MIL, MNTCKM, MVDA, MVNO  "
                       "from MISKAY where MISNO=%1")
            .arg(state().SECILI_MISAFIR));
    if (rs.rowCount() == 0)
        return;
    const auto text = [&](const char* column) { return rs.text(0, rs.requireColumn(QString::fromLatin1(column))); };
    EAD->setText(text("MISAD"));
    ESOY->setText(text("MISOYAD"));
    EADR1->setText(text("MADRES1"));
    EADR2->setText(text("MADRES2"));
    EILCE->setText(text("MILCE"));
    EIL->setText(text("MIL"));
    EVDA->setText(text("MVDA"));
    // A guest without a tax number gets the value of MNTCKM in its place.
    EVNO->setText(text("MVNO").trimmed().isEmpty() ? text("MNTCKM") : text("MVNO"));
    const int type = int(rs.integer(0, rs.requireColumn(QStringLiteral("MISTIP"))));
    m_guestType = type;
    // A type of 3 selects index 2. If that changes the index, CB1Change prices the marks again for
    // this guest; if not, the type was already the same.
    CB1->setCurrentIndex(type - 1);
    m_cardKind = 1;
    // Taken from the fields and not from the row, because a QLineEdit cuts a text at its maximum
    // length. They equal EAD and ESOY until someone types over the picked name.
    m_pickedName = EAD->text();
    m_pickedSurname = ESOY->text();
}

// Stores first and prints second. The order of the steps matters, because the page reads the
// fields, m_lines and the shared guest number that the clearing at the end wipes.
void TFEVMAK::BUTMAKClick()
{
    m_guestType = CB1->currentIndex() + 1;
    TOPLAMA();
    ReceiptRequest request{m_unit,  EAD->text(),           ESOY->text(), ME1->text(),     m_lines,
                           m_cardKind, state().SECILI_MISAFIR, m_pickedName, m_pickedSurname};
    // An empty text means the request is accepted; otherwise nothing is stored and the entries
    // stay for correction.
    const QString refused = ReceiptStore::refusal(request);
    if (!refused.isEmpty()) {
        ui::Dialogs::message(refused);
        return;
    }
    const StoredReceipt stored = ReceiptStore(DM().MCN1).MAKTABLO(request);
    // Storing settles which guest the receipt belongs to, and QR1 prints the number from here.
    state().SECILI_MISAFIR = stored.guest;
    // The receipt is stored; its page follows, and the screen is cleared
    // even when no printer takes it.
    writeReceiptLines(DM().MCN3, state().KULLANICI_EK, m_unit, m_lines);
    ui::runGuarded([&] { QR1(stored); });
    // Rereads the units only after the page is out, since loading a unit again would empty
    // m_lines.
    Qgrup.refresh();
    EKRANSIFIR();
}

// Builds the page from the work table that writeReceiptLines filled for this user, so it must run
// after it. The customer's name comes from the screen, the number and date from the stored
// receipt.
void TFEVMAK::QR1(const StoredReceipt& stored)
{
    using report::Align;
    const Firma firma = Firma::read(DM().MCN1);
    report::PageReport page;
    page.name = m_unitName.trimmed() + QStringLiteral(" MAKBUZU ") + QString::number(stored.number);
    page.title.height = 40;
    page.title.texts = {{0, 0, 190, firma.FIRAD, Align::Left, true, 11, 6},
                        {0, 6, 190, firma.FIRAD1, Align::Left, false, 9, 5},
                        {0, 13, 120, m_unitName, Align::Left, true, 11, 6},
                        {0, 19, 120, QStringLiteral("MAKBUZU"), Align::Left, true, 12, 7},
                        {130, 13, 20, QStringLiteral("Tarih : "), Align::Left, false, 9, 5},
                        {150, 13, 40, fmt::dateText(stored.date), Align::Left, false, 9, 5},
                        {130, 19, 20, QStringLiteral("No      :"), Align::Left, false, 9, 5},
                        {150, 19, 40, QString::number(stored.number), Align::Left, true, 9, 5},
                        {0, 27, 20, QString::number(state().SECILI_MISAFIR), Align::Left, false, 9, 5},
                        {20, 27, 150, EAD->text() + QStringLiteral("  ") + ESOY->text(), Align::Left, false, 9, 5},
                        {0, 34, 120, QStringLiteral(" İ z a h a t "), Align::Left, true, 9, 5},
                        {130, 34, 40, QStringLiteral(" T u t a r "), Align::Right, true, 9, 5}};
    page.title.lines = {{0, 39.5, 190, 39.5, 0.3}};
    // The amount column, its heading and the total all start at 130, are 40 wide and are right
    // aligned; they must move together to stay in one line.
    page.detail.columns = {{QStringLiteral("WSAD"), 0, 120, Align::Left, {}},
                           {QStringLiteral("WSTUT1"), 130, 40, Align::Right, QStringLiteral("###,###.##")}};
    page.rows = report::Dataset::fromResultSet(DM().MCN3.select(
        QStringLiteral("Select WSAD,WSTUT1 from GECSINIF%1 order by WSINC").arg(state().KULLANICI_EK)));
    page.summary.height = 16;
    page.summary.lines = {{0, 0.5, 190, 0.5, 0.3}};
    // The amount in words is left out when the total is zero.
    page.summary.texts = {
        {100, 2, 30, QStringLiteral("TOPLAM :"), Align::Right, true, 9, 5},
        {130, 2, 40, amountText(m_lines.total), Align::Right, true, 9, 5},
        {0, 9, 190, m_lines.total.isZero() ? QString() : TUTAR_YAZIYLA(m_lines.total.toDouble()), Align::Left, false, 9, 5}};
    const report::PageModel model = page.paginate();
    if (m_firmaFat.FIRPRSW == 2)
        report::showPreview(model, this);
    else
        report::Printing::print(model);
}

// The invoice.

void TFEVMAK::BUTFATURAClick()
{
    // Picks up what was typed last. TOPLAMA is not run here, because it would replace an amount
    // typed into ETUTAR.
    HESAP9();
    const InvoiceRequest request{EAD->text(),  ESOY->text(), EADR1->text(), EADR2->text(), EILCE->text(),
                                 EIL->text(),  EVDA->text(), EVNO->text(),  ME1->text(),   m_unitName,
                                 m_lines.classList, m_figures, m_firmaFat.FIRFATN1};
    const QString refused = request.refusal();
    if (!refused.isEmpty()) {
        ui::Dialogs::message(refused);
        return;
    }
    TFM& fm = FM();
    if (!fm.load(m_firmaFat.templateFile()))
        return;
    InvoiceNumbers numbers(DM().MCN1);
    if (m_firmaFat.FIRPRSW == 2) {
        // A preview shows the number the next print takes, and takes none.
        fillInvoice(fm.Gust, fm.Gdt, request, numbers.current(), QTime::currentTime());
        fm.output(false, this);
        return;
    }
    // The number is known only inside take, so the template is filled there, and the callback
    // hands back whether the output succeeded.
    const int number = numbers.take([&](int n) {
        fillInvoice(fm.Gust, fm.Gdt, request, n, QTime::currentTime());
        return fm.output(true, this);
    });
    // Keeps the settings in memory in step: after invoice 41 the next is 42. A result of 0 or less
    // leaves them unchanged.
    if (number > 0)
        m_firmaFat.FIRFATNO = number + 1;
}

// Designs the same template file that BUTFATURAClick loads.
void TFEVMAK::LBIRIMDblClick() { FM().design(m_firmaFat.templateFile(), this); }

// The output switch.

void TFEVMAK::RPRN1Click() { m_firmaFat.FIRPRSW = 1; }

// The choice stays in memory for receipts and invoices until CIKISClick stores it.
void TFEVMAK::RPRN2Click() { m_firmaFat.FIRPRSW = 2; }

// Keys.

bool TFEVMAK::DG1KeyDown(int key)
{
    if (key != ui::vk::Escape)
        return false;
    CIKISClick();
    return true;
}

// Escape goes back one step, to the units; from there Escape leaves the form.
bool TFEVMAK::DG2KeyDown(int key)
{
    if (key == ui::vk::Escape) {
        DG1->setFocus();
        return true;
    }
    // The mark is toggled from the keyboard as by a double click.
    if (key == ui::vk::Space || key == ui::vk::Enter) {
        DG2DblClick();
        return true;
    }
    return false;
}

// Returns true when the key is used up, so the edit does not see it as well.
bool TFEVMAK::editKey(QLineEdit* edit, int key)
{
    const int at = int(m_edits.indexOf(edit));
    const int count = int(m_edits.size());
    switch (key) {
    case ui::vk::Escape: DG1->setFocus(); return true;
    case ui::vk::F(2): BUTMAKClick(); return true;
    case ui::vk::Enter:
    // The path is a ring: with 12 edits, Enter on the last gives (11 + 1) % 12 = 0, the first.
    case ui::vk::Down: m_edits[(at + 1) % count]->setFocus(); return true;
    // The count is added before the subtraction because -1 % 12 is -1 in C++; from the first edit
    // this gives 11, the last.
    case ui::vk::Up: m_edits[(at + count - 1) % count]->setFocus(); return true;
    default: return false;
    }
}

// Serves the label's double click and the edits' focus changes and keys. The label is tested
// first, since it is no QLineEdit and would leave at the cast.
bool TFEVMAK::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LBIRIM && event->type() == QEvent::MouseButtonDblClick) {
        ui::runGuarded([this] { LBIRIMDblClick(); });
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return ui::FormBase::eventFilter(watched, event);
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && m_invoiceEdits.contains(edit)) {
        ui::runGuarded([this] { HESAP9(); });
        // The focus event is only observed and must go on to the edit, which needs it to show its
        // cursor.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // Stays false if the handler fails before it returns, and the key then goes on to the edit.
    bool taken = false;
    ui::runGuarded([&] { taken = editKey(edit, ui::virtualKey(static_cast<QKeyEvent*>(event))); });
    return taken;
}

} // namespace ortavi
