#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"
#include "vardos/core/SeedFiles.h"

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class Navigator;
class RecordBinder;
} // namespace ui

namespace vardos {

// What tells the account classes form from the account groups form.
struct ClassGroupLayout {
    QString shortName;   // "F4tan1"
    QString title;
    QString table, codeField, nameField;
    int codeWidth = 1;
    QString codeLabel, nameLabel, listNameHeader;
    QString listSql;
    int listLeft = 416;
    const char* reloadName;
    QString reloadCaption;
};

// The two small forms over the shared account classes and groups: a code
// and a name bound to the row, a type box (and for groups a sign box)
// written into the row as numbers, and the seed-file reload.
class ClassGroupForm : public ui::FormBase {
    Q_OBJECT
public:
    ClassGroupForm(const ClassGroupLayout& layout, QWidget* parent);

    db::TableDataset Tb;
    db::TableDataset Qlist; // the shared list of the search grid
    QLabel* LFIR = nullptr;
    QLineEdit* ED1 = nullptr;
    QLineEdit* ED2 = nullptr;
    QComboBox* CB1 = nullptr;
    QPushButton* BUL2 = nullptr;
    QWidget* LAA = nullptr;
    QPushButton* KAYDET = nullptr;
    QPushButton* YENI = nullptr;
    QPushButton* IPTALET = nullptr;
    QPushButton* OLUS = nullptr; // "Sınıf Oluştur" / "Grup Oluştur"
    QPushButton* CIKX = nullptr;
    ui::Navigator* NAV1 = nullptr;
    ui::DataGrid* DG = nullptr;

    // 1 while the row shown is a stored one being edited, 0 while a new
    // code is typed.
    int rowKnown() const { return m_known; }

    void CIKXClick();
    void reject() override;
    // "Kaydet" and "Yeni".
    void KAYDETClick();
    // "İptal".
    void IPTALETClick();
    void ED1Enter();
    void ED2Enter();
    // The typed code of a stored row switches the form to that row.
    void VARYOK();
    // The boxes into the row being stored.
    void GERIAKTAR();
    void AfterScroll();

    // The list.
    void BUL2Click();
    void PENKAPAT();
    void listChosen();

    // "Sınıf Oluştur" / "Grup Oluştur".
    virtual void reloadClick() = 0;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The boxes from the row, and into it.
    virtual void showBoxes() = 0;
    virtual void writeBoxes() = 0;
    // After the code was entered (the group's class name).
    virtual void codeEntered() {}
    // Entering the code box of a new row.
    virtual void newCodeEntered() {}
    // Whether a row change shows the row in the boxes.
    virtual bool scrollShows() const { return true; }
    // The type and sign boxes in keyboard order.
    virtual QList<QComboBox*> boxes() const { return {CB1}; }
    virtual void resetBoxes();

    // The reload: a missing file is told and changes nothing; else
    // storeAll stores the records (storeRow each), the unreadable lines
    // are told and the first row is shown.
    void reload(const QString& path, bool found, const QList<SeedLine>& bad, const std::function<void()>& storeAll);
    // Stores over the row of the code, or appends it.
    void storeRow(int code, const std::function<void()>& values);

    QGridLayout* fields() const { return m_fields; }
    int m_known = 0;
    // Set while a save or a reload posts and appends: no row change shows.
    bool m_quiet = false;

private:
    void startNewRow();
    void showFirstRow();
    void showStoredRow();
    void closeForm();

    ClassGroupLayout m_layout;
    ui::RecordBinder* m_binder = nullptr;
    QGridLayout* m_fields = nullptr;
};

// The type items: "Aktif", "Pasif", "Aktif/Pasif", "Tanımsız" = 1 … 4.
QStringList accountTypeItems();

} // namespace vardos
