/*
 * Defines the nine directory reports of leagues, teams, fields and players, each as a
 * ReportDefinition: form name, band colour, selection lists, title rows, a fill that lays out the
 * printed grid, and a table for spreadsheet export. At run time the chosen selection is turned
 * into bound values. The report's statement is built for the database's engine and run as a
 * ReportQuery, and DirectoryRow reads each record's columns through indexes resolved once by name.
 * Detail fills turn each record into a labelled block through RptCells, summary fills into one
 * two-cell row, and tables into one row per record under fixed headings.
 */
#include "reports/DirectoryReports.h"

#include <array>
#include <iterator>

#include "reports/GridRules.h"
#include "reports/ReportFormats.h"
#include "reports/ReportGrid.h"
#include "reports/RptCells.h"
#include "reports/StatisticsFigures.h"
#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/ReportStatements.h"
#include "store/StoreResult.h"

namespace velmora::reports {

namespace {

// The band colour of each group of reports; a detail report and its summary share the same one.
const QColor kLeagueBand(255, 255, 0);
const QColor kTeamBand(224, 224, 224);
const QColor kFieldBand(255, 128, 128);
const QColor kPlayerBand(255, 255, 192);

// The heading of every block after the first, where the print routine may
// end a page; and the row that closes a report.
const QString kBlockSeparator(30, QLatin1Char('_'));
const QString kClosingDashes(55, QLatin1Char('-'));

// The selection lists and the reports list names alphabetically, without
// regard to letter case ("tigers" before "Zebras"): the store's statements.
namespace statements = store::reportStatements;
using Statement = statements::Builder;
// Each Builder is called with db.engine() to produce the SQL for that engine; these first five
// feed the selection lists.
const Statement kTeamLeagues = statements::leaguesWithTeams;
const Statement kFieldLeagues = statements::leaguesWithFields;
const Statement kRosterLeagues = statements::leaguesWithPlayers;
// A team with roster rows is one of its league's: the same leagues.
const Statement kRosterTeamLeagues = kRosterLeagues;
const Statement kRosterTeams = statements::teamsOfLeagueWithPlayers;

// The main queries; the selection is bound in chain order.
const Statement kLeaguesQuery = statements::leagues;
const Statement kTeamsQuery = statements::teamsOfLeague;
const Statement kFieldsQuery = statements::fieldsOfLeague;
const Statement kRosterLeagueQuery = statements::playersOfLeague;
const Statement kRosterTeamQuery = statements::playersOfTeam;

// The columns of the directory tables the reports read. A fill finds their
// indexes once and reads every record by index; a column the table lacks
// reads as empty.
enum class Col {
    // The order here must match kColumnNames entry by entry, since a column's enum value is its
    // index into that array and into DirectoryRow's index table. Count is not a column; it sizes
    // both.
    League, Team, Field, FirstName, Initial, LastName, Address1, Address2, City, State, ZipCode,
    Telephone, President, Innings, Manager, Sponsor, MainPos, BirthDay, BirthMonth, BirthYear,
    Number, Notes,
    Count
};
const char* const kColumnNames[] = {
    "League",    "Team",      "Field",   "FirstName", "Initial",  "LastName",  "Address1",
    "Address2",  "City",      "State",   "ZipCode",   "Telephone", "President", "Innings",
    "Manager",   "Sponsor",   "MainPos", "BirthDay",  "BirthMonth", "BirthYear", "Number",
    "Notes"};
// Catches a name added without an enumerator, or the other way round, but not two names swapped.
static_assert(std::size(kColumnNames) == std::size_t(Col::Count));

class DirectoryRow {
public:
    // Each column's index is looked up once here, so reading a record costs no name lookups. The
    // row keeps a reference to the query, which must outlive it, and reads whichever record the
    // query is on, so it is read only after next() returns true.
    explicit DirectoryRow(const store::ReportQuery& rs) : m_rs(rs)
    {
        for (std::size_t i = 0; i < m_index.size(); ++i)
            m_index[i] = rs.column(kColumnNames[i]);
    }
    // The column's text in the current record.
    QString operator[](Col c) const { return m_rs.text(m_index[std::size_t(c)]); }

private:
    const store::ReportQuery& m_rs;
    std::array<int, std::size_t(Col::Count)> m_index{};
};

// Each selected string becomes one bound value, in the order of the selection lists: league first,
// then team.
QVariantList binds(const QStringList& selection)
{
    QVariantList out;
    for (const QString& s : selection)
        out.append(s);
    return out;
}

// One label/value report: two columns, three title rows, printed at
// columns 2 and 45.
ReportDefinition labelValueReport(const QString& formName, const QColor& band,
                                  int separatorBreakAt = 55)
{
    // Defaults shared by every report here; a caller may overwrite fields afterwards, as leagues()
    // does with the column widths.
    ReportDefinition d;
    d.formName = formName;
    d.band = band;
    d.layout = ReportDefinition::Layout::LabelValue;
    d.columnWidths = {4000, 7000};
    d.heightRule = HeightRule::Standard;
    d.closeButton = ReportDefinition::CloseButton::Cancel;
    d.print.firstRow = 2;
    d.print.separatorBreakAt = separatorBreakAt;
    d.print.pageColumn = 110;
    d.print.dateColumn = 100;
    // Grid column 0 prints at position 2 and column 1 at position 45, left of the date and page
    // columns.
    d.print.body = {{0, 2}, {1, 45}};
    return d;
}

ReportDefinition::Selector leagueSelector(const QString& caption, const Statement& sql)
{
    // A list named cboLeague whose entries come from the League column of sql; the last member
    // keeps its default.
    return {QStringLiteral("cboLeague"), caption, sql, QStringLiteral("League"), {}};
}

// Row 0: the report's title; row 1: what was chosen and the date.
using TitleText = std::function<QString(const QStringList& selection)>;
ReportDefinition::Titles labelValueTitles(TitleText title, TitleText subtitle)
{
    // The two text functions are copied into the callback; asOf goes into row 1 to the right of
    // the subtitle.
    return [title, subtitle](ReportGrid& grid, const QStringList& selection, const QString& asOf) {
        grid.setCell(0, 0, title(selection));
        grid.setCell(1, 0, subtitle(selection));
        grid.setCell(1, 1, asOf);
    };
}

QString selected(const QStringList& selection, int index)
{
    // value() yields an empty string for an index past the end of the selection, so a title never
    // reads out of range.
    return selection.value(index);
}

// A detail report: one block per record, rows 0 to labels.size() of
// RptCells, then the record's notes in the value column. Blocks after the
// first open with the separator row.
using BlockValues = std::function<QStringList(const DirectoryRow& row)>;
ReportDefinition::Fill detailFill(const Statement& sql, const QString& firstHeading,
                                  const QStringList& labels, BlockValues values)
{
    // Everything is captured by value, so the callback keeps the statement, heading, labels and
    // values function after this call returns.
    return [=](const store::Database& db, const QStringList& selection, ReportGrid& grid) {
        // The query is built and run anew on each fill, with the engine's SQL and the selection
        // bound in order.
        store::ReportQuery rs(db, sql(db.engine()), binds(selection));
        const DirectoryRow row(rs);
        // With n labels, each block fills RptCells rows 0 to n: the heading row plus one row per
        // label. The leagues report has 8 labels, so each block has 9 rows before its notes.
        const int last = int(labels.size());
        RptCells cells;
        cells.setLabel(0, firstHeading);
        bool any = false;
        while (rs.next()) {
            any = true;
            const QStringList v = values(row);
            for (int i = 0; i < last; ++i)
                cells.set(i + 1, labels.at(i), v.value(i));
            cells.appendRows(grid, 0, last);
            const QString notes = row[Col::Notes];
            // Notes follow the block as extra lines in the value column, and only when the record
            // has any.
            if (notes.size() > 0)
                addNoteLines(grid, int(notes.size()), notes, NoteStyle::ValueColumn);
            // Rows 1 to n are overwritten for every record, but row 0 changes only here. From the
            // second block on, it carries the separator in both cells instead of the first
            // heading.
            cells.set(0, kBlockSeparator, kBlockSeparator);
        }
        // The closing row is added only after at least one record, so an empty result adds nothing
        // to the grid.
        if (any)
            grid.addRow({kClosingDashes, kClosingDashes});
    };
}

// A summary report: one row of two cells per record.
using SummaryCells = std::function<QStringList(const DirectoryRow& row)>;
ReportDefinition::Fill summaryFill(const Statement& sql, SummaryCells cells)
{
    return [=](const store::Database& db, const QStringList& selection, ReportGrid& grid) {
        store::ReportQuery rs(db, sql(db.engine()), binds(selection));
        const DirectoryRow row(rs);
        bool any = false;
        while (rs.next()) {
            any = true;
            // Each record becomes exactly the cells its function returns; no heading, labels or
            // separator are written.
            grid.addRow(cells(row));
        }
        if (any)
            grid.addRow({kClosingDashes, kClosingDashes});
    };
}

AddressLines address(const DirectoryRow& row, CityLine form)
{
    // form decides whether the zip code joins the city line: leagues, teams and players use
    // WithZipCode, fields WithoutZipCode.
    return addressLines(row[Col::Address1], row[Col::Address2], row[Col::City],
                        row[Col::State], row[Col::ZipCode], form);
}

QString playerName(const DirectoryRow& row)
{
    return rosterName(row[Col::FirstName], row[Col::Initial], row[Col::LastName]);
}

QString cityAndState(const DirectoryRow& row)
{
    // Both parts are joined as they stand, so a record with neither gives ", ".
    return row[Col::City] + QStringLiteral(", ") + row[Col::State];
}

// The lines of a player's block after his name and team.
QStringList playerDetails(const DirectoryRow& row)
{
    // Eight values, one for each of kPlayerDetailLabels in order. The last one, a space, stands
    // opposite the Notes label, whose text detailFill adds after the block.
    const AddressLines a = address(row, CityLine::WithZipCode);
    return {a.a,
            a.b,
            a.c,
            telephoneText(row[Col::Telephone]),
            row[Col::MainPos],
            birthdayText(row[Col::BirthDay], row[Col::BirthMonth], row[Col::BirthYear]),
            row[Col::Number],
            QStringLiteral(" ")};
}

// ---- Tables for a spreadsheet ---------------------------------------------------

// The report as a table: one row per record of its query, one column per
// field under its heading, as the grid holds them minus the labels,
// separators and closing rows.
using TableValues = std::function<QStringList(const DirectoryRow& row)>;
ReportDefinition::Table directoryTable(const Statement& sql, const QStringList& header,
                                       TableValues values)
{
    // Unlike the fills, the table checks that the query ran. The header is set first, so a failed
    // read returns an error with the header in place and no rows.
    return [=](const store::Database& db, const QStringList& selection, ReportTable& table) {
        table.header = header;
        store::ReportQuery rs(db, sql(db.engine()), binds(selection));
        if (!rs.ok())
            return store::StoreResult::engine(QStringLiteral("The report's records could not be read."));
        const DirectoryRow row(rs);
        while (rs.next())
            table.rows.append(values(row));
        return store::StoreResult::success();
    };
}

// A stored count ("09") as a number (9); text that is no count stays.
QString plainNumber(const QString& stored)
{
    // Surrounding spaces and leading zeros go, so " 09 " becomes plainCount(9), while text such as
    // N/A comes back trimmed.
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    return ok ? plainCount(n) : stored.trimmed();
}

// A birthday as a date a spreadsheet reads ("1964-09-30"), or as the
// report shows it when its parts make no date.
QString birthdayValue(const DirectoryRow& row)
{
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // indexOf gives -1 for a month name not in the list; that makes month 0, which fails the month
    // > 0 test below.
    const int month = int(months.indexOf(row[Col::BirthMonth])) + 1;
    const QDate date(row[Col::BirthYear].toInt(), month, row[Col::BirthDay].toInt());
    // The year must have four characters, so a two-digit year such as 64 is not read as the year
    // 64. Example: day 30, Sep, 1964 gives 1964-09-30, while day 31 of Feb makes no valid date and
    // falls back to birthdayText.
    if (month > 0 && date.isValid() && row[Col::BirthYear].size() == 4)
        return date.toString(Qt::ISODate);
    return birthdayText(row[Col::BirthDay], row[Col::BirthMonth], row[Col::BirthYear]).trimmed();
}

const QStringList kAddressHeadings{QStringLiteral("Address"), QStringLiteral("Address 2"),
                                   QStringLiteral("City"), QStringLiteral("State")};

QStringList addressValues(const DirectoryRow& row)
{
    return {row[Col::Address1], row[Col::Address2], row[Col::City], row[Col::State]};
}

// Sixteen headings: six for league, team and the name and its parts, four for the address, then
// six more. playerValues returns its values in this same order.
const QStringList kPlayerHeadings =
    QStringList{QStringLiteral("League"), QStringLiteral("Team"), QStringLiteral("Player"),
                QStringLiteral("First Name"), QStringLiteral("Initial"),
                QStringLiteral("Last Name")}
    + kAddressHeadings
    + QStringList{QStringLiteral("Zip Code"), QStringLiteral("Telephone"), QStringLiteral("Number"),
                  QStringLiteral("Main Position"), QStringLiteral("Birthday"),
                  QStringLiteral("Notes")};

// The full name fills one column and is then repeated as its three parts.
QStringList playerValues(const DirectoryRow& row)
{
    return QStringList{row[Col::League],    row[Col::Team],    playerName(row),
                       row[Col::FirstName], row[Col::Initial], row[Col::LastName]}
           + addressValues(row)
           + QStringList{row[Col::ZipCode], telephoneText(row[Col::Telephone]),
                         plainNumber(row[Col::Number]), row[Col::MainPos], birthdayValue(row),
                         row[Col::Notes]};
}

ReportDefinition::Table playersTable(const Statement& sql)
{
    return directoryTable(sql, kPlayerHeadings, playerValues);
}

// Eight labels matching the eight values of playerDetails; each roster report puts two labels of
// its own in front.
const QStringList kPlayerDetailLabels = {
    QStringLiteral("     Address"),      QStringLiteral(" "),
    QStringLiteral(" "),                 QStringLiteral("     Player Telephone #"),
    QStringLiteral("     Main Position"), QStringLiteral("     Birthday"),
    QStringLiteral("     Number"),       QStringLiteral("     Notes")};

ReportDefinition leagues()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptLeagues"), kLeagueBand);
    d.columnWidths = {4000, 7090};
    d.bandCaption = QStringLiteral("Velmora Leagues");
    // The leagues report has no selection lists, so its selection and bound values are empty and
    // the titles ignore them.
    d.titles = labelValueTitles([](const QStringList&) { return QStringLiteral("Velmora Leagues "); },
                                [](const QStringList&) { return QStringLiteral("League Report"); });
    d.fill = detailFill(
        kLeaguesQuery, QStringLiteral("League Information"),
        {QStringLiteral("     League Name "), QStringLiteral("     League Address"),
         QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("     League President"),
         QStringLiteral("     President Phone #"), QStringLiteral("     Game Length in Innings"),
         QStringLiteral("     Notes")},
        [](const DirectoryRow& row) {
            const AddressLines a = address(row, CityLine::WithZipCode);
            return QStringList{row[Col::League], a.a, a.b, a.c, row[Col::President],
                               telephoneText(row[Col::Telephone]), row[Col::Innings],
                               QStringLiteral(" ")};
        });
    // Ten headings, matched one for one by the values below; innings goes through plainNumber so
    // that a spreadsheet reads it as a number.
    d.table = directoryTable(
        kLeaguesQuery,
        QStringList{QStringLiteral("League")} + kAddressHeadings
            + QStringList{QStringLiteral("Zip Code"), QStringLiteral("President"),
                          QStringLiteral("Telephone"), QStringLiteral("Innings"),
                          QStringLiteral("Notes")},
        [](const DirectoryRow& row) {
            return QStringList{row[Col::League]} + addressValues(row)
                   + QStringList{row[Col::ZipCode], row[Col::President],
                                 telephoneText(row[Col::Telephone]), plainNumber(row[Col::Innings]),
                                 row[Col::Notes]};
        });
    return d;
}

ReportDefinition teams()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptTeams"), kTeamBand);
    // One league list; the chosen league is the single bound value of the teams statement and also
    // the subtitle.
    d.selectors = {leagueSelector(QStringLiteral("Teams By League :"), kTeamLeagues)};
    d.titles = labelValueTitles(
        [](const QStringList&) { return QStringLiteral("Velmora Teams report for"); },
        [](const QStringList& s) { return selected(s, 0); });
    d.fill = detailFill(
        kTeamsQuery, QStringLiteral("Team Information for"),
        {QStringLiteral("     Team Name"), QStringLiteral("     Address"), QStringLiteral(" "),
         QStringLiteral(" "), QStringLiteral("     Manager Name"),
         QStringLiteral("     Manager Phone #"), QStringLiteral("     Sponsor Name"),
         QStringLiteral("     Notes")},
        [](const DirectoryRow& row) {
            // The same three address lines as leagues, zip code included.
            const AddressLines a = address(row, CityLine::WithZipCode);
            return QStringList{row[Col::Team], a.a, a.b, a.c, row[Col::Manager],
                               telephoneText(row[Col::Telephone]), row[Col::Sponsor],
                               QStringLiteral(" ")};
        });
    // Eleven headings and values, with league and team first.
    d.table = directoryTable(
        kTeamsQuery,
        QStringList{QStringLiteral("League"), QStringLiteral("Team")} + kAddressHeadings
            + QStringList{QStringLiteral("Zip Code"), QStringLiteral("Manager"),
                          QStringLiteral("Telephone"), QStringLiteral("Sponsor"),
                          QStringLiteral("Notes")},
        [](const DirectoryRow& row) {
            return QStringList{row[Col::League], row[Col::Team]} + addressValues(row)
                   + QStringList{row[Col::ZipCode], row[Col::Manager],
                                 telephoneText(row[Col::Telephone]), row[Col::Sponsor],
                                 row[Col::Notes]};
        });
    return d;
}

ReportDefinition teamsSummary()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptTeamsSum"), kTeamBand);
    d.selectors = {leagueSelector(QStringLiteral("Teams By League :"), kTeamLeagues)};
    d.titles = labelValueTitles(
        [](const QStringList&) { return QStringLiteral("Velmora Teams Summary report for"); },
        [](const QStringList& s) { return selected(s, 0); });
    // Two cells per team: its name and its city and state.
    d.fill = summaryFill(kTeamsQuery, [](const DirectoryRow& row) {
        return QStringList{row[Col::Team], cityAndState(row)};
    });
    d.table = directoryTable(kTeamsQuery,
                             {QStringLiteral("League"), QStringLiteral("Team"),
                              QStringLiteral("City"), QStringLiteral("State")},
                             [](const DirectoryRow& row) {
                                 return QStringList{row[Col::League], row[Col::Team],
                                                    row[Col::City], row[Col::State]};
                             });
    return d;
}

ReportDefinition fields()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptFields"), kFieldBand);
    d.selectors = {leagueSelector(QStringLiteral("Fields By League :"), kFieldLeagues)};
    d.titles = labelValueTitles(
        [](const QStringList&) { return QStringLiteral("Velmora Fields report for"); },
        [](const QStringList& s) { return selected(s, 0); });
    // Five labels and five values; the last value is the space opposite Notes.
    d.fill = detailFill(kFieldsQuery, QStringLiteral("Field Information for"),
                        {QStringLiteral("     Field Name"), QStringLiteral("     Address"),
                         QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("     Notes")},
                        [](const DirectoryRow& row) {
                            const AddressLines a = address(row, CityLine::WithoutZipCode);
                            return QStringList{row[Col::Field], a.a, a.b, a.c,
                                               QStringLiteral(" ")};
                        });
    // Seven headings and values, with league and field first.
    d.table = directoryTable(
        kFieldsQuery,
        QStringList{QStringLiteral("League"), QStringLiteral("Field")} + kAddressHeadings
            + QStringList{QStringLiteral("Notes")},
        [](const DirectoryRow& row) {
            return QStringList{row[Col::League], row[Col::Field]} + addressValues(row)
                   + QStringList{row[Col::Notes]};
        });
    return d;
}

ReportDefinition fieldsSummary()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptFieldsSum"), kFieldBand);
    d.selectors = {leagueSelector(QStringLiteral("Fields By League :"), kFieldLeagues)};
    d.titles = labelValueTitles(
        [](const QStringList&) { return QStringLiteral("Velmora Fields Summary report for"); },
        [](const QStringList& s) { return selected(s, 0); });
    // Two cells per field, as for the teams summary.
    d.fill = summaryFill(kFieldsQuery, [](const DirectoryRow& row) {
        return QStringList{row[Col::Field], cityAndState(row)};
    });
    d.table = directoryTable(kFieldsQuery,
                             {QStringLiteral("League"), QStringLiteral("Field"),
                              QStringLiteral("City"), QStringLiteral("State")},
                             [](const DirectoryRow& row) {
                                 return QStringList{row[Col::League], row[Col::Field],
                                                    row[Col::City], row[Col::State]};
                             });
    return d;
}

ReportDefinition rosterLeague()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptRosterLeague"), kPlayerBand);
    d.selectors = {leagueSelector(QStringLiteral("Players By League :"), kRosterLeagues)};
    d.titles = labelValueTitles(
        [](const QStringList&) { return QStringLiteral("Velmora Players report for"); },
        [](const QStringList& s) { return selected(s, 0); });
    // The first block's heading is a single space, so only the later blocks show a visible
    // separator. With the two leading labels, each block has ten labelled rows after its heading.
    d.fill = detailFill(
        kRosterLeagueQuery, QStringLiteral(" "),
        QStringList{QStringLiteral("     Player Name"), QStringLiteral("     Team Name")}
            + kPlayerDetailLabels,
        [](const DirectoryRow& row) {
            return QStringList{playerName(row), row[Col::Team]} + playerDetails(row);
        });
    d.table = playersTable(kRosterLeagueQuery);
    return d;
}

ReportDefinition rosterLeagueSummary()
{
    // Both player summaries pass 60 as separatorBreakAt instead of the default 55.
    ReportDefinition d =
        labelValueReport(QStringLiteral("frmRptRosterLeagueSum"), kPlayerBand, 60);
    d.selectors = {leagueSelector(QStringLiteral("Players By League :"), kRosterLeagues)};
    d.titles = labelValueTitles(
        [](const QStringList&) { return QStringLiteral("Velmora Players Summary report for"); },
        [](const QStringList& s) { return selected(s, 0); });
    d.fill = summaryFill(kRosterLeagueQuery, [](const DirectoryRow& row) {
        return QStringList{playerName(row), row[Col::Team]};
    });
    // Three columns: the league, then the player and team as the summary prints them.
    d.table = directoryTable(kRosterLeagueQuery,
                             {QStringLiteral("League"), QStringLiteral("Player"),
                              QStringLiteral("Team")},
                             [](const DirectoryRow& row) {
                                 return QStringList{row[Col::League], playerName(row),
                                                    row[Col::Team]};
                             });
    return d;
}

QList<ReportDefinition::Selector> leagueAndTeam()
{
    // League first and team second, so selection index 0 is the league and index 1 the team, the
    // order in which binds() passes them.
    return {leagueSelector(QStringLiteral("League :"), kRosterTeamLeagues),
            {QStringLiteral("cboTeam"), QStringLiteral("Players by Team:"), kRosterTeams,
             QStringLiteral("Team"), {}}};
}

ReportDefinition rosterTeam()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptRosterTeam"), kPlayerBand);
    d.selectors = leagueAndTeam();
    d.titles = labelValueTitles(
        [](const QStringList& s) { return QStringLiteral("Velmora Players report for ") + selected(s, 1); },
        [](const QStringList& s) { return selected(s, 0); });
    d.fill = detailFill(
        kRosterTeamQuery, QStringLiteral(" "),
        QStringList{QStringLiteral("     Team Name"), QStringLiteral("     Player Name")}
            + kPlayerDetailLabels,
        [](const DirectoryRow& row) {
            return QStringList{row[Col::Team], playerName(row)} + playerDetails(row);
        });
    d.table = playersTable(kRosterTeamQuery);
    return d;
}

ReportDefinition rosterTeamSummary()
{
    ReportDefinition d = labelValueReport(QStringLiteral("frmRptRosterTeamSum"), kPlayerBand, 60);
    d.selectors = leagueAndTeam();
    d.titles = labelValueTitles(
        [](const QStringList& s) {
            return QStringLiteral("Velmora Players Summary report for ") + selected(s, 1);
        },
        [](const QStringList& s) { return selected(s, 0); });
    d.fill = summaryFill(kRosterTeamQuery, [](const DirectoryRow& row) {
        // A team summary shows the main position instead of the team, since the title already
        // names the team.
        return QStringList{playerName(row), row[Col::MainPos]};
    });
    // Four columns: league, team, player and main position.
    d.table = directoryTable(kRosterTeamQuery,
                             {QStringLiteral("League"), QStringLiteral("Team"),
                              QStringLiteral("Player"), QStringLiteral("Main Position")},
                             [](const DirectoryRow& row) {
                                 return QStringList{row[Col::League], row[Col::Team],
                                                    playerName(row), row[Col::MainPos]};
                             });
    return d;
}

}  // namespace

QList<ReportDefinition> directoryReports()
{
    // The reports in the order callers receive them, with each detail report followed by its
    // summary where it has one.
    return {leagues(),      teams(),        teamsSummary(),        fields(),     fieldsSummary(),
            rosterLeague(), rosterLeagueSummary(), rosterTeam(), rosterTeamSummary()};
}

}  // namespace velmora::reports
