/*
 * Shows the pages of a report in a modal dialog, from which they can be printed or written to a
 * text file. The dialog keeps its own TextPages, and both buttons work from that rather than from
 * the text in the view. Printing lays the pages out as a page model, while saving writes their
 * encoded text.
 */
#include "platform/report/TextPreview.h"

#include "platform/report/PageOutput.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

QPlainTextEdit* textPageView(QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    // Wrapped lines would break the columns that line up from one fixed-width line to the next.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(fontFamily(true));
    // The hint lets Qt fall back on another fixed-pitch font when the family is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    view->setFont(font);
    return view;
}

TextPreview::TextPreview(const TextPages& pages, const QString& name, QWidget* parent)
    : QDialog(parent), m_pages(pages), m_name(name)
{
    setWindowTitle(QStringLiteral("Rapor Önizleme - ") + name);
    resize(900, 700);
    Text = textPageView(this);
    // Edits would reach neither the printer nor the file, since both are fed from m_pages.
    Text->setReadOnly(true);
    Text->setPlainText(pages.text());
    Print = new QPushButton(QStringLiteral("Yazdır"), this);
    Save = new QPushButton(QStringLiteral("Kaydet"), this);
    Close = new QPushButton(QStringLiteral("Kapat"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Print);
    buttons->addWidget(Save);
    buttons->addStretch();
    buttons->addWidget(Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addLayout(buttons);
    connect(Print, &QPushButton::clicked, this, &TextPreview::PrintClick);
    connect(Save, &QPushButton::clicked, this, &TextPreview::SaveClick);
    connect(Close, &QPushButton::clicked, this, &QDialog::reject);
}

void TextPreview::show(const TextPages& pages, const QString& name, QWidget* parent)
{
    // The dialog and its child widgets are destroyed when this function returns, after the modal
    // run.
    TextPreview preview(pages, name, parent);
    ui::runModal(preview);
}

void TextPreview::PrintClick() { Printing::print(m_pages.pageModel(m_name)); }

void TextPreview::SaveClick()
{
    QFileDialog dialog(this, QStringLiteral("Metin dosyası olarak kaydet"), QDir::currentPath(),
                       QStringLiteral("Metin dosyaları (*.txt);;Tüm dosyalar (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets one: "liste" is saved as "liste.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(sys::fileNameFrom(m_name) + QStringLiteral(".txt"));
    if (ui::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The result can be ignored here, as saveTo() has already shown the error.
    saveTo(dialog.selectedFiles().first());
}

bool TextPreview::saveTo(const QString& path)
{
    if (!sys::writeFileAtomically(path, m_pages.fileBytes())) {
        ui::Dialogs::error(QStringLiteral("Dosya yazılamadı : ") + path);
        return false;
    }
    return true;
}

} // namespace report
