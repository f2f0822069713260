#include "reports/PrintMetrics.h"

#include <QFontMetricsF>
#include <QPageSize>

#include "reports/ReportPrinter.h"

namespace velmora::reports {

namespace {

// The average character width of a font as printers have long measured it:
// the widths of the lower-case letters and the space weighted by how often
// they occur in English text. Newer font files state an average over all
// their glyphs, which comes out a quarter wider for Arial's look-alikes and
// would push the date and page columns off the paper; this weighting gives
// the same columns whichever Arial the system has.
qreal averageCharacterWidth(const QFontMetricsF& fm)
{
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56, 71,  31, 10, 18, 3,  18, 2, 166};
    qreal sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * fm.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * fm.horizontalAdvance(QChar(u' '));
    return sum / 1000.0;
}

constexpr qreal kPdfMarginMm = 10;

}  // namespace

PrintMetrics::PrintMetrics(const QPageLayout& page, int resolution)
    : m_resolution(resolution > 0 ? resolution : 1200),
      m_printable(page.paintRectPixels(m_resolution).size()),
      m_device(1, 1, QImage::Format_Mono)
{
    const int dotsPerMeter = qRound(m_resolution / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

QFont PrintMetrics::font(qreal size, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const PrintMetrics::Font& PrintMetrics::fontOf(qreal size, bool bold) const
{
    for (const Font& f : m_fonts)
        if (f.size == size && f.bold == bold)
            return f;
    const QFont qf = font(size, bold);
    const QFontMetricsF fm(qf, &m_device);
    m_fonts.append({size, bold, averageCharacterWidth(fm), fm.lineSpacing(), fm.ascent(), fm});
    return m_fonts.last();
}

qreal PrintMetrics::columnWidth(qreal size, bool bold) const
{
    return fontOf(size, bold).columnWidth;
}

qreal PrintMetrics::textWidth(const QString& text, qreal size, bool bold) const
{
    if (text.isEmpty())
        return 0;
    return fontOf(size, bold).metrics.horizontalAdvance(text);
}

qreal PrintMetrics::lineSpacing(qreal size, bool bold) const
{
    return fontOf(size, bold).lineSpacing;
}

qreal PrintMetrics::ascent(qreal size, bool bold) const
{
    return fontOf(size, bold).ascent;
}

QPageLayout reportPageLayout(const QPageLayout& page, bool pdf)
{
    QPageLayout out = page;
    out.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = out.minimumMargins();
    QMarginsF m = out.margins();
    const qreal floorLeft = qMax(minimum.left(), pdf ? kPdfMarginMm : 0.0);
    const qreal floorTop = qMax(minimum.top(), pdf ? kPdfMarginMm : 0.0);
    const qreal floorRight = qMax(minimum.right(), pdf ? kPdfMarginMm : 0.0);
    const qreal floorBottom = qMax(minimum.bottom(), pdf ? kPdfMarginMm : 0.0);
    m.setLeft(qMax(m.left(), floorLeft));
    m.setTop(qMax(m.top(), floorTop));
    m.setRight(qMax(m.right(), floorRight));
    m.setBottom(qMax(m.bottom(), floorBottom));
    out.setMargins(m);
    return out;
}

QPageLayout defaultReportPage()
{
    return reportPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {},
                                        QPageLayout::Millimeter),
                            true);
}

const PrintMetrics& ReportPrinter::metrics() const
{
    // Kept to the end of the run: its fonts must not be freed after the
    // application object, so it is never destroyed.
    static const auto* page = new PrintMetrics(defaultReportPage(), 1200);
    return *page;
}

void PageCursor::place(qreal lineSpacing)
{
    m_lineHeight = qMax(m_lineHeight, lineSpacing);
}

void PageCursor::endLine(qreal emptySpacing)
{
    m_top += m_lineHeight > 0 ? m_lineHeight : emptySpacing;
    m_lineHeight = 0;
}

void PageCursor::newPage()
{
    m_top = 0;
    m_lineHeight = 0;
}

}  // namespace velmora::reports
