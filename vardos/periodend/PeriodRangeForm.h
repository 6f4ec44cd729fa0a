#pragma once

#include "platform/ui/FormBase.h"
#include "platform/ui/ProgressLine.h"
#include "vardos/periodend/CompanyRange.h"

#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;


namespace vardos {

// What the two period-total forms share: the company label, the company
// range BNO-ENO, the slot combos, the run button and the status lines, and
// the run itself over the company range.
class PeriodRangeForm : public ui::FormBase {
    Q_OBJECT
public:
    QLabel* LFIR = nullptr;
    QPushButton* CIKX = nullptr;
    QLineEdit* BNO = nullptr;
    QLineEdit* ENO = nullptr;
    QComboBox* CBAY = nullptr;
    QComboBox* CEAY = nullptr;
    QPushButton* ISLEM = nullptr;
    QLabel* PEN = nullptr;
    QLineEdit* E1 = nullptr;
    ui::ProgressLine* LSAY = nullptr;   // "n / total" of the companies

    // Reads the ranges and runs the per-company work over the companies.
    void ISLEMClick();
    void CIKXClick() { reject(); }

    // The slots the combos stand for.
    int firstSlot() const;
    int lastSlot() const;

protected:
    struct Texts {
        QString shortName;   // "F4yar1"
        QString title;       // after the program title
        QString notice;
    };
    // firstItemSlot is the slot of each combo's first item (0 or 1).
    PeriodRangeForm(QWidget* parent, const Texts& texts, int firstItemSlot, QWidget* extra = nullptr,
                    const QString& extraCaption = {});

    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The work of one company, inside its transaction.
    virtual void companyWork(db::Connection& company, const RangeCompany& current) = 0;
    // Presets of the slot combos, by item.
    virtual void presetSlots() = 0;
    // Whether the buttons are hidden and "İşlem" shown for the whole run.
    virtual bool hidesButtonsWhileRunning() const { return false; }
    // Whether Esc in the end combo goes back to the start combo.
    virtual bool endEscapesToStart() const { return false; }

    // A status text, painted at once: the run holds the event loop.
    void showStatus(QLabel* label, const QString& text);
    // A progress text in E1; painted a few times a second, as the runs
    // report every account and group of rows.
    void showProgress(const QString& text);

private:
    ui::RepaintThrottle m_progressPaint;
    Texts m_texts;
    int m_firstItemSlot;
};

} // namespace vardos
