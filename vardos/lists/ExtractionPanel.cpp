/*
 * Lets the user choose voucher rows, list them in a grid, export them to a workbook or have
 * document numbers and names extracted into them. The radio buttons write straight into m_choice
 * and m_mode, and the handlers read these two rather than the buttons. m_choice is turned into SQL
 * by extractionSelect for both grid and workbook, and it also steers runDocumentExtraction, so the
 * three work on the same selection rules. open() has to run before an export, as it supplies the
 * company number and label; a finished run ends by listing again through Filtre1.
 */
#include "vardos/lists/ExtractionPanel.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

// Building the panel
ExtractionPanel::ExtractionPanel(db::Connection& company, QWidget* parent)
    : QFrame(parent), Qh1(company), m_company(company)
{
    setObjectName(QStringLiteral("PA1"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);

    // Each group of radios is a frame of its own, so the groups stay exclusive apart.
    auto* options = new QHBoxLayout;
    layout->addLayout(options);
    auto group = [this, options](const char* name, const QList<QRadioButton*>& radios) {
        auto* frame = ui::panel(this, name);
        auto* column = new QVBoxLayout(frame);
        for (QRadioButton* r : radios) {
            // radio() creates the button as a child of the panel. Qt makes radio buttons exclusive
            // among siblings of one parent, so without this move a click on a side would also
            // uncheck the mode, list choice and order.
            r->setParent(frame);
            column->addWidget(r);
        }
        column->addStretch();
        options->addWidget(frame);
    };
    RBS1 = radio("RBS1", QStringLiteral("Satış"), &m_choice.side, 1);
    RBS2 = radio("RBS2", QStringLiteral("Alış"), &m_choice.side, 2);
    group("PBS", {RBS1, RBS2});
    RHB1 = radio("RHB1", QStringLiteral("hazırlık ( 1.Filtre) "), &m_mode, 1);
    RHB2 = radio("RHB2", QStringLiteral("hazırlık (Açıklama Filtre)"), &m_mode, 2);
    group("PHB", {RHB1, RHB2});
    RLS1 = radio("RLS1", QStringLiteral("Tüm liste"), &m_choice.listChoice, 1);
    RLS2 = radio("RLS2", QStringLiteral("Belno var"), &m_choice.listChoice, 2);
    RLS3 = radio("RLS3", QStringLiteral("Belno yok"), &m_choice.listChoice, 3);
    group("PLS", {RLS1, RLS2, RLS3});
    RBSIR1 = radio("RBSIR1", QStringLiteral("Firma sıralı"), &m_choice.order, 1);
    RBSIR2 = radio("RBSIR2", QStringLiteral("Tarih sıralı"), &m_choice.order, 2);
    group("PSIR", {RBSIR1, RBSIR2});

    auto* actions = new QGridLayout;
    options->addLayout(actions);
    YISLEM = ui::button(this, "YISLEM", QStringLiteral("İşlem"));
    YLISTE = ui::button(this, "YLISTE", QStringLiteral("Göster"));
    LISEXCEL1 = ui::button(this, "LISEXCEL1", QStringLiteral("Excel"));
    LISX = ui::label(this, "LISX", QStringLiteral("İslem"));
    Esay = ui::field(this, "Esay");
    Esay->setReadOnly(true);
    E1 = ui::field(this, "E1");
    E1->setReadOnly(true);
    actions->addWidget(YISLEM, 0, 0);
    actions->addWidget(YLISTE, 0, 1);
    actions->addWidget(LISEXCEL1, 0, 2);
    actions->addWidget(LISX, 1, 0);
    actions->addWidget(ui::label(this, "LADET", QStringLiteral("Adet")), 1, 1);
    actions->addWidget(Esay, 1, 2);
    actions->addWidget(E1, 2, 0, 1, 3);
    options->addStretch();
    connect(YISLEM, &QPushButton::clicked, this, ui::guard(this, &ExtractionPanel::YISLEMClick));
    connect(YLISTE, &QPushButton::clicked, this, ui::guard(this, &ExtractionPanel::YLISTEClick));
    connect(LISEXCEL1, &QPushButton::clicked, this, ui::guard(this, &ExtractionPanel::LISEXCEL1Click));

    DGGEC = new ui::DataGrid(this);
    DGGEC->setObjectName(QStringLiteral("DGGEC"));
    const QString amount = QStringLiteral("###,##0.00");
    // The grid is tied to Qh1 once, here; later listings change the SQL of that same dataset. The
    // field names are MASHAR columns, which the "Select *" of extractionSelect delivers.
    DGGEC->setDataset(Qh1, {{.field = QStringLiteral("HM11"), .title = QStringLiteral("M11"), .width = 40},
                            {.field = QStringLiteral("HM12"), .title = QStringLiteral("M12"), .width = 50},
                            {.field = QStringLiteral("HM13"), .title = QStringLiteral("M13"), .width = 50},
                            {.field = QStringLiteral("HFIS"), .title = QStringLiteral("FişNo"), .width = 50},
                            {.field = QStringLiteral("HTAR"), .title = QStringLiteral("Tarih"), .width = 75},
                            {.field = QStringLiteral("HAC"), .title = QStringLiteral("Açıklama"), .width = 220},
                            {.field = QStringLiteral("HBELNO"), .title = QStringLiteral("BelNo"), .width = 70},
                            {.field = QStringLiteral("HESAD"), .title = QStringLiteral("Firma"), .width = 160},
                            {.field = QStringLiteral("HBORC"), .title = QStringLiteral("Borç"), .pattern = amount, .width = 90},
                            {.field = QStringLiteral("HALCK"), .title = QStringLiteral("Alacak"), .pattern = amount, .width = 90}});
    // The grid alone has a stretch factor, so it takes the spare height.
    layout->addWidget(DGGEC, 1);
    hide();
}

// The lambda keeps the raw pointer `state`, so it must point to something that lives as long as
// the button; the callers pass members of this panel. A click on "Alış", for example, stores 2 in
// m_choice.side.
QRadioButton* ExtractionPanel::radio(const char* name, const QString& caption, int* state, int value)
{
    QRadioButton* r = ui::radio(this, name, caption);
    connect(r, &QRadioButton::clicked, this, [state, value] { *state = value; });
    return r;
}

// Opening
void ExtractionPanel::open(int companyNo, const QString& companyLabel)
{
    m_companyNo = companyNo;
    m_companyLabel = companyLabel;
    // clicked is not emitted by setChecked, so checking the start buttons below leaves the state
    // untouched. The values are therefore reset here by hand, and the two must agree: side 1 with
    // RBS1, mode 1 with RHB1, list choice 1 with RLS1, order 1 with RBSIR1.
    m_choice = ExtractionChoice{};
    m_mode = 1;
    for (QRadioButton* r : {RBS1, RHB1, RLS1, RBSIR1})
        r->setChecked(true);
    LISX->setText(QStringLiteral("İslem"));
    E1->clear();
    Esay->clear();
    show();
    raise();
}

// The control list
void ExtractionPanel::Filtre1()
{
    Qh1.close();
    Qh1.setSql(extractionSelect(m_choice));
    Qh1.open();
    Qh1.first();
    Esay->setText(QString::number(Qh1.recordCount()));
}

void ExtractionPanel::LISEXCEL1Click()
{
    // The grid's row is noted before the export, to be restored after it.
    const int row = Qh1.recNo();
    // The rows are selected anew from the current choice rather than taken from the grid, so an
    // export works even when nothing has been listed yet.
    const db::ResultSet rows = m_company.select(extractionSelect(m_choice));
    exportFixedWorkbook(extractionWorkbook(rows, m_choice.side, m_companyLabel), m_companyNo);
    // With no open list or no current row there is no position to go back to.
    if (Qh1.isOpen() && row >= 0)
        Qh1.moveTo(row);
    DGGEC->setFocus();
}

// The run: list only, or extract and list what was written
void ExtractionPanel::YISLEMClick()
{
    // Mode 1 writes nothing to MASHAR: it resets the list choice to all rows and shows the list.
    if (m_mode == 1) {
        m_choice.listChoice = 1;
        Filtre1();
        return;
    }
    E1->clear();
    LISX->setText(QStringLiteral("İslem"));
    // The run calls back on this thread between its steps and ignores the event loop meanwhile, so
    // repaint() draws the text at once where update() would wait until the end. An exception from
    // the run skips the listing and the caption change below.
    runDocumentExtraction(m_company, m_choice, [this](int, int, const QString& item) {
        E1->setText(item);
        E1->repaint();
    });
    // The same choice is applied to the texts as now stored. With list choice 3, a row that has
    // just received a number no longer matches HBELNO='' and is absent from this list.
    Filtre1();
    LISX->setText(QStringLiteral("İşlem "));
}

} // namespace vardos
