#pragma once

#include "vardos/accounts/ClassGroupForm.h"

namespace vardos {

// "HESAP  GRUPLARI  TANITIMI": the account groups (MGRUP), the first two
// digits of a main code, with their sign and the name of their class.
class TF4TAN2 : public ClassGroupForm {
    Q_OBJECT
public:
    explicit TF4TAN2(QWidget* parent = nullptr);

    QComboBox* CB2 = nullptr; // "Bilgi Tipi": the sign
    QLineEdit* ESIN = nullptr; // the class's name

    // The class of the group in the code box, and the row's boxes.
    void SINIFOKU();
    // "Grup Oluştur": the groups of "GRUP.TXT" stored over the rows there are.
    void reloadClick() override;

protected:
    void showBoxes() override { SINIFOKU(); }
    void writeBoxes() override;
    void codeEntered() override { SINIFOKU(); }
    void newCodeEntered() override;
    QList<QComboBox*> boxes() const override { return {CB1, CB2}; }

private:
    db::TableDataset m_classes;
};

} // namespace vardos
