#include "reports/QtReportPrinter.h"

#include <QPrinter>

namespace velmora::reports {

namespace {

// Sets the printer's margins for a report and returns the page to measure.
PrintMetrics preparePage(QPrinter* printer)
{
    if (!printer)
        return PrintMetrics(defaultReportPage(), 1200);
    const QPageLayout page = reportPageLayout(printer->pageLayout(),
                                              printer->outputFormat() == QPrinter::PdfFormat);
    printer->setPageLayout(page);
    return PrintMetrics(printer->pageLayout(), printer->resolution());
}

}  // namespace

QtReportPrinter::QtReportPrinter(QPrinter* printer)
    : m_printer(printer), m_metrics(preparePage(printer)),
      m_lastSpacing(m_metrics.lineSpacing(8, true))
{
}

QtReportPrinter::~QtReportPrinter()
{
    // A print that stopped early still hands over what it placed.
    if (m_begun && !m_ended)
        m_painter.end();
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
    m_cursor.newPage();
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
    m_cursor.newPage();
}

void QtReportPrinter::printText(int column, const QString& text, qreal size, bool bold)
{
    draw(m_metrics.columnX(column, size, bold), text, size, bold);
}

void QtReportPrinter::printTextAt(qreal x, const QString& text, qreal size, bool bold)
{
    draw(x, text, size, bold);
}

void QtReportPrinter::draw(qreal x, const QString& text, qreal size, bool bold)
{
    if (!begin())
        return;
    const qreal spacing = m_metrics.lineSpacing(size, bold);
    // A line that would run off the bottom goes on the next page, as a
    // printer does on its own. The print routine's page rule keeps a page
    // well inside; this only guards against a page set up too short.
    if (m_cursor.lineIsEmpty() && m_cursor.top() > 0
        && m_cursor.top() + spacing > m_metrics.printableHeight()) {
        newPage();
        if (m_failed)
            return;
    }
    m_painter.setFont(PrintMetrics::font(size, bold));
    m_painter.drawText(QPointF(x, m_cursor.top() + m_metrics.ascent(size, bold)), text);
    m_cursor.place(spacing);
    m_lastSpacing = spacing;
}

void QtReportPrinter::newLine()
{
    if (!begin())
        return;
    m_cursor.endLine(m_lastSpacing);
}

bool QtReportPrinter::drawPicture(const PictureDrawer& draw)
{
    if (!begin())
        return false;
    if (!m_cursor.lineIsEmpty())
        newLine();
    const qreal top = m_cursor.top();
    const QRectF area(0, top, m_metrics.printableWidth(), m_metrics.printableHeight() - top);
    if (area.height() <= 0)
        return false;
    m_painter.save();
    draw(m_painter, area, m_metrics.resolution() / 72.0);
    m_painter.restore();
    // Nothing more fits on the page.
    m_cursor.endLine(area.height());
    return true;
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
