#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QLineEdit;
class QPushButton;
namespace ui { class RecordBinder; }

namespace vardos {

// "S.M.M.M.   TANITIM": the accountant who keeps the books, in the one row
// of GENPAR1. A missing row is stored at the first save as typed.
class TF4YAR8 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR8(QWidget* parent = nullptr);

    db::TableDataset Tpar;
    std::array<QLineEdit*, 7> DE{}; // DE1 to DE6
    QPushButton* KAYDET = nullptr;
    QPushButton* VAZGEC = nullptr;
    QPushButton* CIKIS = nullptr;

    // "Kayıt": stores the row; a refusal keeps what was typed.
    void KAYDETClick();
    // "G e r i", Esc and F5: stores the row and closes.
    void CIKISClick();

protected:
    void FormShow() override;

private:
    ui::RecordBinder* m_binder = nullptr;
};

} // namespace vardos
