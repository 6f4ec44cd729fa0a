/*
 * Builds a row of buttons over a dataset and turns a click into a cursor or record call on it. The
 * constructor wires each button to click(), which works inside the handler boundary and then calls
 * the form's afterClick hook. The dataset is held by pointer and not owned, so it has to outlive
 * the bar.
 */
#include "platform/ui/Navigator.h"

#include "platform/db/TableDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

Navigator::Navigator(QWidget* parent, const char* name, db::TableDataset& dataset, bool withEditing)
    : QWidget(parent), m_dataset(&dataset)
{
    setObjectName(QString::fromLatin1(name));
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    static const char* const names[ButtonCount] = {"First", "Prior", "Next", "Last", "Insert", "Delete"};
    static const char* const captions[ButtonCount] = {"|<", "<", ">", ">|", "+", "-"};
    // Insert is 4, the number of move buttons before it: a bar without editing builds 0 to 3 and
    // leaves the last two slots null.
    const int count = withEditing ? ButtonCount : Insert;
    for (int b = 0; b < count; ++b) {
        m_buttons[b] = ui::button(this, names[b], QString::fromLatin1(captions[b]));
        bar->addWidget(m_buttons[b]);
        connect(m_buttons[b], &QPushButton::clicked, this, [this, b] { click(Button(b)); });
    }
}

void Navigator::click(Button which)
{
    db::TableDataset& ds = *m_dataset;
    runGuarded([&] {
        if (!ds.isOpen())
            return;
        switch (which) {
        case First: ds.first(); break;
        case Prior: ds.prior(); break;
        case Next: ds.next(); break;
        case Last: ds.last(); break;
        case Insert: ds.insert(); break;
        case Delete:
            if (ds.state() == db::TableDataset::State::Insert)
                ds.cancel();
            else if (!ds.isEmpty() && Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?")))
                ds.remove();
            break;
        case ButtonCount: break;
        }
    });
    // Outside the guarded block: the return on a closed dataset leaves only the lambda, so the
    // hook still runs.
    if (afterClick)
        afterClick();
}

} // namespace ui
