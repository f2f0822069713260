// The league's web pages: the figures of the pages against the rows of
// the reports they come from, the published leaders' order, minimums and
// ties, private data planted in every table and never published, names
// that hold markup shown as typed, links that all lead somewhere, valid
// HTML (tidy), a site replaced whole or left whole (cancelled, failed,
// refused), and "Publish Web Pages..." in the program.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

#include "reports/LeadersReports.h"
#include "reports/PublishDialog.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportTable.h"
#include "reports/SitePublisher.h"
#include "reports/StatisticsReports.h"
#include "reports/WebLeaders.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "store/GameText.h"
#include "support/FileLock.h"
#include "support/HtmlRead.h"
#include "support/Sample1997.h"
#include "support/ScheduleFixture.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedFileChooser.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using reports::PublishOutcome;
using test::HtmlTableText;

namespace {

const QString kLeague = QStringLiteral("Prairie League");
const QString kOddTeam = QStringLiteral("<b>Bears</b> & \"Cubs\"");
const QString kOddField = QStringLiteral("O'Brien Park <script>");
const QString kOddKey = QStringLiteral("<Neil> & \"Sons\", Buck ");
const QString kOddName = QStringLiteral("Buck  <Neil> & \"Sons\"");
const QDate kToday(1997, 6, 20);

// Texts planted where only private data goes: none may be published.
const QStringList kPrivate{"PRIVATE-LEAGUE-ADDRESS", "PRIVATE-LEAGUE-CITY", "5550001111",
                           "PRIVATE-LEAGUE-NOTES",   "PRIVATE-TEAM-ADDRESS", "5550002222",
                           "PRIVATE-TEAM-NOTES",     "PRIVATE-FIELD-ADDRESS", "PRIVATE-FIELD-NOTES",
                           "PRIVATE-PLAYER-ADDRESS", "PRIVATE-PLAYER-SECOND", "5550003333",
                           "PRIVATE-PLAYER-NOTES",   "PRIVATE-GAME-NOTES",
                           "PRIVATE-RESULT-NOTES",   "PRIVATE-BATTING-NOTES", "PRIVATE-PITCHING-NOTES",
                           "PRIVATE-FIELDING-NOTES", "(555) 000 - 3333",     "Mar-17-1917",
                           "March 17, 1917",         "March17,1917"};
// The birth year alone, looked for in the pages (a calendar's UIDs may
// hold any four digits).
const QString kBirthYear = QStringLiteral("1917");

QDateTime at(int month, int day, int hour)
{
    return QDateTime(QDate(1997, month, day), QTime(hour, 5));
}

QString gameOf(const QDateTime& start, const QString& opponent)
{
    return test::gameText(start, opponent);
}

// One row of a statistics table: every count "00" but those given.
void line(test::TestDatabase& d, const QString& table, const QString& team, const QString& game,
          const QString& player, const QList<std::pair<QString, QString>>& values)
{
    const QStringList& counts = table == "tbBatting"    ? test::kBattingCounts
                                : table == "tbPitching" ? test::kPitchingCounts
                                                        : test::kFieldingCounts;
    const store::GameText g(game);
    QStringList columns{"League", "Team", "Game", "Player", "Date", "Time"};
    QVariantList binds{kLeague, team, game, player, g.dateValue(), g.timeValue()};
    for (const QString& c : counts) {
        columns << c;
        binds << QStringLiteral("00");
    }
    for (const auto& [column, value] : values) {
        const qsizetype i = columns.indexOf(column);
        if (i >= 0) {
            binds[i] = value;
        } else {
            columns << column;
            binds << value;
        }
    }
    QStringList marks(columns.size(), QStringLiteral("?"));
    QVERIFY(d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
                   binds));
}

// The Prairie League: the Tigers, the odd team and the Lions, with
// private data in every table that has any.
void seed(test::TestDatabase& d)
{
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Address1, City, Telephone, Innings, Notes) "
                   "VALUES (?, 'PRIVATE-LEAGUE-ADDRESS', 'PRIVATE-LEAGUE-CITY', '5550001111', '09', "
                   "'PRIVATE-LEAGUE-NOTES')",
                   {kLeague}));
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field, Address1, Notes) VALUES "
                   "(?, 'Memorial Park', 'PRIVATE-FIELD-ADDRESS', 'PRIVATE-FIELD-NOTES'), (?, ?, '', '')",
                   {kLeague, kLeague, kOddField}));
    QVERIFY(d.exec("INSERT INTO tbTeam (League, Team, Address1, Telephone, Notes) VALUES "
                   "(?, 'Tigers', 'PRIVATE-TEAM-ADDRESS', '5550002222', 'PRIVATE-TEAM-NOTES'), "
                   "(?, ?, '', '', ''), (?, 'Lions', '', '', '')",
                   {kLeague, kLeague, kOddTeam, kLeague}));
    const QString roster = QStringLiteral(
        "INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, Number, Address1, "
        "Address2, Telephone, BirthMonth, BirthDay, BirthYear, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QVERIFY(d.exec(roster, {kLeague, "Tigers", "Cobb, Ty ", "Ty", "", "Cobb", "24", "PRIVATE-PLAYER-ADDRESS",
                            "PRIVATE-PLAYER-SECOND", "5550003333", "Mar", "17", "1917", "PRIVATE-PLAYER-NOTES"}));
    QVERIFY(d.exec(roster, {kLeague, "Tigers", "Müller, Zoë Q", "Zoë", "Q", "Müller", "7", "", "", "", "", "", "", ""}));
    QVERIFY(d.exec(roster, {kLeague, "Tigers", "Ruth, George H", "George", "H", "Ruth", "3", "", "", "", "", "", "", ""}));
    QVERIFY(d.exec(roster, {kLeague, kOddTeam, kOddKey, "Buck", "", "<Neil> & \"Sons\"", "", "", "", "", "", "", "", ""}));
    QVERIFY(d.exec(roster, {kLeague, "Lions", "Lee, Ann ", "Ann", "", "Lee", "11", "", "", "", "", "", "", ""}));

    test::ScheduledGame first = test::game("Tigers", kOddTeam, "Memorial Park", at(6, 15, 19), true, 5, 3);
    first.notes = "PRIVATE-GAME-NOTES";
    first.notesII = "PRIVATE-RESULT-NOTES";
    QVERIFY(test::scheduleGame(d, kLeague, first));
    QVERIFY(test::scheduleGame(d, kLeague, test::game(kOddTeam, "Tigers", kOddField, at(6, 16, 13), true, 2, 4)));
    QVERIFY(test::scheduleGame(d, kLeague, test::game("Lions", kOddTeam, "Memorial Park", at(6, 17, 19), true, 7, 1)));
    QVERIFY(test::scheduleGame(d, kLeague, test::game("Tigers", "Lions", "Memorial Park", at(6, 30, 19), true)));

    const QString g1 = gameOf(at(6, 15, 19), kOddTeam);
    const QString g2 = gameOf(at(6, 16, 13), kOddTeam);
    line(d, "tbBatting", "Tigers", g1, "Cobb, Ty ",
         {{"Innings", "09"}, {"AB", "05"}, {"B1", "01"}, {"HR", "01"}, {"BB", "01"}, {"GO", "02"}, {"Runs", "02"},
          {"RBI", "03"}, {"Notes", "PRIVATE-BATTING-NOTES"}});
    line(d, "tbBatting", "Tigers", g2, "Cobb, Ty ", {{"Innings", "09"}, {"AB", "04"}, {"B1", "02"}, {"FO", "02"}});
    line(d, "tbBatting", "Tigers", g1, "Müller, Zoë Q", {{"Innings", "09"}, {"AB", "03"}, {"B2", "01"}, {"GO", "02"}});
    line(d, "tbPitching", "Tigers", g1, "Ruth, George H",
         {{"Innings", "09"}, {"ER", "02"}, {"Runs", "03"}, {"SO", "05"}, {"B1", "03"}, {"Win", "1"}, {"START", "1"},
          {"Notes", "PRIVATE-PITCHING-NOTES"}});
    line(d, "tbPitching", "Tigers", g2, "Ruth, George H",
         {{"Innings", "08"}, {"Thirds", "01"}, {"ER", "01"}, {"Runs", "02"}, {"SO", "04"}, {"Win", "1"}});
    line(d, "tbPitching", kOddTeam, gameOf(at(6, 15, 19), "Tigers"), kOddKey,
         {{"Innings", "08"}, {"ER", "05"}, {"Runs", "05"}, {"Loss", "1"}});
    line(d, "tbFielding", "Tigers", g1, "Cobb, Ty ", {{"Position", "Center Field"}, {"PUTOUTS", "03"}});
    line(d, "tbFielding", "Tigers", g1, "Müller, Zoë Q",
         {{"Position", "Shortstop"}, {"ASSISTS", "04"}, {"Errors", "01"}, {"Notes", "PRIVATE-FIELDING-NOTES"}});
}

reports::PublishOptions options()
{
    reports::PublishOptions o;
    o.today = kToday;
    o.stamp = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
    return o;
}

// Every file of a folder by its path in the folder, with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.insert(QDir(folder).relativeFilePath(path),
                       QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return out;
}

QStringList htmlFiles(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// The statistics lines of a report's grid, in order (the blocks' lines,
// the grand totals' last), each as its figures without leading zeros.
QList<QStringList> gridFigures(const reports::ReportGrid& grid)
{
    // A line begins with a count ("005") or the innings pitched ("017.3");
    // a game's heading with its four-digit year.
    static const QRegularExpression statistics(QStringLiteral("^\\s*\\d{3,}(\\.\\d)?\\s"));
    QList<QStringList> out;
    for (int r = 4; r < grid.rowCount(); ++r) {
        const QString cell = grid.cell(r, 0);
        if (!statistics.match(cell).hasMatch())
            continue;
        QStringList figures;
        for (const QString& token : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype dot = token.indexOf('.');
            figures << QString::number(token.toDouble(), 'f', dot < 0 ? 0 : int(token.size() - dot - 1));
        }
        out << figures;
    }
    return out;
}

reports::ReportGrid reportGrid(const store::Database& db, const QString& form, const QStringList& selection)
{
    const reports::ReportDefinition* def = reports::findReport(form);
    if (!def)
        return {};
    return reports::runReport(*def, db, selection, kToday).grid;
}

// Whether every link of every page leads to a file of the site (and to
// an id of it where it names one); the links that do not, otherwise.
QStringList brokenLinks(const QString& site)
{
    QStringList broken;
    for (const QString& page : htmlFiles(site)) {
        const QString html = test::readText(page);
        const QDir here = QFileInfo(page).dir();
        for (const QString& link : test::htmlLinks(html)) {
            const QString where = QDir(site).relativeFilePath(page) + ": " + link;
            if (link.isEmpty() || link.contains(':') || link.startsWith('/')) {
                broken << where + " (not a relative link)";
                continue;
            }
            const qsizetype hash = link.indexOf('#');
            const QString file = hash < 0 ? link : link.left(hash);
            const QString target = file.isEmpty() ? page : here.filePath(file);
            if (!QFileInfo(target).isFile() || !QFileInfo(target).canonicalFilePath().startsWith(QFileInfo(site).canonicalFilePath())) {
                broken << where + " (no such file)";
                continue;
            }
            if (hash >= 0 && !test::htmlIds(test::readText(target)).contains(link.mid(hash + 1)))
                broken << where + " (no such place)";
        }
    }
    return broken;
}

// Presses Cancel of the publishing's progress once it reaches a value.
struct ProgressCanceller : QObject {
    int atValue = 3;
    bool pressed = false;
    ProgressCanceller() { qApp->installEventFilter(this); }
    ~ProgressCanceller() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(o);
        if (dialog && e->type() == QEvent::Show && dialog->objectName() == "publishProgress") {
            auto* bar = dialog->findChild<QProgressBar*>();
            if (bar)
                connect(bar, &QProgressBar::valueChanged, dialog, [this, dialog](int v) {
                    if (!pressed && v >= atValue) {
                        pressed = true;
                        dialog->cancel();
                    }
                });
        }
        return false;
    }
};

}  // namespace

class TestWebsite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // A small league with odd names and private data.
    void privateDataStaysHome();
    void namesShowAsTyped();
    void fileNames_data();
    void fileNames();
    void pagesOfTheLeague();
    void teamPageFigures();
    void playerPageFigures();
    void playerSeasonsAsTheReport();
    void schedulePage();
    void publishedLeaders();
    void leaderRules();
    void linksLeadSomewhere();
    void replacedWhole();
    void cancelledLeavesTheOldSite();
    void failedLeavesTheOldSite();
    void folders_data();
    void folders();

    // The 1997 season.
    void season1997Figures();
    void season1997Links();
    void validHtml();

    // In the program.
    void publishEntry();
    void publishDialog();
    void publishDialogCancel();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<test::TestDatabase> m_db;
    QString m_site;
    std::unique_ptr<test::TestDatabase> m_season;
    QString m_seasonSite;
};

void TestWebsite::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    screens::registerScreens();

    m_db = std::make_unique<test::TestDatabase>();
    seed(*m_db);
    m_site = m_dir.filePath("prairie");
    const PublishOutcome out = reports::publishSite(m_db->db(), kLeague, m_site, options());
    QVERIFY2(out.ok(), qPrintable(out.message));

    m_season = std::make_unique<test::TestDatabase>(QStringLiteral("season"));
    const store::StoreResult loaded = test::loadSample1997(m_season->db());
    QVERIFY2(loaded.ok(), qPrintable(loaded.message));
    m_seasonSite = m_dir.filePath("al1997");
    reports::PublishOptions o = options();
    o.today = QDate(1997, 9, 28);
    const PublishOutcome season = reports::publishSite(m_season->db(), "American League", m_seasonSite, o);
    QVERIFY2(season.ok(), qPrintable(season.message));
}

void TestWebsite::cleanupTestCase()
{
    m_db.reset();
    m_season.reset();
}

void TestWebsite::privateDataStaysHome()
{
    // Planted in every table: none of it in any file of the site.
    const QMap<QString, QByteArray> files = snapshot(m_site);
    QVERIFY(files.size() > 15);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(QDir(m_site).filePath(it.key()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const QString& p : kPrivate)
            QVERIFY2(!bytes.contains(p.toUtf8()), qPrintable(it.key() + " holds " + p));
        if (it.key().endsWith(".html"))
            QVERIFY2(!bytes.contains(kBirthYear.toUtf8()), qPrintable(it.key() + " holds the birth year"));
    }
    // The data really is there to be found.
    QCOMPARE(m_db->count("SELECT count(*) FROM tbRoster WHERE Notes = 'PRIVATE-PLAYER-NOTES'"), 1);
    // The player's page shows his name and number all the same.
    const QString cobb = test::readText(m_site + "/player-tigers-ty-cobb.html");
    QVERIFY(cobb.contains("Number 24, plays for the"));
}

void TestWebsite::namesShowAsTyped()
{
    for (const QString& page : htmlFiles(m_site)) {
        const QString html = test::readText(page);
        QVERIFY2(!html.contains("<b>Bears"), qPrintable(page));
        QVERIFY2(!html.contains("<script"), qPrintable(page));
        QVERIFY2(!html.contains("<Neil>"), qPrintable(page));
    }
    const QString team = test::readText(m_site + "/team-b-bears-b-cubs.html");
    QVERIFY(team.contains("<h1>&lt;b&gt;Bears&lt;/b&gt; &amp; &quot;Cubs&quot;</h1>"));
    QVERIFY(team.contains("<title>&lt;b&gt;Bears&lt;/b&gt; &amp; &quot;Cubs&quot; - Prairie League</title>"));
    // Read back as a browser reads it, the name is as typed; so is the
    // field's, in the games.
    const HtmlTableText games = test::htmlTable(team, "Games of the " + kOddTeam);
    QCOMPARE(games.rows.size(), 3);
    QCOMPARE(games.rows.at(1).at(3), kOddField);
    const HtmlTableText roster = test::htmlTable(team, "Roster of the " + kOddTeam);
    QCOMPARE(roster.rows, QList<QStringList>({{"", kOddName.simplified()}}));
    // Non-ASCII letters stay as they are, in UTF-8.
    const QString tigers = test::readText(m_site + "/team-tigers.html");
    QVERIFY(tigers.contains(QString::fromUtf8("Zoë Q Müller")));
    // The charts' texts are escaped too.
    const QString runs = test::readText(m_site + "/charts/runs.svg");
    QVERIFY(!runs.isEmpty());
    QVERIFY(!runs.contains("<b>Bears"));
    QVERIFY(runs.contains("&lt;b&gt;Bears&lt;/b&gt;"));
}

void TestWebsite::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slug");
    QTest::newRow("plain") << "Tigers" << "tigers";
    QTest::newRow("words") << "Seattle Mariners" << "seattle-mariners";
    QTest::newRow("markup") << kOddTeam << "b-bears-b-cubs";
    QTest::newRow("accents") << "Zoë Müller & Söhne" << "zoe-muller-sohne";
    QTest::newRow("roster name") << "Ty  Cobb" << "ty-cobb";
    QTest::newRow("nothing left") << "<>&" << "x";
    QTest::newRow("other scripts") << QString::fromUtf8("東京") << "x";
}

void TestWebsite::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, slug);
    QCOMPARE(reports::fileSlug(name), slug);
    // And every file of the site has such a name.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9./-]+$"));
    for (const QString& f : snapshot(m_site).keys())
        if (f != reports::siteMarkerName())
            QVERIFY2(plain.match(f).hasMatch(), qPrintable(f));
}

void TestWebsite::pagesOfTheLeague()
{
    // The front page: the standings as the report has them, the last
    // results before the date and the games from it on.
    const QString index = test::readText(m_site + "/index.html");
    const HtmlTableText standings = test::htmlTable(index, "Standings as of Friday, June 20, 1997");
    QCOMPARE(standings.headings, QStringList({"Team", "Wins", "Losses", "PCT", "GB"}));
    const reports::ReportGrid grid = reportGrid(m_db->db(), "frmRptStandingsLeague", {kLeague});
    QList<QStringList> expected;
    for (int r = 4; r < grid.rowCount(); ++r) {
        if (grid.cell(r, 1).trimmed().isEmpty())
            continue;
        expected << QStringList{grid.cell(r, 0).trimmed(), QString::number(grid.cell(r, 1).toInt()),
                                QString::number(grid.cell(r, 2).toInt()), grid.cell(r, 3).trimmed(),
                                QString::number(grid.cell(r, 4).toDouble(), 'f', 1)};
    }
    QCOMPARE(expected.size(), 3);
    QCOMPARE(standings.rows, expected);
    QCOMPARE(standings.rows.first(), QStringList({"Tigers", "2", "0", "1.000", "0.0"}));

    QCOMPARE(test::htmlTable(index, "Tuesday, June 17, 1997").rows,
             QList<QStringList>({{"07:05 PM", "Lions", "7", kOddTeam, "1", "Memorial Park"}}));
    QVERIFY(test::htmlTable(index, "Monday, June 16, 1997").rows.size() == 1);
    QCOMPARE(test::htmlTable(index, "Monday, June 30, 1997").rows,
             QList<QStringList>({{"07:05 PM", "Tigers", "", "Lions", "", "Memorial Park"}}));
    QVERIFY(index.contains("href=\"calendars/league.ics\""));

    // The standings page: its charts, wide and narrow, and the runs in a table.
    const QString page = test::readText(m_site + "/standings.html");
    for (const char* chart : {"charts/standings-race.svg", "charts/standings-race-narrow.svg", "charts/runs.svg",
                              "charts/runs-narrow.svg"})
        QVERIFY2(page.contains(chart) && QFileInfo(m_site + '/' + chart).size() > 1000, chart);
    QCOMPARE(test::htmlTable(page, "Runs scored and allowed").rows.first(),
             QStringList({"Tigers", "9", "5"}));
}

void TestWebsite::teamPageFigures()
{
    // Each season table shows the report's lines: the same players in the
    // same order, the same figures with the same rounding, the grand
    // totals in the footer.
    const QString team = test::readText(m_site + "/team-tigers.html");
    const struct {
        const char* caption;
        const char* form;
    } seasons[] = {{"Season batting of the Tigers", "frmRptBatTeamSeasonPlayer"},
                   {"Season pitching of the Tigers", "frmRptPitTeamSeasonPlayer"}};
    for (const auto& s : seasons) {
        const HtmlTableText table = test::htmlTable(team, s.caption);
        QVERIFY2(!table.rows.isEmpty(), s.caption);
        const QList<QStringList> lines = gridFigures(reportGrid(m_db->db(), s.form, {kLeague, "Tigers"}));
        QCOMPARE(lines.size(), table.rows.size() + 1);
        for (int i = 0; i < table.rows.size(); ++i)
            QCOMPARE(table.rows.at(i).mid(1), lines.at(i));
        QCOMPARE(table.footer.mid(1), lines.last());
        QCOMPARE(table.footer.first(), QString("Team totals"));
    }
    const HtmlTableText batting = test::htmlTable(team, "Season batting of the Tigers");
    QCOMPARE(batting.rows.at(0).at(0), QString("Ty Cobb"));
    QCOMPARE(batting.headings.mid(0, 6), QStringList({"Player", "Inn", "AB", "OAB", "Hits", "BatAvg"}));
    // Cobb: 4 hits in 8 official at bats; on base and slugging over all 9
    // at bats.
    QCOMPARE(batting.rows.at(0).mid(4, 5), QStringList({"4", "0.5000", "0.5556", "7", "0.7778"}));
    const HtmlTableText pitching = test::htmlTable(team, "Season pitching of the Tigers");
    QCOMPARE(pitching.rows.at(0).mid(0, 2), QStringList({"George H Ruth", "17.3"}));

    // Fielding: a player's positions together, as the report's table has them.
    const reports::ReportDefinition* fielding = reports::findReport("frmRptFieldingTeamSeasonPlayer");
    reports::ReportTable expected;
    QVERIFY(fielding->table(m_db->db(), {kLeague, "Tigers"}, expected).ok());
    const HtmlTableText shown = test::htmlTable(team, "Season fielding of the Tigers");
    QCOMPARE(shown.rows.size(), expected.rows.size());
    for (int i = 0; i < shown.rows.size(); ++i) {
        QCOMPARE(shown.rows.at(i).first(), expected.rows.at(i).first().simplified());
        QCOMPARE(shown.rows.at(i).mid(1), expected.rows.at(i).mid(2));
    }
    QCOMPARE(shown.footer.mid(2), expected.totals);

    // The roster: names and numbers only, each linked to the player's page.
    QCOMPARE(test::htmlTable(team, "Roster of the Tigers").rows,
             QList<QStringList>({{"24", "Ty Cobb"}, {"7", QString::fromUtf8("Zoë Q Müller")}, {"3", "George H Ruth"}}));
    QVERIFY(team.contains("href=\"player-tigers-ty-cobb.html\""));
    QVERIFY(team.contains("href=\"calendars/tigers.ics\""));
    QVERIFY(QFileInfo(m_site + "/calendars/tigers.ics").size() > 200);
}

void TestWebsite::playerPageFigures()
{
    const QString cobb = test::readText(m_site + "/player-tigers-ty-cobb.html");
    const HtmlTableText batting = test::htmlTable(cobb, "Batting by game of Ty Cobb");
    const QList<QStringList> lines =
        gridFigures(reportGrid(m_db->db(), "frmRptBatPlayerSeasonByGame", {kLeague, "Tigers", "Cobb, Ty "}));
    QCOMPARE(batting.rows.size(), 2);
    QCOMPARE(lines.size(), 3);
    for (int i = 0; i < batting.rows.size(); ++i)
        QCOMPARE(batting.rows.at(i).mid(3), lines.at(i));
    QCOMPARE(batting.footer.mid(3), lines.last());
    QCOMPARE(batting.rows.at(0).mid(0, 3), QStringList({"Sun, Jun 15, 1997", "07:05 PM", kOddTeam}));
    // His batting average through the season, a picture a phone can show.
    QVERIFY(cobb.contains("<img src=\"charts/average-tigers-ty-cobb.svg\""));
    QVERIFY(QFileInfo(m_site + "/charts/average-tigers-ty-cobb.svg").size() > 500);
    // A player without games has a page that says so.
    const QString lee = test::readText(m_site + "/player-lions-ann-lee.html");
    QVERIFY(lee.contains("No games recorded yet."));
}

void TestWebsite::playerSeasonsAsTheReport()
{
    // The seasons of a team's players, read with one query group by group,
    // are the tables of the player's own report, player by player.
    for (const bool season : {false, true}) {
        const store::Database& db = season ? m_season->db() : m_db->db();
        const QString league = season ? QStringLiteral("American League") : kLeague;
        const QStringList teams = season ? QStringList{"Seattle Mariners", "Texas Rangers"}
                                         : QStringList{"Tigers", kOddTeam, "Lions"};
        for (const char* form : {"frmRptBatPlayerSeasonByGame", "frmRptPitPlayerSeasonByGame",
                                 "frmRptFieldingPlayerSeasonByGame"}) {
            const reports::ReportDefinition* def = reports::findReport(form);
            for (const QString& team : teams) {
                const auto seasons = reports::playerSeasonTables(form, db, league, team);
                QStringList players;
                for (const auto& [player, table] : seasons) {
                    players << player;
                    reports::ReportTable expected;
                    QVERIFY(def->table(db, {league, team, player}, expected).ok());
                    QVERIFY(!expected.rows.isEmpty());
                    QCOMPARE(table, expected);
                }
                // Every player with rows, and none without.
                const QString sourceTable = QString(form).contains("Bat")   ? "tbBatting"
                                            : QString(form).contains("Pit") ? "tbPitching"
                                                                            : "tbFielding";
                QStringList withRows;
                QSqlQuery q(db.connection());
                q.prepare(QStringLiteral("SELECT DISTINCT Player FROM %1 WHERE League = ? AND Team = ? ORDER BY Player")
                              .arg(sourceTable));
                q.addBindValue(league);
                q.addBindValue(team);
                QVERIFY(q.exec());
                while (q.next())
                    withRows << q.value(0).toString();
                QCOMPARE(players, withRows);
            }
        }
    }
}

void TestWebsite::schedulePage()
{
    // Every game once, by date, in the order of the league schedule report,
    // with its score once played.
    const QString page = test::readText(m_site + "/schedule.html");
    QList<QStringList> shown;
    for (const HtmlTableText& t : test::htmlTables(page))
        for (const QStringList& r : t.rows)
            shown << QStringList{r.value(0), r.value(1), r.value(3)};
    const reports::ReportGrid grid = reportGrid(m_db->db(), "frmRptScheduleLeague", {kLeague});
    QList<QStringList> listed;
    for (int r = 4; r < grid.rowCount(); ++r)
        if (grid.cell(r, 0).startsWith("      ") && !grid.cell(r, 1).isEmpty())
            listed << QStringList{grid.cell(r, 0).trimmed(), grid.cell(r, 1), grid.cell(r, 2)};
    QCOMPARE(shown, listed);
    QCOMPARE(shown.size(), 4);
    const HtmlTableText monday = test::htmlTable(page, "Monday, June 16, 1997");
    QCOMPARE(monday.rows, QList<QStringList>({{"01:05 PM", kOddTeam, "2", "Tigers", "4", kOddField}}));
    QCOMPARE(monday.headings, QStringList({"Time", "Home", "Runs", "Visitors", "Runs", "Field"}));
}

void TestWebsite::publishedLeaders()
{
    // The leaders pages list the report's players in the published order.
    const QString pitching = test::readText(m_site + "/leaders-pitching.html");
    // The lowest earned run average first: Ruth (3 in 17 1/3) before Buck (5 in 8).
    const HtmlTableText era = test::htmlTable(pitching, "Earned Run Average");
    QCOMPARE(era.headings, QStringList({"Rank", "Player", "Team", "ERA"}));
    QCOMPARE(era.rows, QList<QStringList>({{"1", "George H Ruth", "Tigers", "1.56"},
                                           {"2", kOddName.simplified(), kOddTeam, "5.63"}}));
    // The same figures as the printed leaders report's lines.
    const reports::ReportGrid grid =
        reportGrid(m_db->db(), "frmRptPitLeaders", {kLeague, "Earned Run Average"});
    QVERIFY(grid.cell(4, 0).startsWith(kOddName));  // highest first, as printed
    QVERIFY(grid.cell(5, 0).contains(" 005.63 "));
    QVERIFY(pitching.contains("id=\"earned-run-average\""));
    // A count without a player: no table, and said so.
    QVERIFY(pitching.contains("<h2 id=\"balks\">Balks</h2>\n<p>No player qualifies yet.</p>"));
    const QString batting = test::readText(m_site + "/leaders-batting.html");
    QCOMPARE(test::htmlTable(batting, "Home Runs").rows, QList<QStringList>({{"1", "Ty Cobb", "Tigers", "1"}}));
    QVERIFY(batting.contains("Qualified: at least 3.1 at bats for every game his team has played."));
}

void TestWebsite::leaderRules()
{
    // The convention itself, over a leaders report's table: the best first
    // (the lowest ERA), minimums scaled to the team's games, ties sharing a
    // rank, the top ten and whoever ties the tenth, no zero counts.
    reports::ReportTable bat;
    bat.header = QStringList{"Player", "Team"} + QStringList{"Inn", "AB", "OAB", "Hits", "BatAvg", "OBAvg", "TB",
                                                             "Slug", "1B", "2B", "3B", "HR", "Sac", "BB", "HBP",
                                                             "K", "GO", "FO", "FC", "Runs", "RBIs", "SB", "CS"};
    auto batter = [&](const QString& name, int ab, int oab, int hits, const QString& avg, int hr) {
        QStringList row{name, "T"};
        for (int i = 0; i < 23; ++i)
            row << "0";
        row[3] = QString::number(ab);
        row[4] = QString::number(oab);
        row[5] = QString::number(hits);
        row[6] = avg;
        row[13] = QString::number(hr);
        bat.rows << row;
        bat.keys << name;
    };
    // The team has played 10 games: 31 at bats qualify.
    batter("Able", 40, 40, 16, "0.4000", 3);
    batter("Baker", 31, 30, 12, "0.4000", 3);
    batter("Cole", 30, 30, 15, "0.5000", 3);  // one at bat short
    batter("Dunn", 50, 50, 10, "0.2000", 0);
    for (int i = 0; i < 9; ++i)
        batter(QStringLiteral("Extra %1").arg(i), 35, 35, 7, "0.2000", i < 6 ? 2 : 1);
    reports::Qualifying q;
    q.teamGames.insert("T", 10);
    const QList<reports::PublishedCategory> leaders = reports::publishedLeaders("frmRptBatLeaders", bat, q);
    QCOMPARE(leaders.size(), 21);
    auto category = [&](const QString& name) {
        for (const auto& c : leaders)
            if (c.category == name)
                return c;
        return reports::PublishedCategory{};
    };
    const reports::PublishedCategory avg = category("Batting Average");
    QVERIFY(!avg.minimum.isEmpty());
    QStringList names;
    for (int r : avg.rows)
        names << bat.rows.at(r).first();
    // Cole falls short; Able and Baker tie for first; the tenth place is
    // shared by all nine at 0.2000, and Dunn with them.
    QCOMPARE(names.mid(0, 2), QStringList({"Able", "Baker"}));
    QCOMPARE(avg.ranks.mid(0, 3), QList<int>({1, 1, 3}));
    QCOMPARE(avg.rows.size(), 12);
    QVERIFY(!names.contains("Cole"));
    const reports::PublishedCategory hr = category("Home Runs");
    QVERIFY(hr.minimum.isEmpty());
    QCOMPARE(hr.ranks, QList<int>({1, 1, 1, 4, 4, 4, 4, 4, 4, 10, 10, 10}));
    // No one with none.
    for (int r : hr.rows)
        QVERIFY(bat.rows.at(r).first() != "Dunn");

    // Every category of the three reports has its field in the report's table.
    for (const char* form : {"frmRptBatLeaders", "frmRptPitLeaders", "frmRptFieldingLeaders"}) {
        const reports::ReportDefinition* def = reports::findReport(form);
        reports::ReportTable t;
        QVERIFY(def->table(m_db->db(), {kLeague, reports::leaderCategories(form).first().entry}, t).ok());
        for (const reports::LeaderCategory& c : reports::leaderCategories(form))
            QVERIFY2(t.header.contains(reports::leaderField(form, c.entry)), qPrintable(c.entry));
    }
}

void TestWebsite::linksLeadSomewhere()
{
    const QStringList broken = brokenLinks(m_site);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    // Every page has the style sheet, and no script from anywhere.
    for (const QString& page : htmlFiles(m_site)) {
        const QString html = test::readText(page);
        QVERIFY(html.contains("<link rel=\"stylesheet\" href=\"style.css\">"));
        QVERIFY2(!html.contains("<script"), qPrintable(page));
    }
}

void TestWebsite::replacedWhole()
{
    // Publishing again replaces every page; a page that is no longer made
    // is gone.
    QTemporaryDir dir;
    test::TestDatabase d;
    seed(d);
    const QString site = dir.filePath("site");
    QVERIFY(reports::publishSite(d.db(), kLeague, site, options()).ok());
    QVERIFY(QFile::exists(site + "/player-lions-ann-lee.html"));
    QVERIFY(d.exec("DELETE FROM tbRoster WHERE Player = 'Lee, Ann '"));
    const PublishOutcome again = reports::publishSite(d.db(), kLeague, site, options());
    QVERIFY2(again.ok(), qPrintable(again.message));
    QVERIFY(!QFile::exists(site + "/player-lions-ann-lee.html"));
    QVERIFY(QFile::exists(site + "/index.html"));
    // Nothing is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"site"}));
    QVERIFY(QFileInfo(site).permissions().testFlag(QFileDevice::ReadOther));
}

void TestWebsite::cancelledLeavesTheOldSite()
{
    QTemporaryDir dir;
    test::TestDatabase d;
    seed(d);
    const QString site = dir.filePath("site");
    QVERIFY(reports::publishSite(d.db(), kLeague, site, options()).ok());
    const QMap<QString, QByteArray> before = snapshot(site);
    QVERIFY(d.exec("UPDATE tbSchedule SET RunsFor = '09' WHERE Team = 'Lions'"));
    for (int stopAt : {1, 5, 12}) {
        int total = 0;
        const PublishOutcome out = reports::publishSite(d.db(), kLeague, site, options(), [&](int done, int all) {
            total = all;
            return done < stopAt;
        });
        QCOMPARE(out.kind, PublishOutcome::Kind::Cancelled);
        QVERIFY(total > stopAt);
        QCOMPARE(snapshot(site), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"site"}));
    }
    // Run to its end, the same publish replaces the pages.
    int last = 0;
    int all = 0;
    QVERIFY(reports::publishSite(d.db(), kLeague, site, options(), [&](int done, int total) {
                last = done;
                all = total;
                return true;
            }).ok());
    QCOMPARE(last, all);
    QVERIFY(snapshot(site) != before);
}

void TestWebsite::failedLeavesTheOldSite()
{
    // Another program holds the file locked: the standings cannot be
    // made, the publish fails, and the old pages stay as they were.
    QTemporaryDir dir;
    test::TestDatabase d;
    seed(d);
    const QString site = dir.filePath("site");
    QVERIFY(reports::publishSite(d.db(), kLeague, site, options()).ok());
    const QMap<QString, QByteArray> before = snapshot(site);
    test::FileLock lock(d.path(), true);
    QVERIFY(lock.held());
    const PublishOutcome out = reports::publishSite(d.db(), kLeague, site, options());
    QCOMPARE(out.kind, PublishOutcome::Kind::Failed);
    QVERIFY(!out.message.isEmpty());
    QCOMPARE(snapshot(site), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"site"}));
}

void TestWebsite::folders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("takes");
    QTest::newRow("new folder") << "new" << true;
    QTest::newRow("empty folder") << "empty" << true;
    QTest::newRow("a site published before") << "site" << true;
    QTest::newRow("a folder of the user's files") << "user" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("a folder whose parent is missing") << "orphan" << false;
}

void TestWebsite::folders()
{
    QFETCH(QString, kind);
    QFETCH(bool, takes);
    QTemporaryDir dir;
    QString folder = dir.filePath("pages");
    if (kind == "empty")
        QVERIFY(QDir(dir.path()).mkdir("pages"));
    if (kind == "site")
        QVERIFY(reports::publishSite(m_db->db(), kLeague, folder, options()).ok());
    if (kind == "user") {
        QVERIFY(QDir(dir.path()).mkdir("pages"));
        QFile letter(folder + "/letter.txt");
        QVERIFY(letter.open(QIODevice::WriteOnly));
        letter.write("Dear Sue");
    }
    if (kind == "file") {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
    }
    if (kind == "orphan")
        folder = dir.filePath("missing/pages");
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    QString why;
    QCOMPARE(reports::folderTakesSite(folder, &why), takes);
    QCOMPARE(why.isEmpty(), takes);
    const PublishOutcome out = reports::publishSite(m_db->db(), kLeague, folder, options());
    QCOMPARE(out.ok(), takes);
    if (takes) {
        QVERIFY(QFile::exists(folder + "/index.html"));
    } else {
        QCOMPARE(out.message, why);
        QCOMPARE(snapshot(dir.path()), before);
    }
}

void TestWebsite::season1997Figures()
{
    // Every team of the American League of 1997: its page's season lines
    // against the report's.
    const store::Database& db = m_season->db();
    const QString index = test::readText(m_seasonSite + "/index.html");
    const HtmlTableText standings = test::htmlTable(index, "Standings as of Sunday, September 28, 1997");
    QCOMPARE(standings.rows.size(), 14);
    QCOMPARE(standings.rows.first(), QStringList({"Baltimore Orioles", "98", "64", "0.605", "0.0"}));
    QCOMPARE(standings.rows.last(), QStringList({"Oakland Athletics", "65", "97", "0.401", "33.0"}));
    int compared = 0;
    for (const QStringList& row : standings.rows) {
        const QString team = row.first();
        const QString page = test::readText(m_seasonSite + "/team-" + reports::fileSlug(team) + ".html");
        const HtmlTableText batting = test::htmlTable(page, "Season batting of the " + team);
        const QList<QStringList> lines =
            gridFigures(reportGrid(db, "frmRptBatTeamSeasonPlayer", {"American League", team}));
        QCOMPARE(lines.size(), batting.rows.size() + 1);
        for (int i = 0; i < batting.rows.size(); ++i)
            QCOMPARE(batting.rows.at(i).mid(1), lines.at(i));
        QCOMPARE(batting.footer.mid(1), lines.last());
        const HtmlTableText games = test::htmlTable(page, "Games of the " + team);
        // 162 games, or 161 for a club with a game rained out and never played.
        QVERIFY(games.rows.size() == 162 || games.rows.size() == 161);
        compared += int(batting.rows.size());
    }
    QVERIFY(compared >= 14 * 3);
    // Seattle's home runs of 1997, as published: 264.
    const HtmlTableText seattle = test::htmlTable(test::readText(m_seasonSite + "/team-seattle-mariners.html"),
                                                  "Season batting of the Seattle Mariners");
    QCOMPARE(seattle.footer.value(seattle.headings.indexOf("HR")), QString("264"));
}

void TestWebsite::season1997Links()
{
    const QStringList broken = brokenLinks(m_seasonSite);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 20).join('\n')));
    QVERIFY(htmlFiles(m_seasonSite).size() > 50);
    QVERIFY(QFileInfo(m_seasonSite + "/calendars/league.ics").size() > 10000);
}

void TestWebsite::validHtml()
{
    const QString tidy = QStandardPaths::findExecutable("tidy");
    if (tidy.isEmpty())
        QSKIP("tidy is not installed (scripts/deps.sh installs it)");
    QStringList pages = htmlFiles(m_site);
    // Of the season, each kind of page.
    for (const char* p : {"index.html", "standings.html", "schedule.html", "teams.html", "team-seattle-mariners.html",
                          "leaders-batting.html", "leaders-pitching.html", "leaders-fielding.html", "leaders.html"})
        pages << m_seasonSite + '/' + p;
    pages << htmlFiles(m_seasonSite).filter("player-").mid(0, 2);
    for (const QString& page : std::as_const(pages)) {
        QProcess run;
        run.start(tidy, {"-q", "-e", "-utf8", page});
        QVERIFY(run.waitForFinished(30000));
        const QString report = QString::fromUtf8(run.readAllStandardError());
        // No error (exit code 2); no warning but the one of this tidy's
        // age: it does not know aria-current (WAI-ARIA 1.1), which marks
        // the navigation's entry of the page shown.
        QVERIFY2(run.exitCode() < 2, qPrintable(page + ":\n" + report));
        for (const QString& warning : report.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(warning.contains("proprietary attribute \"aria-current\""), qPrintable(page + ":\n" + warning));
    }
}

void TestWebsite::publishEntry()
{
    // Reports, "Publish Web Pages...": there once the league has games.
    test::ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09')"));
    f.go(shell::kLeagues);
    auto* entry = f.screen()->findChild<QAction*>("mnuPublish");
    QVERIFY(entry);
    QCOMPARE(entry->text(), QString("Publish Web Pages..."));
    QVERIFY(!entry->isEnabled());
    QCOMPARE(entry->isEnabled(), f.screen()->reportMenu(shell::kMenuSchedules)->isEnabled());
    seed(f.data);
    f.go(shell::kTeams);
    entry = f.screen()->findChild<QAction*>("mnuPublish");
    QVERIFY(entry->isEnabled());
    entry->trigger();
    QPointer<reports::PublishDialog> dialog;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmPublish" && w->isVisible())
            dialog = qobject_cast<reports::PublishDialog*>(w);
    QVERIFY(dialog);
    // The one league with games is chosen already.
    QCOMPARE(dialog->findChild<QComboBox*>("cboLeague")->count(), 1);
    QCOMPARE(dialog->findChild<QComboBox*>("cboLeague")->currentText(), kLeague);
    // Every control is named by its caption.
    for (const char* name : {"cboLeague", "txtFolder", "cmdBrowse", "cmdPublish", "cmdCancel"})
        QVERIFY2(!dialog->findChild<QWidget*>(name)->accessibleName().isEmpty(), name);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
}

void TestWebsite::publishDialog()
{
    test::ScreenFixture f;
    seed(f.data);
    QSettings().remove("publish/folder");
    QTemporaryDir dir;
    f.go(shell::kLeagues);
    reports::PublishDialog dialog;
    dialog.setToday(kToday);
    auto* publish = dialog.findChild<QPushButton*>("cmdPublish");
    QVERIFY(!publish->isEnabled());
    QVERIFY(dialog.choose(kLeague));
    QVERIFY(!publish->isEnabled());

    // A folder of the user's files is refused: nothing is written there.
    QVERIFY(QDir(dir.path()).mkdir("letters"));
    QFile letter(dir.filePath("letters/letter.txt"));
    QVERIFY(letter.open(QIODevice::WriteOnly));
    letter.close();
    test::ScriptedFileChooser chooser;
    chooser.answers << dir.filePath("letters");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdBrowse"), Qt::LeftButton);
    QCOMPARE(chooser.asked.last().purpose, shell::FileRequest::Purpose::Folder);
    QVERIFY(publish->isEnabled());
    QTest::mouseClick(publish, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().contains("holds other files"), qPrintable(f.messages.lastText()));
    QCOMPARE(QDir(dir.filePath("letters")).entryList(QDir::Files), QStringList({"letter.txt"}));

    // A new folder takes the pages; the user is told where they are.
    f.messages.clear();
    dialog.setFolder(dir.filePath("site"));
    QTest::mouseClick(publish, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), QString("The web pages of the %1 are in %2.")
                                        .arg(kLeague, QDir::toNativeSeparators(dir.filePath("site"))));
    QVERIFY(QFile::exists(dir.filePath("site/index.html")));
    QVERIFY(test::readText(dir.filePath("site/index.html")).contains("as of Friday, June 20, 1997"));
    // The folder is offered again next time.
    reports::PublishDialog next;
    QCOMPARE(next.findChild<QLineEdit*>("txtFolder")->text(), QDir::toNativeSeparators(dir.filePath("site")));
}

void TestWebsite::publishDialogCancel()
{
    test::ScreenFixture f;
    seed(f.data);
    QTemporaryDir dir;
    const QString site = dir.filePath("site");
    QVERIFY(reports::publishSite(f.data.db(), kLeague, site, options()).ok());
    const QMap<QString, QByteArray> before = snapshot(site);
    f.go(shell::kLeagues);
    reports::PublishDialog dialog;
    QVERIFY(dialog.choose(kLeague));
    dialog.setFolder(site);
    ProgressCanceller canceller;
    canceller.atValue = 4;
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdPublish"), Qt::LeftButton);
    QVERIFY(canceller.pressed);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(),
             QString("Publishing was cancelled: %1 is as it was.").arg(QDir::toNativeSeparators(site)));
    QCOMPARE(snapshot(site), before);
}

VELMORA_TEST_SUITE(TestWebsite)
#include "tst_website.moc"
