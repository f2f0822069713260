/*
 * Builds an iCalendar text of a league's games and saves it to a file. writeCalendarFile reads the
 * games and the league's innings under one read scope, hands them to calendarText and saves the
 * result through QSaveFile. calendarText picks the games, then emits the calendar header, an
 * optional VTIMEZONE spanning the games' years and one VEVENT per game. Every line passes through
 * foldedLine and text values through calendarEscaped; gameUid gives both rows of a game one UID.
 */
#include "reports/Calendar.h"

#include <QCryptographicHash>
#include <QSaveFile>
#include <QSet>

#include "reports/StatisticsReports.h"
#include "store/Database.h"

namespace velmora::reports {

using store::PublicRecords;

namespace {

// Most octets on one physical line, line break not counted; continuation lines spend one of them
// on the leading blank.
constexpr int kFoldOctets = 75;

QString localStamp(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T')
           + time.toString(QStringLiteral("HHmmss"));
}

QString utcStamp(const QDateTime& when)
{
    // Converted to UTC first, so the trailing Z holds whatever zone the value carries.
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString offsetText(int seconds)
{
    // Offset as sign, hours and minutes, with seconds only when not whole minutes: -18000 gives
    // "-0500", 19800 gives "+0530".
    const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int s = std::abs(seconds);
    QString out = QStringLiteral("%1%2%3")
                      .arg(sign)
                      .arg(s / 3600, 2, 10, QLatin1Char('0'))
                      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'));
    if (s % 60)
        out += QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
    return out;
}

void addLine(QByteArray& out, const QString& line)
{
    out += foldedLine(line);
}

// The zone's rules over the years of the games, as its transitions: each a
// STANDARD or DAYLIGHT part that begins at the local time (in the offset
// it replaces) at which it took effect.
void addTimeZone(QByteArray& out, const QTimeZone& zone, int firstYear, int lastYear)
{
    addLine(out, QStringLiteral("BEGIN:VTIMEZONE"));
    addLine(out, QStringLiteral("TZID:") + QString::fromUtf8(zone.id()));
    const QDateTime from(QDate(firstYear, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(lastYear + 1, 1, 1), QTime(0, 0), Qt::UTC);
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to);
    // Emits one STANDARD or DAYLIGHT block; a part counts as daylight when its daylight offset is
    // nonzero.
    auto part = [&](const QTimeZone::OffsetData& d, int offsetBefore, const QDateTime& onset) {
        const bool daylight = d.daylightTimeOffset != 0;
        addLine(out, daylight ? QStringLiteral("BEGIN:DAYLIGHT") : QStringLiteral("BEGIN:STANDARD"));
        // The onset in UTC shifted by the offset in force before it gives the wall-clock time of
        // the change: a change at 07:00 UTC out of -0500 gets DTSTART 02:00.
        const QDateTime local = onset.toUTC().addSecs(offsetBefore);
        addLine(out, QStringLiteral("DTSTART:") + localStamp(local.date(), local.time()));
        addLine(out, QStringLiteral("TZOFFSETFROM:") + offsetText(offsetBefore));
        addLine(out, QStringLiteral("TZOFFSETTO:") + offsetText(d.offsetFromUtc));
        if (!d.abbreviation.isEmpty())
            addLine(out, QStringLiteral("TZNAME:") + calendarEscaped(d.abbreviation));
        addLine(out, daylight ? QStringLiteral("END:DAYLIGHT") : QStringLiteral("END:STANDARD"));
    };
    // The offset just before the first year begins, used as the FROM offset of the opening part.
    const QTimeZone::OffsetData before = zone.offsetData(from.addSecs(-1));
    if (changes.isEmpty()) {
        // A zone without changes in those years: one part from long before.
        QTimeZone::OffsetData d = zone.offsetData(from);
        // The onset is 1970-01-01 midnight UTC moved back by the offset, which part() adds again,
        // so DTSTART reads 19700101T000000.
        part(d, d.offsetFromUtc, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC)
                                     .addSecs(-d.offsetFromUtc));
    } else {
        // The rule in force when the first year begins, then every change.
        QTimeZone::OffsetData first = zone.offsetData(from);
        // Placed a year before the first year, so every game falls after this part's onset.
        part(first, before.offsetFromUtc, from.addSecs(-3600 * 24 * 366));
        // Each change's FROM offset is the one set by the part before it.
        int offset = first.offsetFromUtc;
        for (const QTimeZone::OffsetData& d : changes) {
            part(d, offset, d.atUtc);
            offset = d.offsetFromUtc;
        }
    }
    addLine(out, QStringLiteral("END:VTIMEZONE"));
}

QString scoreText(const PublicRecords::Game& g)
{
    return QStringLiteral("Final: %1 %2, %3 %4")
        .arg(g.homeTeam())
        .arg(g.homeRuns())
        .arg(g.visitors())
        .arg(g.visitorsRuns());
}

}  // namespace

QString calendarEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Backslash, semicolon and comma get a backslash: "a,b" becomes "a\,b".
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            // A CR LF pair becomes a single \n escape, not two.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            // Other control characters are not allowed in a text value.
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray foldedLine(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 70 * 3 + 2);
    qsizetype start = 0;
    int room = kFoldOctets;
    // Trace for 160 ASCII bytes: 75 bytes, then 74 after a CR LF and blank, then the last 11.
    while (utf8.size() - start > room) {
        qsizetype cut = start + room;
        // Never between the bytes of one character.
        while (cut > start && (uchar(utf8.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += utf8.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = kFoldOctets - 1;  // the leading blank counts
    }
    out += utf8.mid(start);
    out += "\r\n";
    return out;
}

QString gameUid(const QString& league, const QDate& date, const QTime& time, const QString& team,
                const QString& opponent)
{
    // The two teams in a fixed order, so both rows of a game give one UID.
    const QString a = team < opponent ? team : opponent;
    const QString b = team < opponent ? opponent : team;
    // The key joins league, local start and the two teams with newlines; its SHA-1 hex plus a
    // fixed suffix is the UID, so the same game gets the same UID on each export.
    const QString key = league + QLatin1Char('\n') + localStamp(date, time) + QLatin1Char('\n') + a
                        + QLatin1Char('\n') + b;
    return QString::fromLatin1(
               QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex())
           + QStringLiteral("@velmora");
}

QByteArray calendarText(const QList<PublicRecords::Game>& rows, const QString& team,
                        const CalendarOptions& options)
{
    // The games of the file: the team's own rows, or each game of the
    // league once (its first row).
    QList<const PublicRecords::Game*> games;
    QSet<QString> seen;
    int firstYear = 0;
    int lastYear = 0;
    for (const PublicRecords::Game& g : rows) {
        // Rows without a valid date or time have no start and are left out.
        if (!g.date.isValid() || !g.time.isValid())
            continue;
        if (!team.isEmpty()) {
            if (g.team != team)
                continue;
        } else {
            // Without a team, rows sharing the game's prefix and field are one game; only the
            // first is kept.
            const QString key = g.game.prefix() + QLatin1Char('\n') + g.field;
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        games.append(&g);
        // firstYear 0 means none yet; the two years bound the VTIMEZONE rules.
        firstYear = firstYear ? qMin(firstYear, g.date.year()) : g.date.year();
        lastYear = qMax(lastYear, g.date.year());
    }

    // A given stamp makes the output repeatable; otherwise DTSTAMP is the time of writing.
    const QDateTime stamp = options.stamp.isValid() ? options.stamp
                                                    : QDateTime::currentDateTimeUtc();
    const bool zoned = options.zone.isValid();
    const QString name = team.isEmpty() ? options.league : team + QStringLiteral(" - ") + options.league;
    // 20 minutes per inning, 9 innings when the league's count is not positive: 7 innings give 140
    // minutes, written PT2H20M.
    const int minutes = (options.leagueInnings > 0 ? options.leagueInnings : 9) * 20;

    QByteArray out;
    addLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    addLine(out, QStringLiteral("VERSION:2.0"));
    addLine(out, QStringLiteral("PRODID:-//Velmora//Velmora League Schedule//EN"));
    addLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    addLine(out, QStringLiteral("METHOD:PUBLISH"));
    addLine(out, QStringLiteral("X-WR-CALNAME:") + calendarEscaped(name));
    if (zoned) {
        addLine(out, QStringLiteral("X-WR-TIMEZONE:") + QString::fromUtf8(options.zone.id()));
        // The VTIMEZONE needs the games' years, so it is left out when no game is listed.
        if (!games.isEmpty())
            addTimeZone(out, options.zone, firstYear, lastYear);
    }
    // Without a valid zone, starts are floating local times.
    const QString startKey = zoned ? QStringLiteral("DTSTART;TZID=%1:").arg(QString::fromUtf8(options.zone.id()))
                                   : QStringLiteral("DTSTART:");
    for (const PublicRecords::Game* g : std::as_const(games)) {
        QString summary;
        // A league calendar reads visitors at home team; a team's reads the team vs or at its
        // opponent by its side.
        if (team.isEmpty())
            summary = g->visitors() + QStringLiteral(" at ") + g->homeTeam();
        else
            summary = g->team + (g->home ? QStringLiteral(" vs ") : QStringLiteral(" at ")) + g->opponent;
        QString description = QStringLiteral("Home: %1\nVisitors: %2").arg(g->homeTeam(), g->visitors());
        // The final score is added only for played games.
        if (g->played)
            description += QLatin1Char('\n') + scoreText(*g);
        addLine(out, QStringLiteral("BEGIN:VEVENT"));
        addLine(out, QStringLiteral("UID:") + gameUid(options.league, g->date, g->time, g->team, g->opponent));
        addLine(out, QStringLiteral("DTSTAMP:") + utcStamp(stamp));
        addLine(out, startKey + localStamp(g->date, g->time));
        addLine(out, QStringLiteral("DURATION:PT%1H%2M").arg(minutes / 60).arg(minutes % 60));
        addLine(out, QStringLiteral("SUMMARY:") + calendarEscaped(summary));
        addLine(out, QStringLiteral("LOCATION:") + calendarEscaped(g->field));
        addLine(out, QStringLiteral("DESCRIPTION:") + calendarEscaped(description));
        addLine(out, QStringLiteral("STATUS:CONFIRMED"));
        addLine(out, QStringLiteral("TRANSP:OPAQUE"));
        addLine(out, QStringLiteral("END:VEVENT"));
    }
    addLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

bool writeCalendarFile(const store::Database& db, const QString& league, const QString& team,
                       const QTimeZone& zone, const QString& path, QString* error)
{
    QList<PublicRecords::Game> rows;
    CalendarOptions options;
    {
        // A read that failed is told, never written as a shorter calendar.
        const store::ReadScope reads(db);
        // The innings are read even when the games failed; when the games read succeeded, any
        // other failure within the scope still refuses the file.
        store::StoreResult r = PublicRecords::games(db, league, rows);
        options.leagueInnings = leagueInnings(db, league);
        if (r.ok())
            r = reads.firstFailure();
        if (!r.ok()) {
            if (error)
                *error = r.message;
            return false;
        }
    }
    options.league = league;
    options.zone = zone;
    const QByteArray text = calendarText(rows, team, options);
    // QSaveFile writes to a temporary file, so the existing file at path stays as it was unless
    // commit succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        if (error)
            *error = file.errorString();
        // A failed or short write is dropped rather than committed.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace velmora::reports
