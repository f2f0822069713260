#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "reports/ReportDefinition.h"
#include "reports/ReportTable.h"
#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::reports {

class ReportGrid;

// The column headings a report's grid shows in its title rows: the
// schedule and standings layouts head their columns in row 2, beside the
// date (which is no heading: that field stays empty). Empty for the other
// layouts.
QStringList gridHeadings(const ReportDefinition& def, const ReportGrid& grid);

// A grid as shown, as a table: the grid's headings, and every row after
// the title rows with its cells as they are, one cell a field.
ReportTable gridTable(const ReportDefinition& def, const ReportGrid& grid);

// The table to export of a report filled for a selection: the report's own
// table where it has one (read from the database again, see
// ReportDefinition::table), otherwise the grid's. When result fails the
// table is not to be written.
struct ExportRun {
    ReportTable table;
    store::StoreResult result;
};
ExportRun exportTable(const ReportDefinition& def, const store::Database& db,
                      const QStringList& selection, const ReportGrid& grid);

// How a CSV file begins: plain UTF-8, or with the byte order mark that
// spreadsheets on Windows need to read it as UTF-8 rather than as their
// own code page ("Zoë" stays "Zoë").
enum class CsvEncoding { Utf8, Utf8WithByteOrderMark };

// The table as CSV: its heading line where it has headings, then its rows.
QByteArray csvText(const ReportTable& table, CsvEncoding encoding = CsvEncoding::Utf8);

// Writes the table as CSV into the file at path, whole or not at all (see
// CsvWriter::writeFile). On failure returns false with the reason in
// *error, and leaves no file behind.
bool writeCsvFile(const ReportTable& table, const QString& path, QString* error = nullptr,
                  CsvEncoding encoding = CsvEncoding::Utf8);

// The path with ".csv" added when its file name has no extension
// ("Standings" gives "Standings.csv"; "Standings.txt" stays).
QString withCsvExtension(const QString& path);

}  // namespace velmora::reports
