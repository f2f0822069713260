#include "domain/ScheduleImport.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTime>
#include <QRegularExpression>

#include "domain/CsvRecords.h"
#include "domain/RosterRules.h"
#include "domain/ScheduleRules.h"
#include "domain/CheckResult.h"
#include "store/Database.h"
#include "store/FieldTable.h"
#include "store/GameText.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

namespace velmora::domain {

using store::GameText;
using store::ScheduleTable;
using store::StoreResult;

namespace {

const QString kDate = QStringLiteral("Date");
const QString kTime = QStringLiteral("Time");
const QString kTeam = QStringLiteral("Team");
const QString kOpponent = QStringLiteral("Opponent");
const QString kField = QStringLiteral("Field");
const QString kSide = QStringLiteral("HomeOrVisitors");
const QString kRunsFor = QStringLiteral("RunsFor");
const QString kRunsAgainst = QStringLiteral("RunsAgainst");

// What store() returns when progress said stop: nothing is written.
const QString kCancelled = QStringLiteral("The import was cancelled.");

// A message of the screen as one line of a report.
QString oneLine(const QString& message)
{
    return QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The entry of `names` equal to `name` apart from letter case, the exact one
// first; empty when there is none.
QString storedName(const QStringList& names, const QString& name)
{
    if (names.contains(name))
        return name;
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

// A locale's short form with numbers of one or two digits ("M/d/yy" for
// "MM/dd/yy"): a spreadsheet writes 6/5/97 as readily as 06/05/97.
QString withShortNumbers(QString format)
{
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression hour(QStringLiteral("(?<![hH])([hH])\\1(?![hH])"));
    format.replace(month, QStringLiteral("M"));
    format.replace(day, QStringLiteral("d"));
    format.replace(hour, QStringLiteral("\\1"));
    return format;
}

// The texts of the screen's date lists from a date: its parts.
void dateParts(const QDate& date, QString& year, QString& month, QString& day)
{
    year = QString::number(date.year());
    month = RosterRules::monthNames().at(date.month() - 1);
    day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

// A date in the locale's short form, with a four-digit year or a two-digit
// one (placed in the century that puts it nearest today, within 80 years
// back and 20 ahead). An invalid date when the text is not of that form.
QDate localeDate(const QString& text, const QLocale& locale)
{
    const QString format = withShortNumbers(locale.dateFormat(QLocale::ShortFormat));
    QString fourDigits = format;
    QString twoDigits = format;
    if (format.contains(QLatin1String("yyyy")))
        twoDigits.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    else
        fourDigits.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QDate date = locale.toDate(text, fourDigits);
    if (date.isValid() || !twoDigits.contains(QLatin1String("yy")))
        return date;
    date = locale.toDate(text, twoDigits);
    if (!date.isValid())
        return date;
    // Read as 19yy: moved to the century nearest today.
    const int thisYear = QDate::currentDate().year();
    while (date.year() < thisYear - 80)
        date = date.addYears(100);
    return date;
}

// The texts of the screen's date lists from a date of the file; false when
// the text is no date of the accepted forms. A blank text gives blank parts.
bool readDate(const QString& text, const QLocale& locale, QString& year, QString& month, QString& day)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression form(QStringLiteral("^(\\d+)-([0-9]{1,2}|[A-Za-z]{3})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        if (locale.language() == QLocale::C)
            return false;
        const QDate date = localeDate(text, locale);
        if (!date.isValid())
            return false;
        dateParts(date, year, month, day);
        return true;
    }
    const QStringList& names = RosterRules::monthNames();
    bool numeric = false;
    const int monthNumber = m.captured(2).toInt(&numeric);
    if (numeric) {
        if (monthNumber < 1 || monthNumber > 12)
            return false;
        month = names.at(monthNumber - 1);
    } else {
        month = storedName(names, m.captured(2));
        if (month.isEmpty())
            return false;
    }
    year = m.captured(1);
    day = QStringLiteral("%1").arg(m.captured(3).toInt(), 2, 10, QLatin1Char('0'));
    return true;
}

// The texts of the screen's time lists from a time.
void timeParts(const QTime& time, QString& hour, QString& minute, QString& ampm)
{
    const int h = time.hour();
    ampm = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    hour = QStringLiteral("%1").arg(h % 12 == 0 ? 12 : h % 12, 2, 10, QLatin1Char('0'));
    minute = QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// The texts of the screen's time lists from a time of the file: "07:30 PM",
// "7 PM", a 24-hour "19:30", or the locale's short form (with or without
// its seconds); false when the text is none of them.
bool readTime(const QString& text, const QLocale& locale, QString& hour, QString& minute, QString& ampm)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (m.hasMatch() && (!m.captured(2).isEmpty() || !m.captured(3).isEmpty())) {
        int h = m.captured(1).toInt();
        const QString mm = m.captured(2).isEmpty() ? QStringLiteral("00") : m.captured(2);
        if (mm.toInt() > 59)
            return false;
        if (m.captured(3).isEmpty()) {
            if (h > 23)
                return false;
            ampm = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            h = h % 12 == 0 ? 12 : h % 12;
        } else {
            if (h < 1 || h > 12)
                return false;
            ampm = m.captured(3).toUpper();
        }
        hour = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        minute = mm;
        return true;
    }
    if (locale.language() == QLocale::C)
        return false;
    const QString format = withShortNumbers(locale.timeFormat(QLocale::ShortFormat));
    QString withoutSeconds = format;
    withoutSeconds.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    for (const QString& f : {format, withoutSeconds}) {
        const QTime time = locale.toTime(text, f);
        if (time.isValid()) {
            timeParts(time, hour, minute, ampm);
            return true;
        }
    }
    return false;
}

// How a refusal of a date or time tells the forms to write: the program's
// own, and the user's short form where his locale has one.
QString dateForms(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QStringLiteral("1997-06-15 or 1997-Jun-15");
    return QStringLiteral("1997-06-15, 1997-Jun-15 or %1")
        .arg(locale.toString(QDate(1997, 6, 15), QLocale::ShortFormat));
}

QString timeForms(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QStringLiteral("07:30 PM or 19:30");
    return QStringLiteral("07:30 PM, 19:30 or %1")
        .arg(locale.toString(QTime(19, 30), QLocale::ShortFormat));
}

// "Home" or "Visitors" from H, V, Home or Visitors in any letter case; empty
// for anything else.
QString readSide(const QString& text)
{
    if (text.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("Home"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Home");
    if (text.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("Visitors"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Visitors");
    return {};
}

// Two-digit runs from the file's text (empty: "00"); empty when the text is
// not a whole number from 0 to the most runs the Results screen offers.
QString readRuns(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("00");
    static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
    if (!digits.match(text).hasMatch() || text.toInt() > ScheduleRules::kMostRuns)
        return {};
    return QStringLiteral("%1").arg(text.toInt(), 2, 10, QLatin1Char('0'));
}

// The column of the file that holds a column of the game a check is about.
QString columnOf(const QString& gameColumn)
{
    static const QHash<QString, QString> columns{
        {QStringLiteral("Opponent"), kOpponent}, {QStringLiteral("Field"), kField},
        {QStringLiteral("Year"), kDate},         {QStringLiteral("Month"), kDate},
        {QStringLiteral("Day"), kDate},          {QStringLiteral("Hour"), kTime},
        {QStringLiteral("Minute"), kTime},       {QStringLiteral("AmPm"), kTime},
        {QStringLiteral("HomeVisitors"), kSide},
    };
    return columns.value(gameColumn);
}

QString checkMessage(const ScheduleRules::Check& c)
{
    if (c.ok())
        return {};
    // The year's range names its column itself.
    if (c.kind == ScheduleRules::Check::Kind::Range)
        return oneLine(c.message);
    return columnOf(c.column) + QStringLiteral(": ") + oneLine(c.message);
}

// The characters the screen's name boxes refuse to take.
bool holdsRefusedCharacter(const QString& name)
{
    return name.contains(QLatin1Char('~')) || name.contains(QLatin1Char('-')) || name.contains(QLatin1Char('\''));
}

// The rows accepted so far, by the date and time they take: which team
// rows and which fields they write, and on which line of the file; and
// each accepted game by its team, opponent and time, to know a row that
// lists it from the other side.
class TakenTimes {
public:
    void take(const ScheduleTable::NewGame& g, bool opponentIsTeam, int line, int index)
    {
        const QString at = g.when.prefix();
        m_teams.insert(key(g.team, at), line);
        // Only a team of the league gets a row of its own, as when the
        // screen stores the game; an outside name takes no time.
        if (opponentIsTeam) {
            m_teams.insert(key(g.opponent, at), line);
            m_games.insert(key(g.team + QLatin1Char('\x1f') + g.opponent, at), index);
        }
        m_fields.insert(key(g.field, at), line);
    }
    int teamLine(const QString& team, const GameText& when) const
    {
        return m_teams.value(key(team, when.prefix()), 0);
    }
    int fieldLine(const QString& field, const GameText& when) const
    {
        return m_fields.value(key(field, when.prefix()), 0);
    }
    // The accepted game of `opponent` against `team` at that time (the
    // game seen from the other side), by its index; -1 when there is none.
    int gameOf(const QString& opponent, const QString& team, const GameText& when) const
    {
        return m_games.value(key(opponent + QLatin1Char('\x1f') + team, when.prefix()), -1);
    }

private:
    static QString key(const QString& name, const QString& at) { return at + QLatin1Char('\x1f') + name; }
    QHash<QString, int> m_teams;
    QHash<QString, int> m_fields;
    QHash<QString, int> m_games;
};

// Why a row that lists an accepted game from the other side is not that
// game; empty when it is.
QString otherSideDiffers(const ScheduleTable::NewGame& first, int firstLine, const ScheduleTable::NewGame& row)
{
    const QString head = QStringLiteral("The game of line %1 (%2 against %3) is listed here from the other side, ")
                             .arg(firstLine)
                             .arg(first.team, first.opponent);
    if (row.field != first.field)
        return head + QStringLiteral("but on the field %1, not %2.").arg(row.field, first.field);
    if (row.homeVisitors != ScheduleTable::otherSide(first.homeVisitors))
        return head + QStringLiteral("but with both teams as %1.").arg(row.homeVisitors);
    if (row.runsFor != first.runsAgainst || row.runsAgainst != first.runsFor)
        return head + QStringLiteral("but with the runs %1 to %2, not %3 to %4.")
                          .arg(row.runsFor.toInt())
                          .arg(row.runsAgainst.toInt())
                          .arg(first.runsAgainst.toInt())
                          .arg(first.runsFor.toInt());
    return {};
}

}  // namespace

const QStringList& ScheduleImport::requiredColumns()
{
    static const QStringList names{kDate, kTime, kTeam, kOpponent, kField, kSide};
    return names;
}

const QStringList& ScheduleImport::optionalColumns()
{
    static const QStringList names{kRunsFor, kRunsAgainst};
    return names;
}

ScheduleImport::Check ScheduleImport::check(const store::Database& db, const QString& league,
                                            const QByteArray& csv, const Progress& progress,
                                            const QLocale& locale)
{
    Check out;
    const CsvRecords file = CsvRecords::parse(csv);
    if (!file.ok()) {
        out.error = file.error();
        return out;
    }
    if (file.records().isEmpty()) {
        out.error = QStringLiteral("The file is empty: its first line must name the columns %1.")
                        .arg(requiredColumns().join(QStringLiteral(", ")));
        return out;
    }

    // The header: every column known, none twice, the required ones there.
    // Empty columns at its end (a spreadsheet's) are no columns.
    const QStringList known = requiredColumns() + optionalColumns();
    QHash<QString, int> column;
    const CsvRecords::Record& header = file.records().first();
    int columns = int(header.fields.size());
    while (columns > 1 && header.fields.at(columns - 1).trimmed().isEmpty())
        --columns;
    for (int i = 0; i < columns; ++i) {
        const QString written = header.fields.at(i).trimmed();
        const QString name = storedName(known, written);
        if (name.isEmpty()) {
            out.error = QStringLiteral("Line %1: unknown column \"%2\". The columns are %3; %4 may be added.")
                            .arg(header.line)
                            .arg(written, requiredColumns().join(QStringLiteral(", ")),
                                 optionalColumns().join(QStringLiteral(" and ")));
            return out;
        }
        if (column.contains(name)) {
            out.error = QStringLiteral("Line %1: the column %2 is named twice.").arg(header.line).arg(name);
            return out;
        }
        column.insert(name, i);
    }
    QStringList missing;
    for (const QString& name : requiredColumns())
        if (!column.contains(name))
            missing << name;
    if (!missing.isEmpty()) {
        out.error = QStringLiteral("Line %1: the file has no column %2.")
                        .arg(header.line)
                        .arg(missing.join(QStringLiteral(", ")));
        return out;
    }

    // The league's teams and fields, read once.
    const QStringList teams = store::TeamTable::ofLeague(league).entries(db);
    const QStringList fields = store::FieldTable::ofLeague(league).entries(db);
    const int opponentSize = db.columnSize(ScheduleTable::kTable, kOpponent);
    TakenTimes taken;
    QSet<int> otherSideSeen;  // accepted games whose other side was listed
    ScheduleTable::BusyTimes stored(db);

    const int total = int(file.records().size()) - 1;
    for (qsizetype r = 1; r < file.records().size(); ++r) {
        if (progress && !progress(int(r - 1), total)) {
            out.cancelled = true;
            return out;
        }
        const CsvRecords::Record& record = file.records().at(r);
        auto refuse = [&](const QString& reason) { out.refused << Refusal{record.line, reason}; };
        // Fields beyond the header's that hold nothing are left out.
        int given = int(record.fields.size());
        while (given > columns && record.fields.at(given - 1).trimmed().isEmpty())
            --given;
        if (given != columns) {
            refuse(QStringLiteral("The line has %1 fields; the header has %2.").arg(given).arg(columns));
            continue;
        }
        auto value = [&](const QString& name) {
            return column.contains(name) ? record.fields.at(column.value(name)).trimmed() : QString();
        };
        const QString teamText = value(kTeam);
        if (teamText.isEmpty()) {
            refuse(kTeam + QStringLiteral(": ") + requiredMessage());
            continue;
        }

        // The screen's own checks, on the texts its lists would show. A
        // date, time or side that cannot be read is not blank: it is
        // refused for its form once the required checks have passed.
        ScheduleRules::Entry entry;
        entry.opponent = value(kOpponent);
        entry.field = value(kField);
        const QString dateText = value(kDate);
        const QString timeText = value(kTime);
        const QString sideText = value(kSide);
        const bool dateRead = readDate(dateText, locale, entry.year, entry.month, entry.day);
        const bool timeRead = readTime(timeText, locale, entry.hour, entry.minute, entry.ampm);
        entry.homeVisitors = readSide(sideText);
        if (!dateRead)
            entry.year = entry.month = entry.day = dateText;
        if (!timeRead)
            entry.hour = entry.minute = entry.ampm = timeText;
        if (entry.homeVisitors.isEmpty())
            entry.homeVisitors = sideText;
        ScheduleRules::Check screenCheck = ScheduleRules::check(entry);
        if (screenCheck.kind == ScheduleRules::Check::Kind::Required) {
            refuse(checkMessage(screenCheck));
            continue;
        }
        if (!dateRead) {
            refuse(QStringLiteral("Date \"%1\" is not a date: write it as %2.").arg(dateText, dateForms(locale)));
            continue;
        }
        if (!timeRead) {
            refuse(QStringLiteral("Time \"%1\" is not a time: write it as %2.").arg(timeText, timeForms(locale)));
            continue;
        }
        if (readSide(sideText).isEmpty()) {
            refuse(QStringLiteral("HomeOrVisitors \"%1\" is not a side: write H, V, Home or Visitors.").arg(sideText));
            continue;
        }
        if (!screenCheck.ok()) {
            refuse(checkMessage(screenCheck));
            continue;
        }
        if (!ScheduleRules::daysOfMonth(entry.month, entry.year).contains(entry.day)) {
            refuse(QStringLiteral("Date \"%1\": %2 %3 has no day %4.").arg(dateText, entry.month, entry.year, entry.day));
            continue;
        }

        const QString team = storedName(teams, teamText);
        if (team.isEmpty()) {
            refuse(QStringLiteral("Team \"%1\" is not a team of the league %2.").arg(teamText, league));
            continue;
        }
        const QString field = storedName(fields, entry.field);
        if (field.isEmpty()) {
            refuse(QStringLiteral("Field \"%1\" is not a field of the league %2.").arg(entry.field, league));
            continue;
        }
        // "bears" is the league's Bears, as on the screen; any other name is
        // an outside opponent.
        const QString leagueOpponent = storedName(teams, entry.opponent);
        const QString opponent = leagueOpponent.isEmpty() ? entry.opponent : leagueOpponent;
        if (opponent == team) {
            refuse(QStringLiteral("Team and Opponent are both %1: a team cannot play itself.").arg(team));
            continue;
        }
        if (leagueOpponent.isEmpty() && holdsRefusedCharacter(opponent)) {
            refuse(QStringLiteral("Opponent \"%1\": a name cannot hold the characters ~ - '.").arg(opponent));
            continue;
        }
        if (opponentSize > 0 && opponent.size() > opponentSize) {
            refuse(QStringLiteral("Opponent \"%1\" is longer than %2 characters.").arg(opponent).arg(opponentSize));
            continue;
        }
        const QString runsFor = readRuns(value(kRunsFor));
        const QString runsAgainst = readRuns(value(kRunsAgainst));
        if (runsFor.isEmpty() || runsAgainst.isEmpty()) {
            const QString name = runsFor.isEmpty() ? kRunsFor : kRunsAgainst;
            refuse(QStringLiteral("%1 \"%2\" is not a number of runs from 0 to %3.")
                       .arg(name, value(name))
                       .arg(ScheduleRules::kMostRuns));
            continue;
        }

        ScheduleTable::NewGame game;
        game.league = league;
        game.team = team;
        game.opponent = opponent;
        game.field = field;
        game.when = GameText::fromParts(entry.year.trimmed(), entry.month, entry.day, entry.hour, entry.minute,
                                        entry.ampm, QString());
        game.homeVisitors = entry.homeVisitors;
        game.runsFor = runsFor;
        game.runsAgainst = runsAgainst;

        // The other side of a game accepted earlier in the file: stored
        // with it, when it tells the same game.
        // A game's other side is listed once; a further row of it is a
        // clash like any other.
        if (!leagueOpponent.isEmpty()) {
            if (const int first = taken.gameOf(opponent, team, game.when);
                first >= 0 && !otherSideSeen.contains(first)) {
                const Row& firstRow = out.accepted.at(first);
                const QString differs = otherSideDiffers(firstRow.game, firstRow.line, game);
                if (differs.isEmpty()) {
                    out.mirrored << Mirror{record.line, firstRow.line};
                    otherSideSeen.insert(first);
                } else {
                    refuse(differs);
                }
                continue;
            }
        }

        // The time: the screen's checks against the stored games, in its
        // order, each also against the rows of the file accepted before.
        using Conflict = ScheduleTable::Conflict;
        Conflict conflict = Conflict::None;
        int earlier = 0;
        if (stored.team(team, game.when) || (earlier = taken.teamLine(team, game.when)))
            conflict = Conflict::Team;
        else if (stored.team(opponent, game.when) || (earlier = taken.teamLine(opponent, game.when)))
            conflict = Conflict::Opponent;
        else if (stored.field(field, game.when) || (earlier = taken.fieldLine(field, game.when)))
            conflict = Conflict::Field;
        if (conflict != Conflict::None) {
            QString reason = oneLine(ScheduleRules::conflictMessage(conflict));
            if (earlier > 0)
                reason += QStringLiteral(" (the game of line %1 of this file)").arg(earlier);
            refuse(reason);
            continue;
        }
        taken.take(game, !leagueOpponent.isEmpty(), record.line, int(out.accepted.size()));
        out.accepted << Row{record.line, game};
    }
    if (progress && !progress(total, total))
        out.cancelled = true;
    return out;
}

ScheduleImport::Check ScheduleImport::checkFile(const store::Database& db, const QString& league,
                                                const QString& path, const Progress& progress,
                                                const QLocale& locale)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Check out;
        out.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return out;
    }
    return check(db, league, file.readAll(), progress, locale);
}

ScheduleImport::Outcome ScheduleImport::store(store::Database& db, const QList<Row>& rows,
                                              const Progress& progress)
{
    Outcome out;
    const int total = int(rows.size());
    out.result = store::runSave(db, [&]() -> StoreResult {
        // runSave may run the work a second time (a file that was read-only
        // when opened): start afresh.
        out.cancelled = false;
        out.failedLine = 0;
        ScheduleTable::BusyTimes busy(db);
        std::unique_ptr<ScheduleTable::GameWriter> writer;
        for (int i = 0; i < total; ++i) {
            if (progress && !progress(i, total)) {
                out.cancelled = true;
                return StoreResult::engine(kCancelled);
            }
            const Row& row = rows.at(i);
            // The file was checked before; what is stored may have changed
            // since, and the earlier rows of this import are stored now.
            const ScheduleTable::Conflict conflict = busy.conflictOf(row.game);
            if (conflict != ScheduleTable::Conflict::None) {
                out.failedLine = row.line;
                return StoreResult::constraint(oneLine(ScheduleRules::conflictMessage(conflict)));
            }
            if (!writer)
                writer = std::make_unique<ScheduleTable::GameWriter>(db, row.game.league);
            if (const StoreResult r = writer->add(row.game); !r.ok()) {
                out.failedLine = row.line;
                return r;
            }
        }
        if (progress && !progress(total, total)) {
            out.cancelled = true;
            return StoreResult::engine(kCancelled);
        }
        return StoreResult::success();
    });
    out.stored = out.result.ok() ? total : 0;
    return out;
}

QString ScheduleImport::doneMessage(int games)
{
    return games == 1 ? QStringLiteral("1 game imported.") : QStringLiteral("%1 games imported.").arg(games);
}

}  // namespace velmora::domain
