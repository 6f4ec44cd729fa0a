/*
 * An account card takes a code, typed or picked, looks it up and lets the account be edited,
 * saved, deleted or stepped through. Entering the name box starts the look-up: m_state becomes 1
 * for a code without an account and 3 for an account read, while 0 means no code is looked up.
 * m_lock is 1 once the look-up has accepted the code. Keys, focus and double clicks of the boxes
 * arrive in eventFilter, which passes them on by box. Qtb1 holds the rows of the chosen unit and
 * is reopened after changes. FormShow must run first, as it opens the class and group queries.
 */
#include "vardos/accounts/TF4TAN3.h"

#include "platform/db/SqlText.h"
#include "platform/format/TurkishText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PickList.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace vardos {

namespace {

// Down counts as Enter in the boxes, so in a combo box it moves on instead of changing the chosen
// item.
bool isForward(int key) { return key == ui::vk::Enter || key == ui::vk::Down; }

} // namespace

// The boxes exist and CB1 has its items before the change handlers are connected, so building the
// form sets none of them off. The units are not loaded here but by fillUnits each time FormShow
// runs.
TF4TAN3::TF4TAN3(QWidget* parent) : ui::FormBase(parent), Qtb1(DM().Mcn1)
{
    setObjectName(QStringLiteral("F4tan3"));
    auto* outer = new QHBoxLayout(this);
    auto* card = new QVBoxLayout;
    outer->addLayout(card, 1);

    LFIR = ui::label(this, "LFIR");
    card->addWidget(LFIR);

    auto* grid = new QGridLayout;
    card->addLayout(grid);
    int row = 0;
    CBR = ui::typedCombo(this, "CBR", {});
    // Text typed here does not join the list, which holds only what fillUnits put in.
    CBR->setInsertPolicy(QComboBox::NoInsert);
    CBR->lineEdit()->setMaxLength(2);
    grid->addWidget(new QLabel(QStringLiteral("Birimi"), this), row, 0);
    grid->addWidget(CBR, row++, 1);

    // Room for more digits than a part holds: a code too long for its width
    // is refused with a message rather than cut short into another key.
    E11 = ui::field(this, "E11", 18);
    E12 = ui::field(this, "E12", 18);
    E13 = ui::field(this, "E13", 18);
    BUL2 = ui::speedButton(this, "BUL2", QStringLiteral("Bul"));
    auto* codes = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(E11), static_cast<QWidget*>(E12), static_cast<QWidget*>(E13),
                       static_cast<QWidget*>(BUL2)})
        codes->addWidget(w);
    grid->addWidget(new QLabel(QStringLiteral("Hesap KODU"), this), row, 0);
    grid->addLayout(codes, row++, 1);

    ED2 = ui::field(this, "ED2", 80);
    grid->addWidget(new QLabel(QStringLiteral("Hesap ADI"), this), row, 0);
    grid->addWidget(ED2, row++, 1);

    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    for (const AccountLevel& l : accountLevels())
        CB1->addItem(l.text);
    grid->addWidget(new QLabel(QStringLiteral("Durum Kodu"), this), row, 0);
    grid->addWidget(CB1, row++, 1);

    CB2 = new QComboBox(this);
    CB2->setObjectName(QStringLiteral("CB2"));
    CB2->addItems(signTexts());
    grid->addWidget(new QLabel(QStringLiteral("Bilgi Tipi"), this), row, 0);
    grid->addWidget(CB2, row++, 1);

    EZIN = ui::field(this, "EZIN", 20);
    ESIN = ui::field(this, "ESIN", 80);
    EGRUP = ui::field(this, "EGRUP", 80);
    // These three are shown, not typed: the look-up fills them, and without focus they stay out of
    // the tab order.
    for (auto [box, caption] : {std::pair{EZIN, "Ref-hp"}, std::pair{ESIN, "Sınıfı"}, std::pair{EGRUP, "Grubu"}}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(box, row++, 1);
    }

    // Counterparty boxes.
    ED3 = ui::field(this, "ED3", 20);
    ED4 = ui::field(this, "ED4", 20);
    ED5 = ui::field(this, "ED5", 50);
    ED6 = ui::field(this, "ED6", 50);
    ED7 = ui::field(this, "ED7", 20);
    ED8 = ui::field(this, "ED8", 20);
    ED9 = ui::field(this, "ED9", 50);
    ED10 = ui::field(this, "ED10", 50);
    ED11 = ui::field(this, "ED11", 35);
    Lkr1 = ui::label(this, "Lkr1", QStringLiteral("[ * ]"));
    Lkr2 = ui::label(this, "Lkr2", QStringLiteral("[ * ]"));
    // The lambda holds row by reference, so each call takes the next grid line. The calls below
    // must stay in the order in which the rows are to appear.
    const auto addRow = [&](const QString& caption, QList<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addLayout(line, row++, 1);
    };
    addRow(QStringLiteral("BA/BS  kod"), {ED3, Lkr1});
    addRow(QStringLiteral("Vergi No"), {ED4, Lkr2});
    addRow(QStringLiteral("Adres"), {ED5});
    addRow(QString(), {ED6});
    addRow(QStringLiteral("İlçe / iL "), {ED7, ED8});
    addRow(QStringLiteral("Mail - 1"), {ED9});
    addRow(QStringLiteral("Mail - 2 "), {ED10});
    addRow(QStringLiteral("T e L "), {ED11});

    // Commands and navigation.
    auto* commands = new QHBoxLayout;
    KAYDET = ui::speedButton(this, "KAYDET", QStringLiteral("Kaydet "));
    YENI = ui::speedButton(this, "YENI", QStringLiteral("Yeni     "));
    IPTAL = ui::speedButton(this, "IPTAL", QStringLiteral("İptal    "));
    SABLON = ui::speedButton(this, "SABLON", QStringLiteral("Şablon "));
    CIKX = ui::speedButton(this, "CIKX", QStringLiteral("G E R İ"));
    NBU2 = ui::speedButton(this, "NBU2", QStringLiteral("|<"));
    NBU1 = ui::speedButton(this, "NBU1", QStringLiteral("<"));
    NBU3 = ui::speedButton(this, "NBU3", QStringLiteral(">"));
    NBU99 = ui::speedButton(this, "NBU99", QStringLiteral(">|"));
    for (QPushButton* b : {KAYDET, YENI, IPTAL, SABLON, CIKX})
        commands->addWidget(b);
    commands->addStretch();
    for (QPushButton* b : {NBU2, NBU1, NBU3, NBU99})
        commands->addWidget(b);
    card->addLayout(commands);
    auto* last = new QHBoxLayout;
    LSON = ui::label(this, "LSON", QStringLiteral("Son İşlem "));
    LSONH = ui::label(this, "LSONH");
    last->addWidget(LSON);
    last->addWidget(LSONH);
    last->addStretch();
    card->addLayout(last);
    LSABLON = new ui::ProgressLine(this, "LSABLON", QStringLiteral("  Okunan :   "));
    card->addWidget(LSABLON);
    card->addStretch();

    connect(BUL2, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::BUL2Click));
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::KAYDETClick));
    connect(YENI, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::YENIClick));
    connect(IPTAL, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::IPTALClick));
    connect(SABLON, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::SABLONClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::CIKXClick));
    connect(NBU2, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::NBU1Click));
    connect(NBU1, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::NBU2Click));
    connect(NBU3, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::NBU3Click));
    connect(NBU99, &QPushButton::clicked, this, ui::guard(this, &TF4TAN3::NBU99Click));

    // The look-up panel and its list.
    auto* side = new QVBoxLayout;
    outer->addLayout(side, 1);
    // The main code is searched as the card shows it, "005"; names in capitals.
    const auto shownMainCode = [](const QVariant& v) {
        return QString::number(v.toLongLong()).rightJustified(3, QLatin1Char('0'));
    };
    // The position of an entry here is the order number handed to SQLPEN1 and the index of its
    // button in orderButtons. Adding or moving one means changing the orders array there too.
    LPEN2 = new ui::PickList(this, DM().Mcn1,
                             {{QStringLiteral("Kod "), QStringLiteral("F1 - Kod"), QStringLiteral("M11"), shownMainCode},
                              {QStringLiteral("Kod / Ad"), QStringLiteral("F1 - Kod / ad"), QStringLiteral("M11"), shownMainCode},
                              {QStringLiteral("Hesap Adı"), QStringLiteral("F1 - Hesap adı"), QStringLiteral("MAD")}});
    LPEN2->setObjectName(QStringLiteral("LPEN2"));
    db::TableDataset& rows = LPEN2->dataset();
    // The columns read their fields by name from the panel's rows, so SQLPEN1 has to select all of
    // them, including MTL and the three code parts used by the calculated code.
    LPEN2->setColumns({{.field = QStringLiteral("M1KEYX"), .title = QStringLiteral(" KOD"), .width = 170,
                        .calc = [&rows](int r) {
                            const auto v = [&](const char* f) { return rows.value(r, rows.fieldIndex(QString::fromLatin1(f))); };
                            return displayCode(v("MTL").toString(), v("M11").toInt(), v("M12").toInt(),
                                               v("M13").toInt(), v("MTIP").toString());
                        }},
                       {QStringLiteral("MAD"), QStringLiteral("  HESAP ADI "), {}, 260},
                       {QStringLiteral("MTIP"), QStringLiteral("Tip"), {}, 40}});
    LPEN2->query = [this](int order) { return SQLPEN1(order); };
    LPEN2->nameField = QStringLiteral("MAD");
    // The card follows the list row by row, so by the time a row is taken its account is already
    // in the boxes.
    LPEN2->onRowChanged = [this] { Qpn1AfterScroll(); };
    LPEN2->onTake = [this] { TAM2Click(); };
    LPEN2->onCancel = [this] { CIK2Click(); };
    LPEN2->onSearchKey = [this] { ED2->clear(); };
    side->addWidget(LPEN2, 1);
    EG2 = LPEN2->searchBox;
    RBUT1 = LPEN2->orderButtons[0];
    RBUT2 = LPEN2->orderButtons[1];
    RBUT3 = LPEN2->orderButtons[2];
    Lgg = LPEN2->hint;
    TAM2 = LPEN2->take;
    CIK2 = LPEN2->cancel;
    DG2 = LPEN2->grid;

    // Boxes report their keys, entering and double clicks here.
    for (QWidget* w : {static_cast<QWidget*>(CBR), static_cast<QWidget*>(E11), static_cast<QWidget*>(E12),
                       static_cast<QWidget*>(E13), static_cast<QWidget*>(ED2), static_cast<QWidget*>(CB1),
                       static_cast<QWidget*>(CB2)})
        w->installEventFilter(this);
    for (QLineEdit* e : counterpartyBoxes())
        e->installEventFilter(this);
    // A new key whose code is changed after its look-up is looked up again.
    const auto codeChanged = [this] {
        // Only a new code falls back to 0. An account already read keeps state 3, so it stays the
        // same account, tied to m_ref, and is not turned into a new one.
        if (m_state == 1) {
            m_state = 0;
            m_lock = 0;
        }
    };
    // textEdited comes only from the user's typing. The setText calls that fill these boxes from
    // an account do not raise it and so do not undo the look-up they belong to.
    for (QLineEdit* e : {E11, E12, E13})
        connect(e, &QLineEdit::textEdited, this, codeChanged);
    connect(CBR, &QComboBox::currentTextChanged, this, [this, codeChanged](const QString& text) {
        codeChanged();
        // An emptied unit box falls back to the first unit, and the card table is reopened for it.
        // The check of m_lock leaves a card that has been looked up alone.
        if (m_lock == 0 && text.isEmpty() && CBR->count() > 0) {
            CBR->setCurrentIndex(0);
            ui::runGuarded([this] { Qtb1_SQL(); });
        }
    });
    connect(CB1, &QComboBox::currentIndexChanged, this, [this](int item) {
        // The level of an existing "Detay" account stays.
        if (m_state == 3 && m_readLevel == DETAIL_LEVEL && item != DETAIL_LEVEL) {
            // Setting the item back raises this signal once more, but then item equals
            // DETAIL_LEVEL and the handler ends there.
            CB1->setCurrentIndex(DETAIL_LEVEL);
            CB2->setFocus();
        }
    });

    resize(1000, 560);
}

// Showing and closing.

void TF4TAN3::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4tan3"), QStringLiteral("  "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   HESAP  PLANI  TANITIM")));
    // The mode and the handed code are copied and then cleared in the shared state, so that a
    // later opening does not act on them again.
    m_openingMode = s.MOD_SECIM;
    s.MOD_SECIM = 0;
    m_handedCode = s.GECIS_BSKOD.trimmed();
    s.GECIS_BSKOD.clear();
    LSON->hide();
    LSONH->hide();
    m_saveCount = 0;

    fillUnits();
    ESIN->clear();
    EGRUP->clear();
    ED2->clear();
    LFIR->setText(s.companyLabel());
    // Both queries stay open for SINIFOKU, which finds the names of class and group in them for
    // each account shown.
    DM().Qsinif.open(QStringLiteral("Select * from MSINIF order By S1NO, S2NO"));
    DM().Qgrup.open(QStringLiteral("Select * from MGRUP order by GUNO"));

    m_lastCounterpartyCode = greatestCounterpartyCode(DM().Mcn1);
    BUL2->hide();
    PENSIL();

    if (m_openingMode == 2 && openCounterpartyGroup())
        return;
    if (s.FIS_MODU == 1 || s.FIS_MODU == 2) {
        TEMIZX();
        CBR->setCurrentText(s.GECIS_MTL);
        E11->setText(QString::number(s.GECIS_M11));
        E12->setText(QString::number(s.GECIS_M12));
        E13->setText(QString::number(s.GECIS_M13));
        Qtb1_SQL();
        ED2->setFocus();
        // Called directly besides setting the focus, because focus that arrives with the window's
        // activation is ignored by eventFilter. If the focus event did run it already, m_lock is 1
        // and the second call looks nothing up.
        ED2Enter();
        return;
    }
    Qtb1_SQL();
    TEMIZX();
    E11->setFocus();
}

// Fills the unit box from PKASA, skipping blank units. The first unit kept is listed as "TL"
// whatever its own text is, and "TL" also stands in when no unit is found, so the box is not left
// without an item.
void TF4TAN3::fillUnits()
{
    db::Query& kasa = DM().Qkasa;
    kasa.open(QStringLiteral("Select * from PKASA order by PKSIR"));
    // Signals are held back because clearing and refilling would run the change handler, which
    // resets the state of a new code and may reopen the table. The caller reopens the table
    // itself.
    CBR->blockSignals(true);
    CBR->clear();
    for (kasa.first(); !kasa.eof(); kasa.next()) {
        const QString unit = kasa.text(QStringLiteral("PKHTL"));
        if (!unit.trimmed().isEmpty())
            CBR->addItem(CBR->count() == 0 ? QStringLiteral("TL") : unit);
    }
    if (CBR->count() == 0)
        CBR->addItem(QStringLiteral("TL"));
    CBR->setCurrentIndex(0);
    CBR->blockSignals(false);
}

// A counterparty code handed over by a voucher grid opens on the last card
// of its group, proposing the next sub-code. False when there is no group.
bool TF4TAN3::openCounterpartyGroup()
{
    const int group = counterpartyGroupOf(m_handedCode);
    if (group == 0)
        return false;
    m_lastCounterpartyCode.clear();
    const std::optional<AccountRecord> lastCard = lastCardOfGroup(DM().Mcn1, group);
    if (!lastCard)
        return false;
    // The clearing comes before the boxes are filled and also sets m_lock to 0, without which
    // ED2Enter below would skip the look-up.
    TEMIZX();
    m_lastCounterpartyCode = lastCard->counterparty.MBAKOD;
    E11->setText(QString::number(lastCard->M11));
    // With a last card of 320 and first sub-code 45 the boxes propose 320 and 46. The second
    // sub-code stays blank.
    E12->setText(QString::number(lastCard->M12 + 1));
    E13->clear();
    CBR->setCurrentText(lastCard->MTL);
    ED3->setText(m_handedCode);
    ED4->setText(QStringLiteral("."));
    // The table is reopened after the unit was set, since its rows are chosen by the text of the
    // unit box.
    Qtb1_SQL();
    ED2->setFocus();
    ED2Enter();
    return true;
}

void TF4TAN3::CIKXClick() { reject(); }

void TF4TAN3::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == ui::vk::Escape)
        CIKXClick();
}

// The card table, clearing and reading.

void TF4TAN3::Qtb1_SQL()
{
    Qtb1.open(QStringLiteral("Select * from MASTER1 where MTL=") + db::sqlText(CBR->currentText())
              + QStringLiteral(" order by M1KEY"));
}

// Puts the card back to "nothing looked up". It leaves the unit, the table and m_code as they are.
// State and lock are reset before the boxes, so that the CB1 handler does not hold on to the level
// of the account being let go, and the code boxes can be entered again.
void TF4TAN3::TEMIZX()
{
    m_state = 0;
    m_lock = 0;
    m_flag = false;
    m_ref = 0;
    m_counterpartyRef = 0;
    m_shown.reset();
    m_readLevel = DETAIL_LEVEL;
    BUL2->show();
    for (QLineEdit* e : {E11, E12, E13, ED2, ESIN, EGRUP})
        e->clear();
    for (QLineEdit* e : counterpartyBoxes())
        e->clear();
    EZIN->setText(QStringLiteral("0"));
    Lkr1->hide();
    Lkr2->hide();
    CB1->setCurrentIndex(DETAIL_LEVEL);
    CB2->setCurrentIndex(0);
}

// Builds m_code from the unit and the three code boxes. A part that reads "0" is shown blank
// afterwards, so 100, 1, 0 is left as 100, 1 and an empty box. When the parts are refused, the
// problem is shown, the focus goes to the box at fault and m_code keeps its former value.
bool TF4TAN3::BIRKOD()
{
    for (QLineEdit* e : {E11, E12, E13})
        e->setText(e->text().trimmed());
    const CodeBuild b = buildAccountCode(CBR->currentText(), E11->text(), E12->text(), E13->text());
    for (QLineEdit* e : {E11, E12, E13})
        if (e->text() == QLatin1String("0"))
            e->clear();
    if (!b.ok()) {
        ui::Dialogs::message(b.problem);
        codeBox(b.badBox)->setFocus();
        return false;
    }
    m_code = b.code;
    return true;
}

// Entering the name is what sets off the look-up, once per code, since m_lock stays 1 afterwards.
// If the code is refused the lock stays 0, and the next entering tries again.
void TF4TAN3::ED2Enter()
{
    PENSIL();
    BS_KONTROL();
    // During a move the account comes from Qtb1, so only the state is set and no look-up is made.
    if (m_navigating) {
        m_state = 3;
        return;
    }
    if (m_lock == 0 && lookUpKey() && m_state == 3)
        ED2->setFocus();
}

// False means only that the code was refused. True covers both an account found (state 3) and a
// code still free (state 1), so callers check m_state to tell them apart.
bool TF4TAN3::lookUpKey()
{
    if (!BIRKOD())
        return false;
    m_lock = 1;
    // A code that already has its state is not read again, which would overwrite what has been
    // typed since.
    if (m_state != 0)
        return true;
    const std::optional<AccountRecord> account = findAccount(DM().Mcn1, m_code.key);
    if (!account) {
        m_state = 1;
        return true;
    }
    // This only places the table on the account. The card is filled from the record just found, so
    // it does not depend on the row being among those Qtb1 has open.
    Qtb1.locate(QStringLiteral("M1KEY"), m_code.key);
    Qtb1_OKU(*account);
    return true;
}

// Fills the card from one account, and is the common end of look-up, list, moves and template. The
// steps build on each other: the code first, then what is derived from it, and last the snapshot
// that save compares against.
void TF4TAN3::Qtb1_OKU(const AccountRecord& a)
{
    m_state = 3;
    m_lock = 1;
    E11->setText(QString::number(a.M11));
    E12->setText(QString::number(a.M12));
    E13->setText(QString::number(a.M13));
    ED2->setText(a.MAD);
    m_ref = a.MREF;
    EZIN->setText(QString::number(a.MREF));
    m_counterpartyRef = a.MBAREF;
    // m_readLevel must be set before the item. With the former account's "Detay" still in it, the
    // CB1 handler would turn the new account's level back.
    m_readLevel = levelItemOf(a.MTIP);
    CB1->setCurrentIndex(m_readLevel);
    CB2->setCurrentIndex(a.MAE == 2 ? 1 : 0);
    // m_code has to match the boxes before SINIFOKU, which takes the main code from it. This call
    // also blanks the parts that are 0.
    BIRKOD();
    SINIFOKU();
    BS_KONTROL();
    Lkr1->hide();
    Lkr2->hide();
    // Always the account's own data, so that a save never writes another
    // account's counterparty data into this one.
    showCounterparty(a.counterparty);
    // An account that does not qualify carries no counterparty reference, so boxesCard hands on 0
    // for it.
    if (!m_flag)
        m_counterpartyRef = 0;
    // Taken last, because boxesCard reads the boxes, m_code, m_flag and the references. Anything
    // set after this would differ from the snapshot without the user having typed it.
    m_shown = shownAccount(a, boxesCard());
}

void TF4TAN3::SINIFOKU()
{
    ESIN->setText(classNameOf(DM().Qsinif, m_code.M11));
    EGRUP->setText(groupNameOf(DM().Qgrup, m_code.M11));
}

// Next-number proposals.

void TF4TAN3::SonKayit_ArtiBir()
{
    const CodeBuild b = buildAccountCode(CBR->currentText(), E11->text(), E12->text(), {});
    if (!b.ok()) {
        ui::Dialogs::message(b.problem);
        codeBox(b.badBox)->setFocus();
        return;
    }
    E13->setText(QString::number(nextSecondSubCode(DM().Mcn1, CBR->currentText(), b.code.M11, b.code.M12)));
    Qtb1_SQL();
    ED2->setFocus();
}

// Puts the code that follows the last saved one into the boxes. When there is none, a "+" typed as
// the request is removed, since it is not a code.
void TF4TAN3::BirSonraki()
{
    const std::optional<CodeBoxes> next = nextCodeAfter(m_lastSaved);
    if (!next) {
        if (E11->text().trimmed() == QLatin1String("+"))
            E11->clear();
        return;
    }
    E11->setText(next->main);
    E12->setText(next->first);
    E13->setText(next->second);
    ED2->setFocus();
}

// Saving and deleting.

void TF4TAN3::KAYDETClick() { save(); }

// Saves the card and tells whether the caller may move on. True also covers a card with nothing to
// save, which is simply cleared. False means that the card still needs the user, so BUT_ISLEM
// stays where it is. What is written and what is refused is decided by saveCard, and each refusal
// below leaves the card in a state from which saving can be tried again.
bool TF4TAN3::save()
{
    PENSIL();
    const auto clear = [this] {
        TEMIZX();
        Qtb1_SQL();
        if (!m_navigating)
            E11->setFocus();
    };
    // A code changed after its look-up, with a name typed: looked up again,
    // so the name is neither lost nor written under an existing key.
    if (m_state == 0 && m_lock == 0 && !m_navigating && !ED2->text().trimmed().isEmpty()) {
        if (!lookUpKey())
            return false;
        // The code turned out to belong to an account, which is now on the card. Saving stops here
        // so that the user sees it first.
        if (m_state == 3) {
            ED2->setFocus();
            return false;
        }
    }
    if (m_state == 0) {
        clear();
        return true;
    }
    if (!BIRKOD())
        return false;
    m_lastSaved = {m_code.main, m_code.first, m_code.second};
    // A new code without a main code or a name is dropped silently. An account already read with
    // its name emptied goes on to saveCard and comes back as nameMissing.
    if (m_state == 1 && (E11->text().trimmed().isEmpty() || ED2->text().trimmed().isEmpty())) {
        clear();
        return true;
    }
    if (m_lock == 0)
        return false;
    CardToSave card = boxesCard();
    card.shown = m_shown;
    const SaveResult saved = saveCard(DM().Mcn1, card);
    if (saved.nameMissing) {
        // The stored name stays; the card waits for one.
        ui::Dialogs::message(nameMissingMessage());
        ED2->setFocus();
        return false;
    }
    if (saved.keyTaken) {
        // Typed values stay; the code is to be changed and looked up again.
        ui::Dialogs::message(keyTakenMessage(m_code.key));
        // Both must be 0 before the focus moves: boxEntered sends the cursor from E11 back to the
        // name while the state is 3, and the next look-up runs only with the lock at 0.
        m_state = 0;
        m_lock = 0;
        E11->setFocus();
        return false;
    }
    if (saved.accountGone) {
        // What was typed stays; the next save makes the account anew.
        ui::Dialogs::message(accountGoneMessage(m_code.key));
        m_state = 1;
        m_ref = 0;
        m_counterpartyRef = 0;
        m_readLevel = DETAIL_LEVEL;
        EZIN->setText(QStringLiteral("0"));
        Qtb1_SQL();
        return false;
    }
    if (saved.changedMeanwhile) {
        // The card shows the account as stored now, the typed values given
        // up: the same boxes saved again would only be refused again.
        ui::Dialogs::message(changedMeanwhileMessage(m_code.key));
        Qtb1_SQL();
        // Located by MREF and not by the code, because the code may be among the things that were
        // changed meanwhile.
        if (Qtb1.locate(QStringLiteral("MREF"), m_ref))
            Qtb1_OKU(accountAt(Qtb1));
        ED2->setFocus();
        return false;
    }
    EZIN->setText(QString::number(saved.MZIN));
    // Raised with each save, so that the next proposal in KOD_ILERI starts from the codes used so
    // far without reading them all again.
    m_lastCounterpartyCode = raisedCounterpartyCode(m_lastCounterpartyCode, saved.counterparty.MBAKOD);
    Qtb1_SQL();
    // During a move the boxes are left as they are, because BUT_ISLEM fills them with the next
    // account straight away.
    if (!m_navigating) {
        TEMIZX();
        E11->setFocus();
    }
    SonGoster();
    // Needed for the move, where TEMIZX was not called and the state would still be that of the
    // saved card.
    m_state = 0;
    return true;
}

// Shows the code just saved and counts the save. A count above 0 is what allows F1 and F10 in the
// code boxes to use m_lastSaved, so that must be set before this runs.
void TF4TAN3::SonGoster()
{
    ++m_saveCount;
    LSONH->setText(QStringLiteral("[ ") + m_lastSaved.main + '.' + m_lastSaved.first + '.' + m_lastSaved.second
                   + QStringLiteral(" ]"));
    LSON->show();
    LSONH->show();
}

// Deletes the account on the card, or only clears the boxes when the code is new and nothing is
// stored yet. With no code looked up it does nothing.
void TF4TAN3::IPTALClick()
{
    PENSIL();
    if (m_state == 0)
        return;
    if (m_state == 1) {
        TEMIZX();
        E11->setFocus();
        return;
    }
    // Asked before the question, so that the user is not made to confirm a deletion that is
    // refused anyway. deleteAccount can still refuse afterwards, and the same message is shown
    // then.
    if (accountHasMovement(DM().Mcn1, m_ref)) {
        ui::Dialogs::message(activeAccountMessage());
        return;
    }
    if (!ui::Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?"), QStringLiteral(" KAYIT  SİLİNECEK  "))) {
        ED2->setFocus();
        return;
    }
    if (!deleteAccount(DM().Mcn1, m_ref)) {
        ui::Dialogs::message(activeAccountMessage());
        return;
    }
    // Reads ED3 while it still holds the deleted account's code; TEMIZX below empties it.
    m_lastCounterpartyCode = raisedCounterpartyCode(m_lastCounterpartyCode, ED3->text());
    Qtb1_SQL();
    TEMIZX();
    E11->setFocus();
}

// The look-up panel.

void TF4TAN3::PENSIL() { LPEN2->hide(); }

void TF4TAN3::BUL2Click()
{
    BUL2->hide();
    const bool empty = E11->text().trimmed().isEmpty() && E12->text().trimmed().isEmpty() && E13->text().trimmed().isEmpty();
    // A main code of "5" opens the list at "005". With only a sub-code typed, the empty main code
    // is padded to "000".
    LPEN2->open(empty ? QString() : E11->text().trimmed().rightJustified(3, QLatin1Char('0')));
}

// The order is an index from 0 to 2 into the array below, in the sequence of the panel's three
// search choices.
QString TF4TAN3::SQLPEN1(int order) const
{
    static const QString orders[3] = {QStringLiteral(" Order By M1KEY "), QStringLiteral(" Order By M11,MAD "),
                                      QStringLiteral(" Order By MAD ")};
    return QStringLiteral("Select MTL, M11, M12, M13, M1KEY, MAD, MTIP from MASTER1  Where MTL=")
        + db::sqlText(CBR->currentText()) + orders[order];
}

// Shows the account of the list row on the card. The open card table is tried first, and the
// database is asked only when the row is not in it. An empty list leaves the card as it was.
void TF4TAN3::Qpn1AfterScroll()
{
    db::TableDataset& rows = LPEN2->dataset();
    if (!rows.isOpen() || rows.isEmpty())
        return;
    E11->setText(rows.text(QStringLiteral("M11")));
    E12->setText(rows.text(QStringLiteral("M12")));
    E13->setText(rows.text(QStringLiteral("M13")));
    if (!BIRKOD())
        return;
    std::optional<AccountRecord> account;
    if (Qtb1.locate(QStringLiteral("M1KEY"), m_code.key))
        account = accountAt(Qtb1);
    else
        account = findAccount(DM().Mcn1, m_code.key);
    if (account)
        Qtb1_OKU(*account);
}

// The account is already on the card, so moving to the name is enough; ED2Enter then hides the
// panel.
void TF4TAN3::TAM2Click() { ED2->setFocus(); }

// Scrolling has filled the card with accounts that were only looked at, so cancelling clears it.
void TF4TAN3::CIK2Click()
{
    TEMIZX();
    E11->setFocus();
}

// First, previous, next and last: the card is saved before it moves.

void TF4TAN3::BUT_ISLEM(Move move)
{
    PENSIL();
    m_navigating = true;
    const auto done = qScopeGuard([this] { m_navigating = false; });
    // A card that could not be saved stays, with what was typed.
    if (move == Move::First || move == Move::Last) {
        if (!save())
            return;
        move == Move::First ? Qtb1.first() : Qtb1.last();
    } else {
        QString key;
        // The key is taken before save, which sets the state back to 0 and reopens the table. It
        // is then used to find the old place, from which the step is made.
        if (m_state != 0 && BIRKOD())
            key = m_code.key;
        if (!save())
            return;
        if (!key.isEmpty() && Qtb1.locate(QStringLiteral("M1KEY"), key))
            move == Move::Next ? Qtb1.next() : Qtb1.prior();
        // Going past the last row comes back to it, so Next on the last account shows that account
        // again.
        if (Qtb1.eof())
            Qtb1.last();
    }
    if (Qtb1.isEmpty()) {
        TEMIZX();
        E11->setFocus();
        return;
    }
    Qtb1_OKU(accountAt(Qtb1));
    m_lock = 1;
    ED2->setFocus();
    m_state = 3;
}

// The chart template.

void TF4TAN3::SABLONClick()
{
    const QString path = chartTemplatePath(state().SUNUCU_YOLU);
    const SeedFile<LedgerAccount> file = readLedgerAccounts(path);
    if (!file.found) {
        ui::Dialogs::message(path + QStringLiteral("  Dosyası Bulunumadı"));
        return;
    }
    // The card is let go before the load: an account read before it is not
    // saved half way through.
    TEMIZX();
    Qtb1_SQL();
    LSABLON->run([&](const sys::Progress& progress) { loadChartTemplate(DM().Mcn1, file, progress); });
    if (!file.bad.isEmpty())
        ui::Dialogs::message(unreadableLinesMessage(file.bad));
    Qtb1_SQL();
    TEMIZX();
    if (Qtb1.isEmpty()) {
        // Nothing of this unit to show: the code boxes stay open.
        E11->setFocus();
        return;
    }
    Qtb1.first();
    Qtb1_OKU(accountAt(Qtb1));
    ED2->setFocus();
}

// Counterparty data.

void TF4TAN3::BS_KONTROL()
{
    m_flag = qualifiesForCounterparty(CBR->currentText(), E11->text());
    Lkr1->setVisible(m_flag);
    Lkr2->setVisible(m_flag);
}

void TF4TAN3::BS_IKAZ() { ui::Dialogs::message(counterpartyWarning()); }

// Proposes a counterparty code from the last known one, or "1" when none is known. The direction
// is used up at the start and set to Up after a proposal, so the next request from an empty box
// goes upwards. The base itself is not moved here, only by saving and deleting.
void TF4TAN3::KOD_ILERI()
{
    const Direction direction = m_direction;
    m_direction = Direction::None;
    const QString base = m_lastCounterpartyCode.trimmed();
    const QString box = ED3->text().trimmed();
    if (box == QLatin1String("+") || box == QLatin1String("-"))
        ED3->clear();
    if (base.isEmpty()) {
        ED3->setText(QStringLiteral("1"));
        m_direction = Direction::Up;
        return;
    }
    const std::optional<QString> proposal = proposeCounterpartyCode(base, direction);
    if (!proposal)
        return;
    ED3->setText(*proposal);
    m_direction = Direction::Up;
}

// The order counts: showCounterparty fills by position, and the key and focus handling treats
// index 0 as the code and index 1 as the tax number.
QList<QLineEdit*> TF4TAN3::counterpartyBoxes() const { return {ED3, ED4, ED5, ED6, ED7, ED8, ED9, ED10, ED11}; }

CounterpartyFields TF4TAN3::typedCounterparty() const
{
    CounterpartyFields c;
    c.MBAKOD = ED3->text();
    c.MVERNO = ED4->text();
    c.MADR1 = ED5->text();
    c.MADR2 = ED6->text();
    c.MILCE = ED7->text();
    c.MILI = ED8->text();
    c.MAIL1 = ED9->text();
    c.MAIL2 = ED10->text();
    c.MTEL1 = ED11->text();
    return c;
}

// Gathers the card as it stands, both for saving and for the snapshot of an account just read. The
// code comes from m_code, so BIRKOD has to run before this.
CardToSave TF4TAN3::boxesCard() const
{
    CardToSave card;
    card.code = m_code;
    card.isNew = m_state == 1;
    card.MREF = m_ref;
    card.name = ED2->text();
    card.levelItem = CB1->currentIndex();
    // The second item stands for 2 and the first for 1, the reverse of what Qtb1_OKU does when it
    // sets the box.
    card.MAE = CB2->currentIndex() == 1 ? 2 : 1;
    card.shownZin = EZIN->text().trimmed().toLongLong();
    card.MBAREF = m_counterpartyRef;
    card.qualifies = m_flag;
    card.typed = typedCounterparty();
    card.mainBox = E11->text();
    card.firstBox = E12->text();
    return card;
}

void TF4TAN3::showCounterparty(const CounterpartyFields& c)
{
    // One value for each box, in the order of counterpartyBoxes. A box added there needs its value
    // here and in typedCounterparty as well.
    const QString values[9] = {c.MBAKOD, c.MVERNO, c.MADR1, c.MADR2, c.MILCE, c.MILI, c.MAIL1, c.MAIL2, c.MTEL1};
    const QList<QLineEdit*> boxes = counterpartyBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(values[i]);
}

// Runs when a counterparty box gets the focus. Where the account does not qualify, the user is
// warned and sent back to the name.
void TF4TAN3::counterpartyEntered(int index)
{
    if (index <= 1)
        BS_KONTROL();
    if (!m_flag) {
        BS_IKAZ();
        ED2->setFocus();
        return;
    }
    // The code is checked on entering the box after it, when its typing is finished. Only a filled
    // code of a "TL" card that has been looked up is compared.
    if (index != 1 || m_state == 0 || CBR->currentText() != QLatin1String("TL") || ED3->text().trimmed().isEmpty())
        return;
    // The account itself is left out of the search by its reference; a new card has none yet and
    // passes 0.
    if (const std::optional<AccountRecord> other = findByCounterpartyCode(DM().Mcn1, ED3->text().trimmed(), m_state == 1 ? 0 : m_ref)) {
        ui::Dialogs::message(duplicateCodeWarning(other->M1KEY, other->MAD));
        ED3->setFocus();
    }
}

// Entering boxes.

QLineEdit* TF4TAN3::codeBox(int index) const { return index == 0 ? E11 : index == 1 ? E12 : E13; }

// Decides what entering a box by focus means. Once a code is looked up the sub-codes and the unit
// send the focus on to the name, while the main code of a new card can still be entered and
// changed.
void TF4TAN3::boxEntered(QWidget* box)
{
    if (box == ED2) {
        ED2Enter();
        return;
    }
    if (const int cp = counterpartyBoxes().indexOf(qobject_cast<QLineEdit*>(box)); cp >= 0) {
        PENSIL();
        counterpartyEntered(cp);
        return;
    }
    PENSIL();
    if (box == E11) {
        if (m_state == 3)
            ED2->setFocus();
        else
            BUL2->show();
    } else if (box == E12 || box == E13 || box == CBR) {
        if (m_lock == 1)
            ED2->setFocus();
    } else if (box == CB1) {
        // The level of such an account cannot be changed, so the focus passes over the box.
        if (m_state == 3 && m_readLevel == DETAIL_LEVEL)
            CB2->setFocus();
    }
}

// Keys of the boxes.

bool TF4TAN3::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Focus coming back from a message box or a list is no entering.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::runGuarded([&] { boxEntered(box); });
        return false;
    }
    if (event->type() == QEvent::FocusOut && box == E13) {
        // Leaving the code boxes: the search button stays only while they are all empty.
        const bool empty = E11->text().trimmed().isEmpty() && E12->text().trimmed().isEmpty() && E13->text().trimmed().isEmpty();
        if (!empty || m_lock != 0)
            BUL2->hide();
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && (box == E11 || box == E12 || box == E13)) {
        // A double click searches only while the button is there, that is, under the same
        // condition as the button itself.
        if (BUL2->isVisible())
            ui::runGuarded([&] { BUL2Click(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    bool taken = false;
    ui::runGuarded([&] {
        if (const int code = QList<QWidget*>{E11, E12, E13}.indexOf(box); code >= 0)
            taken = codeBoxKey(code, key);
        else if (const int cp = counterpartyBoxes().indexOf(qobject_cast<QLineEdit*>(box)); cp >= 0)
            taken = counterpartyKey(cp, key);
        else if (box == ED2 || box == CB1 || box == CB2)
            taken = accountBoxKey(box, key);
        else if (box == CBR) {
            taken = commonKey(key) || isForward(key);
            if (isForward(key))
                E11->setFocus();
        }
    });
    return taken;
}

// Esc, F5 and F9 mean the same in every box.
bool TF4TAN3::commonKey(int key)
{
    switch (key) {
    case ui::vk::Escape: CIKXClick(); return true;
    case ui::vk::F(5): KAYDETClick(); return true;
    case ui::vk::F(9): IPTALClick(); return true;
    default: return false;
    }
}

// Keys of the three code boxes, with index 0 for the main code. True means the key is used up,
// even where the conditions inside leave nothing to do, such as F1 before the first save.
bool TF4TAN3::codeBoxKey(int index, int key)
{
    QLineEdit* box = codeBox(index);
    const bool empty = box->text().trimmed().isEmpty();
    if (commonKey(key))
        return true;
    if (key == ui::vk::F(3)) {
        BUL2Click();
        return true;
    }
    if (key == ui::vk::Up) {
        // In an empty box Up opens the search while its button is visible; otherwise it goes back
        // one box.
        if (empty && m_lock == 0 && BUL2->isVisible())
            BUL2Click();
        else if (index > 0)
            codeBox(index - 1)->setFocus();
        return true;
    }
    if (isForward(key)) {
        if (index == 0 && box->text().trimmed() == QLatin1String("+"))
            BirSonraki();
        else if (index < 2)
            codeBox(index + 1)->setFocus();
        else if (E11->text().trimmed().isEmpty() && E12->text().trimmed().isEmpty() && E13->text().trimmed().isEmpty() && m_lock == 0)
            E11->setFocus();
        else
            ED2->setFocus();
        return true;
    }
    if (key == ui::vk::F(1)) {
        // Repeats one part of the last saved code and moves on: after saving 120, 5, 3, pressing
        // F1 in each box in turn types that code again.
        if (m_saveCount > 0) {
            const QString parts[3] = {m_lastSaved.main, m_lastSaved.first, m_lastSaved.second};
            box->setText(parts[index]);
            (index < 2 ? static_cast<QWidget*>(codeBox(index + 1)) : ED2)->setFocus();
        }
        return true;
    }
    if (key == ui::vk::F(2) && index == 2) {
        SonKayit_ArtiBir();
        return true;
    }
    if (key == ui::vk::F(10)) {
        if (index == 2 && !E11->text().trimmed().isEmpty())
            SonKayit_ArtiBir();
        else if (m_saveCount > 0)
            BirSonraki();
        return true;
    }
    // In the sub-codes these keys save. In the main code they go to the first or last account, but
    // only while the box is empty, so a code being typed is not left behind.
    if (key == ui::vk::PageUp || key == ui::vk::PageDown) {
        if (index > 0)
            KAYDETClick();
        else if (empty)
            BUT_ISLEM(key == ui::vk::PageUp ? Move::First : Move::Last);
        return true;
    }
    return false;
}

bool TF4TAN3::accountBoxKey(QWidget* box, int key)
{
    if (commonKey(key))
        return true;
    if (key == ui::vk::PageUp || key == ui::vk::PageDown) {
        BUT_ISLEM(key == ui::vk::PageUp ? Move::Next : Move::Previous);
        return true;
    }
    if (isForward(key)) {
        // Enter goes from the name to the counterparty code if the account qualifies, otherwise
        // through level and sign and back to the name.
        if (box == ED2)
            (m_flag ? static_cast<QWidget*>(ED3) : CB1)->setFocus();
        else if (box == CB1)
            CB2->setFocus();
        else
            (m_flag ? static_cast<QWidget*>(ED3) : ED2)->setFocus();
        return true;
    }
    if (key == ui::vk::Up) {
        (box == ED2 ? static_cast<QWidget*>(CB2) : box == CB1 ? static_cast<QWidget*>(ED2) : CB1)->setFocus();
        return true;
    }
    return false;
}

bool TF4TAN3::counterpartyKey(int index, int key)
{
    if (commonKey(key))
        return true;
    if (key == ui::vk::PageUp || key == ui::vk::PageDown) {
        KAYDETClick();
        return true;
    }
    const QList<QLineEdit*> boxes = counterpartyBoxes();
    if (index == 0) {
        if (key == ui::vk::F1) {
            // The main code and first sub-code are joined without a separator: 320 and 45 give
            // "32045".
            ED3->setText(E11->text().trimmed() + E12->text().trimmed());
            ED4->setFocus();
            return true;
        }
        const QString code = ED3->text().trimmed();
        // An empty box or a sign at the end asks for a proposal. Without a sign, the direction
        // left by the previous proposal applies.
        const bool proposal = code.isEmpty() || code.endsWith(QLatin1Char('+')) || code.endsWith(QLatin1Char('-'));
        // Down is not among these keys, so it leaves an empty code empty and just moves on to the
        // next box.
        if (proposal && (key == ui::vk::Enter || key == ui::vk::Up || key == ui::vk::F(10))) {
            if (code.endsWith(QLatin1Char('+')))
                m_direction = Direction::Up;
            else if (code.endsWith(QLatin1Char('-')))
                m_direction = Direction::Down;
            KOD_ILERI();
            // Enter goes on to the tax number, where the proposed code is checked for duplicates;
            // F10 stays in the box, so that the proposal can be changed.
            if (key == ui::vk::Enter)
                ED4->setFocus();
            else if (key == ui::vk::Up)
                ED2->setFocus();
            return true;
        }
    }
    // The last box leads back to the name, as does Up from the first one below.
    if (isForward(key)) {
        (index + 1 < boxes.size() ? static_cast<QWidget*>(boxes[index + 1]) : ED2)->setFocus();
        return true;
    }
    if (key == ui::vk::Up) {
        (index > 0 ? static_cast<QWidget*>(boxes[index - 1]) : ED2)->setFocus();
        return true;
    }
    return false;
}

} // namespace vardos
