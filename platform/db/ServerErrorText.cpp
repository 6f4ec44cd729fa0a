/*
 * Turns an error code, or the output of a command line tool, into a Turkish message for the user.
 * The code is first sorted into a kind, and the kind decides which name is picked out of the
 * server's English text and which sentence is built around it. Whether anything was stored is
 * judged from the ErrorPlace, so the caller must fill in its flags for the very step that failed.
 * Tool output takes the same path once a code is found in it.
 */
#include "platform/db/ServerErrorText.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <QRegularExpression>

namespace db {

namespace {

// What the user is told apart, not what the server tells apart: several codes share a kind when
// the same advice fits them. A new kind needs its sentence in serverErrorText and, if the server
// names something, a pattern in nameIn.
enum class Kind {
    Unreachable,
    Crowded,
    LoginRefused,
    HostRefused,
    NoRights,
    Lost,
    Insecure,
    NodeNotReady,
    NodeCommitFailed,
    LockWait,
    Deadlock,
    Duplicate,
    NoTable,
    NoDatabase,
    NoColumn,
    TableExists,
    DatabaseExists,
    EmptyColumn,
    BadValue,
    DiskFull,
    ReadOnly,
    Syntax,
    Interrupted,
    Signalled,
    Other,
};

// Sorts a code into its kind. `connecting` matters for lost connections and for encryption errors,
// where the same code means one thing during the login and another under a statement.
Kind kindOf(unsigned code, bool connecting)
{
    // Dropped while logging in, the server was never reached for work.
    if (lostConnectionCode(code))
        return connecting ? Kind::Unreachable : Kind::Lost;
    switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_IPSOCK_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SERVER_HANDSHAKE_ERR:
        return Kind::Unreachable;
    case ER_CON_COUNT_ERROR:
    case ER_TOO_MANY_USER_CONNECTIONS:
        return Kind::Crowded;
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
        return Kind::LoginRefused;
    case ER_HOST_NOT_PRIVILEGED:
        return Kind::HostRefused;
    case ER_DBACCESS_DENIED_ERROR:
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_SPECIFIC_ACCESS_DENIED_ERROR:
    case ER_PROCACCESS_DENIED_ERROR:
        return Kind::NoRights;
    // While logging in, the encryption was refused (by the server or by this
    // computer); under a statement, an encrypted connection failed.
    case CR_SSL_CONNECTION_ERROR:
        // Counted as lost under a statement, so the message also weighs whether a write may have
        // been carried out.
        return connecting ? Kind::Insecure : Kind::Lost;
    // A cluster's node that is not in step with the others (joining or
    // rejoining) takes no statement, and ends a commit it cannot replicate.
    case ER_UNKNOWN_COM_ERROR:
        return Kind::NodeNotReady;
    case ER_ERROR_DURING_COMMIT:
        return Kind::NodeCommitFailed;
    case ER_LOCK_WAIT_TIMEOUT:
        return Kind::LockWait;
    case ER_LOCK_DEADLOCK:
        return Kind::Deadlock;
    case ER_DUP_ENTRY:
    case ER_DUP_ENTRY_WITH_KEY_NAME:
    case ER_DUP_KEY:
        return Kind::Duplicate;
    case ER_NO_SUCH_TABLE:
    case ER_NO_SUCH_TABLE_IN_ENGINE:
    case ER_BAD_TABLE_ERROR:
        return Kind::NoTable;
    case ER_BAD_DB_ERROR:
    case ER_DB_DROP_EXISTS:
        return Kind::NoDatabase;
    case ER_BAD_FIELD_ERROR:
        return Kind::NoColumn;
    case ER_TABLE_EXISTS_ERROR:
        return Kind::TableExists;
    case ER_DB_CREATE_EXISTS:
        return Kind::DatabaseExists;
    case ER_BAD_NULL_ERROR:
        return Kind::EmptyColumn;
    case ER_DATA_TOO_LONG:
    case ER_WARN_DATA_OUT_OF_RANGE:
    case ER_TRUNCATED_WRONG_VALUE_FOR_FIELD:
    case ER_TRUNCATED_WRONG_VALUE:
        return Kind::BadValue;
    case ER_DISK_FULL:
    case ER_RECORD_FILE_FULL:
    // Running out of memory is counted here too, which is why the message speaks of disk, memory
    // or table.
    case ER_OUT_OF_RESOURCES:
        return Kind::DiskFull;
    case ER_OPTION_PREVENTS_STATEMENT:
    case ER_OPEN_AS_READONLY:
    case ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION:
    case ER_CANT_UPDATE_WITH_READLOCK:
        return Kind::ReadOnly;
    case ER_PARSE_ERROR:
    case ER_SYNTAX_ERROR:
    case ER_EMPTY_QUERY:
        return Kind::Syntax;
    case ER_QUERY_INTERRUPTED:
    case ER_STATEMENT_TIMEOUT:
        return Kind::Interrupted;
    case ER_SIGNAL_EXCEPTION:
        return Kind::Signalled;
    default:
        // A code without a kind of its own still reaches the user, as a number in the general
        // message.
        return Kind::Other;
    }
}

// The name the server's text quotes at a group of `pattern` (the first
// that matched), its backquotes dropped ("`abc`.`t`" is abc.t); empty when
// it quotes none.
QString quoted(const QString& text, const char* pattern)
{
    // The dot also matches line breaks, since a quoted value may run over several lines.
    const QRegularExpression re(QString::fromLatin1(pattern), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(text);
    // A pattern with alternatives has one group for each, and only the group of the matching one
    // is set. For "Unknown table 'abc.t'" group 1 is unset and group 2 gives abc.t. Without a
    // match the last index is -1 and the loop does not run.
    for (int group = 1; group <= m.lastCapturedIndex(); ++group)
        if (m.hasCaptured(group))
            return m.captured(group).remove(QLatin1Char('`'));
    return {};
}

// The name a kind of error is about, as the server's text quotes it.
QString nameIn(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::NoRights: {
        // A refusal on a whole database is looked for first, then one on a table, where "for table
        // `abc`.`t`" gives abc.t. Other refusals, such as one on a column, give no name and the
        // message speaks of the command instead.
        const QString database = quoted(text, "to database '(.*)'$");
        return database.isEmpty() ? quoted(text, "for table (`.*`)$") : database;
    }
    case Kind::Duplicate:
        // The match is greedy up to the last "' for key", so a value that holds a quote itself,
        // such as O'Neil, comes out whole.
        return quoted(text, "^Duplicate entry '(.*)' for key");
    case Kind::NoTable:
        return quoted(text, "^Table '(.*)' doesn't exist|^Unknown table '(.*)'$");
    case Kind::NoDatabase:
        // The name ends at a semicolon or at the end of the text: "Unknown database 'abc'" and
        // "Can't drop database 'abc'; database doesn't exist" both give abc.
        return quoted(text, "database '(.*)'(?:;|$)");
    case Kind::NoColumn:
        return quoted(text, "^Unknown column '(.*)' in '");
    case Kind::TableExists:
        return quoted(text, "^Table '(.*)' already exists");
    case Kind::DatabaseExists:
        return quoted(text, "database '(.*)'; database exists");
    case Kind::EmptyColumn:
        return quoted(text, "^Column '(.*)' cannot be null");
    case Kind::BadValue:
        // The column may stand in quotes or in backquotes. The group takes the quotes along, so
        // they are removed here, while quoted drops the backquotes: 'AD' gives AD, and
        // `abc`.`t`.`AD` gives abc.t.AD.
        return quoted(text, "for column ('[^']*'|`.*`) at row").remove(QLatin1Char('\''));
    default:
        return {};
    }
}

QString at(const ErrorPlace& p)
{
    return QStringLiteral("sunucu ") + p.host + QStringLiteral(", port ") + QString::number(p.port);
}

// Whether anything was stored. A refused statement stores nothing; inside
// a transaction the caller rolls the rest of it back.
QString nothingStored(const ErrorPlace& p)
{
    // Checked before the transaction flag: during a login there is no step or transaction to speak
    // of.
    if (p.connecting)
        return QStringLiteral("Hiçbir şey kaydedilmedi.");
    return p.inTransaction ? QStringLiteral("İşlemden hiçbir şey kaydedilmedi.")
                           : QStringLiteral("Bu adımda hiçbir şey kaydedilmedi.");
}

// The part of a syntax message that shows where the server stopped reading, with a leading space
// so that it can follow the sentence directly. It is empty when the text has another form.
QString nearSyntaxError(const QString& text)
{
    static const QRegularExpression near(QStringLiteral("near '(.*)' at line (\\d+)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = near.match(text);
    if (!m.hasMatch())
        return {};
    if (m.captured(1).isEmpty())
        return QStringLiteral(" (komutun sonunda)");
    return QStringLiteral(" ('") + m.captured(1) + QStringLiteral("' yakınında, ") + m.captured(2)
           + QStringLiteral(". satır)");
}

// Closes the sentence either way: with the name abc.t it gives "Tablo bulunamadı: abc.t.", without
// a name "Tablo bulunamadı."
QString named(const QString& what, const QString& name)
{
    return name.isEmpty() ? what + QLatin1Char('.') : what + QStringLiteral(": ") + name + QLatin1Char('.');
}

} // namespace

// Tells whether the connection itself is gone, by the client library's own codes and by those the
// server sends when it ends a session or cannot read or write. A lock wait or a deadlock is not
// among them: the connection lives on after those.
bool lostConnectionCode(unsigned code)
{
    switch (code) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
    case ER_NET_READ_ERROR:
    case ER_NET_READ_INTERRUPTED:
    case ER_NET_ERROR_ON_WRITE:
    case ER_NET_WRITE_INTERRUPTED:
        return true;
    default:
        return false;
    }
}

// Sorts the code, looks up the name and then writes the sentence of the kind. Each kind returns
// its own message, except Other and a signal without words of its own, which leave the switch for
// the general message with the code.
QString serverErrorText(unsigned code, const QString& serverText, const ErrorPlace& place)
{
    const Kind kind = kindOf(code, place.connecting);
    const QString name = nameIn(kind, serverText);
    // Begins with a space because it is appended after a full stop. Lost connections, failed
    // commits and deadlocks do not use it, since their messages word the outcome themselves.
    const QString stored = QLatin1Char(' ') + nothingStored(place);
    switch (kind) {
    case Kind::Unreachable:
        return QStringLiteral("Veritabanı sunucusuna ulaşılamadı (") + at(place)
               + QStringLiteral("): sunucu bilgisayar kapalı, veritabanı sunucusu çalışmıyor, adres yanlış ya da "
                                "güvenlik duvarı bu portu kapatıyor olabilir.")
               + stored;
    case Kind::Crowded:
        return QStringLiteral("Veritabanı sunucusu (") + at(place)
               + QStringLiteral(") şu an yeni bağlantı almıyor: bağlantı sayısı dolu. Biraz sonra yeniden deneyiniz.")
               + stored;
    case Kind::LoginRefused:
        return QStringLiteral("Veritabanı sunucusu (") + at(place) + QStringLiteral(") girişi reddetti: '") + place.user
               + QStringLiteral("' hesabı ya da şifresi yanlış (PATH.TXT 2. ve 3. satır).") + stored;
    // The server turned away this computer and not the password, so only the account line of
    // PATH.TXT is named.
    case Kind::HostRefused:
        return QStringLiteral("Veritabanı sunucusu (") + at(place) + QStringLiteral(") bu bilgisayardan '") + place.user
               + QStringLiteral("' hesabıyla girişe izin vermiyor: hesap yanlış ya da bu bilgisayara açık değil "
                                "(PATH.TXT 2. satır).")
               + stored;
    case Kind::NoRights:
        // Without a name the sentence speaks of a missing right for this command.
        return QStringLiteral("'") + place.user + QStringLiteral("' hesabının ")
               + (name.isEmpty() ? QStringLiteral("bu komut için") : name + QStringLiteral(" üzerinde"))
               + QStringLiteral(" yetkisi yok (") + at(place)
               + QStringLiteral("); yetkiyi sunucu bilgisayarda veritabanı yöneticisi verir.") + stored;
    case Kind::Lost:
        // An open transaction dies with its connection, and a read stores
        // nothing; only a write on its own or a COMMIT may have been carried
        // out unheard.
        if (place.inTransaction || place.onlyReads)
            return QStringLiteral("Veritabanı sunucusuyla bağlantı koptu (") + at(place) + QStringLiteral("). ")
                   + nothingStored(place) + QStringLiteral(" Yeniden deneyiniz.");
        // A COMMIT gets this message only if the caller leaves inTransaction and onlyReads unset
        // for it. With either set, the user would read that nothing was stored although the commit
        // may have gone through.
        return QStringLiteral("Veritabanı sunucusuyla bağlantı koptu (") + at(place)
               + QStringLiteral("). Son işlem kaydedilmiş de olabilir, kaydedilmemiş de: lütfen kontrol ediniz.");
    case Kind::Insecure:
        // The client tools are given the certificate TLS.TXT names as the
        // only one they trust: any other fails their check of it.
        if (serverText.contains(QLatin1String("ingerprint")) || serverText.contains(QLatin1String("certificate")))
            return QStringLiteral("Veritabanı sunucusunun (") + at(place)
                   + QStringLiteral(") sertifikası bu bilgisayarda kayıtlı olanla (TLS.TXT) aynı değil; bağlantı "
                                    "kurulmadı. Sunucunun sertifikası yenilendiyse yeni parmak izini TLS.TXT dosyasına "
                                    "yazınız; yenilenmediyse ağda araya giren başka bir bilgisayar olabilir.")
                   + stored;
        return QStringLiteral("Veritabanı sunucusuyla (") + at(place)
               + QStringLiteral(") şifreli bağlantı kurulamadı: bu bilgisayar başka bir bilgisayardaki sunucuya "
                                "yalnızca şifreli bağlanır, sunucu ise şifreli bağlantı sunmuyor. Sunucu bilgisayarda "
                                "sertifika kurulmalıdır.")
               + stored;
    case Kind::NodeNotReady:
        return QStringLiteral("Veritabanı sunucusu (") + at(place)
               + QStringLiteral(") şu an iş almıyor: küme üyesi kümeye yeniden katılıyor ya da diğer üyelerle henüz "
                                "eşleşmedi.")
               + stored + QStringLiteral(" Biraz sonra yeniden deneyiniz.");
    case Kind::NodeCommitFailed:
        // The failed step is the commit itself, so the words on the whole transaction are fixed
        // and do not depend on the flags in `place`.
        return QStringLiteral("Kayıt veritabanı sunucusunda (") + at(place)
               + QStringLiteral(") tamamlanamadı: küme üyesi kümeye yeniden katılıyor olabilir. İşlemden hiçbir şey "
                                "kaydedilmedi. Biraz sonra yeniden deneyiniz.");
    case Kind::LockWait:
        return QStringLiteral("Başka bir bağlantı aynı kayıtlar üzerinde çalışıyor; bekleme süresi doldu.") + stored
               + QStringLiteral(" Biraz sonra yeniden deneyiniz.");
    case Kind::Deadlock:
        // The server rolls back the whole transaction of a deadlock's victim, not just the last
        // statement, so the text says so whatever `place` holds.
        return QStringLiteral("Başka bir bağlantının aynı anda yaptığı kayıtla çakışıldı; işlemden hiçbir şey "
                              "kaydedilmedi. Yeniden deneyiniz.");
    case Kind::Duplicate:
        // The value is shown as the server quotes it; a key over several columns comes joined by
        // hyphens, such as 5-2024.
        return (name.isEmpty() ? QStringLiteral("Bu anahtarla")
                               : QStringLiteral("Bu anahtarla ('") + name + QStringLiteral("')"))
               + QStringLiteral(" kayıtlı bir satır zaten var.") + stored;
    case Kind::NoTable:
        return named(QStringLiteral("Tablo bulunamadı"), name) + stored;
    case Kind::NoDatabase:
        return named(QStringLiteral("Veritabanı bulunamadı"), name) + stored;
    case Kind::NoColumn:
        return named(QStringLiteral("Alan bulunamadı"), name) + stored;
    case Kind::TableExists:
        return named(QStringLiteral("Tablo zaten var"), name) + stored;
    case Kind::DatabaseExists:
        return named(QStringLiteral("Veritabanı zaten var"), name) + stored;
    case Kind::EmptyColumn:
        return named(QStringLiteral("Alan boş bırakılamaz"), name) + stored;
    case Kind::BadValue:
        return named(QStringLiteral("Değer alana uymuyor"), name) + stored;
    case Kind::DiskFull:
        return QStringLiteral("Veritabanı sunucusunda yer kalmadı (disk, bellek ya da tablo dolu).") + stored
               + QStringLiteral(" Sunucu bilgisayarda yer açılmalıdır.");
    case Kind::ReadOnly:
        return QStringLiteral("Veritabanı sunucusu şu an kayda kapalı (yalnızca okunabilir).") + stored;
    case Kind::Syntax:
        // An empty command shares the kind but has no place to point at. Otherwise the fragment
        // goes between the sentence and its full stop, as in "... yazım hatası var ('FORM X'
        // yakınında, 2. satır)."
        return (code == ER_EMPTY_QUERY ? QStringLiteral("SQL komutu boş.")
                                       : QStringLiteral("SQL komutunda yazım hatası var") + nearSyntaxError(serverText)
                                             + QLatin1Char('.'))
               + stored;
    case Kind::Interrupted:
        return QStringLiteral("Komut yarıda kesildi.") + stored;
    case Kind::Signalled:
        // A trigger or procedure of the database refused, in the words its
        // author gave it; without any, the server's stand-in is English.
        if (serverText.isEmpty() || serverText == QLatin1String("Unhandled user-defined exception condition"))
            break;
        // The full stop is added only when the author's words lack one, so that the sentence on
        // storing can follow.
        return QStringLiteral("Veritabanı işlemi reddetti: ") + serverText
               + (serverText.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + stored;
    case Kind::Other:
        break;
    }
    return QStringLiteral("Veritabanı sunucusu hata bildirdi (hata kodu ") + QString::number(code) + QStringLiteral(", ")
           + at(place) + QStringLiteral(").") + stored;
}

// For a refusal the program makes itself when TLS.TXT is missing: there is no server code to sort,
// so this text stands apart from serverErrorText and shares only the place and the words on
// storing.
QString fingerprintMissingText(const ErrorPlace& place)
{
    return QStringLiteral("Program klasöründe TLS.TXT dosyası yok: başka bir bilgisayardaki veritabanı sunucusuna (")
           + at(place)
           + QStringLiteral(") yalnızca şifreli ve sunucunun sertifikası denetlenerek bağlanılır. Sertifikanın parmak "
                            "izini sunucu bilgisayarda terminal hesabını açan 'db-server terminal-user' komutu yazar; "
                            "bu izi TLS.TXT dosyasının 1. satırına yazınız. ")
           + nothingStored(place);
}

// Finds the first error code in a tool's output, or nothing when the output names none.
std::optional<unsigned> toolErrorCode(const QString& toolText)
{
    // Takes four digits after an opening bracket or after "error", in any case and with or without
    // a colon: "Got error: 1045:" gives 1045 and "ERROR 1146 (42S02)" gives 1146. The word
    // boundary turns down longer numbers, so "(12345)" does not pass as 1234.
    static const QRegularExpression code(QStringLiteral("(?:\\(|error:? )(\\d{4})\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = code.match(toolText);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toUInt();
}

// Brings a tool's failure onto the same path as a connection's own errors. `otherwise` is returned
// when the output holds no code, for example when the tool could not be started.
QString toolErrorText(const QString& toolText, const ErrorPlace& place, const QString& otherwise)
{
    const std::optional<unsigned> code = toolErrorCode(toolText);
    if (!code)
        return otherwise;
    // The dump program says when it failed to log in; the client names the
    // line of its input when a statement failed, and none at the login.
    static const QRegularExpression clientLogin(QStringLiteral("^ERROR \\d+ \\([0-9A-Z]+\\): "),
                                                QRegularExpression::MultilineOption);
    ErrorPlace p = place;
    p.connecting = p.connecting || toolText.contains(QLatin1String("when trying to connect"))
                   || clientLogin.match(toolText).hasMatch();
    // The whole output goes along as the server's text, so the search for a name and the check for
    // certificate trouble work on what the tool printed.
    return serverErrorText(*code, toolText, p);
}

} // namespace db
