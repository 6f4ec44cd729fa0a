#pragma once

#include "platform/sys/Progress.h"

namespace db { class Connection; }

namespace vardos {

// Copies into the current company every account of a template company
// whose key the current chart lacks, each with its 21 zero period rows.
// Nothing present is changed: an account already there keeps its name and
// amounts. The whole copy is one transaction on the company connection, so
// a failure leaves the chart as it was.
class ChartCopy {
public:
    ChartCopy(db::Connection& company, db::Connection& templateCompany);

    // Returns how many accounts were copied; progress names each account
    // ("   <key>  <name>") as it is copied.
    int run(const sys::Progress& progress = {});

private:
    db::Connection& m_company;
    db::Connection& m_template;
};

} // namespace vardos
