/*
 * Empties one chosen table after a question, using two panels that are shown in turn. A table
 * button stores its number in m_choice and opens the question; No withdraws it, while Yes empties
 * the table and opens the panel that reports it. The number runs from 1 and is lowered by one
 * wherever the table list is indexed.
 */
#include "ortavi/forms/TFEVTAB.h"

#include "ortavi/core/TableReset.h"
#include "ortavi/core/TDM.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortavi {

TFEVTAB::TFEVTAB(QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAB"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA KONAKLAMA PROGRAMI  /  TABLOLAR ")));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("TABLO   SIFIRLAMA   İŞLEMLERİ"), this));
    const auto& tables = resettableTables();
    // The button number n is captured by value, so each button keeps its own; PBUT[0] stays null.
    for (int n = 1; n <= 7; ++n) {
        PBUT[n] = new QPushButton(QString::fromUtf16(tables[n - 1].caption), this);
        layout->addWidget(PBUT[n]);
        connect(PBUT[n], &QPushButton::clicked, this, [this, n] { ui::runGuarded([&] { PBUTClick(n); }); });
    }
    L1 = new QLabel(this);
    layout->addWidget(L1);

    PNA = new QWidget(this);
    auto* question = new QGridLayout(PNA);
    question->addWidget(new QLabel(QStringLiteral("Sıfırlama  İşleminden   Eminmisiniz ? "), PNA), 0, 0, 1, 2);
    IPHAYIR = new QPushButton(QStringLiteral(" Hayır"), PNA);
    IPEVET = new QPushButton(QStringLiteral(" Evet"), PNA);
    question->addWidget(IPHAYIR, 1, 0);
    question->addWidget(IPEVET, 1, 1);
    layout->addWidget(PNA);

    PNB = new QWidget(this);
    auto* done = new QVBoxLayout(PNB);
    done->addWidget(new QLabel(QStringLiteral("Tablodaki Bilgiler Silinmiştir."), PNB));
    KAPAT = new QPushButton(QStringLiteral("Kapat"), PNB);
    done->addWidget(KAPAT);
    layout->addWidget(PNB);

    CIKIS = new QPushButton(QStringLiteral("GERİ"), this);
    layout->addWidget(CIKIS);
    // In a dialog a push button is otherwise an auto default that Enter can press, here even a
    // reset button. The loop must come after the last button is created.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(IPHAYIR, &QPushButton::clicked, this, ui::guard(this, &TFEVTAB::IPHAYIRClick));
    connect(IPEVET, &QPushButton::clicked, this, ui::guard(this, &TFEVTAB::IPEVETClick));
    connect(KAPAT, &QPushButton::clicked, this, ui::guard(this, &TFEVTAB::KAPATClick));
    connect(CIKIS, &QPushButton::clicked, this, &QDialog::reject);
}

// The panels are built unhidden, so they are put away at each showing.
void TFEVTAB::FormShow()
{
    m_choice = 0;
    L1->hide();
    PNA->hide();
    PNB->hide();
}

void TFEVTAB::PBUTClick(int n)
{
    // With a question open, any table button only closes it. After button 3, pressing 5 withdraws
    // the question, and pressing 5 again asks about table 5.
    if (!PNA->isHidden()) {
        PNA->hide();
        L1->hide();
        return;
    }
    m_choice = n;
    L1->setText(QString::fromUtf16(resettableTables()[n - 1].title));
    PNA->show();
    L1->show();
}

void TFEVTAB::IPHAYIRClick()
{
    m_choice = 0;
    PNA->hide();
    L1->hide();
}

// Choice 3 empties entry 2 of the list. If emptyTable throws, the lines after it are skipped: the
// question stays open and no deletion is reported.
void TFEVTAB::IPEVETClick()
{
    if (m_choice < 1)
        return;
    emptyTable(DM(), m_choice - 1);
    PNA->hide();
    PNB->show();
}

// Also hides the title, which stays visible beside the report until now.
void TFEVTAB::KAPATClick()
{
    PNB->hide();
    PNA->hide();
    L1->hide();
}

void TFEVTAB::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == ui::vk::Escape)
        reject();
}

} // namespace ortavi
