#include "vardos/shell/GeneralTables.h"

#include "platform/db/SchemaText.h"

namespace vardos {

using db::numbered;

QStringList startupGeneralTables()
{
    const QString i0 = QStringLiteral("INTEGER DEFAULT 0");
    const QString d0 = QStringLiteral("DOUBLE PRECISION DEFAULT 0");
    const QString key = QStringLiteral("INTEGER NOT NULL PRIMARY KEY");
    const auto vc = [](int n) { return QStringLiteral("VARCHAR(%1)").arg(n); };
    return {
        db::createTableIfMissing(QStringLiteral("PARKUL"), {
            "PKULNO " + key, "PKULAD " + vc(20), "PKULBIL " + i0, "PKULF1 " + i0, "PKULF2 " + i0,
            "PKULF3 " + i0, numbered("PKULAC", 1, 4, vc(20)), numbered("PKULVY", 1, 10, i0),
            "PKULPRN " + i0, numbered("PKULN", 1, 5, d0), numbered("PKULSEC", 1, 5, vc(1)),
            "PKULPRNX " + vc(30)}),
        db::createTableIfMissing(QStringLiteral("PARFIR"), {
            "PFNO " + key, "PFAD " + vc(40), "PFGAD " + vc(50), "PFYIL " + i0,
            numbered("PFVY", 1, 5, i0), numbered("PFD", 1, 5, d0)}),
        db::createTableIfMissing(QStringLiteral("MSINIF"), {
            "S1NO " + i0, "S2NO " + key, "S2AD " + vc(45), "S2TP " + i0}),
        db::createTableIfMissing(QStringLiteral("MGRUP"), {
            "GUNO " + key, "GUAD " + vc(45), "GUTP " + i0, "GUAE " + i0}),
        db::createTableIfMissing(QStringLiteral("GENPAR1"), {
            "GNKEY1 " + key, "GNYZCTIP INTEGER DEFAULT 1", "GNMIZMUV INTEGER DEFAULT 1",
            "GNFISMUV INTEGER DEFAULT 1", "GNKDV INTEGER DEFAULT 18",
            "GNMUHAD " + vc(40), "GNMUHSOY " + vc(40), "GNMUHVDA " + vc(40), "GNMUHVNO " + vc(40),
            "GNMUHTCKM " + vc(40), "GNMUHODA " + vc(40), numbered("GNMUHADR", 1, 3, vc(80)),
            "GNMUHILC " + vc(40), "GNMUHIL " + vc(40), numbered("GNMUHMAIL", 1, 3, vc(80)),
            numbered("GNMUHWEB", 1, 3, vc(80)), numbered("GNIN", 1, 5, i0), numbered("GNDB", 1, 5, d0)}),
    };
}

} // namespace vardos
