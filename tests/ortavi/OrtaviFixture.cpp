/*
 * Lets tests work the registered forms by keys sent to the focused widget or grid, and read the
 * outcome from the main database.
 */
#include "tests/ortavi/OrtaviFixture.h"

#include "ortavi/core/DefaultUser.h"
#include "ortavi/forms/FormTable.h"
#include "platform/db/ResultSet.h"
#include "tests/support/Keys.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

void OrtaviForms::SetUp()
{
    OrtaviData::SetUp();
    ortavi::registerForms();
}

void OrtaviForms::writeMarker(int userNo)
{
    // Opening a file for writing does not create its folder.
    QDir().mkpath(ortavi::DefaultUser::workFolder());
    QFile f(ortavi::DefaultUser::markerPath(userNo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1234\r\n");
}

void OrtaviForms::typeHere(QWidget& form, const QString& text) { keys::type(form.focusWidget(), text); }

void OrtaviForms::pressHere(QWidget& form, Qt::Key key) { keys::press(form.focusWidget(), key); }

QString OrtaviForms::text(const QString& sql)
{
    const db::ResultSet rs = module.MCN1.select(sql);
    // Without a row the result is a null string; otherwise only the first row's first column
    // counts.
    return rs.rowCount() == 0 ? QString() : rs.text(0, 0);
}

void OrtaviForms::goCell(ui::DataGrid* grid, int row, int column) { grid->setCurrentIndex(grid->model()->index(row, column)); }

void OrtaviForms::enterCell(ui::DataGrid* grid, const QString& text)
{
    // The first character goes to the grid to open the editor, which takes the rest: "125" is
    // typed as "1", then "25".
    keys::type(grid, text.left(1));
    ASSERT_NE(grid->editor(), nullptr);
    keys::type(grid->editor(), text.mid(1));
    keys::press(grid->editor(), Qt::Key_Return);
}
