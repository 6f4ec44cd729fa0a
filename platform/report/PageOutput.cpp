#include "platform/report/PageOutput.h"

#include "platform/report/PdfJoin.h"
#include "platform/sys/Parallel.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LockedWait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <algorithm>
#include <unordered_map>

namespace report {

namespace {

// Registers a font file of the system's DejaVu set; the family it holds,
// or the plain family name when the file is not there.
QString registeredFamily(const QString& file, const QString& fallback)
{
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file;
    if (!QFile::exists(path))
        return fallback;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return names.isEmpty() ? fallback : names.first();
}

struct ReportFonts {
    QString sans, mono;
};

// The families, registered once with their bold faces; pages drawn on
// several threads read them.
const ReportFonts& reportFonts()
{
    static const ReportFonts fonts = [] {
        registeredFamily(QStringLiteral("DejaVuSans-Bold.ttf"), QStringLiteral("DejaVu Sans"));
        registeredFamily(QStringLiteral("DejaVuSansMono-Bold.ttf"), QStringLiteral("DejaVu Sans Mono"));
        return ReportFonts{registeredFamily(QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVu Sans")),
                           registeredFamily(QStringLiteral("DejaVuSansMono.ttf"), QStringLiteral("DejaVu Sans Mono"))};
    }();
    return fonts;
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

// A text as QPainter::drawText(rect, flags, text) lays out a single line:
// shaped once, its size kept, so that a text met again in the same font is
// drawn without shaping it anew.
struct ShapedText {
    ShapedText(const QString& text, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction)
        : layout(singleLine(text), font, device)
    {
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000); // the painter's width for a line that never wraps
        line.setPosition(QPointF(0, 0));
        height = line.ascent() + line.descent();
        width = line.naturalTextWidth();
        layout.endLayout();
        // A tab measures as far as its tab stop though it prints as a space.
        fitWidth = layout.text() == text ? width : QFontMetricsF(font, device).horizontalAdvance(text);
    }

    // One line: line breaks and tabs print as spaces; of a text with
    // length variants, the first.
    static QString singleLine(const QString& text)
    {
        QString line = text.section(QChar(0x9c), 0, 0);
        for (QChar& c : line)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                c = QLatin1Char(' ');
        return line;
    }

    QTextLayout layout;
    double width = 0, height = 0;
    double fitWidth = 0; // what the text is measured by against its place
};

// The texts of the pages by font and text, for one device.
class ShapedTexts {
public:
    ShapedTexts(QPaintDevice* device, Qt::LayoutDirection direction) : m_device(device), m_direction(direction) {}

    // Most texts of a book recur (names, headings); amounts rarely do. The
    // texts are kept in two generations: when the recent one is full it
    // becomes the older one and the texts met in neither since are let go,
    // while a recurring text moves up whenever it is met again. A small
    // store stays warm in memory; a large one costs more to fill than
    // shaping the few texts it would have spared.
    const ShapedText& get(const QString& text, bool monospace, bool bold, double size)
    {
        const Key key{text, size, bold, monospace};
        if (const auto it = m_recent.find(key); it != m_recent.end())
            return it->second;
        Texts::node_type met = m_older.extract(key);
        if (m_recent.size() >= GENERATION) {
            m_older = std::move(m_recent);
            m_recent = Texts();
        }
        if (met)
            return m_recent.insert(std::move(met)).position->second;
        return m_recent.try_emplace(key, text, font(monospace, bold, size), m_device, m_direction).first->second;
    }

private:
    struct Key {
        QString text;
        double size;
        bool bold, monospace;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return qHashMulti(0, k.text, k.size, k.bold, k.monospace); }
    };

    QFont font(bool monospace, bool bold, double size)
    {
        const Key key{{}, size, bold, monospace};
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            QFont f(fontFamily(monospace));
            f.setBold(bold);
            f.setPointSizeF(size);
            it = m_fonts.try_emplace(key, f).first;
        }
        return it->second;
    }

    using Texts = std::unordered_map<Key, ShapedText, KeyHash>;
    static constexpr size_t GENERATION = 1500;

    QPaintDevice* m_device;
    Qt::LayoutDirection m_direction;
    Texts m_recent, m_older;
    std::unordered_map<Key, QFont, KeyHash> m_fonts;
};

class PageDrawer {
public:
    PageDrawer(QPainter& painter, double dpi)
        : m_painter(painter), m_scale(dpi / 25.4), m_texts(painter.device(), painter.layoutDirection())
    {
    }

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
        const QRectF target = rect(t.rect);
        const ShapedText* shaped = &m_texts.get(t.text, t.monospace, t.bold, t.size);
        for (double size = t.size * 0.95; !t.monospace && shaped->fitWidth > target.width() && size > t.size * 0.6;
             size *= 0.95)
            shaped = &m_texts.get(t.text, t.monospace, t.bold, size);
        if (!shaped->layout.text().isEmpty())
            place(*shaped, target, alignment(t.align));
    }

    // Placed as QPainter::drawText(rect, flags, text) places a single line
    // centred upright, and cut at the place's edges only when it does not
    // fit there.
    void place(const ShapedText& shaped, const QRectF& r, Qt::Alignment align)
    {
        // The clip is judged by the text's width, the place by its advance.
        const auto xoff = [&](double width) {
            return align & Qt::AlignRight ? r.width() - width : align & Qt::AlignHCenter ? (r.width() - width) / 2 : 0.0;
        };
        const double yoff = (r.height() - shaped.height) / 2;
        const bool clip =
            !r.contains(QRectF(r.x() + xoff(shaped.width), r.y() + yoff, shaped.width, shaped.height));
        if (clip) {
            m_painter.save();
            m_painter.setClipRect(r, Qt::IntersectClip);
        }
        const QTextLine line = shaped.layout.lineAt(0);
        line.draw(&m_painter, QPointF(r.x() + xoff(line.horizontalAdvance()), r.y() + yoff));
        if (clip)
            m_painter.restore();
    }

    QPainter& m_painter;
    double m_scale;
    ShapedTexts m_texts;
};

class SystemPrinter : public Printing::Backend {
public:
    bool print(const PageModel& model) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            ui::Dialogs::error(QStringLiteral("Tanımlı bir yazıcı bulunamadı; yazdırılamadı."));
            return false;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(sys::fileNameFrom(model.name));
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

// Pages a writer of the PDF writes side by side with others at the least.
constexpr qsizetype PAGES_PER_PART = 100;

bool paintPages(const PageModel& model, QPagedPaintDevice& device, qsizetype from, qsizetype to)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageDrawer drawer(painter, device.logicalDpiX());
    for (qsizetype i = from; i < to; ++i) {
        if (i > from)
            device.newPage();
        drawer.draw(model.pages[i]);
    }
    return painter.end();
}

// The pages from one up to another written as a PDF file; empty when the
// writer refuses.
QByteArray pdfOfPages(const PageModel& model, qsizetype from, qsizetype to, const QString& creator)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(creator);
        setPaper(writer, model);
        if (!paintPages(model, writer, from, to))
            return {};
    }
    return buffer.data();
}

} // namespace

QString fontFamily(bool monospace) { return monospace ? reportFonts().mono : reportFonts().sans; }

void preparePrinter(QPrinter& printer, const PageModel& model)
{
    printer.setFullPage(true);
    setPaper(printer, model);
}

bool paintPages(const PageModel& model, QPagedPaintDevice& device)
{
    return paintPages(model, device, 0, model.pages.size());
}

bool writePdf(const PageModel& model, const QString& path)
{
    // A long document is written in parts side by side, each by a writer of
    // its own on a thread of its own, and the parts joined into one file.
    const qsizetype pages = model.pages.size();
    const QString creator = QCoreApplication::applicationName();
    fontFamily(); // the fonts registered here, before the threads ask for them
    const std::vector<QByteArray> pdfs = sys::inParts(
        pages, PAGES_PER_PART, [&](qsizetype from, qsizetype to) { return pdfOfPages(model, from, to, creator); });
    if (std::any_of(pdfs.begin(), pdfs.end(), [](const QByteArray& pdf) { return pdf.isEmpty(); }))
        return false;
    QByteArray pdf = pdfs.size() == 1 ? pdfs[0] : joinPdfs(pdfs);
    // Should the parts not join, the document is written in one.
    if (pdf.isEmpty())
        pdf = pdfOfPages(model, 0, pages, creator);
    return !pdf.isEmpty() && sys::writeFileAtomically(path, pdf);
}

bool Printing::print(const PageModel& model)
{
    ui::checkNoLockHeld(QStringLiteral("print: ") + model.name);
    return g_printing->print(model);
}

void Printing::setBackend(Backend* backend) { g_printing = backend ? backend : &g_systemPrinter; }

CapturedPrints::CapturedPrints() : m_previous(g_printing) { Printing::setBackend(this); }

CapturedPrints::~CapturedPrints() { Printing::setBackend(m_previous == this ? nullptr : m_previous); }

bool CapturedPrints::print(const PageModel& model)
{
    m_jobs.append({model});
    return true;
}

} // namespace report
