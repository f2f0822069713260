/*
 * Records report output as positioned lines and pictures instead of printing it. Texts gather in a
 * pending line, each measured by the print metrics. newLine asks the page cursor for the line's
 * top, ends the line with the spacing of the last font used, and keeps it with its height.
 * newPage, drawPicture and endDoc first close a pending line that holds text, so no text is lost
 * or moved onto another page.
 */
#include "support/CapturePrinter.h"

#include <QPainter>

namespace velmora::reports {

// Returns the first text at that column; texts placed by printTextAt carry column -1.
QString CapturePrinter::Line::textAt(int column) const
{
    for (const Text& t : texts)
        if (t.column == column)
            return t.text;
    return {};
}

// Before any text is printed, an empty line is as high as 8-point bold type.
CapturePrinter::CapturePrinter(const QPageLayout& page, int resolution)
    : m_metrics(page, resolution), m_lastSpacing(m_metrics.lineSpacing(8, true))
{
}

void CapturePrinter::newPage()
{
    if (!m_current.texts.isEmpty())
        newLine();
    ++m_page;
    ++m_newPages;
    m_cursor.newPage();
    m_current = Line{m_page, {}, 0, 0};
}

void CapturePrinter::printText(int column, const QString& text, qreal size, bool bold)
{
    m_current.page = m_page;
    const qreal x = m_metrics.columnX(column, size, bold);
    m_current.texts.append({column, text, size, bold, x, m_metrics.textWidth(text, size, bold)});
    m_lastSpacing = m_metrics.lineSpacing(size, bold);
    m_cursor.place(m_lastSpacing);
}

void CapturePrinter::printTextAt(qreal x, const QString& text, qreal size, bool bold)
{
    m_current.page = m_page;
    m_current.texts.append({-1, text, size, bold, x, m_metrics.textWidth(text, size, bold)});
    m_lastSpacing = m_metrics.lineSpacing(size, bold);
    m_cursor.place(m_lastSpacing);
}

void CapturePrinter::newLine()
{
    m_current.page = m_page;
    // The top is read before endLine, so the height is how far endLine moved the cursor.
    m_current.top = m_cursor.top();
    m_cursor.endLine(m_lastSpacing);
    m_current.height = m_cursor.top() - m_current.top;
    m_lines.append(m_current);
    m_current = Line{m_page, {}, m_cursor.top(), 0};
}

bool CapturePrinter::drawPicture(const PictureDrawer& draw)
{
    if (!m_current.texts.isEmpty())
        newLine();
    const qreal top = m_cursor.top();
    const QRectF area(0, top, m_metrics.printableWidth(), m_metrics.printableHeight() - top);
    if (area.height() <= 0)
        return false;
    // The image holds a tenth of the device pixels, so an area 9000 units wide gives a 900-pixel
    // image. The painter is scaled and shifted so that the drawer paints in page coordinates. The
    // last argument is device units per point, about 16.7 at 1200 dpi.
    constexpr qreal kScale = 0.1;
    QImage image(qMax(1, qRound(area.width() * kScale)), qMax(1, qRound(area.height() * kScale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    painter.translate(-area.topLeft());
    draw(painter, area, m_metrics.resolution() / 72.0);
    painter.end();
    m_pictures.append({m_page, area, image});
    m_cursor.endLine(area.height());
    return true;
}

void CapturePrinter::endDoc()
{
    if (!m_current.texts.isEmpty())
        newLine();
    m_ended = true;
}

QList<CapturePrinter::Line> CapturePrinter::page(int number) const
{
    QList<Line> out;
    for (const Line& l : m_lines)
        if (l.page == number)
            out.append(l);
    return out;
}

void CapturePrinter::clear()
{
    m_cursor = PageCursor();
    m_lines.clear();
    m_pictures.clear();
    m_current = Line();
    m_page = 1;
    m_newPages = 0;
    m_ended = false;
    m_lastSpacing = m_metrics.lineSpacing(8, true);
}

}  // namespace velmora::reports
