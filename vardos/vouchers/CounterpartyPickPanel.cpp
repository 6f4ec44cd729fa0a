#include "vardos/vouchers/CounterpartyPickPanel.h"

#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/core/MonthTable.h"
#include "vardos/core/ProgramState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vardos {

namespace {

// Order 2 searches the key as typed after "TL.": keys of other units never match.
QString tlKey(const QVariant& key)
{
    const QString k = key.toString();
    return k.startsWith(QLatin1String("TL.")) ? k.mid(3) : QString(QChar(0x1)) + k;
}

// The card's columns the panel shows or writes.
const QStringList SHOWN_CARD{QStringLiteral("MBAKOD"), QStringLiteral("MAD"), QStringLiteral("MBAUNV"),
                             QStringLiteral("MVERNO"), QStringLiteral("MBAREF")};

} // namespace

CounterpartyPickPanel::CounterpartyPickPanel(QWidget* form, db::Connection& company, bool keyFieldsRename)
    : PickPanel(form, "PANPEN22", company,
                {{QStringLiteral("Bs kod"), QStringLiteral("F1 - Bs kod"), QStringLiteral("MBAKOD")},
                 {QStringLiteral("Hesap kod"), QStringLiteral("F1 - Hesap kod"), QStringLiteral("M1KEY"), tlKey},
                 {QStringLiteral("Ver.No"), QStringLiteral("F1 - Vergi no"), QStringLiteral("MVERNO")},
                 {QStringLiteral("Hesap Adı "), QStringLiteral("F1 - Ad sıralı"), QStringLiteral("MAD")}},
                MonthGrid::counterpartyHeadings()),
      m_company(company)
{
    months->setObjectName(QStringLiteral("Sg22"));
    list->setObjectName(QStringLiteral("PEN22LIST"));
    save->setObjectName(QStringLiteral("KAYDET22"));
    EgKod22 = cardField("EgKod22", QStringLiteral("Kod"), 20, keyFieldsRename);
    Egkod23 = cardField("Egkod23", QString(), 0, keyFieldsRename);
    Egkod23->setReadOnly(true);
    fitKey(Egkod23);
    Egad22 = cardField("Egad22", QStringLiteral("Ad"), 80, true, true);
    EgVno2 = cardField("EgVno2", QStringLiteral("VerNo"), 20, true);
    Eg22 = list->searchBox;
    Eg22->setObjectName(QStringLiteral("Eg22"));
    But211 = list->orderButtons[0];
    BUT212 = list->orderButtons[1];
    But213 = list->orderButtons[2];
    But214 = list->orderButtons[3];
    Leg22 = list->hint;
    list->take->setObjectName(QStringLiteral("TAM22"));
    list->cancel->setObjectName(QStringLiteral("CIK22"));
    Dg22 = list->grid;
    Dg22->setObjectName(QStringLiteral("Dg22"));
    // The sales table is narrower than an account's: the list takes half,
    // so that the whole key shows beside the name.
    shareWidth(1, 1);
    list->setColumns({{QStringLiteral("MBAKOD"), QStringLiteral("BS kod"), {}, 70},
                      {QStringLiteral("MAD"), QStringLiteral(" Hesap ADI "), {}, 160},
                      {QStringLiteral("MVERNO"), QStringLiteral("Ver.No"), {}, 90},
                      {QStringLiteral("M1KEY"), QStringLiteral("Muh.kodu"), {}, keyColumnWidth()}});
    list->query = [this](int order) { return statement(order); };
    list->nameField = QStringLiteral("MAD");
    list->onRowChanged = [this] { Eg_Goster_Bs(); };

    // The filter radios above the list.
    Panbss = ui::panel(this, "Panbss");
    auto* filters = new QHBoxLayout(Panbss);
    Rtp1 = ui::radio(Panbss, "Rtp1", QStringLiteral("Aktif"));
    Rtp2 = ui::radio(Panbss, "Rtp2", QStringLiteral("Tüm Liste"));
    filters->addWidget(Rtp1);
    filters->addWidget(Rtp2);
    static_cast<QBoxLayout*>(list->layout())->insertWidget(0, Panbss);
    connect(Rtp1, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { setFilter(1); }); });
    connect(Rtp2, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { setFilter(2); }); });
}

// Opening, filters and orders.

void CounterpartyPickPanel::open()
{
    m_filter = 1;
    Rtp1->setChecked(true);
    months->writeHeadings();
    show();
    raise();
    list->open(QString(), 3);
    Eg_Goster_Bs();
}

void CounterpartyPickPanel::setFilter(int filter)
{
    m_filter = filter;
    (filter == 1 ? Rtp1 : Rtp2)->setChecked(true);
    SQL_BSBA();
}

void CounterpartyPickPanel::SQL_BSBA()
{
    list->setOrder(list->order());
    Eg_Goster_Bs();
}

QString CounterpartyPickPanel::statement(int order) const
{
    static const QString orders[4] = {QStringLiteral(" order by MBAKOD"), QStringLiteral(" order by M11,M12,M13"),
                                      QStringLiteral(" order by MVERNO"), QStringLiteral(" order by MAD")};
    QString sql = m_filter == 1
        ? QStringLiteral("Select * from MASTER1 where MTIP9=30 and MBAREF>0 ")
        : QStringLiteral("Select * from MASTER1 where MTIP9=30 and (MBAREF>0 or (M11 in "
                         "(108,120,320,159,301,329,340,350,336,250,251,252,253,254,255,260))) ");
    if (order == 1)
        sql += QStringLiteral(" and ( M11<>1) ");
    return sql + orders[order];
}

// The current card.

FoundCounterparty CounterpartyPickPanel::currentCard() const
{
    FoundCounterparty card;
    card.GBELKOD = current("MBAKOD").toString();
    card.GBELHKOD = current("M1KEY").toString();
    card.GBELAD = current("MAD").toString();
    card.GBELVNO = current("MVERNO").toString();
    card.GBELREF = current("MBAREF").toLongLong();
    return card;
}

void CounterpartyPickPanel::Eg_Goster_Bs()
{
    const FoundCounterparty card = currentCard();
    m_ref = current("MREF").toLongLong();
    m_shown = ShownRow(QStringLiteral("MASTER1"), QStringLiteral("MREF=") + QString::number(m_ref));
    for (const QString& column : SHOWN_CARD)
        m_shown.setStored(column, current(column.toLatin1().constData()));
    EgKod22->setText(card.GBELKOD);
    Egkod23->setText(card.GBELHKOD);
    Egad22->setText(card.GBELAD);
    EgVno2->setText(card.GBELVNO);
    // The sums are posted on the card the row names, an attached account's
    // on its card; an account that is no card has none.
    months->showTable(card.GBELREF <= 0 ? MonthTable() : MonthTable::ofCounterparty(m_company, card.GBELREF),
                      state().CALISMA_YILI);
}

// Saving from the list makes the account a card of its own (MBAREF = MREF);
// the texts go in as typed, escaped, an empty tax number as ".". Only what
// the user changed is written, while the card's shown code, name, tax
// number and card reference all stand as they were read: another
// terminal's new code or tax number is never put back.
void CounterpartyPickPanel::rename()
{
    if (m_ref <= 0)
        return;
    ShownRow card = m_shown;
    const QString name = Egad22->text().trimmed();
    const QString taxNumber = EgVno2->text().trimmed();
    // The fields show the texts as stored and save them trimmed: a blank at
    // an end is no change of the user's.
    for (const QString& column : {QStringLiteral("MBAKOD"), QStringLiteral("MAD"), QStringLiteral("MVERNO")})
        card.setShown(column, card.stored(column).toString().trimmed());
    card.setValue(QStringLiteral("MBAKOD"), EgKod22->text().trimmed());
    card.setValue(QStringLiteral("MAD"), name);
    card.setValue(QStringLiteral("MVERNO"), taxNumber.isEmpty() ? QStringLiteral(".") : taxNumber);
    card.setValue(QStringLiteral("MBAREF"), m_ref);
    // The name goes to the card's title too.
    if (card.changed(QStringLiteral("MAD")) || card.changed(QStringLiteral("MBAREF")))
        card.setValue(QStringLiteral("MBAUNV"), name);
    card.group(SHOWN_CARD);
    storeShown(m_company, card, m_ref);
}

} // namespace vardos
