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
    const char* column;
    int slot;
};

// What one leaders report reads, writes and shows.
struct LeadersSetup {
    QString formName;
    QString subject;      // "Batting", in the title
    QString workTable;    // "tbBatLeaders"
    QString sourceTable;  // "tbBatting"
    QString categoryCaption;
    QColor band;
    QString gridHeading;
    QString separator;
    ReportDefinition::PrintLayout print;
    QList<LeaderCategory> categories;
    QList<CountColumn> counts;   // summed counts the table keeps
    QStringList figureColumns;   // then the figures of those sums
    bool needsLeagueInnings = false;
    StatisticsKind (*kind)(int leagueInnings);
    // The figure columns' values of summed counts, in figureColumns order.
    QVariantList (*figures)(const SlotCounts& counts, int leagueInnings);
    // The statistics line of a stored row: the counts as read back into
    // their slots, and the row's figure columns by index.
    QString (*line)(const SlotCounts& counts, const store::ReportQuery& row,
                    const QList<int>& figures);
    // The same line's fields as plain numbers, and their headings.
    QStringList (*fields)(const SlotCounts& counts, const store::ReportQuery& row,
                          const QList<int>& figures);
    QStringList (*fieldHeadings)();
};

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
    return battingKind();
}

QVariantList batFigures(const SlotCounts& c, int)
{
    const BattingFigures f = computeBattingFigures(typed<BattingCounts>(c));
    return {f.oab, f.hits, f.tb, f.batAvg, f.obAvg, f.slug};
}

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
    l.sourceTable = QStringLiteral("tbBatting");
    l.categoryCaption = QStringLiteral("Leader Category");
    l.band = battingBand();
    l.gridHeading = battingGridHeading();
    l.separator = QString(114, QLatin1Char('_'));
    l.print = battingPrintLayout();
    // Three rows a player: the page ends only at a separator row.
    l.print.rowLimit = false;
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
    l.figureColumns = {"OAB", "Hits", "TB", "BatAvg", "OBAvg", "SLG"};
    l.kind = batKind;
    l.figures = batFigures;
    l.line = batLine;
    l.fields = batFields;
    l.fieldHeadings = battingFieldHeadings;
    return l;
}

// ---- Pitching ---------------------------------------------------------------

QVariantList pitFigures(const SlotCounts& c, int leagueInnings)
{
    const PitchingFigures f = computePitchingFigures(typed<PitchingCounts>(c), leagueInnings);
    return {f.innings, f.winPct, f.era, f.hits};
}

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
    l.sourceTable = QStringLiteral("tbPitching");
    l.categoryCaption = QStringLiteral("Category");
    l.band = pitchingBand();
    l.gridHeading = pitchingGridHeading();
    l.separator = QString(114, QLatin1Char('_'));
    l.print = pitchingPrintLayout();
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
    l.needsLeagueInnings = true;
    l.kind = pitchingKind;
    l.figures = pitFigures;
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

QVariantList fldFigures(const SlotCounts& c, int)
{
    return {fieldingAverage(typed<FieldingCounts>(c))};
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
    l.sourceTable = QStringLiteral("tbFielding");
    l.categoryCaption = QStringLiteral("Leader Category");
    l.band = fieldingBand();
    l.gridHeading = fieldingGridHeading();
    l.separator = QString(37, QLatin1Char('_'));
    l.print = fieldingPrintLayout();
    l.categories = {{"PutOuts", "PUTOUTS"},
                    {"Assists", "ASSISTS"},
                    {"Errors", "Errors"},
                    {"Fielding Average", "FieldingAverage"}};
    l.counts = {{"PUTOUTS", S::Putouts}, {"ASSISTS", S::Assists}, {"Errors", S::Errors}};
    l.figureColumns = {"FieldingAverage"};
    l.kind = fldKind;
    l.figures = fldFigures;
    l.line = fldLine;
    l.fields = fldFields;
    l.fieldHeadings = fieldingFieldHeadings;
    return l;
}

const QList<LeadersSetup>& setups()
{
    static const QList<LeadersSetup> all{batting(), pitching(), fielding()};
    return all;
}

const LeadersSetup* findSetup(const QString& formName)
{
    for (const LeadersSetup& l : setups())
        if (l.formName.compare(formName, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QString quoted(const QString& column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

store::StoreResult refill(const store::Database& db, const LeadersSetup& l, const QString& league,
                          int leagueInnings)
{
    const StatisticsKind kind = l.kind(leagueInnings);
    const SlotCounts zero = kind.zeroCounts();

    store::LeadersTables::Refill r;
    r.table = l.workTable;
    r.source = l.sourceTable;
    r.sums = sumsSql(kind);
    r.sumCount = int(zero.size());
    for (const CountColumn& c : l.counts)
        r.columns.append(QString::fromLatin1(c.column));
    r.columns += l.figureColumns;
    r.values = [&](const QList<qint32>& sums) {
        SlotCounts counts = zero;
        for (int i = 0; i < counts.size(); ++i)
            counts[i] = sums.at(i);
        QVariantList values;
        for (const CountColumn& c : l.counts)
            values.append(counts.value(c.slot));
        values += l.figures(counts, leagueInnings);
        return values;
    };
    return store::LeadersTables::refill(db, r, league);
}

// With a table, also sets its headings and adds one row per player: his
// roster name, his team and the fields of his line.
store::StoreResult build(const LeadersSetup& l, const store::Database& db,
                         const QStringList& selection, const QString& asOf, ReportGrid& grid,
                         ReportTable* table)
{
    const QString league = selection.value(0);
    const QString category = selection.value(1);
    const LeaderCategory* chosen = nullptr;
    for (const LeaderCategory& c : l.categories)
        if (c.entry == category)
            chosen = &c;
    if (!chosen)
        return store::StoreResult::engine(
            QStringLiteral("\"%1\" is not a category of this report.").arg(category));

    const int innings = l.needsLeagueInnings ? leagueInnings(db, league) : 0;
    if (auto r = refill(db, l, league, innings); !r.ok())
        return r;

    grid.setCell(0, 0, QStringLiteral("Velmora - %1 Leaders of the ").arg(l.subject) + league
                           + QStringLiteral(" for the Category - ") + category);
    grid.setCell(1, 0, asOf);
    grid.setCell(2, 0, l.gridHeading);

    // The database ranks: highest first, equal values by roster key, then
    // by team.
    store::ReportQuery rows(db,
                     QStringLiteral("SELECT w.*, %1 FROM %2 w %3 WHERE w.League = ? "
                                    "ORDER BY w.%4 DESC, w.Player COLLATE NOCASE, w.Player, "
                                    "w.Team COLLATE NOCASE, w.Team")
                         .arg(rosterNameColumns(), l.workTable, rosterJoin(QStringLiteral("w")),
                              quoted(chosen->column)),
                     {league});
    const int playerColumn = rows.column("Player");
    const int teamColumn = rows.column("Team");
    QList<int> countColumns;
    for (const CountColumn& c : l.counts)
        countColumns.append(rows.column(c.column));
    QList<int> figureColumns;
    for (const QString& c : l.figureColumns)
        figureColumns.append(rows.column(c));
    const SlotCounts zero = l.kind(innings).zeroCounts();
    if (table)
        table->header = QStringList{QStringLiteral("Player"), QStringLiteral("Team")}
                        + l.fieldHeadings();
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
    d.selectors = {{QStringLiteral("cboLeague"), QStringLiteral("League"),
                    statisticsLeaguesSql(l.sourceTable), QStringLiteral("League"), {}},
                   {QStringLiteral("cboCategory"), l.categoryCaption, QString(), QString(), entries}};
    d.heightRule = HeightRule::Standard;
    d.disabledOnActivate = {1};
    d.print = l.print;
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
        ReportGrid scratch(columns, 4);
        return setup ? build(*setup, db, selection, QString(), scratch, &table)
                     : store::StoreResult::engine(QStringLiteral("No such report."));
    };
    return d;
}

}  // namespace

QList<ReportDefinition> leadersReports()
{
    QList<ReportDefinition> all;
    for (const LeadersSetup& l : setups())
        all.append(definition(l));
    return all;
}

QList<LeaderCategory> leaderCategories(const QString& formName)
{
    const LeadersSetup* l = findSetup(formName);
    return l ? l->categories : QList<LeaderCategory>{};
}

store::StoreResult refillLeaders(const store::Database& db, const QString& formName,
                                 const QString& league)
{
    const LeadersSetup* l = findSetup(formName);
    if (!l)
        return store::StoreResult::engine(QStringLiteral("%1 has no work table.").arg(formName));
    return refill(db, *l, league, l->needsLeagueInnings ? leagueInnings(db, league) : 0);
}

}  // namespace velmora::reports
