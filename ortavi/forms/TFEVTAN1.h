#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QFrame;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class Navigator;
class RecordBinder;
} // namespace ui

namespace ortavi {

// The front-desk staff, one record at a time: always either a stored
// receptionist or a new, numbered one. A search list finds a receptionist
// by the beginning of the name.
class TFEVTAN1 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVTAN1(QWidget* parent = nullptr);

    db::TableDataset TbGOREVLI;
    db::TableDataset QGOREVLI; // the search list's rows
    std::array<QLineEdit*, 11> DE{}; // DE1 (the number) to DE10
    QPushButton* PBUL;
    QFrame* PAN11;
    QPushButton* CIKIS;
    QPushButton* YENI;
    QPushButton* KAYDET;
    QPushButton* VAZGEC;
    QPushButton* SIL;
    ui::Navigator* NAV;
    QFrame* PN2;
    QLineEdit* EA2;
    QPushButton* TAM2;
    QPushButton* CIK2;
    ui::DataGrid* DG2;

    void FormShow() override;
    // The number of a new receptionist: the largest plus one.
    void BUYUKKAYIT();
    void KAYDETClick();
    void VAZGECClick();
    void SILClick();
    // Leaves, dropping what was not stored.
    void CIKISClick();
    void reject() override;

    // The search.
    void PBULClick();
    void PEN2AC();
    void PEN2KAPAT();
    void EA2Change();
    void TAM2Click();
    void CIK2Click();

private:
    ui::RecordBinder* m_binder;
};

} // namespace ortavi
