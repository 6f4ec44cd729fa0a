#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

class QFrame;
class QLineEdit;
class QPushButton;
namespace ui { class RecordBinder; }

namespace vardos {

// "MÜKELLEF  BİLGİLERİ": the company's taxpayer card (the one MUKELLEF
// row) and, on a second page, the declaration parameters (the one
// BEYPARAM row) the BA/BS declaration file takes its header from. Opened
// with MOD_SECIM 55 it shows only the declaration page and closes with it.
class TF4YAR9 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR9(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    // The edit of a column ("MUISIL", "BEY_YIL").
    QLineEdit* edit(const QString& column) const;

    db::TableDataset TbMUKELLEF;
    db::TableDataset Tbey;
    QFrame* PAN1A = nullptr;
    QFrame* PAN1B = nullptr;
    QFrame* PAN1C = nullptr;
    QPushButton* KAYDET = nullptr;
    QPushButton* VAZGEC = nullptr;
    QPushButton* CIKIS = nullptr;
    QPushButton* BEYANNAME = nullptr;
    QPushButton* CIKIS2 = nullptr;
    QPushButton* KAYDET2 = nullptr;
    QPushButton* VAZGEC2 = nullptr;
    QPushButton* MUKELLEF = nullptr;

    // The card page.
    void KAYDETClick();
    void VAZGECClick();
    void CIKISClick();
    void BEYANNAMEClick();
    // The declaration page.
    void KAYDET2Click();
    void MUKELLEFClick();
    void CIKIS2Click();
    void VAZGEC2Click();
    void SAYFA1();

protected:
    void FormShow() override;

private:

    ui::RecordBinder* m_card = nullptr;
    ui::RecordBinder* m_declaration = nullptr;
    QList<QWidget*> m_cardChain;
    QList<QWidget*> m_declarationChain;
    int m_mode = 0;
};

} // namespace vardos
