#pragma once

#include "platform/db/TableDataset.h"

#include <QString>
#include <functional>

namespace db { class Connection; }

namespace ortavi {

// Positions of a card's code lists: the stored value is the position plus
// one. A new card starts on the first items and the last, empty blood group.
struct GuestCodes {
    int type = 0;     // MISTIP
    int sex = 0;      // MISCINS
    int marital = 0;  // MNMEDENI
    int religion = 0; // MNDINI: religion or kind of identity document
    int blood = 10;   // MNKANGR
};

// The guest cards (MISKAY rows of kind 1) behind both card layouts: the
// numbering of a new card, its defaults, the codes, where the card opens in
// each mode and what it hands back to its opener. Kind-2 rows (customers
// the receipt form writes by name) are neither shown nor found.
class GuestCard {
public:
    enum Mode { Menu = 0, CheckIn = 1, ReceiptCustomer = 2 };

    // The opener's mode and the guest it chose (SECILI_MISAFIR).
    GuestCard(db::Connection& connection, int mode, int selected);

    db::TableDataset TbMISAFIR;
    int mode() const { return m_mode; }
    // The guest handed back: the opener's value until a card is confirmed.
    int selected() const { return m_selected; }

    // The layout's combos. showCodes runs whenever the engine set the
    // positions (a new card, a move); a combo the user changes calls setCode.
    GuestCodes codes;
    std::function<void()> showCodes;
    void setCode(int GuestCodes::*code, int position);

    // Numbering of a new card: the maxima of the whole table (kind 2
    // included) plus one, taken when the card is started.
    int SONINC(const QString& column);
    void BUYUKKAYIT();

    // Opens the cards and goes where the mode says: in check-in to the
    // chosen guest, or a new card for none or an unknown number; otherwise
    // the first card, or a new one when there is none.
    void open();
    // A new card with its numbers.
    void startNew();
    bool isNew() const { return TbMISAFIR.state() == db::TableDataset::State::Insert; }
    // A new card without guest number or surname, which is never stored by
    // the confirm step or the search.
    bool isBlankNew() const;

    // Confirm and hand back: stores the card on the screen (a blank new one
    // is dropped) and hands its number back; closes the cards.
    void YATIS();
    // Leaving from the menu: stores a card being edited, and a new card only
    // when something was typed into it; closes the cards.
    void leave();
    // Before the search opens: drops a blank new card, stores any other.
    void storeBeforeSearch();
    // To the card with the guest number; false when there is none.
    bool show(int misno);

private:
    void TbMISAFIRNewRecord();
    void TbMISAFIRBeforePost();
    void TbMISAFIRAfterScroll();
    void shown();

    db::Connection* m_connection;
    int m_mode;
    int m_selected;
};

} // namespace ortavi
