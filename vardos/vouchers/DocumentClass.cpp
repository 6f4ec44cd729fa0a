/*
 * Sorts a line's codes into sale, purchase or neither by fixed ranges and lists.
 */
#include "vardos/vouchers/DocumentClass.h"

#include <initializer_list>

namespace vardos {

ALIS_SATIS::ALIS_SATIS(int m, int s, int previousSide) : side(previousSide)
{
    const auto oneOf = [m](std::initializer_list<int> codes) {
        for (int c : codes)
            if (m == c)
                return true;
        return false;
    };
    // Tested first because the purchase branch takes every remaining 153: 153 with sub-code 5 is a
    // sale, with 1 a purchase.
    if ((m >= 600 && m <= 609) || m == 340 || m == 350 || (m == 153 && s == 5)) {
        sale = true;
        side = 2;
    } else if ((m >= 150 && m <= 152) || (m >= 700 && m <= 770)
               || oneOf({610, 126, 264, 250, 251, 252, 253, 254, 255, 260, 301, 302}) || m == 153) {
        purchase = true;
        side = 1;
    }
}

} // namespace vardos
