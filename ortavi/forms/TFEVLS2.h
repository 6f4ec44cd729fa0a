#pragma once

#include "ortavi/core/CurrentGuests.h"
#include "ortavi/forms/ListFrame.h"
#include "platform/ui/DatasetModel.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace ui { class ResultGrid; }

namespace ortavi {

// The guests staying on a night, counted by guest type, and the police
// notification file of that night ("EGM Oluştur").
class TFEVLS2 : public ListFrame {
    Q_OBJECT
public:
    explicit TFEVLS2(QWidget* parent = nullptr);

    QLineEdit* MSA1; // the time the police file is sent with
    ui::ResultGrid* DG;
    QLineEdit* MEKISI;
    std::array<QLineEdit*, 5> MK{}; // guest types 1-5
    // The police file: the button, the body as written, and the result
    // panel with the hash and the path of the file written.
    QPushButton* BUTXML;
    QPlainTextEdit* Memo1;
    QWidget* PANH;
    QLineEdit* EHASH;
    QLabel* LXML;
    QPushButton* HTAMAM;

    // Handlers.
    void FormShow() override;
    void EKRANClick() override;
    void YAZICIClick() override;
    void BUTXMLClick();
    void HTAMAMClick();

protected:
    bool fieldKeyDown(QWidget* field, int key) override;

private:
    ui::GridColumn KTIPX() const;
    void QR1BeforePrint();

    CurrentGuests m_guests;
};

} // namespace ortavi
