/*
 * Builds and runs a two-page form that edits one row of MUKELLEF and one row of BEYPARAM. Static
 * field lists drive both pages: buildFields turns a list into labels and edits, binds them through
 * the page's RecordBinder and returns the order the keyboard walks. FormShow picks the first page:
 * a positive MOD_SECIM opens the declaration alone, otherwise SAYFA1 shows the card. Handlers that
 * change page save or cancel the current table and close it before the other one is opened. m_mode
 * decides whether leaving the declaration ends the form or goes back to the card.
 */
#include "vardos/accounts/TF4YAR9.h"

#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"
#include "vardos/accounts/RecordSave.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

// Selects both the edit widget and the binder call in buildFields, so a new value needs a case in
// the switch there.
enum class Kind { Text, Number, Date };

// One field of a page in keyboard order: its label (none: the line under
// the one before), column, width and kind; `group` starts a captioned group.
struct TaxField {
    const char16_t* label;
    // Serves twice: as the name given to the edit, which edit() searches for, and as the table
    // column the binder works on.
    const char* column;
    // Zero for dates, since dateField takes no width.
    int width;
    Kind kind = Kind::Text;
    // Tested as a pointer, not as text: the single blank before BEY_VDAKOD still starts a group,
    // with an empty-looking caption.
    const char16_t* group = nullptr;
};

// The order is also the layout. With 19 rows to a column, MUAD to MUCEPTEL1 fill rows 0 to 18,
// MUCEPTEL2 has no label and stays below them in row 19, and MUALAN1 opens the second column.
// Adding or moving a field shifts that break.
const QList<TaxField> cardFields = {
    {u"Adı", "MUAD", 35},           {u"Soyadı", "MUSOYAD", 35},         {u"İş Adres", "MUISADR1", 50},
    {nullptr, "MUISADR2", 50},       {u"Posta Kodu", "MUEPOSTA1", 50},   {u"İlçesi", "MUISILCE", 25},
    {u"İli", "MUISIL", 25},          {u"Ev Adresi", "MUEVADR1", 50},     {nullptr, "MUEVADR2", 50},
    {u"Posta Kodu", "MUEPOSTA2", 50}, {u"İlçesi", "MUEVILCE", 25},       {u"İli", "MUEVIL", 25},
    {u"V.Dairesi", "MUVDA", 25},     {u"Vergi No", "MUVNO", 25},         {u"Mesleği", "MUMESLEK", 50},
    {u"Bağ-Kur No", "MUBAGNO", 50},  {u"Baş. Tarihi", "MUBASTAR", 0, Kind::Date},
    {u"Bitiş Tarihi", "MUBITTAR", 0, Kind::Date}, {u"Tel Cep", "MUCEPTEL1", 30}, {nullptr, "MUCEPTEL2", 30},
    {u"Tel İş", "MUALAN1", 10},      {nullptr, "MUTEL1", 30},            {nullptr, "MUALAN2", 10},
    {nullptr, "MUTEL2", 30},         {u"Tel Ev", "MUEVTEL1", 30},        {u"E-Mail", "MUEMAIL1", 45},
    {nullptr, "MUEMAIL2", 45},       {u"İş.Sigrt.No", "MUISSIGOR", 80},
    {u"T.C. Kimlik No", "MUTCKM", 25, Kind::Text, u"NÜFUSA KAYIT BİLGİLERİ"},
    {u"Nüf.Kayt.Yeri", "MUNUFKAYER", 30}, {u"Doğum Tarihi", "MUDOGTAR", 0, Kind::Date},
    {u"Doğum Yeri", "MUDOGYER", 30}, {u"Baba Adı", "MUBABA", 25},        {u"Anne Adı", "MUANNE", 25},
    {u"Cilt No", "MUCILT", 20},      {u"Aile Sıra No", "MUAILESIRA", 20}, {u"Sıra No", "MUSIRA", 20},
};

// A person of the declaration: taxpayer, capacity, preparer.
QList<TaxField> person(const char16_t* group, const char* const columns[6])
{
    // The six names are taken by position, in the order of the labels here. The array parameter is
    // really a pointer, so the compiler does not check that a caller passes six.
    return {{u"Vergi no", columns[0], 20, Kind::Text, group}, {u"Soyadı", columns[1], 80}, {u"Adı", columns[2], 80},
            {u"Tic.sic.no", columns[3], 80}, {u"Alan kodu", columns[4], 20}, {u"Tel no", columns[5], 20}};
}

QList<TaxField> declarationFields()
{
    // TaxField keeps pointers, not copies. These point at string literals, which last for the
    // whole run, so the returned list stays valid.
    static const char* const muk[] = {"MUK_VERNO", "MUK_SOYAD", "MUK_AD", "MUK_TICSNO", "MUK_ALAN", "MUK_TELNO"};
    static const char* const hsv[] = {"HSV_VERNO", "HSV_SOYAD", "HSV_AD", "HSV_TICSNO", "HSV_ALAN", "HSV_TELNO"};
    static const char* const duz[] = {"DUZ_VERNO", "DUZ_SOYAD", "DUZ_AD", "DUZ_TICSNO", "DUZ_ALAN", "DUZ_TELNO"};
    QList<TaxField> fields = person(u"M ü k e l l e f ", muk);
    QList<TaxField> capacity = person(u"Hangi  Sıfatla  verildiği", hsv);
    // Goes in at 1, not 0, because the first element carries the group caption and has to stay
    // first.
    capacity.insert(1, {u"Sıfat", "HSV_SIFAT", 9, Kind::Number});
    fields << capacity << person(u"D ü z e n l i y e n", duz)
           << QList<TaxField>{{u"Vergi Dai.Kodu", "BEY_VDAKOD", 20, Kind::Text, u" "},
                              {u"Beyanname Tipi", "BEY_TIP", 30},
                              {u"Yıl ", "BEY_YIL", 4, Kind::Number},
                              {u"Ülke Kodu", "BEY_ULKE", 10}};
    return fields;
}

// The fields of a page in two columns of groups, bound to their row;
// returns them in keyboard order.
QList<QWidget*> buildFields(QFrame* panel, ui::RecordBinder* binder, const QList<TaxField>& fields, int perColumn)
{
    auto* grid = new QGridLayout(panel);
    QList<QWidget*> chain;
    int row = 0, column = 0;
    for (const TaxField& f : fields) {
        // A new column starts at a labelled field, never inside a field's lines.
        const bool full = row >= perColumn && f.label;
        // A caption needs a row for its first field as well: with perColumn 15, a caption due at
        // row 14 moves to the next column. On the declaration page the first two groups fill rows
        // 0 to 14 exactly, and the third starts the second column.
        if (full || (f.group && row > 0 && row + 1 >= perColumn)) {
            row = 0;
            // One visible column is a pair of grid columns, caption and edit, hence the step of
            // two.
            column += 2;
        }
        if (f.group)
            grid->addWidget(ui::label(panel, "LGRUP", QString::fromUtf16(f.group)), row++, column, 1, 2);
        const char* name = f.column;
        QLineEdit* edit = f.kind == Kind::Date ? ui::dateField(panel, name) : ui::field(panel, name, f.width);
        const QString caption = f.label ? QString::fromUtf16(f.label) : QString();
        switch (f.kind) {
        case Kind::Text: binder->bindText(edit, QLatin1String(f.column)); break;
        case Kind::Number: binder->bindNumber(edit, QLatin1String(f.column), caption); break;
        case Kind::Date: binder->bindDate(edit, QLatin1String(f.column), caption); break;
        }
        if (f.label)
            grid->addWidget(new QLabel(caption, panel), row, column);
        grid->addWidget(edit, row++, column + 1);
        chain << edit;
    }
    // Row perColumn may hold an unlabelled line that ran over, as MUCEPTEL2 does, so the row after
    // it takes the spare height and keeps the fields at the top.
    grid->setRowStretch(perColumn + 1, 1);
    return chain;
}

} // namespace

// Both tables use the connection Mcn1 and are set up but not opened here; FormShow and the page
// handlers open them.
TF4YAR9::TF4YAR9(QWidget* parent) : ui::FormBase(parent), TbMUKELLEF(DM().Mcn1), Tbey(DM().Mcn1)
{
    setObjectName(QStringLiteral("F4yar9"));
    resize(1000, 640);
    TbMUKELLEF.setTable(QStringLiteral("MUKELLEF"), QStringLiteral("MUKEY"));
    Tbey.setTable(QStringLiteral("BEYPARAM"), QStringLiteral("BEYKEY"));
    // A missing row is row 1, stored at the first save.
    TbMUKELLEF.onNewRecord = [this] { TbMUKELLEF.setValue(QStringLiteral("MUKEY"), 1); };
    Tbey.onNewRecord = [this] { Tbey.setValue(QStringLiteral("BEYKEY"), 1); };
    // The binders have to exist before buildFields runs, since it registers the edits with them.
    m_card = new ui::RecordBinder(this, TbMUKELLEF);
    m_declaration = new ui::RecordBinder(this, Tbey);

    auto* layout = new QVBoxLayout(this);
    PAN1A = ui::panel(this, "PAN1A");
    m_cardChain = buildFields(PAN1A, m_card, cardFields, 19);
    layout->addWidget(PAN1A, 1);
    PAN1B = ui::panel(this, "PAN1B");
    auto* cardButtons = new QHBoxLayout(PAN1B);
    KAYDET = ui::button(PAN1B, "KAYDET", QStringLiteral("Kayıt"));
    VAZGEC = ui::button(PAN1B, "VAZGEC", QStringLiteral("Vazgeç"));
    CIKIS = ui::button(PAN1B, "CIKIS", QStringLiteral("G e r i"));
    BEYANNAME = ui::button(PAN1B, "BEYANNAME", QStringLiteral("Beyan"));
    for (QPushButton* b : {KAYDET, VAZGEC, CIKIS, BEYANNAME})
        cardButtons->addWidget(b);
    cardButtons->addStretch();
    layout->addWidget(PAN1B);

    PAN1C = ui::panel(this, "PAN1C");
    auto* declaration = new QVBoxLayout(PAN1C);
    // A frame of its own, because buildFields sets a grid layout on the frame it gets and PAN1C
    // already has a vertical one; a widget can have one layout.
    auto* fields = new QFrame(PAN1C);
    m_declarationChain = buildFields(fields, m_declaration, declarationFields(), 15);
    declaration->addWidget(fields, 1);
    auto* panel6 = new QHBoxLayout;
    CIKIS2 = ui::button(PAN1C, "CIKIS2", QStringLiteral("G e r i"));
    KAYDET2 = ui::button(PAN1C, "KAYDET2", QStringLiteral("Kayıt"));
    VAZGEC2 = ui::button(PAN1C, "VAZGEC2", QStringLiteral("Vazgeç"));
    MUKELLEF = ui::button(PAN1C, "MUKELLEF", QStringLiteral("Mükellef"));
    for (QPushButton* b : {CIKIS2, KAYDET2, VAZGEC2, MUKELLEF})
        panel6->addWidget(b);
    panel6->addStretch();
    declaration->addLayout(panel6);
    // Both pages sit in the same layout. A hidden panel takes no space there, so show() and hide()
    // are enough to switch.
    layout->addWidget(PAN1C, 1);

    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::KAYDETClick));
    connect(VAZGEC, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::VAZGECClick));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::CIKISClick));
    connect(BEYANNAME, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::BEYANNAMEClick));
    connect(CIKIS2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::CIKIS2Click));
    connect(KAYDET2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::KAYDET2Click));
    connect(VAZGEC2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::VAZGEC2Click));
    connect(MUKELLEF, &QPushButton::clicked, this, ui::guard(this, &TF4YAR9::MUKELLEFClick));

    // Enter and Down walk each page's fields round, Up back; Esc leaves the
    // page (on the card F5 too in its first field, on the panel anywhere).
    auto* cardKeys = new ui::FocusChain(this, m_cardChain, true);
    // The keys call the same handlers as the "G e r i" buttons, so keyboard and mouse save or
    // cancel alike.
    cardKeys->onKey = [this](QWidget* field, int key) {
        if (key != ui::vk::Escape && !(key == ui::vk::F(5) && field == m_cardChain.first()))
            return false;
        CIKISClick();
        return true;
    };
    auto* declarationKeys = new ui::FocusChain(this, m_declarationChain, true);
    declarationKeys->onKey = [this](QWidget*, int key) {
        if (key != ui::vk::Escape && key != ui::vk::F(5))
            return false;
        CIKIS2Click();
        return true;
    };
}

// Searches by object name, through the panels too; null if no edit has that name.
QLineEdit* TF4YAR9::edit(const QString& column) const { return findChild<QLineEdit*>(column); }

void TF4YAR9::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(listCaption(QStringLiteral("F4yar9"), s.BASLIK_METNI, QStringLiteral("MÜKELLEF  BİLGİLERİ")));
    // MOD_SECIM is a one-time request: it is copied and then cleared, so a later opening does not
    // find the old value. Any positive value selects the declaration page. m_mode has to be set
    // before a page handler runs, since CIKIS2Click and VAZGEC2Click branch on it.
    m_mode = s.MOD_SECIM;
    s.MOD_SECIM = 0;
    if (m_mode > 0) {
        // Nothing was typed on the card: the declaration page opens alone.
        MUKELLEF->hide();
        PAN1A->hide();
        PAN1B->hide();
        openRecord(Tbey);
        PAN1C->show();
        m_declarationChain.first()->setFocus();
        return;
    }
    SAYFA1();
}

// The card page.

void TF4YAR9::KAYDETClick() { postRecord(TbMUKELLEF, *m_card); }

// Cancels the pending edit before closing the table; what an earlier KAYDETClick stored stays.
void TF4YAR9::VAZGECClick()
{
    TbMUKELLEF.cancel();
    TbMUKELLEF.close();
    reject();
}

void TF4YAR9::CIKISClick()
{
    // Posts only while the table is being edited. The post comes before close() and accept(), so
    // if it throws, neither runs.
    if (TbMUKELLEF.isEditing())
        postRecord(TbMUKELLEF, *m_card);
    TbMUKELLEF.close();
    accept();
}

// Saves the card first, without the check for an open edit that CIKISClick makes. If the save
// throws, the card table and its panels stay as they are.
void TF4YAR9::BEYANNAMEClick()
{
    KAYDETClick();
    TbMUKELLEF.close();
    openRecord(Tbey);
    PAN1A->hide();
    PAN1B->hide();
    PAN1C->show();
    m_declarationChain.first()->setFocus();
}

// The declaration page.

void TF4YAR9::KAYDET2Click() { postRecord(Tbey, *m_declaration); }

// The save has to come first, because SAYFA1 closes Tbey.
void TF4YAR9::MUKELLEFClick()
{
    KAYDET2Click();
    SAYFA1();
}

// Acts by mode: a declaration opened alone drops its unsaved edit and rejects the form, while one
// reached from the card is saved and gives way to the card.
void TF4YAR9::CIKIS2Click()
{
    if (m_mode > 0) {
        Tbey.cancel();
        Tbey.close();
        reject();
        return;
    }
    MUKELLEFClick();
}

// Cancels in both modes; m_mode then decides between ending the form and showing the card, whose
// row SAYFA1 opens again.
void TF4YAR9::VAZGEC2Click()
{
    Tbey.cancel();
    if (m_mode > 0) {
        Tbey.close();
        reject();
        return;
    }
    SAYFA1();
}

// Serves as the first display of the card and as the way back from the declaration. It saves
// nothing itself, so callers post or cancel Tbey beforehand. The constructor leaves PAN1C
// unhidden, which makes the hide() here necessary on the first display too.
void TF4YAR9::SAYFA1()
{
    Tbey.close();
    PAN1C->hide();
    PAN1A->show();
    PAN1B->show();
    openRecord(TbMUKELLEF);
    m_cardChain.first()->setFocus();
}

} // namespace vardos
