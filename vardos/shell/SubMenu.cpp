/*
 * Builds a keyboard-driven menu dialog in which a button click and a key press in EDUR end in the
 * same place, runItem(). A derived class passes its items to setItems(), which makes one button
 * per item, so m_items and m_buttons share one index and indexOf() serves both. runItem() calls a
 * toggle item directly and sends the others through runAction(), which looks after captions,
 * pop-ups and focus around the action.
 */
#include "vardos/shell/SubMenu.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Widgets.h"
#include "vardos/shell/MenuButtons.h"
#include "vardos/core/ProgramState.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

SubMenu::SubMenu(const QString& shortName, const QString& captionTail, QWidget* parent)
    : ui::FormBase(parent), m_shortName(shortName), m_captionTail(captionTail)
{
    m_column = new QVBoxLayout(this);
    LFIR = ui::label(this, "LFIR");
    m_column->addWidget(LFIR);
    EDUR = ui::keyCatcher(this, "EDUR");
    EDUR->installEventFilter(this);
    m_column->addWidget(EDUR);
    CIKIS = new QPushButton(QStringLiteral("G E R İ"), this);
    CIKIS->setObjectName(QStringLiteral("CIKIS"));
    connect(CIKIS, &QPushButton::clicked, this, &QDialog::reject);
}

// Call it once: a second call would replace m_items but append to m_buttons, and the shared index
// would no longer fit. CIKIS joins the column only here, so that it lands below the items.
void SubMenu::setItems(const QList<Item>& items)
{
    m_items = items;
    for (const Item& item : m_items) {
        auto* b = new QPushButton(item.caption, this);
        b->setObjectName(QStringLiteral("BUT") + item.key);
        b->setStyleSheet(QStringLiteral("text-align: left"));
        const QChar key = item.key;
        connect(b, &QPushButton::clicked, this, [this, key] { ui::runGuarded([&] { runItem(key); }); });
        m_column->addWidget(b);
        m_buttons << b;
    }
    m_column->addWidget(CIKIS);
}

void SubMenu::FormShow()
{
    setWindowTitle(ui::formCaption(m_shortName, QStringLiteral("  "), state().BASLIK_METNI + m_captionTail));
    LFIR->setText(state().companyLabel());
    hidePopups();
    EDUR->setFocus();
}

int SubMenu::indexOf(QChar key) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].key == key)
            return i;
    return -1;
}

QPushButton* SubMenu::button(QChar key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : m_buttons[i];
}

void SubMenu::runItem(QChar key)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    // A toggle skips runAction(), whose hidePopups() would close the pop-up before the action
    // could see whether it was open.
    if (m_items[i].toggle)
        m_items[i].action();
    else
        runAction(i, m_items[i].action);
}

void SubMenu::runAction(int index, const std::function<void()>& action)
{
    markAllUnused();
    hidePopups();
    action();
    markUsed(m_buttons[index]);
    EDUR->setFocus();
}

void SubMenu::markAllUnused()
{
    QList<QAbstractButton*> all;
    for (QPushButton* b : m_buttons)
        all << b;
    markUnused(all);
}

std::function<void()> SubMenu::opens(const QString& className, std::function<void()> before,
                                     std::function<void()> after)
{
    // The name and the callbacks are copied into the lambda, as it runs after opens() has
    // returned.
    return [className, before, after] {
        if (ui::FormRegistry::open(className, nullptr, before) && after)
            after();
    };
}

bool SubMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != EDUR || event->type() != QEvent::KeyPress)
        return ui::FormBase::eventFilter(watched, event);
    const int vk = ui::virtualKey(static_cast<QKeyEvent*>(event));
    if (vk == ui::vk::Escape) {
        reject();
        return true;
    }
    // Main-row and pad digits end in the same character: pad code 101 gives '0' + 101 - 96 = '5'.
    // Codes outside the three ranges leave key null.
    QChar key;
    if (vk >= '0' && vk <= '9')
        key = QChar(vk);
    else if (vk >= 96 && vk <= 105)
        key = QChar('0' + vk - 96);
    else if (vk >= 'A' && vk <= 'Z')
        key = QChar(vk);
    // Tab is let through; other keys without an item are swallowed, so they put no text into EDUR.
    if (key.isNull() || indexOf(key) < 0)
        return static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab; // EDUR only catches keys
    ui::runGuarded([&] { runItem(key); });
    return true;
}

} // namespace vardos
