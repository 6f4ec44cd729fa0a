#pragma once

#include "platform/db/Query.h"
#include "platform/ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class ResultGrid; }

namespace vardos {

// "ŞABLON TRANSFER": copies into the current company the accounts of a
// template company, chosen from the list of the other companies, that the
// current chart lacks.
class TF4YAR6 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR6(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QPushButton* CIKX = nullptr;
    ui::ResultGrid* GRD = nullptr;
    QPushButton* TAM2 = nullptr;
    QLineEdit* SFNO = nullptr;
    QLineEdit* SFAD = nullptr;
    QLineEdit* AFNO = nullptr;
    QLineEdit* AFAD = nullptr;
    QPushButton* ISLEM = nullptr;
    QLineEdit* AIS = nullptr;
    db::Query Qfirma;

    // Handlers.
    void TAM2Click();
    void ISLEMClick();
    void CIKXClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vardos
