#include "vardos/shell/TF4MEN.h"

#include "platform/format/NumberFormat.h"
#include "platform/sys/HostAddress.h"
#include "platform/sys/Paths.h"
#include "platform/sys/SingleCopy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ModalRunner.h"
#include "vardos/shell/PeriodDates.h"
#include "vardos/shell/ProgramState.h"
#include "vardos/shell/StartConfig.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4GIR.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vardos {

TF4MEN::TF4MEN(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F4MEN"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    LIP = new QLabel(central);
    LIP->setObjectName(QStringLiteral("LIP"));
    LFIR = new QLabel(central);
    LFIR->setObjectName(QStringLiteral("LFIR"));
    layout->addWidget(LFIR);
    layout->addStretch();
    layout->addWidget(LIP);
    setCentralWidget(central);
    resize(800, 600);
}

TF4MEN::~TF4MEN() = default;

bool TF4MEN::FormCreate()
{
    ProgramState& s = state();

    // "," decimal mark, "." thousands mark, dd.mm.yyyy, whatever the system says.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString shortDateFormat = QStringLiteral("dd.MM.yyyy");

    YIL = QString::number(QDate::currentDate().year());
    s.BASLIK_METNI = QStringLiteral("ZEVRA BİLGİSAYAR");
    setWindowTitle(QStringLiteral("Frm : [ F4MEN ]   ZEVRA BİLGİSAYAR  /  MUHASEBE ANA MENU"));

    m_singleCopy = std::make_unique<sys::SingleCopy>(QStringLiteral("Vardos"));
    if (!m_singleCopy->acquired()) {
        ui::Dialogs::message(QStringLiteral("Program şu an çalışmakta."));
        return false;
    }

    const QString address = sys::hostIPv4();
    LIP->setText(address.isEmpty() ? QStringLiteral("...") : QStringLiteral("Ip: ") + address);

    s.PROGRAM_DIZINI = QDir::currentPath();
    s.SUNUCU_YOLU = s.PROGRAM_DIZINI;
    s.DB_ONEK = StartConfig::readPrefix(s.PROGRAM_DIZINI);

    s.FIRMA_SECILDI = 0;
    s.YAZICI_TIPI = 0;
    s.ALTER_GOSTER = 0;
    s.KDV_MODU = 2;
    s.HESAP_SIRALAMA = 1;
    s.ANA_TERMINAL = 1;
    s.DB_SUNUCU = QStringLiteral("127.0.0.1");
    s.DB_KULLANICI = QStringLiteral("root");
    s.DB_SIFRE.clear();
    s.DB_KOK = s.DB_ONEK.isEmpty() ? QStringLiteral("MUH") : s.DB_ONEK + QStringLiteral("MUH");

    const StartConfig config = StartConfig::read(s.PROGRAM_DIZINI);
    if (config.hostGiven) {
        s.SUNUCU_YOLU = config.host;
        s.DB_SUNUCU = config.host;
    }
    s.DB_KULLANICI = config.user;
    s.DB_SIFRE = config.password;

    s.FONK_DOSYASI = sys::existsNoCase(s.PROGRAM_DIZINI + QStringLiteral("/Fonk.txt")) ? 1 : 0;
    if (isTerminalPath(s.SUNUCU_YOLU))
        s.ANA_TERMINAL = 0;

    s.GIRIS_DURUM = 0;
    s.GECIS_KODU = 0;
    s.MOD_SECIM = 0;
    s.FIS_MODU = 0;
    s.FIRMA_NO = 0;
    s.GECIS_FIS_NO = 0;
    s.KULLANICI_NO = 1;
    s.FIRMA_ADI.clear();
    s.KULLANICI_ADI.clear();
    s.KULLANICI_EK = QStringLiteral("01");

    s.TARIH_AYRACI = QDate::currentDate().toString(shortDateFormat).contains('.') ? QStringLiteral(".")
                                                                                  : QStringLiteral("/");
    const QString sample = fmt::formatFloat(QStringLiteral("###,###.##"), 1234567890.12).trimmed();
    const auto commas = sample.count(','), points = sample.count('.');
    if (commas > points)
        s.BINLIK_AYRACI = QStringLiteral(",");
    else if (points > commas)
        s.BINLIK_AYRACI = QStringLiteral(".");
    return true;
}

void TF4MEN::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        ui::runGuarded([this] { FormShow(); });
}

void TF4MEN::FormShow()
{
    ProgramState& s = state();
    if (s.GIRIS_DURUM == 0) {
        TF4GIR login(this);
        ui::runModal(login);
    }
    if (s.GIRIS_DURUM == 0) {
        // Queued, so that it also ends the program when the menu is shown
        // before the message loop runs.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    s.GIRIS_DURUM += 1;
}

bool TF4MEN::FF4Click()
{
    ProgramState& s = state();
    {
        TF4FIR form(this);
        ui::runModal(form);
    }
    if (s.GIRIS_DURUM == 999999)
        return false;
    LFIR->setText(s.companyLabel());
    computePeriodDates(s);
    if (s.HESAP_SIRALAMA == 0)
        s.HESAP_SIRALAMA = 1;
    return true;
}

} // namespace vardos
