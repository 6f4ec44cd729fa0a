/*
 * Lays out the full guest card on the base GuestCardForm: contact data, notes, deposit and stay
 * dates on the left, the identity card in a group box on the right. Each field is made with its
 * name and column, and the names are then used to build the key chain and to hide fields. When the
 * form is shown, the template number is read first and may cut the card down before the base takes
 * over.
 */
#include "ortavi/forms/TFEVTAN4.h"

#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/TDM.h"
#include "platform/ui/FocusChain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace ortavi {

TFEVTAN4::TFEVTAN4(QWidget* parent) : GuestCardForm(parent, QStringLiteral("FEVTAN4"))
{
    auto* left = new QGridLayout;
    // The next free grid line, shared by the place helpers and the loops below; calling order is
    // therefore screen order.
    int row = 0;
    placeHead(left, row);
    // An empty caption marks a continuation: DE8 carries on the address of DE7, DE13 the telephone
    // of DE12.
    placeTexts(left, row,
               {{"DE2", "MISAD", 25, u"Adı"},
                {"DE3", "MISOYAD", 25, u"Soyadı"},
                {"DE4", "MGOREV", 40, u"Görevi"},
                {"DE5", "MGORYER", 40, u"Görv.Yeri"},
                {"DE6", "MPLAKA", 30, u"Araç Plaka"},
                {"DE7", "MADRES1", 40, u"Adres"},
                {"DE8", "MADRES2", 40, u""},
                {"DE10", "MILCE", 25, u"İlçesi"},
                {"DE11", "MIL", 25, u"İli"},
                {"DE12", "MTEL1", 25, u"Telefon"},
                {"DE13", "MTEL2", 25, u""},
                {"DE14", "MTELCEP2", 25, u"Cep Telefon"},
                {"DE18", "MVDA", 25, u"Ver.Dairesi"},
                {"DE19", "MVNO", 25, u"Vergi No"}});
    // The row is not advanced here, so the caption stands beside the first of its five boxes.
    left->addWidget(new QLabel(QStringLiteral("Not"), this), row, 0);
    // The column number is the field number less 19: DE20 is MNOT1, DE24 is MNOT5.
    for (int n = 20; n <= 24; ++n)
        left->addWidget(text(QStringLiteral("DE%1").arg(n).toLatin1().constData(),
                             QStringLiteral("MNOT%1").arg(n - 19).toLatin1().constData(), 80), row++, 1);
    left->addWidget(new QLabel(QStringLiteral("Emanet"), this), row, 0);
    // Here the offset is 24: DE25 is MEMAN1, DE27 is MEMAN3.
    for (int n = 25; n <= 27; ++n)
        left->addWidget(text(QStringLiteral("DE%1").arg(n).toLatin1().constData(),
                             QStringLiteral("MEMAN%1").arg(n - 24).toLatin1().constData(), 80), row++, 1);
    place(left, row++, 0, QStringLiteral("Giriş Tarih"), date("DE16", "MGIRTAR", QStringLiteral("Giriş Tarih")));
    place(left, row++, 0, QStringLiteral("Çıkış Tarih"), date("DE17", "MCIKTAR", QStringLiteral("Çıkış Tarih")));

    identityCard = new QGroupBox(QStringLiteral("Nüfus Cüzdanı Bilgileri"), this);
    identityCard->setObjectName(QStringLiteral("identityCard"));
    auto* id = new QGridLayout(identityCard);
    int idRow = 0;
    // Uses the same idRow as the placeTexts calls around it, so dates and code lists fall between
    // the text fields in the order written.
    const auto idField = [&](QWidget* field, const QString& caption) { place(id, idRow++, 0, caption, field); };
    placeTexts(id, idRow,
               {{"DE28", "MNSERI", 20, u"Seri No"},
                {"DE29", "MNTCKM", 25, u"T.C. Kimlik No"},
                {"DE30", "MNBABA", 25, u"Baba Adı"},
                {"DE31", "MNANA", 25, u"Anne Adı"},
                {"DE32", "MNDOGYER", 25, u"Doğum Yeri"}});
    idField(date("DE33", "MNDOGTAR", QStringLiteral("Doğum Tarihi")), QStringLiteral("Doğum Tarihi"));
    idField(code("CB3", &GuestCodes::marital, {"1-Bekar", "2-Evli", "3-Dul"}), QStringLiteral("Medeni Hali"));
    placeTexts(id, idRow,
               {{"DE34", "MNIL", 25, u"Nüf.Kay.İl"},
                {"DE35", "MNILCE", 25, u"Nüf.Kay.İlçe"},
                {"DE36", "MNMAHKOY", 35, u"Mah/Köy"},
                {"DE37", "MNCILT", 20, u"Cilt No"},
                {"DE38", "MNAILE", 20, u"Aile No"},
                {"DE39", "MNSIRANO", 20, u"Sıra No"}});
    idField(code("CB4", &GuestCodes::religion, {"1-İslam", "2-Hristiyan", "3-Musevi", "4-Budist"}), QStringLiteral("Dini"));
    idField(code("CB5", &GuestCodes::blood,
                 {"0   Rh  ( - )", "A   Rh  ( - )", "B   Rh  ( - )", "AB Rh  ( - )", "0    Rh  ( + )", "A    Rh  ( + )",
                  "B    Rh  ( + )", "AB  Rh  ( + )", "", "", ""}),
            QStringLiteral("Kan Grubu"));
    placeTexts(id, idRow,
               {{"DE40", "MNVERYER", 25, u"Verildiği Yer"},
                {"DE41", "MNVERNO", 25, u"Kayıt No"},
                {"DE42", "MNVERNED", 25, u"Veriliş Nedeni"}});
    idField(date("DE43", "MNVERTAR", QStringLiteral("Veriliş Tarihi")), QStringLiteral("Veriliş Tarihi"));

    // Twenty-seven lines on the left: closely set, the card and its buttons
    // fit a laptop's screen.
    for (QGridLayout* g : {left, id})
        g->setVerticalSpacing(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addWidget(identityCard, 0, Qt::AlignTop);

    // The key chain in screen order; the dates stand beside it.
    QList<QWidget*> chain;
    for (const char* name : {"DE1", "CB1", "CB2", "DE2", "DE3", "DE4", "DE5", "DE6", "DE7", "DE8", "DE10", "DE11", "DE12",
                             "DE13", "DE14", "DE18", "DE19", "DE20", "DE21", "DE22", "DE23", "DE24", "DE25", "DE26",
                             "DE27", "DE28", "DE29", "DE30", "DE31", "DE32", "DE33", "CB3", "DE34", "DE35", "DE36",
                             "DE37", "DE38", "DE39", "CB4", "CB5", "DE40", "DE41", "DE42", "DE43", "DE16", "DE17"})
        chain << at(name);
    finish(columns, chain, identityCard);
    // The four links below replace neighbours from the list. After DE43 the list has DE16; this
    // goes round to DE2 instead, past the head and the dates.
    keys().setNext(at("DE43"), at("DE2"));
    // DE17 ends the list; from the dates the chain goes on into the identity card.
    keys().setNext(at("DE17"), at("DE28"));
    // DE1 has nothing before it in the list, so going back wraps to the end of the identity card,
    // not to the dates.
    keys().setPrevious(at("DE1"), at("DE43"));
    // DE43 stands before DE16 in the list, but on the screen DE27 is the box above it.
    keys().setPrevious(at("DE16"), at("DE27"));
}

void TFEVTAN4::FormShow()
{
    // Read at each showing, and before the base's FormShow, so the card has its final shape when
    // that runs.
    FIRFATN1 = FirmaFat::read(DM().MCN1).FIRFATN1;
    if (FIRFATN1 == FirmaFat::ShortGuestCard)
        KAPAT27();
    GuestCardForm::FormShow();
}

void TFEVTAN4::KAPAT27()
{
    // The captions are found by their exact text, at any depth, so those inside the identity card
    // are reached too. A caption reworded in the constructor must be reworded in this list, or it
    // stays visible without its field.
    for (QLabel* l : findChildren<QLabel*>()) {
        static const QStringList hidden{"Not", "Emanet", "Dini", "Kan Grubu", "Verildiği Yer", "Kayıt No", "Veriliş Nedeni",
                                        "Veriliş Tarihi"};
        if (hidden.contains(l->text()))
            l->hide();
    }
    // Fourteen fields for eight captions, since five note boxes share one and three deposit boxes
    // another. They are only hidden; nothing here clears their values or shows them again.
    for (const char* name : {"DE20", "DE21", "DE22", "DE23", "DE24", "DE25", "DE26", "DE27", "CB4", "CB5", "DE40", "DE41",
                             "DE42", "DE43"})
        at(name)->hide();
}

} // namespace ortavi
