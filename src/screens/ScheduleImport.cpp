#include "screens/ScheduleImport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "screens/CsvRecords.h"
#include "screens/RosterRules.h"
#include "screens/ScheduleRules.h"
#include "shell/DataEntryScreen.h"
#include "store/Database.h"
#include "store/FieldTable.h"
#include "store/GameText.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

namespace velmora::screens {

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

// The texts of the screen's date lists from a date of the file; false when
// the text is no date of either form. A blank text gives blank parts.
bool readDate(const QString& text, QString& year, QString& month, QString& day)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression form(QStringLiteral("^(\\d+)-([0-9]{1,2}|[A-Za-z]{3})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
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

// The texts of the screen's time lists from a time of the file: "07:30 PM"
// or a 24-hour "19:30"; false when the text is neither.
bool readTime(const QString& text, QString& hour, QString& minute, QString& ampm)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int mm = m.captured(2).toInt();
    if (mm > 59)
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
    minute = m.captured(2);
    return true;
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

// The column of the file a check of the screen's fields is about, by the
// object name of the box or list the check names.
QString columnOf(const QString& control)
{
    static const QHash<QString, QString> columns{
        {QStringLiteral("cboOpponent"), kOpponent},  {QStringLiteral("cboField"), kField},
        {QStringLiteral("txtBirthYear"), kDate},     {QStringLiteral("cboBirthMonth"), kDate},
        {QStringLiteral("cboBirthDay"), kDate},      {QStringLiteral("cboHour"), kTime},
        {QStringLiteral("cboMinute"), kTime},        {QStringLiteral("cboAmPm"), kTime},
        {QStringLiteral("cboHomeVisitors"), kSide},
    };
    return columns.value(control);
}

QString checkMessage(const ScheduleRules::Check& c)
{
    if (c.ok())
        return {};
    // The year's range names its column itself.
    if (c.message == ScheduleRules::yearRangeMessage())
        return oneLine(c.message);
    return columnOf(c.control) + QStringLiteral(": ") + oneLine(c.message);
}

// The characters the screen's name boxes refuse to take.
bool holdsRefusedCharacter(const QString& name)
{
    return name.contains(QLatin1Char('~')) || name.contains(QLatin1Char('-')) || name.contains(QLatin1Char('\''));
}

// The rows accepted so far, by the date and time they take: which team
// rows and which fields they write, and on which line of the file.
class TakenTimes {
public:
    void take(const ScheduleTable::NewGame& g, bool opponentIsTeam, int line)
    {
        const QString at = g.when.prefix();
        m_teams.insert(key(g.team, at), line);
        // Only a team of the league gets a row of its own, as when the
        // screen stores the game; an outside name takes no time.
        if (opponentIsTeam)
            m_teams.insert(key(g.opponent, at), line);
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

private:
    static QString key(const QString& name, const QString& at) { return at + QLatin1Char('\x1f') + name; }
    QHash<QString, int> m_teams;
    QHash<QString, int> m_fields;
};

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
                                            const QByteArray& csv)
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
    const QStringList known = requiredColumns() + optionalColumns();
    QHash<QString, int> column;
    const CsvRecords::Record& header = file.records().first();
    for (int i = 0; i < header.fields.size(); ++i) {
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

    for (qsizetype r = 1; r < file.records().size(); ++r) {
        const CsvRecords::Record& record = file.records().at(r);
        auto refuse = [&](const QString& reason) { out.refused << Refusal{record.line, reason}; };
        if (record.fields.size() != header.fields.size()) {
            refuse(QStringLiteral("The line has %1 fields; the header has %2.")
                       .arg(record.fields.size())
                       .arg(header.fields.size()));
            continue;
        }
        auto value = [&](const QString& name) {
            return column.contains(name) ? record.fields.at(column.value(name)).trimmed() : QString();
        };
        const QString teamText = value(kTeam);
        if (teamText.isEmpty()) {
            refuse(kTeam + QStringLiteral(": ") + shell::DataEntryScreen::requiredMessage());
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
        const bool dateRead = readDate(dateText, entry.year, entry.month, entry.day);
        const bool timeRead = readTime(timeText, entry.hour, entry.minute, entry.ampm);
        entry.homeVisitors = readSide(sideText);
        if (!dateRead)
            entry.year = entry.month = entry.day = dateText;
        if (!timeRead)
            entry.hour = entry.minute = entry.ampm = timeText;
        if (entry.homeVisitors.isEmpty())
            entry.homeVisitors = sideText;
        ScheduleRules::Check screenCheck = ScheduleRules::check(entry);
        if (screenCheck.message == shell::requiredMessage()) {
            refuse(checkMessage(screenCheck));
            continue;
        }
        if (!dateRead) {
            refuse(QStringLiteral("Date \"%1\" is not a date: write it as 1997-06-15 or 1997-Jun-15.").arg(dateText));
            continue;
        }
        if (!timeRead) {
            refuse(QStringLiteral("Time \"%1\" is not a time: write it as 07:30 PM or 19:30.").arg(timeText));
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

        // The time: the screen's checks against the stored games, in its
        // order, each also against the rows of the file accepted before.
        using Conflict = ScheduleTable::Conflict;
        Conflict conflict = Conflict::None;
        int earlier = 0;
        if (ScheduleTable::teamBusy(db, team, game.when) || (earlier = taken.teamLine(team, game.when)))
            conflict = Conflict::Team;
        else if (ScheduleTable::teamBusy(db, opponent, game.when)
                 || (earlier = taken.teamLine(opponent, game.when)))
            conflict = Conflict::Opponent;
        else if (ScheduleTable::fieldBusy(db, field, game.when) || (earlier = taken.fieldLine(field, game.when)))
            conflict = Conflict::Field;
        if (conflict != Conflict::None) {
            QString reason = oneLine(ScheduleRules::conflictMessage(conflict));
            if (earlier > 0)
                reason += QStringLiteral(" (the game of line %1 of this file)").arg(earlier);
            refuse(reason);
            continue;
        }
        taken.take(game, !leagueOpponent.isEmpty(), record.line);
        out.accepted << Row{record.line, game};
    }
    return out;
}

ScheduleImport::Check ScheduleImport::checkFile(const store::Database& db, const QString& league,
                                                const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Check out;
        out.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return out;
    }
    return check(db, league, file.readAll());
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
        for (int i = 0; i < total; ++i) {
            if (progress && !progress(i, total)) {
                out.cancelled = true;
                return StoreResult::engine(kCancelled);
            }
            const Row& row = rows.at(i);
            // The file was checked before; what is stored may have changed
            // since, and the earlier rows of this import are stored now.
            const ScheduleTable::Conflict conflict = ScheduleTable::conflictOf(db, row.game);
            if (conflict != ScheduleTable::Conflict::None) {
                out.failedLine = row.line;
                return StoreResult::constraint(oneLine(ScheduleRules::conflictMessage(conflict)));
            }
            if (const StoreResult r = ScheduleTable::addGame(db, row.game); !r.ok()) {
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

}  // namespace velmora::screens
