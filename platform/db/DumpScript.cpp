/*
 * Checks a dump file before it is loaded and rewrites it from its checked parts. The constructor
 * has read() cut the whole file into tokens and statements, puts the statements through allowed()
 * in turn, and lets add() write the accepted ones into m_text. The first refusal empties the
 * result and leaves the reason in m_refusal, so a caller gets either the full script or none of
 * it. append() also notes where each written statement came from, which lets fileLine() turn a
 * line of the new text back into a line of the file.
 */
#include "platform/db/DumpScript.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace db {

// One piece of the file with its text as written, quotes included; at and line give its place in
// the file for messages and for fileLine().
struct DumpScript::Token {
    enum Kind { Word, Name, String, Punct };
    Kind kind;
    QByteArray text;
    bool spaced; // whitespace or a comment stood before it
    qsizetype at;
    int line;

    // Empty for backquoted names, strings and signs, so quoted text never counts as a keyword.
    QByteArray upper() const { return kind == Word ? text.toUpper() : QByteArray(); }
    bool is(const char* word) const { return kind == Word && upper() == word; }
    bool isPunct(char c) const { return kind == Punct && text.size() == 1 && text[0] == c; }
    // A table or column of the database loaded into, by its bare name.
    bool isName() const { return kind == Name || (kind == Word && !text.startsWith('@') && !isNumber()); }
    // Takes 12, 1.5, .5, 1e-3 and 0x1F. read() also makes one word of 12abc or 1.2.3, and these
    // are not numbers.
    bool isNumber() const
    {
        static const QRegularExpression number(
            QStringLiteral("^(?:\\d+\\.?\\d*(?:[eE][-+]?\\d+)?|\\.\\d+(?:[eE][-+]?\\d+)?|0x[0-9a-fA-F]+)$"));
        return kind == Word && number.match(QString::fromLatin1(text)).hasMatch();
    }
};

struct DumpScript::Statement {
    QList<Token> tokens;
};

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Bytes from 0x80 up belong to words, which keeps the UTF-8 letters of an unquoted name in one
// token; the cast is needed where char is signed.
bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || (static_cast<unsigned char>(c) >= 0x80);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first line of a dump that asks the client program for its sandbox.
const QByteArray sandboxLine("/*M!999999\\- enable the sandbox mode */");

// The session settings a dump makes and restores, and the character sets
// it may name: one that could take a backslash as part of a letter would
// read the strings differently from this check.
const QSet<QByteArray>& dumpSettings()
{
    static const QSet<QByteArray> names{"CHARACTER_SET_CLIENT", "CHARACTER_SET_RESULTS", "COLLATION_CONNECTION", "TIME_ZONE",
                                        "UNIQUE_CHECKS", "FOREIGN_KEY_CHECKS", "SQL_MODE", "SQL_NOTES", "NOTE_VERBOSITY"};
    return names;
}

const QSet<QByteArray>& safeCharacterSets()
{
    static const QSet<QByteArray> names{"UTF8MB4", "UTF8", "UTF8MB3", "LATIN1", "LATIN5", "BINARY", "ASCII"};
    return names;
}

} // namespace

DumpScript::DumpScript(const QByteArray& file)
{
    QList<Statement> statements;
    if (!read(file, statements))
        return;
    for (const Statement& s : statements) {
        if (!allowed(s)) {
            refuse(file, s.tokens.first().at, s.tokens.first().line, false);
            m_text.clear();
            m_lines.clear();
            return;
        }
        add(s);
    }
}

int DumpScript::fileLine(int line) const
{
    int found = 0;
    for (const auto& [first, inFile] : m_lines)
        if (first <= line)
            found = inFile;
    return found;
}

// Reading the file into statements, as the client program would split it.

bool DumpScript::read(const QByteArray& file, QList<Statement>& statements)
{
    const qsizetype n = file.size();
    const auto at = [&](qsizetype i) { return i < n ? file[i] : '\0'; };
    int line = 1;
    bool spaced = true;
    bool inRunComment = false; // inside /*! ... */, whose text the server runs
    qsizetype runCommentAt = 0;
    int runCommentLine = 0;
    Statement current;
    // Moves on and counts the line feeds passed, also those inside strings and comments. It sets
    // spaced too, which is why a token takes its own flag before the call and the loop clears it
    // afterwards.
    const auto skipTo = [&](qsizetype from, qsizetype to) {
        line += int(std::count(file.begin() + from, file.begin() + to, '\n'));
        spaced = true;
        return to;
    };
    qsizetype i = 0;
    // Skipped only at the very start; further down its backslash would be refused.
    if (file.startsWith(sandboxLine))
        i = sandboxLine.size();
    while (i < n) {
        const char c = file[i];
        const qsizetype start = i;
        const int startLine = line;
        if (isSpace(c)) {
            i = skipTo(i, i + 1);
            continue;
        }
        // Within text the server runs, a comment is refused: the server
        // and the client could end it differently.
        if (c == '#' || (c == '-' && at(i + 1) == '-' && (i + 2 == n || isSpace(at(i + 2))))) {
            if (inRunComment) {
                refuse(file, start, line, true);
                return false;
            }
            const qsizetype end = file.indexOf('\n', i);
            i = skipTo(i, end < 0 ? n : end);
            continue;
        }
        if (c == '/' && at(i + 1) == '*') {
            const bool runs = at(i + 2) == '!' || (at(i + 2) == 'M' && at(i + 3) == '!');
            if (runs && !inRunComment) {
                // Only the opener and up to six version digits, such as 40103, are passed over;
                // what follows is read and checked as ordinary statement text. The wrapper does
                // not reach the written script, so the server runs the content whatever its
                // version.
                i += at(i + 2) == '!' ? 3 : 4;
                for (int d = 0; d < 6 && isDigit(at(i)); ++d)
                    ++i;
                inRunComment = true;
                runCommentAt = start;
                runCommentLine = line;
                spaced = true;
                continue;
            }
            const qsizetype end = file.indexOf("*/", i + 2);
            if (end < 0 || runs || inRunComment) {
                refuse(file, start, line, true);
                return false;
            }
            i = skipTo(i, end + 2);
            continue;
        }
        if (c == '*' && at(i + 1) == '/' && inRunComment) {
            inRunComment = false;
            i += 2;
            spaced = true;
            continue;
        }
        // The client program takes a backslash outside a string as one of
        // its own commands (\! runs a shell command, \. reads a file, \u
        // changes the database).
        if (c == '\\' || c == '\0') {
            refuse(file, start, line, c == '\0');
            return false;
        }
        if (c == ';') {
            if (inRunComment) {
                refuse(file, start, line, false);
                return false;
            }
            // Empty statements are dropped, so tokens.first() is valid in the constructor and in
            // add().
            if (!current.tokens.isEmpty())
                statements << current;
            current.tokens.clear();
            ++i;
            spaced = true;
            continue;
        }
        Token token{Token::Punct, {}, spaced, start, startLine};
        if (c == '\'' || c == '"' || c == '`') {
            qsizetype j = i + 1;
            // A doubled quote stays inside, as in 'it''s', and a backslash takes the next
            // character with it, except in backquoted names, where it is an ordinary character.
            while (j < n) {
                if (file[j] == c) {
                    if (at(j + 1) != c)
                        break;
                    ++j;
                } else if (file[j] == '\\' && c != '`') {
                    ++j;
                }
                ++j;
            }
            if (j >= n) {
                refuse(file, start, line, true);
                return false;
            }
            token.kind = c == '`' ? Token::Name : Token::String;
            i = skipTo(i, j + 1);
        } else if (isWordChar(c) || (c == '.' && isDigit(at(i + 1))) || (c == '@' && isWordChar(at(i + 1)))
                   || (c == '@' && at(i + 1) == '@' && isWordChar(at(i + 2)))) {
            qsizetype j = i + (c == '@' ? (at(i + 1) == '@' ? 2 : 1) : 0);
            if (c == '.' || isDigit(c)) {
                while (isDigit(at(j)) || at(j) == '.')
                    ++j;
                // Takes the e and the digit or sign after it, so 1e-5 stays one word and its minus
                // is not read as a token of its own.
                if ((at(j) == 'e' || at(j) == 'E') && (isDigit(at(j + 1)) || ((at(j + 1) == '-' || at(j + 1) == '+') && isDigit(at(j + 2)))))
                    j += 2;
            }
            // In a variable a dot joins words, so @@SESSION.SQL_MODE reaches allowed() as one
            // token.
            while (isWordChar(at(j)) || (c == '@' && at(j) == '.' && isWordChar(at(j + 1))))
                ++j;
            token.kind = Token::Word;
            i = skipTo(i, j);
        } else {
            // Two minus signs go to the client as they stand in the file;
            // followed by a blank there, they would begin a comment.
            if (c == '-' && !spaced && !current.tokens.isEmpty() && current.tokens.last().isPunct('-')) {
                refuse(file, start, line, false);
                return false;
            }
            i = skipTo(i, i + 1);
        }
        token.text = file.mid(start, i - start);
        current.tokens << token;
        spaced = false;
    }
    if (inRunComment) {
        // Reported where the comment opened, since the end of the file would not show the user
        // which one it was.
        refuse(file, runCommentAt, runCommentLine, true);
        return false;
    }
    if (!current.tokens.isEmpty())
        statements << current;
    return true;
}

// Checking a statement: whether it is one a dump of tables holds.

bool DumpScript::allowed(const Statement& statement)
{
    const QList<Token>& t = statement.tokens;
    const qsizetype n = t.size();
    const auto word = [&](qsizetype i, const char* w) { return i < n && t[i].is(w); };
    // A qualified name (another database's table) is never needed, nor
    // a variable outside the settings.
    for (const Token& token : t)
        if (token.isPunct('.') || token.isPunct(':') || token.isPunct('@'))
            return false;

    if (word(0, "SET")) {
        qsizetype i = 1;
        while (true) {
            // GLOBAL is not skipped as a scope word, so it is taken as the target and refused.
            if (word(i, "SESSION") || word(i, "LOCAL"))
                ++i;
            if (i >= n || t[i].kind != Token::Word)
                return false;
            QByteArray target = t[i].upper();
            ++i;
            if (target == "NAMES") {
                if (i >= n || !safeCharacterSets().contains(t[i].upper()))
                    return false;
                ++i;
                if (word(i, "COLLATE") && i + 1 < n && t[i + 1].kind == Token::Word) // a collation keeps the set
                    i += 2;
            } else {
                const bool userVariable = target.startsWith('@') && !target.startsWith("@@");
                // The scope is cut off, 10 characters for @@SESSION. and 8 for @@LOCAL., so that
                // one list of names serves these spellings. @@GLOBAL.SQL_MODE becomes
                // GLOBAL.SQL_MODE, which is not in the list.
                if (target.startsWith("@@SESSION."))
                    target = target.mid(10);
                else if (target.startsWith("@@LOCAL."))
                    target = target.mid(8);
                else if (target.startsWith("@@"))
                    target = target.mid(2);
                if (!userVariable && !dumpSettings().contains(target))
                    return false;
                if (i + 1 >= n || !t[i].isPunct('='))
                    return false;
                const Token& value = t[i + 1];
                i += 2;
                // A saved setting holds only what a setting held; a
                // setting takes a plain value or a saved one.
                if (userVariable) {
                    if (!value.upper().startsWith("@@") || value.upper().startsWith("@@GLOBAL."))
                        return false;
                } else if (value.kind == Token::String) {
                    // ANSI_QUOTES and NO_BACKSLASH_ESCAPES would make the server end strings and
                    // names elsewhere than read() did.
                    const QByteArray text = value.text.toUpper();
                    if (text.contains("ANSI") || text.contains("BACKSLASH"))
                        return false;
                } else if (value.kind != Token::Word || value.text.startsWith("@@")) {
                    return false;
                }
                if (target.startsWith("CHARACTER_SET_") && value.kind == Token::Word && !value.text.startsWith('@')
                    && !safeCharacterSets().contains(value.upper()))
                    return false;
            }
            // Accepted only at the end of a complete assignment; after a trailing comma the next
            // turn finds no target and refuses.
            if (i == n)
                return true;
            if (!t[i].isPunct(','))
                return false;
            ++i;
        }
    }
    if (word(0, "DROP") && word(1, "TABLE")) {
        // Steps from name to name over the commas. DROP TABLE a, b has five tokens and i goes 2,
        // 4, 6, which is n + 1; a trailing comma or a missing name ends at n and is refused.
        qsizetype i = word(2, "IF") && word(3, "EXISTS") ? 4 : 2;
        for (; i < n; i += 2)
            if (!t[i].isName() || (i + 1 < n && !t[i + 1].isPunct(',')))
                return false;
        return i == n + 1;
    }
    if (word(0, "CREATE") && word(1, "TABLE")) {
        static const QSet<QByteArray> engines{"INNODB", "MYISAM", "ARIA", "MEMORY"};
        // No rows taken from elsewhere, no table spread over others or
        // kept in a folder of the file's choosing.
        static const QSet<QByteArray> refusedWords{"SELECT", "UNION", "DIRECTORY", "CONNECTION"};
        // The body is not parsed, only searched for words that must not occur and for the engine.
        // Quoted names pass, since upper() is empty for them; a quoted engine name is refused for
        // the same reason.
        for (qsizetype i = 2; i < n; ++i) {
            if (refusedWords.contains(t[i].upper()) || t[i].text.startsWith('@'))
                return false;
            if (t[i].is("ENGINE")) {
                const qsizetype e = i + 1 < n && t[i + 1].isPunct('=') ? i + 2 : i + 1;
                if (e >= n || !engines.contains(t[e].upper()))
                    return false;
            }
        }
        return true;
    }
    if (word(0, "LOCK") && word(1, "TABLES")) {
        // READ, WRITE and aliases are words too, so isName() lets them through.
        for (qsizetype i = 2; i < n; ++i)
            if (!t[i].isName() && !t[i].isPunct(','))
                return false;
        return true;
    }
    if (word(0, "UNLOCK") && word(1, "TABLES") && n == 2)
        return true;
    if (word(0, "ALTER") && word(1, "TABLE") && n == 5 && t[2].isName() && (word(3, "DISABLE") || word(3, "ENABLE"))
        && word(4, "KEYS"))
        return true;
    if (word(0, "INSERT")) {
        qsizetype i = word(1, "IGNORE") ? 2 : 1;
        if (!word(i, "INTO") || i + 1 >= n || !t[i + 1].isName())
            return false;
        i += 2;
        if (i < n && t[i].isPunct('(')) {
            // Goes over pairs of name and comma and stops on the last name, which the closing
            // bracket has to follow; for (a, b) it stops on b. An empty list is refused.
            for (++i; i + 1 < n && t[i].isName() && t[i + 1].isPunct(','); i += 2) {
            }
            if (i + 1 >= n || !t[i].isName() || !t[i + 1].isPunct(')'))
                return false;
            i += 2;
        }
        if (!word(i, "VALUES"))
            return false;
        ++i;
        // Rows of plain values only: a function could change anything.
        while (i < n && t[i].isPunct('(')) {
            ++i;
            while (true) {
                while (i < n && (t[i].isPunct('-') || t[i].isPunct('+')))
                    ++i;
                // A character set (_binary '...') or a form (X'0A', B'01',
                // N'...') before a string.
                if (i + 1 < n && t[i].kind == Token::Word
                    && (t[i].text.startsWith('_') || (t[i].text.size() == 1 && QByteArray("xXbBnN").contains(t[i].text[0])))
                    && (t[i + 1].kind == Token::String || (t[i].text.startsWith('_') && t[i + 1].isNumber())))
                    ++i;
                if (i >= n
                    || !(t[i].kind == Token::String || t[i].isNumber() || t[i].is("NULL") || t[i].is("TRUE")
                         || t[i].is("FALSE")))
                    return false;
                ++i;
                if (i < n && t[i].isPunct(',')) {
                    ++i;
                    continue;
                }
                if (i < n && t[i].isPunct(')'))
                    break;
                return false;
            }
            ++i;
            // An INSERT is accepted only when it ends right after a row, so a trailing comma or a
            // clause such as ON DUPLICATE KEY UPDATE is refused.
            if (i == n)
                return true;
            if (!t[i].isPunct(','))
                return false;
            ++i;
        }
        return false;
    }
    return false;
}

// Writing the checked statements for the client program.

namespace {

// One space stands for whatever whitespace or comment lay between two tokens, so line feeds
// survive only inside quoted text. None goes before the first token of the range.
QByteArray joined(const QList<QByteArray>& texts, const QList<bool>& spaced, qsizetype from, qsizetype to)
{
    QByteArray out;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from && spaced[i])
            out += ' ';
        out += texts[i];
    }
    return out;
}

} // namespace

// Other statements are written whole. An INSERT is cut between rows into several, each with the
// same head and the same file line, to keep to MAX_STATEMENT_BYTES.
void DumpScript::add(const Statement& statement)
{
    QList<QByteArray> texts;
    QList<bool> spaced;
    for (const Token& token : statement.tokens) {
        texts << token.text;
        spaced << token.spaced;
    }
    const int line = statement.tokens.first().line;
    if (!statement.tokens.first().is("INSERT")) {
        append(joined(texts, spaced, 0, texts.size()), line);
        return;
    }
    qsizetype values = 0;
    // Needs no bound: allowed() has already required the word.
    while (!statement.tokens[values].is("VALUES"))
        ++values;
    const QByteArray head = joined(texts, spaced, 0, values + 1) + ' ';
    QByteArray rows;
    qsizetype rowStart = values + 1;
    int depth = 0;
    for (qsizetype i = values + 1; i < texts.size(); ++i) {
        const Token& token = statement.tokens[i];
        if (token.isPunct('('))
            ++depth;
        // A row ends where the depth returns to 0; brackets inside strings are part of a String
        // token and do not count.
        if (!token.isPunct(')') || --depth != 0)
            continue;
        const QByteArray row = joined(texts, spaced, rowStart, i + 1);
        // The 1 is the comma. With a head of 20 bytes, 900 bytes of rows and a new row of 100, a
        // limit of 1000 would be passed (1021), so the rows so far go out first. A single row
        // above the limit is still written, alone.
        if (!rows.isEmpty() && head.size() + rows.size() + 1 + row.size() > MAX_STATEMENT_BYTES) {
            append(head + rows, line);
            rows.clear();
        }
        rows += (rows.isEmpty() ? QByteArray() : QByteArray(",")) + row;
        rowStart = i + 2; // past the comma between rows
    }
    // There is at least one row left here, because allowed() refuses VALUES without rows.
    append(head + rows, line);
}

void DumpScript::append(const QByteArray& statement, int fileLine)
{
    m_lines << qMakePair(m_textLines + 1, fileLine);
    m_text += statement + ";\n";
    m_textLines += int(statement.count('\n')) + 1;
}

// broken chooses between the two messages: a file that cannot be read properly, or a command that
// is not permitted. The second quotes the file from at to the end of that line, cut after 60
// characters.
void DumpScript::refuse(const QByteArray& file, qsizetype at, int line, bool broken)
{
    if (broken) {
        m_refusal = QStringLiteral("%1. satırda dosya bozuk: kapanmayan bir metin ya da okunamayan bir karakter var. "
                                   "Bu dosyadan hiçbir şey yüklenmedi.")
                        .arg(line);
        return;
    }
    qsizetype end = file.indexOf('\n', at);
    if (end < 0)
        end = file.size();
    QString shown = QString::fromUtf8(file.mid(at, end - at)).trimmed();
    if (shown.size() > 60)
        shown = shown.left(60) + QStringLiteral("…");
    m_refusal = QStringLiteral("%1. satırdaki komuta izin verilmez (%2): bir kopya dosyası yalnızca kendi tablolarını "
                               "kurup satırlarını ekleyebilir; başka bir veritabanına dokunamaz, bu bilgisayarda komut "
                               "çalıştıramaz. Bu dosyadan hiçbir şey yüklenmedi.")
                    .arg(line)
                    .arg(shown);
}

} // namespace db
