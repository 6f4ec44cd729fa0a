#pragma once

#include "platform/db/TableDataset.h"
#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/LineLookUp.h"
#include "vardos/vouchers/LineRules.h"
#include "vardos/vouchers/VoucherLine.h"

#include <QObject>
#include <QStringList>
#include <QVariantHash>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace db { class Connection; }
namespace ui { class DataGrid; }

namespace vardos {

// What differs between the entry form and the update form.
struct LineGridOptions {
    bool entryForm = true;        // remembered first account (F1/F2), copy panel (F4)
    int newLineGKHD = 0;
    QString descriptionHeading;
    QString netHeading;

    static LineGridOptions entry();
    static LineGridOptions update();
};

// The line grid of both voucher forms: the lines of one voucher in the
// user's work table (GECFGIR<nn> or GECFGUN<nn>), typed column by column
// with the account look-up, the counterparty look-up, per-line VAT and the
// keyboard of the voucher forms. The form places its widgets and answers
// its requests (save, delete line, cancel voucher, totals, side panels).
class VoucherLineGrid : public QObject {
    Q_OBJECT
public:
    enum Column { CMTL, CM11, CM12, CM13, CBELNO, CAC, CBELKOD, CBELTARX, CTUT, CKOR, CKHDX, CKDVT, CBORC, CALCK, CDRX };
    // Line state, as kept from the dataset.
    enum LineState { Inserting = 1, Editing = 2, Browsing = 3 };

    VoucherLineGrid(QWidget* form, db::Connection& company, db::Connection& list, LineGridOptions options);

    // Widgets the form places: the heading strip, the grid, and the labels
    // the grid feeds (account name, account key, counterparty).
    QWidget* headings = nullptr;
    QLabel* debitHeading = nullptr;
    QLabel* creditHeading = nullptr;
    ui::DataGrid* DG = nullptr;
    QLabel* Lhad = nullptr;
    QLabel* Lhkod = nullptr;
    QLabel* LBS = nullptr;
    db::TableDataset Tg;

    // The work table. emptying() is the statement that empties it from a
    // connection to another database of the server, for that connection's
    // transaction; the grid shows it at the next open.
    void openTable(const QString& table);
    void emptyTable();
    QString emptying() const;

    // Voucher state the forms set.
    bool ready() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }
    int lineCounter() const { return m_lineCounter; }
    void setLineCounter(int counter) { m_lineCounter = counter; }
    int cashSide() const { return m_cashSide; }
    // Blanks the heading of the side the cash line takes.
    void setCashSide(int side);
    int lineState() const;
    void setUnits(const QStringList& units, const CashAccount& cash);
    void setDefaultVatMode(const QString& letter) { m_defaultVatMode = letter; }
    MacroTable& macros() { return m_macros; }
    void rememberFirstAccount(const std::optional<LineCode>& code) { m_firstAccount = code; }
    int documentSide() const { return m_documentSide; }
    void resetDocumentSide() { m_documentSide = 0; }

    // Every line of the work table, as saved.
    QVector<VoucherLine> lines() const;
    // After a number is accepted: an empty line, cursor in the main code.
    void startFirstLine();
    // Puts the line into edit unless it is being inserted, then posts it.
    void saveLine();
    // Posts the line being edited (before a save reads the lines). A new
    // line left untouched holds only its defaults: it stays on screen
    // unstored, and lines() reads it as it stands.
    void postCurrent();
    void ENTERBAS();
    void YENIESKI();
    void Q1SQL_REF();
    // Delete line: cancels a line being typed, deletes a stored one.
    void deleteCurrentLine();
    // Clears the VAT part (columns 8-11) or the amounts (12, 13) of the line.
    void clearPart(int column);
    // Writes a line the form composed (read from a saved voucher, copied
    // from one, a VAT group) with its values as given, GSIR included when
    // given: into the last line when `reuseEmptyLast` and that line has no
    // account, else into a new line at the end.
    void placeLine(const QVariantHash& values, bool reuseEmptyLast);
    // After the lines placed: a new line at the end for what is typed next,
    // the cursor in its main code.
    void openNextLine();

    // What the side panels read and put into the current line.
    LineCode currentCode() const { return code(); }
    // An account taken from the pick list: its code replaces the line's,
    // the look-up fills name, reference and VAT link; then the document number.
    void takeAccount(const LineCode& account);
    // A counterparty card taken from its pick list (its key only when
    // `withKey`); then the document date, whose entry completes the card.
    void takeCounterparty(const FoundCounterparty& card, bool withKey);
    // A macro text added to the description; the walk moves on.
    void appendMacro(const QString& macro);

    // Requests to the form.
    std::function<QString()> unitShown;        // the unit combo's text
    std::function<QString()> voucherDateText;  // the date field's text
    std::function<void()> onTotals;
    std::function<void()> onSaveRequest;
    std::function<void()> onLineDeleteRequest;
    std::function<void()> onCancelRequest;
    std::function<void()> onSidePanelsHide;
    std::function<void()> onNotReady;          // the grid was entered before a number was accepted
    std::function<void()> onDocumentCheck;
    // E and H while a question panel is shown; true when a panel took it.
    std::function<bool(int key)> onPanelKey;
    // Hooks of side panels built elsewhere; nothing happens while unset.
    std::function<void()> onPrint, onCopyPanel, onAccountPick, onCounterpartyPick, onMacroList;
    // Entry form: the copy button is offered only in the code columns.
    std::function<void(bool shown)> onCopyButton;
    // Update form: F4 asks to abandon the changes.
    std::function<void()> onDiscardRequest;

    // Grid handlers.
    bool DGKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DGColEnter(int column);
    void DGColExit(int column);
    void TgNewRecord();
    void TgBeforePost();
    void TgAfterScroll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Values of the current line.
    QString text(const char* field) const;
    int integer(const char* field) const;
    double real(const char* field) const;
    fmt::Money money(const char* field) const;
    void set(const char* field, const QVariant& value);
    QVariant above(const char* field) const;
    LineCode code() const;
    void writeCode(const LineCode& code);
    void walkTo(std::initializer_list<int> columns);
    void refreshTotals();

    // Look-ups.
    void lookUpSequence();
    bool HESAPOKU(const LineCode& code);
    void writeVatLink(const VatLink& link);
    void counterpartySequence();
    void KDVHES();
    void documentDate();
    // The document class of the line's account; true when it is in neither class.
    bool decideDocumentClassIsNone();
    void showLine();

    // Keys.
    bool macroKey(int key, Qt::KeyboardModifiers modifiers);
    bool rememberedAccountKey();
    void copyFromAbove(int column);
    void vatLine(bool withCash);
    void nextAccountKey();
    void balancingAmount(int column);
    void escapeKey(int column);

    QWidget* m_form;
    db::Connection& m_company;
    LineGridOptions m_options;
    bool m_ready = false;
    int m_lineCounter = 0;
    int m_cashSide = 0;
    int m_documentSide = 0;
    bool m_skip = false;
    bool m_placing = false;
    QString m_defaultVatMode = QStringLiteral("D");
    QStringList m_units;
    CashAccount m_cash;
    MacroTable m_macros;
    std::optional<LineCode> m_firstAccount;
    FoundAccount m_found;
};

} // namespace vardos
