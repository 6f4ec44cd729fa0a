/*
 * Lays out the short guest card in a single grid, using the same field names and guest columns as
 * the full card of TFEVTAN4 with the order and some captions changed. The base GuestCardForm makes
 * the fields; this constructor only places them and links the keys.
 */
#include "ortavi/forms/TFEVTAN427.h"

#include "platform/ui/FocusChain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace ortavi {

TFEVTAN427::TFEVTAN427(QWidget* parent) : GuestCardForm(parent, QStringLiteral("FEVTAN427"))
{
    auto* grid = new QGridLayout;
    int row = 0;
    placeHead(grid, row);
    placeTexts(grid, row,
               {{"DE29", "MNTCKM", 25, u"T.C. Kim.no"},
                {"DE2", "MISAD", 25, u"Adı"},
                {"DE3", "MISOYAD", 25, u"Soyadı"},
                {"DE30", "MNBABA", 25, u"Baba Adı"},
                {"DE31", "MNANA", 25, u"Anne Adı"},
                {"DE32", "MNDOGYER", 25, u"Doğum Yeri"}});
    place(grid, row++, 0, QStringLiteral("Doğum Tarihi"), date("DE33", "MNDOGTAR", QStringLiteral("Doğum Tarihi")));
    placeTexts(grid, row,
               {{"DE7", "MADRES1", 40, u"Adres"},
                {"DE8", "MADRES2", 40, u""},
                {"DE10", "MILCE", 25, u"İlçesi"},
                {"DE11", "MIL", 25, u"İli"}});
    // This list works on GuestCodes::religion, the same member TFEVTAN4 shows as a religion, so
    // the order of the items matters to stored cards.
    place(grid, row++, 0, QStringLiteral("Kimlik Türü"),
          code("CB4", &GuestCodes::religion, {"Nüfüs Cüzdanı", "Ehliyet ", "Pasapart", "Evlilik Cüzdanı", "Diğer"}));
    placeTexts(grid, row, {{"DE28", "MNSERI", 20, u"Sicil No"}, {"DE12", "MTEL1", 25, u"Telefon"}});
    place(grid, row++, 0, QStringLiteral("Giriş Tarih"), date("DE16", "MGIRTAR", QStringLiteral("Giriş Tarih")));
    place(grid, row++, 0, QStringLiteral("Çıkış Tarih"), date("DE17", "MCIKTAR", QStringLiteral("Çıkış Tarih")));

    // The key chain; the dates have no key handling.
    QList<QWidget*> chain;
    // DE16 and DE17 are left out; the birth date DE33 is in.
    for (const char* name : {"DE1", "CB1", "CB2", "DE29", "DE2", "DE3", "DE30", "DE31", "DE32", "DE33", "DE7", "DE8", "DE10",
                             "DE11", "CB4", "DE28", "DE12"})
        chain << at(name);
    finish(grid, chain, nullptr);
    // The last field leads back to the first identity field, not to the head.
    keys().setNext(at("DE12"), at("DE29"));
    // Going back skips CB2, which stands just before DE29 in the list.
    keys().setPrevious(at("DE29"), at("CB1"));
}

} // namespace ortavi
