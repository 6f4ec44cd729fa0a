/*
 * Prints the voucher open in a form, either as a laser page laid out here or through a text
 * template on the report host. BUTYAZClick posts the line being typed, takes the totals, has
 * m_rows prepare the user's print table and opens Qlis on it; the output type in the program state
 * then picks printLaser or printText. Both read the same m_heading and Qlis, so these must be
 * filled before either runs. The output type is shared program state, which the radio buttons only
 * mirror.
 */
#include "vardos/vouchers/VoucherPrint.h"

#include "platform/format/NumberFormat.h"
#include "platform/report/PageOutput.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/TFM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace vardos {

namespace {

using report::Align;

const QString amountPattern = QStringLiteral("###,##0.00");

QString amountText(const QString& pattern, const fmt::Money& amount)
{
    // A zero amount prints as blank, not as 0,00.
    return amount.isZero() ? QString() : fmt::formatMoney(pattern, amount);
}

} // namespace

// The laser page.

report::PageReport voucherPage(const PrintHeading& heading, const report::Dataset& rows)
{
    const int kind = heading.summary.titleKind;
    report::PageReport r;
    r.pageHeader.height = 26;
    r.pageHeader.texts = {{0, 0, 190, heading.companyName, Align::Left, true, 11, 6},
                          {0, 7, 190, printTitle(kind), Align::Center, true, 11, 6},
                          {0, 13, 20, QStringLiteral("Tarih    : "), Align::Left, false, 9, 5},
                          {20, 13, 60, heading.dateText, Align::Left, false, 9, 5},
                          {0, 19, 20, QStringLiteral("Fiş No : "), Align::Left, false, 9, 5},
                          {20, 19, 60, heading.numberText, Align::Left, false, 9, 5}};
    r.pageHeader.lines = {{0, 25, 190, 25, 0.4}};
    r.name = QStringLiteral("Fiş ") + heading.numberText.trimmed();

    // Code, name, explanation, debit and credit across the 190 mm of the page.
    struct Column {
        QString heading, field;
        double x, width;
        Align align;
    };
    // Each column starts where the one before it ends: 0+36, 36+50, 86+56, 142+24, and 166+24
    // reaches 190. Changing one width means moving every column to its right and the totals below.
    const QList<Column> columns = {{QStringLiteral("Hesap Kodu"), QStringLiteral("KHESKOD"), 0, 36, Align::Left},
                                   {QStringLiteral("Hesap Adı"), QStringLiteral("KHESAD"), 36, 50, Align::Left},
                                   {QStringLiteral("A ç ı k l a m a"), QStringLiteral("KACX1"), 86, 56, Align::Left},
                                   {QStringLiteral("Borç"), QStringLiteral("KBORC"), 142, 24, Align::Right},
                                   {QStringLiteral("Alacak"), QStringLiteral("KALCK"), 166, 24, Align::Right}};
    r.columnHeader.height = 7;
    for (const Column& c : columns) {
        // Right alignment doubles as the mark of an amount column: such a column gets the money
        // pattern, so a text column should not be aligned right here.
        const bool amount = c.align == Align::Right;
        r.columnHeader.boxes.append({c.x, 0, c.width, 6, true});
        // Text is set in by 1 mm on both sides of its box, and the detail cells use the same inset
        // so that headings and values line up.
        r.columnHeader.texts.append({c.x + 1, 0, c.width - 2, c.heading, c.align, true, 9, 6});
        r.detail.columns.append({c.field, c.x + 1, c.width - 2, c.align, amount ? amountPattern : QString()});
    }
    r.detail.height = 4.5;
    r.detail.size = 8;
    // Ledger and sub-ledger rows bold; second sub-ledger rows and lines regular.
    r.rowStyle = [](const report::Dataset& data, int row) {
        const int level = data.value(row, QStringLiteral("KIN2")).toInt();
        return report::RowStyle{level == 1 || level == 2, false, false};
    };

    const fmt::Money cash = cashAmountOf(heading.summary);
    // Without a cash amount the line in words stays empty.
    const QString inWords = cash.isZero() ? QString() : TUTAR_YAZIYLA(cash) + QLatin1Char(' ') + cashPhrase(kind);
    r.summary.height = 50;
    r.summary.lines = {{0, 1, 190, 1, 0.4}};
    // The totals sit at 143 and 167 with width 22, the same place and width as the debit and
    // credit cells of the detail rows.
    r.summary.texts = {{100, 2, 42, QStringLiteral("Toplam : "), Align::Right, true, 9, 5},
                       {143, 2, 22, amountText(amountPattern, heading.summary.debit), Align::Right, true, 9, 5},
                       {167, 2, 22, amountText(amountPattern, heading.summary.credit), Align::Right, true, 9, 5},
                       {0, 9, 190, inWords, Align::Left, false, 9, 5}};
    const QStringList boxes = {QStringLiteral("Tanzim  Eden"), QStringLiteral("K o n t r o l "),
                               QStringLiteral("İ m z a l a r")};
    // Three signature boxes of 46 mm start at 0, 46 and 92 and end at 138. That leaves 4 mm before
    // the number and date box, which runs from 142 to 190.
    for (int i = 0; i < boxes.size(); ++i) {
        r.summary.boxes.append({i * 46.0, 17, 46, 30, false});
        r.summary.texts.append({i * 46.0 + 1, 18, 44, boxes[i], Align::Center, true, 9, 5});
    }
    r.summary.boxes.append({142, 17, 48, 30, false});
    r.summary.texts += {{143, 19, 46, QStringLiteral("Fiş Belge No : ") + heading.numberText, Align::Left, false, 9, 5},
                        {143, 26, 46, QStringLiteral("Tarih : ") + heading.dateText, Align::Left, false, 9, 5}};
    r.rows = rows;
    return r;
}

// The text route's header row.

QList<QPair<QString, QString>> textHeading(const PrintHeading& heading)
{
    // Each value is finished text, so blanks for zero amounts and the cash phrase are settled
    // here. Company number 7 goes out as 007.
    const PrintSummary& s = heading.summary;
    const fmt::Money cash = cashAmountOf(s);
    const QString pattern = QStringLiteral("###,###0.00");
    return {{QStringLiteral("FKOD"), fmt::zeroPadded(heading.companyNo, 3)},
            {QStringLiteral("FAD"), heading.companyName},
            {QStringLiteral("FA1"), printTitle(s.titleKind)},
            {QStringLiteral("FA2"), heading.dateText},
            {QStringLiteral("FA3"), heading.numberText},
            {QStringLiteral("FA4"), QStringLiteral("Borç")},
            {QStringLiteral("FA5"), QStringLiteral("Alacak")},
            {QStringLiteral("FA6"), amountText(pattern, s.debit)},
            {QStringLiteral("FA7"), amountText(pattern, s.credit)},
            {QStringLiteral("FA8"), cash.isZero() ? QString() : SAYI_NOKTALI(cash) + QLatin1Char(' ') + cashPhrase(s.titleKind)}};
}

// Attaching to a form.

VoucherPrint* VoucherPrint::attach(const VoucherPrintForm& form) { return new VoucherPrint(form); }

// The form is the QObject parent, so this object is destroyed with the form and the caller of
// attach does not delete it.
VoucherPrint::VoucherPrint(const VoucherPrintForm& form)
    : QObject(form.form), Qlis(DM().Mcn3), m_form(form), m_rows(DM().Mcn1, DM().Mcn3)
{
    setObjectName(QStringLiteral("VoucherPrint"));
    RPRN1 = ui::radio(form.printerPanel, "RPRN1", QStringLiteral("Lazer"));
    RPRN2 = ui::radio(form.printerPanel, "RPRN2", QStringLiteral("Text"));
    RPRN1->move(form.printerPlace);
    RPRN2->move(form.printerPlace + QPoint(0, 20));
    // Without focus of their own, the buttons can be clicked while the keyboard stays in the field
    // or grid cell being typed.
    for (QRadioButton* r : {RPRN1, RPRN2})
        r->setFocusPolicy(Qt::NoFocus);
    connect(RPRN1, &QRadioButton::clicked, this, ui::guard(this, &VoucherPrint::RPRN1Click));
    connect(RPRN2, &QRadioButton::clicked, this, ui::guard(this, &VoucherPrint::RPRN2Click));
    connect(form.BUTYAZ, &QPushButton::clicked, this, ui::guard(this, &VoucherPrint::BUTYAZClick));
    // The grid's print request runs the same steps as the print button.
    form.grid->onPrint = [this] { BUTYAZClick(); };
    // QLabel has no double-click signal, so the label is watched through an event filter; the form
    // is watched for being shown.
    form.LFIR->installEventFilter(this);
    form.form->installEventFilter(this);
    showOutputType();
}

VoucherPrint::~VoucherPrint()
{
    // The report host must not keep reading this form's rows once it is gone.
    if (m_boundToHost)
        FM().Lfis.unbind();
}

bool VoucherPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.LFIR && event->type() == QEvent::MouseButtonDblClick) {
        ui::runGuarded([this] { LFIRDblClick(); });
        return true;
    }
    // The output type can have changed while the form was hidden, so the radio buttons are set
    // again at each show. The event then goes on to normal handling.
    if (watched == m_form.form && event->type() == QEvent::Show)
        showOutputType();
    return QObject::eventFilter(watched, event);
}

// Printing: the line being typed is posted and the TL totals taken with the
// unit box on "TL"; an empty voucher prints nothing. A new line nothing was
// typed into stays as it is: it is no line of the voucher.
void VoucherPrint::BUTYAZClick()
{
    // Optional hook of the form, called before the lines are counted or posted.
    if (m_form.PENSIL)
        m_form.PENSIL();
    QComboBox* units = m_form.CBR;
    const int item = units->currentIndex();
    db::TableDataset& lines = m_form.grid->Tg;
    // An untouched new line is included in the record count and has to be taken off: three stored
    // lines and a blank one give 4 records but a count of 3.
    const bool blankNewLine = lines.state() == db::TableDataset::State::Insert && !lines.isModified();
    const int count = lines.recordCount() - (blankNewLine ? 1 : 0);
    LineTotals totals;
    {
        // Blocking the signals keeps handlers of the unit box from reacting to this temporary
        // switch. Item 0 is TL.
        const QSignalBlocker quiet(units);
        units->setCurrentIndex(0);
    }
    if (count > 0) {
        // Posting comes before TOPLAM so that the totals include the amounts just typed.
        if (!blankNewLine)
            m_form.grid->postCurrent();
        totals = m_form.TOPLAM();
    }
    {
        // Restored ahead of the return for an empty voucher, so the user's unit comes back in that
        // case too.
        const QSignalBlocker quiet(units);
        units->setCurrentIndex(item);
    }
    if (count == 0)
        return;

    const ProgramState& s = state();
    PrintVoucher voucher;
    voucher.lineTable = lines.table();
    // The user's suffix gives each user a print table of their own; with the suffix 07 it is
    // GECFLS07.
    voucher.printTable = QStringLiteral("GECFLS") + s.KULLANICI_EK;
    voucher.dateText = m_form.ME1->text();
    // The shown number may have leading zeros, and toInt reads it in base 10: 05301 becomes 5301.
    // Empty or non-numeric text gives 0.
    voucher.number = m_form.MNO->text().trimmed().toInt();
    voucher.cashSide = m_form.cashSide();
    voucher.cashKey = CashAccount::read(DM().Mcn1).PKHESKOD;
    voucher.GNFISMUV = readGNFISMUV(DM().Mcn2);
    voucher.debitTL = totals.debit;
    voucher.creditTL = totals.credit;
    voucher.DONEM_BASI = s.DONEM_BASI;
    voucher.CALISMA_YILI = s.CALISMA_YILI;
    // Qlis may still be open on this same table from the last print, so it is closed before
    // HAZIRLIK prepares the rows and opened again only afterwards.
    Qlis.close();
    m_heading = {s.FIRMA_NO, s.FIRMA_ADI, m_form.ME1->text(), m_form.MNO->text(), m_rows.HAZIRLIK(voucher)};
    Qlis.open(VoucherPrintRows::orderedRows(voucher.printTable));

    // 1 means text and any other value means laser, the same reading as in showOutputType.
    if (s.YAZICI_TIPI == 1)
        printText();
    else
        printLaser();
}

void VoucherPrint::printDirectly()
{
    m_direct = true;
    // Resets the flag however BUTYAZClick ends, including its early return for an empty voucher,
    // so the next press of the button previews again.
    const auto previewAgain = qScopeGuard([this] { m_direct = false; });
    BUTYAZClick();
}

void VoucherPrint::printLaser()
{
    m_pages = voucherPage(m_heading, report::Dataset::fromQuery(Qlis)).paginate();
    if (m_direct)
        report::Printing::print(m_pages);
    else
        report::showPreview(m_pages, m_form.form);
}

void VoucherPrint::printText()
{
    // Header values and rows must both be in place before the host shows the template.
    FM().fillHeader(textHeading(m_heading));
    bindHost();
    FM().showReport(QString::fromLatin1(textTemplate), m_direct, m_form.form);
}

void VoucherPrint::bindHost()
{
    FM().bindDatasets(FM().Lfis, Qlis, QStringLiteral("Fis_LISTE"));
    // Tells the destructor that the host now reads Qlis and has to be unbound.
    m_boundToHost = true;
}

// The designer sees the rows and header of the last print.
void VoucherPrint::LFIRDblClick()
{
    // Bound here as well, because the last print may have been a laser page, which does not bind
    // the host.
    bindHost();
    FM().designReport(state().YAZICI_TIPI == 1 ? QStringLiteral("Rapor_TxFis.fr3") : QStringLiteral("Rapor_Fis.fr3"),
                      m_form.form);
}

// The output type.

void VoucherPrint::chooseOutput(int type)
{
    // storeOutputType takes no argument, so the state must hold the new type before the hook runs.
    // Without a hook the choice goes straight to the user's row in PARKUL.
    state().YAZICI_TIPI = type;
    if (m_form.storeOutputType)
        m_form.storeOutputType();
    else
        DM().Mcn2.exec(QStringLiteral("Update PARKUL set PKULPRN=%1 where PKULNO=%2").arg(type).arg(state().KULLANICI_EK.toInt()));
}

// setChecked does not emit clicked, the signal the handlers are connected to, so showing the type
// does not store it again.
void VoucherPrint::showOutputType() { (state().YAZICI_TIPI == 1 ? RPRN2 : RPRN1)->setChecked(true); }

} // namespace vardos
