/*
 * Offers the other companies as templates and copies the chosen one's chart of accounts into the
 * company open on Mcn1. FormShow fills the grid from Qfirma, TAM2Click puts the selected row into
 * SFNO and SFAD, and ISLEMClick starts from SFNO alone, so a row has to be taken before the copy
 * does anything. Grid rows and Qfirma records correspond by position, which is how a selected row
 * is turned back into a company.
 */
#include "vardos/periodend/TF4YAR6.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/periodend/ChartCopy.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

namespace vardos {

TF4YAR6::TF4YAR6(QWidget* parent) : ui::FormBase(parent), Qfirma(DM().Mcn2)
{
    setObjectName(QStringLiteral("F4yar6"));
    resize(760, 520);
    LFIR = ui::label(this, "LFIR", {}, QRect(12, 12, 560, 24));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"), QRect(648, 8, 100, 30));
    QLabel* title = ui::label(this, "LBASLIK", QStringLiteral("[   ŞABLON   HESAP  PLANI   TRANSFER  İŞLEMİ   ]"),
                              QRect(12, 50, 560, 24));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));

    GRD = new ui::ResultGrid(this);
    GRD->setObjectName(QStringLiteral("GRD"));
    GRD->setGeometry(12, 84, 440, 384);
    GRD->setColumns({{QStringLiteral("PFNO"), QStringLiteral("No"), QStringLiteral("###"), 50},
                     {QStringLiteral("PFAD"), QStringLiteral("   Firma  ADI"), {}, 290},
                     {QStringLiteral("PFYIL"), QStringLiteral("  YIL"), {}, 60}});
    // Keys typed in the list go to the grid, not to the form; the filter lets eventFilter see them
    // first.
    GRD->installEventFilter(this);
    TAM2 = ui::button(this, "TAM2", {}, QRect(462, 84, 40, 34));
    TAM2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    TAM2->setToolTip(QStringLiteral("Şablon firma seç"));

    // Each entry holds the address of a member pointer, so the loop can create the field and store
    // it in the form.
    const struct {
        QLineEdit** edit;
        const char* name;
        QString caption;
        int width;
    } edits[] = {{&SFNO, "SFNO", QStringLiteral("Şablon Firma No"), 60},
                 {&SFAD, "SFAD", QStringLiteral("Şablon Firma Adı"), 236},
                 {&AFNO, "AFNO", QStringLiteral("Aktif Firma No"), 60},
                 {&AFAD, "AFAD", QStringLiteral("Aktif Firma Adı"), 236}};
    // Each caption and field pair takes 56 pixels: the captions stand at 130, 186, 242 and 298,
    // top ends at 354 and ISLEM is placed at 362.
    int top = 130;
    for (const auto& e : edits) {
        ui::label(this, (QByteArray("L") + e.name).constData(), e.caption, QRect(512, top, 236, 20));
        *e.edit = ui::field(this, e.name);
        (*e.edit)->setReadOnly(true);
        (*e.edit)->setGeometry(512, top + 20, e.width, 24);
        top += 56;
    }
    ISLEM = ui::button(this, "ISLEM", QStringLiteral("İşlem"), QRect(512, top + 8, 120, 32));
    AIS = ui::field(this, "AIS");
    AIS->setReadOnly(true);
    AIS->setGeometry(12, 480, 736, 24);

    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4YAR6::CIKXClick));
    connect(TAM2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR6::TAM2Click));
    // The clicked index is dropped because TAM2Click reads the grid's current row itself.
    connect(GRD, &QAbstractItemView::doubleClicked, this, [this] { ui::runGuarded([this] { TAM2Click(); }); });
    connect(ISLEM, &QPushButton::clicked, this, ui::guard(this, &TF4YAR6::ISLEMClick));
}

// Showing: every company but the current one is offered as the template.
void TF4YAR6::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4yar6"), QStringLiteral("  "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /   ŞABLON  FİRMA  TRANSFER  İŞLEMİ")));
    LFIR->setText(s.companyLabel(QStringLiteral("   ")));
    AIS->hide();
    Qfirma.open(QStringLiteral("Select * from PARFIR where PFNO<>") + QString::number(s.FIRMA_NO)
                + QStringLiteral(" order by PFNO"));
    GRD->setRows(Qfirma.rows());
    if (!Qfirma.isEmpty())
        GRD->setCurrentIndex(GRD->model()->index(0, 0));
    SFNO->clear();
    SFAD->clear();
    AFNO->setText(threeDigits(s.FIRMA_NO));
    AFAD->setText(s.FIRMA_ADI);
    SFNO->setFocus();
}

// Taking the grid's row as the template; an empty list (a single company)
// offers nothing to take.
void TF4YAR6::TAM2Click()
{
    // An invalid current index gives row -1, which the test below turns away along with rows past
    // the end.
    const int row = GRD->currentIndex().row();
    if (row < 0 || row >= Qfirma.recordCount())
        return;
    // Qfirma has to stand on the chosen record before its columns are read below.
    Qfirma.moveTo(row);
    // The three-digit form is more than display: ISLEMClick appends this very text to DB_KOK to
    // name the template's database.
    SFNO->setText(threeDigits(int(Qfirma.integer(QStringLiteral("PFNO")))));
    SFAD->setText(Qfirma.text(QStringLiteral("PFAD")));
}

// The copy reads the template through the second company connection, which
// is closed again afterwards; the progress box and the button come back on
// every path, a failed copy included.
void TF4YAR6::ISLEMClick()
{
    // SFNO is read-only and FormShow empties it, so an empty text means no template was taken.
    // Returning here precedes the guard, as nothing has been shown or hidden yet.
    SFNO->setText(SFNO->text().trimmed());
    if (SFNO->text().isEmpty())
        return;
    TDM& dm = DM();
    AIS->show();
    ISLEM->hide();
    // Created before the reconnect, so an exception thrown while connecting also runs it.
    const auto restore = qScopeGuard([this, &dm] {
        dm.Mcn1a.disconnect();
        AIS->clear();
        AIS->hide();
        ISLEM->show();
        SFNO->setFocus();
    });
    dm.reconnect(dm.Mcn1a, state().DB_KOK + SFNO->text());
    ChartCopy(dm.Mcn1, dm.Mcn1a).run([this](int, int, const QString& account) {
        AIS->setText(account);
        // Paints at once, since the copy keeps this handler busy and an ordinary update would wait
        // for the event loop.
        AIS->repaint();
    });
}

void TF4YAR6::CIKXClick() { accept(); }

// Enter and F5 in the list take the row; Esc leaves the form.
bool TF4YAR6::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the grid's own handling; other keys fall through to the
    // base class.
    if (watched == GRD && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F5:
            ui::runGuarded([this] { TAM2Click(); });
            return true;
        case Qt::Key_Escape:
            CIKXClick();
            return true;
        default:
            break;
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
