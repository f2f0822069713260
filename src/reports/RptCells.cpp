/*
 * Keeps label and value texts for rows 0 to kRows-1 and copies ranges of them into a ReportGrid as
 * two-cell rows; rows outside that range are ignored when set and read as empty.
 */
#include "reports/RptCells.h"

#include "reports/ReportGrid.h"

namespace velmora::reports {

namespace {
bool inRange(int row)
{
    return row >= 0 && row < RptCells::kRows;
}
}  // namespace

void RptCells::setLabel(int row, const QString& text)
{
    if (inRange(row))
        m_labels[row] = text;
}

void RptCells::setValue(int row, const QString& text)
{
    if (inRange(row))
        m_values[row] = text;
}

void RptCells::set(int row, const QString& label, const QString& value)
{
    setLabel(row, label);
    setValue(row, value);
}

QString RptCells::label(int row) const
{
    return inRange(row) ? m_labels[row] : QString();
}

QString RptCells::value(int row) const
{
    return inRange(row) ? m_values[row] : QString();
}

void RptCells::appendRows(ReportGrid& grid, int first, int last) const
{
    // A first below 0 starts at row 0 and a last beyond row 10 stops there; a first after last
    // appends nothing.
    for (int r = qMax(0, first); r <= last && r < kRows; ++r)
        grid.addRow({m_labels[r], m_values[r]});
}

}  // namespace velmora::reports
