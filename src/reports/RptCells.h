#pragma once

#include <QString>
#include <array>

namespace velmora::reports {

class ReportGrid;

// The label/value table of one block of a detail report: rows 0 to 10,
// column 0 the label, column 1 the value. A report fills the rows of one
// record, appends them to the grid, and leaves row 0 as the heading of the
// next block. Each fill starts with an empty table, so the heading value of
// a report's first block is empty whatever an earlier report left.
class RptCells {
public:
    static constexpr int kRows = 11;

    void setLabel(int row, const QString& text);
    void setValue(int row, const QString& text);
    void set(int row, const QString& label, const QString& value);
    QString label(int row) const;
    QString value(int row) const;

    // Appends rows first..last to the grid, each as label TAB value.
    void appendRows(ReportGrid& grid, int first, int last) const;

private:
    std::array<QString, kRows> m_labels;
    std::array<QString, kRows> m_values;
};

}  // namespace velmora::reports
