#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>

#include "store/ReportStatements.h"

namespace velmora::store {
class ReportQuery;
}

namespace velmora::reports {

class ReportGrid;
struct ReportTable;

// The counts of one block, total or player, whatever the table: as many
// 32-bit whole numbers as the table has count slots.
using SlotCounts = QVarLengthArray<qint32, 24>;

// Where one count slot comes from in a statistics row.
struct CountSource {
    enum class Add {
        Value,   // the stored count ("07" adds 7)
        Thrice,  // three times the stored count (whole innings as outs)
        Flag,    // 1 when the yes/no column is set
        One,     // 1 for every row (appearances)
    };
    QString column;  // empty for Add::One
    Add add = Add::Value;
};

// What the statistics reports of one table share: the table, the source of
// each count slot in slot order, and how summed counts become the report's
// statistics line (the figures are computed from those counts).
struct StatisticsKind {
    QString table;  // "tbBatting"
    QList<CountSource> sources;
    std::function<QString(const SlotCounts& counts)> line;
    // The fields of that line as plain numbers, and their headings: the
    // columns of the report's table for a spreadsheet.
    std::function<QStringList(const SlotCounts& counts)> fields;
    QStringList fieldHeadings;
    // Called with every row read, before its counts are added; unset for
    // most kinds (see pitchingKindFromRows()).
    std::function<void(const store::ReportQuery& row)> takeRow;

    SlotCounts zeroCounts() const { return SlotCounts(sources.size(), 0); }
};

// The batting, pitching and fielding kinds. The pitching line scales the
// earned run average to the league's game length.
StatisticsKind battingKind();
StatisticsKind pitchingKind(int leagueInnings);
StatisticsKind fieldingKind();
// The pitching kind for rows that carry the league's game length in a
// column LeagueInnings (the store's statistics rows and sums): no query of
// its own.
StatisticsKind pitchingKindFromRows();

// The counts of a kind as the store's statements sum them, in slot order.
QList<store::reportStatements::SummedCount> summedCounts(const StatisticsKind& kind);

// Reads the counts of the current row of a query into its slots. The columns
// are found once, when the reader is made; a column the query lacks adds
// nothing.
class CountReader {
public:
    CountReader(const store::ReportQuery& rows, const StatisticsKind& kind);
    // Adds the current row's counts into counts, slot by slot.
    void addTo(SlotCounts& counts) const;

private:
    const store::ReportQuery& m_rows;
    QList<CountSource::Add> m_adds;
    QList<int> m_columns;
};

// How a report groups its rows into blocks, and what it appends around
// them.
struct BlockLayout {
    // A block is a run of consecutive rows with the same value here.
    QString blockColumn;
    enum class Heading {
        RosterName,  // the player's name from his roster row, or his key without one
        Value,       // the block's value itself (a game text, a roster key)
    };
    Heading heading = Heading::Value;
    // Within a block, a sub-block is a run of rows with the same value here
    // (the position); each gets a row of four blanks and the value, and the
    // line of its own counts. Empty: no sub-blocks, a block's line closes it.
    QString subBlockColumn;
    // Label of the block's summed line, shown when the block had more than
    // one sub-block ("Player Totals").
    QString subTotalLabel;
    // Every row's notes are shown: after the row's counts are added, or
    // with sub-blocks after the sub-block's line.
    bool notes = false;
    // The row that closes every block.
    QString separator;
    // Rows before "Grand Totals", and after the grand line.
    QStringList beforeGrandTotals;
    QStringList afterGrandTotals;
};

// The one routine of every statistics report: walks the rows of the query
// in order, sums each row's counts into its sub-block, block and the grand
// total, and appends the block headings, sub-block rows, note rows, lines,
// sub-totals, separators and the grand totals to the grid. Rows without
// any query row add nothing. The query must hold the columns the layout
// names and, for roster-name headings, the roster name columns.
//
// With a table, also sets its headings and adds one row per block: the
// block's heading as the grid shows it, its team, with sub-blocks the
// sub-block values (positions) joined by ", ", then the fields of the
// block's summed line, and its keys the block values (roster keys, game
// texts). The grand totals have no row there: their fields are the
// table's totals. The query must then hold the column Team.
//
// With gridRows false nothing is appended to the grid: only the table is
// made (a report read for a spreadsheet or a web page).
void appendStatisticsBlocks(ReportGrid& grid, store::ReportQuery& rows, const StatisticsKind& kind,
                            const BlockLayout& layout, ReportTable* table = nullptr, bool gridRows = true);

// The player's roster name from the roster name columns of the store's
// statistics statements (RosterFound, RosterFirstName, ...), or the key
// when the roster row is missing.
QString rosterNameOf(const store::ReportQuery& rows, const QString& key);

}  // namespace velmora::reports
