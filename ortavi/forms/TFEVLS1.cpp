/*
 * Shows the room revenue of one day as a grid with totals, and prints the same figures. EKRANClick
 * is the single place that reads: it fills m_revenue, and the grid, the total fields and the
 * report are all drawn from that copy. The report path runs EKRANClick again before laying out its
 * bands, so paper and screen agree. Opening the form only resets the date and the totals; the list
 * is read on request.
 */
#include "ortavi/forms/TFEVLS1.h"

#include "ortavi/core/TDM.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ortavi {

namespace {

const QString Total = QStringLiteral("###,###.##");

// The classes as the screen and the report name them.
const char16_t* const screenLabels[RoomRevenue::ClassCount] = {u"Nakit", u"Viza", u"Banka", u"Açık"};
const char16_t* const reportLabels[RoomRevenue::ClassCount] = {u"Nakit :", u"Viza : ", u"Banka :", u"Açık : "};

} // namespace

TFEVLS1::TFEVLS1(QWidget* parent)
    : ListFrame(parent, QStringLiteral("FEVLS1"), QStringLiteral("   "),
                QStringLiteral("ZEVRA KONAKLAMA /   ODA  HASILAT LİSTESİ "))
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dateBar());

    DG = new ui::ResultGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    // KODTIPX is no stored field: its text is worked out from KALALC and KODTIP of the same row
    // each time the grid asks. The lambda goes through DG, so it sees the rows last given to
    // setRows, and both fields must be in the query's result.
    DG->setColumns({{QStringLiteral("KBINA"), QStringLiteral("."), {}, 30},
                    {QStringLiteral("KODA"), QStringLiteral("ODA"), {}, 50},
                    {QStringLiteral("KAD"), QStringLiteral("  ADI"), {}, 150},
                    {QStringLiteral("KSOYAD"), QStringLiteral(" SOYADI"), {}, 150},
                    {QStringLiteral("KALBORC"), QStringLiteral("Oda Ücreti"), StoredAmount, 100},
                    {QStringLiteral("KALALC"), QStringLiteral(" Ödenen"), StoredAmount, 100},
                    {QStringLiteral("KODTIPX"), QStringLiteral("."), {}, 24, true, 10,
                     [this](int row) {
                         const db::ResultSet& rows = DG->resultModel()->rows();
                         return RoomRevenue::KODTIPX(rows.money(row, rows.requireColumn(QStringLiteral("KALALC"))),
                                                     rows.integer(row, rows.requireColumn(QStringLiteral("KODTIP"))));
                     }},
                    {QStringLiteral("KALBAK"), QStringLiteral(" BAKİYE"), StoredAmount, 100},
                    {QStringLiteral("KNBABA"), QStringLiteral(" Baba ADI"), {}, 150},
                    {QStringLiteral("KTEL1"), QStringLiteral(" Telefon"), {}, 150}});
    layout->addWidget(DG, 1);

    auto* totals = new QHBoxLayout;
    MEKISI = totalField(this, "MEKISI");
    MT1 = totalField(this, "MT1");
    MT2 = totalField(this, "MT2");
    MT3 = totalField(this, "MT3");
    totals->addWidget(ui::label(this, "LTOPLAM", QStringLiteral("Toplam")));
    totals->addWidget(MEKISI);
    totals->addWidget(ui::label(this, "LKISI", QStringLiteral("Kişi")));
    totals->addSpacing(40);
    for (QLineEdit* e : {MT1, MT2, MT3})
        totals->addWidget(e);
    totals->addStretch(1);
    layout->addLayout(totals);

    auto* classes = new QGridLayout;
    for (int c = 0; c < RoomRevenue::ClassCount; ++c) {
        const QByteArray n = QByteArray::number(c + 1);
        Lk[c] = ui::label(this, QByteArray("Lk" + n).constData());
        Lk[c]->setMinimumWidth(40);
        Lk[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Lt[c] = totalField(this, QByteArray("Lt" + n).constData());
        // Each class takes three grid columns: caption, count and amount. Class index 2, Banka,
        // sits in columns 6, 7 and 8. The stretch set after the loop goes to the first column
        // behind the last class and keeps the groups packed to the left.
        classes->addWidget(new QLabel(QString::fromUtf16(screenLabels[c]), this), 0, 3 * c);
        classes->addWidget(Lk[c], 0, 3 * c + 1);
        classes->addWidget(Lt[c], 0, 3 * c + 2);
    }
    classes->setColumnStretch(3 * RoomRevenue::ClassCount, 1);
    layout->addLayout(classes);
}

// Opening and keys.

void TFEVLS1::FormShow()
{
    // The totals are emptied but the grid is not touched and nothing is read until Enter or EKRAN
    // asks for the day.
    showToday();
    for (QLineEdit* e : {MEKISI, MT1, MT2, MT3})
        e->clear();
    for (int c = 0; c < RoomRevenue::ClassCount; ++c) {
        Lk[c]->clear();
        Lt[c]->clear();
    }
    ME1->setFocus();
}

// The result tells the caller whether the key was used. Digits and editing keys give false, so
// they still reach the date field.
bool TFEVLS1::fieldKeyDown(QWidget* field, int key)
{
    if (field != ME1)
        return false;
    if (key == ui::vk::Enter)
        EKRANClick();
    else if (key == ui::vk::Escape)
        CIKISClick();
    else
        return false;
    return true;
}

// The list.

void TFEVLS1::EKRANClick()
{
    // date() is evaluated before the read. If the text is no date the handler stops here, and
    // m_revenue, the grid and the totals keep their earlier contents.
    m_revenue = RoomRevenue::read(DM().MCN1, date());
    DG->setRows(m_revenue.rows);
    MEKISI->setText(QString::number(m_revenue.count));
    MT1->setText(fmt::formatMoney(Total, m_revenue.fee));
    MT2->setText(fmt::formatMoney(Total, m_revenue.paid));
    MT3->setText(fmt::formatMoney(Total, m_revenue.balance));
    // A class shows only when something was paid in it.
    for (int c = 0; c < RoomRevenue::ClassCount; ++c) {
        const RoomRevenue::ClassTotal& t = m_revenue.classes[c];
        Lk[c]->setText(t.amount.isZero() ? QString() : QString::number(t.count));
        Lt[c]->setText(t.amount.isZero() ? QString() : fmt::formatMoney(Total, t.amount));
    }
}

// The report.

void TFEVLS1::YAZICIClick()
{
    // The bands and rows have to be filled before the preview lays them out. A date that cannot be
    // read stops the handler here, so no preview opens.
    QR1BeforePrint();
    QR1Preview();
}

void TFEVLS1::QR1BeforePrint()
{
    // Reads again for the date now in ME1, which may have been changed since the list was last
    // shown; the heading prints that same text.
    EKRANClick();
    QR1Heading(QStringLiteral("YATAKHANE  HASILAT  LİSTESİ"), QStringLiteral("Tarih  : "), ME1->text());
    using report::Align;
    // The head "Oda No" is 16 wide over a column of only 4, so it also covers KODA, which starts
    // at 4 and has no head of its own.
    QR1Columns({{QStringLiteral("KBINA"), QStringLiteral("Oda No"), 0, 4, Align::Left, 16},
                {QStringLiteral("KODA"), {}, 4, 10},
                {QStringLiteral("KAD"), QStringLiteral("ADI"), 16, 28},
                {QStringLiteral("KSOYAD"), QStringLiteral("SOYADI"), 45, 30},
                {QStringLiteral("KALBORC"), QStringLiteral("Oda Ücreti"), 76, 21, Align::Right},
                {QStringLiteral("KALALC"), QStringLiteral(" Ödenen"), 98, 21, Align::Right},
                {QStringLiteral("KALBAK"), QStringLiteral("BAKİYE"), 120, 21, Align::Right},
                {QStringLiteral("KNBABA"), QStringLiteral("Baba Adı"), 143, 23},
                {QStringLiteral("KTEL1"), QStringLiteral("Telefon"), 167, 23}});
    // No calculated columns are passed, as the report has no KODTIPX column.
    QR1.rows = reportRows(m_revenue.rows);

    QStringList labels, classes;
    // A class without payments keeps its label and gets an empty value, so labels and values stay
    // paired by position for summaryLines.
    for (int c = 0; c < RoomRevenue::ClassCount; ++c) {
        const RoomRevenue::ClassTotal& t = m_revenue.classes[c];
        labels << QString::fromUtf16(reportLabels[c]);
        classes << (t.amount.isZero() ? QString()
                                      : fmt::formatMoney(Total, t.amount) + QStringLiteral(" TL  / ") + QString::number(t.count));
    }
    // The three sums repeat the x positions 76, 98 and 120 and the width 21 of the fee, paid and
    // balance columns, so each stands under its own column. Move a column and its sum has to move
    // too.
    QList<report::BandText> summary{{0, 2, 28, QStringLiteral("Toplam Kişi  : "), Align::Right, true, 9, 5},
                     {29, 2, 15, QString::number(m_revenue.count), Align::Left, true, 9, 5},
                     {76, 2, 21, fmt::formatMoney(Total, m_revenue.fee), Align::Right, true, 9, 5},
                     {98, 2, 21, fmt::formatMoney(Total, m_revenue.paid), Align::Right, true, 9, 5},
                     {120, 2, 21, fmt::formatMoney(Total, m_revenue.balance), Align::Right, true, 9, 5}};
    // The class lines start at y 9, below the totals row at y 2.
    QR1Summary(summary + summaryLines(0, 9, 28, 60, labels, classes));
}

} // namespace ortavi
