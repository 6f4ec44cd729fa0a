/*
 * Creates or cancels the opening or closing voucher of the current company after a confirmation. A
 * radio click runs choose, which keeps the action number in m_action and asks the question in PAA;
 * EVETClick then hands the action to OpeningClosing and shows the outcome in PBB for a creation or
 * in PCC for a cancellation. BUTSIL is the common way back to the state without a choice: it runs
 * when the form is shown, at the start of EVETClick and from the No and OK buttons. The panels
 * overlap, so the others are hidden before one is shown.
 */
#include "vardos/periodend/TF4YAR3.h"

#include "platform/format/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/periodend/OpeningClosing.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vardos {

namespace {

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(geometry);
    return frame;
}

// "###,##0.00", empty when zero.
QString amountText(const fmt::Money& amount)
{
    return amount.isZero() ? QString() : fmt::formatMoney(QStringLiteral("###,##0.00"), amount);
}

// The smaller side is taken from the larger, so the amount has no minus sign and the letter tells
// the side: debit 1500 and credit 1200 give "300.00 B", the reverse gives "300.00 A". Equal sides
// give an empty text.
QString balanceText(const fmt::Money& debit, const fmt::Money& credit)
{
    if (debit == credit)
        return {};
    return debit > credit ? amountText(debit - credit) + QStringLiteral(" B") : amountText(credit - debit) + QStringLiteral(" A");
}

} // namespace

TF4YAR3::TF4YAR3(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4yar3"));
    setFixedSize(520, 420);

    auto* header = panel(this, "PUST", QRect(8, 8, 504, 40));
    LFIR = ui::label(header, "LFIR", {}, QRect(10, 8, 380, 24));
    CIKX = ui::button(header, "CIKX", QStringLiteral("G e r i"), QRect(400, 6, 96, 28));

    // Each row holds the address of a member pointer, so the loop both creates the button and
    // stores it in the form's field.
    const struct {
        QRadioButton** button;
        const char* name;
        QString text;
    } radios[] = {{&RBUT1, "RBUT1", QStringLiteral("Açılış Fişini Oluştur")},
                  {&RBUT2, "RBUT2", QStringLiteral("Kapanış Fişini Oluştur")},
                  {&RBUT3, "RBUT3", QStringLiteral("Açılış Fişini İptal Et")},
                  {&RBUT4, "RBUT4", QStringLiteral("Kapanış Fişini İptal Et")}};
    // The rows fall at 70, 104, 138 and 172; the last ends at 196, above PBB, which starts at 212.
    int top = 70;
    for (const auto& r : radios) {
        *r.button = new QRadioButton(r.text, this);
        (*r.button)->setObjectName(QString::fromLatin1(r.name));
        (*r.button)->setGeometry(40, top, 260, 24);
        top += 34;
    }

    // The three panels share the place below the radios.
    const QRect place(32, 272, 456, 136);
    PAA = panel(this, "PAA", place);
    LL = ui::label(PAA, "LL", {}, QRect(16, 16, 424, 24));
    LL->setAlignment(Qt::AlignCenter);
    EVET = ui::button(PAA, "EVET", QStringLiteral("Evet"), QRect(96, 80, 110, 30));
    HAYIR = ui::button(PAA, "HAYIR", QStringLiteral("Hayır"), QRect(250, 80, 110, 30));

    // Starts 60 pixels higher than the other two to hold three rows and a button, but ends at the
    // same edge: 212 + 196 and 272 + 136 are both 408.
    PBB = panel(this, "PBB", QRect(32, 212, 456, 196));
    LBAS = ui::label(PBB, "LBAS", {}, QRect(16, 10, 424, 24));
    LBAS->setAlignment(Qt::AlignCenter);
    const struct {
        QLineEdit** field;
        const char* name;
        QString caption;
    } totals[] = {{&MBB, "MBB", QStringLiteral("Toplam BORÇ")},
                  {&MAA, "MAA", QStringLiteral("Toplam ALACAK")},
                  {&MBK, "MBK", QStringLiteral("B A K İ Y E ")}};
    top = 44;
    for (const auto& t : totals) {
        auto* caption = new QLabel(t.caption, PBB);
        caption->setGeometry(40, top, 140, 24);
        *t.field = ui::field(PBB, t.name);
        (*t.field)->setGeometry(190, top, 200, 24);
        (*t.field)->setReadOnly(true);
        (*t.field)->setAlignment(Qt::AlignRight);
        top += 32;
    }
    TAMAM = ui::button(PBB, "TAMAM", QStringLiteral("Tamam"), QRect(173, 150, 110, 30));

    PCC = panel(this, "PCC", place);
    LLC = ui::label(PCC, "LLC", {}, QRect(16, 16, 424, 24));
    LLC->setAlignment(Qt::AlignCenter);
    TAMAMC = ui::button(PCC, "TAMAMC", QStringLiteral("Tamam"), QRect(173, 80, 110, 30));

    // setChecked does not emit clicked, so BUTSIL can clear the radios without running choose
    // again.
    connect(RBUT1, &QRadioButton::clicked, this, [this] { RBUT1Click(); });
    connect(RBUT2, &QRadioButton::clicked, this, [this] { RBUT2Click(); });
    connect(RBUT3, &QRadioButton::clicked, this, [this] { RBUT3Click(); });
    connect(RBUT4, &QRadioButton::clicked, this, [this] { RBUT4Click(); });
    // The one handler here that reaches the database goes through ui::guard; the others only
    // change widgets or close the form.
    connect(EVET, &QPushButton::clicked, this, ui::guard(this, &TF4YAR3::EVETClick));
    connect(HAYIR, &QPushButton::clicked, this, &TF4YAR3::HAYIRClick);
    connect(TAMAM, &QPushButton::clicked, this, &TF4YAR3::TAMAMClick);
    connect(TAMAMC, &QPushButton::clicked, this, &TF4YAR3::TAMAMCClick);
    connect(CIKX, &QPushButton::clicked, this, &TF4YAR3::CIKXClick);
}

void TF4YAR3::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4yar3"), QStringLiteral("  "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /   AÇILIŞ  -  KAPANIŞ   FİŞİ  OLUŞUM")));
    LFIR->setText(s.companyLabel(QStringLiteral("   ")));
    BUTSIL();
}

void TF4YAR3::BUTSIL()
{
    // Unchecking a radio of an exclusive group needs the group let go.
    for (QRadioButton* r : {RBUT1, RBUT2, RBUT3, RBUT4}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        // Exclusivity is restored at once, or later clicks could leave several radios checked
        // together.
        r->setAutoExclusive(true);
    }
    m_action = 0;
    PAA->hide();
    PBB->hide();
    PCC->hide();
}

// The action must be 1 to 4, as it indexes the questions from 1: action 3 takes questions[2], the
// cancelling of the opening. A radio can be clicked while an earlier result is still on show, so
// the result panels are hidden first.
void TF4YAR3::choose(int action)
{
    static const QString questions[] = {QStringLiteral("Açılış Fişi Oluştur"), QStringLiteral("Kapanış Fişi Oluştur"),
                                        QStringLiteral("Açılış Fişi İptal"), QStringLiteral("Kapanış Fişi İptal")};
    m_action = action;
    PBB->hide();
    PCC->hide();
    LL->setText(questions[action - 1]);
    PAA->show();
    EVET->setFocus();
}

// Each creation or cancellation is one transaction of the voucher store; a
// refusal shows the server's message and leaves the vouchers as they were.
void TF4YAR3::EVETClick()
{
    // Copied before BUTSIL, which sets m_action to 0; read afterwards, the switch would reach
    // default and do nothing.
    const int action = m_action;
    BUTSIL();
    OpeningClosing vouchers(DM().Mcn1, PostingPeriod::current(DM().Mcn1, state()));
    switch (action) {
    case 1:
        showCreated(QStringLiteral("[  AÇILIŞ  FİŞİ  ]"), vouchers.ACILIS());
        break;
    case 2:
        showCreated(QStringLiteral("[  KAPANIŞ FİŞİ  ]"), vouchers.KAPANIS());
        break;
    case 3:
    case 4: {
        // FISSIL receives the action number itself, so 3 and 4 must keep the same meaning here and
        // in OpeningClosing.
        const StoreResult r = vouchers.FISSIL(action);
        if (!r.ok) {
            ui::Dialogs::error(r.message);
            return;
        }
        LLC->setText(action == 3 ? QStringLiteral("Açılış İptal Edildi") : QStringLiteral("Kapanış İptal Edildi"));
        PCC->show();
        TAMAMC->setFocus();
        break;
    }
    default:
        break;
    }
}

// Runs after BUTSIL has hidden the panels, so an early return leaves the form with no choice made.
// A voucher without accounts returns silently, with no summary.
void TF4YAR3::showCreated(const QString& title, const GeneratedVoucher& created)
{
    if (!created.stored.ok) {
        ui::Dialogs::error(created.stored.message);
        return;
    }
    if (!created.hasAccounts)
        return;
    LBAS->setText(title);
    MBB->setText(amountText(created.debit));
    MAA->setText(amountText(created.credit));
    MBK->setText(balanceText(created.debit, created.credit));
    PBB->show();
    TAMAM->setFocus();
    // The vouchers moved off the generated voucher's number.
    if (!created.stored.message.isEmpty())
        ui::Dialogs::message(created.stored.message);
}

} // namespace vardos
