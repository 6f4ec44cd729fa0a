#include "platform/office/WorkbookReader.h"

#include <QFile>
#include <QStringList>
#include <minizip/unzip.h>
#include <pugixml.hpp>

namespace office {

namespace {

// One member of the zip file, whole; empty when it is missing.
QByteArray member(unzFile zip, const char* name)
{
    QByteArray data;
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return data;
    char buffer[8192];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, got);
    unzCloseCurrentFile(zip);
    return data;
}

// The text of a string item: its own <t>, or the runs of rich text.
QString itemText(const pugi::xml_node& item)
{
    if (pugi::xml_node t = item.child("t"))
        return QString::fromUtf8(t.text().get());
    QString text;
    for (pugi::xml_node run : item.children("r"))
        text += QString::fromUtf8(run.child("t").text().get());
    return text;
}

// "B12" -> row 12, column 2.
QPair<int, int> cellPosition(const QString& ref)
{
    int column = 0, i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        column = column * 26 + (ref.at(i++).toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), column};
}

} // namespace

SheetCells SheetCells::read(const QString& path)
{
    SheetCells sheet;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return sheet;
    const QByteArray strings = member(zip, "xl/sharedStrings.xml");
    const QByteArray cells = member(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);

    QStringList shared;
    pugi::xml_document stringDoc;
    if (!strings.isEmpty() && stringDoc.load_buffer(strings.constData(), size_t(strings.size())))
        for (pugi::xml_node si : stringDoc.child("sst").children("si"))
            shared << itemText(si);

    pugi::xml_document doc;
    if (cells.isEmpty() || !doc.load_buffer(cells.constData(), size_t(cells.size())))
        return sheet;
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            const QString type = QString::fromUtf8(c.attribute("t").value());
            QString text;
            if (type == QLatin1String("s"))
                text = shared.value(c.child("v").text().as_int());
            else if (type == QLatin1String("inlineStr"))
                text = itemText(c.child("is"));
            else
                text = QString::fromUtf8(c.child("v").text().get());
            sheet.m_cells.insert(cellPosition(QString::fromUtf8(c.attribute("r").value())), text);
        }
    return sheet;
}

int SheetCells::rowCount() const
{
    return m_cells.isEmpty() ? 0 : m_cells.lastKey().first;
}

} // namespace office
