#include "ortavi/core/GuestCopy.h"

#include <QSet>

namespace ortavi {

namespace {

using Kind = GuestColumnName::Kind;

bool isAmount(const GuestColumnName& c) { return c.kind == Kind::Amount; }

} // namespace

const QList<ColumnCopy>& cardToStay()
{
    static const QList<ColumnCopy> copy = [] {
        // Set by the check-in itself, or never taken from the card.
        static const QSet<QString> own{QStringLiteral("KGIRTAR"), QStringLiteral("KCIKTAR"), QStringLiteral("KKAP"),
                                       QStringLiteral("KODTIP"), QStringLiteral("KNUYRUKRMZ"),
                                       QStringLiteral("KNUYRUKAD")};
        QList<ColumnCopy> out{{QStringLiteral("KMISTIP"), QStringLiteral("MISTIP"), Kind::Integer}};
        for (const GuestColumnName& c : Schema::guestColumns())
            if (!isAmount(c) && !own.contains(c.stay))
                out.push_back({c.stay, c.card, c.kind});
        return out;
    }();
    return copy;
}

const QList<ColumnCopy>& stayToBed()
{
    static const QList<ColumnCopy> copy = [] {
        // The bed row's dates of arrival and departure are the night; the
        // capacity mark is not written.
        static const QSet<QString> own{QStringLiteral("KGIRTAR"), QStringLiteral("KCIKTAR"), QStringLiteral("KKAP")};
        QList<ColumnCopy> out{{QStringLiteral("WMISNO"), QStringLiteral("KMISNO"), Kind::Integer},
                              {QStringLiteral("WMISTIP"), QStringLiteral("KMISTIP"), Kind::Integer}};
        for (const GuestColumnName& c : Schema::guestColumns())
            if (!c.bed.isEmpty() && !own.contains(c.stay))
                out.push_back({c.bed, c.stay, c.kind});
        return out;
    }();
    return copy;
}

} // namespace ortavi
