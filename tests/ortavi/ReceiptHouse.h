#pragma once

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "tests/ortavi/StayRows.h"

// The service units the receipt tests work in: unit 2 "KAFETERYA" with
// "Çay" (5, 6) and "Tost" (20, 25), unit 3 "HAMAM" with "Kese" (30, 40).
template <class Base>
class ReceiptHouse : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->prepareSchema();
        rows::insertUnit(this->module.MCN1, 1, QStringLiteral("RESTORAN"));
        rows::insertUnit(this->module.MCN1, 2, QStringLiteral("KAFETERYA"));
        rows::insertUnit(this->module.MCN1, 3, QStringLiteral("HAMAM"));
        addClass(2, 1, QStringLiteral("Çay"), 5, 6);
        addClass(2, 2, QStringLiteral("Tost"), 20, 25);
        addClass(3, 1, QStringLiteral("Kese"), 30, 40);
    }
    // A class with prices for guest types 1 and 2; its HSINC is returned.
    qint64 addClass(int unit, int no, const QString& name, double type1, double type2)
    {
        ++m_lastClass;
        this->module.MCN1.exec(
            QStringLiteral("Insert Into HSINIF (HSINC,HSGRP,HSNO,HSAD,HSTUT1,HSTUT2) values (%1,%2,%3,%4,%5,%6)")
                .arg(m_lastClass)
                .arg(unit)
                .arg(no)
                .arg(db::sqlText(name), db::sqlNumber(type1), db::sqlNumber(type2)));
        return m_lastClass;
    }

private:
    qint64 m_lastClass = 0;
};
