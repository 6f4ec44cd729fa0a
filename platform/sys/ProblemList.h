#pragma once

#include <QString>
#include <QStringList>

namespace sys {

// The problems a file or a run found, as a message lists them: the first
// SHOWN lines and how many more. A file of bad lines then neither fills
// the memory with their texts nor shows a box taller than the screen.
class ProblemList {
public:
    static constexpr qsizetype SHOWN = 10;

    ProblemList() = default;
    explicit ProblemList(const QStringList& lines);

    // A problem is counted always, its text kept only among the first.
    void add(const QString& line);
    ProblemList& operator<<(const QString& line)
    {
        add(line);
        return *this;
    }
    // The problems found after these, in their order.
    void append(const ProblemList& later);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const QStringList& shown() const { return m_shown; }
    // The lines kept, then "..... ve <n> satır daha" for the rest.
    QString text() const;

private:
    QStringList m_shown;
    qsizetype m_count = 0;
};

} // namespace sys
