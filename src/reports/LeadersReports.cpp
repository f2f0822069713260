/*
 * Builds the batting, pitching and fielding leaders reports from one table of setups. Each
 * LeadersSetup names a work table, the summed count columns and figure columns it keeps, and
 * function pointers that give the figures' SQL and turn a stored row back into a printed line and
 * table fields. refillOf turns a setup into the statement that refills the work table. build picks
 * the category, reads the ranked rows (refilling first when the read does not fill the table
 * itself), and writes a title, a date, a heading and three grid rows per player. definition wraps
 * build in report callbacks that look their setup up again by form name, as do the public
 * functions at the end.
 */
#include "reports/LeadersReports.h"

#include "reports/ReportGrid.h"
#include "reports/StatisticsBlocks.h"
#include "reports/StatisticsFigures.h"
#include "reports/StatisticsReports.h"
#include "store/Database.h"
#include "store/LeadersTables.h"
#include "store/ReportQuery.h"

namespace velmora::reports {

namespace {

// A whole-number column of a work table and the count slot it holds.
struct CountColumn {
    // Name of the column in the work table, also used to find that column in the rows build reads
    // back.
    const char* column;
    // Index into SlotCounts; sum() spells it as the summed column "c<slot>".
    int slot;
};

// What one leaders report reads, writes and shows.
struct LeadersSetup {
    QString formName;
    QString subject;      // "Batting", in the title
    QString workTable;    // "tbBatLeaders"
    store::reportStatements::Lines lines;  // the table of game lines
    QString categoryCaption;
    QColor band;
    QString gridHeading;
    QString separator;
    ReportDefinition::PrintLayout print;
    QList<LeaderCategory> categories;
    QList<CountColumn> counts;   // summed counts the table keeps
    QStringList figureColumns;   // then the figures of those sums
    // Only pitching sets this; refillOf then splices in the engine's league-innings expression and
    // binds the league.
    bool needsLeagueInnings = false;
    // refillOf and build both call this with 0 and use only its summed counts and zero counts.
    StatisticsKind (*kind)(int leagueInnings);
    // The figure columns' values as the engine computes them from the summed counts
    // (slot i named ci), with the league's game length as innings: the
    // same formulas in the same order of operations, so the same doubles.
    QStringList (*figuresSql)(const QString& innings);
    // The statistics line of a stored row: the counts as read back into
    // their slots, and the row's figure columns by index.
    QString (*line)(const SlotCounts& counts, const store::ReportQuery& row,
                    const QList<int>& figures);
    // The same line's fields as plain numbers, and their headings.
    QStringList (*fields)(const SlotCounts& counts, const store::ReportQuery& row,
                          const QList<int>& figures);
    // Headings of fields(); build puts them after "Player" and "Team" in the table header.
    QStringList (*fieldHeadings)();
};

// Copies the slots into a typed count set, up to the smaller of Counts::kSlots and c.size(); any
// slot past c's end keeps the value a default-constructed Counts gives it.
template <class Counts>
Counts typed(const SlotCounts& c)
{
    Counts out;
    for (int i = 0; i < Counts::kSlots && i < c.size(); ++i)
        out[i] = c[i];
    return out;
}

// ---- Batting ----------------------------------------------------------------

StatisticsKind batKind(int)
{
    // Batting figures do not depend on game length, so the league innings are ignored.
    return battingKind();
}

// Slot i of the summed counts in the engine's fill, and a fraction of two
// whole numbers as C++ divides them (in doubles; 0 for a divisor below
// least).
QString sum(int slot)
{
    // Slot 3, for example, gives "c3", the name of that slot's sum within the fill.
    return QStringLiteral("c%1").arg(slot);
}

QString ratioSql(const QString& numerator, const QString& divisor, const char* least)
{
    // Arguments are numerator, divisor, least; for ("h", "c1", "1") this gives CASE WHEN c1 >= 1
    // THEN CAST(h AS DOUBLE PRECISION) / (c1) ELSE 0.0 END. The cast comes before the division so
    // the engine divides in floating point, not in whole numbers.
    return QStringLiteral("CASE WHEN %2 >= %3 THEN CAST(%1 AS DOUBLE PRECISION) / (%2) "
                          "ELSE 0.0 END")
        .arg(numerator, divisor, QLatin1String(least));
}

// See computeBattingFigures().
QStringList batFiguresSql(const QString&)
{
    using S = BattingSlot;
    // Hits are the sum of singles, doubles, triples and home runs.
    const QString hits =
        QStringLiteral("(%1 + %2 + %3 + %4)").arg(sum(S::B1), sum(S::B2), sum(S::B3), sum(S::HR));
    // Official at bats: hits plus the OBE, FC, GO, FO and K slots, none of which is a work-table
    // column of its own.
    const QString oab = QStringLiteral("(%1 + %2 + %3 + %4 + %5 + %6)")
                            .arg(hits, sum(S::OBE), sum(S::FC), sum(S::GO), sum(S::FO), sum(S::K));
    // Total bases weight each hit by its bases: 3 singles and 1 home run give 3 + 4 = 7.
    const QString tb = QStringLiteral("(%1 + 2 * %2 + 3 * %3 + 4 * %4)")
                           .arg(sum(S::B1), sum(S::B2), sum(S::B3), sum(S::HR));
    // Order must match figureColumns and batStored's indices: OAB, Hits, TB, then batting average
    // (hits over OAB), on-base ((hits + BB + HBP) over AB) and slugging (TB over AB), each 0 when
    // its divisor is below 1.
    return {oab,
            hits,
            tb,
            ratioSql(hits, oab, "1"),
            ratioSql(QStringLiteral("%1 + %2 + %3").arg(hits, sum(S::BB), sum(S::HBP)), sum(S::AB),
                     "1"),
            ratioSql(tb, sum(S::AB), "1")};
}

// fig holds the row's column indexes in figureColumns order: the first three are read as integers,
// the three averages as reals.
BattingFigures batStored(const store::ReportQuery& row, const QList<int>& fig)
{
    BattingFigures f;
    f.oab = row.integer(fig.at(0));
    f.hits = row.integer(fig.at(1));
    f.tb = row.integer(fig.at(2));
    f.batAvg = row.real(fig.at(3));
    f.obAvg = row.real(fig.at(4));
    f.slug = row.real(fig.at(5));
    return f;
}

QString batLine(const SlotCounts& c, const store::ReportQuery& row, const QList<int>& fig)
{
    return formatBattingLine(typed<BattingCounts>(c), batStored(row, fig));
}

QStringList batFields(const SlotCounts& c, const store::ReportQuery& row, const QList<int>& fig)
{
    return battingFields(typed<BattingCounts>(c), batStored(row, fig));
}

LeadersSetup batting()
{
    using S = BattingSlot;
    LeadersSetup l;
    l.formName = QStringLiteral("frmRptBatLeaders");
    l.subject = QStringLiteral("Batting");
    l.workTable = QStringLiteral("tbBatLeaders");
    l.lines = store::reportStatements::Lines::Batting;
    l.categoryCaption = QStringLiteral("Leader Category");
    l.band = battingBand();
    l.gridHeading = battingGridHeading();
    // 114 underscores form each player's third grid row; the printer treats a row starting with
    // "___" as a separator.
    l.separator = QString(114, QLatin1Char('_'));
    l.print = battingPrintLayout();
    // Three rows a player: the page ends only at a separator row.
    l.print.rowLimit = false;
    // Entry is the text offered in the category list; column is the work-table column the read
    // ranks by, and each one is a count or figure column of this setup.
    l.categories = {
        {"At Bats", "AB"},           {"Official At Bats", "OAB"},   {"Hits", "Hits"},
        {"Batting Average", "BatAvg"}, {"On Base Average", "OBAvg"}, {"Total Bases", "TB"},
        {"Slugging Percentage", "SLG"}, {"Singles", "B1"},          {"Doubles", "B2"},
        {"Triples", "B3"},           {"Home Runs", "HR"},           {"Sacrifices", "SAC"},
        {"Bases On Balls", "BB"},    {"Hit By Pitches", "HBP"},     {"Strikeouts", "K"},
        {"Ground Outs", "GO"},       {"Fly Outs", "FO"},            {"Runs", "Runs"},
        {"RBIs", "RBI"},             {"Stolen Bases", "SB"},        {"Caught Stealing", "CS"}};
    l.counts = {{"Innings", S::Innings}, {"AB", S::AB},   {"B1", S::B1},     {"B2", S::B2},
                {"B3", S::B3},           {"HR", S::HR},   {"BB", S::BB},     {"SAC", S::SAC},
                {"HBP", S::HBP},         {"K", S::K},     {"GO", S::GO},     {"FO", S::FO},
                {"FC", S::FC},           {"Runs", S::Runs}, {"RBI", S::RBI}, {"SB", S::SB},
                {"CS", S::CS}};
    // batStored reads these by position 0 to 5, so this order and batFiguresSql's must stay the
    // same.
    l.figureColumns = {"OAB", "Hits", "TB", "BatAvg", "OBAvg", "SLG"};
    l.kind = batKind;
    l.figuresSql = batFiguresSql;
    l.line = batLine;
    l.fields = batFields;
    l.fieldHeadings = battingFieldHeadings;
    return l;
}

// ---- Pitching ---------------------------------------------------------------

// See computePitchingFigures().
QStringList pitFiguresSql(const QString& innings)
{
    using S = PitchingSlot;
    // Innings are (Outs + Thirds) / 3 in doubles; a sum of 20 gives 6.666....
    const QString outs = QStringLiteral("(%1 + %2)").arg(sum(S::Outs), sum(S::Thirds));
    const QString decisions = QStringLiteral("(%1 + %2)").arg(sum(S::Wins), sum(S::Losses));
    // Order matches figureColumns and pitStored: innings, win percentage (wins over decisions, 0
    // with none), ERA, and hits as the sum of B1, B2, B3 and HR. ERA is 3 × league innings × ER /
    // outs, 0 when outs is 0: 9-inning games, 10 ER and 90 outs give 3 × 9 × 10 / 90 = 3.0.
    return {QStringLiteral("CAST(%1 AS DOUBLE PRECISION) / 3").arg(outs),
            ratioSql(sum(S::Wins), decisions, "1"),
            QStringLiteral("CASE WHEN %1 > 0 THEN CAST(3 AS DOUBLE PRECISION) * %2 * %3 / %1 "
                           "ELSE 0.0 END")
                .arg(outs, innings, sum(S::ER)),
            QStringLiteral("(%1 + %2 + %3 + %4)")
                .arg(sum(S::B1), sum(S::B2), sum(S::B3), sum(S::HR))};
}

// Innings, win percentage and ERA are reals, hits an integer, by position in figureColumns.
PitchingFigures pitStored(const store::ReportQuery& row, const QList<int>& fig)
{
    PitchingFigures f;
    f.innings = row.real(fig.at(0));
    f.winPct = row.real(fig.at(1));
    f.era = row.real(fig.at(2));
    f.hits = row.integer(fig.at(3));
    return f;
}

QString pitLine(const SlotCounts& c, const store::ReportQuery& row, const QList<int>& fig)
{
    return formatPitchingLine(typed<PitchingCounts>(c), pitStored(row, fig));
}

QStringList pitFields(const SlotCounts& c, const store::ReportQuery& row, const QList<int>& fig)
{
    return pitchingFields(typed<PitchingCounts>(c), pitStored(row, fig));
}

LeadersSetup pitching()
{
    using S = PitchingSlot;
    LeadersSetup l;
    l.formName = QStringLiteral("frmRptPitLeaders");
    l.subject = QStringLiteral("Pitching");
    l.workTable = QStringLiteral("tbPitLeaders");
    l.lines = store::reportStatements::Lines::Pitching;
    l.categoryCaption = QStringLiteral("Category");
    l.band = pitchingBand();
    l.gridHeading = pitchingGridHeading();
    l.separator = QString(114, QLatin1Char('_'));
    l.print = pitchingPrintLayout();
    // Every entry's column is one of the counts or figure columns below; "K" and "ERs" are stored
    // from the SO and ER slots.
    l.categories = {
        {"Innings", "Innings"},       {"Appearances", "App"},    {"Games Started", "GS"},
        {"Complete Games", "CG"},     {"Wins", "Wins"},          {"Losses", "Losses"},
        {"Winning Percentage", "WinPct"}, {"Saves", "Saves"},    {"Blown Saves", "Blown"},
        {"Runs", "Runs"},             {"Earned Runs", "ERs"},    {"Earned Run Average", "ERA"},
        {"Hits", "Hits"},             {"Singles", "B1"},         {"Doubles", "B2"},
        {"Triples", "B3"},            {"Home Runs", "HR"},       {"Strikeouts", "K"},
        {"Bases on Balls", "BB"},     {"Hit by Pitches", "HBP"}, {"Ground Outs", "GO"},
        {"Fly Outs", "FO"},           {"On By Errors", "OBE"},   {"Wild Pitches", "WP"},
        {"Balks", "Balks"}};
    l.counts = {{"App", S::Appearances}, {"GS", S::Starts},   {"CG", S::CompleteGames},
                {"Wins", S::Wins},       {"Losses", S::Losses}, {"Saves", S::Saves},
                {"Blown", S::BlownSaves}, {"Runs", S::Runs},  {"ERs", S::ER},
                {"B1", S::B1},           {"B2", S::B2},       {"B3", S::B3},
                {"HR", S::HR},           {"K", S::SO},        {"BB", S::BB},
                {"HBP", S::HBP},         {"GO", S::GO},       {"FO", S::FO},
                {"OBE", S::OBE},         {"WP", S::WP},       {"Balks", S::Balks}};
    l.figureColumns = {"Innings", "WinPct", "ERA", "Hits"};
    // ERA scales by the league's game length, so the fill needs the league.
    l.needsLeagueInnings = true;
    l.kind = pitchingKind;
    l.figuresSql = pitFiguresSql;
    l.line = pitLine;
    l.fields = pitFields;
    l.fieldHeadings = pitchingFieldHeadings;
    return l;
}

// ---- Fielding ---------------------------------------------------------------

StatisticsKind fldKind(int)
{
    return fieldingKind();
}

// See fieldingAverage().
QStringList fldFiguresSql(const QString&)
{
    using S = FieldingSlot;
    // Fielding average is (A + PO) / (A + PO + E), 0 without a chance: 40 putouts, 10 assists and
    // 2 errors give 50 / 52 ≈ 0.9615.
    const QString made = QStringLiteral("(%1 + %2)").arg(sum(S::Assists), sum(S::Putouts));
    return {ratioSql(made, QStringLiteral("%1 + %2").arg(made, sum(S::Errors)), "1")};
}

QString fldLine(const SlotCounts& c, const store::ReportQuery& row, const QList<int>& fig)
{
    return formatFieldingLine(typed<FieldingCounts>(c), row.real(fig.at(0)));
}

QStringList fldFields(const SlotCounts& c, const store::ReportQuery& row, const QList<int>& fig)
{
    return fieldingFields(typed<FieldingCounts>(c), row.real(fig.at(0)));
}

LeadersSetup fielding()
{
    using S = FieldingSlot;
    LeadersSetup l;
    l.formName = QStringLiteral("frmRptFieldingLeaders");
    l.subject = QStringLiteral("Fielding");
    l.workTable = QStringLiteral("tbFieldingLeaders");
    l.lines = store::reportStatements::Lines::Fielding;
    l.categoryCaption = QStringLiteral("Leader Category");
    l.band = fieldingBand();
    l.gridHeading = fieldingGridHeading();
    // Narrower than the other two reports, so a shorter rule.
    l.separator = QString(37, QLatin1Char('_'));
    l.print = fieldingPrintLayout();
    l.categories = {{"PutOuts", "PUTOUTS"},
                    {"Assists", "ASSISTS"},
                    {"Errors", "Errors"},
                    {"Fielding Average", "FieldingAverage"}};
    l.counts = {{"PUTOUTS", S::Putouts}, {"ASSISTS", S::Assists}, {"Errors", S::Errors}};
    l.figureColumns = {"FieldingAverage"};
    l.kind = fldKind;
    l.figuresSql = fldFiguresSql;
    l.line = fldLine;
    l.fields = fldFields;
    l.fieldHeadings = fieldingFieldHeadings;
    return l;
}

const QList<LeadersSetup>& setups()
{
    // Built once on first call; findSetup hands out pointers into this list, which stay valid for
    // the run.
    static const QList<LeadersSetup> all{batting(), pitching(), fielding()};
    return all;
}

const LeadersSetup* findSetup(const QString& formName)
{
    // Case-insensitive match on the form name; the first match is returned.
    for (const LeadersSetup& l : setups())
        if (l.formName.compare(formName, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// What the work table is refilled from, spelt for the connection's engine.
// The pitching leaders' earned run average is scaled to the league's game
// length, read by the engine within the fill (0 for a league without a
// row, as leagueInnings() gives).
store::LeadersTables::Refill refillOf(const store::Database& db, const LeadersSetup& l,
                                      const QString& league)
{
    namespace statements = store::reportStatements;
    // columns and values stay pairwise: each count column takes its plain sum cN, then each figure
    // column takes its expression over those sums.
    store::LeadersTables::Refill r;
    r.table = l.workTable;
    r.source = statements::linesTable(l.lines);
    r.sums = statements::countSums(db.engine(), summedCounts(l.kind(0)));
    for (const CountColumn& c : l.counts) {
        r.columns.append(QString::fromLatin1(c.column));
        r.values.append(sum(c.slot));
    }
    r.columns += l.figureColumns;
    // Setups without league innings get "0", which their figure functions ignore.
    r.values += l.figuresSql(l.needsLeagueInnings ? statements::leagueInningsValue(db.engine())
                                                : QStringLiteral("0"));
    // The league is bound only when the league-innings expression has been spliced in.
    if (l.needsLeagueInnings)
        r.binds.append(league);
    return r;
}

store::StoreResult refill(const store::Database& db, const LeadersSetup& l, const QString& league)
{
    return store::LeadersTables::refill(db, refillOf(db, l, league), league);
}

// With a table, also sets its headings and adds one row per player: his
// roster name, his team and the fields of his line.
store::StoreResult build(const LeadersSetup& l, const store::Database& db,
                         const QStringList& selection, const QString& asOf, ReportGrid& grid,
                         ReportTable* table)
{
    // A missing selection gives an empty string, which matches no category and so ends in the
    // error below.
    const QString league = selection.value(0);
    const QString category = selection.value(1);
    const LeaderCategory* chosen = nullptr;
    // Exact, case-sensitive match against the category list text; the column used for ranking
    // comes from the program's own list, never from the selection.
    for (const LeaderCategory& c : l.categories)
        if (c.entry == category)
            chosen = &c;
    if (!chosen)
        return store::StoreResult::engine(
            QStringLiteral("\"%1\" is not a category of this report.").arg(category));

    // The database ranks: highest first, equal values by roster key, then
    // by team. On a server the work table is filled in the same statement
    // that reads it.
    const store::LeadersTables::Read read = store::LeadersTables::readStatement(
        db, refillOf(db, l, league), league,
        store::reportStatements::leadersRows(db.engine(), chosen->column), {league});
    // When the read does not fill the table itself, the refill runs first, and a failed refill
    // returns before the grid is touched.
    if (!read.fills) {
        if (auto r = refill(db, l, league); !r.ok())
            return r;
    }

    // Rows 0 to 2 hold title, date and column heading; the printer reads cells (0,0) and (1,0) for
    // each page's header.
    grid.setCell(0, 0, QStringLiteral("Velmora - %1 Leaders of the ").arg(l.subject) + league
                           + QStringLiteral(" for the Category - ") + category);
    grid.setCell(1, 0, asOf);
    grid.setCell(2, 0, l.gridHeading);

    store::ReadScope scope(db);
    store::ReportQuery rows(db, read.sql, read.binds);
    // When the read fills the table, a failed query means the fill failed, and the scope's first
    // failure is returned.
    if (read.fills && !rows.ok())
        return scope.firstFailure();
    // Indexes are looked up once by name: countColumns runs parallel to l.counts and figureColumns
    // to l.figureColumns, which the stored readers index by position.
    const int playerColumn = rows.column("Player");
    const int teamColumn = rows.column("Team");
    QList<int> countColumns;
    for (const CountColumn& c : l.counts)
        countColumns.append(rows.column(c.column));
    QList<int> figureColumns;
    for (const QString& c : l.figureColumns)
        figureColumns.append(rows.column(c));
    // Each row starts from these zeros, so slots without a work-table column (batting's OBE and
    // FC, for example) stay 0.
    const SlotCounts zero = l.kind(0).zeroCounts();
    if (table)
        table->header = QStringList{QStringLiteral("Player"), QStringLiteral("Team")}
                        + l.fieldHeadings();
    // Three grid rows a player, name, line and separator, so two players fill rows 3 to 8.
    while (rows.next()) {
        const QString player = rows.text(playerColumn);
        const QString team = rows.text(teamColumn);
        const QString name = rosterNameOf(rows, player);
        grid.addRow({name + QStringLiteral(" of the ") + team});
        SlotCounts counts = zero;
        for (int i = 0; i < l.counts.size(); ++i)
            counts[l.counts.at(i).slot] = rows.integer(countColumns.at(i));
        grid.addRow({l.line(counts, rows, figureColumns)});
        grid.addRow({l.separator});
        if (table) {
            table->rows.append(QStringList{name, team} + l.fields(counts, rows, figureColumns));
            // keys runs parallel to table->rows and holds each row's player key.
            table->keys.append(player);
        }
    }
    return store::StoreResult::success();
}

ReportDefinition definition(const LeadersSetup& l)
{
    ReportDefinition d = statisticsLineReport(l.formName, l.band);
    QStringList entries;
    for (const LeaderCategory& c : l.categories)
        entries.append(c.entry);
    // The league list is filled from the lines table's leagues; the category list has fixed
    // entries in categories order.
    d.selectors = {{QStringLiteral("cboLeague"), QStringLiteral("League"),
                    statisticsLeaguesSql(l.lines), QStringLiteral("League"), {}},
                   {QStringLiteral("cboCategory"), l.categoryCaption, {}, QString(), entries}};
    d.heightRule = HeightRule::Standard;
    d.disabledOnActivate = {1};
    d.print = l.print;
    // The lambdas capture the form name, not the setup, and look it up when they are called; a
    // failed lookup gives "No such report."
    const QString form = l.formName;
    d.build = [form](const store::Database& db, const QStringList& selection, const QString& asOf,
                     ReportGrid& grid) {
        const LeadersSetup* setup = findSetup(form);
        return setup ? build(*setup, db, selection, asOf, grid, nullptr)
                    : store::StoreResult::engine(QStringLiteral("No such report."));
    };
    // The same refill and the same rows, keeping a row per player.
    d.table = [form, columns = d.columnCount()](const store::Database& db,
                                                const QStringList& selection, ReportTable& table) {
        const LeadersSetup* setup = findSetup(form);
        // build needs a grid, but only table is kept; the title and player rows written here are
        // thrown away.
        ReportGrid scratch(columns, 4);
        return setup ? build(*setup, db, selection, QString(), scratch, &table)
                     : store::StoreResult::engine(QStringLiteral("No such report."));
    };
    return d;
}

}  // namespace

QList<ReportDefinition> leadersReports()
{
    // One definition per setup, in the order batting, pitching, fielding.
    QList<ReportDefinition> all;
    for (const LeadersSetup& l : setups())
        all.append(definition(l));
    return all;
}

QList<LeaderCategory> leaderCategories(const QString& formName)
{
    const LeadersSetup* l = findSetup(formName);
    // An empty list for a form that is not a leaders report.
    return l ? l->categories : QList<LeaderCategory>{};
}

store::StoreResult refillLeaders(const store::Database& db, const QString& formName,
                                 const QString& league)
{
    const LeadersSetup* l = findSetup(formName);
    // An unknown form name gives an error naming that form, and nothing is written.
    if (!l)
        return store::StoreResult::engine(QStringLiteral("%1 has no work table.").arg(formName));
    return refill(db, *l, league);
}

}  // namespace velmora::reports
