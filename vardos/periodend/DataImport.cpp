#include "vardos/periodend/DataImport.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/office/WorkbookReader.h"
#include "platform/sys/Parallel.h"
#include "platform/sys/Paths.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vardos {

namespace {

QString num(qint64 v) { return QString::number(v); }

// Statements of many rows go in batches within the server's packet size.
void execBatches(db::Connection& c, const QString& head, const QStringList& tuples, const QString& tail = {})
{
    constexpr int BATCH = 2000;
    for (qsizetype i = 0; i < tuples.size(); i += BATCH)
        c.exec(head + tuples.mid(i, BATCH).join(',') + tail);
}

// The chart as it stands: key -> MREF, the first account of a key.
QHash<QString, qint64> chartKeys(db::Connection& company)
{
    QHash<QString, qint64> keys;
    const db::ResultSet rs = company.select(QStringLiteral("Select MREF,M1KEY from MASTER1 order by M1KEY, MREF"));
    for (int r = 0; r < rs.rowCount(); ++r)
        if (!keys.contains(rs.text(r, 1)))
            keys.insert(rs.text(r, 1), rs.integer(r, 0));
    return keys;
}

// An account line as both account imports write it.
struct AccountValues {
    QString MTL, M11, M12, M13, MTIP, MTIPX;
    int MTIP9 = 30, MZIN = 0, MAE = 1;
    QString key, MAD;
    fmt::Money DEVB, DEVA;
};

// Adds the accounts the chart lacks and rewrites `updated` of the known
// ones, in one pass of upserts on MREF; returns each account's MREF in
// order. A key met twice is one account.
QVector<qint64> writeAccounts(db::Connection& company, const QVector<AccountValues>& accounts, const QStringList& updated)
{
    QHash<QString, qint64> keys = chartKeys(company);
    db::Query Qsonno(company);
    qint64 next = SONINC(Qsonno, KeyKind::MASTER1);
    QVector<qint64> refs;
    QStringList tuples;
    for (const AccountValues& a : accounts) {
        auto found = keys.find(a.key);
        if (found == keys.end())
            found = keys.insert(a.key, next++);
        refs << *found;
        // The codes go in as numbers: 00001 is 1.
        tuples << '(' + QStringList{num(*found), db::sqlText(a.MTL), num(a.M11.toLongLong()), num(a.M12.toLongLong()),
                                    num(a.M13.toLongLong()), db::sqlText(a.MTIP), db::sqlText(a.MTIPX), num(a.MTIP9),
                                    num(a.MZIN), db::sqlText(a.key), db::sqlText(a.MAD), num(a.MAE), QStringLiteral("0,0"),
                                    db::sqlMoney(a.DEVB), db::sqlMoney(a.DEVA), QStringLiteral("0,0,0,0,0,0,0,0,0,0")}
                                .join(',') + ')';
    }
    QStringList sets;
    for (const QString& column : updated)
        sets << column + QStringLiteral("=VALUES(") + column + ')';
    execBatches(company,
                QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MTIP9,MZIN,M1KEY,MAD,MAE,MALB,MALA,DEVB,"
                               "DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3) Values "),
                tuples, QStringLiteral(" On Duplicate Key Update ") + sets.join(','));
    return refs;
}

// Slot 0 of each account := its opening amounts, slots 1-20 := 0, the rows
// that are missing added; the slot rows read with one query.
void writeOpeningSlots(db::Connection& company, const QVector<qint64>& refs, const QVector<AccountValues>& accounts)
{
    QHash<QPair<qint64, int>, qint64> present;
    const db::ResultSet rs = company.select(
        QStringLiteral("Select M2INC,M2REF,M2SIR from MASTER2 where M2SIR>=0 and M2SIR<%1 order by M2INC").arg(PERIOD_SLOTS));
    // Backwards, so that a slot held twice keeps its first row, as a locate finds it.
    for (int r = rs.rowCount() - 1; r >= 0; --r)
        present.insert({rs.integer(r, 1), int(rs.integer(r, 2))}, rs.integer(r, 0));

    // The last line of an account decides its amounts.
    QHash<qint64, int> lastLine;
    QVector<qint64> order;
    for (int i = 0; i < refs.size(); ++i) {
        if (!lastLine.contains(refs[i]))
            order << refs[i];
        lastLine[refs[i]] = i;
    }
    db::Query Qsonno(company);
    qint64 next = SONINC(Qsonno, KeyKind::MASTER2);
    QStringList tuples;
    for (qint64 ref : order) {
        const AccountValues& a = accounts[lastLine[ref]];
        for (int slot = 0; slot < PERIOD_SLOTS; ++slot) {
            const qint64 key = present.value({ref, slot}, 0);
            tuples << QStringLiteral("(%1,%2,%3,%4,%5,0,0,0,0,0,0,0,0,0,0)")
                          .arg(key ? key : next++)
                          .arg(ref)
                          .arg(slot)
                          .arg(slot == 0 ? db::sqlMoney(a.DEVB) : QStringLiteral("0"),
                               slot == 0 ? db::sqlMoney(a.DEVA) : QStringLiteral("0"));
        }
    }
    execBatches(company,
                QStringLiteral("Insert Into MASTER2 (M2INC,M2REF,M2SIR,MBORC,MALCK,MIN1,MIN2,MIN3,MIN4,MIN5,MDO1,MDO2,MDO3,"
                               "MDO4,MDO5) values "),
                tuples, QStringLiteral(" On Duplicate Key Update MBORC=VALUES(MBORC),MALCK=VALUES(MALCK)"));
}

// The progress of one file: each item goes into the run line's text.
sys::Progress labelled(const sys::Progress& progress, const QString& head, const QString& tail = {})
{
    if (!progress)
        return {};
    return [progress, head, tail](int done, int total, const QString& item) { progress(done, total, head + item + tail); };
}

// A year of rows is read in parts, each on a thread of its own: most of
// the time goes to the system handing over fresh memory, which several
// threads get done sooner.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RangeRefusal(QStringLiteral("Dosya okunamadı : ") + path);
    constexpr qint64 PART = 8 << 20;
    QByteArray bytes(file.size(), Qt::Uninitialized);
    char* const data = bytes.data();
    const std::vector<bool> read = sys::inParts(bytes.size(), PART, [&](qint64 from, qint64 to) {
        QFile part(path);
        return part.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && part.seek(from)
            && part.read(data + from, to - from) == to - from;
    });
    const bool whole = std::all_of(read.begin(), read.end(), [](bool done) { return done; });
    if (!whole)
        throw RangeRefusal(QStringLiteral("Dosya okunamadı : ") + path);
    return bytes;
}

} // namespace

// The account imports.

void MASTER_AKTAR(db::Connection& company, const FileLines<ChartFileLine>& lines, const sys::Progress& progress)
{
    if (lines.isEmpty())
        return;
    QVector<AccountValues> accounts;
    for (const ChartFileLine& l : lines) {
        accounts << AccountValues{l.MTL, l.M11, l.M12, l.M13, l.MTIP, l.MTIPX, l.MTIP9, l.MZIN, l.MAE, l.key(), l.MAD, l.DEVB, l.DEVA};
        if (progress)
            progress(int(accounts.size()), int(lines.size()), accounts.back().key);
    }
    const QVector<qint64> refs = writeAccounts(
        company, accounts,
        {"MTIP", "MTIPX", "MTIP9", "MZIN", "M1KEY", "MAD", "MAE", "MALB", "MALA", "DEVB", "DEVA"});
    writeOpeningSlots(company, refs, accounts);
}

void MASTER_EXCEL_AKTAR(db::Connection& company, const FileLines<SheetAccount>& sheet)
{
    if (sheet.isEmpty())
        return;
    QVector<AccountValues> accounts;
    for (const SheetAccount& s : sheet)
        accounts << AccountValues{QStringLiteral("TL"), s.M11, s.M12, s.M13, QStringLiteral("D"), QStringLiteral("D"),
                                  30, 0, 1, s.key(), s.MAD, {}, {}};
    QVector<qint64> refs;
    QSet<qint64> seen;
    for (qint64 ref : writeAccounts(company, accounts, {"MTIP", "MTIPX", "MTIP9", "MZIN", "M1KEY", "MAD", "MAE"}))
        if (!seen.contains(ref)) {
            seen.insert(ref);
            refs << ref;
        }
    addPeriodRows(company, refs, 0, PERIOD_SLOTS - 1);
}

// The voucher rows.

QVector<MovedVoucher> HAREKET_AKTAR(db::Connection& company, const QString& fileName, const FileLines<VoucherFileLine>& lines,
                                    int workingYear, const QString& TARIH_AYRACI, const sys::Progress& progress)
{
    if (lines.isEmpty())
        return {};
    const QHash<QString, qint64> keys = chartKeys(company);
    sys::ProblemList unknown;
    QVector<qint64> refs;
    refs.reserve(lines.size());
    for (const VoucherFileLine& l : lines) {
        const auto found = keys.constFind(l.HESKOD);
        refs << (found == keys.constEnd() ? 0 : *found);
        if (found == keys.constEnd())
            unknown << lineProblem(fileName, num(l.line), QStringLiteral("hesap planında yok (") + l.HESKOD + ')');
    }
    if (!unknown.isEmpty())
        throw RangeRefusal(unknown.text());

    const PostingPeriod period = PostingPeriod::ofYear(workingYear);
    QVector<VoucherClass> classes;
    classes.reserve(lines.size());
    // The dates of the opening vouchers in the file: the working year's, the next year's.
    QVector<QDate> openings;
    for (const VoucherFileLine& l : lines) {
        classes << voucherClass(l.HTAR, l.HFIS, period);
        if (classes.last() == OpeningVoucher && !openings.contains(l.HTAR))
            openings << l.HTAR;
    }

    // The rows of the earlier import go, and the company's opening voucher
    // of each year whose opening voucher the file holds; the new rows are
    // numbered on from the largest HINC kept. A company without rows has
    // nothing to delete; left untouched, its table takes the year in the
    // server's bulk mode.
    qint64 next = 1;
    auto duplicate = db::Connection::OnDuplicate::Refuse;
    if (company.select(QStringLiteral("Select HINC from MASHAR limit 1")).rowCount() > 0) {
        QStringList replacing{QStringLiteral("HIN5=555")};
        for (const QDate& start : openings)
            replacing << QStringLiteral("(HFIS=%1 and HTAR>=%2 and HTAR<%3)")
                             .arg(QString::number(OPENING_NUMBER), db::sqlDate(start), db::sqlDate(start.addDays(1)));
        const QString replaced = QLatin1Char('(') + replacing.join(QStringLiteral(" or ")) + QLatin1Char(')');
        const db::ResultSet largest = company.select(QStringLiteral("Select Max(case when %1 is not true then HINC end), "
                                                                    "Max(HINC) from MASHAR").arg(replaced));
        const qint64 kept = largest.integer(0, 0);
        next = kept + 1;
        // Such a row numbered where a new row will stand is written over by
        // it in place, which costs the server little where the row is the
        // same again; the others are deleted.
        company.exec(QStringLiteral("Delete from MASHAR where %1 and (HINC<=%2 or HINC>%3)")
                         .arg(replaced, num(kept), num(kept + lines.size())));
        if (largest.integer(0, 1) > kept)
            duplicate = db::Connection::OnDuplicate::Replace;
    }

    // What every imported row holds alike is sent once rather than in each
    // row, the VAT fields too where each line of the file has the same.
    QStringList same = {"HTIP1",  "HTUT",     "HKOR",  "HKHD",    "HKHDX",   "HIN5",
                        "HBELREF", "HBELTAR", "HBELTARX", "HBELNO", "HBELTIP", "HBELVNO", "HBELTCKM"};
    if (std::all_of(classes.begin(), classes.end(), [&](VoucherClass c) { return c == classes.front(); }))
        same << QStringLiteral("HTIP2");
    for (const auto& [column, field] : {std::pair{"HMAT", &VoucherFileLine::HMAT}, std::pair{"HKDVT", &VoucherFileLine::HKDVT}})
        if (std::all_of(lines.begin(), lines.end(), [&](const VoucherFileLine& l) { return l.*field == lines.front().*field; }))
            same << column;

    forgetNumberRuns(company);
    std::optional<int> voucher;
    int counter = 20;
    insertRows(company, lines.size(), [&](qsizetype i) {
        const VoucherFileLine& l = lines.at(i);
        if (!voucher || *voucher != l.HFIS) {
            voucher = l.HFIS;
            counter = 20;
        }
        ++counter;
        VoucherRow row;
        row.HINC = next++;
        row.HTAR = l.HTAR;
        row.HTARX = voucherDateText(l.HTAR, TARIH_AYRACI);
        row.HFIS = l.HFIS;
        row.HSIR = l.cashLine ? 1 : counter;
        row.HTIP1 = 3;
        row.HTIP2 = classes.at(i);
        row.HESKOD = l.HESKOD;
        row.HESREF = refs.at(i);
        row.HMTL = l.HMTL;
        row.HM11 = l.HM11.toInt();
        row.HM12 = l.HM12.toInt();
        row.HM13 = l.HM13.toInt();
        row.HAC = l.HAC;
        row.HBORC = l.HBORC;
        row.HALCK = l.HALCK;
        row.HMAT = l.HMAT;
        row.HKDVT = l.HKDVT;
        row.HBELTIP = 1;
        row.HIN5 = 555;
        if (progress)
            progress(int(i + 1), int(lines.size()), row.HTARX);
        return row;
    }, duplicate, same);
    return moveOffGeneratedNumbers(company);
}

// The company list.

int FIRMA_AKTAR(db::Connection& general, const FileLines<CompanyFileLine>& lines, const sys::Progress& progress)
{
    QSet<int> listed;
    const db::ResultSet rs = general.select(QStringLiteral("Select PFNO from PARFIR order by PFNO"));
    for (int r = 0; r < rs.rowCount(); ++r)
        listed.insert(int(rs.integer(r, 0)));
    QStringList tuples;
    for (const CompanyFileLine& c : lines) {
        if (listed.contains(c.PFNO))
            continue;
        listed.insert(c.PFNO);
        tuples << '(' + QStringList{num(c.PFNO), db::sqlText(c.PFAD), db::sqlText(c.PFGAD), num(c.PFYIL),
                                    QStringLiteral("0,0,0,0,0,0,0,0,0,0")}.join(',') + ')';
        if (progress)
            progress(int(tuples.size()), int(lines.size()), threeDigits(c.PFNO));
    }
    execBatches(general,
                QStringLiteral("Insert Into PARFIR (PFNO,PFAD,PFGAD,PFYIL,PFVY1,PFVY2,PFVY3,PFVY4,PFVY5,PFD1,PFD2,PFD3,"
                               "PFD4,PFD5) values "),
                tuples);
    return int(tuples.size());
}

// The runs.

DataImport::DataImport(db::Connection& general, db::Connection& company, QString DB_KOK, db::ServerLogin login,
                       QString TARIH_AYRACI, QString folder)
    : m_general(general), m_company(company), m_base(std::move(DB_KOK)), m_login(std::move(login)),
      m_dateSeparator(std::move(TARIH_AYRACI)), m_folder(std::move(folder))
{
}

QString DataImport::defaultFolder() { return sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA\\MUHOUT\\")); }

QString DataImport::existingFile(const QString& name) const
{
    const QString path = sys::findNoCase(QDir(m_folder).filePath(name));
    return QFileInfo(path).isFile() ? path : QString();
}

RangeResult DataImport::companies(int BNO, int ENO, ImportKind kind, const sys::Progress& progress)
{
    const bool charts = kind == ImportKind::Chart || kind == ImportKind::Mixed;
    const bool vouchers = kind == ImportKind::Vouchers || kind == ImportKind::Mixed;
    // The working years as PARFIR lists them; a company it does not list
    // counts its slots from its period start.
    QHash<int, int> years;
    const db::ResultSet listed = m_general.select(QStringLiteral("Select PFNO, PFYIL from PARFIR"));
    for (int r = 0; r < listed.rowCount(); ++r)
        years.insert(int(listed.integer(r, 0)), int(listed.integer(r, 1)));
    QVector<RangeCompany> chosen;
    // The books' companies are 1-999; no typed range reaches beyond them.
    for (int n = std::max(BNO, 1); n <= std::min(ENO, 999); ++n) {
        const QString nnn = threeDigits(n);
        if ((charts && !existingFile("MAS" + nnn + ".TXT").isEmpty())
            || (vouchers && !existingFile("HAR" + nnn + ".TXT").isEmpty()))
            chosen << RangeCompany{n, years.value(n), nnn};
    }
    // The moves of each company's last try.
    std::map<int, QStringList> moved;
    CompanyRange range(m_general, m_company, m_base, m_login);
    // Both files are read and checked before the company is locked, the
    // year of voucher rows on a thread of its own; the bad lines of both are
    // named (the first ones, and how many more), and a bad line in either
    // stores nothing. Only the writes wait
    // for the lock and keep the company's other terminals waiting.
    RangeResult result = range.run(chosen, CompanyRange::Prepare([&](const RangeCompany& c) -> CompanyRange::Step {
        const QString masPath = charts ? existingFile("MAS" + c.number + ".TXT") : QString();
        const QString harPath = vouchers ? existingFile("HAR" + c.number + ".TXT") : QString();
        auto voucherFile = std::async(std::launch::async, [&harPath] {
            return harPath.isEmpty() ? ImportFile<VoucherFileLine>()
                                     : readVoucherFile(QFileInfo(harPath).fileName(), fileBytes(harPath));
        });
        auto chart = std::make_shared<ImportFile<ChartFileLine>>();
        if (!masPath.isEmpty())
            *chart = readChartFile(QFileInfo(masPath).fileName(), fileBytes(masPath));
        auto rows = std::make_shared<ImportFile<VoucherFileLine>>(voucherFile.get());
        if (!chart->ok() || !rows->ok()) {
            sys::ProblemList problems = chart->problems;
            problems.append(rows->problems);
            throw RangeRefusal(problems.text());
        }
        return [=, this, &moved](db::Connection& company, const RangeCompany& locked) {
            QStringList& told = moved[c.PFNO];
            told.clear();
            if (!masPath.isEmpty())
                MASTER_AKTAR(company, chart->lines,
                             labelled(progress, QStringLiteral("   MASTER   ") + c.number + QStringLiteral("  :   ")));
            if (harPath.isEmpty())
                return;
            for (const MovedVoucher& m :
                 HAREKET_AKTAR(company, QFileInfo(harPath).fileName(), rows->lines, slotYear(c.PFYIL, locked.PRBYIL),
                               m_dateSeparator,
                               labelled(progress, QStringLiteral("   HAREKET :    ") + c.number + QStringLiteral("  :   "))))
                told << c.line(m.text());
        };
    }));
    QStringList told;
    if (!result.message.isEmpty())
        told << result.message;
    for (int i = 0; i < result.done; ++i)
        told << moved[chosen.at(i).PFNO];
    result.message = told.join(QLatin1Char('\n'));
    return result;
}

RangeResult DataImport::companyList(const sys::Progress& progress)
{
    RangeResult result;
    const QString path = existingFile(QStringLiteral("FIRMA.TXT"));
    if (path.isEmpty())
        return result;
    try {
        const ImportFile<CompanyFileLine> file = readCompanyFile(QFileInfo(path).fileName(), fileBytes(path));
        if (!file.ok())
            throw RangeRefusal(file.problems.text());
        db::Transaction transaction(m_general);
        result.done = FIRMA_AKTAR(m_general, file.lines, labelled(progress, QStringLiteral("   FİRMA   "), QStringLiteral("   ")));
        transaction.commit();
    } catch (const db::DbError& e) {
        result = {false, 0, e.message()};
    } catch (const RangeRefusal& r) {
        result = {false, 0, r.message()};
    }
    return result;
}

QString importSheet(db::Connection& company, const QString& path, const QString& E11, const QString& E12)
{
    const office::SheetCells sheet = office::SheetCells::read(path);
    if (sheet.isEmpty())
        return QStringLiteral("EXCEL dosyası okunamadı : ") + path;
    const ImportFile<SheetAccount> accounts = readSheetAccounts(QFileInfo(path).fileName(), sheet, E11, E12);
    if (!accounts.ok())
        return accounts.problems.text();
    try {
        db::retryingWrite([&] {
            CompanyTransaction transaction(company);
            MASTER_EXCEL_AKTAR(company, accounts.lines);
            transaction.commit();
        });
    } catch (const db::DbError& e) {
        return e.message();
    }
    return {};
}

} // namespace vardos
