/*
 * Turns a filled report into a table of headings and rows and writes it as CSV. exportTable uses
 * the report's own table reader when there is one, under a read scope so that a failed read fails
 * the export. Otherwise it derives the table from the grid through gridTable and gridHeadings.
 * csvText and writeCsvFile both build their CSV through csvOf.
 */
#include "reports/ReportExport.h"

#include <QFileInfo>

#include "reports/CsvWriter.h"
#include "reports/ReportGrid.h"
#include "store/Database.h"

namespace velmora::reports {

namespace {

CsvWriter csvOf(const ReportTable& table, CsvEncoding encoding)
{
    CsvWriter csv;
    // The byte order mark goes in before any row, so it opens the output.
    if (encoding == CsvEncoding::Utf8WithByteOrderMark)
        csv.addByteOrderMark();
    // Layouts without headings write no heading line, so their CSV starts with the first data row.
    if (!table.header.isEmpty())
        csv.addRow(table.header);
    for (const QStringList& row : table.rows)
        csv.addRow(row);
    return csv;
}

}  // namespace

QStringList gridHeadings(const ReportDefinition& def, const ReportGrid& grid)
{
    if (def.layout != ReportDefinition::Layout::ScheduleColumns
        && def.layout != ReportDefinition::Layout::StandingsColumns)
        return {};
    // Row 2 is the last of the 4 title rows that the schedule and standings layouts start with.
    constexpr int kHeadingRow = 2;
    // A grid with 3 rows or fewer gives no headings, which keeps the row() call, an at() lookup,
    // within range.
    if (grid.rowCount() <= kHeadingRow)
        return {};
    QStringList headings = grid.row(kHeadingRow);
    // The first column's heading place shows the "as of" date.
    if (!headings.isEmpty())
        headings.first().clear();
    for (QString& h : headings)
        h = h.trimmed();
    return headings;
}

ReportTable gridTable(const ReportDefinition& def, const ReportGrid& grid)
{
    ReportTable table;
    table.header = gridHeadings(def, grid);
    const QList<QStringList>& rows = grid.rows();
    // Drops the title rows: with 4 title rows and 10 grid rows, rows 4 to 9 become the table's 6
    // rows. A grid holding only title rows gives an empty table.
    if (rows.size() > def.titleRowCount())
        table.rows = rows.mid(def.titleRowCount());
    return table;
}

ExportRun exportTable(const ReportDefinition& def, const store::Database& db,
                      const QStringList& selection, const ReportGrid& grid)
{
    ExportRun run;
    if (def.table) {
        // A read that failed is the export's failure, not fewer rows.
        const store::ReadScope reads(db);
        run.result = def.table(db, selection, run.table);
        if (run.result.ok())
            run.result = reads.firstFailure();
    } else {
        run.table = gridTable(def, grid);
    }
    return run;
}

QByteArray csvText(const ReportTable& table, CsvEncoding encoding)
{
    return csvOf(table, encoding).data();
}

bool writeCsvFile(const ReportTable& table, const QString& path, QString* error,
                  CsvEncoding encoding)
{
    CsvWriter csv = csvOf(table, encoding);
    const bool written = csv.writeFile(path);
    // The writer's error text is copied out whether or not the write succeeded.
    if (error)
        *error = csv.errorString();
    return written;
}

QString withCsvExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A leading dot names a hidden file, not an extension.
    if (name.isEmpty() || name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + QStringLiteral(".csv");
}

}  // namespace velmora::reports
