/*
 * Fills a list's window title and company labels from the program state and copies the two period
 * dates into members, where the derived lists can read them.
 */
#include "vardos/lists/ListForm.h"

#include "vardos/core/ProgramState.h"
#include "vardos/lists/ListScaffold.h"

#include <QLabel>

namespace vardos {

void ListForm::showListHead(const QString& shortName, const QString& title, const QList<QLabel*>& company)
{
    const ProgramState& s = state();
    setWindowTitle(listCaption(shortName, s.BASLIK_METNI, title));
    for (QLabel* label : company)
        label->setText(s.companyLabel());
    m_periodStart = s.DONEM_BASI;
    m_periodEnd = s.AY_SONU;
}

} // namespace vardos
