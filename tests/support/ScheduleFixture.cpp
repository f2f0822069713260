/*
 * Writes schedule rows for tests in the form the Schedule and Results screens store. gameText
 * builds a game's key text from a start time and an opponent. writeRecord takes that text apart
 * into the date, time and AM/PM columns through store::GameText. scheduleGame writes the team's
 * row and, only when the opponent is a team of the same league, a second row seen from the
 * opponent.
 */
#include "support/ScheduleFixture.h"

#include "domain/DateFormats.h"
#include "store/GameText.h"
#include "support/TestDatabase.h"

namespace velmora::test {

namespace {

QString twoDigits(int n)
{
    // Pads to at least two digits with zeros: 7 gives "07", 30 stays "30".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString hour12(const QTime& t)
{
    // Both midnight (hour 0) and noon (hour 12) become 12; hour 19 becomes 7, written "07".
    const int h = t.hour() % 12;
    return twoDigits(h == 0 ? 12 : h);
}

QString amPm(const QTime& t)
{
    return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

// Text columns hold the empty text, never a null value.
QString orEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool writeRecord(TestDatabase& t, const QString& league, const QString& team,
                 const QString& opponent, const ScheduledGame& g, bool atHome, int runsFor,
                 int runsAgainst, const QString& notes, const QString& notesII)
{
    // The text is rebuilt from the start time and the name passed as opponent. The mirror row,
    // which passes the team as opponent, therefore gets its own key ending with the team's name.
    const store::GameText text(gameText(g.start, opponent));
    return t.exec(
        "INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, "
        "Minute, AmPm, HomeVisitors, Date, Time, RunsFor, RunsAgainst, Notes, NotesII) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {league, team, text.text(), opponent, g.field, text.year(), text.month(), text.day(),
         text.hour(), text.minute(), text.ampm(),
         atHome ? QStringLiteral("Home") : QStringLiteral("Visitors"), text.dateValue(),
         text.timeValue(), twoDigits(runsFor), twoDigits(runsAgainst), orEmpty(notes),
         orEmpty(notesII)});
}

}  // namespace

ScheduledGame game(const QString& team, const QString& opponent, const QString& field,
                   const QDateTime& start, bool teamAtHome, int teamRuns, int opponentRuns)
{
    ScheduledGame g;
    g.team = team;
    g.opponent = opponent;
    g.field = field;
    g.start = start;
    g.teamAtHome = teamAtHome;
    g.teamRuns = teamRuns;
    g.opponentRuns = opponentRuns;
    return g;
}

QString gameText(const QDateTime& start, const QString& opponent)
{
    const QDate d = start.date();
    const QTime t = start.time();
    return store::GameText::fromParts(QString::number(d.year()), domain::monthText(d.month()),
                                      twoDigits(d.day()), hour12(t), twoDigits(t.minute()), amPm(t),
                                      opponent)
        .text();
}

bool scheduleGame(TestDatabase& t, const QString& league, const ScheduledGame& g)
{
    if (!writeRecord(t, league, g.team, g.opponent, g, g.teamAtHome, g.teamRuns, g.opponentRuns,
                     g.notes, g.notesII))
        return false;
    // With no such team in the league only the team's row is written, and that still counts as
    // success.
    if (t.count("SELECT COUNT(*) FROM tbTeam WHERE League = ? AND Team = ?", {league, g.opponent})
        == 0)
        return true;
    // Home and Visitors and both run counts are swapped. The notes are passed as null strings,
    // which orEmpty writes as empty text.
    return writeRecord(t, league, g.opponent, g.team, g, !g.teamAtHome, g.opponentRuns,
                       g.teamRuns, QString(), QString());
}

}  // namespace velmora::test
