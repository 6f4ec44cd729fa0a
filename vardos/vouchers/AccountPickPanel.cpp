/*
 * Lists posting accounts of one unit for a voucher line and shows the current one beside the list.
 * Opening fixes the unit, which the query text then uses with the chosen order. A row change
 * refreshes the card fields and the month table, and remembers the account's reference and the
 * name shown. Renaming works from those two remembered values, so they have to follow the current
 * row.
 */
#include "vardos/vouchers/AccountPickPanel.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/core/MonthTable.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/ShownRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vardos {

namespace {

// Pads on the left and does not cut: 5 at width 3 gives "005", while 1234 stays "1234".
QString padded(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

// Keys are searched without their unit: every row of the list has the line's.
QString keyWithoutUnit(const QVariant& key) { return key.toString().section(QLatin1Char('.'), 1); }

} // namespace

// Builds the text in the shape of a key without its unit, which is what the two code orders search
// on.
QString codeSearchText(const LineCode& code)
{
    QString text = padded(code.m11, 3);
    // A zero first sub-code is still written when the second is set, so that each part keeps its
    // place: 320, 0, 1 gives "320.00000.000001".
    if (code.m12 != 0 || code.m13 != 0)
        text += QLatin1Char('.') + padded(code.m12, 5);
    if (code.m13 != 0)
        text += QLatin1Char('.') + padded(code.m13, 6);
    return text;
}

AccountPickPanel::AccountPickPanel(QWidget* form, db::Connection& company)
    : PickPanel(form, "PANPEN2", company,
                {{QStringLiteral("Kod Sıralı"), QStringLiteral("[ F1 ]  -  Kod sıralı"), QStringLiteral("M1KEY"), keyWithoutUnit},
                 {QStringLiteral("Kod ve Ad"), QStringLiteral("[ F1 ]  -  Kod ve ad"), QStringLiteral("M1KEY"), keyWithoutUnit},
                 {QStringLiteral("Hesap Adı "), QStringLiteral("[ F1 ]  -  Hesap adı"), QStringLiteral("MAD")}},
                MonthGrid::accountHeadings()),
      m_company(company)
{
    months->setObjectName(QStringLiteral("SG2"));
    list->setObjectName(QStringLiteral("PEN2LIST"));
    save->setObjectName(QStringLiteral("KAYDET2"));
    EgKod = cardField("EgKod", QStringLiteral("Hesap Kodu"), 0, false);
    EgKod->setReadOnly(true);
    fitKey(EgKod);
    EgAd = cardField("EgAd", QStringLiteral("Hesap Adı"), 80, true);
    EG2 = list->searchBox;
    EG2->setObjectName(QStringLiteral("EG2"));
    // The buttons stand in the sequence of the orders given to the base class; statement() indexes
    // its sort clauses by the same numbers, so the two must change together.
    BUT21 = list->orderButtons[0];
    BUT22 = list->orderButtons[1];
    BUT23 = list->orderButtons[2];
    Leg2 = list->hint;
    list->take->setObjectName(QStringLiteral("TAM2"));
    list->cancel->setObjectName(QStringLiteral("CIK2"));
    DG2 = list->grid;
    DG2->setObjectName(QStringLiteral("DG2"));
    list->setColumns({{QStringLiteral("M1KEY"), QStringLiteral(" Hesap Kodu"), {}, keyColumnWidth()},
                      {QStringLiteral("MAD"), QStringLiteral(" Hesap ADI "), {}, 260}});
    // The query text is built when the list asks for it, so it takes the unit held at that moment.
    list->query = [this](int order) { return statement(order); };
    list->nameField = QStringLiteral("MAD");
    list->onRowChanged = [this] { Eg_Goster(); };
}

// Opening and the list.

void AccountPickPanel::open(const LineCode& line, bool byCode)
{
    // Set before the list opens, because statement() puts it into the query. A blank unit counts
    // as "TL".
    m_unit = line.unit.trimmed().isEmpty() ? QStringLiteral("TL") : line.unit.trimmed();
    months->writeHeadings();
    show();
    raise();
    // Negative parts count as missing, like zeros; one positive part is enough to make a code.
    const bool noCode = line.m11 <= 0 && line.m12 <= 0 && line.m13 <= 0;
    if (noCode || !byCode) {
        list->open(QString(), 2);
        Eg_Goster();
        EG2->setFocus();
        return;
    }
    // Order 0 compares keys without their unit, so the text has none either: 320, 5, 0 searches
    // for "320.00005".
    list->open(codeSearchText(line), 0);
    Eg_Goster();
}

void AccountPickPanel::HPL_SQL()
{
    list->setOrder(list->order());
    Eg_Goster();
}

// The order must be 0 to 2, as it indexes the array unchecked. Order 1 sorts by name within each
// main code, order 2 by name across them all.
QString AccountPickPanel::statement(int order) const
{
    static const QString orders[3] = {QStringLiteral(" order by M1KEY"), QStringLiteral(" order by M11,MAD"),
                                      QStringLiteral(" order by MAD,M1KEY")};
    return QStringLiteral("Select * from MASTER1 where M11>50 and MTIP9=30 and MTL=") + db::sqlText(m_unit)
        + orders[order];
}

LineCode AccountPickPanel::currentCode() const
{
    return {current("MTL").toString(), current("M11").toInt(), current("M12").toInt(), current("M13").toInt()};
}

// The current account: its key, name and month table.
void AccountPickPanel::Eg_Goster()
{
    const LineCode c = currentCode();
    // Reference 0 stands for no current account: the code field is cleared, the month table is an
    // empty one, and rename() does nothing.
    m_ref = current("MREF").toLongLong();
    EgKod->setText(m_ref == 0 ? QString() : c.key());
    // Kept apart from the edit field, which the user may change, as the stored value that rename()
    // compares against.
    m_shownName = current("MAD").toString();
    EgAd->setText(m_shownName);
    const int year = state().CALISMA_YILI;
    months->showTable(m_ref == 0 ? MonthTable() : MonthTable::ofAccount(m_company, m_ref), year);
}

// The name as typed, only when it was changed: the name shown is never
// written over another terminal's.
void AccountPickPanel::rename()
{
    if (m_ref == 0)
        return;
    ShownRow account(QStringLiteral("MASTER1"), QStringLiteral("MREF=") + QString::number(m_ref));
    account.setStored(QStringLiteral("MAD"), m_shownName);
    account.setValue(QStringLiteral("MAD"), EgAd->text());
    storeShown(m_company, account, m_ref);
}

} // namespace vardos
