#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::reports {

// The text cells of a report: a number of columns and rows of plain text,
// built before anything is shown or printed. Every row holds exactly
// columnCount() cells; a cell nobody wrote is empty.
class ReportGrid {
public:
    ReportGrid() = default;
    ReportGrid(int columns, int rows);

    int columnCount() const { return m_columns; }
    int rowCount() const { return int(m_rows.size()); }

    // Changing the column count keeps the text of the columns that remain.
    void setColumnCount(int columns);
    // A smaller count drops the rows beyond it; the rows that remain keep
    // their text, new rows are empty.
    void setRowCount(int rows);

    // Out-of-range cells read as empty and ignore writes.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    // Appends one row from its text with a tab between the cells of
    // consecutive columns; cells beyond the last column are dropped.
    void addItem(const QString& tabbedText);
    // Appends one row from its cells.
    void addRow(const QStringList& cells);
    void addRow(QStringList&& cells);

    const QStringList& row(int row) const { return m_rows.at(row); }
    const QList<QStringList>& rows() const { return m_rows; }
    // Every row as its cells joined by tabs.
    QStringList tabbedRows() const;

private:
    int m_columns = 0;
    QList<QStringList> m_rows;
};

}  // namespace velmora::reports
