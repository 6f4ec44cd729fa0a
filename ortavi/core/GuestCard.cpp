#include "ortavi/core/GuestCard.h"

#include "ortavi/core/HouseLock.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>

namespace ortavi {

namespace {

const QString Key = QStringLiteral("MISINC");
const QString Number = QStringLiteral("MISNO");

struct CodeColumn {
    int GuestCodes::*code;
    const char* column;
};
const CodeColumn codeColumns[] = {{&GuestCodes::type, "MISTIP"},
                                  {&GuestCodes::sex, "MISCINS"},
                                  {&GuestCodes::marital, "MNMEDENI"},
                                  {&GuestCodes::religion, "MNDINI"},
                                  {&GuestCodes::blood, "MNKANGR"}};

} // namespace

GuestCard::GuestCard(db::Connection& connection, int mode, int selected)
    : TbMISAFIR(connection), m_connection(&connection), m_mode(mode), m_selected(selected)
{
    TbMISAFIR.setTable(QStringLiteral("MISKAY"), Key);
    // A receipt for a typed customer takes its card's numbers as the
    // largest plus one under the receipts' lock; a card saved here waits
    // for it, and finds its numbers taken before storing them.
    TbMISAFIR.setWriteLock(houseLock(HouseRecords::Receipts));
    TbMISAFIR.setFilter([](const db::TableDataset::Row& row) { return row.integer(QStringLiteral("MISTIP9")) == 1; });
    TbMISAFIR.onNewRecord = [this] { TbMISAFIRNewRecord(); };
    TbMISAFIR.beforePost = [this] { TbMISAFIRBeforePost(); };
    TbMISAFIR.afterScroll = [this] { TbMISAFIRAfterScroll(); };
    // Another terminal stored a card under the numbers taken at the start:
    // both are taken again, so the guest number stays unique too.
    TbMISAFIR.renewKey = [this] {
        TbMISAFIR.setValue(Number, SONINC(Number));
        return QVariant(SONINC(Key));
    };
}

// Numbering.

int GuestCard::SONINC(const QString& column)
{
    db::Query q(*m_connection, QStringLiteral("Select MAX(%1) as SONNO from MISKAY").arg(column));
    q.open();
    // MAX over no rows is NULL, which reads as 0.
    return int(q.integer(QStringLiteral("SONNO"))) + 1;
}

void GuestCard::BUYUKKAYIT()
{
    TbMISAFIR.setValue(Key, SONINC(Key));
    TbMISAFIR.setValue(Number, SONINC(Number));
}

// Opening and moving.

void GuestCard::open()
{
    TbMISAFIR.open();
    TbMISAFIR.first();
    if (m_mode == CheckIn) {
        if (m_selected <= 0 || !show(m_selected))
            startNew();
    } else if (TbMISAFIR.isEmpty()) {
        startNew();
    }
    shown();
}

void GuestCard::startNew() { TbMISAFIR.append(); }

bool GuestCard::show(int misno) { return TbMISAFIR.locate(Number, misno); }

bool GuestCard::isBlankNew() const
{
    return isNew() && (TbMISAFIR.integer(Number) == 0 || TbMISAFIR.text(QStringLiteral("MISOYAD")).trimmed().isEmpty());
}

// The card's codes.

void GuestCard::setCode(int GuestCodes::*code, int position)
{
    codes.*code = position;
    for (const CodeColumn& c : codeColumns) {
        if (c.code != code)
            continue;
        if (!TbMISAFIR.isEditing())
            TbMISAFIR.edit();
        TbMISAFIR.setValue(QLatin1String(c.column), position + 1);
    }
}

void GuestCard::shown()
{
    if (showCodes)
        showCodes();
}

void GuestCard::TbMISAFIRNewRecord()
{
    codes = GuestCodes{};
    for (const CodeColumn& c : codeColumns)
        TbMISAFIR.setValue(QLatin1String(c.column), codes.*c.code + 1);
    TbMISAFIR.setValue(QStringLiteral("MGIRTAR"), QDate::currentDate());
    TbMISAFIR.setValue(QStringLiteral("MISTIP9"), 1);
    BUYUKKAYIT();
    shown();
}

void GuestCard::TbMISAFIRBeforePost()
{
    for (const CodeColumn& c : codeColumns)
        TbMISAFIR.setValue(QLatin1String(c.column), codes.*c.code + 1);
}

void GuestCard::TbMISAFIRAfterScroll()
{
    if (isNew() || TbMISAFIR.isEmpty())
        return;
    for (const CodeColumn& c : codeColumns)
        codes.*c.code = int(TbMISAFIR.integer(QLatin1String(c.column))) - 1;
    shown();
}

// Storing and handing back.

void GuestCard::YATIS()
{
    if (isBlankNew()) {
        TbMISAFIR.cancel();
    } else {
        TbMISAFIR.edit();
        TbMISAFIR.post();
        m_selected = int(TbMISAFIR.integer(Number));
    }
    TbMISAFIR.close();
}

void GuestCard::leave()
{
    TbMISAFIR.checkBrowseMode();
    TbMISAFIR.close();
}

void GuestCard::storeBeforeSearch()
{
    if (isBlankNew()) {
        TbMISAFIR.cancel();
        return;
    }
    TbMISAFIR.edit();
    TbMISAFIR.post();
}

} // namespace ortavi
