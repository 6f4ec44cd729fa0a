/*
 * Edits the general settings of the current company on one page and its backup settings on a
 * second page laid over the first. FormShow fills the year lists and switches, then showParameters
 * loads the period dates and book variant into m_parameters along with what the boxes show.
 * CIKXClick checks the boxes, stores the parameters, then the changed switches, and closes the
 * form only if nothing was refused. The second page works through PAN2, which writes its own row
 * when CIK2Click leaves it. Both pages take the working year, company and connection from the
 * shared program state and data module.
 */
#include "vardos/periodend/TF4YAR4.h"

#include "platform/format/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace vardos {

namespace {

// Two-digit months from first to 12, so an item's index is its month minus first. A first of 1
// gives "01" to "12"; a first of 0 gives 13 items with "00" at the top.
QStringList months(int first)
{
    QStringList items;
    for (int m = first; m <= 12; ++m)
        items << QString::number(m).rightJustified(2, QLatin1Char('0'));
    return items;
}

// Adds the placing to the helper of the same name; the ui:: qualifier in the body is what keeps it
// from calling itself.
QComboBox* typedCombo(QWidget* parent, const char* name, const QStringList& items, const QRect& place)
{
    QComboBox* c = ui::typedCombo(parent, name, items);
    c->setGeometry(place);
    return c;
}

QFrame* placedPanel(QWidget* parent, const char* name, const QRect& place)
{
    QFrame* p = ui::panel(parent, name);
    p->setGeometry(place);
    return p;
}

} // namespace

TF4YAR4::TF4YAR4(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4yar4"));
    setFixedSize(640, 470);

    // First page.
    LUU1 = placedPanel(this, "LUU1", QRect(8, 8, 624, 44));
    LFIR = ui::label(LUU1, "LFIR", {}, QRect(10, 10, 460, 24));
    CIKX = ui::button(LUU1, "CIKX", QStringLiteral("G e r i"), QRect(516, 8, 100, 28));
    PAN1 = placedPanel(this, "PAN1", QRect(8, 56, 624, 406));
    const auto caption = [](QWidget* parent, const QString& text, const QRect& place) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(place);
    };
    caption(PAN1, QStringLiteral("İşlem Yılı"), QRect(16, 14, 120, 24));
    EYIL = ui::field(PAN1, "EYIL");
    EYIL->setReadOnly(true);
    EYIL->setGeometry(140, 14, 80, 24);
    const QStringList noYes{QStringLiteral("Hayır"), QStringLiteral("Evet")};
    caption(PAN1, QStringLiteral("Mizan'da Muavin"), QRect(16, 46, 120, 24));
    CMUVMIZ = ui::combo(PAN1, "CMUVMIZ", noYes);
    CMUVMIZ->setGeometry(140, 46, 100, 24);
    caption(PAN1, QStringLiteral("Fiş'de Muavin"), QRect(16, 78, 120, 24));
    CMUVFIS = ui::combo(PAN1, "CMUVFIS", noYes);
    CMUVFIS->setGeometry(140, 78, 100, 24);
    caption(PAN1, QStringLiteral("Hp. Sıralama"), QRect(16, 110, 120, 24));
    CSIRA = ui::combo(PAN1, "CSIRA", {QStringLiteral("Kod"), QStringLiteral("Ad")});
    CSIRA->setGeometry(140, 110, 100, 24);

    QFrame* dates = placedPanel(PAN1, "PTARIH", QRect(16, 150, 300, 190));
    caption(dates, QStringLiteral("Dönem Tarihleri"), QRect(10, 6, 280, 24));
    // One row for each date, holding the addresses of the two member pointers that the loop fills.
    // The firstMonth values must agree with the low values in datePairs, which turns list indexes
    // back into months.
    const struct {
        QComboBox** month;
        const char* monthName;
        QComboBox** year;
        const char* yearName;
        QString text;
        int firstMonth;
    } pairs[] = {{&CBAY, "CBAY", &CBYIL, "CBYIL", QStringLiteral("Başlangıç Tarih"), 1},
                 {&CEAY, "CEAY", &CEYIL, "CEYIL", QStringLiteral("Bitiş Tarih"), 1},
                 {&CRESBAY, "CRESBAY", &CRESBYIL, "CRESBYIL", QStringLiteral("Resmi Başlangıç Tarih"), 0},
                 {&CRESEAY, "CRESEAY", &CRESEYIL, "CRESEYIL", QStringLiteral("Resmi Bitiş Tarih"), 0}};
    // The rows fall at 38, 74, 110 and 146; the last ends at 170, inside the frame's height of
    // 190.
    int top = 38;
    for (const auto& p : pairs) {
        caption(dates, p.text, QRect(10, top, 140, 24));
        *p.month = typedCombo(dates, p.monthName, months(p.firstMonth), QRect(154, top, 56, 24));
        *p.year = typedCombo(dates, p.yearName, {}, QRect(214, top, 76, 24));
        top += 36;
    }

    QFrame* books = placedPanel(PAN1, "PDEFTER", QRect(330, 150, 278, 190));
    caption(books, QStringLiteral("Resmi DEFTER TİPİ"), QRect(10, 6, 250, 24));
    const QString variants[] = {QStringLiteral("Kebir Tipi"), QStringLiteral("Kebir + Muavin"),
                                QStringLiteral("Kebir + Detay"), QStringLiteral("Kebir + Muavin + Detay"),
                                QStringLiteral("Detay Tipi")};
    // The array counts from 0 but names, handler and stored variant count from 1: RBUT[0] is
    // "RBUT1" and stands for variant 1.
    for (int i = 0; i < 5; ++i) {
        RBUT[i] = ui::radio(books, QStringLiteral("RBUT%1").arg(i + 1).toLatin1().constData(), variants[i]);
        RBUT[i]->setGeometry(16, 36 + 30 * i, 250, 24);
        connect(RBUT[i], &QRadioButton::clicked, this, [this, i] { RBUTClick(i + 1); });
    }
    BUT_YEDEK = ui::button(PAN1, "BUT_YEDEK", QStringLiteral("Yedek tanımlar"), QRect(16, 356, 160, 30));

    // Second page, in the place of the first.
    LUU2 = placedPanel(this, "LUU2", LUU1->geometry());
    LFIR2 = ui::label(LUU2, "LFIR2", {}, QRect(10, 10, 460, 24));
    CIK2 = ui::button(LUU2, "CIK2", QStringLiteral("G e r i"), QRect(516, 8, 100, 28));
    PAN2 = new ui::BackupPanel(this, "PAN2");
    PAN2->setGeometry(PAN1->geometry());
    // Leaving from inside the panel takes the same path as the CIK2 button, so the backup row is
    // written either way.
    PAN2->onLeave = [this] { CIK2Click(); };
    // Key presses in these boxes pass through eventFilter, which gives F5 and Escape their meaning
    // on the first page.
    for (QComboBox* c : {CMUVMIZ, CMUVFIS, CSIRA})
        c->installEventFilter(this);

    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4YAR4::CIKXClick));
    connect(BUT_YEDEK, &QPushButton::clicked, this, ui::guard(this, &TF4YAR4::BUT_YEDEKClick));
    connect(CIK2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR4::CIK2Click));
    connect(PAN2->YEDEKAL, &QPushButton::clicked, this, ui::guard(this, &TF4YAR4::YEDEKALClick));
}

// Showing: the first page with the stored settings; the pick list opens by
// code for this run of the program.

void TF4YAR4::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4yar4"), QStringLiteral("  "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /   GENEL  YARDIMCI  İŞLEMLER")));
    LFIR->setText(s.companyLabel());
    LFIR2->setText(s.companyLabel());
    LUU1->show();
    PAN1->show();
    LUU2->hide();
    PAN2->hide();
    const int y = s.CALISMA_YILI;
    EYIL->setText(QString::number(y));
    // The item order matters: index 0 is the working year and index 1 the year after, and
    // showParameters selects by these indexes. The lists must therefore be filled before it runs.
    // For 2024 the items are 2024 and 2025.
    for (QComboBox* c : {CBYIL, CEYIL, CRESBYIL, CRESEYIL}) {
        c->clear();
        c->addItems({QString::number(y), QString::number(y + 1)});
    }

    TDM& dm = DM();
    dm.Qgenpar.open(QStringLiteral("SELECT * FROM GENPAR1 order by GNKEY1"));
    dm.Qfirpar.open(QStringLiteral("SELECT * FROM PARAM1 order by PRKEY"));
    CMUVMIZ->setCurrentIndex(int(dm.Qgenpar.integer(QStringLiteral("GNMIZMUV"))));
    CMUVFIS->setCurrentIndex(int(dm.Qgenpar.integer(QStringLiteral("GNFISMUV"))));
    // The starting point is read back from the boxes and not from the row, so a stored value that
    // a box cannot show does not count as a change when saving.
    m_shownSwitches[0] = CMUVMIZ->currentIndex();
    m_shownSwitches[1] = CMUVFIS->currentIndex();
    showParameters();

    // The order is reset on each showing; index 0 stands for 1 here, and CIKXClick adds the 1
    // back.
    s.HESAP_SIRALAMA = 1;
    CSIRA->setCurrentIndex(0);
    CMUVMIZ->setFocus();
}

// The company's period dates and book variant as stored now. A save
// compares with what they showed: a stored value outside a box's choices
// shows as one of them, and is not written back unless the box is changed.

QList<TF4YAR4::DatePair> TF4YAR4::datePairs() const
{
    // The last value of each row is the lowest month allowed. It is 0 for the two official dates,
    // whose lists start at "00", and it serves both as the index offset and as the lower limit
    // when saving.
    return {{CBAY, CBYIL, QStringLiteral("PRBAY"), QStringLiteral("PRBYIL"), 1},
            {CEAY, CEYIL, QStringLiteral("PRSAY"), QStringLiteral("PRSYIL"), 1},
            {CRESBAY, CRESBYIL, QStringLiteral("PRESBAY"), QStringLiteral("PRESBYIL"), 0},
            {CRESEAY, CRESEYIL, QStringLiteral("PRESSAY"), QStringLiteral("PRESSYIL"), 0}};
}

// Runs when the form is shown and again after a refused store. Each run reads the row afresh, so
// the next save compares with the new values and the user's entries are replaced.
void TF4YAR4::showParameters()
{
    const int y = state().CALISMA_YILI;
    QStringList columns{QStringLiteral("PRDEFTIP")};
    for (const DatePair& p : datePairs())
        columns << p.monthColumn << p.yearColumn;
    m_parameters.read(DM().Mcn1, columns);
    for (const DatePair& p : datePairs()) {
        // A stored month outside the list shows the first item.
        const qint64 month = m_parameters.stored(p.monthColumn).toLongLong() - p.low;
        // With a low of 1, stored month 3 gives index 2, while a stored 0 gives -1 and falls back
        // to index 0, month 01. With a low of 0, a stored 0 is a real choice, "00".
        p.month->setCurrentIndex(month >= 0 && month < p.month->count() ? int(month) : 0);
        // Any stored year other than the next one shows as the working year: with 2024, a stored
        // 2025 selects index 1 and a stored 2020 shows 2024.
        p.year->setCurrentIndex(m_parameters.stored(p.yearColumn).toLongLong() == y + 1 ? 1 : 0);
        m_parameters.setShown(p.monthColumn, p.month->currentIndex() + p.low);
        m_parameters.setShown(p.yearColumn, p.year->currentIndex() == 1 ? y + 1 : y);
        m_parameters.group({p.monthColumn, p.yearColumn});
    }
    // A stored variant outside 1-5 is shown as 1, and saved as the variant
    // chosen.
    const qint64 stored = m_parameters.stored(QStringLiteral("PRDEFTIP")).toLongLong();
    m_variant = stored >= 1 && stored <= 5 ? int(stored) : 1;
    // setChecked does not emit clicked, so the handler connected in the constructor does not run
    // and m_variant has to be set separately above.
    for (int i = 0; i < 5; ++i)
        RBUT[i]->setChecked(i + 1 == m_variant);
}

// Saving the first page. Every box is checked before anything is written,
// so a refused month or year leaves both parameter rows as they were. Only
// what the user changed is written: a period date or variant that another
// terminal changed meanwhile (a year-end carried the year) is refused, and
// the page shows the stored values again.

void TF4YAR4::CIKXClick()
{
    const int y = state().CALISMA_YILI;
    const QList<DatePair> pairs = datePairs();
    for (const DatePair& p : pairs) {
        // The text is checked and not the index. An entry that is no whole number, or 13, is
        // refused for every date; 0 is refused for the first two dates and accepted for the
        // official ones.
        const std::optional<int> m = fmt::wholeNumber(p.month->currentText());
        if (!m || *m < p.low || *m > 12) {
            ui::Dialogs::error(QStringLiteral("Geçersiz ay : \"%1\"   ( %2 - 12 arası olmalı )")
                                   .arg(p.month->currentText().trimmed(), fmt::zeroPadded(p.low, 2)));
            p.month->setFocus();
            return;
        }
        m_parameters.setValue(p.monthColumn, *m);
    }
    for (const DatePair& p : pairs) {
        const std::optional<int> v = fmt::wholeNumber(p.year->currentText());
        if (!v) {
            ui::Dialogs::error(QStringLiteral("Geçersiz yıl : \"%1\"").arg(p.year->currentText().trimmed()));
            p.year->setFocus();
            return;
        }
        // A number outside the working year and the next is not refused but replaced by the
        // working year, and the box is updated to show what will be stored. With 2024, both 2023
        // and 2026 become 2024, and 2025 stays.
        const int year = *v < y || *v > y + 1 ? y : *v;
        p.year->setCurrentText(QString::number(year));
        m_parameters.setValue(p.yearColumn, year);
    }
    m_parameters.setValue(QStringLiteral("PRDEFTIP"), m_variant);

    TDM& dm = DM();
    // Stored before the switches, so a refusal here returns with GENPAR1 still untouched.
    if (!m_parameters.store(dm.Mcn1)) {
        ui::Dialogs::error(QStringLiteral("DÖNEM  BİLGİLERİ  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....\r\n\r\n"
                                          "Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor."));
        showParameters();
        return;
    }
    QStringList switches;
    const struct {
        QComboBox* box;
        const char* column;
    } switchBoxes[] = {{CMUVMIZ, "GNMIZMUV"}, {CMUVFIS, "GNFISMUV"}};
    // Collects an assignment for each switch that moved: setting only CMUVFIS to its second item
    // gives "GNFISMUV=1", and changing both joins two with a comma.
    for (int i = 0; i < 2; ++i)
        if (switchBoxes[i].box->currentIndex() != m_shownSwitches[i])
            switches << QStringLiteral("%1=%2").arg(QLatin1String(switchBoxes[i].column)).arg(switchBoxes[i].box->currentIndex());
    // With no change the list is empty, and an update without assignments would be invalid SQL.
    if (!switches.isEmpty())
        dm.Qkom2.execSql(QStringLiteral("Update GENPAR1 set %1 where GNKEY1=1").arg(switches.join(QLatin1Char(','))));
    // The sort order goes to the program state only; no column is written for it.
    state().HESAP_SIRALAMA = CSIRA->currentIndex() + 1;
    // Opened again after the writes, so that the shared queries do not keep the rows read before
    // the save.
    dm.Qgenpar.open();
    dm.Qfirpar.open();
    accept();
}

// The second page: the backup row of the company.

void TF4YAR4::BUT_YEDEKClick()
{
    LUU1->hide();
    PAN1->hide();
    LUU2->show();
    PAN2->show();
    PAN2->open(DM().Mcn1);
}

// Closes the whole form and not just the second page, without running CIKXClick. If YEDEK_YAZ
// returns false, the page stays open.
void TF4YAR4::CIK2Click()
{
    if (PAN2->YEDEK_YAZ(DM().Mcn1))
        accept();
}

// The backup uses the boxes as they stand, saved or not.
void TF4YAR4::YEDEKALClick()
{
    // A valid m_today takes the place of the system date.
    PAN2->takeBackup(DM().Mcn1.database(), state().serverLogin(), m_today.isValid() ? m_today : QDate::currentDate());
}

// Keys of the first page.

bool TF4YAR4::firstPageKey(int key)
{
    // Escape does the same as F5 here: it saves and closes, and does not discard the entries.
    if (key != ui::vk::F(5) && key != ui::vk::Escape)
        return false;
    CIKXClick();
    return true;
}

bool TF4YAR4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        bool taken = false;
        // The key path calls CIKXClick directly and not through the guarded button connection, so
        // runGuarded wraps it here. Keys that firstPageKey does not take go on to the base class.
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        // A refused save counts as taken: the key did its work.
        if (!ui::runGuarded([&] { taken = firstPageKey(key); }) || taken)
            return true;
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
