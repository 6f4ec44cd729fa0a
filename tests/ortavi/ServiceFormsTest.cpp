#include "ortavi/forms/TFEVTAN2.h"
#include "ortavi/forms/TFEVTAN3.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Navigator.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QPushButton>

namespace {

using ortavi::TFEVTAN2;
using ortavi::TFEVTAN3;

class OrtaviServices : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }
    qint64 count(const char* table) { return scalar(mainDb(), QStringLiteral("select count(*) from ") + QLatin1String(table)); }
};

// A unit without a number is refused with a message and stays in the grid;
// a typed 0 is a number like any other.
TEST_F(OrtaviServices, UnitWithoutNumberIsRefused)
{
    runForm<TFEVTAN2>([this](TFEVTAN2& f) {
        f.NAV1->button(ui::Navigator::Insert)->click();
        goCell(f.DG, 0, TFEVTAN2::Name);
        enterCell(f.DG, QStringLiteral("Lokanta"));
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("BİRİM NO GİRİLMEDİ ...")});
        EXPECT_EQ(f.DG->model()->rowCount(), 1);
        EXPECT_EQ(count("HGRUP"), 0);
        goCell(f.DG, 0, TFEVTAN2::No);
        enterCell(f.DG, QStringLiteral("0"));
        EXPECT_EQ(count("HGRUP"), 1);
        // The last receipt number is typed like the rest.
        goCell(f.DG, 0, TFEVTAN2::LastReceipt);
        enterCell(f.DG, QStringLiteral("41"));
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(text(QStringLiteral("select HGAD from HGRUP where HGNO=0")), QStringLiteral("Lokanta"));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select HGMAK from HGRUP where HGNO=0")), 41);
}

// Each unit numbers its classes from 1 while the record key counts over
// all units; moving in the unit list changes the class grid at once.
TEST_F(OrtaviServices, ClassesAreNumberedWithinTheirUnit)
{
    module.MCN1.exec(QStringLiteral("Insert into HGRUP (HGNO,HGAD) values (1,'Konaklama'),(2,'Lokanta')"));
    module.MCN1.exec(QStringLiteral("Insert into HSINIF (HSINC,HSGRP,HSNO,HSAD) values (1,1,1,'Oda'),(2,1,2,'Ek yatak')"));
    runForm<TFEVTAN3>([this](TFEVTAN3& f) {
        EXPECT_EQ(f.focusWidget(), f.DG1);
        EXPECT_EQ(f.DG2->model()->rowCount(), 2);
        keys::press(f.DG1, Qt::Key_Down);
        EXPECT_EQ(f.DG2->model()->rowCount(), 0);
        f.NAV2->button(ui::Navigator::Insert)->click();
        EXPECT_EQ(f.DG2->datasetModel()->displayText(0, TFEVTAN3::No), QStringLiteral("1"));
        goCell(f.DG2, 0, TFEVTAN3::Name);
        enterCell(f.DG2, QStringLiteral("Çorba"));
        enterCell(f.DG2, QStringLiteral("12,5"));
        EXPECT_EQ(count("HSINIF"), 3);
        keys::press(f.DG2, Qt::Key_Escape);
        EXPECT_EQ(f.focusWidget(), f.DG1);
        keys::press(f.DG1, Qt::Key_Up);
        EXPECT_EQ(f.DG2->model()->rowCount(), 2);
        keys::press(f.DG1, Qt::Key_Escape);
    });
    EXPECT_EQ(text(QStringLiteral("select concat(HSINC,'/',HSGRP,'/',HSNO,'/',HSAD,'/',HSTUT1,'/',HSTUT2) from HSINIF "
                                  "where HSAD='Çorba'")),
              QStringLiteral("3/2/1/Çorba/12.5/0"));
}

// No class is started while there is no unit to hold it.
TEST_F(OrtaviServices, NoClassWithoutUnit)
{
    runForm<TFEVTAN3>([this](TFEVTAN3& f) {
        f.NAV2->button(ui::Navigator::Insert)->click();
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("ÖNCE HİZMET BİRİMİ TANIMLANMALI ...")});
        EXPECT_EQ(f.DG2->model()->rowCount(), 0);
        f.CIKIS->click();
    });
    EXPECT_EQ(count("HSINIF"), 0);
}

// "+" puts the cursor where the user types first, wherever it was: a
// unit's number (typed, not given), a class's name (numbered by the
// program). A unit's name once went into "Birim No" and was lost.
TEST_F(OrtaviServices, NewRowsTakeTheCursorWhereTheUserTypesFirst)
{
    module.MCN1.exec(QStringLiteral("Insert into HGRUP (HGNO,HGAD) values (1,'Konaklama')"));
    runForm<TFEVTAN2>([](TFEVTAN2& f) {
        goCell(f.DG, 0, TFEVTAN2::Person);
        f.NAV1->button(ui::Navigator::Insert)->click();
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN2::No));
        enterCell(f.DG, QStringLiteral("2"));
        enterCell(f.DG, QStringLiteral("Kafeterya"));
        keys::press(f.DG, Qt::Key_Escape);
    });
    runForm<TFEVTAN3>([](TFEVTAN3& f) {
        f.DG2->setFocus();
        f.NAV2->button(ui::Navigator::Insert)->click();
        EXPECT_EQ(f.DG2->currentColumn(), int(TFEVTAN3::Name));
        enterCell(f.DG2, QStringLiteral("Çay"));
        enterCell(f.DG2, QStringLiteral("5"));
        f.CIKIS->click();
    });
    EXPECT_EQ(text(QStringLiteral("select HGAD from HGRUP where HGNO=2")), QStringLiteral("Kafeterya"));
    EXPECT_EQ(text(QStringLiteral("select concat(HSGRP,'/',HSNO,'/',HSAD,'/',HSTUT1) from HSINIF")),
              QStringLiteral("1/1/Çay/5"));
}

} // namespace
