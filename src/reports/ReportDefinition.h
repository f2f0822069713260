#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "reports/Chart.h"
#include "reports/GridRules.h"
#include "reports/ReportGrid.h"
#include "reports/ReportTable.h"
#include "store/ReportStatements.h"
#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::reports {

class ReportGrid;

// Everything that makes one report window different from another: its
// band, its selection lists and their queries, its grid layout, how it is
// printed and how its rows are built. One window class and one print
// routine run every definition.
struct ReportDefinition {
    // The four grid layouts: which columns, and how many title rows a fill
    // starts with.
    enum class Layout {
        LabelValue,        // 2 columns, 3 title rows
        ScheduleColumns,   // 3 columns, 4 title rows
        StandingsColumns,  // 5 columns, 4 title rows
        StatisticsLine,    // 1 column, 4 title rows
    };
    enum class CloseButton { Cancel, Close };

    // One selection list of the chain (cboLeague, cboTeam, ...).
    struct Selector {
        QString objectName;  // "cboLeague"
        QString caption;     // its label on the band, "Teams By League :"
        // Query of the list's entries (the column listColumn of each row, in
        // the order returned), as the store builds it for the engine; its ?
        // placeholders take the earlier choices of the chain, in order.
        // Unset when the list has fixed entries.
        store::reportStatements::Builder listSql;
        QString listColumn;
        QStringList fixedEntries;
    };

    // A fixed text of the printed page, such as the heading line.
    struct PrintText {
        int column = 2;
        QString text;
        qreal size = 8;
    };
    // A grid column printed at a print column of the body.
    struct PrintColumn {
        int gridColumn = 0;
        int printColumn = 2;
    };
    struct PrintLayout {
        int firstRow = 2;            // rows before it appear only in the page header
        int separatorBreakAt = 55;   // rows on the page from which a "___" row ends it
        bool rowLimit = true;        // a page holds at most 67 body rows
        int pageColumn = 110;        // "Page n"
        int dateColumn = 100;        // date of printing
        QList<PrintText> heading;    // printed under the header, then an empty line
        QList<PrintColumn> body;
        // Lines of figures (the statistics lines) print one figure a
        // column, each figure at the right of its column, with each heading
        // over its own figure's column in place of the heading texts above.
        // No headings: the report has no such lines.
        struct FigureColumns {
            // A line of the report's figures at their narrowest (every count
            // of three digits): where its first figure begins and the blanks
            // after each. A column is as wide as its widest figure in the
            // report, so a four-digit count widens it for every line.
            QString sample;
            QStringList headings;    // one for each figure of the line, in order
            qreal headingSize = 8;
        };
        FigureColumns figures;
    };

    // Writes the title cells of rows 0 to 2 of a fresh grid.
    using Titles = std::function<void(ReportGrid& grid, const QStringList& selection,
                                      const QString& asOf)>;
    // The report's own reading of the database: appends its rows to the
    // grid for the selection (one value per selector, in chain order).
    using Fill = std::function<void(const store::Database& db, const QStringList& selection,
                                    ReportGrid& grid)>;
    // A report whose title rows come from the database, or that rewrites a
    // work table before it reads it back, builds its whole grid here in
    // place of titles and fill: from the layout's empty title rows, with
    // "as of " + today's date. It returns the outcome of its writes; on a
    // failure the database keeps what it held before and the grid is not
    // shown.
    using Build = std::function<store::StoreResult(const store::Database& db,
                                                   const QStringList& selection,
                                                   const QString& asOf, ReportGrid& grid)>;

    // The report as a table for a spreadsheet: one row per record (league,
    // team, field, player, game, standings row; for the statistics and
    // leaders reports one row per player, game or team with one column per
    // figure), one column per field under a heading, read for the
    // selection as the fill or build reads it. Returns the outcome of the
    // build's writes, if any; on a failure the table is not to be used.
    // Unset: the grid's rows are the table (see exportTable).
    using Table = std::function<store::StoreResult(const store::Database& db,
                                                   const QStringList& selection,
                                                   ReportTable& table)>;

    // The charts of the report filled for a selection, shown by the
    // window's Chart button: the standings race and the runs scored and
    // allowed beside the standings, a player's batting average beside his
    // batting season by game. The grid is the window's last fill. Unset
    // for a report without charts.
    using Charts = std::function<QList<Chart>(const store::Database& db, const QStringList& selection,
                                              const ReportGrid& grid)>;

    QString formName;                // "frmRptTeams"
    QColor band;                     // colour of the title band Shape1
    QString bandCaption;             // Label1 of a report without selectors
    QList<Selector> selectors;
    Layout layout = Layout::LabelValue;
    QList<int> columnWidths;         // twips
    HeightRule heightRule = HeightRule::Standard;
    int loadGridHeight = 0;          // twips set at load (0: sized only by fills)
    // The selector whose empty text stops a fill (-1: the last one).
    int emptyTestSelector = -1;
    // Label/value, schedule and standings reports hide the grid while they
    // fill; the statistics reports reopen the database instead.
    bool hideGridOnFill = true;
    bool reopenOnFill = false;
    // The grid shows lines laid out in columns of characters (the
    // statistics lines and their heading): a fixed-pitch font, so headings
    // stand over their figures, and a column as wide as its longest line.
    bool fixedPitch = false;
    // Selectors (by index, after the first) disabled by every activation.
    QList<int> disabledOnActivate;
    CloseButton closeButton = CloseButton::Cancel;
    PrintLayout print;
    Titles titles;
    Fill fill;
    Build build;
    Table table;
    Charts charts;

    int columnCount() const { return int(columnWidths.size()); }
    // Rows a fill starts with, the title rows of the layout.
    int titleRowCount() const { return layout == Layout::LabelValue ? 3 : 4; }
};

// Builds the report's grid for a selection: the layout's title rows with
// "as of " + today's date, then the rows the report reads from the
// database. A query without rows leaves only the title rows. Never fails;
// a failing query reports through the store's failure handler and adds no
// rows.
ReportGrid buildReport(const ReportDefinition& def, const store::Database& db,
                       const QStringList& selection, const QDate& today);

// As buildReport, with the outcome of a report that writes before it reads
// (the leaders reports refill their work table). When result fails, the
// grid holds what was built before the failure and is not to be shown.
struct ReportRun {
    ReportGrid grid;
    store::StoreResult result;
};
ReportRun runReport(const ReportDefinition& def, const store::Database& db,
                    const QStringList& selection, const QDate& today);

// The entries of the selector at index for the earlier choices of the
// chain (selection holds at least index values). An unknown index gives no
// entries.
QStringList selectorEntries(const ReportDefinition& def, int index, const store::Database& db,
                            const QStringList& selection);

}  // namespace velmora::reports
