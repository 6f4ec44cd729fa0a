#include "vardos/books/TF4LS7.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookVariant.h"
#include "vardos/books/Journal.h"
#include "vardos/books/OfficialRecords.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/TFM.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vardos {

TF4LS7::TF4LS7(int variant, QWidget* parent)
    : ui::FormBase(parent), Tbres(DM().Mcn1), Qres(DM().Mcn1), Qlis(DM().Mcn3), Q11(DM().Mcn1), m_variant(variant)
{
    setObjectName(QStringLiteral("F4ls7%1").arg(variant));
    setWindowState(Qt::WindowMaximized);
    auto* outer = new QVBoxLayout(this);
    buildTop();
    outer->addWidget(LUU);
    buildMain();
    outer->addWidget(PAA);

    LBAS = ui::label(this, "LBAS");
    outer->addWidget(LBAS);
    DGRES = new ui::ResultGrid(this);
    DGYEV = new ui::ResultGrid(this);
    DGKEBIR = new ui::ResultGrid(this);
    for (auto [grid, name] : {std::pair{DGRES, "DGRES"}, std::pair{DGYEV, "DGYEV"}, std::pair{DGKEBIR, "DGKEBIR"}}) {
        grid->setObjectName(QString::fromLatin1(name));
        outer->addWidget(grid, 1);
    }
    outer->addStretch();
}

TF4LS7::~TF4LS7()
{
    // The host must not keep reading this form's rows once it is gone.
    if (m_boundToHost)
        FM().Lres.unbind();
}

void TF4LS7::buildTop()
{
    LUU = ui::panel(this, "LUU");
    auto* top = new QHBoxLayout(LUU);
    LFIR = ui::label(LUU, "LFIR");
    LFIR->installEventFilter(this);
    top->addWidget(LFIR);
    top->addStretch();
    PANEL_PR = ui::panel(LUU, "PANEL_PR");
    auto* route = new QHBoxLayout(PANEL_PR);
    RPRN1 = ui::radio(PANEL_PR, "RPRN1", QStringLiteral("Lazer"));
    RPRN2 = ui::radio(PANEL_PR, "RPRN2", QStringLiteral("Text"));
    route->addWidget(RPRN1);
    route->addWidget(RPRN2);
    top->addWidget(PANEL_PR);
    CIKX = ui::button(LUU, "CIKX", QStringLiteral("G E R İ"));
    top->addWidget(CIKX);

    connect(RPRN1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RPRN1Click));
    connect(RPRN2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RPRN2Click));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::CIKXClick));
}

void TF4LS7::buildMain()
{
    PAA = ui::panel(this, "PAA");
    auto* grid = new QGridLayout(PAA);
    Label2 = ui::label(PAA, "Label2", bookTypeCaption(m_variant));
    grid->addWidget(Label2, 0, 0, 1, 4);

    Label1 = ui::label(PAA, "Label1", QStringLiteral("Resmi işlem Ay / Yıl"));
    // Pick-only: a month can only be one of the twelve items.
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << twoDigits(month);
    CRAY = ui::combo(PAA, "CRAY", months);
    CRAY->installEventFilter(this);
    CRYIL = ui::field(PAA, "CRYIL", 4);
    CRYIL->setReadOnly(true);
    CRYIL->setFocusPolicy(Qt::NoFocus);
    CRYIL->setFixedWidth(CRYIL->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* month = new QHBoxLayout;
    month->addWidget(Label1);
    month->addWidget(CRAY);
    month->addWidget(CRYIL);
    month->addStretch();
    grid->addLayout(month, 1, 0, 1, 4);

    RBUT1 = ui::radio(PAA, "RBUT1", QStringLiteral("Resmi Kayıtların Oluşumu"));
    RBUT2 = ui::radio(PAA, "RBUT2", QStringLiteral("Resmi Kayıt Listesi"));
    RBUT3 = ui::radio(PAA, "RBUT3", QStringLiteral("Yevmiye Defteri "));
    RBUT4 = ui::radio(PAA, "RBUT4", QStringLiteral("Defter-i  Kebir"));
    m_lists = new QButtonGroup(this);
    int row = 2;
    for (QRadioButton* r : listRadios()) {
        m_lists->addButton(r);
        r->installEventFilter(this);
        grid->addWidget(r, row++, 0);
    }
    connect(RBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT1Click));
    connect(RBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT2Click));
    connect(RBUT3, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT3Click));
    connect(RBUT4, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT4Click));
    connect(CRAY, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS7::CRAYChange));

    // Output buttons; the list they show is the last one chosen.
    Panel2 = ui::panel(PAA, "Panel2");
    auto* outputs = new QHBoxLayout(Panel2);
    const bool spaced = m_variant == 2 || m_variant == 3;
    BUTEKRAN = ui::button(Panel2, "BUTEKRAN", spaced ? QStringLiteral("EKRAN ") : QStringLiteral("EKRAN"));
    BUTYAZ = ui::button(Panel2, "BUTYAZ", QStringLiteral("YAZICI"));
    BUTONIZLE = ui::button(Panel2, "BUTONIZLE", QStringLiteral("Önizleme"));
    for (QPushButton* b : {BUTEKRAN, BUTYAZ, BUTONIZLE})
        outputs->addWidget(b);
    if (m_variant == 1) {
        QFrame* numbers = ui::panel(Panel2, "PANMADNO");
        auto* choice = new QHBoxLayout(numbers);
        RMADVAR = ui::radio(numbers, "RMADVAR", QStringLiteral("Mad.var"));
        RMADYOK = ui::radio(numbers, "RMADYOK", QStringLiteral("Mad.yok"));
        choice->addWidget(RMADVAR);
        choice->addWidget(RMADYOK);
        outputs->addWidget(numbers);
        connect(RMADVAR, &QRadioButton::clicked, this, [this] { book.MADNO_YAZ = 1; });
        connect(RMADYOK, &QRadioButton::clicked, this, [this] { book.MADNO_YAZ = 0; });
    }
    grid->addWidget(Panel2, 2, 1, 4, 1);

    Label3 = ui::label(PAA, "Label3", QStringLiteral("Not:  Resmi Defter Çekmeden önce Mutlaka Kontrol Listesi Alınız.  "));
    grid->addWidget(Label3, 6, 0, 1, 4);

    PIKAZ = ui::panel(PAA, "PIKAZ");
    auto* message = new QHBoxLayout(PIKAZ);
    LLIKZ = ui::label(PIKAZ, "LLIKZ");
    TAMIKAZ = ui::button(PIKAZ, "TAMIKAZ", QStringLiteral("Tamam"));
    message->addWidget(LLIKZ);
    message->addWidget(TAMIKAZ);
    connect(TAMIKAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::TAMIKAZClick));
    grid->addWidget(PIKAZ, 2, 2, 2, 2);

    PANMAD = ui::panel(PAA, "PANMAD");
    auto* start = new QHBoxLayout(PANMAD);
    LLMD = ui::label(PANMAD, "LLMD", QStringLiteral("Bu Ayın Başlangıç Madde  Numarası"));
    EMADNO = ui::field(PANMAD, "EMADNO", 9);
    EMADNO->installEventFilter(this);
    EMADNO->setFixedWidth(EMADNO->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    TAMMAD = ui::button(PANMAD, "TAMMAD", QStringLiteral("Tamam"));
    start->addWidget(LLMD);
    start->addWidget(EMADNO);
    start->addWidget(TAMMAD);
    connect(TAMMAD, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::TAMMADClick));
    grid->addWidget(PANMAD, 4, 2, 2, 2);

    PANSAYFA = ui::panel(PAA, "PANSAYFA");
    grid->addWidget(PANSAYFA, 7, 0, 1, 2);
    EHAZ = ui::field(PAA, "EHAZ");
    EHAZ->setReadOnly(true);
    grid->addWidget(EHAZ, 7, 2, 1, 2);
    grid->setColumnStretch(3, 1);
}

QList<QRadioButton*> TF4LS7::listRadios() const { return {RBUT1, RBUT2, RBUT3, RBUT4}; }

// Showing: every show starts from the same state, whatever the last one left.
void TF4LS7::FormShow()
{
    ProgramState& s = state();
    book = BookState();
    setWindowTitle(ui::formCaption(QStringLiteral("F4ls7%1").arg(m_variant), QStringLiteral("  "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /   RESMİ  DEFTER  LİSTESİ   ( YEVMİYE,  "
                                                        "DEFTER-İ  KEBİR)")));
    if (m_variant == 1 || m_variant == 4)
        book.CIKTI_TURU = 1;
    if (m_variant == 1)
        book.ARALIK_TIPI = 1;
    // The class decides the variant: the menu hands over the same number.
    book.DEFTER_TIPI = m_variant;
    s.MOD_SECIM = 0;

    PAA->show();
    for (QWidget* w : {static_cast<QWidget*>(LBAS), static_cast<QWidget*>(PANSAYFA), static_cast<QWidget*>(EHAZ)})
        w->hide();
    book.FIRMA_KODU = threeDigits(s.FIRMA_NO);
    LFIR->setText(book.FIRMA_KODU + QStringLiteral("  ") + s.FIRMA_ADI);
    book.SUBAT_GUN = monthDaysText(2, s.CALISMA_YILI);

    db::Query& par = DM().Qfirpar;
    par.open(QStringLiteral("SELECT * FROM PARAM1 Order By PRKEY"));
    par.first();
    book.RESMI_AY = proposedOfficialMonth(int(par.integer(QStringLiteral("PRESSAY"))));
    CRYIL->setText(QString::number(s.CALISMA_YILI));
    {
        const QSignalBlocker quiet(CRAY);
        CRAY->setCurrentIndex(book.RESMI_AY - 1);
    }
    CRAY->setFocus();
    openTbres();

    db::Query& cash = DM().Qkasa;
    cash.open(QStringLiteral("Select * from PKASA order by PKSIR"));
    if (cash.locate(QStringLiteral("PKSIR"), 1)) {
        book.KASA_KODU = cash.text(QStringLiteral("PKHESKOD"));
        book.KASA_REF = cash.integer(QStringLiteral("PKHESREF"));
    }
    Q11.open(AccountNames::Q11Statement(m_variant));

    // Checking the radio is a click: the user's route is written again.
    setPrinterRoute(s.YAZICI_TIPI == 1 ? 1 : 0);
    if (m_variant == 1) {
        RMADVAR->setChecked(true);
        book.MADNO_YAZ = 1;
    }
    BUTSIL();
}

void TF4LS7::openTbres()
{
    Tbres.close();
    TbresName = OfficialRecords::tableName(book.RESMI_AY);
    Tbres.open(QStringLiteral("Select * from ") + TbresName + QStringLiteral(" order by RSIR"));
}

// Leaving and returning to the choice.
bool TF4LS7::listOnScreen() const { return DGRES->isVisible() || DGYEV->isVisible() || DGKEBIR->isVisible(); }

void TF4LS7::CIKXClick()
{
    if (listOnScreen()) {
        BUTSIL();
        CRAY->setFocus();
        PANEL_PR->show();
        return;
    }
    DM().Qfirpar.close();
    Tbres.close();
    reject();
}

void TF4LS7::BUTSIL()
{
    m_lists->setExclusive(false);
    for (QRadioButton* r : listRadios())
        r->setChecked(false);
    m_lists->setExclusive(true);
    for (QWidget* w : {static_cast<QWidget*>(LBAS), static_cast<QWidget*>(PANMAD), static_cast<QWidget*>(PIKAZ),
                       static_cast<QWidget*>(DGRES), static_cast<QWidget*>(DGYEV), static_cast<QWidget*>(DGKEBIR)})
        w->hide();
}

void TF4LS7::backToMonth()
{
    BUTSIL();
    CRAY->setFocus();
}

// Month and variant.
void TF4LS7::CRAYChange()
{
    book.RESMI_AY = CRAY->currentText().toInt();
    openTbres();
}

void TF4LS7::DEFTER_ILERI()
{
    const int next = nextBookVariant(book.DEFTER_TIPI);
    state().MOD_SECIM = next;
    DM().Qkom.execSql(QStringLiteral("Update PARAM1 set PRDEFTIP=%1 where PRKEY=1").arg(next));
}

// The list radios.
void TF4LS7::RBUT1Click()
{
    book.LISTE_SECIMI = 1;
    PANSAYFA->hide();
    LLIKZ->setText(QStringLiteral("Resmi Kayıtların Oluşumunu Mutlaka Çalıştırınız ...."));
    PANMAD->show();
    EMADNO->clear();
    OfficialRecords records(DM().Mcn1);
    EMADNO->setText(records.proposeStartNumber(book.RESMI_AY, state().CALISMA_YILI, [this](int counter) {
        EMADNO->setText(QString::number(counter));
        EMADNO->repaint();
    }));
    EMADNO->setFocus();
}

void TF4LS7::RBUT2Click()
{
    book.LISTE_SECIMI = 2;
    if (m_variant == 1)
        PANSAYFA->hide();
}

void TF4LS7::RBUT3Click() { book.LISTE_SECIMI = 3; }

void TF4LS7::RBUT4Click() { book.LISTE_SECIMI = 4; }

// The formation. The start number is checked before anything is written,
// so a refused number leaves the month's earlier records as they were.
void TF4LS7::TAMMADClick()
{
    const std::optional<int> start = OfficialRecords::readStartNumber(EMADNO->text());
    if (!start) {
        ui::Dialogs::message(QStringLiteral("Başlangıç madde numarası 0'dan büyük bir tam sayı olmalıdır ...."));
        EMADNO->setFocus();
        return;
    }
    // The panel stays up until the records are formed, so a refused
    // formation keeps what was typed.
    OfficialRecords(DM().Mcn1).form(CRAY->currentText().toInt(), *start, accountNames());
    PANMAD->hide();
    openTbres();
    LLIKZ->setText(QStringLiteral("Resmi  Kayıtlar  Oluşturulmuştur  ...."));
    PIKAZ->show();
    TAMIKAZ->setFocus();
}

void TF4LS7::TAMIKAZClick() { backToMonth(); }

AccountNames TF4LS7::accountNames()
{
    Q11.open(AccountNames::Q11Statement(m_variant));
    return AccountNames(Q11.rows(), m_variant);
}

QString TF4LS7::bookTable() const { return workTableName(QStringLiteral("GECMIZL"), state().KULLANICI_EK); }

namespace {

// The period dates of the program state are written with the date
// separator; their digits are what count.
QDate stateDate(const QString& text)
{
    return QDate::fromString(QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]"))),
                             QStringLiteral("ddMMyyyy"));
}

} // namespace

void TF4LS7::YEVMIYEHAZIRLIK()
{
    const ProgramState& s = state();
    const AccountNames names = accountNames();
    Journal journal(DM().Mcn1, DM().Mcn3, bookTable(), names, {stateDate(s.DONEM_BASI), stateDate(s.AY_SONU), s.YAZICI_TIPI});
    EHAZ->show();
    journal.YEVMIYEHAZIRLIK(book, [this](const QString& progress) {
        EHAZ->setText(progress);
        EHAZ->repaint();
    });
    Qlis.open(QLIS_SQL(bookTable(), book));
}

// The printer route: the choice is also the user's default.
void TF4LS7::RPRN1Click() { setPrinterRoute(0); }

void TF4LS7::RPRN2Click() { setPrinterRoute(1); }

void TF4LS7::setPrinterRoute(int route)
{
    (route == 1 ? RPRN2 : RPRN1)->setChecked(true);
    ProgramState& s = state();
    s.YAZICI_TIPI = route;
    DM().Qkom2.execSql(
        QStringLiteral("Update PARKUL set PKULPRN=%1 where PKULNO=%2").arg(route).arg(s.KULLANICI_EK.toInt()));
}

void TF4LS7::LFIRDblClick()
{
    FM().bindDatasets(FM().Lres, Qlis, QStringLiteral("Res_LISTE"));
    m_boundToHost = true;
    FM().designReport(journalDesignTemplate(m_variant, state().YAZICI_TIPI), this);
}

// Keys of the month box, the list radios and the start number; the double
// click on the company label.
bool TF4LS7::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LFIR && event->type() == QEvent::MouseButtonDblClick) {
        ui::runGuarded([this] { LFIRDblClick(); });
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    bool taken = false;
    ui::runGuarded([&] {
        if (watched == CRAY) {
            if (key == ui::vk::Escape) {
                CIKXClick();
                taken = true;
            } else if (key == ui::vk::PageUp || key == ui::vk::PageDown) {
                DEFTER_ILERI();
                CIKXClick();
                taken = true;
            }
        } else if (watched == EMADNO) {
            if (key == ui::vk::Enter) {
                TAMMADClick();
                taken = true;
            } else if (key == ui::vk::Escape) {
                backToMonth();
                taken = true;
            }
        } else if (key == ui::vk::Escape && (watched == RBUT2 || watched == RBUT3 || watched == RBUT4)) {
            CIKXClick();
            taken = true;
        }
    });
    return taken;
}

} // namespace vardos
