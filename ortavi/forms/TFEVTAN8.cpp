#include "ortavi/forms/TFEVTAN8.h"

#include "ortavi/core/TDM.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ortavi {

namespace {

constexpr int StoredKey = Qt::UserRole;

bool isNumberColumn(int c) { return c == TFEVTAN8::No || c == TFEVTAN8::Key1 || c == TFEVTAN8::Key2; }

// Editors that take only what the column can hold, and pass their keys to
// the form first so that function keys reach the key columns.
class CellEditors : public QStyledItemDelegate {
public:
    CellEditors(QObject* keyWatcher) : QStyledItemDelegate(keyWatcher), m_watcher(keyWatcher) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        const int c = index.column();
        if (isNumberColumn(c))
            edit->setValidator(new QIntValidator(0, 999999, edit));
        else
            edit->setMaxLength(c == TFEVTAN8::Name ? 20 : 8);
        edit->installEventFilter(m_watcher);
        return edit;
    }

private:
    QObject* m_watcher;
};

} // namespace

TFEVTAN8::TFEVTAN8(QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(QStringLiteral("Frm : [ FEVTAN8 ]   ZEVRA - KONAKLAMA  / KULLANICI TANITIM ve YETKİLER "));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("KULLANICI  TANITIM ve  YETKİLER "), this));
    DG = new QTableWidget(0, ColumnCount, this);
    DG->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Kullanıcı ADI"),
                                   QStringLiteral("Yetki Fonk-1"), QStringLiteral("Yetki Fonk-2"),
                                   QStringLiteral("Yetki-İzahat-1"), QStringLiteral("Yetki-İzahat-2"),
                                   QStringLiteral("Yetki-İzahat-3"), QStringLiteral("Yetki-İzahat-4")});
    DG->setItemDelegate(new CellEditors(this));
    DG->setSelectionMode(QAbstractItemView::SingleSelection);
    DG->installEventFilter(this);
    layout->addWidget(DG, 1);

    NAV1 = new QWidget(this);
    auto* bar = new QHBoxLayout(NAV1);
    static const char16_t* const navigator[6] = {u"|<", u"<", u">", u">|", u"+", u"-"};
    for (int b = 0; b < 6; ++b) {
        NAV[b] = new QPushButton(QString::fromUtf16(navigator[b]), NAV1);
        NAV[b]->setAutoDefault(false);
        bar->addWidget(NAV[b]);
        connect(NAV[b], &QPushButton::clicked, this, [this, b] { ui::runGuarded([&] { NAV1Click(b); }); });
    }
    CIKIS = new QPushButton(QStringLiteral("GERİ"), NAV1);
    CIKIS->setAutoDefault(false);
    bar->addWidget(CIKIS);
    layout->addWidget(NAV1);

    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN8::CIKISClick));
    connect(DG, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        ui::runGuarded([&] { cellChanged(item); });
    });
    connect(DG, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        ui::runGuarded([&] { rowLeft(row, previousRow); });
    });
}

TFEVTAN8::~TFEVTAN8() = default;

// Rows of the grid and the table.

void TFEVTAN8::FormShow()
{
    Tbkul = std::make_unique<UserTable>(DM().MCN1);
    const QList<UserRow> users = Tbkul->load();
    m_filling = true;
    DG->setRowCount(int(users.size()));
    for (int r = 0; r < users.size(); ++r) {
        fill(r, users[r]);
        DG->item(r, No)->setData(StoredKey, users[r].KULNO);
    }
    m_filling = false;
    DsKulStateChange(Browsing);
    if (DG->rowCount() > 0)
        DG->setCurrentCell(0, No);
    DG->setFocus();
}

void TFEVTAN8::fill(int row, const UserRow& u)
{
    const bool wasFilling = m_filling;
    m_filling = true;
    const QString texts[ColumnCount] = {QString::number(u.KULNO), u.KULAD, QString::number(u.KULF1),
                                        QString::number(u.KULF2), u.KULAC[0], u.KULAC[1], u.KULAC[2], u.KULAC[3]};
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = DG->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            DG->setItem(row, c, item);
        }
        item->setText(texts[c]);
    }
    m_filling = wasFilling;
}

UserRow TFEVTAN8::rowValues(int row) const
{
    const auto text = [&](int c) { return DG->item(row, c) ? DG->item(row, c)->text() : QString(); };
    UserRow u;
    u.KULNO = text(No).toInt();
    u.KULAD = text(Name);
    u.KULF1 = text(Key1).toInt();
    u.KULF2 = text(Key2).toInt();
    for (int k = 0; k < 4; ++k)
        u.KULAC[k] = text(Note1 + k);
    return u;
}

bool TFEVTAN8::isNew(int row) const
{
    return !DG->item(row, No) || !DG->item(row, No)->data(StoredKey).isValid();
}

void TFEVTAN8::post(int row)
{
    if (row < 0 || row >= DG->rowCount())
        return;
    UserRow u = rowValues(row);
    if (isNew(row))
        Tbkul->insert(u);
    else
        Tbkul->update(DG->item(row, No)->data(StoredKey).toInt(), u);
    m_filling = true;
    DG->item(row, No)->setData(StoredKey, u.KULNO);
    m_filling = false;
    DsKulStateChange(Browsing);
}

void TFEVTAN8::cellChanged(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    if (isNew(item->row()))
        m_newRowTried = true;
    if (m_state == Browsing)
        DsKulStateChange(Editing);
    post(item->row());
}

void TFEVTAN8::rowLeft(int row, int previousRow)
{
    // A row is stored at its first change, so a new row still unstored
    // when it is left was never changed: it is dropped, as a dataset
    // cancels an untouched insert. A row whose store failed stays, with
    // what was typed, until it is corrected or deleted.
    if (previousRow == row || previousRow < 0 || previousRow >= DG->rowCount() || !isNew(previousRow)
        || m_newRowTried)
        return;
    // Removed once the grid has finished moving; there is one new row at most.
    QMetaObject::invokeMethod(this, [this] {
        for (int r = 0; r < DG->rowCount(); ++r)
            if (r != DG->currentRow() && isNew(r) && !m_newRowTried) {
                DG->removeRow(r);
                DsKulStateChange(Browsing);
                return;
            }
    }, Qt::QueuedConnection);
}

void TFEVTAN8::TbkulNewRecord()
{
    // Every column 0 or empty, the number included.
    fill(DG->currentRow(), UserRow());
}

// Navigator and keys.

void TFEVTAN8::NAV1Click(int button)
{
    const int row = DG->currentRow(), last = DG->rowCount() - 1;
    const int column = qMax(0, DG->currentColumn());
    switch (button) {
    case 0: if (last >= 0) DG->setCurrentCell(0, column); break;
    case 1: if (row > 0) DG->setCurrentCell(row - 1, column); break;
    case 2: if (row < last) DG->setCurrentCell(row + 1, column); break;
    case 3: if (last >= 0) DG->setCurrentCell(last, column); break;
    case 4: {
        if (m_state == Inserting)
            break;
        const int at = qMax(0, row);
        m_filling = true;
        DG->insertRow(at);
        m_filling = false;
        DsKulStateChange(Inserting);
        m_newRowTried = false;
        DG->setCurrentCell(at, No);
        TbkulNewRecord();
        break;
    }
    case 5: {
        if (row < 0)
            break;
        if (isNew(row)) {
            DG->removeRow(row);
            DsKulStateChange(Browsing);
            break;
        }
        if (!ui::Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?")))
            break;
        Tbkul->remove(DG->item(row, No)->data(StoredKey).toInt());
        DG->removeRow(row);
        break;
    }
    default: break;
    }
    DG->setFocus();
}

void TFEVTAN8::CIKISClick()
{
    Tbkul.reset();
    reject();
}

void TFEVTAN8::DGKeyDown(int key)
{
    if (key == ui::vk::Escape) {
        CIKISClick();
        return;
    }
    const int row = DG->currentRow(), column = DG->currentColumn();
    if (key >= ui::vk::F1 && row >= 0 && (column == Key1 || column == Key2)) {
        if (m_state != Inserting)
            DsKulStateChange(Editing);
        DG->item(row, column)->setText(QString::number(key)); // stored through cellChanged
    }
}

void TFEVTAN8::ENTERBAS()
{
    const int row = DG->currentRow(), column = DG->currentColumn();
    if (row < 0)
        return;
    if (column == ColumnCount - 1) {
        if (row + 1 < DG->rowCount())
            DG->setCurrentCell(row + 1, No);
        return;
    }
    DG->setCurrentCell(row, column + 1);
    if (m_state != Inserting)
        DsKulStateChange(Editing);
    post(row);
}

bool TFEVTAN8::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ui::FormBase::eventFilter(watched, event);
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    const bool inEditor = watched != DG;
    const bool keyColumn = DG->currentColumn() == Key1 || DG->currentColumn() == Key2;
    // A key code from F1 up in a key column is stored, not typed; it
    // replaces what is being typed there.
    const bool storedKey = key >= ui::vk::F1 && keyColumn;
    if (inEditor) {
        if (!storedKey)
            return false;
        DG->setFocus(); // commits and closes the editor
    }
    if (key == ui::vk::Enter && !inEditor) {
        ui::runGuarded([this] { ENTERBAS(); });
        return true;
    }
    ui::runGuarded([&] { DGKeyDown(key); });
    return key == ui::vk::Escape || storedKey;
}

} // namespace ortavi
