/*
 * Runs a small form that edits a table of codes and names one row at a time, with the table,
 * captions and type boxes supplied by a subclass. The typed code is looked up when focus moves on
 * to the name box, and a code already stored turns the new row into an edit of the stored one. Two
 * members steer this: m_known tells a row whose boxes may be written from a code still being
 * typed, and m_quiet silences AfterScroll while the form itself moves or posts rows.
 */
#include "vardos/accounts/ClassGroupForm.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace vardos {

QStringList accountTypeItems()
{
    // The order is part of the stored data: a subclass writes the box index plus one, so Pasif at
    // index 1 is stored as 2.
    return {QStringLiteral("Aktif"), QStringLiteral("Pasif"), QStringLiteral("Aktif/Pasif"), QStringLiteral("Tanımsız")};
}

ClassGroupForm::ClassGroupForm(const ClassGroupLayout& layout, QWidget* parent)
    : ui::FormBase(parent), Tb(DM().Mcn2), Qlist(DM().Mcn2), m_layout(layout)
{
    setObjectName(layout.shortName);
    setFixedSize(760, 420);
    Tb.setTable(layout.table, layout.codeField);
    // A new row is all zero but for its code, which is typed.
    Tb.onNewRecord = [this] {
        Tb.clearValues();
        Tb.setValue(m_layout.codeField, QVariant());
    };
    // The combo boxes are not bound through m_binder, so this hook carries them into the row when
    // some other control, such as the navigator, posts it.
    Tb.beforePost = [this] { GERIAKTAR(); };
    Tb.afterScroll = [this] { AfterScroll(); };
    Qlist.setSql(layout.listSql);
    m_binder = new ui::RecordBinder(this, Tb);

    LFIR = ui::label(this, "LFIR");
    ED1 = ui::field(this, "ED1", layout.codeWidth);
    ED1->setMaximumWidth(60);
    ED2 = ui::field(this, "ED2", 45);
    // Wide enough to show a whole name of the column.
    ED2->setMinimumWidth(ED2->fontMetrics().averageCharWidth() * 46);
    CB1 = ui::combo(this, "CB1", accountTypeItems());
    m_binder->bindNumber(ED1, layout.codeField, layout.codeLabel);
    m_binder->bindText(ED2, layout.nameField);
    m_binder->firstField = ED1;
    // Only a new row is checked. A blank code or a blank name both send the focus to the name box,
    // and KAYDETClick then stores nothing.
    m_binder->missingField = [this]() -> QWidget* {
        const bool isNew = Tb.state() == db::TableDataset::State::Insert;
        return isNew && (ED1->text().trimmed().isEmpty() || ED2->text().trimmed().isEmpty()) ? ED2 : nullptr;
    };
    // Found by the mouse only: the code box keeps the focus.
    BUL2 = ui::speedButton(this, "BUL2", QStringLiteral("Bul"));
    ui::keepPlaceWhenHidden(BUL2);

    m_fields = new QGridLayout;
    m_fields->addWidget(ui::label(this, "LED1", layout.codeLabel), 0, 0);
    m_fields->addWidget(ED1, 0, 1, Qt::AlignLeft);
    m_fields->addWidget(BUL2, 0, 2, Qt::AlignLeft);
    m_fields->addWidget(ui::label(this, "LED2", layout.nameLabel), 1, 0);
    m_fields->addWidget(ED2, 1, 1, 1, 2);
    m_fields->addWidget(ui::label(this, "LCB1", QStringLiteral("İşlem Tipi")), 2, 0);
    m_fields->addWidget(CB1, 2, 1, Qt::AlignLeft);
    m_fields->setColumnStretch(3, 1);

    KAYDET = ui::button(this, "KAYDET", QStringLiteral("Kaydet"));
    YENI = ui::button(this, "YENI", QStringLiteral("Yeni"));
    IPTALET = ui::button(this, "IPTALET", QStringLiteral("İptal"));
    OLUS = ui::button(this, layout.reloadName, layout.reloadCaption);
    NAV1 = new ui::Navigator(this, "NAV1", Tb, false);
    // A stored row reached by the navigator is edited with its own boxes.
    NAV1->afterClick = [this] {
        if (Tb.state() != db::TableDataset::State::Insert && !Tb.isEmpty())
            showStoredRow();
    };
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"));
    // KAYDET and YENI share one handler, since a save is followed by a new row.
    LAA = listBar(this, "LAA", {KAYDET, YENI, IPTALET, OLUS, NAV1, nullptr});
    ui::keepPlaceWhenHidden(LAA);
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &ClassGroupForm::KAYDETClick));
    connect(YENI, &QPushButton::clicked, this, ui::guard(this, &ClassGroupForm::KAYDETClick));
    connect(IPTALET, &QPushButton::clicked, this, ui::guard(this, &ClassGroupForm::IPTALETClick));
    connect(OLUS, &QPushButton::clicked, this, ui::guard(this, &ClassGroupForm::reloadClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &ClassGroupForm::CIKXClick));
    connect(BUL2, &QPushButton::clicked, this, ui::guard(this, &ClassGroupForm::BUL2Click));

    auto* main = new QVBoxLayout(this);
    main->addWidget(LFIR);
    main->addLayout(m_fields);
    main->addStretch();
    main->addWidget(LAA);
    main->addWidget(CIKX, 0, Qt::AlignLeft);

    // The list over the right of the form.
    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setDataset(Qlist, {{layout.codeField, QStringLiteral(" Kod"), {}, 50},
                           {layout.nameField, layout.listNameHeader, {}, 260}});
    DG->setGeometry(layout.listLeft, 104, 330, 300);
    DG->onDoubleClick = [this] { listChosen(); };
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::vk::Enter)
            listChosen();
        else if (key == ui::vk::Escape) {
            PENKAPAT();
            ED1->setFocus();
        } else
            return false;
        return true;
    };

    ED1->installEventFilter(this);
    ED2->installEventFilter(this);
}

void ClassGroupForm::FormShow()
{
    setWindowTitle(listCaption(m_layout.shortName, state().BASLIK_METNI, m_layout.title));
    LFIR->setText(state().companyLabel());
    // The boxes and the focus follow: the chain is built once the
    // subclass has added its boxes.
    QList<QWidget*> chain{ED1, ED2};
    for (QComboBox* box : boxes())
        chain << box;
    // A box chosen goes into the row at once: a row left by the navigator
    // keeps it.
    for (QComboBox* box : boxes())
        connect(box, &QComboBox::activated, this, ui::guard(this, &ClassGroupForm::GERIAKTAR));
    auto* keys = new ui::FocusChain(this, chain);
    keys->onKey = [this](QWidget* field, int key) {
        // Escape closes the form from the name box, or from the code box while a new code is
        // typed; in the type boxes it is left unhandled here.
        if (key == ui::vk::Escape && (field == ED2 || (field == ED1 && m_known == 0))) {
            CIKXClick();
            return true;
        }
        // Enter on the last box goes round to the name, not the code, because the code of a known
        // row is not entered again.
        if (key == ui::vk::Enter && field == boxes().last()) {
            ED2->setFocus();
            return true;
        }
        return false;
    };

    BUL2->hide();
    PENKAPAT();
    // Opening may move the row, and AfterScroll must not react before showFirstRow has decided
    // between a stored row and a new one.
    m_quiet = true;
    Tb.open();
    m_quiet = false;
    showFirstRow();
}

void ClassGroupForm::closeForm()
{
    Tb.close();
    // The base version is named outright: a plain reject() would reach the override below, which
    // calls closeForm again.
    ui::FormBase::reject();
}

void ClassGroupForm::CIKXClick() { closeForm(); }

void ClassGroupForm::reject()
{
    ui::runGuarded([this] { closeForm(); });
}

// The row.

void ClassGroupForm::resetBoxes()
{
    for (QComboBox* box : boxes())
        box->setCurrentIndex(0);
}

void ClassGroupForm::startNewRow()
{
    // Zero lets the code box take the focus and makes the next entry into the name box look the
    // code up.
    m_known = 0;
    m_quiet = true;
    m_binder->startNew();
    m_quiet = false;
}

void ClassGroupForm::showFirstRow()
{
    if (Tb.isEmpty()) {
        startNewRow();
        return;
    }
    m_quiet = true;
    Tb.first();
    m_quiet = false;
    showStoredRow();
}

void ClassGroupForm::showStoredRow()
{
    // Set before the focus moves: ED2Enter returns at once for a known row, so no lookup is made
    // for a code that came from the table.
    m_known = 1;
    showBoxes();
    ED2->setFocus();
}

void ClassGroupForm::GERIAKTAR()
{
    // While a code is being typed the boxes do not belong to the row yet, so nothing is written.
    // An inserted row already takes values; any other is put into edit first.
    if (m_known != 1)
        return;
    if (Tb.state() != db::TableDataset::State::Insert)
        Tb.edit();
    writeBoxes();
}

void ClassGroupForm::AfterScroll()
{
    // Subclasses can refuse the display through scrollShows. A row in Insert state starts again at
    // the code with its boxes reset, a stored one shows its boxes and goes to the name.
    if (m_quiet || !scrollShows())
        return;
    if (Tb.state() == db::TableDataset::State::Insert) {
        m_known = 0;
        resetBoxes();
        ED1->setFocus();
        return;
    }
    showBoxes();
    ED2->setFocus();
}

void ClassGroupForm::KAYDETClick()
{
    if (QWidget* missing = m_binder->missingField()) {
        missing->setFocus();
        return;
    }
    m_quiet = true;
    // The guard also runs when the save throws, so later row changes are shown again.
    const auto done = qScopeGuard([this] { m_quiet = false; });
    // The boxes must be written before m_known drops to 0, because GERIAKTAR does nothing at 0.
    // That also makes the beforePost call during the save a no-op, so the values written here are
    // the ones posted.
    GERIAKTAR();
    // The new row that follows is typed from its code.
    m_known = 0;
    m_binder->save();
}

void ClassGroupForm::IPTALETClick()
{
    m_quiet = true;
    const auto done = qScopeGuard([this] { m_quiet = false; });
    const int known = m_known;
    // Cleared beforehand so that a new row following the removal is typed from its code. If the
    // dataset is not in Insert state afterwards, the old row remains and gets its former value
    // back, for example 1.
    m_known = 0;
    m_binder->remove(ED2);
    if (Tb.state() != db::TableDataset::State::Insert)
        m_known = known; // not deleted
}

// The code and the name.

bool ClassGroupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus coming back from a message box is no entering.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::runGuarded([&] { watched == ED1 ? ED1Enter() : ED2Enter(); });
    } else if (event->type() == QEvent::FocusOut && watched == ED1) {
        BUL2->hide();
    }
    // The event is only observed; returning false lets the edit box handle its focus as usual.
    return false;
}

void ClassGroupForm::ED1Enter()
{
    // The code of a stored row is not open to change here, so the focus is passed on to the name.
    if (m_known == 1) {
        ED2->setFocus();
        return;
    }
    BUL2->show();
    newCodeEntered();
}

void ClassGroupForm::ED2Enter()
{
    BUL2->hide();
    if (m_known != 0)
        return;
    // The lookup comes first because it may swap the new row for a stored one, and codeEntered
    // should see the row that is finally edited. Setting m_known to 1 then lets GERIAKTAR write
    // the boxes.
    VARYOK();
    m_known = 1;
    codeEntered();
}

void ClassGroupForm::VARYOK()
{
    bool ok = false;
    const int code = ED1->text().trimmed().toInt(&ok);
    Qlist.open();
    // The search runs on Qlist so that the row being inserted in Tb stays untouched until a match
    // is certain. If 12 is typed and stored, the insert is cancelled and row 12 goes into edit;
    // text that is no number, or an unused code, leaves the new row as it is.
    if (!ok || !Qlist.locate(m_layout.codeField, code) || Tb.state() != db::TableDataset::State::Insert)
        return;
    Tb.cancel();
    Tb.locate(m_layout.codeField, code);
    Tb.edit();
}

// The list.

void ClassGroupForm::BUL2Click()
{
    Qlist.open();
    LAA->hide();
    BUL2->hide();
    DG->show();
    DG->raise();
    DG->setFocus();
}

void ClassGroupForm::PENKAPAT()
{
    DG->hide();
    LAA->show();
    // The search button returns only while a code is being typed and its box has the focus.
    // FormShow also calls this method to set the starting state.
    BUL2->setVisible(m_known == 0 && ED1->hasFocus());
}

void ClassGroupForm::listChosen()
{
    PENKAPAT();
    if (!Qlist.isEmpty())
        ED1->setText(Qlist.text(m_layout.codeField));
    // Entering the name box does the rest: ED2Enter looks up the code just copied and switches to
    // its row. With an empty list the typed code stays.
    ED2->setFocus();
}

// The reload.

void ClassGroupForm::reload(const QString& path, bool found, const QList<SeedLine>& bad,
                            const std::function<void()>& storeAll)
{
    if (!found) {
        ui::Dialogs::message(missingSeedFileMessage(path));
        return;
    }
    // At 0 the beforePost hook writes nothing; at 1 it would put the type shown on screen over the
    // one storeAll sets in each row.
    m_known = 0;
    {
        m_quiet = true;
        const auto done = qScopeGuard([this] { m_quiet = false; });
        Tb.close();
        Tb.open();
        storeAll();
        Tb.close();
        Tb.open();
    }
    if (!bad.isEmpty())
        ui::Dialogs::message(unreadableLinesMessage(bad));
    showFirstRow();
}

void ClassGroupForm::storeRow(int code, const std::function<void()>& values)
{
    if (Tb.locate(m_layout.codeField, code))
        Tb.edit();
    else
        Tb.append();
    // The callback runs between edit or append and the post. It has to set the code field too,
    // since a new row starts with that field blank.
    values();
    Tb.post();
}

} // namespace vardos
