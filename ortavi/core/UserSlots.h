#pragma once

#include <QString>
#include <array>

namespace db { class Connection; }

namespace ortavi {

// What the login knows of one user: a key-pair user logs in by pressing
// its two keys, a code user (both keys 0 in the users table) by typing
// one of its first two codes.
struct UserSlot {
    QString name;
    std::array<int, 3> keys{119, 119, 119};
    bool keyPair = true;
    std::array<QString, 4> codes;
};

// The fifty user slots of the login, filled from the users table; a slot
// without a row keeps its default ("ZEVRA<n>", the key pair 119, 119).
class UserSlots {
public:
    static constexpr int Count = 50;
    // The login list offers the first twenty.
    static constexpr int Listed = 20;

    UserSlots();
    // "Select * from PARKUL order by KULNO"; rows numbered outside 1-50 are ignored.
    void read(db::Connection& connection);

    // Slot n, 1 to 50.
    const UserSlot& at(int n) const { return m_slots.at(n - 1); }

private:
    std::array<UserSlot, Count> m_slots;
};

} // namespace ortavi
