#pragma once

#include "platform/db/Query.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PickList.h"
#include "platform/ui/ProgressLine.h"
#include "vardos/accounts/AccountCard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DataGrid; }

namespace vardos {

// The account card "HESAP  PLANI  TANITIM": one account of the company's
// chart created, changed or deleted at a time, with the look-up list, the
// first/previous/next/last buttons, the chart template and the
// counterparty data of the account.
class TF4TAN3 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4TAN3(QWidget* parent = nullptr);

    // The card table (the unit's accounts by key).
    db::Query Qtb1;

    // Code and account boxes.
    QComboBox* CBR = nullptr;
    QLineEdit* E11 = nullptr;
    QLineEdit* E12 = nullptr;
    QLineEdit* E13 = nullptr;
    QLineEdit* ED2 = nullptr;
    QComboBox* CB1 = nullptr;
    QComboBox* CB2 = nullptr;
    QLineEdit* EZIN = nullptr;
    QLineEdit* ESIN = nullptr;
    QLineEdit* EGRUP = nullptr;
    QLabel* LFIR = nullptr;
    QLabel* LSON = nullptr;
    QLabel* LSONH = nullptr;
    ui::ProgressLine* LSABLON = nullptr; // the chart template being read
    // Counterparty boxes.
    QLineEdit* ED3 = nullptr;
    QLineEdit* ED4 = nullptr;
    QLineEdit* ED5 = nullptr;
    QLineEdit* ED6 = nullptr;
    QLineEdit* ED7 = nullptr;
    QLineEdit* ED8 = nullptr;
    QLineEdit* ED9 = nullptr;
    QLineEdit* ED10 = nullptr;
    QLineEdit* ED11 = nullptr;
    QLabel* Lkr1 = nullptr;
    QLabel* Lkr2 = nullptr;
    // Buttons.
    QPushButton* BUL2 = nullptr;
    QPushButton* KAYDET = nullptr;
    QPushButton* YENI = nullptr;
    QPushButton* IPTAL = nullptr;
    QPushButton* SABLON = nullptr;
    QPushButton* CIKX = nullptr;
    QPushButton* NBU2 = nullptr;  // first
    QPushButton* NBU1 = nullptr;  // previous
    QPushButton* NBU3 = nullptr;  // next
    QPushButton* NBU99 = nullptr; // last
    // The look-up list and its parts.
    ui::PickList* LPEN2 = nullptr;
    QLineEdit* EG2 = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    QLabel* Lgg = nullptr;
    QPushButton* TAM2 = nullptr;
    QPushButton* CIK2 = nullptr;
    ui::DataGrid* DG2 = nullptr;

    // What the card holds: 0 empty, 1 new key, 3 existing account.
    int cardState() const { return m_state; }
    int codeLock() const { return m_lock; }
    bool counterpartyFlag() const { return m_flag; }
    const QString& lastCounterpartyCode() const { return m_lastCounterpartyCode; }

    // The card: key look-up, reading a row, clearing, class names.
    void ED2Enter();
    void Qtb1_OKU(const AccountRecord& account);
    void TEMIZX();
    void SINIFOKU();
    void Qtb1_SQL();
    // Next-number proposals.
    void SonKayit_ArtiBir();
    void BirSonraki();
    // Save, delete, close.
    void KAYDETClick();
    void YENIClick() { KAYDETClick(); }
    void IPTALClick();
    void CIKXClick();

    // The look-up list: opening it, a row reached, taken or given up, hiding it.
    void BUL2Click();
    void Qpn1AfterScroll();
    void TAM2Click();
    void CIK2Click();
    void PENSIL();

    // First, previous, next and last account.
    void NBU1Click() { BUT_ISLEM(Move::First); }
    void NBU2Click() { BUT_ISLEM(Move::Previous); }
    void NBU3Click() { BUT_ISLEM(Move::Next); }
    void NBU99Click() { BUT_ISLEM(Move::Last); }

    // The chart template and the counterparty data.
    void SABLONClick();
    void BS_KONTROL();
    void BS_IKAZ();
    void KOD_ILERI();

protected:
    void FormShow() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Move { First, Previous, Next, Last };
    // The save of KAYDETClick; false when the card stays as it is (refused
    // or looked up again), so a move to another account does not happen.
    bool save();
    void BUT_ISLEM(Move move);
    // BIRKOD: the key from the code boxes; a code that cannot be a key is
    // shown and its box focused.
    bool BIRKOD();
    // The key look-up of the name box: reads an existing account, or marks
    // the card new. False when the code cannot be a key.
    bool lookUpKey();
    void SonGoster();
    // The look-up statement of an order: by key, by main code and name, by name.
    QString SQLPEN1(int order) const;
    void fillUnits();
    bool openCounterpartyGroup();
    QLineEdit* codeBox(int index) const;
    QList<QLineEdit*> counterpartyBoxes() const;
    CounterpartyFields typedCounterparty() const;
    // The card as its boxes stand, to be saved.
    CardToSave boxesCard() const;
    void showCounterparty(const CounterpartyFields& c);

    // Entering boxes and their keys; a key handler returns true when it used the key.
    void boxEntered(QWidget* box);
    void counterpartyEntered(int index);
    bool codeBoxKey(int index, int key);
    bool accountBoxKey(QWidget* box, int key);
    bool counterpartyKey(int index, int key);
    bool commonKey(int key);

    int m_state = 0;
    int m_lock = 0;
    bool m_flag = false;
    qint64 m_ref = 0;
    qint64 m_counterpartyRef = 0;
    // The account read, as the card shows it: a save writes only what differs.
    std::optional<ShownRow> m_shown;
    AccountCode m_code;
    int m_readLevel = DETAIL_LEVEL;
    CodeBoxes m_lastSaved;
    int m_saveCount = 0;
    int m_openingMode = 0;
    QString m_handedCode;
    QString m_lastCounterpartyCode;
    Direction m_direction = Direction::None;
    bool m_navigating = false;
};

} // namespace vardos
