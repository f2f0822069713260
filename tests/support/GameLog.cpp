/*
 * Loads a game log, one CSV line per game, together with a park-code file into a store::Database
 * for tests. loadGameLog reads both files. Loader::run then parses and checks every line before
 * writing anything. Inside one transaction it writes each league with its teams and fields, then
 * two tbSchedule records per game, one from each side. Any failure returns before commit, and the
 * caller's LoadedGameLog is filled only on success.
 */
#include "support/GameLog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "shell/DateFormats.h"
#include "store/Database.h"
#include "store/GameText.h"
#include "store/Transaction.h"

namespace velmora::test {

namespace {

// Fields of a game log line, counted from 0.
enum GameLogField {
    // Zero-based positions in a game log line; positions not listed are ignored.
    kDate = 0,
    kNumber = 1,
    kVisitors = 3,
    kVisitorsLeague = 4,
    kHome = 6,
    kHomeLeague = 7,
    kVisitorsScore = 9,
    kHomeScore = 10,
    kDayNight = 12,
    kPark = 16,
};

// A park's NAME, CITY and STATE from the park-code file.
struct Park {
    QString name;
    QString city;
    QString state;
};

QString two(int n)
{
    // Zero-pads to two digits: 7 gives "07", and a three-digit number is left whole.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The lines of a text file, without empty ones; false when it cannot be read.
bool readLines(const QString& path, QStringList& lines, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    while (!f.atEnd()) {
        // Lines are trimmed and blank ones skipped, so a final newline does not count as a game.
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return true;
}

// The park codes by park id; the first line names the columns.
bool readParks(const QString& path, QHash<QString, Park>& parks, QString& error)
{
    QStringList lines;
    if (!readLines(path, lines, error))
        return false;
    if (lines.isEmpty()) {
        error = QStringLiteral("%1 is empty").arg(path);
        return false;
    }
    // Columns are located by header name, so their order in the file does not matter.
    const QStringList header = splitCsvLine(lines.takeFirst());
    const int id = header.indexOf(QStringLiteral("PARKID"));
    const int name = header.indexOf(QStringLiteral("NAME"));
    const int city = header.indexOf(QStringLiteral("CITY"));
    const int state = header.indexOf(QStringLiteral("STATE"));
    if (id < 0 || name < 0 || city < 0 || state < 0) {
        error = QStringLiteral("%1 lacks PARKID, NAME, CITY or STATE").arg(path);
        return false;
    }
    for (const QString& line : std::as_const(lines)) {
        const QStringList f = splitCsvLine(line);
        // A repeated park id replaces the earlier one; a short line gives empty strings through
        // value().
        parks.insert(f.value(id), {f.value(name), f.value(city), f.value(state)});
    }
    return true;
}

// One team's record of a game.
struct Record {
    QString league;
    QString team;
    QString opponent;
    QString field;
    bool home = false;
    // Runs scored by this record's team; runsAgainst are its opponent's.
    int runsFor = 0;
    int runsAgainst = 0;
};

class Loader {
public:
    explicit Loader(const store::Database& db) : m_db(db) {}

    store::StoreResult run(const QStringList& lines, const QHash<QString, Park>& parks,
                           LoadedGameLog& loaded)
    {
        // Column widths are read once so that field, city and state texts are cut to fit.
        const int fieldSize = m_db.columnSize(QStringLiteral("tbFields"), QStringLiteral("Field"));
        const int citySize = m_db.columnSize(QStringLiteral("tbFields"), QStringLiteral("City"));
        const int stateSize = m_db.columnSize(QStringLiteral("tbFields"), QStringLiteral("State"));

        store::Transaction tx(m_db);
        if (!tx.begun().ok())
            return tx.begun();
        // The schedule statement is prepared before any line is parsed, so a bad statement fails
        // before work is done.
        if (!prepare(m_schedule,
                     "INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, "
                     "Day, Hour, Minute, AmPm, HomeVisitors, Date, Time, RunsFor, RunsAgainst, "
                     "Notes, NotesII) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'','')"))
            return m_failure;

        // The leagues, teams and fields come first: the game records
        // belong to them. Teams and fields are written in name order.
        QList<QPair<QStringList, QList<Record>>> games;  // the game text's parts, its records
        QMap<QString, QSet<QString>> teams;               // league -> team codes
        QMap<QString, QMap<QString, Park>> fields;        // league -> field name -> park
        // Parsing only: nothing is inserted until every line has passed, so one bad line leaves
        // the database untouched.
        for (int n = 0; n < lines.size(); ++n) {
            const QStringList f = splitCsvLine(lines.at(n));
            const auto bad = [&](const QString& what) {
                return store::StoreResult::engine(
                    QStringLiteral("game log line %1: %2").arg(n + 1).arg(what));
            };
            // The line needs at least 17 fields, because the park is at position 16.
            if (f.size() <= kPark)
                return bad(QStringLiteral("too few fields"));
            const QDate date = QDate::fromString(f.at(kDate), QStringLiteral("yyyyMMdd"));
            if (!date.isValid())
                return bad(QStringLiteral("no date in \"%1\"").arg(f.at(kDate)));
            bool okVisitors = false;
            bool okHome = false;
            const int visitorsScore = f.at(kVisitorsScore).toInt(&okVisitors);
            const int homeScore = f.at(kHomeScore).toInt(&okHome);
            // Scores must be 0 to 99 because they are stored as two-digit text through two().
            if (!okVisitors || !okHome || visitorsScore < 0 || homeScore < 0 || visitorsScore > 99
                || homeScore > 99)
                return bad(QStringLiteral("a score that is not two digits"));
            if (!parks.contains(f.at(kPark)))
                return bad(QStringLiteral("park %1 is not in the park codes").arg(f.at(kPark)));
            const Park& park = parks.value(f.at(kPark));
            const QString field = fieldName(park.name, fieldSize);
            if (field.isEmpty())
                return bad(QStringLiteral("park %1 has no name").arg(f.at(kPark)));

            const QString homeLeague = leagueName(f.at(kHomeLeague));
            const QString visitorsLeague = leagueName(f.at(kVisitorsLeague));
            const QString home = f.at(kHome);
            const QString visitors = f.at(kVisitors);
            // Sets and maps drop repeats. A field is filed under both leagues, so an interleague
            // game's park exists in each.
            teams[homeLeague].insert(home);
            teams[visitorsLeague].insert(visitors);
            fields[homeLeague].insert(field, park);
            fields[visitorsLeague].insert(field, park);

            const QTime start = gameStart(f.at(kDayNight) == QLatin1String("N"), f.at(kNumber));
            // A start at 19:05 gives hour 7, minute "05" and "PM"; hour 0 or 12 shows as 12.
            const int hour = start.hour() % 12;
            const QStringList when{QString::number(date.year()), shell::monthText(date.month()),
                                   two(date.day()), two(hour == 0 ? 12 : hour),
                                   two(start.minute()),
                                   start.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM")};
            // Within a league both records belong to it; between leagues
            // each is its team's record in its own league.
            games.append({when,
                          {{homeLeague, home, visitors, field, true, homeScore, visitorsScore},
                           {visitorsLeague, visitors, home, field, false, visitorsScore,
                            homeScore}}});
        }

        // These three inserts go through their own queries so that m_schedule keeps its prepared
        // statement.
        QSqlQuery league(m_db.connection());
        QSqlQuery team(m_db.connection());
        QSqlQuery place(m_db.connection());
        if (!prepare(league, "INSERT INTO tbLeague (League, Innings) VALUES (?, '09')")
            || !prepare(team, "INSERT INTO tbTeam (League, Team) VALUES (?, ?)")
            || !prepare(place,
                        "INSERT INTO tbFields (League, Field, City, State) VALUES (?, ?, ?, ?)"))
            return m_failure;
        // QMap walks leagues in name order and fields in name order; team codes come from a QSet
        // and are sorted first.
        for (auto l = teams.cbegin(); l != teams.cend(); ++l) {
            if (!insert(league, {l.key()}))
                return m_failure;
            QStringList names(l.value().cbegin(), l.value().cend());
            names.sort();
            for (const QString& t : std::as_const(names))
                if (!insert(team, {l.key(), t}))
                    return m_failure;
            for (auto p = fields[l.key()].cbegin(); p != fields[l.key()].cend(); ++p)
                if (!insert(place, {l.key(), p.key(), p->city.left(citySize).trimmed(),
                                    p->state.left(stateSize).trimmed()}))
                    return m_failure;
        }

        int records = 0;
        for (const auto& [when, pair] : std::as_const(games))
            for (const Record& r : pair) {
                // The game's stored text, date and time come from the same parts written to the
                // separate columns, so they agree.
                const store::GameText game = store::GameText::fromParts(
                    when.at(0), when.at(1), when.at(2), when.at(3), when.at(4), when.at(5),
                    r.opponent);
                if (!insert(m_schedule,
                            {r.league, r.team, game.text(), r.opponent, r.field, when.at(0),
                             when.at(1), when.at(2), when.at(3), when.at(4), when.at(5),
                             r.home ? QStringLiteral("Home") : QStringLiteral("Visitors"),
                             game.dateValue(), game.timeValue(), two(r.runsFor),
                             two(r.runsAgainst)}))
                    return m_failure;
                ++records;
            }
        if (const store::StoreResult done = tx.commit(); !done.ok())
            return done;
        // Counts non-empty lines; records is twice that when every insert succeeded.
        loaded.games = int(lines.size());
        loaded.records = records;
        loaded.leagues = teams.keys();
        return store::StoreResult::success();
    }

private:
    bool prepare(QSqlQuery& q, const char* sql)
    {
        // The query is rebuilt on the database's connection before preparing, so
        // default-constructed members get a working one.
        q = QSqlQuery(m_db.connection());
        if (q.prepare(QString::fromLatin1(sql)))
            return true;
        m_failure = store::Database::classify(q.lastError());
        return false;
    }

    bool insert(QSqlQuery& q, const QVariantList& values)
    {
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (q.exec())
            return true;
        m_failure = store::Database::classify(q.lastError());
        // The bound values are appended to the error so a failing row can be identified, e.g.
        // "(League, TeamA)".
        m_failure.message += QStringLiteral(" (%1)").arg(
            [&] {
                QStringList texts;
                for (const QVariant& v : values)
                    texts << v.toString();
                return texts.join(QStringLiteral(", "));
            }());
        return false;
    }

    const store::Database& m_db;
    QSqlQuery m_schedule;
    store::StoreResult m_failure;
};

}  // namespace

QString seasonDataFolder()
{
    // VELMORA_MLB1997, when set and non-empty, takes precedence over the folder in the source
    // tree.
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_MLB1997");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStringLiteral(VELMORA_SOURCE_DIR)).filePath(QStringLiteral("tests/data/mlb1997"));
}

QStringList splitCsvLine(const QString& line)
{
    QStringList fields;
    QString current;
    bool quoted = false;
    // Quotes only switch quoting and never reach the output; inside quotes a doubled quote gives
    // one. For example a,"b,c","""" gives a, then b,c, then a single quote. An unclosed quote
    // simply takes the rest of the line.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                current += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                current += line.at(++i);  // a doubled quote stands for one
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last field is always appended, so an empty line yields one empty field and "a," yields
    // two.
    fields.append(current);
    return fields;
}

QString leagueName(const QString& code)
{
    // Only AL and NL are expanded; any other code is used as the league name unchanged.
    if (code == QLatin1String("AL"))
        return QStringLiteral("American League");
    if (code == QLatin1String("NL"))
        return QStringLiteral("National League");
    return code;
}

QString fieldName(const QString& parkName, int size)
{
    // Takes the text before the first ';', turns ' - ~ into spaces, collapses whitespace, cuts to
    // size, then trims: A'B-C;D gives "A B C".
    QString name = parkName.section(QLatin1Char(';'), 0, 0);
    for (QChar& c : name)
        if (c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QLatin1Char('~'))
            c = QLatin1Char(' ');
    return name.simplified().left(size).trimmed();
}

QTime gameStart(bool night, const QString& gameNumber)
{
    // Later games of a day start three hours per earlier game. Game "2" in the day starts at
    // 16:05, and "B" counts as the second game; "0", "1" or "A" start at the first time.
    const QTime first = night ? QTime(19, 5) : QTime(13, 5);
    int later = 0;  // games of the day before this one
    if (gameNumber == QLatin1String("B"))
        later = 1;
    else if (gameNumber.toInt() > 1)
        later = gameNumber.toInt() - 1;
    return first.addSecs(later * 3 * 3600);
}

store::StoreResult loadGameLog(const store::Database& db, const QString& gameLogPath,
                               const QString& parkCodesPath, LoadedGameLog* loaded)
{
    QString error;
    QHash<QString, Park> parks;
    // Both files are read before the database is touched, and a read error comes back as an engine
    // result.
    if (!readParks(parkCodesPath, parks, error))
        return store::StoreResult::engine(error);
    QStringList lines;
    if (!readLines(gameLogPath, lines, error))
        return store::StoreResult::engine(error);
    LoadedGameLog result;
    Loader loader(db);
    const store::StoreResult r = loader.run(lines, parks, result);
    // The caller's struct is written only on success and only when a pointer was given.
    if (r.ok() && loaded)
        *loaded = result;
    return r;
}

}  // namespace velmora::test
