#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QPushButton;
namespace db { class TableDataset; }

namespace ui {

// The navigator bar over a dataset: first, prior, next, last, and where a
// form lists them insert and delete. Leaving a row being edited stores it
// (or drops a new row left untouched); delete drops a new row at once and
// deletes a stored one only after "KAYIT SİLİNSİN Mİ ?".
class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, ButtonCount };

    Navigator(QWidget* parent, const char* name, db::TableDataset& dataset, bool withEditing);

    // The button, or none when the bar does not carry it.
    QPushButton* button(Button which) const { return m_buttons[which]; }
    void click(Button which);

    // Runs after every click, also a refused one (the form's focus).
    std::function<void()> afterClick;

private:
    db::TableDataset* m_dataset;
    std::array<QPushButton*, ButtonCount> m_buttons{};
};

} // namespace ui
