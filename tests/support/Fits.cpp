/*
 * Measures shown Qt widgets in pixels and reports the outcome as a GoogleTest assertion result
 * whose failure text names the widget and the numbers. The measuring functions only read the
 * widgets, so a form must be shown and laid out first. showAt() does that directly, while
 * opensOnScreen() and opensOnTypingColumns() go through opensAnd(), which registers a script under
 * the dialog's class name and then runs the dialog modally. Those two raise their failures
 * themselves; with the others the caller has to assert the returned result.
 */
#include "tests/support/Fits.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <functional>

namespace fits {

void showAt(QWidget& form, const QSize& size)
{
    // The maximized state is left first, so that the size applies to the normal window.
    form.showNormal();
    form.resize(size);
    // Pending resize and layout events are handled here, so sizes read right after the call are
    // the laid-out ones.
    QApplication::processEvents();
}

testing::AssertionResult field(const QLineEdit* field, const QString& widest)
{
    // The text is measured in the field's own font, and an exact fit passes.
    const int needed = field->fontMetrics().horizontalAdvance(widest);
    const int room = ui::textRoom(field);
    if (room >= needed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << field->objectName().toStdString() << " has " << room << " px for \""
                                       << widest.toStdString() << "\", which needs " << needed;
}

testing::AssertionResult column(const QTableView* grid, int column, const QString& widest)
{
    const QHeaderView* header = grid->horizontalHeader();
    // The cell's text keeps a margin on each side.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // The heading sets a lower bound, so an empty `widest` still checks the heading. With a focus
    // margin of 2 px the margin is 2 * (2 + 1) = 6 px, and a 50 px text under a 40 px heading
    // needs 56 px.
    const int needed = std::max(header->sectionSizeHint(column), grid->fontMetrics().horizontalAdvance(widest) + margin);
    const int width = grid->columnWidth(column);
    if (width >= needed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << grid->objectName().toStdString() << " column " << column << " is " << width
                                       << " px wide and needs " << needed;
}

testing::AssertionResult allColumnsShow(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    bool stretches = header->stretchLastSection();
    // One stretched section is enough, because it gives up width when the viewport shrinks.
    for (int c = 0; c < header->count(); ++c)
        stretches = stretches || header->sectionResizeMode(c) == QHeaderView::Stretch;
    // The viewport's width already leaves out a visible scroll bar, so the bar is taken off only
    // when it is not there yet and no column would give way to it. A 400 px viewport and a 14 px
    // bar leave 386 px for the columns.
    const int scrollBar = grid->verticalScrollBar()->isVisible() || stretches
        ? 0
        : grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int room = grid->viewport()->width() - scrollBar;
    if (header->length() <= room)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << grid->objectName().toStdString() << " columns take " << header->length()
                                       << " px of " << room;
}

testing::AssertionResult onScreen(const QWidget* form, const QSize& screen)
{
    // Keeps what follows the last "::", so `a::b::Form` is reported as `Form`.
    const QString name = QString::fromLatin1(form->metaObject()->className()).section(QLatin1String("::"), -1);
    if (form->width() > screen.width() || form->height() > screen.height())
        return testing::AssertionFailure() << name.toStdString() << " is " << form->width() << "x" << form->height();
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        // A button of no size is a focus holder: nothing to see or press.
        if (!button->isVisibleTo(form) || button->size().isEmpty())
            continue;
        // A button can fit its own panel while that panel is cut off further out, so each ancestor
        // up to the form is compared, with the button's rectangle mapped into that ancestor's
        // coordinates.
        for (const QWidget* around = button->parentWidget(); around; around = around->parentWidget()) {
            const QRect place(button->mapTo(around, QPoint(0, 0)), button->size());
            if (!around->rect().contains(place))
                return testing::AssertionFailure()
                       << name.toStdString() << ": \"" << button->text().toStdString() << "\" ("
                       << button->objectName().toStdString() << ") lies outside " << around->objectName().toStdString();
            // The form itself has been compared by now; what lies around it does not matter here.
            if (around == form)
                break;
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult placedOnScreen(const QWidget* form)
{
    const QString name = QString::fromLatin1(form->metaObject()->className()).section(QLatin1String("::"), -1);
    const QRect room = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    if (!room.contains(frame))
        return testing::AssertionFailure() << name.toStdString() << " lies at " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << "x" << frame.height() << ", off the screen";
    const QWidget* parent = form->parentWidget();
    // Over a visible window only the place on the screen counts, not the centring.
    if (parent && parent->window()->isVisible())
        return testing::AssertionSuccess();
    const QPoint off = form->geometry().center() - room.center();
    // Centred with its frame, whose sides may differ by a few pixels and
    // whose title bar may be the one a window manager would add.
    const int title = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
    // geometry() leaves out the title bar, so centring the whole frame moves the content's centre
    // down by half the title's height. With a 30 px title, offsets from -8 to 30 / 2 + 8 = 23 pass
    // downwards, and 8 px either way pass sideways.
    if (std::abs(off.x()) > 8 || off.y() < -8 || off.y() > title / 2 + 8)
        return testing::AssertionFailure() << name.toStdString() << " is " << off.x() << "," << off.y()
                                           << " off the screen's centre";
    return testing::AssertionSuccess();
}

testing::AssertionResult gridsOnTypingColumns(const QWidget* form)
{
    for (const QTableView* grid : form->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = grid->model();
        const QModelIndex current = grid->currentIndex();
        // A grid without rows has no valid current index and is passed over, as is one whose
        // current cell already takes typing.
        if (!grid->isVisibleTo(form) || grid->editTriggers() == QAbstractItemView::NoEditTriggers || !model
            || !current.isValid() || (model->flags(current) & Qt::ItemIsEditable))
            continue;
        // Only the current row is searched; when none of its cells can be edited, no column would
        // be a better start and the grid passes.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->flags(model->index(current.row(), c)) & Qt::ItemIsEditable)
                return testing::AssertionFailure() << grid->objectName().toStdString() << " opens on column "
                                                   << current.column() << ", which takes no typing; column " << c
                                                   << " does";
    }
    return testing::AssertionSuccess();
}

namespace {
// Opens the form through the modal runner and runs `check` once it is shown.
void opensAnd(ui::ModalScripts& scripts, QDialog& form, const std::function<void(QDialog&)>& check)
{
    // Set inside the script, so a dialog that closes before the script runs fails the test instead
    // of passing unchecked.
    bool shown = false;
    // The script holds `shown` and `check` by reference, so it is valid only during this call.
    scripts.on(QString::fromLatin1(form.metaObject()->className()).section(QLatin1String("::"), -1), [&](QDialog& d) {
        shown = true;
        check(d);
    });
    ui::runModal(form);
    EXPECT_TRUE(shown) << "the form closed before it could be seen";
}
} // namespace

void opensOnScreen(ui::ModalScripts& scripts, QDialog& form, const QSize& screen)
{
    opensAnd(scripts, form, [&](QDialog& d) {
        // A maximized dialog is spared the check of its place and centring; its size and buttons
        // are still checked against `screen`.
        if (!d.isMaximized())
            EXPECT_TRUE(placedOnScreen(&d));
        EXPECT_TRUE(onScreen(&d, screen));
    });
}

void opensOnTypingColumns(ui::ModalScripts& scripts, QDialog& form)
{
    opensAnd(scripts, form, [](QDialog& d) { EXPECT_TRUE(gridsOnTypingColumns(&d)); });
}

} // namespace fits
