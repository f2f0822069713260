#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <functional>

namespace velmora::store {
class Database;
}

namespace velmora::reports {

// The web pages of a league, made in one step: a static site of HTML
// pages, a style sheet, SVG charts and iCalendar files, with no script
// and nothing fetched from elsewhere.
//
//   index.html            standings as of the date, the last results, the next games
//   standings.html        the standings, the standings race and runs scored and allowed
//   schedule.html         every game by date, once, with its score where played
//   teams.html            the teams, with their calendars
//   team-*.html           a team's record, games, roster and season statistics
//   player-*.html         a player's season game by game, and his batting average
//   leaders*.html         the published leaders of every category
//   charts/*.svg          the charts, wide and narrow (for a phone)
//   calendars/*.ics       the league's games and each team's
//
// The figures come from the report builders (the standings, team season
// and player season reports and the leaders reports), in their order and
// rounding. Only names, uniform numbers, games and figures are read: no
// address, telephone number, birth date or notes of anyone.
struct PublishOptions {
    // The date the site is as of: the front page's results before it and
    // games from it on. Today, unless set.
    QDate today;
    // The time zone of the calendars' times; invalid for floating times.
    QTimeZone zone;
    // When the calendars were made (their DTSTAMP); now, unless set.
    QDateTime stamp;
};

// Where the time of a publish went, for the benchmark.
struct PublishTimes {
    qint64 readingNs = 0;  // the store's reads and the report builders
    qint64 chartsNs = 0;   // drawing the SVG charts
    qint64 pagesNs = 0;    // making the pages and calendars
    qint64 writingNs = 0;  // writing the files and putting the site in place
    qint64 totalNs = 0;
    int files = 0;
    qint64 bytes = 0;
};

struct PublishOutcome {
    enum class Kind { Published, Cancelled, Failed };
    Kind kind = Kind::Published;
    QString message;  // why it failed
    PublishTimes times;

    bool ok() const { return kind == Kind::Published; }
};

// Called after each file with the files done and the files in all; false
// stops the publish.
using PublishProgress = std::function<bool(int done, int total)>;

// Writes the league's site into folder. The site is made in a new folder
// beside it, which takes the folder's place only when every file is
// written: a cancelled or failed publish leaves the folder as it was, and
// no half-made site behind. The folder must be missing, empty, or hold a
// site published before (which is replaced whole); any other folder is
// refused, so that no file of the user's is lost. The league must have
// games.
PublishOutcome publishSite(const store::Database& db, const QString& league, const QString& folder,
                           const PublishOptions& options = {},
                           const PublishProgress& progress = {});

// Whether folder can take a site: missing (its parent must exist), empty,
// or a site published before. When not, *why says so.
bool folderTakesSite(const QString& folder, QString* why = nullptr);

// The name of the file in a published site that marks it as one.
QString siteMarkerName();

// A name made fit for a file: lower-case ASCII letters and digits with
// single dashes between words ("Müller & Söhne" gives "muller-sohne");
// "x" when nothing is left.
QString fileSlug(const QString& name);

}  // namespace velmora::reports
