/*
 * A modal editor for the source text of a report template. The text is loaded once when the dialog
 * is built and written back by saveTemplate(), from the save button or from done() on leaving. The
 * document's modified flag links the two: loading and a successful save clear it, and done() asks
 * only while it is set.
 */
#include "platform/report/TemplateDesigner.h"

#include "platform/report/ReportError.h"
#include "platform/report/TextReport.h"
#include "platform/report/TextPreview.h"
#include "platform/report/TextTemplate.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

TemplateDesigner::TemplateDesigner(const QString& path, QWidget* parent) : QDialog(parent), m_path(path)
{
    setWindowTitle(QStringLiteral("Rapor Tasarımı - ") + QFileInfo(path).fileName());
    resize(900, 700);
    Editor = textPageView(this);
    Editor->setPlainText(TextTemplate::readSource(path));
    Editor->document()->setModified(false);
    Save = new QPushButton(QStringLiteral("Kaydet"), this);
    Close = new QPushButton(QStringLiteral("Kapat"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Save);
    buttons->addStretch();
    buttons->addWidget(Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Editor);
    layout->addLayout(buttons);
    connect(Save, &QPushButton::clicked, this, &TemplateDesigner::saveTemplate);
    connect(Close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TemplateDesigner::saveTemplate()
{
    const QString text = Editor->toPlainText();
    try {
        // Parsed only for the error it may throw; the result is dropped. A faulty template can
        // still be saved once the user agrees, so unfinished work need not be lost.
        TextTemplate::parse(text, QFileInfo(m_path).fileName());
    } catch (const ReportError& e) {
        if (!ui::Dialogs::question(e.message() + QStringLiteral("\nŞablon yine de kaydedilsin mi?")))
            return false;
    }
    // Only the file's copy gets the closing line break; the editor's text stays as typed, and an
    // empty template stays an empty file.
    QString fileText = text;
    if (!fileText.isEmpty() && !fileText.endsWith('\n'))
        fileText += '\n';
    if (!sys::writeFileAtomically(m_path, fileText.toUtf8())) {
        ui::Dialogs::error(QStringLiteral("Şablon dosyası yazılamadı : ") + m_path);
        return false;
    }
    Editor->document()->setModified(false);
    return true;
}

// Leaving with unsaved changes asks first, so no typed work is lost unasked.
void TemplateDesigner::done(int result)
{
    // Answering no closes and drops the changes; answering yes closes only if the save succeeds,
    // so a declined or failed save returns to the editor.
    if (Editor->document()->isModified() &&
        ui::Dialogs::question(QStringLiteral("Şablondaki değişiklikler kaydedilsin mi?")) && !saveTemplate())
        return;
    QDialog::done(result);
}

void ReportDesigner::design(const TextReport& report, QWidget* parent)
{
    if (!report.isLoaded())
        return;
    TemplateDesigner designer(report.path(), parent);
    ui::runModal(designer);
}

} // namespace report
