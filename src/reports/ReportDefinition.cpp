/*
 * Runs a report definition against the database and lists a selector's entries. runReport sizes a
 * grid from the definition's columns and title rows. It then lets build write the whole grid, or
 * calls titles and then fill. Reads are checked through a read scope, and buildReport keeps only
 * the resulting grid.
 */
#include "reports/ReportDefinition.h"

#include "reports/ReportFormats.h"
#include "reports/ReportGrid.h"
#include "store/Database.h"
#include "store/RecordSet.h"

namespace velmora::reports {

ReportGrid buildReport(const ReportDefinition& def, const store::Database& db,
                       const QStringList& selection, const QDate& today)
{
    return runReport(def, db, selection, today).grid;
}

ReportRun runReport(const ReportDefinition& def, const store::Database& db,
                    const QStringList& selection, const QDate& today)
{
    // Starts with columnCount columns and titleRowCount empty rows (3 for LabelValue, 4 for the
    // other layouts), and a default result.
    ReportRun run{ReportGrid(def.columnCount(), def.titleRowCount()), {}};
    // Every read of the report is checked: a read that failed makes the
    // report fail with its reason, never an empty or a shortened report.
    const store::ReadScope reads(db);
    // When build is set, titles and fill are not called; either of those two may be unset.
    if (def.build) {
        run.result = def.build(db, selection, asOfText(today), run.grid);
    } else {
        if (def.titles)
            def.titles(run.grid, selection, asOfText(today));
        if (def.fill)
            def.fill(db, selection, run.grid);
    }
    // A build's own failure is kept; only when the build succeeded does the scope's first failed
    // read become the result.
    if (run.result.ok())
        run.result = reads.firstFailure();
    return run;
}

QStringList selectorEntries(const ReportDefinition& def, int index, const store::Database& db,
                            const QStringList& selection)
{
    if (index < 0 || index >= def.selectors.size())
        return {};
    const ReportDefinition::Selector& s = def.selectors.at(index);
    if (!s.listSql)
        return s.fixedEntries;
    QVariantList binds;
    // Binds only the choices made before this selector, in chain order. For index 2 with selection
    // {league, team, x}, it binds league and team to the query's two ? placeholders.
    for (int i = 0; i < index && i < selection.size(); ++i)
        binds.append(selection.at(i));
    store::RecordSet rs = store::RecordSet::snapshot(db, s.listSql(db.engine()), binds);
    QStringList entries;
    entries.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        entries.append(rs.text(s.listColumn));
    return entries;
}

}  // namespace velmora::reports
