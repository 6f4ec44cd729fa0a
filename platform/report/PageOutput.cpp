#include "platform/report/PageOutput.h"

#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

// Registers a font file of the system's DejaVu set once; the family it
// holds, or the plain family name when the file is not there.
QString registeredFamily(const QString& file, const QString& fallback)
{
    static QHash<QString, QString> families;
    auto it = families.find(file);
    if (it != families.end())
        return *it;
    QString family = fallback;
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file;
    if (QFile::exists(path)) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!names.isEmpty())
            family = names.first();
    }
    families.insert(file, family);
    return family;
}

void registerBoldFaces()
{
    registeredFamily(QStringLiteral("DejaVuSans-Bold.ttf"), QStringLiteral("DejaVu Sans"));
    registeredFamily(QStringLiteral("DejaVuSansMono-Bold.ttf"), QStringLiteral("DejaVu Sans Mono"));
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

class PageDrawer {
public:
    PageDrawer(QPainter& painter, double dpi) : m_painter(painter), m_scale(dpi / 25.4) {}

    void draw(const Page& page)
    {
        for (const PageBox& b : page.boxes) {
            if (b.shaded)
                m_painter.fillRect(rect(b.rect), QColor(225, 225, 225));
            m_painter.setPen(pen(0.2));
            m_painter.drawRect(rect(b.rect));
        }
        for (const PageLine& l : page.lines) {
            m_painter.setPen(pen(l.width));
            m_painter.drawLine(QLineF(l.line.p1() * m_scale, l.line.p2() * m_scale));
        }
        m_painter.setPen(Qt::black);
        for (const PageText& t : page.texts)
            drawText(t);
    }

private:
    QRectF rect(const QRectF& mm) const
    {
        return QRectF(mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale);
    }
    QPen pen(double widthMm) const { return QPen(Qt::black, widthMm * m_scale); }

    // A text wider than its place is drawn smaller rather than cut, so that
    // no figure loses digits; only far too long texts are cut at the end.
    // Fixed-pitch lines keep their size, or their columns would not line up.
    void drawText(const PageText& t)
    {
        QFont font(fontFamily(t.monospace));
        font.setBold(t.bold);
        font.setPointSizeF(t.size);
        const QRectF target = rect(t.rect);
        for (double size = t.size; !t.monospace && size > t.size * 0.6; size *= 0.95) {
            font.setPointSizeF(size);
            if (QFontMetricsF(font, m_painter.device()).horizontalAdvance(t.text) <= target.width())
                break;
        }
        m_painter.setFont(font);
        m_painter.drawText(target, int(alignment(t.align) | Qt::AlignVCenter | Qt::TextSingleLine), t.text);
    }

    QPainter& m_painter;
    double m_scale;
};

class SystemPrinter : public Printing::Backend {
public:
    bool print(const PageModel& model, const QString& title) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            ui::Dialogs::error(QStringLiteral("Tanımlı bir yazıcı bulunamadı; yazdırılamadı."));
            return false;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(sys::fileNameFrom(title));
        preparePrinter(printer, model);
        if (!paintPages(model, printer)) {
            ui::Dialogs::error(QStringLiteral("Yazıcıya gönderilemedi : ") + info.printerName());
            return false;
        }
        return true;
    }
};

SystemPrinter g_systemPrinter;
Printing::Backend* g_printing = &g_systemPrinter;

void setPaper(QPagedPaintDevice& device, const PageModel& model)
{
    const bool landscape = model.paper.width() > model.paper.height();
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
}

} // namespace

QString fontFamily(bool monospace)
{
    registerBoldFaces();
    return monospace ? registeredFamily(QStringLiteral("DejaVuSansMono.ttf"), QStringLiteral("DejaVu Sans Mono"))
                     : registeredFamily(QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVu Sans"));
}

void preparePrinter(QPrinter& printer, const PageModel& model)
{
    printer.setFullPage(true);
    setPaper(printer, model);
}

bool paintPages(const PageModel& model, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageDrawer drawer(painter, device.logicalDpiX());
    for (int i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        drawer.draw(model.pages[i]);
    }
    return painter.end();
}

bool writePdf(const PageModel& model, const QString& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(QCoreApplication::applicationName());
        setPaper(writer, model);
        if (!paintPages(model, writer))
            return false;
    }
    return sys::writeFileAtomically(path, buffer.data());
}

bool Printing::print(const PageModel& model, const QString& title) { return g_printing->print(model, title); }

void Printing::setBackend(Backend* backend) { g_printing = backend ? backend : &g_systemPrinter; }

CapturedPrints::CapturedPrints() : m_previous(g_printing) { Printing::setBackend(this); }

CapturedPrints::~CapturedPrints() { Printing::setBackend(m_previous == this ? nullptr : m_previous); }

bool CapturedPrints::print(const PageModel& model, const QString& title)
{
    m_jobs.append({model, title});
    return true;
}

} // namespace report
