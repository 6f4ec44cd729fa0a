#pragma once

#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/NightBoard.h"
#include "ortavi/core/StayStore.h"
#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

#include <QDate>

class QDateEdit;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
namespace ui { class DataGrid; }

namespace ortavi {

// The front desk's daily board: a night is picked, the rooms and beds of
// that night are shown, guests are checked into beds or cancelled, stays
// are paid, and the night before can be carried over to the night.
class TFEVYAT : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVYAT(QWidget* parent = nullptr);

    // The date stage.
    QLineEdit* ME1;
    QDateEdit* Picker1;
    QPushButton* ISLEM1;
    QPushButton* CIKIS1;
    QPushButton* BUT_KOPYA;
    QFrame* Panyet;
    QLineEdit* Eyet;
    QPushButton* Yet_Ok;
    QLineEdit* E11;

    // The occupancy stage.
    QWidget* PENA;
    QPushButton* BUTCIK;
    QLabel* LU;
    QLabel* LO;
    ui::DataGrid* DG2;
    ui::DataGrid* DG1;
    QPushButton* BUTTUM;
    QPushButton* BUTBOS;
    QPushButton* BUTKISMEN;
    QPushButton* BUTKAL;
    QPushButton* BUTISLEM;
    QPushButton* BUTIPTAL;

    // The payment panel and the previous balance.
    QFrame* PNUC;
    QLineEdit* MUC1;
    QLineEdit* MUC2;
    QLineEdit* MUC3;
    QLabel* LODA;
    QLabel* LMUS;
    QRadioButton* ROD9;
    QRadioButton* ROD1;
    QRadioButton* ROD2;
    QRadioButton* ROD3;
    QPushButton* ODEME_KAYDET;
    QFrame* Panbak;
    QLineEdit* mut1;
    QLineEdit* Mut2;

    // The room list (GECODA<nn>) and the bed list (GUNKALAN<nn>).
    db::TableDataset Qgecoda;
    db::TableDataset Qgeckal;

    // Handlers of the date stage.
    void FormShow() override;
    void reject() override;
    void ISLEM1Click();
    void CIKIS1Click();
    void BUT_KOPYAClick();
    void Yet_OkClick();

    // Handlers of the occupancy stage.
    void ODA_GOSTER(int filter);
    void BUTISLEMClick();
    void BUTIPTALClick();
    void BUTCIKClick();
    void ODEME_DUZENLE();
    void RODClick(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDateStage();
    void buildOccupancyStage();
    QLayout* buildPaymentPanel();
    void place(QVBoxLayout* layout);

    // The night and its snapshot.
    void enterNight();
    void rebuild();
    void showDateStage();
    void closeAccessPanel();
    void WKALLISTE();
    void BAKGOSTER();
    void showPaymentType(int type);
    void BAK_GOSTER(const fmt::Money& previous);
    void rememberPlace();
    // Back on the room (by GINC, else its row) and the bed row remembered.
    void returnToPlace();
    BedPlace currentBed() const;
    // The current bed as the board showed it, its stay as stored then.
    ShownBed shownBed() const;
    void sayIfBedChanged(StayWrite written);

    bool paymentKey(QLineEdit* edit, int key);
    bool gridKey(ui::DataGrid* grid, int key);

    NightBoard m_board;
    StayStore m_store;
    FirmaFat m_firmaFat;
    QDate m_night;
    int m_filter = NightBoard::AllRooms;
    int m_rememberedFilter = 0;
    // The current room and bed.
    QString m_building;
    int m_room = 0;
    int m_ginc = 0;
    int m_bed = 0;
    int m_bedGuest = 0;
    // Where the grids stood, to come back after a change.
    int m_roomRow = 0;
    int m_bedRow = 0;
    int m_paymentType = 9;
    // While the room list is reopened it does not refresh the beds; while a
    // payment is saved the bed list does not refresh the panel, and leaving
    // a payment edit starts no second save.
    bool m_roomsMuted = false;
    bool m_bedsMuted = false;
    bool m_saving = false;
};

} // namespace ortavi
