#pragma once

#include <QString>
#include <gtest/gtest.h>

class QDialog;
class QLineEdit;
class QSize;
class QTableView;
class QWidget;

// Whether a form shows its values whole: a field or a grid column is wide
// enough for the widest value it shows, and a grid needs no sideways
// scrolling.
namespace ui { class ModalScripts; }

namespace fits {

// Shows a form in its normal (not maximized) state at `size`, laid out.
void showAt(QWidget& form, const QSize& size);

testing::AssertionResult field(const QLineEdit* field, const QString& widest);
// The column's heading fits, and `widest` when given.
testing::AssertionResult column(const QTableView* grid, int column, const QString& widest = {});
// Every column lies inside the grid, a vertical scroll bar's room kept
// unless the grid's columns stretch to fit.
testing::AssertionResult allColumnsShow(const QTableView* grid);
// The shown form is no larger than the screen, and each of its buttons
// shown lies whole inside every panel around it and inside the form: none
// is cut off or left below the visible area.
testing::AssertionResult onScreen(const QWidget* form, const QSize& screen);
// The shown window lies on its screen's free area with its frame, so its
// title bar can be reached; opened over no window, it is centred on the
// screen.
testing::AssertionResult placedOnScreen(const QWidget* form);
// Every editable grid the form shows with rows has its cursor on a column
// that takes typing (when one does), so the first key typed is kept.
testing::AssertionResult gridsOnTypingColumns(const QWidget* form);
// Opens the form through the modal runner and checks it on `screen` once it
// is shown; a maximized form is checked at the screen's size, since the
// offscreen screen is smaller than a laptop's.
void opensOnScreen(ui::ModalScripts& scripts, QDialog& form, const QSize& screen);
// Opens the form through the modal runner and checks its grids once shown.
void opensOnTypingColumns(ui::ModalScripts& scripts, QDialog& form);

} // namespace fits
