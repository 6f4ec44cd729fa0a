/*
 * Shows the guests of one night with counts by guest type, prints them, and creates the police
 * notification of that night. EKRANClick queries into m_guests and fills the grid and the totals;
 * YAZICIClick repeats that query before it lays out the report, which draws on the same rows and
 * total fields. The police file takes a separate path: it is built from the database, the night
 * and the entered time, not from the grid. When it has been written, its text and a result panel
 * take the grid's place until HTAMAMClick brings the grid back.
 */
#include "ortavi/forms/TFEVLS2.h"

#include "ortavi/core/DefaultUser.h"
#include "ortavi/core/PoliceFile.h"
#include "ortavi/core/TDM.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace ortavi {

namespace {

// The order is fixed by position: label t stands beside MK[t], which EKRANClick fills from
// m_guests.types[t]. Index 1, for example, is guest type 2, shown in the field named MK2. A
// reordered label would name the wrong count.
const char16_t* const typeLabels[5] = {u"Üye", u"Kamu.Gör", u"Bakan.Müf", u"Diğer", u"Kap.Dışı"};

} // namespace

TFEVLS2::TFEVLS2(QWidget* parent)
    : ListFrame(parent, QStringLiteral("FEVLS2"), QStringLiteral("   "),
                QStringLiteral("ZEVRA KONAKLAMA / KALANLARIN LİSTESİ"))
{
    auto* layout = new QVBoxLayout(this);
    MSA1 = ui::field(this, "MSA1", 20);
    MSA1->setMaximumWidth(90);
    BUTXML = ui::button(this, "BUTXML", QStringLiteral("EGM Oluştur"));
    watchKeys(MSA1);
    layout->addLayout(dateBar({ui::label(this, "LSAAT", QStringLiteral("Saat")), MSA1, BUTXML}));
    connect(BUTXML, &QPushButton::clicked, this, ui::guard(this, &TFEVLS2::BUTXMLClick));

    DG = new ui::ResultGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setColumns({{QStringLiteral("KBINA"), QStringLiteral("."), {}, 30},
                    {QStringLiteral("KODA"), QStringLiteral("ODA"), {}, 50},
                    {QStringLiteral("KAD"), QStringLiteral(" ADI"), {}, 140},
                    {QStringLiteral("KSOYAD"), QStringLiteral("SOYADI"), {}, 140},
                    KTIPX(),
                    {QStringLiteral("KGOREV"), QStringLiteral(" GÖREVİ"), {}, 150},
                    {QStringLiteral("KGORYER"), QStringLiteral(" GÖREV YERİ"), {}, 150},
                    {QStringLiteral("KNTCKM"), QStringLiteral("TC.KimNo"), {}, 110},
                    {QStringLiteral("KNBABA"), QStringLiteral("Baba Adı"), {}, 120},
                    {QStringLiteral("KTEL1"), QStringLiteral("Telefon"), {}, 120}});
    layout->addWidget(DG, 1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Memo1 has the same stretch as DG because the two share one place. A hidden widget takes no
    // room in a Qt layout, so whichever of them is shown fills the space.
    layout->addWidget(Memo1, 1);

    auto* totals = new QHBoxLayout;
    MEKISI = totalField(this, "MEKISI", 70);
    totals->addWidget(ui::label(this, "LTOPLAM", QStringLiteral("TOPLAM")));
    totals->addWidget(MEKISI);
    totals->addSpacing(30);
    for (int t = 0; t < 5; ++t) {
        // The field names count from 1 and the array from 0, so t = 0 gives MK1 and t = 4 gives
        // MK5.
        MK[t] = totalField(this, QByteArray("MK" + QByteArray::number(t + 1)).constData(), 70);
        totals->addWidget(new QLabel(QString::fromUtf16(typeLabels[t]), this));
        totals->addWidget(MK[t]);
    }
    totals->addStretch(1);
    layout->addLayout(totals);

    PANH = new QWidget(this);
    PANH->setObjectName(QStringLiteral("PANH"));
    auto* hash = new QHBoxLayout(PANH);
    EHASH = ui::field(PANH, "EHASH");
    EHASH->setReadOnly(true);
    EHASH->setMinimumWidth(300);
    HTAMAM = ui::button(PANH, "HTAMAM", QStringLiteral(" Ekran"));
    hash->addWidget(EHASH);
    LXML = new QLabel(PANH);
    LXML->setObjectName(QStringLiteral("LXML"));
    hash->addWidget(LXML);
    hash->addStretch(1);
    hash->addWidget(HTAMAM);
    layout->addWidget(PANH);
    connect(HTAMAM, &QPushButton::clicked, this, ui::guard(this, &TFEVLS2::HTAMAMClick));
}

// The guest type's short name, a calculated column of the grid and the report.
ui::GridColumn TFEVLS2::KTIPX() const
{
    // The function receives a row number and looks the guest type up in the rows of DG, even when
    // the report calls it. Row numbers therefore only agree while DG and m_guests hold the same
    // result, which EKRANClick ensures by setting both together.
    return {QStringLiteral("KTIPX"), QStringLiteral("  T i p "), {}, 90, true, 0, [this](int row) {
                const db::ResultSet& rows = DG->resultModel()->rows();
                return CurrentGuests::KTIPX(rows.integer(row, rows.requireColumn(QStringLiteral("KMISTIP"))));
            }};
}

// Opening and keys.

void TFEVLS2::FormShow()
{
    showToday();
    // The time is taken once, on opening, and then stands as ordinary text. BUTXMLClick passes
    // whatever is in the field at that moment, not the current time.
    MSA1->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    MEKISI->clear();
    for (QLineEdit* e : MK)
        e->clear();
    Memo1->hide();
    PANH->hide();
    DG->show();
    ME1->setFocus();
}

bool TFEVLS2::fieldKeyDown(QWidget* field, int key)
{
    // True means the key was used here, false that it was not. Escape leaves the form from either
    // field; Enter runs the query from the date, but from the time it only moves back to the date.
    if (key == ui::vk::Escape && (field == ME1 || field == MSA1))
        CIKISClick();
    else if (key == ui::vk::Enter && field == ME1)
        EKRANClick();
    else if (key == ui::vk::Enter && field == MSA1)
        ME1->setFocus();
    else
        return false;
    return true;
}

// The list.

void TFEVLS2::EKRANClick()
{
    // The result is kept in a member because the report prints these rows later, after this method
    // has returned.
    m_guests = CurrentGuests::read(DM().MCN1, date());
    DG->setRows(m_guests.rows);
    MEKISI->setText(QString::number(m_guests.count()));
    for (int t = 0; t < 5; ++t)
        MK[t]->setText(QString::number(m_guests.types[t]));
}

// The report, only for a night with guests.

void TFEVLS2::YAZICIClick()
{
    // The query runs again so that the report matches the date now in ME1, which may have been
    // changed since the list was shown. QR1BeforePrint must come before the preview, as it sets
    // the heading, columns, rows and summary.
    EKRANClick();
    if (m_guests.count() == 0)
        return;
    QR1BeforePrint();
    QR1Preview();
}

void TFEVLS2::QR1BeforePrint()
{
    using report::Align;
    QR1Heading(QStringLiteral("KALANLAR  LİSTESİ "), QStringLiteral("Tarih  : "), ME1->text());
    // The two numbers after a title are the start and the width: KAD starts at 14 and is 20 wide,
    // so it ends at 34, and KSOYAD starts at 35. KBINA and KODA meet at 4 without a gap, and KODA
    // has no title, so both stand under "Oda No".
    QR1Columns({{QStringLiteral("KBINA"), QStringLiteral("Oda No"), 0, 4, Align::Left, 13},
                {QStringLiteral("KODA"), {}, 4, 9},
                {QStringLiteral("KAD"), QStringLiteral("Adı"), 14, 20},
                {QStringLiteral("KSOYAD"), QStringLiteral("Soyadı"), 35, 20},
                {QStringLiteral("KTIPX"), QStringLiteral("Tip"), 56, 17},
                {QStringLiteral("KGOREV"), QStringLiteral("Görevi"), 74, 20},
                {QStringLiteral("KGORYER"), QStringLiteral("Görev yeri"), 95, 20},
                {QStringLiteral("KTEL1"), QStringLiteral("Telefon"), 116, 25},
                {QStringLiteral("KNBABA"), QStringLiteral("Baba Adı"), 142, 22},
                {QStringLiteral("KNTCKM"), QStringLiteral("TC.KimNo"), 165, 25}});
    QR1.rows = reportRows(m_guests.rows, {KTIPX()});
    // Titles and values are paired by position. The values come from the total fields on the form,
    // so EKRANClick must have filled them first.
    QR1Summary(summaryLines(0, 2, 30, 20,
                            {QStringLiteral("TOPLAM  :"), QStringLiteral("Üye :"), QStringLiteral("Kamu Görevlisi : "),
                             QStringLiteral("Bak.Müfettişi : "), QStringLiteral("Diğer :"), QStringLiteral("Kap.Dışı :")},
                            {MEKISI->text(), MK[0]->text(), MK[1]->text(), MK[2]->text(), MK[3]->text(), MK[4]->text()}));
}

// The police file: built once from the night's stays; each guest left out
// is reported, then both files are written, or neither.

void TFEVLS2::BUTXMLClick()
{
    // The date is read once and used for the whole file.
    const QDate night = date();
    const PoliceFile file(DM().MCN1, night, MSA1->text());
    for (const QString& message : file.leftOut())
        ui::Dialogs::message(message);
    const QString folder = DefaultUser::workFolder();
    // This path is only for the messages; write() is given the folder.
    const QString path = sys::shownPath(PoliceFile::xmlPath(folder));
    const QString failed = file.write(folder);
    // An empty text from write() means success; otherwise it is the reason, shown under the path.
    // Returning here leaves the grid, the memo and the result panel as they were.
    if (!failed.isEmpty()) {
        ui::Dialogs::error(path + QStringLiteral("   Dosyası Oluşturulamadı ....\n") + failed);
        return;
    }
    LXML->setText(path + QStringLiteral("   Dosyası Oluşturuldu"));
    DG->hide();
    // The body is held as bytes in ISO 8859-9, the Turkish Latin character set, and has to be
    // decoded with it for letters such as ş and ğ to show correctly. It is taken from the object
    // that was written, not read back from disk.
    Memo1->setPlainText(sys::decode(file.body(), sys::CodePage::Iso8859_9));
    Memo1->show();
    EHASH->setText(file.hash());
    PANH->show();
    EHASH->setFocus();
}

void TFEVLS2::HTAMAMClick()
{
    // Only visibility changes, so the grid comes back with the rows it had before and no query
    // runs.
    Memo1->hide();
    PANH->hide();
    DG->show();
}

} // namespace ortavi
