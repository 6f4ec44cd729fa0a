#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace db {

// The statements of a dump file that is to load into one database, read
// and checked before any of them reaches the server. A file may come from
// anywhere (another computer, an older program, a hand edit), so only what
// a dump of tables holds passes: session settings of the dump's own kind,
// and tables made, locked and filled by unqualified name with plain values.
// A command for the client program, another database, a function call, a
// file written or a server setting refuses the whole file.
//
// What goes to the server is not the file but the statements as checked,
// one to a line, with comments gone, so the client and the server read
// exactly what was checked. Long row lists are cut into statements of at
// most MAX_STATEMENT_BYTES: while a statement is on its way the server
// shows the connection as idle, and one that takes long over a slow link
// would be ended as a silent holder of table locks.
class DumpScript {
public:
    static constexpr qsizetype MAX_STATEMENT_BYTES = 16 * 1024;

    explicit DumpScript(const QByteArray& file);

    // Empty when the file passed; else why not, naming its line, in Turkish.
    const QString& refusal() const { return m_refusal; }
    // The statements to send, each ending with ";" and a line break.
    const QByteArray& text() const { return m_text; }
    // The file's line of the statement that stands on `line` (from 1) of
    // text(), as the client program numbers the lines it read; 0 if none.
    int fileLine(int line) const;

private:
    struct Token;
    struct Statement;

    bool read(const QByteArray& file, QList<Statement>& statements);
    static bool allowed(const Statement& statement);
    void add(const Statement& statement);
    void append(const QByteArray& statement, int fileLine);
    void refuse(const QByteArray& file, qsizetype at, int line, bool broken);

    QString m_refusal;
    QByteArray m_text;
    QList<QPair<int, int>> m_lines; // first line in text(), line in the file
    int m_textLines = 0;
};

} // namespace db
