/*
 * Shows a list of accounts and, for the current one, its statement on screen or as a print
 * preview. The list and the statement are two sets of widgets in one form, and the buttons hide
 * one set as they show the other. Both outputs go through DETAYHAZIRLA, which writes the current
 * account's statement to the user's GECFLIS work table; the grid then reads it through Qgechar,
 * while the report selects the same rows itself. The table therefore has to be written before
 * either of them reads it.
 */
#include "vardos/lists/TF4LS1.h"

#include "platform/format/DateText.h"
#include "platform/report/Dataset.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString amountPattern = QStringLiteral("###,##0.00");
const QString numberPattern = QStringLiteral("######");
// Must equal the default blankKind of the layout DETAYHAZIRLA uses, which it leaves unchanged;
// with another value the blank row would lose its rule on paper.
constexpr int blankKind = 50;

// The statement's rows: totals red; the rule before the total on paper.
RowKinds statementKinds()
{
    return RowKinds::standard().paper(blankKind, report::RowStyle{false, false, true});
}

QString statementSql(const QString& ek)
{
    // Serves grid and report alike. FIN1 has no column in either, but both take the row kind from
    // it, and FKNO keeps the rows in the order they were written.
    return QStringLiteral("Select FKNO,FSNO,FIN1,FACX1,FAC,FBORC,FALCK,FGBAK,FGBAKX from ")
           + workTableName(QStringLiteral("GECFLIS"), ek) + QStringLiteral(" order by FKNO");
}

} // namespace

TF4LS1::TF4LS1(QWidget* parent)
    : AccountListForm(parent), Qgechar(DM().Mcn3), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls1"));
    resize(900, 620);
    auto* layout = new QVBoxLayout(this);

    // The list view: company and unit on top, the account list, the buttons.
    addAccountList(layout, m_ek, [this] { HAZIRLIK(); }, amountPattern);

    EKRAN = ui::button(this, "EKRAN", QStringLiteral("Ekran"));
    YAZICI = ui::button(this, "YAZICI", QStringLiteral("Yazıcı"));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G E R İ"));
    LUY = listBar(this, "LUY", {EKRAN, YAZICI, nullptr, CIKX});
    layout->addWidget(LUY);

    // The statement view.
    LFIR2 = ui::label(this, "LFIR2");
    LH2 = ui::label(this, "LH2");
    DGCIK = ui::button(this, "DGCIK", QStringLiteral("G E Rİ"));
    LU2 = listBar(this, "LU2", {LFIR2, LH2, nullptr, DGCIK});
    layout->addWidget(LU2);

    DG2 = new ui::DataGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    // Only sets the query; DETAYHAZIRLA opens it the first time, once the table has been written.
    Qgechar.setSql(statementSql(m_ek));
    DG2->setDataset(Qgechar, {{.field = QStringLiteral("FACX1"), .title = QStringLiteral(" TARİH"), .width = 90},
                              {.field = QStringLiteral("FSNO"), .title = QStringLiteral("Fiş NO"), .pattern = numberPattern, .width = 60},
                              {.field = QStringLiteral("FAC"), .title = QStringLiteral(" AÇIKLAMA"), .width = 300},
                              {.field = QStringLiteral("FBORC"), .title = QStringLiteral("BORÇ"), .pattern = amountPattern, .width = 110},
                              {.field = QStringLiteral("FALCK"), .title = QStringLiteral("ALACAK"), .pattern = amountPattern, .width = 110},
                              {.field = QStringLiteral("FGBAK"), .title = QStringLiteral("BAKİYE"), .pattern = amountPattern, .width = 110},
                              {.field = QStringLiteral("FGBAKX"), .title = QStringLiteral("."), .width = 24}});
    // Odd records (the first, the third, ...) light yellow, even ones white.
    const RowKinds kinds = statementKinds();
    // `kinds` is captured by value because the grid calls this after the constructor has ended.
    // The background is replaced on every row, so of a kind's look only the other settings, such
    // as the red of total rows, remain.
    DG2->datasetModel()->setRowLook(QStringLiteral("FIN1"), [kinds](int row, const QVariant& k) {
        ui::RowLook look = kinds.gridLook(k);
        look.background = row % 2 == 0 ? QColor(255, 255, 204) : QColor(Qt::white);
        return look;
    });
    DG2->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DG2KeyDown(key); };
    layout->addWidget(DG2, 1);

    connect(CBR, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS1::CBRChange));
    connect(EKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS1::EKRANClick));
    connect(YAZICI, &QPushButton::clicked, this, ui::guard(this, &TF4LS1::YAZICIClick));
    connect(DGCIK, &QPushButton::clicked, this, ui::guard(this, &TF4LS1::DGCIKClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS1::CIKXClick));
}

// Show.

void TF4LS1::FormShow()
{
    const ProgramState& s = state();
    showListHead(QStringLiteral("F4ls1"), QStringLiteral("HESAP  DURUM  LİSTESİ"), {LFIR});
    LFIR2->setText(s.companyLabel(QStringLiteral("   ")));
    LU2->hide();
    DG2->hide();
    showUnits(CBR, readUnits(DM().Mcn1).units);
    panel->start();
}

// Preparing.

void TF4LS1::HAZIRLIK()
{
    AccountListOptions options;
    options.unit = CBR->currentText();
    options.from = fmt::parseDateText(m_periodStart);
    options.to = fmt::parseDateText(m_periodEnd);
    panel->fill(DM().Mcn1, options);
}

QVariant TF4LS1::current(const QString& field) const
{
    // An empty list gives an invalid QVariant, which converts to 0 or to an empty text, so callers
    // need no check of their own.
    return panel->Qtmiz.isEmpty() ? QVariant() : panel->Qtmiz.value(field);
}

void TF4LS1::DETAYHAZIRLA()
{
    StatementLayout layout;
    layout.table = workTableName(QStringLiteral("GECFLIS"), m_ek);
    // A reference of 0, which is also what an empty list gives, skips the voucher query. When the
    // carried amounts are zero as well, the statement has no rows, not even a total.
    const qint64 ref = current(QStringLiteral("KHESREF")).toLongLong();
    writeStatement(DM().Mcn3, layout, fmt::Money::fromDouble(current(QStringLiteral("KGBORC")).toDouble()),
                   fmt::Money::fromDouble(current(QStringLiteral("KGALCK")).toDouble()),
                   ref == 0 ? QVector<Movement>() : accountMovements(DM().Mcn1, ref));
    // The table was just rewritten under the same query, so a dataset that is already open must be
    // read again to show the new rows.
    if (Qgechar.isOpen())
        Qgechar.refresh();
    else
        Qgechar.open();
    Qgechar.first();
}

report::PageReport TF4LS1::QR1() const
{
    using report::Align;
    ListReport r;
    r.company = LFIR->text();
    r.title = QStringLiteral("Hesap Ekstresi");
    r.lines = {QStringLiteral("Hesap Kodu : ") + current(QStringLiteral("KHESKOD")).toString() + QStringLiteral("  ")
               + current(QStringLiteral("KHESAD")).toString()};
    // Each column starts where the one before it ends: 0 + 20 = 20, 20 + 14 = 34, and so on to 184
    // + 6 = 190. Widening one means moving all that follow.
    r.columns = {{QStringLiteral("Tarih"), QStringLiteral("FACX1"), 0, 20},
                 {QStringLiteral("Fiş No"), QStringLiteral("FSNO"), 20, 14, Align::Right, numberPattern},
                 {QStringLiteral("Açıklama"), QStringLiteral("FAC"), 34, 74},
                 {QStringLiteral("Borç"), QStringLiteral("FBORC"), 108, 26, Align::Right, amountPattern},
                 {QStringLiteral("Alacak"), QStringLiteral("FALCK"), 134, 26, Align::Right, amountPattern},
                 {QStringLiteral("Bakiye"), QStringLiteral("FGBAK"), 160, 24, Align::Right, amountPattern},
                 {QString(), QStringLiteral("FGBAKX"), 184, 6}};
    r.detailSize = 9;
    r.kindField = QStringLiteral("FIN1");
    r.kinds = statementKinds();
    // Runs its own select instead of going through Qgechar, which leaves the grid's current record
    // alone.
    return r.build(report::Dataset::fromResultSet(DM().Mcn3.select(statementSql(m_ek))));
}

// The two views.

void TF4LS1::EKRANClick()
{
    // Comes before the hiding, so if the writing throws, the list view is still complete.
    DETAYHAZIRLA();
    LUU->hide();
    LUY->hide();
    panel->hide();
    LH2->setText(current(QStringLiteral("KHESKOD")).toString() + QStringLiteral("  ")
                 + current(QStringLiteral("KHESAD")).toString());
    LU2->show();
    DG2->show();
    DG2->setFocus();
}

void TF4LS1::YAZICIClick()
{
    // Works from the list view; the two views are not switched for a preview.
    DETAYHAZIRLA();
    report::showPreview(QR1().paginate(), this);
}

void TF4LS1::DGCIKClick()
{
    LU2->hide();
    DG2->hide();
    LUU->show();
    LUY->show();
    panel->show();
    panel->DG->setFocus();
}

bool TF4LS1::DG2KeyDown(int key)
{
    // Escape does the same as the DGCIK button; every other key returns false.
    if (key != ui::vk::Escape)
        return false;
    DGCIKClick();
    return true;
}

} // namespace vardos
