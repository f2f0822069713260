/*
 * Keeps a report's cells as a list of string lists. Every row is padded with empty cells or cut to
 * m_columns, so each row holds exactly that many cells after any call.
 */
#include "reports/ReportGrid.h"

namespace velmora::reports {

// The column count is set first, so the rows added next get that many cells.
ReportGrid::ReportGrid(int columns, int rows)
{
    setColumnCount(columns);
    setRowCount(rows);
}

void ReportGrid::setColumnCount(int columns)
{
    // A negative count is clamped to zero. Each existing row is padded with empty cells or cut
    // from its end.
    m_columns = qMax(0, columns);
    for (QStringList& r : m_rows) {
        while (r.size() < m_columns)
            r.append(QString());
        while (r.size() > m_columns)
            r.removeLast();
    }
}

void ReportGrid::setRowCount(int rows)
{
    rows = qMax(0, rows);
    // Shrinking drops the rows at the end; growing appends rows of m_columns empty cells.
    if (rows < m_rows.size()) {
        m_rows.resize(rows);
        return;
    }
    m_rows.reserve(rows);
    while (m_rows.size() < rows) {
        QStringList empty;
        for (int c = 0; c < m_columns; ++c)
            empty.append(QString());
        m_rows.append(std::move(empty));
    }
}

QString ReportGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return {};
    return m_rows.at(row).at(column);
}

void ReportGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    m_rows[row][column] = text;
}

void ReportGrid::addItem(const QString& tabbedText)
{
    // Empty parts are kept: "a\t\tb" gives three cells, which addRow then pads or cuts.
    addRow(tabbedText.split(QLatin1Char('\t')));
}

void ReportGrid::addRow(const QStringList& cells)
{
    // Extra cells are dropped: 5 cells added to a 3-column grid keep only the first 3.
    QStringList r = cells.mid(0, m_columns);
    while (r.size() < m_columns)
        r.append(QString());
    m_rows.append(std::move(r));
}

void ReportGrid::addRow(QStringList&& cells)
{
    // A list of the right size is moved in without a copy; any other size goes through the copying
    // overload to be padded or cut.
    if (cells.size() != m_columns) {
        addRow(static_cast<const QStringList&>(cells));
        return;
    }
    m_rows.append(std::move(cells));
}

QStringList ReportGrid::tabbedRows() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const QStringList& r : m_rows)
        out.append(r.join(QLatin1Char('\t')));
    return out;
}

}  // namespace velmora::reports
