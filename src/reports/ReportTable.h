#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::reports {

// A report as a table for a spreadsheet: the column headings (empty where
// the report has none) and the rows, one text a field. Figures are plain
// numbers ("7", "0.3333"), without the leading zeros and blanks of the
// printed lines.
struct ReportTable {
    QStringList header;
    QList<QStringList> rows;
    // Not written to a spreadsheet: the stored key of each row where the
    // report has one (a player's roster key, a game's text), in row order,
    // and the fields of the report's grand totals line where it has one.
    QStringList keys;
    QStringList totals;

    bool operator==(const ReportTable&) const = default;
};

}  // namespace velmora::reports
