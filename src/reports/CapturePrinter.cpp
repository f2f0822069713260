/*
 * Records what a report sends to the printer as lines tagged with their page number. printText
 * gathers texts into the pending line and newLine stores it. newPage and endDoc store a pending
 * line that has texts before they act, so that line keeps the page it was printed on.
 */
#include "reports/CapturePrinter.h"

namespace velmora::reports {

QString CapturePrinter::Line::textAt(int column) const
{
    for (const Text& t : texts)
        if (t.column == column)
            return t.text;
    return {};
}

// The pending line is stored while m_page still holds its page; a pending line without texts is
// dropped here rather than stored as an empty line.
void CapturePrinter::newPage()
{
    if (!m_current.texts.isEmpty())
        newLine();
    ++m_page;
    ++m_newPages;
    m_current.page = m_page;
}

void CapturePrinter::printText(int column, const QString& text, qreal size, bool bold)
{
    m_current.page = m_page;
    m_current.texts.append({column, text, size, bold});
}

void CapturePrinter::newLine()
{
    m_current.page = m_page;
    m_lines.append(m_current);
    m_current = Line{m_page, {}};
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
    *this = CapturePrinter();
}

}  // namespace velmora::reports
