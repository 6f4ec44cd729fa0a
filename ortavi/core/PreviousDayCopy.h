#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db { class Connection; }

namespace ortavi {

// The previous-day copy: the guests of the night before stay on, so their
// stays are carried over to the night without a new check-in.
class PreviousDayCopy {
public:
    explicit PreviousDayCopy(db::Connection& main) : m_main(main) {}

    // The access code: trimmed and upper-cased, one of the three codes or
    // two equal first characters.
    static bool accepted(const QString& entry);

    // Copies every occupied stay of the night before onto the night, in
    // one transaction: a copy has nothing paid, its balance is its fee, its
    // payment type is open, and its dates of arrival and departure are the
    // night; an empty date of the identity becomes the zero date. The
    // night's own stays stay: only beds free on the night are filled, and
    // a guest already staying on the night is not copied again; each bed
    // of a guest who held several is copied. `progress`
    // sees each stay copied. Nothing when the night before has no stay;
    // otherwise the number of stays copied.
    std::optional<int> ONCEKIGUN_KOPYA(const QDate& night, const std::function<void(const QString&)>& progress = {});

    // "TOPLAM  >>   2  kişi aktarıldı ....   "
    static QString doneMessage(int copied);

private:
    db::Connection& m_main;
};

} // namespace ortavi
