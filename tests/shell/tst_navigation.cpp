// Which navigation entries and report menus the database allows.
#include <QtTest>

#include "shell/Navigation.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::shell::computeNavigation;
using velmora::shell::NavigationState;
using velmora::test::TestDatabase;

namespace {

// Writes each entry as 1 or 0 in order, so {true, true, false} reads 110 and a failing QCOMPARE
// points at the position that differs.
QString entries(const NavigationState& s)
{
    QString out;
    for (bool e : s.entries)
        out += e ? '1' : '0';
    return out;
}

// The same string for the eight report menus.
QString menus(const NavigationState& s)
{
    QString out;
    for (bool e : s.reportMenus)
        out += e ? '1' : '0';
    return out;
}

}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void currentScreenIsNeverOffered_data();
    void currentScreenIsNeverOffered();
};

void TestNavigation::rules_data()
{
    // Fixture statements, then the expected entries (Leagues .. Fielding) and
    // report menus (Leagues, Teams, Fields, Players, Schedules, Batting,
    // Pitching, Fielding), seen from a screen index outside the bar (-1).
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("expectedEntries");
    QTest::addColumn<QString>("expectedMenus");

    // Every fixture uses league L1 except league2 and field2, which place a field in L2 for the
    // row where team and field are in different leagues.
    const QString league = "INSERT INTO tbLeague (League) VALUES ('L1')";
    const QString league2 = "INSERT INTO tbLeague (League) VALUES ('L2')";
    const QString team = "INSERT INTO tbTeam (League, Team) VALUES ('L1', 'Tigers')";
    const QString opp = "INSERT INTO tbTeam (League, Team) VALUES ('L1', 'Lions')";
    const QString field = "INSERT INTO tbFields (League, Field) VALUES ('L1', 'Park')";
    const QString field2 = "INSERT INTO tbFields (League, Field) VALUES ('L2', 'Park')";
    // The player text, trailing space included, is identical here and in the batting row.
    const QString player = "INSERT INTO tbRoster (League, Team, Player) VALUES ('L1', 'Tigers', 'Lee, Ann ')";
    const QString oppPlayer = "INSERT INTO tbRoster (League, Team, Player) VALUES ('L1', 'Lions', 'Ray, Bo ')";
    // One tbSchedule row for the given team with runs as two-digit text; its Game value is the one
    // the batting row uses.
    auto game = [](const char* team, const char* rf, const char* ra) {
        return QString("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, RunsFor, RunsAgainst) "
                       "VALUES ('L1', '%1', '1997-Jun-15,07:30 PM,x', 'x', 'Park', '%2', '%3')")
            .arg(team, rf, ra);
    };
    const QString batting = "INSERT INTO tbBatting (League, Team, Game, Player) VALUES ('L1', 'Tigers', '1997-Jun-15,07:30 PM,x', 'Lee, Ann ')";

    // Each row adds a prerequisite: no league offers only the first entry, a league the first
    // three and the Leagues menu, a team a fourth entry and the Teams menu.
    QTest::newRow("empty database") << QStringList{} << "100000000" << "00000000";
    QTest::newRow("a league") << QStringList{league} << "111000000" << "10000000";
    QTest::newRow("league with team, no field") << QStringList{league, team} << "111100000" << "11000000";
    // A field in another league turns on the Fields menu but not the fifth entry, which needs team
    // and field in one league.
    QTest::newRow("team and field in different leagues")
        << QStringList{league, league2, team, field2} << "111100000" << "11100000";
    QTest::newRow("team and field in one league") << QStringList{league, team, field} << "111110000" << "11100000";
    // A game scored 00 to 00 gives six entries and the menus up to Schedules, while the last three
    // entries stay off.
    QTest::newRow("games all 00 to 00")
        << QStringList{league, team, field, player, game("Tigers", "00", "00")} << "111111000" << "11111000";
    // The last three entries need a played game and a player on the team; here only the opponent
    // has one.
    QTest::newRow("played game, team has no player")
        << QStringList{league, team, opp, field, oppPlayer, game("Tigers", "05", "03")} << "111111000" << "11111000";
    QTest::newRow("played game, team has a player")
        << QStringList{league, team, field, player, game("Tigers", "05", "03")} << "111111111" << "11111000";
    // Runs against alone make the game count as played.
    QTest::newRow("only runs against")
        << QStringList{league, team, field, player, game("Tigers", "00", "01")} << "111111111" << "11111000";
    QTest::newRow("10 against 05 compares as numbers")
        << QStringList{league, team, field, player, game("Tigers", "10", "05")} << "111111111" << "11111000";
    // Rows in tbBatting turn on the Batting menu; Pitching and Fielding stay off.
    QTest::newRow("batting rows enable the batting reports")
        << QStringList{league, team, field, player, game("Tigers", "05", "03"), batting} << "111111111" << "11111100";
}

void TestNavigation::rules()
{
    QFETCH(QStringList, fixture);
    QFETCH(QString, expectedEntries);
    QFETCH(QString, expectedMenus);
    // A fresh database per row, so fixtures never carry over.
    TestDatabase t;
    for (const QString& sql : fixture)
        QVERIFY(t.exec(sql));
    // -1 is no index of the bar, so no entry is held back as the current screen.
    const NavigationState s = computeNavigation(t.db(), -1);
    QCOMPARE(entries(s), expectedEntries);
    QCOMPARE(menus(s), expectedMenus);
}

void TestNavigation::currentScreenIsNeverOffered_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 9; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

void TestNavigation::currentScreenIsNeverOffered()
{
    QFETCH(int, index);
    TestDatabase t;
    // Every prerequisite met.
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('L1')"));
    QVERIFY(t.exec("INSERT INTO tbTeam (League, Team) VALUES ('L1', 'Tigers')"));
    QVERIFY(t.exec("INSERT INTO tbFields (League, Field) VALUES ('L1', 'Park')"));
    QVERIFY(t.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('L1', 'Tigers', 'Lee, Ann ')"));
    // RunsFor 01 makes the game played, so with every rule met the only entry off is the current
    // one.
    QVERIFY(t.exec("INSERT INTO tbSchedule (League, Team, Game, Field, RunsFor, RunsAgainst) "
                   "VALUES ('L1', 'Tigers', 'g', 'Park', '01', '00')"));
    const NavigationState s = computeNavigation(t.db(), index);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(s.entries[i], i != index);
}

VELMORA_TEST_SUITE_GUILESS(TestNavigation)
#include "tst_navigation.moc"
