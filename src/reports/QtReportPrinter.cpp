#include "reports/QtReportPrinter.h"

#include <QFontMetricsF>
#include <QPrinter>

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

}  // namespace

QtReportPrinter::QtReportPrinter(QPrinter* printer) : m_printer(printer) {}

QtReportPrinter::~QtReportPrinter()
{
    // A print that stopped early still hands over what it placed.
    if (m_begun && !m_ended)
        m_painter.end();
}

QFont QtReportPrinter::font(qreal size, bool bold) const
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

qreal QtReportPrinter::lineHeight(qreal size, bool bold) const
{
    return QFontMetricsF(font(size, bold), m_printer).lineSpacing();
}

bool QtReportPrinter::begin()
{
    if (m_begun || m_failed)
        return !m_failed;
    if (!m_printer || !m_painter.begin(m_printer)) {
        m_failed = true;
        return false;
    }
    m_begun = true;
    m_columnWidth = averageCharacterWidth(QFontMetricsF(font(8, true), m_printer));
    m_y = 0;
    return true;
}

void QtReportPrinter::newPage()
{
    if (!begin())
        return;
    if (!m_printer->newPage()) {
        m_failed = true;
        return;
    }
    m_y = 0;
    m_lineHeight = 0;
}

void QtReportPrinter::printText(int column, const QString& text, qreal size, bool bold)
{
    if (!begin())
        return;
    const QFont f = font(size, bold);
    const QFontMetricsF fm(f, m_printer);
    // A line that would run off the bottom goes on the next page, as a
    // printer does on its own.
    if (m_lineHeight == 0 && m_y > 0
        && m_y + fm.lineSpacing() > m_painter.viewport().height()) {
        newPage();
        if (m_failed)
            return;
    }
    m_painter.setFont(f);
    m_painter.drawText(QPointF(column * m_columnWidth, m_y + fm.ascent()), text);
    m_lineHeight = qMax(m_lineHeight, fm.lineSpacing());
    m_lastSize = size;
    m_lastBold = bold;
}

void QtReportPrinter::newLine()
{
    if (!begin())
        return;
    m_y += m_lineHeight > 0 ? m_lineHeight : lineHeight(m_lastSize, m_lastBold);
    m_lineHeight = 0;
}

void QtReportPrinter::endDoc()
{
    // A document with nothing placed on it is not sent at all.
    if (!m_begun || m_ended)
        return;
    m_ended = true;
    if (!m_painter.end())
        m_failed = true;
}

}  // namespace velmora::reports
