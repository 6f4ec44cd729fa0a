#include "tests/support/StatementCount.h"

#include "platform/db/ResultSet.h"

StatementCount::StatementCount(unsigned port)
{
    m_connection.setPort(port);
    m_connection.connect();
}

qint64 StatementCount::questions()
{
    return m_connection.select(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Questions'")).integer(0, 1);
}

// The counter's own read counts as a statement too: read twice in a row,
// the difference is what one read adds.
void StatementCount::start()
{
    const qint64 first = questions();
    m_start = questions();
    m_ownRead = m_start - first;
}

qint64 StatementCount::counted() { return questions() - m_start - m_ownRead; }
