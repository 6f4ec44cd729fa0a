/*
 * Lays out the two in-memory tables an invoice template prints from and passes them to the report
 * library. The constructor builds the tables and binds a dataset to each; load() then puts a
 * template into Rapor, and output() fills and prints or previews that same object, so load() has
 * to succeed first.
 */
#include "ortavi/core/TFM.h"

#include "platform/report/TemplateRun.h"

namespace ortavi {

namespace {

// Null until setFM is called, and FM() dereferences it without a check.
TFM* g_host = nullptr;

using Field = report::MemoryTable::Field;
using Type = report::MemoryTable::Type;

// Only text fields carry a width; the integer and real helpers pass 0. Names are read as Latin-1.
Field text(const char* name, int size) { return {QString::fromLatin1(name), size, Type::Text}; }
Field integer(const char* name) { return {QString::fromLatin1(name), 0, Type::Integer}; }
Field real(const char* name) { return {QString::fromLatin1(name), 0, Type::Float}; }

// The invoice header in its field order.
QList<Field> headerFields()
{
    QList<Field> f{text("WKOD", 26),     text("WFIRMA", 45),  text("WISIM", 45),   text("WUST", 40),
                   integer("WLN12"),     text("WADR1", 50),   text("WADR2", 50),   text("WADR3", 50),
                   text("WILCE", 20),    text("WIL", 20),     text("WILCX", 40),   text("WVD", 20),
                   text("WVN", 14),      text("WTCKM", 14),   text("WTEL", 26),    text("WPLAKA", 26),
                   text("WSOFOR", 30),   text("YCEV", 120),   text("YCEV1", 120),  text("WKAYTAR", 14),
                   integer("WKAYNO"),    text("WFATTAR", 14), integer("WFATNO"),   text("WIRSTAR", 14),
                   integer("WIRSNO"),    text("WDUZTAR", 14), text("WDUZSAAT", 10), text("WSVTAR", 14),
                   text("WSVSAAT", 10),  text("WIADE", 20),   real("WTOPLAM"),     real("WISKGEN")};
    // Fields are appended in list order, and WMAT3 stands before WMAT2 here; sorting the names
    // would move fields within the record.
    for (const char* n : {"WISK1", "WISK2", "WISK3", "WISK4", "WISK5", "WMATTOP", "WMAT1", "WMAT3", "WMAT2", "WMAT4",
                          "WKOR1", "WKOR2", "WKOR3", "WKOR4", "WKDTUT1", "WKDTUT2", "WKDTUT3", "WKDTUT4", "WNETTUT"})
        f << real(n);
    f << integer("WISKVY") << integer("WVADEVY") << text("WVADETAR", 10);
    for (const char* n : {"WBAKIYE", "WFNET", "WFENET", "WFONCBAK", "WFSONBAK"})
        f << real(n);
    f << text("WFTAHTR1", 10) << real("WFSONBAKG") << text("WFTAHTR2", 10) << text("WFTAHTR3", 10)
      << real("WFTAHTU1") << real("WFTAHTU2") << real("WFTAHTU3") << integer("WFTHSW") << integer("WSATIRADET");
    for (const char* n : {"WKESA1", "WKESA2", "WKESA3", "WKESA4", "WKESA5"})
        f << text(n, 30);
    for (const char* n : {"WKES1", "WKES2", "WKES3", "WKES4", "WKES5"})
        f << real(n);
    f << text("WVDX", 30);
    return f;
}

// The invoice lines.
QList<Field> lineFields()
{
    QList<Field> f{integer("GADT"), text("GKOD", 30),  text("GCINS", 40), text("GCINS2", 40),
                   text("GBARKOD", 30), text("GACIK", 40), text("GBR", 6)};
    // Quantities, prices and totals of a line are all floating-point fields, GKISI and GGUN
    // included, while GADT above is an integer.
    for (const char* n : {"GKOR", "GMIK", "GFIY", "GPISK", "GISK", "GISK3", "GTUT", "GKISI", "GGUN"})
        f << real(n);
    return f;
}

} // namespace

TFM& FM() { return *g_host; }
void setFM(TFM* host) { g_host = host; }

// The tables are declared before the datasets, so they exist when bound and are destroyed after
// them.
TFM::TFM() : Gust(headerFields()), Gdt(lineFields())
{
    // The names given here must match those the templates use.
    Gecust.bind(Gust, QStringLiteral("Gust"));
    Gecdet.bind(Gdt, QStringLiteral("Gdt"));
}

bool TFM::load(const QString& templateName) { return report::loadTemplate(Rapor, templateName); }

bool TFM::output(bool printDirectly, QWidget* parent)
{
    // The datasets go in as header, then lines. If preparing fails, the && stops there and nothing
    // is printed or previewed.
    return report::prepareTemplate(Rapor, {&Gecust, &Gecdet}) && report::outputTemplate(Rapor, printDirectly, parent);
}

bool TFM::design(const QString& templateName, QWidget* parent)
{
    return report::designTemplate(Rapor, Dizayn, templateName, parent);
}

} // namespace ortavi
