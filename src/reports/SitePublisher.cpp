/*
 * Publishes one league as a static web site: publishSite checks the target folder, makes a hidden
 * staging folder beside it, has a SiteBuilder write every file there, then moves it into the
 * target's place. SiteBuilder::read loads games, players and teams, takes the standings from the
 * standings report's grid and gives each team and player a unique file name; the page methods only
 * read these. Each page and calendar is one progress step, and the callback can stop the build
 * between steps. A failed read or write keeps its reason in m_error and stops the build, and the
 * staging folder is then removed.
 */
#include "reports/SitePublisher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <cstring>

#include "reports/Calendar.h"
#include "reports/Chart.h"
#include "reports/ChartPainter.h"
#include "reports/HtmlPage.h"
#include "reports/LeadersReports.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportFormats.h"
#include "reports/ReportTable.h"
#include "reports/StatisticsReports.h"
#include "reports/WebLeaders.h"
#include "store/Database.h"
#include "store/PublicRecords.h"

namespace velmora::reports {

using store::PublicRecords;

namespace {

// Written first into every site; folderTakesSite accepts a folder that is not empty only when this
// file is in it, so a publish can replace an earlier site but not a folder of other files.
const QString kMarker = QStringLiteral(".velmora-site");
// The front page shows the results of this many days before the date and
// the games of this many days from it.
constexpr int kFrontPageDays = 3;
// Charts: the wide picture and the one a phone shows, with their text size.
constexpr int kWideChart = 960;
constexpr int kNarrowChart = 380;
// The same font size goes to chartHeight and to chartSvg, so a picture's height grows with its
// text.
constexpr qreal kWideFont = 14;
constexpr qreal kNarrowFont = 12.5;

// A fixed US English locale, built once, so day and month names on the pages do not follow the
// system's language.
const QLocale& english()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

// For example 1997-06-15 gives "Sunday, June 15, 1997"; shortDateText gives "Sun, Jun 15, 1997".
QString longDateText(const QDate& d)
{
    return english().toString(d, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString shortDateText(const QDate& d)
{
    return english().toString(d, QStringLiteral("ddd, MMM d, yyyy"));
}

// A figure of a report line without the leading zeros of its format:
// "003" is 3, "01.5" is 1.5, "0.750" stays.
QString plainNumber(const QString& cell)
{
    QString text = cell.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    // Without a point the whole text counts as the whole part, so "003" strips like "003.0".
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = text.size();
    qsizetype zeros = 0;
    // Stops one digit short of the point, so at least one digit stays before it: "000" becomes
    // "0", and "0.750" keeps its "0".
    while (zeros + 1 < dot && text.at(zeros) == QLatin1Char('0'))
        ++zeros;
    text.remove(0, zeros);
    // A minus in front of a zero is dropped: "-0.0" comes back as "0.0", while "-02.5" comes back
    // as "-2.5".
    return negative && text != QLatin1String("0") && text != QLatin1String("0.0") ? QLatin1Char('-') + text
                                                                                   : text;
}

// Flags every column from index textColumns on as numeric; numericAfter(1, 5) gives false, true,
// true, true, true.
QList<bool> numericAfter(int textColumns, int total)
{
    QList<bool> out;
    for (int i = 0; i < total; ++i)
        out.append(i >= textColumns);
    return out;
}

// Nanoseconds spent in a scope, added to a total.
class Timed {
public:
    // The time runs from construction to destruction, so the braces around a Timed decide what is
    // charged: page making apart from the file write that follows it, for example.
    explicit Timed(qint64& total) : m_total(total) { m_timer.start(); }
    ~Timed() { m_total += m_timer.nsecsElapsed(); }

private:
    qint64& m_total;
    QElapsedTimer m_timer;
};

// The standings as text, with the format's leading zeros stripped by plainNumber.
struct StandingRow {
    QString team;
    QString wins;
    QString losses;
    QString pct;
    QString behind;
};

// Every player map is keyed by team and player together.
struct PlayerKey {
    QString team;
    QString player;
    bool operator==(const PlayerKey&) const = default;
};
// Lets QHash take a PlayerKey; it combines both fields with the seed.
size_t qHash(const PlayerKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.team, k.player);
}

// The names a set of things gets as files: slugs, a number behind those
// that would otherwise be the same.
class SlugSet {
public:
    // The first name to get a slug keeps it plain; later names with the same slug get -2, -3 and
    // so on. For example "Red Sox" then "Red-Sox" give "red-sox" and "red-sox-2". Which name gets
    // the plain slug depends on the order of calls.
    QString take(const QString& name)
    {
        const QString base = fileSlug(name);
        QString slug = base;
        for (int n = 2; m_used.contains(slug); ++n)
            slug = base + QLatin1Char('-') + QString::number(n);
        m_used.insert(slug);
        return slug;
    }

private:
    QSet<QString> m_used;
};

class SiteBuilder {
public:
    // m_reads is made from the same database; readsWent asks it for the first failed read of this
    // build.
    SiteBuilder(const store::Database& db, const QString& league, const PublishOptions& options,
                const QString& folder, const PublishProgress& progress, PublishTimes& times)
        : m_db(db), m_reads(db), m_league(league), m_options(options), m_folder(folder),
          m_progress(progress), m_times(times)
    {
    }

    // Writes every file of the site into the folder; Failed with the
    // reason, or Cancelled when the progress said stop.
    PublishOutcome::Kind build(QString& message);

private:
    // Must run before any page method: it fills every list and map the pages read, and fails the
    // build for a league without games.
    bool read();
    bool readFailed(const store::StoreResult& r);
    // False, with the reason kept, once any read has failed.
    bool readsWent();
    // Runs a catalogued report's table function into table; false on a missing report, a failed
    // result or any failed read.
    bool report(const QString& form, const QStringList& selection, ReportTable& table);
    bool write(const QString& name, const QByteArray& data);
    bool writePage(const QString& name, const HtmlPage& page);
    bool chartFiles(const Chart& chart, const QString& base);
    // Counts one finished step towards m_total and asks the progress callback whether to go on.
    bool stepDone();

    QString footer() const;
    QList<HtmlCell> standingCells(const StandingRow& s) const;
    HtmlTable standingsTable() const;
    HtmlTable gamesOfDay(const QDate& day, const QList<const PublicRecords::Game*>& games) const;
    HtmlTable statisticsTable(const QString& caption, const ReportTable& table, const QString& team,
                              bool byGame) const;
    // Empty for a team that read() gave no page.
    QString teamLink(const QString& team) const { return m_teamPage.value(team); }
    QString playerLink(const QString& team, const QString& key) const
    {
        return m_playerPage.value(PlayerKey{team, key});
    }

    bool frontPage();
    bool standingsPage();
    bool schedulePage();
    bool teamsPage();
    bool teamPage(const QString& team);
    bool playersOfTeam(const QString& team);
    bool playerPage(const PublicRecords::Player& player, const ReportTable& batting,
                    const ReportTable& pitching, const ReportTable& fielding);
    bool leadersPages();
    bool calendars();

    const store::Database& m_db;
    // Every read of the publish is checked: one that failed fails it, and
    // no page is made of rows that were not all read.
    const store::ReadScope m_reads;
    QString m_league;
    PublishOptions m_options;
    QString m_folder;
    const PublishProgress& m_progress;
    PublishTimes& m_times;
    // What build hands out as the message; it can stay empty when the build was cancelled.
    QString m_error;
    // Set only by stepDone; build then reports Cancelled instead of Failed.
    bool m_cancelled = false;
    int m_done = 0;
    int m_total = 0;

    // The records as read, in the schedule's order; m_leagueGames and the front page's day maps
    // point into this list, so it must not change once read() has taken those pointers.
    QList<PublicRecords::Game> m_games;
    QList<const PublicRecords::Game*> m_leagueGames;  // each game once, in the schedule's order
    QList<PublicRecords::Player> m_players;
    QStringList m_teams;
    QList<StandingRow> m_standings;
    // Also the team order of both standings charts.
    QStringList m_standingsOrder;  // teams with games, leader first
    // Played records per team, each counted under its own team; handed to the leaders' qualifying
    // rules.
    QHash<QString, int> m_teamGames;
    QHash<QString, QString> m_teamPage;
    // Used for the team calendar file names and as the prefix of every player slug of the team.
    QHash<QString, QString> m_teamSlug;
    QHash<PlayerKey, QString> m_playerPage;
    QHash<PlayerKey, QString> m_playerSlug;
    QHash<PlayerKey, QString> m_playerName;
};

bool SiteBuilder::readsWent()
{
    // With no failed read this is true and m_error is left as it is; otherwise the first failure's
    // reason goes into m_error.
    return m_reads.firstFailure().ok() || readFailed(m_reads.firstFailure());
}

bool SiteBuilder::readFailed(const store::StoreResult& r)
{
    // A failure without a message still gives the user a reason.
    m_error = r.message.isEmpty() ? QStringLiteral("The data base could not be read.") : r.message;
    return false;
}

bool SiteBuilder::report(const QString& form, const QStringList& selection, ReportTable& table)
{
    // Reading a report's table is charged to reading time, including a failed attempt.
    Timed t(m_times.readingNs);
    const ReportDefinition* def = findReport(form);
    if (!def || !def->table) {
        m_error = QStringLiteral("The report %1 is missing.").arg(form);
        return false;
    }
    // Cleared first, so nothing of an earlier report stays in a reused table.
    table = ReportTable();
    const store::StoreResult r = def->table(m_db, selection, table);
    // A report that reports success still fails the build when any read of the scope failed.
    return (r.ok() || readFailed(r)) && readsWent();
}

bool SiteBuilder::read()
{
    Timed t(m_times.readingNs);
    // Games, players and teams in that order; the first failure stops and its reason becomes the
    // message.
    if (auto r = PublicRecords::games(m_db, m_league, m_games); !r.ok())
        return readFailed(r);
    if (auto r = PublicRecords::players(m_db, m_league, m_players); !r.ok())
        return readFailed(r);
    if (auto r = PublicRecords::teams(m_db, m_league, m_teams); !r.ok())
        return readFailed(r);
    if (!readsWent())
        return false;
    // A league without games fails the publish instead of giving an empty site.
    if (m_games.isEmpty()) {
        m_error = QStringLiteral("The league %1 has no games to publish.").arg(m_league);
        return false;
    }

    // The standings as the standings report makes them.
    const ReportDefinition* standings = findReport(QStringLiteral("frmRptStandingsLeague"));
    if (!standings) {
        m_error = QStringLiteral("The standings report is missing.");
        return false;
    }
    // Run with the league as its only choice and the publish date as its "as of" date, so the site
    // shows the same standings the standings report would show for that date.
    const ReportRun run = runReport(*standings, m_db, {m_league}, m_options.today);
    if (!run.result.ok())
        return readFailed(run.result);
    for (int r = standings->titleRowCount(); r < run.grid.rowCount(); ++r) {
        const QStringList& cells = run.grid.row(r);
        if (cells.value(1).trimmed().isEmpty())
            continue;  // the closing row of dashes
        // The grid's cells are padded and zero-filled: a wins cell such as "  003" becomes "3",
        // and the team name loses its leading spaces.
        StandingRow s{cells.value(0).trimmed(), plainNumber(cells.value(1)),
                      plainNumber(cells.value(2)), plainNumber(cells.value(3)),
                      plainNumber(cells.value(4))};
        m_standingsOrder.append(s.team);
        m_standings.append(s);
    }

    // Each game once: the first of its rows, as the league schedule lists it.
    QString lastKey;
    // Both records of a game come one after the other, so comparing with the record just before is
    // enough; the first record of each pair is kept.
    for (const PublicRecords::Game& g : std::as_const(m_games)) {
        const QString key = g.game.prefix() + g.field;
        if (!m_leagueGames.isEmpty() && key == lastKey)
            continue;
        lastKey = key;
        m_leagueGames.append(&g);
    }
    // A game counts for a team only once it has been played; the counts are the games each team
    // has played.
    for (const PublicRecords::Game& g : std::as_const(m_games))
        if (g.played)
            ++m_teamGames[g.team];

    // Slugs are handed out in m_teams order, so the earlier of two teams with the same slug keeps
    // the plain one.
    SlugSet teamSlugs;
    for (const QString& team : std::as_const(m_teams)) {
        const QString slug = teamSlugs.take(team);
        m_teamSlug.insert(team, slug);
        m_teamPage.insert(team, QStringLiteral("team-%1.html").arg(slug));
    }
    QHash<QString, SlugSet> playerSlugs;
    for (const PublicRecords::Player& p : std::as_const(m_players)) {
        const PlayerKey key{p.team, p.player};
        const QString name = rosterName(p.firstName, p.initial, p.lastName);
        // Player slugs are unique within a team and carry the team's slug in front: with team slug
        // "hawks", two players whose names give "john-smith" get "hawks-john-smith" and
        // "hawks-john-smith-2".
        const QString slug = m_teamSlug.value(p.team) + QLatin1Char('-') + playerSlugs[p.team].take(name);
        m_playerSlug.insert(key, slug);
        m_playerPage.insert(key, QStringLiteral("player-%1.html").arg(slug));
        m_playerName.insert(key, name);
    }
    return true;
}

bool SiteBuilder::write(const QString& name, const QByteArray& data)
{
    Timed t(m_times.writingNs);
    // Names are relative to the staging folder; the charts and calendars subfolders must already
    // exist, which build makes sure of before the first page.
    QFile file(m_folder + QLatin1Char('/') + name);
    // A short write or a failed flush counts as a failure, like a failed open; the message names
    // the file and gives the system's reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
        m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                              file.errorString());
        return false;
    }
    // Counts only files written in full.
    ++m_times.files;
    m_times.bytes += data.size();
    return true;
}

bool SiteBuilder::writePage(const QString& name, const HtmlPage& page)
{
    QByteArray bytes;
    {
        Timed t(m_times.pagesNs);
        // The footer with the publish date goes on each page here, and this time is charged to
        // page making, not to writing.
        bytes = page.finish(footer());
    }
    // A page counts as a progress step only once it is on disk.
    return write(name, bytes) && stepDone();
}

bool SiteBuilder::stepDone()
{
    ++m_done;
    // With no callback set the build never stops here; a callback that returns false marks the
    // build cancelled.
    if (m_progress && !m_progress(m_done, m_total)) {
        m_cancelled = true;
        return false;
    }
    return true;
}

bool SiteBuilder::chartFiles(const Chart& chart, const QString& base)
{
    QByteArray wide;
    QByteArray narrow;
    {
        Timed t(m_times.chartsNs);
        // Each chart gives two files in charts/, base.svg and base-narrow.svg, each as tall as its
        // width and font need; neither is a progress step.
        wide = chartSvg(chart, QSize(kWideChart, chartHeight(chart, kWideChart, kWideFont)), kWideFont);
        narrow = chartSvg(chart, QSize(kNarrowChart, chartHeight(chart, kNarrowChart, kNarrowFont)),
                          kNarrowFont);
    }
    return write(QStringLiteral("charts/%1.svg").arg(base), wide)
           && write(QStringLiteral("charts/%1-narrow.svg").arg(base), narrow);
}

QString SiteBuilder::footer() const
{
    return QStringLiteral("Figures as of %1. Made with Velmora.").arg(longDateText(m_options.today));
}

QList<HtmlCell> SiteBuilder::standingCells(const StandingRow& s) const
{
    // Only the team cell carries a link.
    return {{s.team, teamLink(s.team)}, {s.wins}, {s.losses}, {s.pct}, {s.behind}};
}

HtmlTable SiteBuilder::standingsTable() const
{
    HtmlTable t;
    t.caption = QStringLiteral("Standings as of %1").arg(longDateText(m_options.today));
    t.headings = {QStringLiteral("Team"), QStringLiteral("Wins"), QStringLiteral("Losses"),
                  QStringLiteral("PCT"), QStringLiteral("GB")};
    // The team column is text, the four figures are numeric.
    t.numeric = numericAfter(1, 5);
    for (const StandingRow& s : m_standings)
        t.rows.append(standingCells(s));
    return t;
}

HtmlTable SiteBuilder::gamesOfDay(const QDate& day, const QList<const PublicRecords::Game*>& games) const
{
    HtmlTable t;
    t.caption = longDateText(day);
    // The field comes last: where six columns do not fit a phone, the
    // table scrolls in its box and the teams and runs are in view first.
    t.wide = true;
    t.headings = {QStringLiteral("Time"), QStringLiteral("Home"), QStringLiteral("Runs"),
                  QStringLiteral("Visitors"), QStringLiteral("Runs"), QStringLiteral("Field")};
    // Games not yet played show empty runs cells.
    t.numeric = {false, false, true, false, true, false};
    for (const PublicRecords::Game* g : games) {
        const QString home = g->homeTeam();
        const QString visitors = g->visitors();
        t.rows.append(QList<HtmlCell>{{g->game.timeText()},
                                      {home, teamLink(home)},
                                      {g->played ? QString::number(g->homeRuns()) : QString()},
                                      {visitors, teamLink(visitors)},
                                      {g->played ? QString::number(g->visitorsRuns()) : QString()},
                                      {g->field}});
    }
    return t;
}

// A statistics report's table as a page's table: the block's heading (a
// player linked to his page, or a game's date, time and opponent), the
// positions where the report has them, then the figures; the grand totals
// in the footer.
HtmlTable SiteBuilder::statisticsTable(const QString& caption, const ReportTable& table,
                                       const QString& team, bool byGame) const
{
    HtmlTable t;
    t.caption = caption;
    t.wide = true;
    // A report table with a Positions column at index 2 has its figures from index 3, others from
    // index 2; the table's column 1 is not shown either way.
    const bool positions = table.header.value(2) == QLatin1String("Positions");
    const int figuresFrom = positions ? 3 : 2;
    if (byGame)
        t.headings = {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Opponent")};
    else
        t.headings = {QStringLiteral("Player")};
    if (positions)
        t.headings << QStringLiteral("Positions");
    // For example a by-player table with positions gives headings Player and Positions, so
    // textColumns is 2 and the figures are numeric from the third column on.
    const int textColumns = int(t.headings.size());
    t.headings += table.header.mid(figuresFrom);
    t.numeric = numericAfter(textColumns, int(t.headings.size()));
    for (int r = 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows.at(r);
        QList<HtmlCell> cells;
        if (byGame) {
            // In a by-game table column 0 is the game text, from which the date, time and opponent
            // are taken; a date it cannot read shows as stored.
            const store::GameText game(row.value(0));
            const QDate date = game.date();
            cells << HtmlCell{date.isValid() ? shortDateText(date) : row.value(0)}
                  << HtmlCell{game.timeText()} << HtmlCell{game.opponent(), teamLink(game.opponent())};
        } else {
            // The link is found by the team and the row's key; a row without a key gets an empty
            // link.
            cells << HtmlCell{row.value(0), playerLink(team, table.keys.value(r))};
        }
        if (positions)
            cells << HtmlCell{row.value(2)};
        for (const QString& f : row.mid(figuresFrom))
            cells << HtmlCell{f};
        t.rows.append(cells);
    }
    if (!table.totals.isEmpty()) {
        // The footer's label stands in the first column, blanks fill the other text columns, and
        // the totals follow in the order of the figures.
        t.footer << HtmlCell{byGame ? QStringLiteral("Season") : QStringLiteral("Team totals")};
        for (int i = 1; i < textColumns; ++i)
            t.footer << HtmlCell{};
        for (const QString& f : table.totals)
            t.footer << HtmlCell{f};
    }
    return t;
}

bool SiteBuilder::frontPage()
{
    HtmlPage page(m_league, QStringLiteral("Home"), HtmlPage::Section::Home);
    {
        Timed t(m_times.pagesNs);
        page.heading1(m_league);
        page.paragraph(QStringLiteral("Standings, results and coming games as of %1.")
                           .arg(longDateText(m_options.today)));
        page.heading2(QStringLiteral("Standings"));
        page.table(standingsTable());
        page.paragraphWithLink(QString(), QStringLiteral("The standings race, and runs scored and allowed"),
                               QStringLiteral("standings.html"));

        // The last days with results before the date, latest first, and
        // the next days with games to come.
        QMap<QDate, QList<const PublicRecords::Game*>> results;
        QMap<QDate, QList<const PublicRecords::Game*>> coming;
        // Played games up to and including the date go to the results, unplayed games from the
        // date on to the coming games; a played game after the date or an unplayed one before it
        // shows in neither.
        for (const PublicRecords::Game* g : std::as_const(m_leagueGames)) {
            if (g->played && g->date <= m_options.today)
                results[g->date].append(g);
            else if (!g->played && g->date >= m_options.today)
                coming[g->date].append(g);
        }
        page.heading2(QStringLiteral("Last results"));
        if (results.isEmpty())
            page.paragraph(QStringLiteral("No game has been played yet."));
        int shown = 0;
        // The map is sorted by date, so walking back from its end shows the latest result days
        // first, at most kFrontPageDays of them.
        for (auto it = results.cend(); it != results.cbegin() && shown < kFrontPageDays; ++shown) {
            --it;
            page.table(gamesOfDay(it.key(), it.value()));
        }
        page.heading2(QStringLiteral("Next games"));
        if (coming.isEmpty())
            page.paragraph(QStringLiteral("No games are scheduled from %1 on.")
                               .arg(longDateText(m_options.today)));
        shown = 0;
        // The first kFrontPageDays days with games from the date on, earliest first.
        for (auto it = coming.cbegin(); it != coming.cend() && shown < kFrontPageDays; ++it, ++shown)
            page.table(gamesOfDay(it.key(), it.value()));

        page.heading2(QStringLiteral("More"));
        page.linkList({{QStringLiteral("Schedule and results"), QStringLiteral("schedule.html")},
                       {QStringLiteral("Teams, their games, rosters and statistics"),
                        QStringLiteral("teams.html")},
                       {QStringLiteral("League leaders"), QStringLiteral("leaders.html")},
                       {QStringLiteral("The league's games for a calendar program (iCalendar)"),
                        QStringLiteral("calendars/league.ics")}});
    }
    return writePage(QStringLiteral("index.html"), page);
}

bool SiteBuilder::standingsPage()
{
    Chart race;
    Chart runs;
    {
        Timed t(m_times.pagesNs);
        // Both charts take the teams in standings order, leader first.
        race = standingsRaceChart(m_league, m_games, m_standingsOrder);
        runs = runsChart(m_league, m_games, m_standingsOrder);
    }
    // The chart files are written before the page that shows them; a failure stops the page.
    if (!chartFiles(race, QStringLiteral("standings-race")) || !chartFiles(runs, QStringLiteral("runs")))
        return false;

    HtmlPage page(m_league, QStringLiteral("Standings"), HtmlPage::Section::Standings);
    {
    Timed t(m_times.pagesNs);
    page.heading1(QStringLiteral("Standings"));
    page.table(standingsTable());
    page.heading2(QStringLiteral("Standings race"));
    page.paragraph(QStringLiteral("Games behind the leader after every day of decided games; the "
                                  "leader's line runs along the top."));
    page.chart(QStringLiteral("charts/standings-race.svg"), QStringLiteral("charts/standings-race-narrow.svg"),
               race.description);
    page.heading2(QStringLiteral("Runs scored and allowed"));
    page.chart(QStringLiteral("charts/runs.svg"), QStringLiteral("charts/runs-narrow.svg"), runs.description);
    HtmlTable table;
    table.caption = QStringLiteral("Runs scored and allowed");
    table.headings = {QStringLiteral("Team"), QStringLiteral("Runs scored"), QStringLiteral("Runs allowed")};
    table.numeric = numericAfter(1, 3);
    // Series 0 holds the runs scored and series 1 the runs allowed, by the categories' index; a
    // point a series lacks reads as 0.
    for (int i = 0; i < runs.categories.size(); ++i)
        table.rows.append(QList<HtmlCell>{{runs.categories.at(i), teamLink(runs.categories.at(i))},
                           {QString::number(qint64(runs.series.at(0).points.value(i).y()))},
                           {QString::number(qint64(runs.series.at(1).points.value(i).y()))}});
    page.table(table);
    }
    return writePage(QStringLiteral("standings.html"), page);
}

bool SiteBuilder::schedulePage()
{
    HtmlPage page(m_league, QStringLiteral("Schedule and results"), HtmlPage::Section::Schedule);
    {
        Timed t(m_times.pagesNs);
        page.heading1(QStringLiteral("Schedule and results"));
        page.paragraph(QStringLiteral("Every game of the league by date, field and time, with its score "
                                      "once it is played."));
        // The days by month, each month with a heading of its own.
        QMap<QDate, QList<const PublicRecords::Game*>> days;
        // The map sorts the days by date; each day's games keep the schedule's order.
        for (const PublicRecords::Game* g : std::as_const(m_leagueGames))
            days[g->date].append(g);
        QList<QPair<QString, QString>> months;
        QString lastMonth;
        for (auto it = days.cbegin(); it != days.cend(); ++it) {
            // The month's anchor: June 1997 gives "m1997-06". The first pass over the days makes
            // the list of links, the second the headings with the same anchors, so both must use
            // this format.
            const QString id = it.key().toString(QStringLiteral("'m'yyyy-MM"));
            if (id != lastMonth) {
                months.append({english().toString(it.key(), QStringLiteral("MMMM yyyy")),
                               QLatin1Char('#') + id});
                lastMonth = id;
            }
        }
        page.linkList(months);
        lastMonth.clear();
        for (auto it = days.cbegin(); it != days.cend(); ++it) {
            const QString id = it.key().toString(QStringLiteral("'m'yyyy-MM"));
            if (id != lastMonth) {
                page.heading2(english().toString(it.key(), QStringLiteral("MMMM yyyy")), id);
                lastMonth = id;
            }
            page.table(gamesOfDay(it.key(), it.value()));
        }
    }
    return writePage(QStringLiteral("schedule.html"), page);
}

bool SiteBuilder::teamsPage()
{
    HtmlPage page(m_league, QStringLiteral("Teams"), HtmlPage::Section::Teams);
    {
        Timed t(m_times.pagesNs);
        page.heading1(QStringLiteral("Teams"));
        HtmlTable table;
        table.caption = QStringLiteral("Teams of the %1").arg(m_league);
        table.headings = {QStringLiteral("Team"), QStringLiteral("Wins"), QStringLiteral("Losses"),
                          QStringLiteral("Calendar")};
        table.numeric = {false, true, true, false};
        // Teams without a standings row have no games yet and show 0 wins and 0 losses; the table
        // follows m_teams, not the standings order.
        QHash<QString, const StandingRow*> standing;
        for (const StandingRow& s : std::as_const(m_standings))
            standing.insert(s.team, &s);
        for (const QString& team : std::as_const(m_teams)) {
            const StandingRow* s = standing.value(team);
            table.rows.append(QList<HtmlCell>{{team, teamLink(team)},
                               {s ? s->wins : QStringLiteral("0")},
                               {s ? s->losses : QStringLiteral("0")},
                               {QStringLiteral("Games (iCalendar)"),
                                QStringLiteral("calendars/%1.ics").arg(m_teamSlug.value(team))}});
        }
        page.table(table);
    }
    return writePage(QStringLiteral("teams.html"), page);
}

bool SiteBuilder::teamPage(const QString& team)
{
    ReportTable batting;
    ReportTable pitching;
    ReportTable fielding;
    // All three season tables are read before the page; the first that fails stops the build.
    if (!report(QStringLiteral("frmRptBatTeamSeasonPlayer"), {m_league, team}, batting)
        || !report(QStringLiteral("frmRptPitTeamSeasonPlayer"), {m_league, team}, pitching)
        || !report(QStringLiteral("frmRptFieldingTeamSeasonPlayer"), {m_league, team}, fielding))
        return false;

    HtmlPage page(m_league, team, HtmlPage::Section::Teams);
    {
        Timed t(m_times.pagesNs);
        page.heading1(team);
        const StandingRow* standing = nullptr;
        // The team's standings row, when it has one.
        for (const StandingRow& s : std::as_const(m_standings))
            if (s.team == team)
                standing = &s;
        if (standing)
            page.paragraph(QStringLiteral("Record: %1 wins, %2 losses, percentage %3, %4 games behind.")
                               .arg(standing->wins, standing->losses, standing->pct, standing->behind));
        else
            page.paragraph(QStringLiteral("No games yet."));
        page.paragraphWithLink(QString(), QStringLiteral("The team's games for a calendar program (iCalendar)"),
                               QStringLiteral("calendars/%1.ics").arg(m_teamSlug.value(team)));
        page.linkList({{QStringLiteral("Games"), QStringLiteral("#games")},
                       {QStringLiteral("Roster"), QStringLiteral("#roster")},
                       {QStringLiteral("Season batting"), QStringLiteral("#batting")},
                       {QStringLiteral("Season pitching"), QStringLiteral("#pitching")},
                       {QStringLiteral("Season fielding"), QStringLiteral("#fielding")}});

        HtmlTable games;
        games.caption = QStringLiteral("Games of the %1").arg(team);
        games.headings = {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Opponent"),
                          QStringLiteral("Field"), QStringLiteral("Result")};
        games.wide = true;
        // Each record carries its own team, so the team's own record of each game is listed once,
        // with runs from its side: 5 for and 3 against shows "W 5-3", a played game with equal
        // runs "T".
        for (const PublicRecords::Game& g : std::as_const(m_games)) {
            if (g.team != team)
                continue;
            QString result;
            if (g.played) {
                const QChar letter = g.runsFor > g.runsAgainst   ? QLatin1Char('W')
                                     : g.runsFor < g.runsAgainst ? QLatin1Char('L')
                                                                 : QLatin1Char('T');
                result = QStringLiteral("%1 %2-%3").arg(letter).arg(g.runsFor).arg(g.runsAgainst);
            }
            games.rows.append(QList<HtmlCell>{{shortDateText(g.date)},
                               {g.game.timeText()},
                               {(g.home ? QStringLiteral("vs ") : QStringLiteral("at ")) + g.opponent,
                                teamLink(g.opponent)},
                               {g.field},
                               {result}});
        }
        page.heading2(QStringLiteral("Games"), QStringLiteral("games"));
        page.table(games);

        HtmlTable roster;
        roster.caption = QStringLiteral("Roster of the %1").arg(team);
        roster.headings = {QStringLiteral("Number"), QStringLiteral("Player")};
        roster.numeric = {true, false};
        // The player column is the row header.
        roster.rowHeader = 1;
        for (const PublicRecords::Player& p : std::as_const(m_players)) {
            if (p.team != team)
                continue;
            const PlayerKey key{p.team, p.player};
            roster.rows.append(QList<HtmlCell>{{p.number.trimmed()}, {m_playerName.value(key), m_playerPage.value(key)}});
        }
        page.heading2(QStringLiteral("Roster"), QStringLiteral("roster"));
        if (roster.rows.isEmpty())
            page.paragraph(QStringLiteral("No players yet."));
        else
            page.table(roster);

        const struct {
            const char* title;
            const char* id;
            const ReportTable* table;
        } seasons[] = {{"Season batting", "batting", &batting}, {"Season pitching", "pitching", &pitching},
                       {"Season fielding", "fielding", &fielding}};
        for (const auto& s : seasons) {
            page.heading2(QString::fromLatin1(s.title), QString::fromLatin1(s.id));
            if (s.table->rows.isEmpty())
                page.paragraph(QStringLiteral("Nothing recorded yet."));
            else
                page.table(statisticsTable(QStringLiteral("%1 of the %2").arg(QString::fromLatin1(s.title), team),
                                           *s.table, team, false));
        }
    }
    // The file name is the team's page name, "team-" and its slug.
    return writePage(teamLink(team), page);
}

bool SiteBuilder::playersOfTeam(const QString& team)
{
    // A player's season by game, for every player of the team at once.
    QHash<QString, ReportTable> seasons[3];
    const char* const forms[] = {"frmRptBatPlayerSeasonByGame", "frmRptPitPlayerSeasonByGame",
                                 "frmRptFieldingPlayerSeasonByGame"};
    {
        Timed t(m_times.readingNs);
        // One read per kind gives the by-game tables of every player of the team at once, keyed by
        // player.
        for (int i = 0; i < 3; ++i)
            for (auto& [player, table] : playerSeasonTables(QString::fromLatin1(forms[i]), m_db, m_league, team))
                seasons[i].insert(player, std::move(table));
    }
    // The tables give no result of their own, so the scope's reads are checked after all three.
    if (!readsWent())
        return false;
    for (const PublicRecords::Player& p : std::as_const(m_players))
        if (p.team == team
            && !playerPage(p, seasons[0].value(p.player), seasons[1].value(p.player), seasons[2].value(p.player)))
            return false;
    return true;
}

bool SiteBuilder::playerPage(const PublicRecords::Player& player, const ReportTable& batting,
                             const ReportTable& pitching, const ReportTable& fielding)
{
    const PlayerKey key{player.team, player.player};
    const QString name = m_playerName.value(key);
    const QString slug = m_playerSlug.value(key);
    // A batting-average chart only for a player with batting rows; it is one narrow picture, not
    // the wide and narrow pair the standings charts have.
    const bool chart = !batting.rows.isEmpty();
    const QString chartPath = QStringLiteral("charts/average-%1.svg").arg(slug);
    Chart average;
    if (chart) {
        QByteArray svg;
        {
            Timed t(m_times.chartsNs);
            average = battingAverageChart(name, batting);
            // One picture, narrow enough to read on a phone.
            svg = chartSvg(average, QSize(kNarrowChart, chartHeight(average, kNarrowChart, kNarrowFont)),
                           kNarrowFont);
        }
        if (!write(chartPath, svg))
            return false;
    }

    HtmlPage page(m_league, name, HtmlPage::Section::Teams);
    {
        Timed t(m_times.pagesNs);
        page.heading1(name);
        const QString number = player.number.trimmed();
        // A blank number leaves out the "Number" text.
        page.paragraphWithLink(number.isEmpty() ? QStringLiteral("Plays for the ")
                                                : QStringLiteral("Number %1, plays for the ").arg(number),
                               player.team, teamLink(player.team));
        if (chart) {
            page.heading2(QStringLiteral("Batting average through the season"));
            page.picture(chartPath, average.description);
        }
        const struct {
            const char* title;
            const ReportTable* table;
        } seasons[] = {{"Batting by game", &batting}, {"Pitching by game", &pitching},
                       {"Fielding by game", &fielding}};
        bool any = false;
        for (const auto& s : seasons) {
            if (s.table->rows.isEmpty())
                continue;
            any = true;
            page.heading2(QString::fromLatin1(s.title));
            page.table(statisticsTable(QStringLiteral("%1 of %2").arg(QString::fromLatin1(s.title), name),
                                       *s.table, player.team, true));
        }
        // A player without rows of any kind still gets a page, which says so.
        if (!any)
            page.paragraph(QStringLiteral("No games recorded yet."));
    }
    return writePage(m_playerPage.value(key), page);
}

bool SiteBuilder::leadersPages()
{
    Qualifying qualifying;
    // Played games per team from read(), and below the fielding games, decide who qualifies for a
    // category.
    qualifying.teamGames = m_teamGames;
    {
        Timed t(m_times.readingNs);
        if (auto r = PublicRecords::fieldingGames(m_db, m_league, qualifying.fieldingGames); !r.ok())
            return readFailed(r);
    }
    if (!readsWent())
        return false;
    const struct {
        const char* form;
        const char* subject;
        const char* file;
    } kinds[] = {{"frmRptBatLeaders", "Batting", "leaders-batting.html"},
                 {"frmRptPitLeaders", "Pitching", "leaders-pitching.html"},
                 {"frmRptFieldingLeaders", "Fielding", "leaders-fielding.html"}};

    HtmlPage index(m_league, QStringLiteral("Leaders"), HtmlPage::Section::Leaders);
    index.heading1(QStringLiteral("Leaders"));
    index.paragraph(publishedLeadersRules());
    QList<QPair<QString, QString>> links;
    for (const auto& k : kinds)
        links.append({QStringLiteral("%1 leaders").arg(QString::fromLatin1(k.subject)),
                      QString::fromLatin1(k.file)});
    index.linkList(links);
    // The contents page comes first and is one progress step; each of the three kinds then adds
    // one.
    if (!writePage(QStringLiteral("leaders.html"), index))
        return false;

    for (const auto& k : kinds) {
        const QString form = QString::fromLatin1(k.form);
        const QList<LeaderCategory> categories = leaderCategories(form);
        ReportTable table;
        // The table is read with the league and the first category's entry as the choice; the
        // leaders of every category are then taken from this one table.
        if (!report(form, {m_league, categories.value(0).entry}, table))
            return false;
        QList<PublishedCategory> published;
        {
            Timed t(m_times.pagesNs);
            published = publishedLeaders(form, table, qualifying);
        }
        HtmlPage page(m_league, QStringLiteral("%1 leaders").arg(QString::fromLatin1(k.subject)),
                      HtmlPage::Section::Leaders);
        {
        Timed t(m_times.pagesNs);
        page.heading1(QStringLiteral("%1 leaders").arg(QString::fromLatin1(k.subject)));
        page.paragraph(publishedLeadersRules());
        QList<QPair<QString, QString>> contents;
        for (const PublishedCategory& p : std::as_const(published))
            contents.append({p.category, QLatin1Char('#') + fileSlug(p.category)});
        page.linkList(contents);
        // Without a Team column the index is -1 and value() gives empty team cells; the same goes
        // for a category field the header lacks.
        const int teamColumn = int(table.header.indexOf(QStringLiteral("Team")));
        for (const PublishedCategory& p : std::as_const(published)) {
            page.heading2(p.category, fileSlug(p.category));
            if (!p.minimum.isEmpty())
                page.paragraph(p.minimum);
            if (p.rows.isEmpty()) {
                page.paragraph(QStringLiteral("No player qualifies yet."));
                continue;
            }
            const int column = int(table.header.indexOf(p.field));
            HtmlTable t;
            t.caption = p.category;
            t.headings = {QStringLiteral("Rank"), QStringLiteral("Player"), QStringLiteral("Team"), p.field};
            t.numeric = {true, false, false, true};
            t.rowHeader = 1;
            for (int i = 0; i < p.rows.size(); ++i) {
                // p.rows holds indexes into table.rows, with p.ranks at the same positions.
                const int r = p.rows.at(i);
                const QStringList& row = table.rows.at(r);
                const QString team = row.value(teamColumn);
                t.rows.append(QList<HtmlCell>{{QString::number(p.ranks.at(i))},
                               {row.value(0), playerLink(team, table.keys.value(r))},
                               {team, teamLink(team)},
                               {row.value(column)}});
            }
            page.table(t);
        }
        }
        if (!writePage(QString::fromLatin1(k.file), page))
            return false;
    }
    return true;
}

bool SiteBuilder::calendars()
{
    CalendarOptions options;
    options.league = m_league;
    options.zone = m_options.zone;
    options.stamp = m_options.stamp;
    {
        Timed t(m_times.readingNs);
        // The league's innings go to both kinds of calendar; a failed read shows up through the
        // scope and stops here.
        options.leagueInnings = leagueInnings(m_db, m_league);
    }
    if (!readsWent())
        return false;
    QByteArray text;
    {
        Timed t(m_times.pagesNs);
        // An empty team gives the league calendar; each team calendar is then named by the team's
        // slug.
        text = calendarText(m_games, QString(), options);
    }
    if (!write(QStringLiteral("calendars/league.ics"), text) || !stepDone())
        return false;
    for (const QString& team : std::as_const(m_teams)) {
        {
            Timed t(m_times.pagesNs);
            text = calendarText(m_games, team, options);
        }
        if (!write(QStringLiteral("calendars/%1.ics").arg(m_teamSlug.value(team)), text) || !stepDone())
            return false;
    }
    return true;
}

PublishOutcome::Kind SiteBuilder::build(QString& message)
{
    // Failed and Cancelled both hand out m_error; a cancel takes precedence.
    auto outcome = [&] {
        message = m_error;
        return m_cancelled ? PublishOutcome::Kind::Cancelled : PublishOutcome::Kind::Failed;
    };
    if (!read())
        return outcome();
    // One step each for the marker and style sheet together, the front, standings, schedule and
    // teams pages, the leaders' contents and three leaders pages, and the league calendar, plus
    // two per team (its page and calendar) and one per player: 4 teams and 60 players give 78.
    m_total = 9 + int(m_teams.size()) * 2 + int(m_players.size()) + 1;
    QDir dir(m_folder);
    // Chart and calendar files are written into these subfolders, so both must exist first.
    if (!dir.mkpath(QStringLiteral("charts")) || !dir.mkpath(QStringLiteral("calendars"))) {
        m_error = QStringLiteral("%1: the folder cannot be written.").arg(QDir::toNativeSeparators(m_folder));
        return outcome();
    }
    // The marker goes first, so a folder this publish made can be published over again.
    if (!write(kMarker, QStringLiteral("The web pages of %1, made by Velmora.\n").arg(m_league).toUtf8())
        || !write(QStringLiteral("style.css"), siteStyleSheet()) || !stepDone())
        return outcome();
    // Team pages follow the teams page, and every team page comes before any player page.
    if (!frontPage() || !standingsPage() || !schedulePage() || !teamsPage())
        return outcome();
    for (const QString& team : std::as_const(m_teams))
        if (!teamPage(team))
            return outcome();
    for (const QString& team : std::as_const(m_teams))
        if (!playersOfTeam(team))
            return outcome();
    if (!leadersPages() || !calendars())
        return outcome();
    return PublishOutcome::Kind::Published;
}

bool removeTree(const QString& path)
{
    return QDir(path).removeRecursively();
}

// Puts the new site at folder: where a folder stood, the two change places
// in one step where the file system can, and the old site goes.
bool putInPlace(const QString& staging, const QString& folder, QString& error)
{
    const QByteArray from = QFile::encodeName(staging);
    const QByteArray to = QFile::encodeName(folder);
    // With nothing at the target a plain rename moves the new site in.
    if (!QFileInfo::exists(folder)) {
        if (std::rename(from.constData(), to.constData()) == 0)
            return true;
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#ifdef RENAME_EXCHANGE
    // Where the system offers it, the two folders swap names in one step, so the old site stays in
    // place until the new one takes over.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        // After the swap the staging path names the old site.
        removeTree(staging);  // now the old site
        return true;
    }
#endif
    // One step after the other: the old site moves aside, the new one in,
    // and the old one goes; should the second step fail, the old one comes
    // back.
    const QString aside = staging + QStringLiteral("-old");
    const QByteArray asideName = QFile::encodeName(aside);
    if (std::rename(to.constData(), asideName.constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (std::rename(from.constData(), to.constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        std::rename(asideName.constData(), to.constData());
        return false;
    }
    // Only after the new site is in place does the old one go.
    removeTree(aside);
    return true;
}

}  // namespace

QString siteMarkerName()
{
    return kMarker;
}

QString fileSlug(const QString& name)
{
    // Compatibility decomposition splits accented letters into a base letter and marks; the marks
    // are then dropped without a dash.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString out;
    bool dash = false;
    for (const QChar c : decomposed) {
        // Only ASCII letters and digits are kept, lowered; any run of other characters becomes one
        // dash between kept ones, never at the start or the end. For example "Café Olé!" gives
        // "cafe-ole".
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            if (dash && !out.isEmpty())
                out += QLatin1Char('-');
            out += c.toLower();
            dash = false;
        } else if (c.category() != QChar::Mark_NonSpacing) {
            dash = true;
        }
    }
    // Capped at 60 characters; a name with nothing kept becomes "x".
    if (out.size() > 60)
        out.truncate(60);
    return out.isEmpty() ? QStringLiteral("x") : out;
}

bool folderTakesSite(const QString& folder, QString* why)
{
    const QFileInfo info(folder);
    auto refuse = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // A folder that does not exist yet is accepted when the folder it would go in exists.
    if (!info.exists()) {
        if (!info.absoluteDir().exists())
            return refuse(QStringLiteral("The folder %1 does not exist.")
                              .arg(QDir::toNativeSeparators(info.absolutePath())));
        return true;
    }
    if (!info.isDir())
        return refuse(QStringLiteral("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);
    // Hidden and system entries count, so a folder holding only hidden files is not taken as
    // empty.
    if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return true;
    // A folder of an earlier publish is accepted whatever else it holds.
    if (QFileInfo::exists(dir.filePath(kMarker)))
        return true;
    return refuse(QStringLiteral("The folder %1 holds other files than web pages Velmora published; "
                                 "choose an empty folder or a new one.")
                      .arg(QDir::toNativeSeparators(folder)));
}

PublishOutcome publishSite(const store::Database& db, const QString& league, const QString& folder,
                           const PublishOptions& given, const PublishProgress& progress)
{
    QElapsedTimer total;
    total.start();
    PublishOutcome out;
    PublishOptions options = given;
    // An invalid date means today, and an invalid stamp means the time of the call in UTC.
    if (!options.today.isValid())
        options.today = QDate::currentDate();
    if (!options.stamp.isValid())
        options.stamp = QDateTime::currentDateTimeUtc();

    // Cleaned and absolute, so the staging folder can be made in the same parent folder.
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString why;
    // An empty or blank name never reaches folderTakesSite, so no reason is set and the generic
    // message is given.
    if (folder.trimmed().isEmpty() || !folderTakesSite(target, &why)) {
        out.kind = PublishOutcome::Kind::Failed;
        out.message = why.isEmpty() ? QStringLiteral("No folder was given.") : why;
        return out;
    }
    // The new site is made beside the folder, on the same file system, so
    // that it can take the folder's place in one step.
    const QFileInfo info(target);
    // A hidden name beside the target, such as ".site-new-" and six random characters for a folder
    // "site"; QTemporaryDir removes it with everything in it when publishSite returns, unless
    // auto-removal is switched off.
    QTemporaryDir staging(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                          + QStringLiteral("-new-XXXXXX"));
    if (!staging.isValid()) {
        out.kind = PublishOutcome::Kind::Failed;
        out.message = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(info.absolutePath()),
                                                   staging.errorString());
        return out;
    }
    // Readable by anyone, as a web server's pages are.
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther);

    SiteBuilder builder(db, league, options, staging.path(), progress, out.times);
    // build returns Published, Failed or Cancelled; only Published moves the new site into place.
    out.kind = builder.build(out.message);
    if (out.kind == PublishOutcome::Kind::Published) {
        QElapsedTimer swap;
        swap.start();
        QString error;
        if (putInPlace(staging.path(), target, error)) {
            // The staging folder has been moved by now, so nothing is removed at its old path.
            staging.setAutoRemove(false);
        } else {
            out.kind = PublishOutcome::Kind::Failed;
            out.message = QStringLiteral("The pages could not be put in %1: %2")
                              .arg(QDir::toNativeSeparators(target), error);
        }
        // The time of moving the site into place counts as writing.
        out.times.writingNs += swap.nsecsElapsed();
    }
    out.times.totalNs = total.nsecsElapsed();
    return out;
}

}  // namespace velmora::reports
