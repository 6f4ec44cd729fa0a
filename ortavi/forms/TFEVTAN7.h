#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QLineEdit;
class QPushButton;
namespace ui { class RecordBinder; }

namespace ortavi {

// The guest house's own data (the first row of FIRMA) and its receipt
// numbers (the first row of FIRMA_FAT), held in edit while the form is
// open; every way out stores both rows together.
class TFEVTAN7 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVTAN7(QWidget* parent = nullptr);

    db::TableDataset TbFIRMA;
    db::TableDataset TbFAT;
    QLineEdit* DENO;
    std::array<QLineEdit*, 22> DE{}; // DE1 to DE21
    QLineEdit* DFNO;
    QLineEdit* DFN1;
    QLineEdit* DFN2;
    QPushButton* CIKIS;
    QPushButton* KAYDET;

    void FormShow() override;
    // "GERİ", "Kaydet" and Esc: store both rows and close; a refusal keeps
    // the form open with everything typed.
    void KAYDETClick();
    void reject() override;

private:
    ui::RecordBinder* m_firma;
    ui::RecordBinder* m_fat;
};

} // namespace ortavi
