/*
 * Tests the report catalog end to end. Each test makes its own TestDatabase, loads it with fill or
 * fillMixedCase, looks up a ReportDefinition by its form name with findReport, and either builds
 * the report for the fixed date kToday or asks selectorEntries for a selector's choices. The
 * result is compared with rows put together here from the block helpers and constants. Other
 * checks cover reports with no records, state carried from one build to the next, quoted values,
 * the fixed fields of each definition, ReportQuery column lookup with its failure handler, and
 * ordering that ignores letter case.
 */
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "store/ReportQuery.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// Every build is given this fixed date, so the date text in the second title row stays the same
// from run to run; kAsOf is the text expected for this date.
const QDate kToday(2024, 5, 1);
const QString kAsOf = QStringLiteral("as of Wednesday,May01,2024");
// kSeparator, made of two runs of 30 underscores, comes between records; kClosing, two runs of 55
// dashes, ends every report that has records.
const QString kU = QString(30, '_');
const QString kD = QString(55, '-');
const QString kSeparator = kU + '\t' + kU;
const QString kClosing = kD + '\t' + kD;

// Both notes are long enough to wrap. Joining their expected pieces in kLeagueNoteRows and
// kPlayerNoteRows, each of which keeps its trailing space, gives back the exact note text.
const QString kLeagueNotes = QStringLiteral(
    "The league plays on Tuesday and Thursday evenings from May to August. Rainouts are "
    "replayed on the first free Saturday. Umpires are paid by the home team; the visitors "
    "bring two new balls to each game");
const QString kPlayerNotes = QStringLiteral(
    "Bats left, throws right. Moved up from the junior league in spring; plays every "
    "position but catcher and prefers to lead off. Allergic to peanuts: the snack stand "
    "knows. His parents drive him to games");

// A small league organisation: addresses with and without a second line,
// none at all, a missing telephone, a player without an initial, a valid
// and an impossible birthday, notes of 200 characters.
void fill(test::TestDatabase& t)
{
    // Values bind to the placeholders in order, so each list passed in must give all ten columns
    // in the order of the column list.
    auto league = [&](const QVariantList& v) {
        t.exec("INSERT INTO tbLeague (League, Address1, Address2, City, State, ZipCode, "
               "President, Telephone, Innings, Notes) VALUES (?,?,?,?,?,?,?,?,?,?)",
               v);
    };
    // The ten-digit telephone is expected as "(555) 123 - 4567". Innings is stored as text, and
    // its leading zero shows unchanged in the report.
    league({"League A", "12 Elm St", "", "Springfield", "Ohio", "45501", "Mary Jones",
            "5551234567", "07", kLeagueNotes});
    // A league with every field empty shows how blank address, president and telephone rows are
    // laid out.
    league({"League B", "", "", "", "", "", "", "", "09", ""});

    auto team = [&](const QVariantList& v) {
        t.exec("INSERT INTO tbTeam (League, Team, Manager, Address1, Address2, City, State, "
               "ZipCode, Telephone, Sponsor, Notes) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               v);
    };
    team({"League A", "Tigers", "Tom Hill", "4 Oak Ave", "Apt 2", "Dayton", "Ohio", "45402",
          "9375550101", "Acme Feed", ""});
    team({"League A", "Bears", "Bo Diaz", "", "", "", "", "", "", "", "Short note."});
    // Wolves shows up in the teams reports but is left out of the team selector lists and gives a
    // title-only player report.
    team({"League A", "Wolves", "", "", "", "", "", "", "", "", ""});  // no players
    // Owls is League B's only record, which puts League B in the team lists but not in the field
    // or player lists.
    team({"League B", "Owls", "", "", "", "", "", "", "", "", ""});

    auto field = [&](const QVariantList& v) {
        t.exec("INSERT INTO tbFields (League, Field, Address1, Address2, City, State, Notes) "
               "VALUES (?,?,?,?,?,?,?)",
               v);
    };
    field({"League A", "North Park", "Park Rd", "", "Dayton", "Ohio", ""});
    field({"League A", "Lake Field", "", "", "", "", "Lights until 10."});

    auto player = [&](const QVariantList& v) {
        t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, "
               "Address1, Address2, City, State, ZipCode, Telephone, Number, MainPos, "
               "BirthMonth, BirthDay, BirthYear, Notes) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
               v);
    };
    // The empty initial still takes its place between the names, so the expected name has two
    // spaces ("John  Smith"). The valid birthday becomes a long date with the weekday.
    player({"League A", "Tigers", "Smith, John ", "John", "", "Smith", "9 Pine St", "", "Dayton",
            "Ohio", "45403", "9375550199", "7", "Pitcher", "Mar", "05", "1964", kPlayerNotes});
    // With no address, telephone or birthday, the block shows how empty player fields are
    // rendered.
    player({"League A", "Tigers", "Lee, Ann B", "Ann", "B", "Lee", "", "", "", "", "", "", "12",
            "Catcher", "", "", "", ""});
    // 31 February can't be a real date, so the birthday is expected in its raw day-month-year
    // form, "31-Feb-1990", not as a long date.
    player({"League A", "Bears", "Adams, Zed ", "Zed", "", "Adams", "1 Bay Rd", "Unit 5",
            "Kettering", "Ohio", "45429", "", "3", "Shortstop", "Feb", "31", "1990", ""});
}

// Notes that go past the Notes row continue on rows whose label cell is a single space.
QStringList noteRows(const QStringList& pieces)
{
    QStringList out;
    for (const QString& p : pieces)
        out << " \t" + p;
    return out;
}

const QStringList kLeagueNoteRows = noteRows(
    {"The league plays on Tuesday and Thursday evenings from May ",
     "to August. Rainouts are replayed on the first free Saturday. ",
     "Umpires are paid by the home team; the visitors bring two ", "new balls to each game"});
const QStringList kPlayerNoteRows = noteRows(
    {"Bats left, throws right. Moved up from the junior league ",
     "in spring; plays every position but catcher and prefers ",
     "to lead off. Allergic to peanuts: the snack stand knows. ",
     "His parents drive him to games"});

// Every report opens with these three rows: the title, then the subtitle with the date text, then
// a blank row. Data therefore starts at row 3, and a report with no records has exactly three
// rows.
QStringList titleRows(const QString& title, const QString& subtitle)
{
    return {title + '\t', subtitle + '\t' + kAsOf, "\t"};
}

// Reports grouped by team list the team before the player, which is what teamFirst swaps. The
// address always takes three rows: an empty second line is dropped, the city line moves up, and a
// blank row fills the gap.
QStringList adamsBlock(bool teamFirst)
{
    QStringList names{"     Player Name\tZed  Adams", "     Team Name\tBears"};
    if (teamFirst)
        std::swap(names[0], names[1]);
    return names + QStringList{"     Address\t1 Bay Rd", " \tUnit 5", " \tKettering, Ohio 45429",
                               "     Player Telephone #\t", "     Main Position\tShortstop",
                               "     Birthday\t31-Feb-1990", "     Number\t3", "     Notes\t "};
}

// All the address rows are blank here. An empty telephone gives a label followed by nothing, while
// an empty birthday gives a single space.
QStringList leeBlock(bool teamFirst)
{
    QStringList names{"     Player Name\tAnn B Lee", "     Team Name\tTigers"};
    if (teamFirst)
        std::swap(names[0], names[1]);
    return names + QStringList{"     Address\t", " \t ", " \t ", "     Player Telephone #\t",
                               "     Main Position\tCatcher", "     Birthday\t ",
                               "     Number\t12", "     Notes\t "};
}

// With no second address line, Dayton moves up to the second address row, and the note rows come
// after the Notes label.
QStringList smithBlock(bool teamFirst)
{
    QStringList names{"     Player Name\tJohn  Smith", "     Team Name\tTigers"};
    if (teamFirst)
        std::swap(names[0], names[1]);
    return names
           + QStringList{"     Address\t9 Pine St", " \tDayton, Ohio 45403", " \t ",
                         "     Player Telephone #\t(937) 555 - 0199",
                         "     Main Position\tPitcher", "     Birthday\tThursday,March05,1964",
                         "     Number\t7", "     Notes\t "}
           + kPlayerNoteRows;
}

// Leagues, teams, fields and players whose names differ in letter case, so
// that an order by character codes ("Z" before "a") shows.
void fillMixedCase(test::TestDatabase& t)
{
    // Each of the three leagues gets three teams with one "zimmer" player each, plus three fields.
    // The names are chosen so that case-insensitive order differs from plain character-code order.
    for (const char* league : {"Zeta League", "alpha league", "Midway"}) {
        t.exec("INSERT INTO tbLeague (League) VALUES (?)", {league});
        for (const char* team : {"Zebras", "tigers", "Bears"}) {
            t.exec("INSERT INTO tbTeam (League, Team) VALUES (?,?)", {league, team});
            t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
                   "VALUES (?,?,?,?,?)",
                   {league, team, QString("zimmer, Zed "), "Zed", "zimmer"});
        }
        for (const char* field : {"zoo park", "apple Field", "Memorial"})
            t.exec("INSERT INTO tbFields (League, Field) VALUES (?,?)", {league, field});
    }
    // Two more players go into alpha league's tigers team, so that team has adams, Baker and
    // zimmer, and the league has five players.
    for (const char* last : {"adams", "Baker"})
        t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
               "VALUES (?,?,?,?,?)",
               {"alpha league", "tigers", QString(last) + ", Al ", "Al", last});
}

}  // namespace

// Each private slot is run by QtTest. A slot named with _data supplies the rows that the slot of
// the same name without that suffix reads with QFETCH.
class TestDirectoryReports : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void lists_data();
    void lists();
    void noRecordsLeavesTitles_data();
    void noRecordsLeavesTitles();
    void firstHeadingValueStaysEmpty();
    void quotesAreData();
    void definitions_data();
    void definitions();
    void queryColumns();
    void namesSortWithoutCase_data();
    void namesSortWithoutCase();
};

// Each row names a report form, the values chosen in its selectors in order, and every tab-joined
// row the built report should have.
void TestDirectoryReports::rows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("expected");

    // The leagues report has no selectors. Its first record comes after a "League Information"
    // heading, and each later record comes after kSeparator.
    QTest::newRow("leagues")
        << "frmRptLeagues" << QStringList{}
        << titleRows("Velmora Leagues ", "League Report")
                + QStringList{"League Information\t", "     League Name \tLeague A",
                              "     League Address\t12 Elm St", " \tSpringfield, Ohio 45501",
                              " \t ", "     League President\tMary Jones",
                              "     President Phone #\t(555) 123 - 4567",
                              "     Game Length in Innings\t07", "     Notes\t "}
                + kLeagueNoteRows
                + QStringList{kSeparator, "     League Name \tLeague B", "     League Address\t",
                              " \t ", " \t ", "     League President\t",
                              "     President Phone #\t", "     Game Length in Innings\t09",
                              "     Notes\t ", kClosing};

    // Teams come in name order (Bears, Tigers, Wolves). The heading's value cell stays empty,
    // which firstHeadingValueStaysEmpty also checks.
    QTest::newRow("teams detail")
        << "frmRptTeams" << QStringList{"League A"}
        << titleRows("Velmora Teams report for", "League A")
                + QStringList{"Team Information for\t", "     Team Name\tBears", "     Address\t",
                              " \t ", " \t ", "     Manager Name\tBo Diaz",
                              "     Manager Phone #\t", "     Sponsor Name\t", "     Notes\t ",
                              " \tShort note.",
                              kSeparator, "     Team Name\tTigers", "     Address\t4 Oak Ave",
                              " \tApt 2", " \tDayton, Ohio 45402", "     Manager Name\tTom Hill",
                              "     Manager Phone #\t(937) 555 - 0101",
                              "     Sponsor Name\tAcme Feed", "     Notes\t ",
                              kSeparator, "     Team Name\tWolves", "     Address\t", " \t ",
                              " \t ", "     Manager Name\t", "     Manager Phone #\t",
                              "     Sponsor Name\t", "     Notes\t ", kClosing};

    // Each summary row is the team name, then city and state joined by ", ". With both empty, only
    // ", " is left.
    QTest::newRow("teams summary")
        << "frmRptTeamsSum" << QStringList{"League A"}
        << titleRows("Velmora Teams Summary report for", "League A")
                + QStringList{"Bears\t, ", "Tigers\tDayton, Ohio", "Wolves\t, ", kClosing};

    // Fields have no zip code, so the city line is just "Dayton, Ohio".
    QTest::newRow("fields detail")
        << "frmRptFields" << QStringList{"League A"}
        << titleRows("Velmora Fields report for", "League A")
                + QStringList{"Field Information for\t", "     Field Name\tLake Field",
                              "     Address\t", " \t ", " \t ", "     Notes\t ",
                              " \tLights until 10.",
                              kSeparator, "     Field Name\tNorth Park", "     Address\tPark Rd",
                              " \tDayton, Ohio", " \t ", "     Notes\t ", kClosing};

    QTest::newRow("fields summary")
        << "frmRptFieldsSum" << QStringList{"League A"}
        << titleRows("Velmora Fields Summary report for", "League A")
                + QStringList{"Lake Field\t, ", "North Park\tDayton, Ohio", kClosing};

    // Player detail reports put a single blank row before the first block, not a heading row.
    QTest::newRow("players by league detail")
        << "frmRptRosterLeague" << QStringList{"League A"}
        << titleRows("Velmora Players report for", "League A") + QStringList{" \t"}
                + adamsBlock(false) + QStringList{kSeparator} + leeBlock(false)
                + QStringList{kSeparator} + smithBlock(false) + QStringList{kClosing};

    QTest::newRow("players by league summary")
        << "frmRptRosterLeagueSum" << QStringList{"League A"}
        << titleRows("Velmora Players Summary report for", "League A")
                + QStringList{"Zed  Adams\tBears", "Ann B Lee\tTigers", "John  Smith\tTigers",
                              kClosing};

    // The selection is the league and then the team. The team name goes into the title and the
    // league stays the subtitle.
    QTest::newRow("players by team detail")
        << "frmRptRosterTeam" << QStringList{"League A", "Tigers"}
        << titleRows("Velmora Players report for Tigers", "League A") + QStringList{" \t"}
                + leeBlock(true) + QStringList{kSeparator} + smithBlock(true)
                + QStringList{kClosing};

    // In the by-team summary the second cell holds the main position, not the team as in the
    // by-league summary.
    QTest::newRow("players by team summary")
        << "frmRptRosterTeamSum" << QStringList{"League A", "Tigers"}
        << titleRows("Velmora Players Summary report for Tigers", "League A")
                + QStringList{"Ann B Lee\tCatcher", "John  Smith\tPitcher", kClosing};
}

// The loop stops at the first row that differs and prints both texts, which locates the fault. The
// size comparison afterwards catches rows that are missing or extra once all shared rows match.
void TestDirectoryReports::rows()
{
    QFETCH(QString, form);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, expected);
    test::TestDatabase t;
    fill(t);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    const QStringList got = buildReport(*def, t.db(), selection, kToday).tabbedRows();
    for (int i = 0; i < qMin(got.size(), expected.size()); ++i)
        QVERIFY2(got[i] == expected[i],
                 qPrintable(QString("row %1: got [%2], expected [%3]").arg(i).arg(got[i], expected[i])));
    QCOMPARE(got.size(), expected.size());
}

// selector is the index of the list being read, and earlier holds the values already chosen in the
// lists before it.
void TestDirectoryReports::lists_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("selector");
    QTest::addColumn<QStringList>("earlier");
    QTest::addColumn<QStringList>("expected");
    // League B appears because it has a team, even though it has no fields or players.
    QTest::newRow("teams: leagues with teams") << "frmRptTeams" << 0 << QStringList{}
                                               << QStringList{"League A", "League B"};
    QTest::newRow("teams summary: same list") << "frmRptTeamsSum" << 0 << QStringList{}
                                              << QStringList{"League A", "League B"};
    QTest::newRow("fields: leagues with fields") << "frmRptFields" << 0 << QStringList{}
                                                 << QStringList{"League A"};
    QTest::newRow("players: leagues with players") << "frmRptRosterLeague" << 0 << QStringList{}
                                                   << QStringList{"League A"};
    QTest::newRow("players by team: leagues") << "frmRptRosterTeamSum" << 0 << QStringList{}
                                              << QStringList{"League A"};
    // Only teams that have players are offered, so Wolves is left out. League B, whose one team
    // has no players, gives an empty list.
    QTest::newRow("players by team: teams with players")
        << "frmRptRosterTeam" << 1 << QStringList{"League A"} << QStringList{"Bears", "Tigers"};
    QTest::newRow("players by team: league without players")
        << "frmRptRosterTeam" << 1 << QStringList{"League B"} << QStringList{};
}

void TestDirectoryReports::lists()
{
    QFETCH(QString, form);
    QFETCH(int, selector);
    QFETCH(QStringList, earlier);
    QFETCH(QStringList, expected);
    test::TestDatabase t;
    fill(t);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    QCOMPARE(selectorEntries(*def, selector, t.db(), earlier), expected);
}

// These cases cover a league without fields, a league that does not exist, and a team without
// players.
void TestDirectoryReports::noRecordsLeavesTitles_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("selection");
    QTest::newRow("fields of a league without fields") << "frmRptFields" << QStringList{"League B"};
    QTest::newRow("summary of a league gone") << "frmRptTeamsSum" << QStringList{"League Z"};
    QTest::newRow("team without players") << "frmRptRosterTeam"
                                          << QStringList{"League A", "Wolves"};
}

// Only the three title rows remain, with no closing line. The subtitle cell holds the first
// selection value, which is the league in every case.
void TestDirectoryReports::noRecordsLeavesTitles()
{
    QFETCH(QString, form);
    QFETCH(QStringList, selection);
    test::TestDatabase t;
    fill(t);
    const ReportGrid grid = buildReport(*findReport(form), t.db(), selection, kToday);
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.cell(1, 0), selection.first());
    QCOMPARE(grid.cell(1, 1), kAsOf);
}

void TestDirectoryReports::firstHeadingValueStaysEmpty()
{
    // The heading of a block is left as 30 underscores after each report;
    // the next report's first heading must not inherit them.
    test::TestDatabase t;
    // Teams, then fields, then teams again are built on one database, so anything left over by one
    // build would show in the row-3 heading of the next.
    fill(t);
    const ReportGrid teams = buildReport(*findReport("frmRptTeams"), t.db(), {"League A"}, kToday);
    // The teams report must contain blocks, so that the heading value really was set before the
    // fields report is built.
    QVERIFY(teams.rowCount() > 12);
    const ReportGrid fields = buildReport(*findReport("frmRptFields"), t.db(), {"League A"}, kToday);
    QCOMPARE(fields.cell(3, 0), QStringLiteral("Field Information for"));
    QCOMPARE(fields.cell(3, 1), QString());
    const ReportGrid again = buildReport(*findReport("frmRptTeams"), t.db(), {"League A"}, kToday);
    QCOMPARE(again.cell(3, 1), QString());
}

// The names contain single quotes, and two leagues each own a team, so a match that was not
// literal would give the wrong team list.
void TestDirectoryReports::quotesAreData()
{
    test::TestDatabase t;
    t.exec("INSERT INTO tbLeague (League) VALUES (?)", {"O'Hara League"});
    t.exec("INSERT INTO tbTeam (League, Team, City, State) VALUES (?,?,?,?)",
           {"O'Hara League", "Hawks' Nest", "Erie", "Pennsylvania"});
    // A league whose name would widen a pasted WHERE clause to every team.
    t.exec("INSERT INTO tbLeague (League) VALUES (?)", {"X' OR '1'='1"});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?,?)", {"X' OR '1'='1", "Intruders"});
    // mid(3) skips the title rows. Only the team of the exact league name may appear, so Hawks'
    // Nest must not be listed.
    QCOMPARE(buildReport(*findReport("frmRptTeamsSum"), t.db(), {"X' OR '1'='1"}, kToday)
                 .tabbedRows()
                 .mid(3),
             (QStringList{"Intruders	, ", kClosing}));
    const ReportGrid grid =
        buildReport(*findReport("frmRptTeamsSum"), t.db(), {"O'Hara League"}, kToday);
    // The apostrophes in both the league and the team name come through unchanged into the row.
    QCOMPARE(grid.tabbedRows().mid(3), (QStringList{"Hawks' Nest\tErie, Pennsylvania", kClosing}));
}

// For each form this sets the band colour, the selector captions and list object names, the width
// of the value column, and the separator break value.
void TestDirectoryReports::definitions_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QColor>("band");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<int>("valueWidth");
    QTest::addColumn<int>("breakAt");
    const QColor yellow(255, 255, 0), grey(224, 224, 224), red(255, 128, 128),
        pale(255, 255, 192);
    const QStringList league{"cboLeague"}, leagueTeam{"cboLeague", "cboTeam"};
    // The leagues report has no selectors, so its band caption is checked in their place, and its
    // value column is wider (7090) than the 7000 used by the rest.
    QTest::newRow("leagues") << "frmRptLeagues" << yellow << QStringList{"Velmora Leagues"}
                             << QStringList{} << 7090 << 55;
    QTest::newRow("teams") << "frmRptTeams" << grey << QStringList{"Teams By League :"} << league
                           << 7000 << 55;
    QTest::newRow("teams sum") << "frmRptTeamsSum" << grey << QStringList{"Teams By League :"}
                               << league << 7000 << 55;
    QTest::newRow("fields") << "frmRptFields" << red << QStringList{"Fields By League :"} << league
                            << 7000 << 55;
    QTest::newRow("fields sum") << "frmRptFieldsSum" << red << QStringList{"Fields By League :"}
                                << league << 7000 << 55;
    QTest::newRow("players") << "frmRptRosterLeague" << pale
                             << QStringList{"Players By League :"} << league << 7000 << 55;
    // The player summary reports break at 60; all the others break at 55.
    QTest::newRow("players sum") << "frmRptRosterLeagueSum" << pale
                                 << QStringList{"Players By League :"} << league << 7000 << 60;
    QTest::newRow("team players") << "frmRptRosterTeam" << pale
                                  << QStringList{"League :", "Players by Team:"} << leagueTeam
                                  << 7000 << 55;
    QTest::newRow("team players sum") << "frmRptRosterTeamSum" << pale
                                      << QStringList{"League :", "Players by Team:"} << leagueTeam
                                      << 7000 << 60;
}

// Beyond the varying columns, every definition must have a first column of 4000, the same print
// positions, and a Cancel close button.
void TestDirectoryReports::definitions()
{
    QFETCH(QString, form);
    QFETCH(QColor, band);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, lists);
    QFETCH(int, valueWidth);
    QFETCH(int, breakAt);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    QCOMPARE(def->band, band);
    QStringList gotCaptions, gotLists;
    // Captions come from bandCaption only when there are no selectors; otherwise each selector
    // adds its caption and list name in order.
    if (def->selectors.isEmpty())
        gotCaptions << def->bandCaption;
    for (const auto& s : def->selectors) {
        gotCaptions << s.caption;
        gotLists << s.objectName;
    }
    QCOMPARE(gotCaptions, captions);
    QCOMPARE(gotLists, lists);
    QCOMPARE(def->columnWidths, (QList<int>{4000, valueWidth}));
    QCOMPARE(def->print.separatorBreakAt, breakAt);
    QCOMPARE(def->print.firstRow, 2);
    QCOMPARE(def->print.pageColumn, 110);
    QCOMPARE(def->print.dateColumn, 100);
    QCOMPARE(def->closeButton, ReportDefinition::CloseButton::Cancel);
}

void TestDirectoryReports::queryColumns()
{
    test::TestDatabase t;
    fill(t);
    // The query selects only League and Team and binds the league as its one positional parameter.
    store::ReportQuery q(t.db(), "SELECT League, Team FROM tbTeam WHERE League = ? ORDER BY Team",
                  {"League A"});
    QStringList rows;
    // text() is given the column names in different letter case. City is not in the SELECT, so it
    // reads as empty.
    while (q.next())
        rows << q.text("team") + '/' + q.text("LEAGUE") + '/' + q.text("City");
    // Names are found without regard to case; a column the query lacks is empty.
    QCOMPARE(rows, (QStringList{"Bears/League A/", "Tigers/League A/", "Wolves/League A/"}));

    QString failure;
    // The handler is static and set for all queries; the lambda stores the message in a local
    // string.
    store::Database::setQueryFailureHandler([&](const QString& m) { failure = m; });
    store::ReportQuery bad(t.db(), "SELECT * FROM tbNoSuchTable");
    // A query on a table that does not exist yields no rows and calls the handler with a message
    // that names the table.
    QVERIFY(!bad.next());
    // Resetting the handler with an empty function removes the lambda, which holds a reference to
    // this function's local string.
    store::Database::setQueryFailureHandler({});
    QVERIFY(failure.contains("tbNoSuchTable"));
}

// One table drives both kinds of check: the choices in a selector list, or the order of names read
// out of a built report.
void TestDirectoryReports::namesSortWithoutCase_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("selector");  // the list read, or -1 for the report's rows
    QTest::addColumn<QStringList>("selection");
    // The rows read: the value after this label, or (null) the first cell of
    // each summary row.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("expected");
    const QStringList leagues{"alpha league", "Midway", "Zeta League"};
    const QStringList teams{"Bears", "tigers", "Zebras"};
    const QStringList fields{"apple Field", "Memorial", "zoo park"};
    const QStringList alpha{"alpha league"};
    // For each of these forms the league list must be alpha league, Midway, Zeta League.
    // Character-code order would put "Midway" and "Zeta League" before "alpha league".
    for (const char* form : {"frmRptTeams", "frmRptFields", "frmRptRosterLeague", "frmRptRosterTeam"})
        QTest::newRow(qPrintable(QString(form) + " leagues"))
            << form << 0 << QStringList{} << QString() << leagues;
    // Teams are read from the second list once alpha league is chosen in the first.
    QTest::newRow("players by team: teams")
        << "frmRptRosterTeamSum" << 1 << alpha << QString() << teams;
    QTest::newRow("leagues report") << "frmRptLeagues" << -1 << QStringList{}
                                    << "     League Name " << leagues;
    QTest::newRow("teams") << "frmRptTeams" << -1 << alpha << "     Team Name" << teams;
    QTest::newRow("teams summary") << "frmRptTeamsSum" << -1 << alpha << QString() << teams;
    QTest::newRow("fields") << "frmRptFields" << -1 << alpha << "     Field Name" << fields;
    QTest::newRow("fields summary") << "frmRptFieldsSum" << -1 << alpha << QString() << fields;
    // The five players sort as adams, Baker, zimmer. With plain character codes, "Baker" would
    // come before "adams".
    QTest::newRow("players of a league")
        << "frmRptRosterLeagueSum" << -1 << alpha << QString()
        << QStringList{"Al  adams", "Al  Baker", "Zed  zimmer", "Zed  zimmer", "Zed  zimmer"};
    QTest::newRow("players of a team, detail")
        << "frmRptRosterTeam" << -1 << QStringList{"alpha league", "tigers"} << "     Player Name"
        << QStringList{"Al  adams", "Al  Baker", "Zed  zimmer"};
    QTest::newRow("players of a team, summary")
        << "frmRptRosterTeamSum" << -1 << QStringList{"alpha league", "tigers"} << QString()
        << QStringList{"Al  adams", "Al  Baker", "Zed  zimmer"};
}

// A zero or positive selector compares that list and ends the test. -1 builds the report and reads
// its rows instead.
void TestDirectoryReports::namesSortWithoutCase()
{
    QFETCH(QString, form);
    QFETCH(int, selector);
    QFETCH(QStringList, selection);
    QFETCH(QString, label);
    QFETCH(QStringList, expected);
    test::TestDatabase t;
    fillMixedCase(t);
    const ReportDefinition& def = *findReport(form);
    if (selector >= 0) {
        QCOMPARE(selectorEntries(def, selector, t.db(), selection), expected);
        return;
    }
    const ReportGrid grid = buildReport(def, t.db(), selection, kToday);
    QStringList got;
    // The loop starts at row 3, past the title rows, and stops before the last row, which is the
    // closing line. In detail reports only rows whose first cell equals the label are read; a null
    // label reads the first cell of every summary row.
    for (int k = 3; k < grid.rowCount() - 1; ++k) {
        if (label.isNull())
            got << grid.cell(k, 0);
        else if (grid.cell(k, 0) == label)
            got << grid.cell(k, 1);
    }
    QCOMPARE(got, expected);
}

VELMORA_TEST_SUITE_GUILESS(TestDirectoryReports)
#include "tst_directoryreports.moc"
