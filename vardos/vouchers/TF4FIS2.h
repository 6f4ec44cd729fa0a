#pragma once

#include "platform/db/TableDataset.h"
#include "vardos/vouchers/VoucherForm.h"
#include "vardos/vouchers/VoucherStore.h"

#include <QVector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class DataGrid; }

namespace vardos {

// "FİŞ  GÜNCELLEŞTİRME": a saved voucher is found by month and number (or
// from the month's list, or handed over by a list), read into the user's
// work table GECFGUN<nn>, corrected line by line and saved back, or
// deleted. Saving and deleting go through the voucher store, each in one
// transaction; a refusal leaves the voucher and the corrected lines as they
// were.
class TF4FIS2 : public VoucherForm {
    Q_OBJECT
public:
    explicit TF4FIS2(QWidget* parent = nullptr);

    // Header.
    QFrame* PNU1 = nullptr;
    QLabel* LFIR = nullptr;
    QComboBox* CME1 = nullptr;
    QLineEdit* MNO = nullptr;
    QLineEdit* ME1 = nullptr;
    // Names what stands beside it: the month choice or the voucher's date.
    QLabel* LME1 = nullptr;
    QPushButton* CIKX = nullptr;
    QPushButton* FISGIR = nullptr;
    QFrame* PNU2 = nullptr;
    QLabel* LFTIP = nullptr;
    // Discarding the changes.
    QPushButton* BUTVAZGEC = nullptr;
    QFrame* PVAZGEC = nullptr;
    // The month list and the progress label.
    ui::DataGrid* DGF = nullptr;
    db::TableDataset Qfgen;
    QLabel* LIS = nullptr;

    // State seen by tests.
    bool voucherOpen() const { return m_open; }
    bool listShown() const { return m_listShown; }
    const QVector<qint64>& removedKeys() const { return m_removed; }

    // Finding and reading a voucher.
    void GIRIS();
    void MNO_ENTER();
    bool FISOKU();
    void FISPENAC();
    void DGFChoose();
    void closeList();
    void TOPLU_FISYAZ();
    void SONRAKI_FIS();

    // Saving, discarding, deleting.
    void FKAYEVETClick() override;
    void BUTVAZGECClick();
    void VAZGEC();
    void IPTAL_UYGULA(int key);
    bool MTBAKKeyDown(int key) override;

    // Leaving.
    void FISGIRClick();
    void CIKXClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void voucherCancelled(int key) override { IPTAL_UYGULA(key); }
    void lineRemoved(int ESIR, qint64 EINC) override;

private:
    void buildHeader();
    void buildList();
    void showVoucherScreen(bool shown);
    void openHeader();
    // The open voucher's date in place of the month choice, or the choice back.
    void showVoucherDate(bool shown);
    // After a save, a discard or a deletion: the next voucher when asked, else a reset.
    void afterAction();
    bool CME1Key(int key);
    bool MNOKey(int key);
    void testHiddenDate();
    int chosenYear() const;
    int chosenMonth() const;
    VoucherStore store() const;

    int m_openedFrom = 0;
    bool m_open = false;
    bool m_listShown = false;
    bool m_nextRequested = false;
    bool m_leaving = false;
    VoucherId m_voucher;
    QVector<qint64> m_removed;
};

} // namespace vardos
