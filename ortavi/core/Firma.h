#pragma once

#include <QString>

namespace db { class Connection; }

namespace ortavi {

// The workplace (table FIRMA): the two name lines that head every list and
// the facility code the police file is sent under.
struct Firma {
    QString FIRAD;
    QString FIRAD1;
    QString FIRTESNO;

    // The first row of "Select * from FIRMA order by FIRNO"; an empty table
    // gives empty texts.
    static Firma read(db::Connection& connection);
};

} // namespace ortavi
