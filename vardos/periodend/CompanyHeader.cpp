/*
 * Builds a framed row in which the label takes all the spare width, so the button keeps to the
 * right edge; the frame parents both widgets, and the reference parameters hand them to the
 * caller.
 */
#include "vardos/periodend/CompanyHeader.h"

#include "platform/ui/Widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vardos {

QFrame* companyHeader(QWidget* form, QLabel*& LFIR, QPushButton*& CIKX, const QString& backCaption)
{
    auto* header = new QFrame(form);
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(header);
    LFIR = ui::label(header, "LFIR");
    CIKX = ui::button(header, "CIKX", backCaption);
    row->addWidget(LFIR, 1);
    row->addWidget(CIKX);
    return header;
}

} // namespace vardos
