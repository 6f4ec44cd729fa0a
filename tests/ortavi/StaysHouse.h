#pragma once

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "tests/ortavi/StayRows.h"

#include <QStringList>

// The house the stays tests work in: the schema, room A-101 with two beds
// and one extra bed (rates 50, 65.50, 80) and A-102 with one bed (40, 45);
// stays on the test's night unless a stay names another.
template <class Base>
class StaysHouse : public Base {
protected:
    static inline const QDate Night{2009, 1, 2};

    void SetUp() override
    {
        Base::SetUp();
        this->prepareSchema();
        rows::insert(this->module.MCN1, rows::Room{.no = 101, .beds = 2, .extra = 1, .rates = {50, 65.50, 80, 0, 0}});
        rows::insert(this->module.MCN1, rows::Room{.no = 102, .beds = 1, .rates = {40, 45, 0, 0, 0}});
    }
    void stay(rows::Stay s)
    {
        if (!s.night.isValid())
            s.night = Night;
        rows::insert(this->module.MCN1, s);
    }
    // The first column of a query's rows, joined by "|".
    static QString joined(db::Connection& c, const QString& sql)
    {
        const db::ResultSet rs = c.select(sql);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, 0);
        return out.join('|');
    }
};
