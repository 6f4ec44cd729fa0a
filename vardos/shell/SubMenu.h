#pragma once

#include "platform/ui/FormBase.h"

#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vardos {

// What the three sub-menus share: a column of numbered buttons, a key for
// each (its digit on the main row or the pad, or its letter), the hidden
// field EDUR that keeps the focus, the company label and "G E R İ".
class SubMenu : public ui::FormBase {
    Q_OBJECT
public:
    struct Item {
        QChar key;
        QString caption;
        std::function<void()> action;
        // The item shows or hides a pop-up and opens nothing itself.
        bool toggle = false;
    };

    QLineEdit* EDUR;
    QLabel* LFIR;
    QPushButton* CIKIS;

    // The button of an item by its key; null when there is none.
    QPushButton* button(QChar key) const;
    // Runs the item as its key or its button would.
    void runItem(QChar key);

protected:
    // The caption is "Frm : [ " + short name + " ]  " + maker's title + tail.
    SubMenu(const QString& shortName, const QString& captionTail, QWidget* parent = nullptr);
    void setItems(const QList<Item>& items);

    void FormShow() override;

    // Each action turns all captions black, hides the pop-ups, runs, turns
    // the used caption red and gives the focus back to EDUR.
    void runAction(int index, const std::function<void()>& action);
    void markAllUnused();
    virtual void hidePopups() {}

    // An item that opens a form of the registry, with its hand-over values
    // set before and, where asked, after.
    static std::function<void()> opens(const QString& className, std::function<void()> before = {},
                                       std::function<void()> after = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* m_column;
    QList<Item> m_items;
    QList<QPushButton*> m_buttons;

    int indexOf(QChar key) const;

private:
    QString m_shortName;
    QString m_captionTail;
};

} // namespace vardos
