#include "reports/ReportExport.h"

#include "reports/CsvWriter.h"
#include "reports/ReportGrid.h"
#include "store/Database.h"

namespace velmora::reports {

namespace {

CsvWriter csvOf(const ReportTable& table)
{
    CsvWriter csv;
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
    constexpr int kHeadingRow = 2;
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

QByteArray csvText(const ReportTable& table)
{
    return csvOf(table).data();
}

bool writeCsvFile(const ReportTable& table, const QString& path, QString* error)
{
    CsvWriter csv = csvOf(table);
    const bool written = csv.writeFile(path);
    if (error)
        *error = csv.errorString();
    return written;
}

}  // namespace velmora::reports
