#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/ProgressLine.h"
#include "vardos/shell/CompanySelection.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class DataGrid; }

namespace vardos {

// The company selection "FİRMA  SEÇİM": the companies in a grid; new,
// change and delete (behind an access code) in an edit box; choosing one
// checks its database and makes it the current company.
class TF4FIR : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4FIR(QWidget* parent = nullptr);

    // The companies, read-only.
    db::TableDataset Qfirma;

    ui::DataGrid* GRD = nullptr;
    QFrame* Pan1 = nullptr;
    QPushButton* SECX = nullptr;
    QPushButton* DEGX = nullptr;
    QPushButton* YENX = nullptr;
    QPushButton* SILX = nullptr;
    QPushButton* CIKX = nullptr;
    QFrame* KUTU = nullptr;
    QLabel* L1 = nullptr;
    QLineEdit* ED1 = nullptr;
    QLineEdit* ED2 = nullptr;
    QLineEdit* ED3 = nullptr;
    QLineEdit* ED4 = nullptr;
    QPushButton* KAYDET = nullptr;
    QPushButton* VAZGEC = nullptr;
    QFrame* PanIptal = nullptr;
    QLineEdit* Eyet = nullptr;
    QPushButton* IPTX = nullptr;
    ui::ProgressLine* Pan11 = nullptr; // the default rows being written
    QLabel* Lalter = nullptr;
    QLabel* LFIR = nullptr;

    // Choosing, leaving.
    void TABKON();
    void CIKISClick();

    // The edit box: new (F5), change (F1), delete (F9); save and cancel.
    void YENIClick();
    void DEGISClick();
    void SILClick();
    void KAYDETClick();
    void VAZGECClick();
    // Enter in the access field, or its button.
    void IPTALClick();

protected:
    void FormShow() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool GRDKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool listKey(int key);
    void openList();
    void showBox(const QString& title, const QString& saveCaption);
    void showList();
    void fillFromRow();
    void setFieldsReadOnly(bool readOnly);

    // 0 none, 1 new, 2 change, 3 delete.
    int m_mode = 0;
    int m_shownNumber = 0;
    int m_rowNumber = 0;
    // The row being changed as the list showed it: only what differs is saved.
    CompanyEntry m_shownRow;
    // The current company was deleted: the next choice connects anew.
    bool m_deleted = false;
};

} // namespace vardos
