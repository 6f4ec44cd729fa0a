#pragma once

#include "ortavi/core/GuestCard.h"
#include "platform/ui/FormBase.h"

#include <QMap>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui {
class FocusChain;
class Navigator;
class PickList;
class RecordBinder;
} // namespace ui

namespace ortavi {

// What the guest-card layouts share: the card engine, the buttons, the
// navigator, the search panel and the handlers. A layout places its fields
// with the makers below and hands over its key chain.
class GuestCardForm : public ui::FormBase {
    Q_OBJECT
public:
    GuestCardForm(QWidget* parent, const QString& shortName);

    GuestCard card;
    // Every field by its component name ("DE2", "CB1").
    QMap<QString, QWidget*> fields;
    QWidget* PAN1;
    QPushButton* CIKIS;
    QPushButton* YATIS;
    QPushButton* KAYDET;
    QPushButton* YENI;
    QPushButton* VAZGEC;
    QPushButton* BUT_TCKIM;
    QPushButton* IPTAL;
    QPushButton* BUL;
    ui::Navigator* NAV;
    ui::PickList* PN3;

    void FormShow() override;
    void reject() override;
    void KAYDETClick();
    void VAZGECClick();
    void IPTALClick();
    void YATISClick();
    void CIKISClick();
    void BUT_TCKIMClick();

    // The search.
    void BULClick();
    void TAM3Click();
    void CIK3Click();

protected:
    // A text field of a layout: name, column, width, caption.
    struct TextField {
        const char* name;
        const char* column;
        int width;
        const char16_t* caption;
    };
    // Guest number, guest type and sex, the head of both layouts.
    void placeHead(QGridLayout* grid, int& row);
    // Places text fields under each other from the row, which moves on.
    void placeTexts(QGridLayout* grid, int& row, std::initializer_list<TextField> texts);
    // Field makers: each binds its column and joins fields.
    QLineEdit* text(const char* name, const char* column, int width);
    QLineEdit* date(const char* name, const char* column, const QString& caption);
    QComboBox* code(const char* name, int GuestCodes::*code, const QStringList& items);
    QWidget* at(const char* name) const { return fields.value(QLatin1String(name)); }
    // Label and field in a row of a grid.
    void place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field);

    // The layout's fields and buttons on the form, and its key chain; the
    // panel the search hides besides the buttons (full card: identity card).
    void finish(QLayout* fieldsLayout, const QList<QWidget*>& chain, QWidget* hiddenBySearch);
    // The key chain, for the moves its order does not make.
    ui::FocusChain& keys() const { return *m_chain; }

private:
    bool fieldKey(QWidget* field, int key);
    void showCodes();
    void PEN2AC();
    void PEN2KAPAT();
    QString SQL2(int order) const;

    ui::RecordBinder* m_binder;
    QList<QPair<QComboBox*, int GuestCodes::*>> m_codes;
    QWidget* m_hiddenBySearch = nullptr;
    QLayout* m_fieldsLayout = nullptr;
    ui::FocusChain* m_chain = nullptr;
};

} // namespace ortavi
