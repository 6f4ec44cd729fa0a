/*
 * Keeps the first few problem lines and a count of all of them, from which text() works out how
 * many were left out.
 */
#include "platform/sys/ProblemList.h"

namespace sys {

ProblemList::ProblemList(const QStringList& lines)
{
    for (const QString& line : lines)
        add(line);
}

void ProblemList::add(const QString& line)
{
    if (m_shown.size() < SHOWN)
        m_shown << line;
    ++m_count;
}

void ProblemList::append(const ProblemList& later)
{
    for (const QString& line : later.m_shown)
        add(line);
    // add() has counted only the lines that were kept. With 25 problems and 10 shown in `later`,
    // the other 15 are added here.
    m_count += later.m_count - later.m_shown.size();
}

QString ProblemList::text() const
{
    QString text = m_shown.join(QLatin1Char('\n'));
    if (m_count > m_shown.size())
        text += QStringLiteral("\n..... ve ") + QString::number(m_count - m_shown.size()) + QStringLiteral(" satır daha");
    return text;
}

} // namespace sys
