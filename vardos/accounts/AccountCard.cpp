/*
 * Turns the texts of the account card into keys, counterparty data and SQL on MASTER1 and its
 * period rows. buildAccountCode makes the key, the find functions read an account into an
 * AccountRecord, and shownAccount freezes what was read and shown into a ShownRow that saveCard
 * later compares with the boxes. Both of these go through prepareCounterparty, savedRecord and
 * cardColumns, so they must keep using the same rules or untouched fields would look edited.
 * Saving, deleting and the template load each run in a CompanyTransaction inside retryingWrite,
 * and commit as their last step, so a refusal that returns early stores nothing.
 */
#include "vardos/accounts/AccountCard.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "platform/sys/Paths.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/UZEVRA.h"

#include <QSet>

namespace vardos {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Digits only; an empty text is 0. Nothing when the text is no whole number.
std::optional<qint64> codeNumber(const QString& text)
{
    // Eighteen digits always fit a qint64, so the loop below cannot overflow. The limit counts
    // characters, leading zeros included.
    if (text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        // Compares with the ASCII digits themselves because QChar::isDigit also accepts digits of
        // other scripts, for which subtracting '0' would give a wrong value. A sign or an inner
        // space is refused too.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Columns are found by name, so the column order of a "Select *" does not matter.
QString text(const db::ResultSet& rs, int row, const char* field)
{
    return rs.text(row, rs.requireColumn(QString::fromLatin1(field)));
}

qint64 number(const db::ResultSet& rs, int row, const char* field)
{
    return rs.integer(row, rs.requireColumn(QString::fromLatin1(field)));
}

// Every column named here must be in the result, which is why the lookups below that use this
// function select * and not a short column list.
AccountRecord recordAt(const db::ResultSet& rs, int row)
{
    AccountRecord a;
    a.MREF = number(rs, row, "MREF");
    a.MTL = text(rs, row, "MTL");
    a.M11 = int(number(rs, row, "M11"));
    a.M12 = int(number(rs, row, "M12"));
    a.M13 = int(number(rs, row, "M13"));
    a.M1KEY = text(rs, row, "M1KEY");
    a.MAD = text(rs, row, "MAD");
    a.MTIP = text(rs, row, "MTIP");
    a.MTIPX = text(rs, row, "MTIPX");
    a.MTIP9 = int(number(rs, row, "MTIP9"));
    a.MZIN = number(rs, row, "MZIN");
    a.MAE = int(number(rs, row, "MAE"));
    a.MBAREF = number(rs, row, "MBAREF");
    a.MBAUNV = text(rs, row, "MBAUNV");
    CounterpartyFields& c = a.counterparty;
    c.MBAKOD = text(rs, row, "MBAKOD");
    c.MVERNO = text(rs, row, "MVERNO");
    c.MADR1 = text(rs, row, "MADR1");
    c.MADR2 = text(rs, row, "MADR2");
    c.MILCE = text(rs, row, "MILCE");
    c.MILI = text(rs, row, "MILI");
    c.MAIL1 = text(rs, row, "MAIL1");
    c.MAIL2 = text(rs, row, "MAIL2");
    c.MTEL1 = text(rs, row, "MTEL1");
    c.MTCKM = text(rs, row, "MTCKM");
    c.MBATIP1 = int(number(rs, row, "MBATIP1"));
    return a;
}

// Takes the last row, so the ORDER BY of the given SQL decides which account wins: ordered by
// M1KEY it is the one with the greatest key.
std::optional<AccountRecord> lastRecord(db::Connection& connection, const QString& sql)
{
    const db::ResultSet rs = connection.select(sql);
    if (rs.rowCount() == 0)
        return std::nullopt;
    return recordAt(rs, rs.rowCount() - 1);
}

// The main codes besides those below 50 whose accounts carry counterparty
// data; the purchase class counts both 260 and 264, so both are here.
const QSet<int>& counterpartyMainCodes()
{
    static const QSet<int> codes{108, 120, 159, 250, 251, 252, 253, 254, 255, 260, 264, 301, 320, 329, 336, 340, 350};
    return codes;
}

// Reads the first cell without looking at the row count. That suits Select Count(*), which returns
// one row even when nothing matches.
qint64 scalar(db::Connection& connection, const QString& sql) { return connection.select(sql).integer(0, 0); }

// An existing account as a save of the card leaves it.
AccountRecord savedRecord(const CardToSave& card, qint64 MZIN, const CounterpartyFields& c)
{
    // levelItem is used as an index and must be 0 to 3.
    const AccountLevel& level = accountLevels().at(card.levelItem);
    // The reference, unit, code parts and key keep their defaults here, because cardColumns does
    // not pass them on.
    AccountRecord a;
    a.MTIP = level.MTIP;
    a.MTIPX = level.MTIPX;
    a.MTIP9 = level.MTIP9;
    a.MZIN = MZIN;
    a.MAD = card.name.trimmed();
    a.MAE = card.MAE;
    // A card with complete counterparty data is a card of its own.
    a.MBAREF = c.MBATIP1 == 1 ? card.MREF : card.MBAREF;
    a.MBAUNV = a.MAD;
    a.counterparty = c;
    return a;
}

// The columns the card writes of an existing account.
QList<std::pair<QString, QVariant>> cardColumns(const AccountRecord& a)
{
    // The stored, the shown and the new values all pass through this one list, so they line up
    // column by column. The key and its parts are absent: saving an existing account never moves
    // it to another code. A column added here must also be filled in recordAt and savedRecord, and
    // in the insert of saveCard if new accounts are to carry it.
    const CounterpartyFields& c = a.counterparty;
    return {{QStringLiteral("MTIP"), a.MTIP},          {QStringLiteral("MTIPX"), a.MTIPX},
            {QStringLiteral("MTIP9"), qint64(a.MTIP9)}, {QStringLiteral("MZIN"), a.MZIN},
            {QStringLiteral("MAD"), a.MAD},            {QStringLiteral("MAE"), qint64(a.MAE)},
            {QStringLiteral("MBAREF"), a.MBAREF},      {QStringLiteral("MBAKOD"), c.MBAKOD},
            {QStringLiteral("MBAUNV"), a.MBAUNV},      {QStringLiteral("MBATIP1"), qint64(c.MBATIP1)},
            {QStringLiteral("MTCKM"), c.MTCKM},        {QStringLiteral("MVERNO"), c.MVERNO},
            {QStringLiteral("MADR1"), c.MADR1},        {QStringLiteral("MADR2"), c.MADR2},
            {QStringLiteral("MILCE"), c.MILCE},        {QStringLiteral("MILI"), c.MILI},
            {QStringLiteral("MAIL1"), c.MAIL1},        {QStringLiteral("MAIL2"), c.MAIL2},
            {QStringLiteral("MTEL1"), c.MTEL1}};
}

} // namespace

// Levels and signs.

const QList<AccountLevel>& accountLevels()
{
    // The position in this list is the levelItem used everywhere, and DETAIL_LEVEL is the index of
    // the last entry, so the order must stay. The two "Muavin" levels share MTIPX and differ in
    // MTIP, which is why levelItemOf searches by MTIP.
    static const QList<AccountLevel> levels{
        {QStringLiteral("Kebir"), QStringLiteral("K"), QStringLiteral("K"), 1},
        {QStringLiteral("Muavin-1"), QStringLiteral("M"), QStringLiteral("M"), 2},
        {QStringLiteral("Muavin-2"), QStringLiteral("N"), QStringLiteral("M"), 3},
        {QStringLiteral("Detay"), QStringLiteral("D"), QStringLiteral("D"), 30},
    };
    return levels;
}

int levelItemOf(const QString& MTIP)
{
    // Blanks around the stored letter and its case are ignored, so " n " gives 2.
    const QList<AccountLevel>& levels = accountLevels();
    for (int i = 0; i < levels.size(); ++i)
        if (levels[i].MTIP.compare(MTIP.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return DETAIL_LEVEL;
}

QStringList signTexts() { return {QStringLiteral("(  + )"), QStringLiteral("(  -  )")}; }

// Keys and display codes.

CodeBuild buildAccountCode(const QString& unit, const QString& main, const QString& first, const QString& second)
{
    // badBox starts at -1, which means good. The boxes are checked from left to right and the
    // first bad one ends the work, leaving the code part unfilled.
    CodeBuild b;
    const QString parts[3] = {main.trimmed(), first.trimmed(), second.trimmed()};
    const int widths[3] = {3, 5, 6};
    const QString names[3] = {QStringLiteral("ANA HESAP KODU"), QStringLiteral("1. ALT HESAP KODU"),
                              QStringLiteral("2. ALT HESAP KODU")};
    qint64 values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // An empty box becomes 0 here, so "120", "1" and "" give 120, 1 and 0 and the key
        // TL.120.00001.000000.
        const std::optional<qint64> v = codeNumber(parts[i]);
        if (!v) {
            b.badBox = i;
            b.problem = names[i] + QStringLiteral(" YALNIZ RAKAMLARDAN OLUŞMALIDIR ...... ");
            return b;
        }
        // The width is measured on the number and not on the typed text: "000120" in the main box
        // is 120, three digits, and passes, while "1200" has four and is refused.
        if (fmt::zeroPadded(*v, 0).size() > widths[i]) {
            b.badBox = i;
            b.problem = names[i] + QStringLiteral(" EN ÇOK %1 HANELİ OLABİLİR ...... ").arg(widths[i]);
            return b;
        }
        values[i] = *v;
    }
    AccountCode& c = b.code;
    c.unit = unit;
    // The width check has limited the values to 999, 99999 and 999999, so the casts to int lose
    // nothing.
    c.M11 = int(values[0]);
    c.M12 = int(values[1]);
    c.M13 = int(values[2]);
    c.main = fmt::zeroPadded(c.M11, 3);
    c.first = fmt::zeroPadded(c.M12, 5);
    c.second = fmt::zeroPadded(c.M13, 6);
    // The key is built from the numbers and not from the typed texts, so "1" and "00001" in a box
    // lead to the same account.
    c.key = accountKey(unit, c.M11, c.M12, c.M13);
    return b;
}

QString displayCode(const QString& unit, int M11, int M12, int M13, const QString& MTIP)
{
    const QString main = fmt::zeroPadded(M11, 3), first = fmt::zeroPadded(M12, 5), second = fmt::zeroPadded(M13, 6);
    if (MTIP == QLatin1String("N")) {
        // Only the leading significant digits of a second-level sub-code.
        QString cut = second;
        // The longest run of zeros is tested first, because "120000" would also meet the two later
        // tests. It gives "12", "123000" gives "123" and "123400" gives "1234", while "123450" and
        // "000012" match none and stay whole. A second sub-code of 0 shows as "00".
        if (second.mid(2, 4) == QLatin1String("0000"))
            cut = second.left(2);
        else if (second.mid(3, 3) == QLatin1String("000"))
            cut = second.left(3);
        else if (second.mid(4, 2) == QLatin1String("00"))
            cut = second.left(4);
        return unit + '.' + main + '.' + first + '.' + cut;
    }
    // Zero parts are dropped only from the end. With M12 0 and M13 12 the code is shown in full,
    // as TL.120.00000.000012, so the second sub-code cannot be taken for the first.
    if (M12 == 0 && M13 == 0)
        return unit + '.' + main;
    if (M13 == 0)
        return unit + '.' + main + '.' + first;
    return unit + '.' + main + '.' + first + '.' + second;
}

// Counterparty data.

bool qualifiesForCounterparty(const QString& unit, const QString& mainText)
{
    const QString main = mainText.trimmed();
    // The empty text has to be turned away before codeNumber, which reads it as 0; that is below
    // 50 and would qualify.
    if (main.isEmpty() || unit != QLatin1String("TL"))
        return false;
    const std::optional<qint64> no = codeNumber(main);
    // 1 and 49 qualify by range, 50 does not, and 120 qualifies through the set. Text that is no
    // number never does.
    return no && (*no < 50 || counterpartyMainCodes().contains(int(*no)));
}

QString counterpartyWarning()
{
    // The codes are spelled out in this text, so a change to counterpartyMainCodes or to the limit
    // of 50 must be repeated here.
    return QStringLiteral(" BA / BS  Hesap Planı Kodları : ") + CRLF + QStringLiteral("==============================          ")
         + CRLF + CRLF + CRLF + QStringLiteral("108,  120,  320,  159,  301,  329,  340,  350,  336,  001, ") + CRLF
         + CRLF + QStringLiteral("250,  251,  252,  253,  254,  255,  260,  264              veya ") + CRLF + CRLF
         + QStringLiteral("< 50  ( Örnek : 1 )   olmalıdır .... ") + CRLF;
}

QString duplicateCodeWarning(const QString& key, const QString& name)
{
    return QStringLiteral(" UYARI   =   BS  / BA   Kodu  önceden tanımlı  ... ") + CRLF + CRLF + QStringLiteral("  Kod : ")
         + key + CRLF + CRLF + QStringLiteral("  Ad  : ") + name + CRLF + CRLF + QStringLiteral(" ");
}

CounterpartyFields prepareCounterparty(CounterpartyFields c, const QString& mainBox, const QString& firstBox,
                                       const QString& name, bool qualifies)
{
    c.MBAKOD = c.MBAKOD.trimmed();
    const QString main = mainBox.trimmed();
    // The derived code joins the box texts as typed, without padding: main "120" and first "00001"
    // give "12000001", but first "1" gives "1201". A code the user typed is kept.
    if (c.MBAKOD.isEmpty() && (main == QLatin1String("120") || main == QLatin1String("320")))
        c.MBAKOD = main + firstBox.trimmed();
    for (QString* f : {&c.MVERNO, &c.MADR1, &c.MADR2, &c.MILCE, &c.MILI, &c.MAIL1, &c.MAIL2, &c.MTEL1})
        *f = f->trimmed();
    // Only the length after trimming decides: a number of 11 characters is copied to MTCKM, and
    // any other length empties it. That is why the trimming comes first.
    c.MTCKM = c.MVERNO.size() == 11 ? c.MVERNO : QString();
    // The point is filled in before the completeness test below, so a card with a name and a code
    // counts as complete even without a tax number.
    if (!c.MBAKOD.isEmpty() && c.MVERNO.isEmpty())
        c.MVERNO = QStringLiteral(".");
    c.MBATIP1 = 0;
    // A qualifying account is complete or empty: with name and code MBATIP1 becomes 1, otherwise
    // the typed addresses go too. An account that does not qualify keeps its trimmed fields, with
    // MBATIP1 at 0.
    if (qualifies) {
        if (!name.trimmed().isEmpty() && !c.MBAKOD.isEmpty() && !c.MVERNO.isEmpty())
            c.MBATIP1 = 1;
        else
            c = CounterpartyFields();
    }
    return c;
}

std::optional<QString> proposeCounterpartyCode(const QString& lastCode, Direction direction)
{
    const QString base = lastCode.trimmed();
    // With no last code to count from, the first proposal is "1" whatever the direction.
    if (base.isEmpty())
        return QStringLiteral("1");
    int start = base.size();
    // Walks back over the digits at the end. The limit of 128 keeps to ASCII digits, the only ones
    // codeNumber reads.
    while (start > 0 && base.at(start - 1).isDigit() && base.at(start - 1).unicode() < 128)
        --start;
    const QString digits = base.mid(start);
    const std::optional<qint64> no = codeNumber(digits);
    // The test for no digits is needed beside the other, since codeNumber reads an empty text as
    // 0. A run of more than 18 digits has no proposal either.
    if (digits.isEmpty() || !no)
        return std::nullopt;
    qint64 value = *no;
    if (direction == Direction::Up)
        ++value;
    else if (direction == Direction::Down) {
        // Counting down stops at 0, as a minus sign would otherwise end up inside the code.
        if (value == 0)
            return std::nullopt;
        --value;
    }
    // The old width is a minimum: "ZK0100" counted down gives "ZK0099", and "ZK999" counted up
    // grows to "ZK1000".
    return base.left(start) + fmt::zeroPadded(value, int(digits.size()));
}

QString raisedCounterpartyCode(const QString& last, const QString& code)
{
    // The codes are compared as texts, which follows the number order when prefix and width are
    // the same; the zeros kept by proposeCounterpartyCode serve this. On a tie the last code
    // stays.
    const QString c = code.trimmed();
    return c > last ? c : last;
}

int counterpartyGroupOf(const QString& handedCode)
{
    // Upper-casing lets a handed "m12" match like "M12". An empty code has no first letter and
    // falls through to 0.
    const QString letter = fmt::turkishUpper(handedCode.trimmed().left(1));
    if (letter == QLatin1String("P") || letter == QLatin1String("Z"))
        return 1;
    if (letter == QLatin1String("M") || letter == QLatin1String("A"))
        return 120;
    if (letter == QLatin1String("S") || letter == QLatin1String("T"))
        return 320;
    return 0;
}

// Next-code proposals.

std::optional<CodeBoxes> nextCodeAfter(const CodeBoxes& saved)
{
    // A box that holds no number counts as 0 and so behaves like an empty one.
    const qint64 main = codeNumber(saved.main.trimmed()).value_or(0);
    const qint64 first = codeNumber(saved.first.trimmed()).value_or(0);
    const qint64 second = codeNumber(saved.second.trimmed()).value_or(0);
    const QString m = QString::number(main), f = QString::number(first);
    // The deepest filled part is the one that counts up: 120 gives 121, 120/1 gives 120/2 and
    // 120/1/12 gives 120/1/13. A second sub-code without a first gives nothing. The numbers come
    // back without padding or width check; 999 gives 1000, which buildAccountCode then refuses.
    if (main > 0 && first == 0 && second == 0)
        return CodeBoxes{QString::number(main + 1), {}, {}};
    if (main > 0 && first > 0 && second == 0)
        return CodeBoxes{m, QString::number(first + 1), {}};
    if (main > 0 && first > 0 && second > 0)
        return CodeBoxes{m, f, QString::number(second + 1)};
    return std::nullopt;
}

// Reading accounts.

AccountRecord accountAt(const db::Query& query) { return recordAt(query.rows(), query.recNo()); }

std::optional<AccountRecord> findAccount(db::Connection& connection, const QString& key)
{
    return lastRecord(connection, QStringLiteral("SELECT * From MASTER1 where M1KEY=") + db::sqlText(key));
}

std::optional<AccountRecord> findByCounterpartyCode(db::Connection& connection, const QString& code, qint64 ownRef)
{
    // Both values go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside the code text is left alone. Of several matches the one with the lowest reference is
    // returned.
    const db::ResultSet rs = connection.select(QStringLiteral("Select * from MASTER1 where MBAKOD=%1 and MREF<>%2 order by MREF")
                                                   .arg(db::sqlText(code), QString::number(ownRef)));
    if (rs.rowCount() == 0)
        return std::nullopt;
    return recordAt(rs, 0);
}

int nextSecondSubCode(db::Connection& connection, const QString& unit, int main, int first)
{
    // Under one unit, main and first code the keys differ only in the padded second part, so the
    // last key also has the greatest M13: after 12 the answer is 13. Gaps left by deleted accounts
    // are not filled.
    const db::ResultSet rs = connection.select(QStringLiteral("Select M13 from MASTER1 where  MTL=%1 and M11=%2 and M12=%3 order By M1KEY")
                                                   .arg(db::sqlText(unit), QString::number(main), QString::number(first)));
    return rs.rowCount() == 0 ? 1 : int(rs.integer(rs.rowCount() - 1, 0)) + 1;
}

QString greatestCounterpartyCode(db::Connection& connection)
{
    // The order is the database's order of texts. With no counterparty card the result is empty,
    // for which proposeCounterpartyCode answers "1".
    const db::ResultSet rs = connection.select(QStringLiteral("Select MBAKOD from MASTER1 where MBAREF>0 order by MBAKOD"));
    return rs.rowCount() == 0 ? QString() : rs.text(rs.rowCount() - 1, 0);
}

std::optional<AccountRecord> lastCardOfGroup(db::Connection& connection, int groupMain)
{
    // Only rows with a card reference count, so accounts of the group without counterparty data
    // are passed over.
    return lastRecord(connection, QStringLiteral("Select * from MASTER1 where MBAREF>0 and M11=%1 order by M1KEY").arg(groupMain));
}

QString classNameOf(db::Query& Qsinif, int M11)
{
    // Padding to three digits comes before the cut: 120 gives class 1, while 1 becomes "001" and
    // gives class 0. The lookup moves the caller's query to the row it finds.
    return Qsinif.locate(QStringLiteral("S2NO"), fmt::zeroPadded(M11, 3).left(1).toInt()) ? Qsinif.text(QStringLiteral("S2AD")) : QString();
}

// Works like classNameOf with two digits: 120 gives group 12, and 5, padded to "005", gives group
// 0.
QString groupNameOf(db::Query& Qgrup, int M11)
{
    return Qgrup.locate(QStringLiteral("GUNO"), fmt::zeroPadded(M11, 3).left(2).toInt()) ? Qgrup.text(QStringLiteral("GUAD")) : QString();
}

// Saving.

ShownRow shownAccount(const AccountRecord& read, const CardToSave& shown)
{
    // The row holds two values for each column: the stored one, and the one a save of the
    // untouched boxes would write. Trimming or a filled-in "." therefore does not count as a
    // change made by the user.
    ShownRow row(QStringLiteral("MASTER1"), QStringLiteral("MREF=") + QString::number(read.MREF));
    for (const auto& [column, stored] : cardColumns(read))
        row.setStored(column, stored);
    const CounterpartyFields c =
        prepareCounterparty(shown.typed, shown.mainBox, shown.firstBox, shown.name.trimmed(), shown.qualifies);
    // The MZIN set by this loop is only provisional and is replaced right after it.
    for (const auto& [column, value] : cardColumns(savedRecord(shown, shown.shownZin, c)))
        row.setShown(column, value);
    // The running number is the card's own, computed from its level and
    // key rather than typed: a save always leaves it as the card computes it.
    row.setShown(QStringLiteral("MZIN"), read.MZIN);
    // The title follows the name, the level letters go together, and the
    // counterparty's code, tax number and card reference are one identity;
    // the addresses stand each alone.
    row.group({QStringLiteral("MAD"), QStringLiteral("MBAUNV")});
    row.group({QStringLiteral("MTIP"), QStringLiteral("MTIPX"), QStringLiteral("MTIP9")});
    row.group({QStringLiteral("MBAKOD"), QStringLiteral("MVERNO"), QStringLiteral("MTCKM"), QStringLiteral("MBATIP1"),
               QStringLiteral("MBAREF")});
    return row;
}

SaveResult saveCard(db::Connection& connection, const CardToSave& card)
{
    // Declared outside the retried block; each run that gets past the refusals assigns the
    // reference, number and counterparty fields anew.
    SaveResult result;
    const QString name = card.name.trimmed();
    // Checked before the transaction begins, so a card without a name never takes the lock.
    if (name.isEmpty()) {
        result.nameMissing = true;
        return result;
    }
    const AccountLevel& level = accountLevels().at(card.levelItem);
    // The block may run again after a conflict, so the checks, the new number and the new
    // reference are all taken inside it and never carried over from a failed attempt.
    return db::retryingWrite([&] {
        CompanyTransaction transaction(connection);
        // Asked right before the insert: another card may have saved the key
        // since this one looked it up.
        if (card.isNew && accountKeyExists(connection, card.code.key)) {
            // Returning here leaves the transaction without a commit, as the other refusals below
            // do.
            result.keyTaken = true;
            return result;
        }
        // Period rows of an account that is no longer there would belong to nobody.
        if (!card.isNew && scalar(connection, QStringLiteral("Select Count(*) from MASTER1 where MREF=%1").arg(card.MREF)) == 0) {
            result.accountGone = true;
            return result;
        }
        // A lambda, so that the maximum is only read when a number is really needed. It is taken
        // over the "Detay" accounts alone.
        const auto newZin = [&] {
            db::Query Qsonno(connection);
            return SONINC(Qsonno, QStringLiteral("Select MAX(MZIN)  as SONREF from MASTER1 where MTIP='D'"));
        };
        // A new account gets a number at any level. An existing one gets one only if it is "Detay"
        // and shows 0; one showing 57 keeps 57.
        result.MZIN = card.isNew || (card.levelItem == DETAIL_LEVEL && card.shownZin == 0) ? newZin() : card.shownZin;
        const CounterpartyFields c = prepareCounterparty(card.typed, card.mainBox, card.firstBox, name, card.qualifies);
        result.counterparty = c;
        // The reference must be known before the next line, since a complete card points to
        // itself: a new account with reference 812 also gets MBAREF 812. Otherwise the MBAREF that
        // was read is kept.
        result.MREF = card.isNew ? nextAccountRef(connection) : card.MREF;
        const qint64 counterpartyRef = c.MBATIP1 == 1 ? result.MREF : card.MBAREF;
        const QString ref = QString::number(result.MREF);
        const auto q = [](const QString& t) { return db::sqlText(t); };

        if (card.isNew) {
            // The values are matched to the columns by position: 12 for code, level and name, 14
            // zeros for amounts and counters, then 15 for the counterparty. A new column must be
            // added at the same place in both lists. The code parts go in without quotes, so they
            // must be the digit texts made by buildAccountCode.
            connection.exec(
                QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,MALB,MALA,DEVB,DEVA,"
                               "DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3,MBAREF,MBAKOD,MBAUNV,MBATIP1,MTCKM,MVERNO,"
                               "MVERDA,MADR1,MADR2,MILCE,MILI,MAIL1,MAIL2,MTEL1,MTEL2) values (")
                + QStringList{ref, q(card.code.unit), card.code.main, card.code.first, card.code.second, q(level.MTIP),
                              q(level.MTIPX), QString::number(result.MZIN), QString::number(level.MTIP9), q(card.code.key),
                              q(name), QString::number(card.MAE)}
                      .join(',')
                + QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0,0,0,  ")
                + QStringList{QString::number(counterpartyRef), q(c.MBAKOD), q(name), QString::number(c.MBATIP1), q(c.MTCKM),
                              q(c.MVERNO), q({}), q(c.MADR1), q(c.MADR2), q(c.MILCE), q(c.MILI), q(c.MAIL1), q(c.MAIL2),
                              q(c.MTEL1), q({})}
                      .join(',')
                + QLatin1Char(')'));
        } else {
            // Only what the user changed, and only while it stands as read:
            // another terminal's new code or tax number is never put back.
            ShownRow row = card.shown.value();
            // The row is a copy of card.shown, so a retry starts again from what was read; an
            // existing account must therefore bring one. Passing result.MZIN and not shownZin lets
            // a number drawn just now differ from the shown 0 and be written.
            for (const auto& [column, value] : cardColumns(savedRecord(card, result.MZIN, c)))
                row.setValue(column, value);
            // The check covers the whole row before anything is written, so a refused save cannot
            // leave half of the changes behind.
            if (!row.stands(connection)) {
                result.changedMeanwhile = true;
                return result;
            }
            row.write(connection);
        }
        // Every posting account has its 21 period rows before anything is
        // posted to it; counterparty cards too, whose rows take the sales and
        // purchase sums of the vouchers.
        if (card.levelItem == DETAIL_LEVEL)
            addPeriodRows(connection, result.MREF);
        // Comes after the period rows, so an account and its rows become visible together.
        transaction.commit();
        return result;
    });
}

QString keyTakenMessage(const QString& key)
{
    return QStringLiteral("!!. BU HESAP KODU ÖNCEDEN TANIMLI, KAYDEDİLMEDİ ...... ") + CRLF + CRLF + QStringLiteral("  Kod : ") + key;
}

QString nameMissingMessage() { return QStringLiteral("!!. HESAP ADI BOŞ OLAMAZ, KAYDEDİLMEDİ ...... "); }

QString accountGoneMessage(const QString& key)
{
    return QStringLiteral("!!. HESAP BU ARADA SİLİNMİŞ, KAYDEDİLMEDİ ...... ") + CRLF + CRLF + QStringLiteral("  Kod : ") + key
         + CRLF + CRLF + QStringLiteral("  Yeniden kaydedilirse yeni hesap açılır.");
}

QString changedMeanwhileMessage(const QString& key)
{
    return QStringLiteral("HESAP  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....") + CRLF + CRLF + QStringLiteral("  Kod : ") + key + CRLF
         + CRLF + QStringLiteral("Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor.");
}

// Deleting.

bool accountHasMovement(db::Connection& connection, qint64 ref)
{
    const QString r = QString::number(ref);
    // A pattern for one column, filled in for each amount below. Amounts under half a hundredth
    // count as zero: 0.004 is none, 0.005 is one. Debit and credit style pairs are tested column
    // by column, so 100 against 100 still counts although the difference is 0.
    const QString nonZero = QStringLiteral("ABS(%1)>=0.005");
    if (scalar(connection, QStringLiteral("Select Count(*) from MASTER1 where MREF=%1 and (%2 or %3)")
                               .arg(r, nonZero.arg(QStringLiteral("DEVB")), nonZero.arg(QStringLiteral("DEVA")))) > 0)
        return true;
    // The mere presence of period rows does not make an account active, because saving a "Detay"
    // account creates them; only an amount in one of them does.
    if (scalar(connection, QStringLiteral("Select Count(*) from MASTER2 where M2REF=%1 and (%2 or %3 or %4 or %5)")
                               .arg(r, nonZero.arg(QStringLiteral("MBORC")), nonZero.arg(QStringLiteral("MALCK")),
                                    nonZero.arg(QStringLiteral("MDO1")), nonZero.arg(QStringLiteral("MDO2")))) > 0)
        return true;
    // A voucher row naming the account would point at nothing.
    return scalar(connection, QStringLiteral("Select Count(*) from MASHAR where HESREF=%1 or HBELREF=%1").arg(r)) > 0;
}

QString activeAccountMessage() { return QStringLiteral("!!. HESAP  AKTİF.  iPTAL EDEMEZSİNİZ ...... "); }

bool deleteAccount(db::Connection& connection, qint64 ref)
{
    return db::retryingWrite([&] {
        CompanyTransaction transaction(connection);
        // Asked again under the lock: a voucher may have been posted to the
        // account since the card asked.
        if (accountHasMovement(connection, ref))
            return false;
        // The account and its period rows go in one transaction, so no row is left with an M2REF
        // that leads nowhere. A reference that no longer exists deletes nothing and still returns
        // true.
        connection.exec(QStringLiteral("Delete from MASTER1 where MREF=%1").arg(ref));
        connection.exec(QStringLiteral("Delete from MASTER2 where M2REF=%1").arg(ref));
        transaction.commit();
        return true;
    });
}

// The chart template.

QString chartTemplatePath(const QString& serverFolder)
{
    return seedFilePath(seedFolder(serverFolder), QStringLiteral("HPL.TXT"));
}

TemplateLoad loadChartTemplate(db::Connection& connection, const SeedFile<LedgerAccount>& file,
                               const sys::Progress& progress)
{
    return db::retryingWrite([&] {
        // The counts live inside the retried block, so a second attempt starts from 0 and does not
        // add to those of the failed one. Progress then also counts from the beginning again.
        TemplateLoad load;
        CompanyTransaction transaction(connection);
        int done = 0;
        for (const LedgerAccount& a : file.records) {
            // Looked up in the whole chart, whatever unit the card shows, so an
            // existing key is updated and never inserted twice.
            if (accountKeyExists(connection, a.M1KEY)) {
                // MTIP9 stays: a posting account raised on a ledger key keeps
                // its voucher rows in the lists that select posting accounts.
                connection.exec(QStringLiteral("Update MASTER1 Set MTIP='K',MTIPX='K',MZIN=0,MAD=%1,MAE=%2 Where M1KEY=%3")
                                    .arg(db::sqlText(a.MAD), QString::number(a.MAE), db::sqlText(a.M1KEY)));
                ++load.updated;
            } else {
                // A template account is a "Kebir" of unit TL with both sub-codes 0, and its level
                // values match the first entry of accountLevels. The reference is asked for anew
                // at each insert, and the counterparty columns are left to the table's defaults.
                connection.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,MALB,MALA,"
                                               "DEVB,DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3) Values "
                                               "(%1,'TL',%2,0,0,'K','K',0, 1 ,%3,%4,%5,0,0,0,0,0,0,0,0,0,0,0,0,0,0)")
                                    .arg(QString::number(nextAccountRef(connection)), QString::number(a.M11),
                                         db::sqlText(a.M1KEY), db::sqlText(a.MAD), QString::number(a.MAE)));
                ++load.added;
            }
            if (progress)
                progress(++done, int(file.records.size()), a.M1KEY + QStringLiteral("   ") + a.MAD);
        }
        // One commit for the whole file: a failure halfway leaves the chart as it was before.
        transaction.commit();
        return load;
    });
}

} // namespace vardos
