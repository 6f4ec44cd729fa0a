/*
 * Counts a user's progress to acceptance at 2. Once there, further keys change nothing and keyDown
 * keeps answering true until reset is called.
 */
#include "ortavi/core/LoginKeys.h"

#include "ortavi/core/UserSlots.h"

namespace ortavi {

bool LoginKeys::keyDown(const UserSlot& user, int key, const QString& textBefore)
{
    if (!user.keyPair) {
        if (textBefore == user.codes[0] || textBefore == user.codes[1])
            m_count = 2;
    } else if (key == user.keys[0] && m_count == 0) {
        m_count = 1;
    } else if (key != user.keys[1] && m_count == 1) {
        // Repeating the first key also lands here, so first, first, second is not accepted.
        m_count = 0;
    } else if (key == user.keys[1] && m_count == 1) {
        m_count = 2;
    }
    return m_count == 2;
}

} // namespace ortavi
