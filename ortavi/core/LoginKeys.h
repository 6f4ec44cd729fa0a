#pragma once

#include <QString>

namespace ortavi {

struct UserSlot;

// The key checks of the login field. A key-pair user is accepted after
// its first and then its second key (a wrong second key starts the pair
// again, a wrong first key is ignored); a code user when a key is pressed
// while the field holds one of its first two codes.
class LoginKeys {
public:
    // A key other than Enter and Esc, with the field's trimmed text before
    // the key changes it. True when the user is now accepted.
    bool keyDown(const UserSlot& user, int key, const QString& textBefore);

    // 0 at the start, 1 after the first key of a pair, 2 when accepted.
    int count() const { return m_count; }
    void reset() { m_count = 0; }

private:
    int m_count = 0;
};

} // namespace ortavi
