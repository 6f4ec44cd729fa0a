/*
 * Searches stays by period, guest type and name ranges, and shows them as a detailed list or as
 * counts per type. The form moves between two states, filter and result, told apart only by
 * whether PEN1 is hidden. EKRANClick leads to a result, while CIKISClick on a result and a
 * completed YAZICIClick lead back through TEMIZLE, which resets the filter. SORGULA is the one
 * place that queries: it reads the filter fields, keeps the result in m_stays and fills the fields
 * of both result views, whichever is shown. The report relies on that, since it takes its totals
 * from the counts view even when the list is on screen.
 */
#include "ortavi/forms/TFEVLS3.h"

#include "ortavi/core/TDM.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortavi {

namespace {

// Label and field pairs side by side in a row of a grid.
void addRow(QGridLayout* grid, int row, QWidget* parent, const QList<std::pair<QString, QWidget*>>& pairs)
{
    // Each pair takes two columns, so a second pair has its label in column 2 and its field in
    // column 3. Rows with one pair and rows with two therefore line up.
    int column = 0;
    for (const auto& [caption, field] : pairs) {
        grid->addWidget(new QLabel(caption, parent), row, column++);
        grid->addWidget(field, row, column++);
    }
}

const QString Balance = QStringLiteral("###,##0.00");

} // namespace

TFEVLS3::TFEVLS3(QWidget* parent)
    : ListFrame(parent, QStringLiteral("FEVLS3"), QStringLiteral("   "),
                QStringLiteral("ZEVRA KONAKLAMA / ÖNCEDEN KALANLARIN LİSTESİ"), false)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    QLabel* title = ui::label(this, "LBASLIK", QStringLiteral("ÖNCEDEN  KALANLAR  LİSTESİ"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(title);
    top->addStretch(1);
    // These buttons come from the base class and are placed by hand, because this form builds its
    // own title row instead of calling dateBar.
    for (QPushButton* b : {EKRAN, YAZICI, CIKIS})
        top->addWidget(b);
    layout->addLayout(top);

    // The filter panel.
    PEN1 = new QWidget(this);
    PEN1->setObjectName(QStringLiteral("PEN1"));
    auto* filter = new QGridLayout(PEN1);
    // The entries of the three combos are tied to code by position. CB1 follows ListKind, CB2 is
    // cast to PastStays::Order, and CB3 becomes a type number by adding 1, so entries must not be
    // moved or inserted without changing SORGULA and TEMIZLE.
    CB1 = ui::combo(PEN1, "CB1", {QStringLiteral("Detaylı Liste"), QStringLiteral("İstatistik")});
    CB2 = ui::combo(PEN1, "CB2", {QStringLiteral("Tarih Sıralı"), QStringLiteral("İsim Sıralı"), QStringLiteral("Soyad Sıralı")});
    CB3 = ui::combo(PEN1, "CB3",
                {QStringLiteral("1-Üye"), QStringLiteral("2-Kamu Görevlisi"), QStringLiteral("3-Bakanlık Müfettişi"),
                 QStringLiteral("4-Diğer"), QStringLiteral("5-Kapsam Dışı"), QStringLiteral("6-KARMA")});
    EAD1 = ui::field(PEN1, "EAD1", 25);
    ESOY1 = ui::field(PEN1, "ESOY1", 25);
    EAD2 = ui::field(PEN1, "EAD2", 25);
    ESOY2 = ui::field(PEN1, "ESOY2", 25);
    ME2 = ui::field(PEN1, "ME2", 10);
    Picker2 = ui::datePicker(PEN1, "Picker2", ME2);
    // The inherited date field and its picker move into the filter panel, so that they hide and
    // show together with the other filter fields.
    ME1->setParent(PEN1);
    Picker1->setParent(PEN1);
    // A grid row built by addRow holds one widget per caption, so the date field and its picker
    // are wrapped in a box. The margins are zero to keep the box in line with the plain fields.
    auto dateWith = [this](QLineEdit* field, QDateEdit* picker) {
        auto* box = new QWidget(PEN1);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(field);
        row->addWidget(picker);
        return box;
    };
    addRow(filter, 0, PEN1, {{QStringLiteral("Liste Tipi"), CB1}});
    addRow(filter, 1, PEN1, {{QStringLiteral("Sıralama"), CB2}});
    addRow(filter, 2, PEN1, {{QStringLiteral("Üye Tipi"), CB3}});
    addRow(filter, 3, PEN1, {{QStringLiteral("Başlangıç AD"), EAD1}, {QStringLiteral("Başlangıç SOYAD"), ESOY1}});
    addRow(filter, 4, PEN1, {{QStringLiteral("Bitiş  AD"), EAD2}, {QStringLiteral("Bitiş  SOYAD"), ESOY2}});
    addRow(filter, 5, PEN1, {{QStringLiteral("Başlangıç TARİH"), dateWith(ME1, Picker1)}});
    addRow(filter, 6, PEN1, {{QStringLiteral("Bitiş TARİH"), dateWith(ME2, Picker2)}});
    PEN1->setMaximumWidth(700);
    layout->addWidget(PEN1);

    // The list gives the order in which the focus travels, and the same fields are then watched
    // for keys, so a field added to the filter belongs here too.
    const QList<QWidget*> chain{CB1, CB2, CB3, EAD1, ESOY1, EAD2, ESOY2, ME1, ME2};
    new ui::FocusChain(this, chain, true);
    for (QWidget* w : chain)
        watchKeys(w);
    // Picking a date moves on as if the field had been finished: from the begin date to the end
    // date, and from the end date back to the first combo.
    connect(Picker1, &QDateEdit::dateChanged, this, [this] { ME2->setFocus(); });
    connect(Picker2, &QDateEdit::dateChanged, this, [this] { CB1->setFocus(); });

    // The detailed list.
    DG = new ui::ResultGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setColumns({{QStringLiteral("KTAR"), QStringLiteral(" Tarih"), {}, 90},
                    {QStringLiteral("KAD"), QStringLiteral(" ADI"), {}, 140},
                    {QStringLiteral("KSOYAD"), QStringLiteral(" SOYADI"), {}, 140},
                    {QStringLiteral("KBINA"), QStringLiteral("."), {}, 30},
                    {QStringLiteral("KODA"), QStringLiteral("OdaNO"), {}, 55},
                    {QStringLiteral("KNDOGYER"), QStringLiteral("Doğ.Yeri"), {}, 110},
                    KNDTX(),
                    {QStringLiteral("KNBABA"), QStringLiteral(" Baba Adı"), {}, 120},
                    {QStringLiteral("KGOREV"), QStringLiteral(" Görevi"), {}, 140},
                    {QStringLiteral("KALBAK"), QStringLiteral(" BAKİYE"), StoredAmount, 100}});
    // With the list watched as well, Escape in it reaches fieldKeyDown and goes back to the
    // filter.
    watchKeys(DG);
    layout->addWidget(DG, 1);

    PALT = new QWidget(this);
    PALT->setObjectName(QStringLiteral("PALT"));
    auto* bottom = new QHBoxLayout(PALT);
    // Position t matches MK[t] and m_stays.types[t], so this order and that of longTypes below
    // must stay the same.
    static const char16_t* const shortTypes[5] = {u"Üye", u"KamuGör", u"Bak.Müf", u"Diğer", u"Kap.Dışı"};
    MEKISI = totalField(PALT, "MEKISI", 110);
    bottom->addWidget(new QLabel(QStringLiteral("TOPLAM"), PALT));
    bottom->addWidget(MEKISI);
    for (int t = 0; t < 5; ++t) {
        MK[t] = totalField(PALT, QByteArray("MK" + QByteArray::number(t + 1)).constData(), 110);
        bottom->addWidget(new QLabel(QString::fromUtf16(shortTypes[t]), PALT));
        bottom->addWidget(MK[t]);
    }
    METUT = totalField(PALT, "METUT");
    bottom->addWidget(new QLabel(QStringLiteral("BAKİYE"), PALT));
    bottom->addWidget(METUT);
    bottom->addStretch(1);
    layout->addWidget(PALT);

    // The counts.
    PIST = new QWidget(this);
    PIST->setObjectName(QStringLiteral("PIST"));
    auto* counts = new QGridLayout(PIST);
    static const char16_t* const longTypes[5] = {u"Üye", u"Kamu Görevlisi", u"Bakanlık Görevlisi", u"Diğer",
                                                 u"Kapsam Dışı"};
    // The five types take rows 0 to 4 of the grid; the total and the balance follow in rows 5 and
    // 6.
    for (int t = 0; t < 5; ++t) {
        MEK[t] = totalField(PIST, QByteArray("MEK" + QByteArray::number(t + 1)).constData());
        addRow(counts, t, PIST, {{QString::fromUtf16(longTypes[t]), MEK[t]}});
    }
    MEKTOP = totalField(PIST, "MEKTOP");
    MEKBAKIYE = totalField(PIST, "MEKBAKIYE");
    addRow(counts, 5, PIST, {{QStringLiteral("Toplam"), MEKTOP}});
    addRow(counts, 6, PIST, {{QStringLiteral("BAKİYE"), MEKBAKIYE}});
    PIST->setMaximumWidth(400);
    layout->addWidget(PIST);
    // Takes the free room only while the grid is hidden.
    layout->addStretch(0);
}

// The birth date as a date text; nothing for the "no date" values before 1900.
ui::GridColumn TFEVLS3::KNDTX() const
{
    // A birth date of 30.12.1899 gives an empty text, while 01.01.1900 is shown. The row is looked
    // up in DG also when the report asks, so DG must hold the same rows as m_stays; SORGULA sets
    // both.
    return {QStringLiteral("KNDTX"), QStringLiteral("Doğ.Tarihi"), {}, 90, true, 16, [this](int row) {
                const db::ResultSet& rows = DG->resultModel()->rows();
                const QDate birth = rows.date(row, rows.requireColumn(QStringLiteral("KNDOGTAR")));
                return birth.isValid() && birth.year() >= 1900 ? fmt::dateText(birth) : QString();
            }};
}

// Views.

void TFEVLS3::FormShow() { TEMIZLE(); }

// isHidden() tells whether the panel itself was hidden. isVisible() would also be false while the
// form around it is not on screen, and the filter would then pass for a result.
bool TFEVLS3::resultOnView() const { return PEN1->isHidden(); }

// Puts the form back into its filter state and discards what was entered. It serves the opening of
// the form, the return from a result and the end of printing.
void TFEVLS3::TEMIZLE()
{
    DG->hide();
    PALT->hide();
    PIST->hide();
    PEN1->show();
    CB1->setCurrentIndex(Detailed);
    CB2->setCurrentIndex(PastStays::ByDate);
    // The combo index is one less than the type number, the reverse of the + 1 in SORGULA.
    CB3->setCurrentIndex(PastStays::Mixed - 1);
    // SORGULA trims the names, so a field left with this single blank reaches the query as empty
    // text.
    for (QLineEdit* e : {EAD1, ESOY1, EAD2, ESOY2})
        e->setText(QStringLiteral(" "));
    // The default period is cut out of today's date text. From 15.06.2024, mid(2, 8) gives
    // ".06.2024" and the begin is 01.06.2024; mid(5, 5) gives ".2024" and the end is 31.12.2024.
    // This depends on the day.month.year layout with two-digit days and months.
    const QString today = fmt::dateText(QDate::currentDate());
    ME1->setText(QStringLiteral("01") + today.mid(2, 8));
    ME2->setText(QStringLiteral("31.12") + today.mid(5, 5));
    CB1->setFocus();
}

bool TFEVLS3::fieldKeyDown(QWidget* field, int key)
{
    // Escape works the same from every watched field; CIKISClick decides whether it means going
    // back to the filter or leaving the form.
    if (key == ui::vk::Escape) {
        CIKISClick();
        return true;
    }
    // F1 in the end date copies the begin date, a shortcut for a period of a single day.
    if (key == ui::vk::F(1) && field == ME2) {
        ME2->setText(ME1->text());
        CB1->setFocus();
        return true;
    }
    return false;
}

void TFEVLS3::EKRANClick()
{
    // With a result on view the request is ignored; a new search starts from the filter.
    if (resultOnView())
        return;
    // A filter that cannot be read keeps the filter on view.
    SORGULA();
    PEN1->hide();
    // The list goes with its totals bar, the statistics with the counts panel, so just one of the
    // two views is turned on.
    const bool detailed = CB1->currentIndex() == Detailed;
    DG->setVisible(detailed);
    PALT->setVisible(detailed);
    PIST->setVisible(!detailed);
    if (detailed)
        DG->setFocus();
}

void TFEVLS3::CIKISClick()
{
    // Leaving takes two steps from a result: the first returns to the filter, the second closes
    // through the base class.
    if (resultOnView())
        TEMIZLE();
    else
        ListFrame::CIKISClick();
}

// The query: the names are written back trimmed, and nothing is appended,
// so running it again lists the same rows.

void TFEVLS3::SORGULA()
{
    PastStays::Filter f;
    // The dates are read before any field is rewritten.
    f.begin = dateOf(ME1);
    f.end = dateOf(ME2);
    // Statistics count over all types, so the choice in CB3 is set aside for them. For the
    // detailed list, index 1, "2-Kamu Görevlisi", becomes type 2.
    f.type = CB1->currentIndex() == Statistics ? PastStays::Mixed : CB3->currentIndex() + 1;
    f.order = PastStays::Order(CB2->currentIndex());
    for (QLineEdit* e : {EAD1, ESOY1, EAD2, ESOY2})
        e->setText(e->text().trimmed());
    f.beginName = EAD1->text();
    f.endName = EAD2->text();
    f.beginSurname = ESOY1->text();
    f.endSurname = ESOY2->text();

    m_stays = PastStays::read(DM().MCN1, f);
    DG->setRows(m_stays.rows);
    // A balance of zero is shown as an empty field, not as 0.00.
    const QString balance = m_stays.balance.isZero() ? QString() : fmt::formatMoney(Balance, m_stays.balance);
    METUT->setText(balance);
    MEKBAKIYE->setText(balance);
    for (int t = 0; t < 5; ++t) {
        MK[t]->setText(QString::number(m_stays.types[t]));
        MEK[t]->setText(QString::number(m_stays.types[t]));
    }
    MEKISI->setText(QString::number(m_stays.total));
    MEKTOP->setText(QString::number(m_stays.total));
}

// The report; afterwards the form starts again from the filter.

void TFEVLS3::YAZICIClick()
{
    // SORGULA is called directly because EKRANClick does nothing while a result is on view.
    // Printing thus works from the filter as well as from a result, since the hidden filter fields
    // keep their values. TEMIZLE has to come last: it resets CB2, whose text goes into the
    // heading.
    SORGULA();
    QR1BeforePrint();
    QR1Preview();
    TEMIZLE();
}

void TFEVLS3::QR1BeforePrint()
{
    using report::Align;
    // The date in the heading is the day of printing, not the period searched; the extra line
    // names the chosen sort order.
    QR1Heading(QStringLiteral("ÖNCEDEN KALANLAR LİSTESİ"), QStringLiteral("Tarih  : "),
               fmt::dateText(QDate::currentDate()), {{0, 20, 60, CB2->currentText(), Align::Left, false, 9, 5}});
    // The columns differ from the grid's: KGORYER is only printed, while KBINA and KALBAK are only
    // on screen.
    QR1Columns({{QStringLiteral("KTAR"), QStringLiteral("Tarih"), 0, 17},
                {QStringLiteral("KAD"), QStringLiteral("Ad"), 18, 24},
                {QStringLiteral("KSOYAD"), QStringLiteral("Soyad"), 43, 23},
                {QStringLiteral("KODA"), QStringLiteral("OdaNo"), 67, 12, Align::Right},
                {QStringLiteral("KNDTX"), QStringLiteral("Doğ.Tar"), 80, 17},
                {QStringLiteral("KNDOGYER"), QStringLiteral("Doğ.Yeri"), 98, 20},
                {QStringLiteral("KGOREV"), QStringLiteral("Görevi"), 119, 24},
                {QStringLiteral("KGORYER"), QStringLiteral("Görev Yeri"), 144, 24},
                {QStringLiteral("KNBABA"), QStringLiteral("Baba Adı"), 169, 21}});
    QR1.rows = reportRows(m_stays.rows, {KNDTX()});
    // The totals come from the fields of the counts view, which SORGULA fills for both kinds of
    // list.
    QR1Summary(summaryLines(0, 2, 30, 20,
                            {QStringLiteral("Toplam :"), QStringLiteral("Üye :"), QStringLiteral("KamuGör : "),
                             QStringLiteral("Bakan.Müf :"), QStringLiteral("Diğer : "), QStringLiteral("Kap.Dışı : ")},
                            {MEKTOP->text(), MEK[0]->text(), MEK[1]->text(), MEK[2]->text(), MEK[3]->text(), MEK[4]->text()}));
}

} // namespace ortavi
