#pragma once

#include "platform/sys/Progress.h"
#include "vardos/core/SeedFiles.h"
#include "vardos/core/ShownRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Connection; class Query; }

namespace vardos {

// The rules of the account card: how the code boxes make an account key,
// which accounts carry counterparty data and when that data is complete,
// the next-code proposals, and saving, deleting and the chart template.
// Nothing here knows a widget; the card form feeds it the box texts.

// Levels, in the order of the level box.
struct AccountLevel {
    QString text;
    QString MTIP;
    QString MTIPX;
    int MTIP9 = 0;
};
const QList<AccountLevel>& accountLevels();
constexpr int DETAIL_LEVEL = 3;
// The level item of a stored MTIP; an unknown letter reads as "Detay".
int levelItemOf(const QString& MTIP);
// Sign items: 0 is MAE 1, 1 is MAE 2.
QStringList signTexts();

// Building the key from the three code boxes: empty counts 0, only digits
// are taken, and each part must fit its width (3, 5 and 6 digits), so the
// key always matches the numbers stored beside it, and the voucher forms,
// which cut the cash and VAT accounts' parts from their keys by position,
// and the lists, which bound a main code's accounts by 'TL.nnn.99999.999999',
// read every key right.
struct AccountCode {
    QString unit;
    int M11 = 0;
    int M12 = 0;
    int M13 = 0;
    QString main;   // "120"
    QString first;  // "00001"
    QString second; // "000012"
    QString key;    // "TL.120.00001.000012"
};
struct CodeBuild {
    AccountCode code;
    int badBox = -1; // 0 main, 1 first, 2 second sub-code
    QString problem;
    bool ok() const { return badBox < 0; }
};
CodeBuild buildAccountCode(const QString& unit, const QString& main, const QString& first, const QString& second);

// The code an account shows in lists: zero sub-codes left out, and for a
// "Muavin-2" account the second sub-code cut to its significant digits.
QString displayCode(const QString& unit, int M11, int M12, int M13, const QString& MTIP);

// Counterparty data: an account of unit "TL" whose main code is below 50
// or one of the counterparty main codes.
bool qualifiesForCounterparty(const QString& unit, const QString& mainText);
QString counterpartyWarning();
QString duplicateCodeWarning(const QString& key, const QString& name);

struct CounterpartyFields {
    QString MBAKOD;
    QString MVERNO;
    QString MADR1;
    QString MADR2;
    QString MILCE;
    QString MILI;
    QString MAIL1;
    QString MAIL2;
    QString MTEL1;
    QString MTCKM;
    int MBATIP1 = 0;
};
// The values a save writes: trimmed, the code derived for 120 and 320
// cards, "." for a missing tax number, and, for a qualifying account, all
// emptied unless name, code and tax number are there (then MBATIP1 is 1).
CounterpartyFields prepareCounterparty(CounterpartyFields typed, const QString& mainBox, const QString& firstBox,
                                       const QString& name, bool qualifies);

// Code proposals of the counterparty code box. Direction 0 keeps the last
// code, 1 counts up and 2 down in the run of digits at its end ("ZK0099"
// gives "ZK0100" up); a code without trailing digits has no proposal.
enum class Direction { None = 0, Up = 1, Down = 2 };
std::optional<QString> proposeCounterpartyCode(const QString& lastCode, Direction direction);
// The greater of two codes as the last counterparty code.
QString raisedCounterpartyCode(const QString& last, const QString& code);

// The main code of the counterparty group a handed code belongs to, by its
// first letter: P, Z 1; M, A 120; S, T 320; 0 for none.
int counterpartyGroupOf(const QString& handedCode);

// The next code after the last saved one: the next main code, the next
// first sub-code, or the next second sub-code; nothing when the saved code
// does not have that shape. Texts for the three boxes.
struct CodeBoxes {
    QString main;
    QString first;
    QString second;
};
std::optional<CodeBoxes> nextCodeAfter(const CodeBoxes& saved);

// An account as the card reads it.
struct AccountRecord {
    qint64 MREF = 0;
    QString MTL;
    int M11 = 0;
    int M12 = 0;
    int M13 = 0;
    QString M1KEY;
    QString MAD;
    QString MTIP;
    QString MTIPX;
    int MTIP9 = 0;
    qint64 MZIN = 0;
    int MAE = 1;
    qint64 MBAREF = 0;
    QString MBAUNV;
    CounterpartyFields counterparty;
};
AccountRecord accountAt(const db::Query& query);

// Looking up accounts.
std::optional<AccountRecord> findAccount(db::Connection& connection, const QString& key);
// Another account carrying this counterparty code (ref 0 for a new card).
std::optional<AccountRecord> findByCounterpartyCode(db::Connection& connection, const QString& code, qint64 ownRef);
// The second sub-code after the last one under unit, main and first (1 for none).
int nextSecondSubCode(db::Connection& connection, const QString& unit, int main, int first);
// The greatest code of the counterparty cards.
QString greatestCounterpartyCode(db::Connection& connection);
// The last card (by key) of a counterparty group.
std::optional<AccountRecord> lastCardOfGroup(db::Connection& connection, int groupMain);
// Class and group names of a main code, from the shared class and group rows.
QString classNameOf(db::Query& Qsinif, int M11);
QString groupNameOf(db::Query& Qgrup, int M11);

// Saving one card. A new account is refused when its key exists by then;
// a new or existing "Detay" account gets its missing period rows. The rows
// are written together or not at all. An existing account gets only the
// values that differ from what the card showed, each refused when another
// terminal changed it, or one changed with it, since the card read it.
struct CardToSave {
    AccountCode code;
    bool isNew = true;
    qint64 MREF = 0;         // of an existing account
    QString name;
    int levelItem = DETAIL_LEVEL;
    int MAE = 1;
    qint64 shownZin = 0;     // the number the reference box shows
    qint64 MBAREF = 0;       // as read
    bool qualifies = false;
    CounterpartyFields typed;
    QString mainBox;
    QString firstBox;
    std::optional<ShownRow> shown; // an existing account as read and shown
};
// The account as the card read it and as a save of the boxes as they are
// would write it: what the card shows, to be saved against.
ShownRow shownAccount(const AccountRecord& read, const CardToSave& shown);
struct SaveResult {
    bool nameMissing = false; // an account is never stored without a name
    bool keyTaken = false;
    bool accountGone = false; // an existing account deleted meanwhile
    bool changedMeanwhile = false; // nothing stored
    qint64 MREF = 0;
    qint64 MZIN = 0;
    CounterpartyFields counterparty;
};
SaveResult saveCard(db::Connection& connection, const CardToSave& card);
QString keyTakenMessage(const QString& key);
QString nameMissingMessage();
QString accountGoneMessage(const QString& key);
QString changedMeanwhileMessage(const QString& key);

// Deleting: refused while the account carries an amount (opening, period
// rows) or voucher rows name it; otherwise the account and its period rows
// go. The card asks before its question; deleteAccount asks again under
// the company lock and says false, deleting nothing, when it is active.
bool accountHasMovement(db::Connection& connection, qint64 ref);
QString activeAccountMessage();
bool deleteAccount(db::Connection& connection, qint64 ref);

// The chart template: every ledger account of the file (read first, so a
// missing file changes nothing) is added, or, when its key exists, given
// back its level letters, name and sign. `progress` hears each key and name.
struct TemplateLoad {
    int added = 0;
    int updated = 0;
};
// HPL.TXT in the seed folder of the server path (SUNUCU_YOLU; see seedFolder).
QString chartTemplatePath(const QString& serverFolder);
TemplateLoad loadChartTemplate(db::Connection& connection, const SeedFile<LedgerAccount>& file,
                               const sys::Progress& progress = {});

} // namespace vardos
