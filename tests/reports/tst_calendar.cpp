// The iCalendar files of a team's and a league's games: the escaping and
// folding of lines, the events and their texts, one UID per game that a
// second import recognises, floating times or a chosen time zone with its
// rules, and "Export Calendar..." on the Schedule screen with the time zone
// chosen in Options.
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include "reports/Calendar.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "shell/TimeZoneChoice.h"
#include "store/PublicRecords.h"
#include "support/ICalendarRead.h"
#include "support/ScheduleFixture.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedFileChooser.h"
#include "support/TestMain.h"

using namespace velmora;
using reports::CalendarOptions;
using test::CalendarRead;
using test::CalendarStore;

namespace {

// Every seeded row belongs to this league. exportCalendarButton expects the suggested file name
// "prairie-league.ics", made from it in lower case with the space as a hyphen.
const QString kLeague = QStringLiteral("Prairie League");
// A team whose name holds every character a calendar text escapes.
const QString kOdd = QStringLiteral("Bears; \"Grizzlies\", \\ Co.");

// Gives a 1997 local time with no zone. For example, at(6, 15, 19, 30) is 15 June 1997 at 19:30,
// which the calendar writes as DTSTART 19970615T193000.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(1997, month, day), QTime(hour, minute));
}

// The Tigers at home to the Bears on 15 June (5 to 3), at the Bears' on
// 20 June (not played yet), at home to an outside team on 22 June (2 to 2,
// played); the Bears at home to the odd team on 21 June.
void seed(test::TestDatabase& d)
{
    // Innings '09' is the league's game length; teamFile expects the DURATION PT3H0M that nine
    // innings give.
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague}));
    // The comma in 'Den, North Side' must be escaped in LOCATION and come back whole when read.
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Memorial Park'), (?, 'Den, North Side')",
                   {kLeague, kLeague}));
    // Dayton Comets gets no tbTeam row, so it stands as the team outside the league.
    for (const QString& team : {QStringLiteral("Tigers"), QStringLiteral("Bears"), kOdd})
        QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team}));
    // A played home game, Tigers 5 and Bears 3; the team file's DESCRIPTION ends with "Final:
    // Tigers 5, Bears 3".
    QVERIFY(test::scheduleGame(d, kLeague, test::game("Tigers", "Bears", "Memorial Park", at(6, 15, 19, 30), true, 5, 3)));
    // Not played, so the event carries no Final line; secondImportUpdates later writes its score
    // into both teams' rows.
    QVERIFY(test::scheduleGame(d, kLeague, test::game("Tigers", "Bears", "Den, North Side", at(6, 20, 13, 5), false)));
    // A 2 to 2 draw that still counts as played. leagueFileHasEachGameOnce counts seven schedule
    // rows in all, three games of two rows and one of one.
    QVERIFY(test::scheduleGame(d, kLeague, test::game("Tigers", "Dayton Comets", "Memorial Park", at(6, 22, 19, 5), true, 2, 2)));
    // Played, but with no score given; this is the only game of the odd team, so its file holds
    // exactly one event.
    QVERIFY(test::scheduleGame(d, kLeague, test::game("Bears", kOdd, "Den, North Side", at(6, 21, 19, 5), true)));
}

// A failed query is only logged, and whatever rows holds is returned. Callers then see it as a
// wrong event count rather than as a stop.
QList<store::PublicRecords::Game> gamesOf(const store::Database& db)
{
    QList<store::PublicRecords::Game> rows;
    const store::StoreResult r = store::PublicRecords::games(db, kLeague, rows);
    if (!r.ok())
        qWarning("%s", qPrintable(r.message));
    return rows;
}

// With no zone set, the options ask for floating times. The stamp is a fixed UTC moment, so
// DTSTAMP is predictable, written with a trailing Z, and a second export can pass a later one.
CalendarOptions options(const QDateTime& stamp = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC))
{
    CalendarOptions o;
    o.league = kLeague;
    o.stamp = stamp;
    return o;
}

// Returns a pointer into the list that was passed in, so it is valid only while that list lives,
// or nullptr when no DTSTART matches. The match is exact text, as in "19970620T130500".
const test::CalendarComponent* eventAt(const QList<test::CalendarComponent>& events, const QString& start)
{
    for (const test::CalendarComponent& e : events)
        if (e.value("DTSTART") == start)
            return &e;
    return nullptr;
}

}  // namespace

// Each slot seeds a fresh database through seed(), so the tests share no rows. Only the remembered
// time zone and the time-zone asker live beyond one slot, and init() and timeZoneOption() reset
// those.
class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void escaped_data();
    void escaped();
    void folded_data();
    void folded();
    void teamFile();
    void leagueFileHasEachGameOnce();
    void oddNamesStayWhole();
    void secondImportUpdates();
    void uid_data();
    void uid();
    void timeZoneRules();
    void zoneWithoutChanges();
    void timeZoneOption();
    void exportCalendarButton();
    void exportCalendarUnwritable();
};

// Test mode keeps QSettings and standard paths out of the user's real locations, and the
// organization name gives QSettings a scope. The screens are registered once so that
// ScreenFixture::go() can open the Leagues and Schedules screens in the later slots.
void TestCalendar::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    screens::registerScreens();
}

// Runs before every slot. timeZoneOption and exportCalendarButton remember a zone, and a leftover
// one would add TZID to DTSTART in the slots that expect floating times.
void TestCalendar::init()
{
    shell::rememberTimeZone(QString());
}

// The rows spell out the escaping rules. Backslash, comma and semicolon get a backslash in front.
// Each of LF, CR LF and a lone CR becomes the two characters \n. A tab becomes a space, and
// quotes, colons and non-ASCII letters pass through unchanged.
void TestCalendar::escaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Tigers at Bears" << "Tigers at Bears";
    QTest::newRow("comma") << "Den, North Side" << "Den\\, North Side";
    QTest::newRow("semicolon") << "A;B" << "A\\;B";
    QTest::newRow("backslash") << "C:\\Park" << "C:\\\\Park";
    QTest::newRow("line feed") << "Home\nVisitors" << "Home\\nVisitors";
    QTest::newRow("CR LF") << "Home\r\nVisitors" << "Home\\nVisitors";
    QTest::newRow("lone CR") << "Home\rVisitors" << "Home\\nVisitors";
    QTest::newRow("tab") << "a\tb" << "a b";
    QTest::newRow("quotes and colon stay") << "\"Bears\": 5" << "\"Bears\": 5";
    QTest::newRow("non-ASCII stays") << "Zoë Müller" << "Zoë Müller";
}

void TestCalendar::escaped()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(reports::calendarEscaped(text), expected);
    // Read back, the text is as it was (line breaks as LF).
    QString back = text;
    // Escaping loses the kind of line break and the tab, so the expected read-back is normalised
    // the same way. For example, "Home\r\nVisitors" escapes to Home\nVisitors and reads back as
    // "Home" LF "Visitors".
    back.replace("\r\n", "\n").replace('\r', '\n').replace('\t', ' ');
    QCOMPARE(test::calendarUnescaped(expected), back);
}

void TestCalendar::folded_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("short") << "SUMMARY:Tigers vs Bears";
    // "SUMMARY:" is 8 octets, so 67 more makes exactly 75 and fits on one line, while the next
    // row's 76 must fold.
    QTest::newRow("75 octets") << "SUMMARY:" + QString(67, 'x');
    QTest::newRow("76 octets") << "SUMMARY:" + QString(68, 'x');
    QTest::newRow("long") << "DESCRIPTION:" + QString(300, 'y');
    // The long rows use characters of two, three and four UTF-8 octets, as their names say. A fold
    // at a plain 75-octet mark could then fall inside a character.
    QTest::newRow("two-octet letters") << "LOCATION:" + QString(120, QChar(0xe9));
    QTest::newRow("three-octet signs") << "LOCATION:" + QString(80, QChar(0x20ac));
    QTest::newRow("four-octet signs") << "LOCATION:" + QString::fromUtf8("\xf0\x9f\x8f\x9f").repeated(40);
}

void TestCalendar::folded()
{
    QFETCH(QString, line);
    const QByteArray folded = reports::foldedLine(line);
    QVERIFY(folded.endsWith("\r\n"));
    // Drops the final CR LF and splits at each LF; any CR left on a part is cut off below. Each
    // physical line, its leading space included, must be at most 75 octets.
    const QList<QByteArray> physical = folded.chopped(2).split('\n');
    QByteArray joined;
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray part = physical.at(i);
        if (part.endsWith('\r'))
            part.chop(1);
        QVERIFY2(part.size() <= 75, part.constData());
        // A continuation line starts with exactly one space, which is removed before joining. The
        // joined octets must then rebuild the line exactly.
        if (i > 0) {
            QVERIFY(part.startsWith(' '));
            part.remove(0, 1);
        }
        // No line is cut inside a character.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        utf8.decode(part);
        QVERIFY(!utf8.hasError());
        joined += part;
    }
    QCOMPARE(QString::fromUtf8(joined), line);
    // A fold happens exactly when the UTF-8 form is over 75 octets. The 76-octet row gives two
    // lines: 75 octets, then a space and the last x.
    QCOMPARE(physical.size() > 1, line.toUtf8().size() > 75);
}

void TestCalendar::teamFile()
{
    test::TestDatabase d;
    seed(d);
    // The Tigers' file holds their three games and leaves out Bears against the odd team. SUMMARY
    // says "vs" for a home game and "at" for an away game.
    const QByteArray text = reports::calendarText(gamesOf(d.db()), "Tigers", options());
    const CalendarRead read = test::readCalendar(text);
    QVERIFY2(read.errors.isEmpty(), qPrintable(read.errors.join('\n')));
    QCOMPARE(read.calendars.size(), 1);
    QCOMPARE(read.calendars.first().value("VERSION"), QString("2.0"));
    QCOMPARE(read.calendars.first().text("X-WR-CALNAME"), "Tigers - " + kLeague);
    const QList<test::CalendarComponent> events = read.events();
    QCOMPARE(events.size(), 3);

    // Floating times: no zone named, the local time as stored.
    const test::CalendarComponent* home = eventAt(events, "19970615T193000");
    QVERIFY(home);
    QVERIFY(home->property("DTSTART")->parameters.isEmpty());
    QCOMPARE(home->text("SUMMARY"), QString("Tigers vs Bears"));
    QCOMPARE(home->text("LOCATION"), QString("Memorial Park"));
    QCOMPARE(home->text("DESCRIPTION"), QString("Home: Tigers\nVisitors: Bears\nFinal: Tigers 5, Bears 3"));
    QCOMPARE(home->value("DTSTAMP"), QString("20240301T120000Z"));
    // Nine innings take three hours.
    QCOMPARE(home->value("DURATION"), QString("PT3H0M"));

    const test::CalendarComponent* away = eventAt(events, "19970620T130500");
    QVERIFY(away);
    QCOMPARE(away->text("SUMMARY"), QString("Tigers at Bears"));
    QCOMPARE(away->text("LOCATION"), QString("Den, North Side"));
    // Not played: no score.
    QCOMPARE(away->text("DESCRIPTION"), QString("Home: Bears\nVisitors: Tigers"));

    const test::CalendarComponent* outside = eventAt(events, "19970622T190500");
    QVERIFY(outside);
    QCOMPARE(outside->text("SUMMARY"), QString("Tigers vs Dayton Comets"));
    QVERIFY(outside->text("DESCRIPTION").endsWith("Final: Tigers 2, Dayton Comets 2"));

    // Every event has a UID of its own.
    QSet<QString> uids;
    for (const auto& e : events)
        uids.insert(e.value("UID"));
    QCOMPARE(uids.size(), events.size());
}

void TestCalendar::leagueFileHasEachGameOnce()
{
    test::TestDatabase d;
    seed(d);
    const QList<store::PublicRecords::Game> rows = gamesOf(d.db());
    // The league file gives one event per game, not per row, so seven rows become four events. Its
    // summary is told as visitor at home, as in "Bears at Tigers".
    QCOMPARE(rows.size(), 7);  // three games of two rows, one of one
    const CalendarRead league = test::readCalendar(reports::calendarText(rows, QString(), options()));
    QVERIFY2(league.errors.isEmpty(), qPrintable(league.errors.join('\n')));
    QCOMPARE(league.events().size(), 4);
    const test::CalendarComponent* first = eventAt(league.events(), "19970615T193000");
    QVERIFY(first);
    QCOMPARE(first->text("SUMMARY"), QString("Bears at Tigers"));

    // A game is the same event in the league's file and in each team's.
    const CalendarRead tigers = test::readCalendar(reports::calendarText(rows, "Tigers", options()));
    const CalendarRead bears = test::readCalendar(reports::calendarText(rows, "Bears", options()));
    // CalendarStore keys events by UID. Importing the league file and both team files still leaves
    // four events only if each game's UID is the same in every file.
    CalendarStore store;
    store.import(league);
    store.import(tigers);
    store.import(bears);
    QCOMPARE(store.size(), 4);
    QCOMPARE(eventAt(tigers.events(), "19970615T193000")->value("UID"), first->value("UID"));
    QCOMPARE(eventAt(bears.events(), "19970615T193000")->value("UID"), first->value("UID"));
}

void TestCalendar::oddNamesStayWhole()
{
    test::TestDatabase d;
    seed(d);
    const QByteArray text = reports::calendarText(gamesOf(d.db()), kOdd, options());
    // The raw text shows the escaping: semicolon, comma and backslash each get a backslash, and
    // the quotes stay as they are. Read back, the name is whole again.
    QVERIFY(text.contains("SUMMARY:Bears\\; \"Grizzlies\"\\, \\\\ Co. at Bears"));
    const CalendarRead read = test::readCalendar(text);
    QVERIFY2(read.errors.isEmpty(), qPrintable(read.errors.join('\n')));
    QCOMPARE(read.events().size(), 1);
    QCOMPARE(read.events().first().text("SUMMARY"), kOdd + " at Bears");
    QCOMPARE(read.events().first().text("LOCATION"), QString("Den, North Side"));
    QCOMPARE(read.calendars.first().text("X-WR-CALNAME"), kOdd + " - " + kLeague);
}

void TestCalendar::secondImportUpdates()
{
    // A calendar that imports a team's file twice has its games once; a
    // file made after a result has come in updates the game's event.
    test::TestDatabase d;
    seed(d);
    const CalendarRead first = test::readCalendar(reports::calendarText(gamesOf(d.db()), "Tigers", options()));
    CalendarStore calendar;
    calendar.import(first);
    calendar.import(first);
    QCOMPARE(calendar.size(), 3);

    // Both teams' rows of the 20 June game are updated, 4 to 6 for the Tigers and 6 to 4 for the
    // Bears. Only then does the Bears' home event show "Final: Bears 6, Tigers 4".
    QVERIFY(d.exec("UPDATE tbSchedule SET RunsFor = '04', RunsAgainst = '06' "
                   "WHERE League = ? AND Team = 'Tigers' AND Game LIKE '1997-Jun-20%'",
                   {kLeague}));
    QVERIFY(d.exec("UPDATE tbSchedule SET RunsFor = '06', RunsAgainst = '04' "
                   "WHERE League = ? AND Team = 'Bears' AND Game LIKE '1997-Jun-20%'",
                   {kLeague}));
    // The later stamp is passed so that the updated event differs in DTSTAMP too. The same UIDs in
    // the same order let the store replace each event rather than add one.
    const CalendarRead later = test::readCalendar(reports::calendarText(
        gamesOf(d.db()), "Tigers", options(QDateTime(QDate(2024, 3, 2), QTime(8, 0), Qt::UTC))));
    QVERIFY2(later.errors.isEmpty(), qPrintable(later.errors.join('\n')));
    QStringList before;
    QStringList after;
    for (const auto& e : first.events())
        before << e.value("UID");
    for (const auto& e : later.events())
        after << e.value("UID");
    QCOMPARE(after, before);
    calendar.import(later);
    QCOMPARE(calendar.size(), 3);
    const QString uid = eventAt(later.events(), "19970620T130500")->value("UID");
    QCOMPARE(calendar.events().value(uid).text("DESCRIPTION"),
             QString("Home: Bears\nVisitors: Tigers\nFinal: Bears 6, Tigers 4"));
    QCOMPARE(calendar.events().value(uid).value("DTSTAMP"), QString("20240302T080000Z"));
}

void TestCalendar::uid_data()
{
    QTest::addColumn<QString>("league");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<bool>("same");
    // The UID depends on league, date, start time and the pair of teams, but not on which side a
    // team is seen from. The start time alone tells apart two games of one day between the same
    // teams.
    const QDate day(1997, 6, 15);
    const QTime t(19, 30);
    QTest::newRow("same game") << kLeague << day << t << "Tigers" << "Bears" << true;
    QTest::newRow("seen from the other side") << kLeague << day << t << "Bears" << "Tigers" << true;
    QTest::newRow("another league") << "East" << day << t << "Tigers" << "Bears" << false;
    QTest::newRow("another day") << kLeague << day.addDays(1) << t << "Tigers" << "Bears" << false;
    QTest::newRow("another time (double-header)") << kLeague << day << QTime(13, 5) << "Tigers" << "Bears"
                                                  << false;
    QTest::newRow("another opponent") << kLeague << day << t << "Tigers" << "Lions" << false;
}

void TestCalendar::uid()
{
    QFETCH(QString, league);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, team);
    QFETCH(QString, opponent);
    QFETCH(bool, same);
    // The reference is the seeded 15 June game. Each row compares its UID with it and checks that
    // a second call gives the same text.
    const QString reference = reports::gameUid(kLeague, QDate(1997, 6, 15), QTime(19, 30), "Tigers", "Bears");
    const QString uid = reports::gameUid(league, date, time, team, opponent);
    QCOMPARE(uid == reference, same);
    QVERIFY(uid.endsWith("@velmora"));
    // The same every time it is made.
    QCOMPARE(reports::gameUid(league, date, time, team, opponent), uid);
}

void TestCalendar::timeZoneRules()
{
    test::TestDatabase d;
    seed(d);
    CalendarOptions o = options();
    // With a zone, DTSTART keeps the stored wall time 19:30 and gains a TZID parameter. The file
    // then adds a VTIMEZONE block holding the zone's rules.
    o.zone = QTimeZone("America/Chicago");
    QVERIFY(o.zone.isValid());
    const CalendarRead read = test::readCalendar(reports::calendarText(gamesOf(d.db()), "Tigers", o));
    QVERIFY2(read.errors.isEmpty(), qPrintable(read.errors.join('\n')));
    const test::CalendarComponent* game = nullptr;
    for (const auto& e : read.events())
        if (e.value("DTSTART") == "19970615T193000")
            game = &e;
    QVERIFY(game);
    QCOMPARE(game->property("DTSTART")->parameters.value("TZID"), QString("America/Chicago"));

    // The zone's rules over 1997: summer time from 6 April at 2 AM to
    // 26 October at 2 AM.
    const test::CalendarComponent* zone = nullptr;
    for (const auto& c : read.calendars.first().children)
        if (c.name == "VTIMEZONE")
            zone = &c;
    QVERIFY(zone);
    QCOMPARE(zone->value("TZID"), QString("America/Chicago"));
    // Each part of VTIMEZONE is flattened to "name start from to". For 1997 that gives DAYLIGHT
    // from -0600 to -0500 on 6 April and STANDARD back on 26 October.
    QStringList parts;
    for (const auto& p : zone->children)
        parts << QStringLiteral("%1 %2 %3 %4")
                     .arg(p.name, p.value("DTSTART"), p.value("TZOFFSETFROM"), p.value("TZOFFSETTO"));
    QVERIFY2(parts.contains("DAYLIGHT 19970406T020000 -0600 -0500"), qPrintable(parts.join('\n')));
    QVERIFY2(parts.contains("STANDARD 19971026T020000 -0500 -0600"), qPrintable(parts.join('\n')));
}

void TestCalendar::zoneWithoutChanges()
{
    test::TestDatabase d;
    seed(d);
    CalendarOptions o = options();
    o.zone = QTimeZone("Asia/Tokyo");
    const CalendarRead read = test::readCalendar(reports::calendarText(gamesOf(d.db()), QString(), o));
    QVERIFY2(read.errors.isEmpty(), qPrintable(read.errors.join('\n')));
    const test::CalendarComponent* zone = nullptr;
    for (const auto& c : read.calendars.first().children)
        if (c.name == "VTIMEZONE")
            zone = &c;
    QVERIFY(zone);
    // A zone with no summer time in 1997 still gets one STANDARD part, whose offset before and
    // after is the same +0900.
    QCOMPARE(zone->children.size(), 1);
    QCOMPARE(zone->children.first().name, QString("STANDARD"));
    QCOMPARE(zone->children.first().value("TZOFFSETTO"), QString("+0900"));
    QCOMPARE(zone->children.first().value("TZOFFSETFROM"), QString("+0900"));
}

void TestCalendar::timeZoneOption()
{
    test::ScreenFixture f;
    seed(f.data);
    f.go(shell::kLeagues);
    QAction* entry = f.screen()->findChild<QAction*>("mnuTimeZone");
    QVERIFY(entry);
    QCOMPARE(entry->text(), QString("Time Zone..."));
    QStringList offered;
    // Each trigger takes the next answer. A zone is kept; nullopt is a cancel and keeps the
    // choice; an empty text goes back to floating times; an unknown zone is refused.
    QList<std::optional<QString>> answers{QString("America/Chicago"), std::nullopt, QString(),
                                          QString("Not/AZone")};
    shell::setTimeZoneAsker([&](const QString& current) {
        offered << current;
        return answers.takeFirst();
    });
    entry->trigger();
    QCOMPARE(shell::rememberedTimeZone(), QString("America/Chicago"));
    QCOMPARE(shell::calendarTimeZone().id(), QByteArray("America/Chicago"));
    // Remembered like the other options, for the next run.
    QCOMPARE(QSettings().value("calendar/timeZone").toString(), QString("America/Chicago"));
    // Cancelled: the choice stays.
    entry->trigger();
    QCOMPARE(shell::rememberedTimeZone(), QString("America/Chicago"));
    // Floating times again.
    entry->trigger();
    QCOMPARE(shell::rememberedTimeZone(), QString());
    QVERIFY(!shell::calendarTimeZone().isValid());
    // A zone the system does not know is not kept.
    entry->trigger();
    QCOMPARE(shell::rememberedTimeZone(), QString());
    // The asker is shown the current choice each time: empty at first since init() cleared it,
    // Chicago twice, since the cancel kept it, then empty again.
    QCOMPARE(offered, QStringList({"", "America/Chicago", "America/Chicago", ""}));
    // The asker captures locals by reference, so it is cleared before they go out of scope and
    // before any later slot could call it.
    shell::setTimeZoneAsker({});
}

void TestCalendar::exportCalendarButton()
{
    test::ScreenFixture f;
    seed(f.data);
    QTemporaryDir dir;
    f.go(shell::kSchedules);
    auto* button = f.find<QPushButton>("cmdExportCalendar");
    QCOMPARE(button->text(), QString("Export Calendar..."));
    QCOMPARE(button->accessibleName(), QString("Export Calendar..."));
    // Export stays disabled until a league is chosen, since the games are read per league.
    QVERIFY(!button->isEnabled());
    f.choose(f.combo("cboLeagues"), kLeague);
    QVERIFY(button->isEnabled());

    // The league's games, with no team chosen; the file named after it.
    test::ScriptedFileChooser chooser;
    chooser.answers << dir.filePath("league.ics");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Save);
    QCOMPARE(chooser.asked.first().suggested, QString("prairie-league.ics"));
    QCOMPARE(chooser.asked.first().filter, QString("iCalendar files (*.ics)"));
    QFile league(dir.filePath("league.ics"));
    QVERIFY(league.open(QIODevice::ReadOnly));
    const CalendarRead leagueRead = test::readCalendar(league.readAll());
    QVERIFY2(leagueRead.errors.isEmpty(), qPrintable(leagueRead.errors.join('\n')));
    QCOMPARE(leagueRead.events().size(), 4);

    // A team chosen: its games, at the time zone chosen in Options.
    shell::rememberTimeZone("Europe/Berlin");
    f.choose(f.combo("cboTeam"), "Tigers");
    chooser.answers << dir.filePath("tigers.ics");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(chooser.asked.last().suggested, QString("tigers.ics"));
    QFile tigers(dir.filePath("tigers.ics"));
    QVERIFY(tigers.open(QIODevice::ReadOnly));
    const CalendarRead tigersRead = test::readCalendar(tigers.readAll());
    QVERIFY2(tigersRead.errors.isEmpty(), qPrintable(tigersRead.errors.join('\n')));
    QCOMPARE(tigersRead.events().size(), 3);
    QCOMPARE(tigersRead.events().first().property("DTSTART")->parameters.value("TZID"),
             QString("Europe/Berlin"));
    QVERIFY(f.messages.shown.isEmpty());

    // Cancelled in the file dialog: nothing is written.
    const int files = int(QDir(dir.path()).entryList(QDir::Files).size());
    // No answer is left in the chooser's queue, so this click acts as a cancelled dialog, and the
    // count of files stays the same.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(QDir(dir.path()).entryList(QDir::Files).size()), files);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestCalendar::exportCalendarUnwritable()
{
    // The name chosen is a folder: the user is told, and it stays a folder.
    test::ScreenFixture f;
    seed(f.data);
    QTemporaryDir dir;
    // A folder already holds the chosen name, so the write must fail. The user gets one Stop
    // message naming the path with native separators, and no file appears.
    QVERIFY(QDir(dir.path()).mkdir("taken.ics"));
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), kLeague);
    test::ScriptedFileChooser chooser;
    chooser.answers << dir.filePath("taken.ics");
    QTest::mouseClick(f.find<QPushButton>("cmdExportCalendar"), Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().startsWith("The file " + QDir::toNativeSeparators(dir.filePath("taken.ics"))
                                              + " cannot be written:"),
             qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, shell::MessageIcon::Stop);
    QVERIFY(QFileInfo(dir.filePath("taken.ics")).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

VELMORA_TEST_SUITE(TestCalendar)
#include "tst_calendar.moc"
