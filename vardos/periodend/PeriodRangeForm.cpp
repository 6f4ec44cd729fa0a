/*
 * Lays out the form shared by the period-total runs and drives a run over a range of companies.
 * The constructor builds the widgets, FormShow() fills them from the program state, and
 * ISLEMClick() checks the range and hands it to a CompanyRange, which calls back for each
 * company's work and progress. The derived form supplies companyWork() and the slot presets, and
 * reads the chosen slots through firstSlot() and lastSlot(). The run holds the event loop, so
 * texts that must show meanwhile are repainted directly.
 */
#include "vardos/periodend/PeriodRangeForm.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/periodend/CompanyHeader.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

// A company number typed into BNO/ENO; -1 when it is not a whole number.
int companyNumber(const QLineEdit* box)
{
    // Leading zeros and outer blanks are accepted, so "007" gives 7. An empty box gives -1, and a
    // typed negative number passes through as it is; the caller refuses both by testing for less
    // than 0.
    bool ok = false;
    const int n = box->text().trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

PeriodRangeForm::PeriodRangeForm(QWidget* parent, const Texts& texts, int firstItemSlot, QWidget* extra,
                                 const QString& extraCaption)
    : ui::FormBase(parent), m_texts(texts), m_firstItemSlot(firstItemSlot)
{
    setObjectName(texts.shortName);
    auto* outer = new QVBoxLayout(this);

    outer->addWidget(companyHeader(this, LFIR, CIKX, QStringLiteral("G e r i")));

    auto* notice = ui::label(this, "LNOT", texts.notice);
    notice->setAlignment(Qt::AlignCenter);
    outer->addWidget(notice);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    BNO = ui::field(this, "BNO", 3);
    ENO = ui::field(this, "ENO", 3);
    auto* companies = new QHBoxLayout;
    for (QLineEdit* box : {BNO, ENO})
        box->setFixedWidth(60);
    companies->addWidget(BNO);
    companies->addWidget(ENO);
    companies->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Baş / Bit  Firma"), this), row, 0);
    grid->addLayout(companies, row++, 1);
    // The optional row takes its own grid row between the companies and the months; row++ shifts
    // what follows, so nothing below depends on whether it is there.
    if (extra) {
        grid->addWidget(new QLabel(extraCaption, this), row, 0);
        grid->addWidget(extra, row++, 1, Qt::AlignLeft);
    }
    CBAY = new QComboBox(this);
    CBAY->setObjectName(QStringLiteral("CBAY"));
    CEAY = new QComboBox(this);
    CEAY->setObjectName(QStringLiteral("CEAY"));
    for (QComboBox* combo : {CBAY, CEAY}) {
        // The item index is the slot less firstItemSlot: from 1 the combo holds 01 to 20 and index
        // 0 means slot 1, from 0 it holds 00 to 20. firstSlot() and lastSlot() add the offset
        // back, so items must stay in this order without gaps.
        for (int slot = firstItemSlot; slot <= 20; ++slot)
            combo->addItem(twoDigits(slot));
        // Escape pressed in a combo reaches eventFilter() before the combo itself.
        combo->installEventFilter(this);
    }
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç AY"), this), row, 0);
    grid->addWidget(CBAY, row++, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Bitiş  AY"), this), row, 0);
    grid->addWidget(CEAY, row++, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    ISLEM = ui::button(this, "ISLEM", QStringLiteral("İşlem"));
    outer->addWidget(ISLEM, 0, Qt::AlignLeft);

    PEN = ui::label(this, "PEN");
    PEN->setFrameShape(QFrame::Panel);
    PEN->setFrameShadow(QFrame::Sunken);
    PEN->setMinimumHeight(24);
    E1 = ui::field(this, "E1");
    E1->setReadOnly(true);
    E1->setFocusPolicy(Qt::NoFocus);
    LSAY = new ui::ProgressLine(this, "LSAY");
    auto* status = new QHBoxLayout;
    status->addWidget(PEN, 1);
    status->addWidget(LSAY);
    outer->addLayout(status);
    outer->addWidget(E1);
    resize(560, sizeHint().height());

    connect(ISLEM, &QPushButton::clicked, this, ui::guard(this, &PeriodRangeForm::ISLEMClick));
    connect(CIKX, &QPushButton::clicked, this, &PeriodRangeForm::CIKXClick);
}

void PeriodRangeForm::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(m_texts.shortName, QStringLiteral("  "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   ") + m_texts.title));
    LFIR->setText(s.companyLabel(QStringLiteral("   ")));
    // Both ends start at the current company, so a range left as it is covers that company alone.
    BNO->setText(threeDigits(s.FIRMA_NO));
    ENO->setText(threeDigits(s.FIRMA_NO));
    PEN->clear();
    E1->clear();
    // Called here and not in the constructor, where a pure virtual cannot be reached because the
    // derived part is not built yet.
    presetSlots();
    CBAY->setFocus();
}

int PeriodRangeForm::firstSlot() const { return CBAY->currentIndex() + m_firstItemSlot; }

// An end before the start is raised to it: start slot 5 with end slot 3 gives 5 to 5, never an
// empty or backward range.
int PeriodRangeForm::lastSlot() const { return std::max(firstSlot(), CEAY->currentIndex() + m_firstItemSlot); }

void PeriodRangeForm::showStatus(QLabel* label, const QString& text)
{
    label->setText(text);
    label->repaint();
}

void PeriodRangeForm::showProgress(const QString& text)
{
    E1->setText(text);
    // The text is set on each call but painted through the throttle, so frequent reports do not
    // slow the run down with painting.
    m_progressPaint.repaint(E1);
}

// Companies are visited in number order, each in its own transaction; the
// company connection is back on the current company before any message.
void PeriodRangeForm::ISLEMClick()
{
    E1->clear();
    const int first = companyNumber(BNO);
    const int last = companyNumber(ENO);
    if (first < 0 || last < 0) {
        ui::Dialogs::message(QStringLiteral("!!  Firma numarası geçersiz ...."));
        (first < 0 ? BNO : ENO)->setFocus();
        return;
    }
    // A backward company range does nothing and shows no message.
    if (last < first)
        return;
    const bool hide = hidesButtonsWhileRunning();
    if (hide) {
        showStatus(PEN, QStringLiteral("İşlem"));
        CIKX->hide();
        ISLEM->hide();
    }

    const ProgramState& s = state();
    CompanyRange range(DM().Mcn2, DM().Mcn1, s.DB_KOK, s.serverLogin());
    RangeResult result;
    m_progressPaint.restart();
    LSAY->run([&](const sys::Progress& progress) {
        // run() reports a failure in its result, which is kept outside the lambda so that it can
        // be shown once the form is back in its resting state.
        result = range.run(
            first, last, [this](db::Connection& company, const RangeCompany& c) { companyWork(company, c); },
            [&](int n, int total, const QString& number) {
                // The count goes to LSAY with an empty text, and the company number goes to E1.
                progress(n, total, {});
                showProgress(QStringLiteral(" Firma  -  ") + number);
            });
    });

    // Done whether or not the buttons were hidden, as show() changes nothing on a visible button.
    CIKX->show();
    ISLEM->show();
    E1->clear();
    PEN->clear();
    CBAY->setFocus();
    // Shown last, so the buttons are back and the status lines cleared while the message is open.
    if (!result.ok)
        ui::Dialogs::error(result.message);
}

bool PeriodRangeForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the combo and from the base class. In CEAY without
    // endEscapesToStart() the key goes on to the base filter.
    if (event->type() == QEvent::KeyPress && ui::virtualKey(static_cast<QKeyEvent*>(event)) == ui::vk::Escape) {
        if (watched == CBAY) {
            reject();
            return true;
        }
        if (watched == CEAY && endEscapesToStart()) {
            CBAY->setFocus();
            return true;
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
