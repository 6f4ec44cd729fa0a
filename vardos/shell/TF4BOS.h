#pragma once

#include "platform/ui/SqlConsole.h"

namespace vardos {

// The SQL console "SQL  SORGU  İŞLEMLERİ": runs a typed statement on the
// company ("DM1") or the general ("DM2") database and shows its rows, with
// the lists of tables and columns to help typing.
class TF4BOS : public ui::SqlConsole {
    Q_OBJECT
public:
    explicit TF4BOS(QWidget* parent = nullptr);

    QRadioButton* RBUT1;
    QRadioButton* RBUT2;
    ui::ResultGrid* DG5;
    ui::ResultGrid* DG52;

protected:
    void FormShow() override;
};

} // namespace vardos
