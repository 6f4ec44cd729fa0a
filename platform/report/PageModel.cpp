/*
 * Compares whole texts exactly; the result points into the page's own list.
 */
#include "platform/report/PageModel.h"

namespace report {

const PageText* Page::find(const QString& text) const
{
    for (const PageText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace report
