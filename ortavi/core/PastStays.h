#pragma once

#include "platform/db/ResultSet.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <array>

namespace db { class Connection; }

namespace ortavi {

// The stays of a period, limited by guest type and by ranges of names and
// surnames, with their balance and the count of stays per guest type.
struct PastStays {
    enum Order { ByDate, ByName, BySurname };
    // Guest types 1-5; Mixed takes every type.
    static constexpr int Mixed = 6;

    struct Filter {
        int type = Mixed;
        Order order = ByDate;
        QDate begin, end;
        // Name bounds, trimmed. An end name takes in every name beginning
        // with it; an empty bound sets no limit on its side.
        QString beginName, endName;
        QString beginSurname, endSurname;
    };

    db::ResultSet rows;       // the stays of the type asked for
    fmt::Money balance;       // sum of their KALBAK
    std::array<int, 5> types{}; // stays of types 1-5, whatever type was asked for
    int total = 0;            // stays of every type

    static PastStays read(db::Connection& connection, const Filter& filter);

    // The where text of a filter, without the word "where".
    static QString where(const Filter& filter);
};

} // namespace ortavi
