/*
 * Builds the batting, pitching and fielding statistics kinds and the one routine that walks a
 * query's rows into blocks. A kind lists its count sources in slot order and holds closures that
 * turn summed slot counts into a report line or plain fields. CountReader looks up each source's
 * column once, then adds the current row's counts by that source's add rule.
 * appendStatisticsBlocks zeroes a per-row record, fills it through the reader, and adds it into
 * the sub-block, block and grand sums. Blocks close only when the key changes, so rows must arrive
 * grouped by those columns.
 */
#include "reports/StatisticsBlocks.h"

#include <memory>

#include "reports/GridRules.h"
#include "reports/ReportFormats.h"
#include "reports/ReportGrid.h"
#include "reports/ReportTable.h"
#include "reports/StatisticsFigures.h"
#include "store/ReportQuery.h"

namespace velmora::reports {

namespace {

// Copies the first min(kSlots, c.size()) slots into the fixed counts type; any further slots of
// out keep what Counts' own construction gives them.
template <class Counts>
Counts typed(const SlotCounts& c)
{
    Counts out;
    for (int i = 0; i < Counts::kSlots && i < c.size(); ++i)
        out[i] = c[i];
    return out;
}

CountSource value(const char* column)
{
    return {QString::fromLatin1(column), CountSource::Add::Value};
}

CountSource flag(const char* column)
{
    return {QString::fromLatin1(column), CountSource::Add::Flag};
}

// Sums slot by slot over the shorter of the two lengths; extra slots of into stay unchanged.
void add(SlotCounts& into, const SlotCounts& from)
{
    for (int i = 0; i < into.size() && i < from.size(); ++i)
        into[i] += from[i];
}

}  // namespace

// The figures are recomputed from the summed counts in both closures, so a block's averages are
// ratios of its totals, not averages of its rows' averages.
StatisticsKind battingKind()
{
    StatisticsKind k;
    k.table = QStringLiteral("tbBatting");
    // In the order of BattingSlot.
    for (const char* c : {"Innings", "AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC",
                          "GO", "FO", "K", "Runs", "RBI", "SB", "CS"})
        k.sources.append(value(c));
    k.line = [](const SlotCounts& c) {
        const BattingCounts b = typed<BattingCounts>(c);
        return formatBattingLine(b, computeBattingFigures(b));
    };
    k.fields = [](const SlotCounts& c) {
        const BattingCounts b = typed<BattingCounts>(c);
        return battingFields(b, computeBattingFigures(b));
    };
    k.fieldHeadings = battingFieldHeadings();
    return k;
}

// The first slot is Innings counted three times (as outs), with Thirds beside it; the figures add
// the two to get total outs, so 13 innings and 2 thirds give 39 + 2 = 41 outs.
StatisticsKind pitchingKind(int leagueInnings)
{
    StatisticsKind k;
    k.table = QStringLiteral("tbPitching");
    // In the order of PitchingSlot.
    k.sources = {{QStringLiteral("Innings"), CountSource::Add::Thrice},
               value("Thirds"),
               flag("START"),
               flag("CompleteGame"),
               flag("Win"),
               flag("Loss"),
               flag("Save"),
               flag("BlownSave")};
    for (const char* c : {"Runs", "ER", "B1", "B2", "B3", "HR", "SO", "BB", "HBP", "GO", "FO", "OBE",
                          "WP", "Balks"})
        k.sources.append(value(c));
    // A source with no column that adds one for every row read, giving the appearances slot.
    k.sources.append({QString(), CountSource::Add::One});
    k.line = [leagueInnings](const SlotCounts& c) {
        const PitchingCounts p = typed<PitchingCounts>(c);
        return formatPitchingLine(p, computePitchingFigures(p, leagueInnings));
    };
    k.fields = [leagueInnings](const SlotCounts& c) {
        const PitchingCounts p = typed<PitchingCounts>(c);
        return pitchingFields(p, computePitchingFigures(p, leagueInnings));
    };
    k.fieldHeadings = pitchingFieldHeadings();
    return k;
}

// The counter is shared, so every copy of the kind's closures sees what takeRow wrote last. Each
// row overwrites it, so lines use the LeagueInnings of the last row read. A line made before any
// row sees 0, which makes the ERA 0.
StatisticsKind pitchingKindFromRows()
{
    // The rows tell the length; the lines are made after their rows are read.
    auto innings = std::make_shared<int>(0);
    // Reuses the table, sources and headings of the pitching kind, then replaces its closures with
    // ones that read the shared counter.
    StatisticsKind k = pitchingKind(0);
    k.line = [innings](const SlotCounts& c) {
        const PitchingCounts p = typed<PitchingCounts>(c);
        return formatPitchingLine(p, computePitchingFigures(p, *innings));
    };
    k.fields = [innings](const SlotCounts& c) {
        const PitchingCounts p = typed<PitchingCounts>(c);
        return pitchingFields(p, computePitchingFigures(p, *innings));
    };
    k.takeRow = [innings](const store::ReportQuery& row) {
        *innings = row.integer(row.column("LeagueInnings"));
    };
    return k;
}

StatisticsKind fieldingKind()
{
    StatisticsKind k;
    k.table = QStringLiteral("tbFielding");
    k.sources = {value("ASSISTS"), value("PUTOUTS"), value("Errors")};
    k.line = [](const SlotCounts& c) {
        const FieldingCounts f = typed<FieldingCounts>(c);
        return formatFieldingLine(f, fieldingAverage(f));
    };
    k.fields = [](const SlotCounts& c) {
        const FieldingCounts f = typed<FieldingCounts>(c);
        return fieldingFields(f, fieldingAverage(f));
    };
    k.fieldHeadings = fieldingFieldHeadings();
    return k;
}

// Maps each add rule to the store's sum of the same meaning, keeping slot order; Add::One becomes
// Sum::Rows with its empty column.
QList<store::reportStatements::SummedCount> summedCounts(const StatisticsKind& kind)
{
    using store::reportStatements::Sum;
    QList<store::reportStatements::SummedCount> counts;
    for (const CountSource& s : kind.sources) {
        switch (s.add) {
        case CountSource::Add::Value:
            counts.append({s.column, Sum::Value});
            break;
        case CountSource::Add::Thrice:
            counts.append({s.column, Sum::Thrice});
            break;
        case CountSource::Add::Flag:
            counts.append({s.column, Sum::Flag});
            break;
        case CountSource::Add::One:
            counts.append({s.column, Sum::Rows});
            break;
        }
    }
    return counts;
}

// Each source's column index is resolved here once; Add::One stores -1 and is never read.
CountReader::CountReader(const store::ReportQuery& rows, const StatisticsKind& kind) : m_rows(rows)
{
    for (const CountSource& s : kind.sources) {
        m_adds.append(s.add);
        m_columns.append(s.add == CountSource::Add::One ? -1 : rows.column(s.column));
    }
}

// Thrice turns a stored 4 into 12 outs; Flag adds 1 for any non-zero value, so a stored 2 still
// adds 1; One adds 1 without reading a column.
void CountReader::addTo(SlotCounts& counts) const
{
    for (int i = 0; i < m_columns.size() && i < counts.size(); ++i) {
        switch (m_adds.at(i)) {
        case CountSource::Add::Value:
            counts[i] += m_rows.integer(m_columns.at(i));
            break;
        case CountSource::Add::Thrice:
            counts[i] += 3 * m_rows.integer(m_columns.at(i));
            break;
        case CountSource::Add::Flag:
            counts[i] += m_rows.integer(m_columns.at(i)) != 0 ? 1 : 0;
            break;
        case CountSource::Add::One:
            counts[i] += 1;
            break;
        }
    }
}

// A RosterFound of 0 means no roster row matched, so the block keeps its key as its heading.
QString rosterNameOf(const store::ReportQuery& rows, const QString& key)
{
    if (rows.integer(rows.column("RosterFound")) == 0)
        return key;
    return rosterName(rows.text("RosterFirstName"), rows.text("RosterInitial"),
                      rows.text("RosterLastName"));
}

void appendStatisticsBlocks(ReportGrid& grid, store::ReportQuery& rows, const StatisticsKind& kind,
                            const BlockLayout& layout, ReportTable* table, bool gridRows)
{
    // Without grid rows (a table alone) no line is laid out at all.
    auto put = [&](QStringList&& cells) {
        if (gridRows)
            grid.addRow(std::move(cells));
    };
    auto putLine = [&](const SlotCounts& counts) {
        if (gridRows)
            grid.addRow({kind.line(counts)});
    };
    const int blockColumn = rows.column(layout.blockColumn);
    const int teamColumn = table ? rows.column("Team") : -1;
    if (table) {
        // The sub-block column's name gets an "s" appended ("Position" becomes "Positions"). Rows,
        // keys and totals are cleared, so a reused table holds only this report.
        table->header = QStringList{layout.blockColumn, QStringLiteral("Team")};
        if (!layout.subBlockColumn.isEmpty())
            table->header.append(layout.subBlockColumn + QLatin1Char('s'));
        table->header += kind.fieldHeadings;
        table->rows.clear();
        table->keys.clear();
        table->totals.clear();
    }
    const bool subBlocks = !layout.subBlockColumn.isEmpty();
    const int subColumn = subBlocks ? rows.column(layout.subBlockColumn) : -1;
    const int notesColumn = layout.notes ? rows.column("Notes") : -1;
    const CountReader reader(rows, kind);

    // Three running sums: sub is reset in closeSub, block on each new block, and grand never.
    SlotCounts block = kind.zeroCounts();
    SlotCounts sub = kind.zeroCounts();
    SlotCounts grand = kind.zeroCounts();
    QString blockKey;
    QString subKey;
    bool blockOpen = false;
    bool subOpen = false;
    int subBlockCount = 0;
    QStringList pendingNotes;  // with sub-blocks: shown after the sub-block's line
    QStringList tableRow;      // the block's row of the table: its heading, team, sub-blocks
    QStringList subValues;

    auto noteRows = [gridRows](ReportGrid& into, const QString& notes) {
        if (!gridRows)
            return;
        into.addRow({QStringLiteral("  ")});
        into.addRow({QStringLiteral("Notes - ")});
        addNoteLines(into, int(notes.size()), notes, NoteStyle::StatisticsLine);
    };
    // Writes the sub-block's line, then the notes held back for it, and resets its sum for the
    // next sub-block.
    auto closeSub = [&] {
        if (!subOpen)
            return;
        putLine(sub);
        for (const QString& n : std::as_const(pendingNotes))
            noteRows(grid, n);
        pendingNotes.clear();
        sub = kind.zeroCounts();
        subOpen = false;
    };
    // With only one sub-block, its line already equals the block's, so the sub-total label and
    // block line appear only from two sub-blocks on. The table row is added whether or not grid
    // rows are written.
    auto closeBlock = [&] {
        if (!blockOpen)
            return;
        if (subBlocks) {
            closeSub();
            if (subBlockCount > 1) {
                put({layout.subTotalLabel});
                putLine(block);
            }
        } else {
            putLine(block);
        }
        put({layout.separator});
        if (table) {
            if (subBlocks)
                tableRow.append(subValues.join(QStringLiteral(", ")));
            tableRow += kind.fields(block);
            table->rows.append(tableRow);
        }
        blockOpen = false;
    };

    // Reused for every row and zeroed first, because addTo adds into it rather than setting it.
    SlotCounts record = kind.zeroCounts();
    while (rows.next()) {
        // Runs before any close, so the pitching lines made when a block closes already see this
        // row's league length.
        if (kind.takeRow)
            kind.takeRow(rows);
        const QString key = rows.text(blockColumn);
        const QString subValue = subBlocks ? rows.text(subColumn) : QString();
        // Checked before the block test, so a sub-block's line and notes come out before the
        // block's totals. Either a new block key or a new sub value ends it.
        if (subOpen && (key != blockKey || subValue != subKey))
            closeSub();
        // Blocks follow consecutive equal keys only, so a key that comes back later opens a second
        // block and a second table row with the same key.
        if (!blockOpen || key != blockKey) {
            closeBlock();
            const QString heading = layout.heading == BlockLayout::Heading::RosterName
                                        ? rosterNameOf(rows, key)
                                        : key;
            put({heading});
            if (table) {
                tableRow = {heading, rows.text(teamColumn)};
                table->keys.append(key);
                subValues.clear();
            }
            blockKey = key;
            block = kind.zeroCounts();
            subBlockCount = 0;
            blockOpen = true;
        }
        // The grid shows the sub value untrimmed after four blanks; the table keeps it trimmed for
        // joining.
        if (subBlocks && !subOpen) {
            put({QStringLiteral("    ") + subValue});
            subValues.append(subValue.trimmed());
            subKey = subValue;
            subOpen = true;
            ++subBlockCount;
        }

        std::fill(record.begin(), record.end(), 0);
        reader.addTo(record);
        add(block, record);
        add(sub, record);
        add(grand, record);

        // Without sub-blocks, a row's notes follow at once; with them, they wait until the
        // sub-block's line in closeSub.
        if (notesColumn >= 0) {
            const QString notes = rows.text(notesColumn);
            if (!notes.isEmpty()) {
                if (subBlocks)
                    pendingNotes.append(notes);
                else
                    noteRows(grid, notes);
            }
        }
    }
    // With no rows, nothing is appended; a table keeps its header but has no rows, keys or totals.
    if (!blockOpen)
        return;
    // No key change follows the last block, so it is closed here.
    closeBlock();
    for (const QString& r : layout.beforeGrandTotals)
        put({r});
    put({QStringLiteral("Grand Totals")});
    putLine(grand);
    // The grand totals go only into the table's totals, never into its rows.
    if (table)
        table->totals = kind.fields(grand);
    for (const QString& r : layout.afterGrandTotals)
        put({r});
}

}  // namespace velmora::reports
