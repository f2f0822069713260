// The game text: built from a game's date, time and opponent, taken apart
// by position, renamed, and the Date and Time values derived from it.
#include <QtTest>

#include "store/GameText.h"
#include "support/TestMain.h"

using velmora::store::GameText;

// A game text is a fixed-width prefix, as in "1997-Jun-15,07:30 PM,", followed by the opponent.
// These tests build it, cut it by position, check it and derive dates and times from it.
class TestGameText : public QObject {
    Q_OBJECT
private slots:
    void fromParts_data();
    void fromParts();
    void positions_data();
    void positions();
    void dateAndTime_data();
    void dateAndTime();
    void withOpponent_data();
    void withOpponent();
    void monthNumbers_data();
    void monthNumbers();
};

void TestGameText::fromParts_data()
{
    // The order of the columns matches the order of GameText::fromParts' arguments, which the test
    // passes by index.
    QTest::addColumn<QStringList>("parts");  // year, month, day, hour, minute, AM/PM, opponent
    QTest::addColumn<QString>("text");
    QTest::newRow("evening game") << QStringList{"1997", "Jun", "15", "07", "30", "PM", "Tigers"}
                                  << "1997-Jun-15,07:30 PM,Tigers";
    QTest::newRow("morning game") << QStringList{"1997", "May", "14", "11", "05", "AM", "Blue Sox"}
                                  << "1997-May-14,11:05 AM,Blue Sox";
    // Only the prefix is cut by position, so a comma inside the opponent stays part of the name.
    QTest::newRow("an opponent with a comma") << QStringList{"2001", "Dec", "31", "12", "00", "PM", "A, B"}
                                              << "2001-Dec-31,12:00 PM,A, B";
    // An empty opponent leaves the text ending in the prefix's comma, and the test still requires
    // it to be valid.
    QTest::newRow("the prefix alone") << QStringList{"1850", "Jan", "01", "01", "00", "AM", ""}
                                      << "1850-Jan-01,01:00 AM,";
}

void TestGameText::fromParts()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    const GameText g = GameText::fromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]);
    QCOMPARE(g.text(), text);
    // Each row's prefix, for example "1997-Jun-15,07:30 PM,", is 21 characters long, and the test
    // requires that to equal kPrefixLength.
    QCOMPARE(g.prefix().size(), GameText::kPrefixLength);
    QVERIFY(g.isValid());
    QCOMPARE(g.year(), parts[0]);
    QCOMPARE(g.month(), parts[1]);
    QCOMPARE(g.day(), parts[2]);
    QCOMPARE(g.hour(), parts[3]);
    QCOMPARE(g.minute(), parts[4]);
    QCOMPARE(g.ampm(), parts[5]);
    QCOMPARE(g.opponent(), parts[6]);
}

void TestGameText::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a game") << "1997-Jun-15,07:30 PM,Tigers" << "1997-Jun-15,07:30 PM," << "07:30 PM"
                            << "Tigers" << true;
    QTest::newRow("long opponent") << "1997-Jun-15,07:30 PM,The Very Long Named Opponents"
                                   << "1997-Jun-15,07:30 PM," << "07:30 PM" << "The Very Long Named Opponents"
                                   << true;
    // A text shorter than the prefix is cut as far as it goes: the prefix is the whole text, the
    // time is what is there, and the opponent is empty. The result is invalid.
    QTest::newRow("too short") << "1997-Jun-15,07:30" << "1997-Jun-15,07:30" << "07:30" << "" << false;
    QTest::newRow("empty") << "" << "" << "" << "" << false;
    // In these rows the pieces are still cut at the same positions, but validity also checks the
    // month name, a real calendar day, an hour up to 12, AM or PM, and the separators.
    QTest::newRow("no such month") << "1997-Jux-15,07:30 PM,Tigers" << "1997-Jux-15,07:30 PM," << "07:30 PM"
                                   << "Tigers" << false;
    QTest::newRow("no such day") << "1997-Feb-30,07:30 PM,Tigers" << "1997-Feb-30,07:30 PM," << "07:30 PM"
                                 << "Tigers" << false;
    QTest::newRow("hour 13") << "1997-Jun-15,13:30 PM,Tigers" << "1997-Jun-15,13:30 PM," << "13:30 PM"
                             << "Tigers" << false;
    QTest::newRow("no half of the day") << "1997-Jun-15,07:30 XM,Tigers" << "1997-Jun-15,07:30 XM,"
                                        << "07:30 XM" << "Tigers" << false;
    // A space in place of the comma still cuts at the same positions, and only validity catches
    // it.
    QTest::newRow("a comma missing") << "1997-Jun-15 07:30 PM,Tigers" << "1997-Jun-15 07:30 PM,"
                                     << "07:30 PM" << "Tigers" << false;
}

void TestGameText::positions()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, timeText);
    QFETCH(QString, opponent);
    QFETCH(bool, valid);
    const GameText g(text);
    QCOMPARE(g.prefix(), prefix);
    QCOMPARE(g.timeText(), timeText);
    QCOMPARE(g.opponent(), opponent);
    QCOMPARE(g.isValid(), valid);
}

void TestGameText::dateAndTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");  // as the Date column holds it
    QTest::addColumn<QString>("time");  // as the Time column holds it
    // PM adds twelve hours, so 07:30 PM becomes 19:30:00.
    QTest::newRow("evening") << "1997-Jun-15,07:30 PM,Tigers" << "1997-06-15" << "19:30:00";
    QTest::newRow("morning") << "1997-May-14,11:05 AM,Tigers" << "1997-05-14" << "11:05:00";
    // With 12 the half-day works the other way: 12 PM stays 12, and 12 AM becomes hour 00.
    QTest::newRow("noon") << "1997-May-14,12:00 PM,Tigers" << "1997-05-14" << "12:00:00";
    QTest::newRow("midnight") << "1997-May-14,12:00 AM,Tigers" << "1997-05-14" << "00:00:00";
    QTest::newRow("12:45 AM") << "1997-May-14,12:45 AM,Tigers" << "1997-05-14" << "00:45:00";
    // The year is taken whole: no century is guessed.
    QTest::newRow("1850") << "1850-Jan-01,01:00 PM,Tigers" << "1850-01-01" << "13:00:00";
    QTest::newRow("2050") << "2050-Dec-31,11:59 PM,Tigers" << "2050-12-31" << "23:59:00";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. The date is empty, while
    // the time is still derived on its own.
    QTest::newRow("1900 has no 29th of February") << "1900-Feb-29,01:00 PM,Tigers" << "" << "13:00:00";
    QTest::newRow("2000 has one") << "2000-Feb-29,01:00 PM,Tigers" << "2000-02-29" << "13:00:00";
    // A text that is not a game text yields neither a Date nor a Time value.
    QTest::newRow("not a game text") << "Tigers" << "" << "";
}

void TestGameText::dateAndTime()
{
    QFETCH(QString, text);
    QFETCH(QString, date);
    QFETCH(QString, time);
    const GameText g(text);
    QCOMPARE(g.dateValue(), date);
    QCOMPARE(g.timeValue(), time);
    // date() is an invalid QDate exactly when dateValue() is empty.
    QCOMPARE(g.date().isValid(), !date.isEmpty());
    if (!date.isEmpty())
        QCOMPARE(g.date(), QDate::fromString(date, Qt::ISODate));
}

void TestGameText::withOpponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<QString>("renamed");
    // Renaming swaps everything after the prefix, whatever length the new name has.
    QTest::newRow("another team") << "1997-Jun-15,07:30 PM,Tigers" << "Lions" << "1997-Jun-15,07:30 PM,Lions";
    // The name is taken as given, with no change of letter case.
    QTest::newRow("other letter case") << "1997-Jun-15,07:30 PM,Tigers" << "TIGERS"
                                       << "1997-Jun-15,07:30 PM,TIGERS";
    QTest::newRow("a longer name") << "1997-Jun-15,07:30 PM,Owls" << "Blue Mountain Owls"
                                   << "1997-Jun-15,07:30 PM,Blue Mountain Owls";
    // The mirror row of a game: the team's own name behind the same prefix.
    QTest::newRow("mirror") << "1997-May-14,07:30 PM,Bears" << "Tigers" << "1997-May-14,07:30 PM,Tigers";
}

void TestGameText::withOpponent()
{
    QFETCH(QString, text);
    QFETCH(QString, opponent);
    QFETCH(QString, renamed);
    const GameText g(text);
    const GameText r = g.withOpponent(opponent);
    QCOMPARE(r.text(), renamed);
    // The prefix, and with it the derived date and time, must survive the rename unchanged.
    QCOMPARE(r.prefix(), g.prefix());
    QCOMPARE(r.opponent(), opponent);
    QCOMPARE(r.dateValue(), g.dateValue());
    QCOMPARE(r.timeValue(), g.timeValue());
}

void TestGameText::monthNumbers_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("number");
    // monthNumber accepts only these three-letter capitalized names and returns their place from 1
    // to 12.
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        QTest::newRow(months[i]) << QString(months[i]) << i + 1;
    // Any other spelling, whether lower case, a full name or empty, gives 0.
    QTest::newRow("small letters") << "jan" << 0;
    QTest::newRow("full name") << "January" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestGameText::monthNumbers()
{
    QFETCH(QString, month);
    QFETCH(int, number);
    QCOMPARE(GameText::monthNumber(month), number);
}

VELMORA_TEST_SUITE_GUILESS(TestGameText)
#include "tst_gametext.moc"
