#pragma once

#include "platform/ui/FormBase.h"

#include <QList>
#include <QString>

class QLabel;

namespace vardos {

// The base of the lists that read dates against the period: each opens with
// its caption and the company on its labels, and keeps the period (the start
// of the working year to the end of the working month) as it stood when the
// list was shown.
class ListForm : public ui::FormBase {
    Q_OBJECT
protected:
    using ui::FormBase::FormBase;

    // Captions the list, names the company on the given labels and takes the period.
    void showListHead(const QString& shortName, const QString& title, const QList<QLabel*>& company);

    QString m_periodStart, m_periodEnd;
};

} // namespace vardos
