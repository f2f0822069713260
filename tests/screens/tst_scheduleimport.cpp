// Games imported into a league's schedule from a CSV file: reading the file
// (quotes, line ends, byte order mark), the header, every reason a row is
// refused, busy teams and fields against stored games and earlier rows of
// the file, the pair of rows stored for a game, a cancelled or failing
// import storing nothing, and the Schedule screen's "Import..." button with
// its report before anything is stored and its progress dialog.
#include <QProgressBar>
#include <QProgressDialog>
#include <QTableWidget>
#include <QtTest>

#include "domain/CsvRecords.h"
#include "screens/ImportReport.h"
#include "domain/ScheduleImport.h"
#include "screens/ScheduleScreen.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "support/ScheduleFixture.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedFileChooser.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora;
using domain::CsvRecords;
using domain::ScheduleImport;
using shell::MessageIcon;
using test::ScreenFixture;

namespace {

const QString kHeader = QStringLiteral("Date,Time,Team,Opponent,Field,HomeOrVisitors\n");
// Every schedule row in one fixed order, so comparing the result before and after a check, a store
// or a cancel shows whether any row was added, changed or removed.
const QString kAllRows = QStringLiteral("SELECT * FROM tbSchedule ORDER BY League, Team, Game");
// The busy reasons as the check and the store give them; a clash with an earlier row of the same
// file gets the suffix " (the game of line N of this file)" on the same text.
const QString kTeamBusy = QStringLiteral("Team has previously scheduled game for this time. Cannot ADD to data base.");
const QString kOpponentBusy =
    QStringLiteral("Opponent has previously scheduled game for this time. Cannot ADD to data base.");
const QString kFieldBusy = QStringLiteral("Field has previously scheduled game for this time. Cannot ADD to data base.");
const QString kThreeGames = kHeader + "1998-05-01,02:00 PM,Tigers,Bears,Park,H\n"
                                             "1998-05-02,02:00 PM,Bears,Wolves,Park,H\n"
                                             "1998-05-03,02:00 PM,Wolves,Tigers,Yard,H\n";

// East: Tigers, Bears and Wolves on Park and Yard, with the Tigers at home
// to the Bears at Park on 15 June 1997, 7:30 PM. West: Owls and its own
// Bears on Meadow, playing each other on 1 August 1997, 7:30 PM.
void seed(ScreenFixture& f)
{
    auto& d = f.data;
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('West', '09')"));
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park'), ('East', 'Yard'), "
                   "('West', 'Meadow')"));
    QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers'), ('East', 'Bears'), "
                   "('East', 'Wolves'), ('West', 'Owls'), ('West', 'Bears')"));
    // These stored games are what the busy refusals test against: Tigers, Bears and Park at 15
    // June 1997, 7:30 PM, and West's Bears at 1 August 1997, 7:30 PM, which the check matches for
    // East's Bears too.
    QVERIFY(test::scheduleGame(d, "East", test::game("Tigers", "Bears", "Park",
                                                     QDateTime(QDate(1997, 6, 15), QTime(19, 30)), true)));
    QVERIFY(test::scheduleGame(d, "West", test::game("Owls", "Bears", "Meadow",
                                                     QDateTime(QDate(1997, 8, 1), QTime(19, 30)), true)));
}

// Encodes the text as UTF-8 and checks it through the shell's league database; East is the default
// because every seeded team and field the tests name belongs to it.
ScheduleImport::Check checkText(const QString& text, const QString& league = QStringLiteral("East"))
{
    return ScheduleImport::check(shell::modCommon::dbLeague(), league, text.toUtf8());
}

// Builds a text of a check for failure messages: the error first if there is one, then each
// refusal as "line: reason", one per line; it is empty for a check that is ok and refuses nothing.
QString describe(const ScheduleImport::Check& c)
{
    QStringList out;
    if (!c.ok())
        out << "error: " + c.error;
    for (const auto& r : c.refused)
        out << QStringLiteral("%1: %2").arg(r.line).arg(r.reason);
    return out.join('\n');
}

// A file in the test's own folder.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    // A failed open and a short write are treated alike: qFatal ends the run, since the GUI tests
    // that call this expect the file to exist with exactly these bytes.
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Answers the import's report as a person would, keeping what it was shown
// and how many schedule rows the file held while it was shown.
struct ScriptedReviewer : screens::ImportReviewer {
    // The fixture whose data is counted each time the report is asked for.
    ScreenFixture& f;
    // What approve returns: true lets the import go on to store, false ends it with nothing
    // stored, as the GUI tests show.
    bool answer = false;
    // Every check shown for review, in the order asked; empty means the report never appeared.
    QList<ScheduleImport::Check> shown;
    // Parallel to shown: the schedule row count at each review, so a test can prove nothing was
    // stored before approval.
    QList<int> storedWhileShown;
    // Registers itself as the screens' import reviewer and unregisters on destruction, so it
    // answers only inside the scope of the test that declares it.
    explicit ScriptedReviewer(ScreenFixture& fixture) : f(fixture) { screens::setImportReviewer(this); }
    ~ScriptedReviewer() override { screens::setImportReviewer(nullptr); }
    // Records the check and the current row count, then answers; the file name and parent are not
    // used.
    bool approve(const ScheduleImport::Check& check, const QString&, QWidget*) override
    {
        shown << check;
        storedWhileShown << f.data.count("SELECT count(*) FROM tbSchedule");
        return answer;
    }
};

// Presses "Cancel" of the import's progress dialog once it shows `atValue`,
// as a person would; keeps what the dialog showed.
struct ProgressCanceller : QObject {
    int atValue = -1;  // -1: never press
    // Counts program-made (non-spontaneous) Show events of the dialog named "importProgress"; zero
    // means no store progress dialog appeared.
    int shownCount = 0;
    // The dialog's maximum when shown, -1 if it never was; the tests expect the number of games.
    int maximum = -1;
    // The dialog's label when shown, such as "Importing 3 games ...".
    QString label;
    // Every value the progress bar took, in order; a cancel at atValue stops the list there.
    QList<int> values;
    QString picture;   // where to save a picture of the dialog, if anywhere
    // Installed on the application, so it sees events of every object; only the Show of the named
    // progress dialog is acted on, and the bar and the first push button found under the dialog
    // are taken as its bar and its Cancel.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(o);
        if (dialog && e->type() == QEvent::Show && !e->spontaneous() && dialog->objectName() == "importProgress") {
            ++shownCount;
            maximum = dialog->maximum();
            label = dialog->labelText();
            auto* bar = dialog->findChild<QProgressBar*>();
            auto* cancel = dialog->findChild<QPushButton*>();
            if (bar && cancel)
                connect(bar, &QProgressBar::valueChanged, dialog, [this, dialog, cancel](int v) {
                    values << v;
                    // Value 1 is taken for the picture because then the dialog shows progress
                    // partway through.
                    if (!picture.isEmpty() && v == 1)
                        dialog->grab().save(picture);
                    // The press reaches the dialog with the events it
                    // handles while it shows this value, as a person's would.
                    if (v == atValue)
                        QMetaObject::invokeMethod(
                            cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }, Qt::QueuedConnection);
                });
        }
        // Returning false passes every event on unchanged, so the dialog still shows and works as
        // it would without the filter.
        return false;
    }
};

// Where test pictures go, when asked for (VELMORA_PICTURES=folder).
QString picturePath(const QString& name)
{
    // An empty path when the variable is unset; every caller skips its grab then, so pictures are
    // made only on request.
    const QString dir = qEnvironmentVariable("VELMORA_PICTURES");
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

}  // namespace

// Each private slot is one test run by QtTest in declaration order; a slot ending in _data
// supplies the rows its namesake runs once per row.
class TestScheduleImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void csvRecords_data();
    void csvRecords();
    void csvFaults_data();
    void csvFaults();
    void header_data();
    void header();
    void refusals_data();
    void refusals();
    void acceptedForms_data();
    void acceptedForms();
    void busyWithinFile_data();
    void busyWithinFile();
    void bothSides_data();
    void bothSides();
    void localeForms_data();
    void localeForms();
    void spreadsheetFile();
    void checkProgressCancels();
    void storesThePairOfRows();
    void outsideOpponentHasOneRow();
    void cancelStoresNothing();
    void failingWriteStoresNothing();
    void lockedFileStoresNothing();
    void timeTakenSinceCheckStoresNothing();
    void reportDialog();
    void importButton();
    void guiCancelAtReportStoresNothing();
    void guiImportStoresAndRefreshes();
    void guiRefusedFile();
    void guiProgressCancel();
    void guiCheckProgressCancel();
    void guiWriteFailure();
};

void TestScheduleImport::initTestCase()
{
    // Runs once before the first test, so the screens are registered before any fixture opens the
    // Schedule screen.
    screens::registerScreens();
}

void TestScheduleImport::csvRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("records");  // "line:field|field|..."

    // Line endings: LF, CRLF and a lone CR each end a record, and a last record without an ending
    // is still read.
    QTest::newRow("plain, LF") << QByteArray("a,b\nc,d\n") << QStringList{"1:a|b", "2:c|d"};
    QTest::newRow("CRLF") << QByteArray("a,b\r\nc,d\r\n") << QStringList{"1:a|b", "2:c|d"};
    QTest::newRow("CR alone") << QByteArray("a,b\rc,d") << QStringList{"1:a|b", "2:c|d"};
    QTest::newRow("no end of line at the end") << QByteArray("a,b\nc,d") << QStringList{"1:a|b", "2:c|d"};
    // The three bytes of the UTF-8 byte order mark are dropped, so the first header field reads
    // "Date" with nothing before it.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "Date,x\n1,2\n") << QStringList{"1:Date|x", "2:1|2"};
    QTest::newRow("quoted comma") << QByteArray("\"a,b\",c\n") << QStringList{"1:a,b|c"};
    QTest::newRow("doubled quotes") << QByteArray("\"say \"\"hi\"\"\",x\n") << QStringList{"1:say \"hi\"|x"};
    QTest::newRow("empty quoted") << QByteArray("\"\",x\n") << QStringList{"1:|x"};
    QTest::newRow("line break in quotes counts lines")
        << QByteArray("\"a\r\nb\",c\r\nd,e\r\n") << QStringList{"1:a\r\nb|c", "3:d|e"};
    QTest::newRow("blank lines skipped, lines still counted")
        << QByteArray("a\n\n\r\nb\n") << QStringList{"1:a", "4:b"};
    QTest::newRow("empty fields kept") << QByteArray(",x,\n") << QStringList{"1:|x|"};
    QTest::newRow("UTF-8 names") << QByteArray("Caf\xC3\xA9,\xC3\x9C\n") << QStringList{QString::fromUtf8("1:Caf\xC3\xA9|\xC3\x9C")};
    // As spreadsheets write them.
    QTest::newRow("semicolons") << QByteArray("a;b\n\"c;d\";1,5\n") << QStringList{"1:a|b", "2:c;d|1,5"};
    QTest::newRow("tabs") << QByteArray("a\tb\r\nc,d\te\r\n") << QStringList{"1:a|b", "2:c,d|e"};
    // The separator comes from the header line alone: "a;b;c" picks semicolon, so the data line's
    // comma stays inside the field "1,2".
    QTest::newRow("the header's separator, not the data's")
        << QByteArray("a;b;c\n1,2;3;4\n") << QStringList{"1:a|b|c", "2:1,2|3|4"};
    // The header holds one comma and one semicolon; on such a tie the comma wins, leaving "b;c" as
    // one field.
    QTest::newRow("a comma on a tie") << QByteArray("a,b;c\n") << QStringList{"1:a|b;c"};
    QTest::newRow("rows of separators only skipped")
        << QByteArray("a;b;;\n;;;\n1;2;;\n") << QStringList{"1:a|b||", "3:1|2||"};
    // Bytes that are not UTF-8 are read as Windows-1252: 0xE9 becomes é, 0x80 €, 0xEB ë.
    QTest::newRow("Windows-1252") << QByteArray("Caf\xE9,\x80 5,Zo\xEB\n")
                                  << QStringList{QString::fromUtf8("1:Caf\xC3\xA9|\xE2\x82\xAC 5|Zo\xC3\xAB")};
    // The explicit size, 18, is needed because the bytes contain NULs and the char-pointer
    // constructor alone would stop at the first one; FF FE marks little-endian, and AC 20 is
    // U+20AC, the euro sign.
    QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFE" "a\0;\0\xEB\0\n\0b\0;\0\xAC\x20\n\0", 18)
                                          << QStringList{QString::fromUtf8("1:a|\xC3\xAB"),
                                                         QString::fromUtf8("2:b|\xE2\x82\xAC")};
    // FE FF marks big-endian; the size, 10, is given for the NUL bytes again, and the tab
    // separator is chosen from this single line.
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0a\0\t\0\xEB\0\n", 10)
                                       << QStringList{QString::fromUtf8("1:a|\xC3\xAB")};
}

void TestScheduleImport::csvRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, records);
    // Parses the bytes alone, without a header check; a failure here prints the parser's own
    // error.
    const CsvRecords csv = CsvRecords::parse(bytes);
    QVERIFY2(csv.ok(), qPrintable(csv.error()));
    QStringList got;
    for (const auto& r : csv.records())
        got << QStringLiteral("%1:%2").arg(r.line).arg(r.fields.join('|'));
    QCOMPARE(got, records);
}

void TestScheduleImport::csvFaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // Each fault is an error for the whole parse, naming the line where it was found.
    QTest::newRow("no closing quote") << QByteArray("a,b\nc,\"d\ne\n")
                                      << "Line 2: a quoted field has no closing quote.";
    QTest::newRow("text after the closing quote")
        << QByteArray("a\n\"b\"c,d\n") << "Line 2: a quoted field must be followed by a comma or the end of the line.";
    // 0x81 has no character in Windows-1252, so neither reading of the file works.
    QTest::newRow("a byte Windows-1252 lacks")
        << QByteArray("a,b\nCaf\xE9,\x81\n") << "Line 2: the byte 0x81 is a character neither of UTF-8 nor of "
                                                  "Windows-1252 text.";
    QTest::newRow("byte order mark, then not UTF-8")
        << QByteArray("\xEF\xBB\xBF" "a,b\nc,d\nCaf\xE9\n") << "Line 3: the file begins as UTF-8 text but is not UTF-8.";
    // NUL bytes without a byte order mark are refused instead of guessing UTF-16; size 8 keeps the
    // NULs.
    QTest::newRow("UTF-16 without its byte order mark")
        << QByteArray("a\0,\0b\0\n\0", 8) << "Line 1: the file holds NUL bytes: UTF-16 text must begin with its "
                                                "byte order mark.";
    QTest::newRow("UTF-16 cut short") << QByteArray("\xFF\xFE" "a\0\n\0b\0\n\0c", 11)
                                      << "Line 3: the file is not UTF-16 text (it ends within a character).";
    // The bytes 00 D8 are U+D800, a high surrogate, followed by 'b' rather than a low surrogate;
    // size 10 keeps the NULs.
    QTest::newRow("UTF-16 lone surrogate") << QByteArray("\xFF\xFE" "a\0\n\0\x00\xD8" "b\0", 10)
                                           << "Line 2: the file is not UTF-16 text (a lone surrogate).";
    // The message names whichever separator the header chose, here a semicolon.
    QTest::newRow("quote followed by text, semicolons")
        << QByteArray("a;b\n\"c\"d;e\n") << "Line 2: a quoted field must be followed by a semicolon or the end of "
                                               "the line.";
}

void TestScheduleImport::csvFaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // Only the error text is compared; the records of a failed parse are not looked at.
    QCOMPARE(CsvRecords::parse(bytes).error(), error);
}

void TestScheduleImport::header_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");  // empty: accepted
    // A valid data row in the standard column order, appended after the headers that should be
    // refused.
    const QString row = "1997-06-20,07:30 PM,Tigers,Bears,Park,H\n";
    // Column names are matched case-insensitively and with surrounding blanks trimmed, in any
    // order; the data row follows the header's order, so it is read by name, not by position.
    QTest::newRow("any order, any case, blanks around")
        << " field ,HOMEORVISITORS,opponent,team,time,date\nPark,H,Bears,Tigers,07:30 PM,1997-06-20\n" << "";
    // RunsFor and RunsAgainst are optional columns beside the six required ones.
    QTest::newRow("with runs") << "Date,Time,Team,Opponent,Field,HomeOrVisitors,RunsFor,RunsAgainst\n"
                                  "1997-06-20,07:30 PM,Tigers,Bears,Park,H,3,2\n"
                               << "";
    QTest::newRow("unknown column")
        << "Date,Time,Team,Opponent,Field,HomeOrVisitors,Umpire\n" + row
        << "Line 1: unknown column \"Umpire\". The columns are Date, Time, Team, Opponent, Field, "
           "HomeOrVisitors; RunsFor and RunsAgainst may be added.";
    // All missing columns are named in one message, in the standard order.
    QTest::newRow("missing columns") << "Date,Time,Team,Opponent\n1997-06-20,07:30 PM,Tigers,Bears\n"
                                     << "Line 1: the file has no column Field, HomeOrVisitors.";
    // "team" counts as a second Team because names are matched regardless of case.
    QTest::newRow("column twice") << "Date,Time,Team,Opponent,Field,HomeOrVisitors,team\n" + row
                                  << "Line 1: the column Team is named twice.";
    // An empty file gives an error with no line number.
    QTest::newRow("empty file") << ""
                                << "The file is empty: its first line must name the columns Date, Time, "
                                   "Team, Opponent, Field, HomeOrVisitors.";
    // A CSV fault in a data row becomes the check's error for the whole file, not a refusal of
    // that row.
    QTest::newRow("quoting fault") << kHeader + "\"1997-06-20,07:30 PM,Tigers,Bears,Park,H\n"
                                   << "Line 2: a quoted field has no closing quote.";
}

void TestScheduleImport::header()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ScreenFixture f;
    seed(f);
    const ScheduleImport::Check c = checkText(text);
    // An empty expected error means the check must come back with no error at all.
    QCOMPARE(c.error, error);
    if (error.isEmpty()) {
        QVERIFY2(c.refused.isEmpty(), qPrintable(describe(c)));
        QCOMPARE(c.accepted.size(), 1);
        QCOMPARE(c.accepted.first().game.team, QString("Tigers"));
        QCOMPARE(c.accepted.first().game.field, QString("Park"));
    } else {
        // A file-level error accepts and refuses nothing: no row is judged once the file is
        // refused.
        QVERIFY(c.accepted.isEmpty());
        QVERIFY(c.refused.isEmpty());
    }
}

void TestScheduleImport::refusals_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("reason");
    // The text shared by all blank-field refusals, prefixed with the column's name.
    const QString required = QStringLiteral("Information required for this field ....");

    // Each row's field count is compared with the header's column count, 6 here, before any field
    // is judged.
    QTest::newRow("fields missing") << "1997-06-20,07:30 PM,Tigers,Bears,Park"
                                    << "The line has 5 fields; the header has 6.";
    QTest::newRow("fields too many") << "1997-06-20,07:30 PM,Tigers,Bears,Park,H,x"
                                     << "The line has 7 fields; the header has 6.";
    // A single blank counts as empty, since fields are trimmed before the required check.
    QTest::newRow("team blank") << "1997-06-20,07:30 PM, ,Bears,Park,H" << "Team: " + required;
    QTest::newRow("opponent blank") << "1997-06-20,07:30 PM,Tigers,,Park,H" << "Opponent: " + required;
    QTest::newRow("field blank") << "1997-06-20,07:30 PM,Tigers,Bears,,H" << "Field: " + required;
    QTest::newRow("date blank") << ",07:30 PM,Tigers,Bears,Park,H" << "Date: " + required;
    QTest::newRow("time blank") << "1997-06-20,,Tigers,Bears,Park,H" << "Time: " + required;
    QTest::newRow("side blank") << "1997-06-20,07:30 PM,Tigers,Bears,Park," << "HomeOrVisitors: " + required;
    // Date, Time, Opponent and side are all blank, yet only Opponent is reported: the checks run
    // in the screen's order, Opponent before Date, and stop at the first failure.
    QTest::newRow("opponent before date, as on the screen")
        << ",,Tigers,,Park," << "Opponent: " + required;
    // A year must be four characters; "997" is refused by length before any date is parsed.
    QTest::newRow("three-digit year")
        << "997-06-20,07:30 PM,Tigers,Bears,Park,H"
        << "Date: Information required for this field must be 4 characters long...";
    // The year range is 1850 to 2050 inclusive; acceptedForms takes both ends.
    QTest::newRow("year 1849") << "1849-06-20,07:30 PM,Tigers,Bears,Park,H"
                               << "Game year must be between the years 1850 and 2050 ....";
    QTest::newRow("year 2051") << "2051-06-20,07:30 PM,Tigers,Bears,Park,H"
                               << "Game year must be between the years 1850 and 2050 ....";
    // Only yyyy-mm-dd and yyyy-Mon-dd are accepted without a locale; the message offers both
    // forms.
    QTest::newRow("date with slashes") << "20/06/1997,07:30 PM,Tigers,Bears,Park,H"
                                       << "Date \"20/06/1997\" is not a date: write it as 1997-06-15 or 1997-Jun-15.";
    QTest::newRow("month 13") << "1997-13-01,07:30 PM,Tigers,Bears,Park,H"
                              << "Date \"1997-13-01\" is not a date: write it as 1997-06-15 or 1997-Jun-15.";
    QTest::newRow("month name unknown") << "1997-Jux-01,07:30 PM,Tigers,Bears,Park,H"
                                        << "Date \"1997-Jux-01\" is not a date: write it as 1997-06-15 or 1997-Jun-15.";
    // In 24-hour form the hours run 0 to 23; with AM or PM they run 1 to 12, so both 24:00 and
    // 13:00 PM are refused.
    QTest::newRow("hour 24") << "1997-06-20,24:00,Tigers,Bears,Park,H"
                             << "Time \"24:00\" is not a time: write it as 07:30 PM or 19:30.";
    QTest::newRow("13 PM") << "1997-06-20,13:00 PM,Tigers,Bears,Park,H"
                           << "Time \"13:00 PM\" is not a time: write it as 07:30 PM or 19:30.";
    QTest::newRow("minute 60") << "1997-06-20,07:60 PM,Tigers,Bears,Park,H"
                               << "Time \"07:60 PM\" is not a time: write it as 07:30 PM or 19:30.";
    QTest::newRow("hour 13 PM without minutes") << "1997-06-20,13 PM,Tigers,Bears,Park,H"
                                                << "Time \"13 PM\" is not a time: write it as 07:30 PM or 19:30.";
    // A bare hour is refused; "7 PM" and "11am" are accepted in acceptedForms, so AM or PM is what
    // lets an hour stand alone.
    QTest::newRow("an hour alone") << "1997-06-20,7,Tigers,Bears,Park,H"
                                   << "Time \"7\" is not a time: write it as 07:30 PM or 19:30.";
    QTest::newRow("side X") << "1997-06-20,07:30 PM,Tigers,Bears,Park,X"
                            << "HomeOrVisitors \"X\" is not a side: write H, V, Home or Visitors.";
    // 1997 is not a leap year; 1900 is not one either, being a century not divisible by 400, while
    // 1996-02-29 is accepted.
    QTest::newRow("29 February 1997") << "1997-02-29,07:30 PM,Tigers,Bears,Park,H"
                                      << "Date \"1997-02-29\": Feb 1997 has no day 29.";
    QTest::newRow("29 February 1900") << "1900-Feb-29,07:30 PM,Tigers,Bears,Park,H"
                                      << "Date \"1900-Feb-29\": Feb 1900 has no day 29.";
    QTest::newRow("31 April") << "1997-04-31,07:30 PM,Tigers,Bears,Park,H"
                              << "Date \"1997-04-31\": Apr 1997 has no day 31.";
    // The day "0" appears as "00" in the message, padded to two digits.
    QTest::newRow("day 0") << "1997-04-0,07:30 PM,Tigers,Bears,Park,H"
                           << "Date \"1997-04-0\": Apr 1997 has no day 00.";
    // Team and Field must belong to the league being imported into; Owls exist, but in West.
    QTest::newRow("unknown team") << "1997-06-20,07:30 PM,Lions,Bears,Park,H"
                                  << "Team \"Lions\" is not a team of the league East.";
    QTest::newRow("team of another league") << "1997-06-20,07:30 PM,Owls,Bears,Park,H"
                                            << "Team \"Owls\" is not a team of the league East.";
    QTest::newRow("field of another league") << "1997-06-20,07:30 PM,Tigers,Bears,Meadow,H"
                                             << "Field \"Meadow\" is not a field of the league East.";
    // Team and Opponent are compared without regard to case, and the message uses the league's
    // spelling, Tigers.
    QTest::newRow("team against itself") << "1997-06-20,07:30 PM,Tigers,tigers,Park,H"
                                         << "Team and Opponent are both Tigers: a team cannot play itself.";
    // The opponent need not be a team of the league (Comets is accepted elsewhere), so only its
    // characters and its length, at most 30, are checked.
    QTest::newRow("opponent with a dash") << "1997-06-20,07:30 PM,Tigers,Red-Sox,Park,H"
                                          << "Opponent \"Red-Sox\": a name cannot hold the characters ~ - '.";
    QTest::newRow("opponent with a quote") << "1997-06-20,07:30 PM,Tigers,O'Hara,Park,H"
                                           << "Opponent \"O'Hara\": a name cannot hold the characters ~ - '.";
    QTest::newRow("opponent too long") << "1997-06-20,07:30 PM,Tigers," + QString(31, 'x') + ",Park,H"
                                       << "Opponent \"" + QString(31, 'x') + "\" is longer than 30 characters.";
    // Tigers already play at this time, 15 June 1997, 7:30 PM, in the seeded game.
    QTest::newRow("team busy") << "1997-06-15,07:30 PM,Tigers,Wolves,Yard,H" << kTeamBusy;
    // Jun-15 at 19:30 is the same moment in other forms, and Bears, the stored game's opponent, is
    // refused as a Team: a team is busy on either side.
    QTest::newRow("team busy as the stored game's opponent")
        << "1997-Jun-15,19:30,Bears,Wolves,Yard,V" << kTeamBusy;
    QTest::newRow("opponent busy") << "1997-06-15,07:30 PM,Wolves,Bears,Yard,H" << kOpponentBusy;
    // Park hosts the stored game at this time; Comets is no team of the league, so only the field
    // clashes.
    QTest::newRow("field busy") << "1997-06-15,07:30 PM,Wolves,Comets,Park,H" << kFieldBusy;
    // West's Bears play at 1 August 1997, 7:30 PM, and East's Bears are refused at that time: the
    // busy check matches a team by name across leagues.
    QTest::newRow("team busy in another league") << "1997-08-01,07:30 PM,Bears,Wolves,Yard,H" << kTeamBusy;
}

void TestScheduleImport::refusals()
{
    QFETCH(QString, row);
    QFETCH(QString, reason);
    ScreenFixture f;
    seed(f);
    const QStringList before = f.rows(kAllRows);
    const ScheduleImport::Check c = checkText(kHeader + row + "\n");
    QVERIFY2(c.ok(), qPrintable(c.error));
    QCOMPARE(c.accepted.size(), 0);
    QCOMPARE(c.refused.size(), 1);
    QCOMPARE(c.refused.first().line, 2);
    QCOMPARE(c.refused.first().reason, reason);
    // The check must leave the schedule exactly as it was.
    QCOMPARE(f.rows(kAllRows), before);
}

void TestScheduleImport::acceptedForms_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("gameText");
    QTest::addColumn<QString>("homeVisitors");
    // gameText is the start of the stored Game text: the date as yyyy-Mon-dd and the time as a
    // 12-hour hh:mm AM/PM, each followed by a comma; homeVisitors is the side word stored.
    QTest::newRow("ISO date, 12-hour time") << "1997-06-20" << "07:30 PM" << "H" << "1997-Jun-20,07:30 PM," << "Home";
    // Single-digit month, day and minute parts, lower-case "pm" and "v" are accepted and
    // normalised.
    QTest::newRow("short parts") << "1997-6-5" << "7:05 pm" << "v" << "1997-Jun-05,07:05 PM," << "Visitors";
    QTest::newRow("month name") << "1997-jun-20" << "7:30PM" << "home" << "1997-Jun-20,07:30 PM," << "Home";
    QTest::newRow("24-hour evening") << "1997-06-20" << "19:30" << "Visitors" << "1997-Jun-20,07:30 PM,"
                                     << "Visitors";
    // Midnight's 00:15 becomes 12:15 AM and noon's 12:00 becomes 12:00 PM.
    QTest::newRow("24-hour midnight") << "1997-06-20" << "00:15" << "H" << "1997-Jun-20,12:15 AM," << "Home";
    QTest::newRow("24-hour noon") << "1997-06-20" << "12:00" << "H" << "1997-Jun-20,12:00 PM," << "Home";
    // Busy means the exact same minute: 7:31 PM on 15 June is accepted for Tigers on Park beside
    // the seeded 7:30 PM game.
    QTest::newRow("one minute after a stored game") << "1997-06-15" << "07:31 PM" << "H" << "1997-Jun-15,07:31 PM,"
                                                    << "Home";
    QTest::newRow("29 February 1996") << "1996-02-29" << "01:00 PM" << "H" << "1996-Feb-29,01:00 PM," << "Home";
    QTest::newRow("year 1850") << "1850-01-01" << "01:00 PM" << "H" << "1850-Jan-01,01:00 PM," << "Home";
    QTest::newRow("year 2050") << "2050-12-31" << "01:00 PM" << "H" << "2050-Dec-31,01:00 PM," << "Home";
    // A bare hour with AM or PM gets minute 00.
    QTest::newRow("an hour with AM or PM") << "1997-06-20" << "7 PM" << "H" << "1997-Jun-20,07:00 PM," << "Home";
    QTest::newRow("an hour with am") << "1997-06-20" << "11am" << "H" << "1997-Jun-20,11:00 AM," << "Home";
}

void TestScheduleImport::acceptedForms()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, side);
    QFETCH(QString, gameText);
    QFETCH(QString, homeVisitors);
    ScreenFixture f;
    seed(f);
    // "bears" and "park" are the league's Bears and Park.
    const ScheduleImport::Check c =
        checkText(kHeader + QStringLiteral("%1,%2,Tigers,bears,park,%3\n").arg(date, time, side));
    QVERIFY2(c.refused.isEmpty() && c.ok(), qPrintable(describe(c)));
    QCOMPARE(c.accepted.size(), 1);
    const auto& g = c.accepted.first().game;
    // The time part of the game is checked through its stored text form.
    QCOMPARE(g.when.prefix(), gameText);
    // Opponent and field come back in the league's spelling, not the file's lower case.
    QCOMPARE(g.opponent, QString("Bears"));
    QCOMPARE(g.field, QString("Park"));
    QCOMPARE(g.homeVisitors, homeVisitors);
    // With no run columns both runs default to "00".
    QCOMPARE(g.runsFor, QString("00"));
    QCOMPARE(g.runsAgainst, QString("00"));
}

void TestScheduleImport::busyWithinFile_data()
{
    QTest::addColumn<QString>("rows");  // the data lines, lines 2 and 3
    QTest::addColumn<QString>("reason"); // empty: both accepted

    // Both data rows use this same moment, so the second is judged against the first.
    const QString at = "1998-05-01,02:00 PM,";
    QTest::newRow("team twice") << at + "Tigers,Bears,Park,H\n" + at + "Tigers,Wolves,Yard,H\n"
                                << kTeamBusy + " (the game of line 2 of this file)";
    QTest::newRow("team is the earlier game's opponent")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Wolves,Yard,H\n" << kTeamBusy + " (the game of line 2 of this file)";
    QTest::newRow("the other team's game against a third team")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Wolves,Park,V\n" << kTeamBusy + " (the game of line 2 of this file)";
    QTest::newRow("opponent busy") << at + "Tigers,Bears,Park,H\n" + at + "Wolves,Tigers,Yard,H\n"
                                   << kOpponentBusy + " (the game of line 2 of this file)";
    // Comets is not a team of the league, so the first row claims only Tigers and Park; the second
    // clashes on Park alone.
    QTest::newRow("field busy") << at + "Tigers,Comets,Park,H\n" + at + "Wolves,Bears,Park,H\n"
                                << kFieldBusy + " (the game of line 2 of this file)";
    // Comets twice at one time is accepted: an opponent outside the league is not tracked as busy.
    QTest::newRow("an outside opponent takes no time")
        << at + "Tigers,Comets,Park,H\n" + at + "Wolves,Comets,Yard,H\n" << "";
    // One minute later, or another day, nothing clashes even with the same teams or field.
    QTest::newRow("one minute later") << at + "Tigers,Bears,Park,H\n" + "1998-05-01,02:01 PM,Tigers,Wolves,Park,H\n"
                                      << "";
    QTest::newRow("another day") << at + "Tigers,Bears,Park,H\n" + "1998-05-02,02:00 PM,Tigers,Bears,Park,H\n" << "";
}

void TestScheduleImport::busyWithinFile()
{
    QFETCH(QString, rows);
    QFETCH(QString, reason);
    ScreenFixture f;
    seed(f);
    const ScheduleImport::Check c = checkText(kHeader + rows);
    QVERIFY2(c.ok(), qPrintable(c.error));
    if (reason.isEmpty()) {
        QVERIFY2(c.refused.isEmpty(), qPrintable(describe(c)));
        QCOMPARE(c.accepted.size(), 2);
        // What the check let pass, the store takes: both rows.
        QVERIFY(ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted).ok());
        return;
    }
    QCOMPARE(c.accepted.size(), 1);
    QCOMPARE(c.accepted.first().line, 2);
    QCOMPARE(c.refused.size(), 1);
    QCOMPARE(c.refused.first().line, 3);
    QCOMPARE(c.refused.first().reason, reason);
}

void TestScheduleImport::bothSides_data()
{
    QTest::addColumn<QString>("rows");    // the data lines, from line 2
    QTest::addColumn<int>("games");       // accepted
    // Pairs of numbers: a mirrored row's line, then the line of the accepted game it lists from
    // the other side.
    QTest::addColumn<QList<int>>("mirrored"); // line, line of its game, ...
    QTest::addColumn<QStringList>("refused"); // "line: reason"
    const QString at = "1998-05-01,02:00 PM,";
    const QString other = "The game of line 2 (Tigers against Bears) is listed here from the other side, ";
    QTest::newRow("a game from both sides")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Tigers,Park,V\n" << 1 << QList<int>{3, 2} << QStringList();
    // Names are matched ignoring case and the time written another way; the runs 5 to 3 and 3 to 5
    // agree once seen from the other side.
    QTest::newRow("letters of the names as written, runs exchanged")
        << "1998-05-01,02:00 PM,Tigers,Bears,Park,H,5,3\n1998-May-01,14:00,bears,TIGERS,park,Visitors,3,5\n" << 1
        << QList<int>{3, 2} << QStringList();
    QTest::newRow("a season from both sides")
        << at + "Tigers,Bears,Park,H\n" + "1998-05-02,02:00 PM,Wolves,Tigers,Yard,H\n" + at
               + "Bears,Tigers,Park,V\n" + "1998-05-02,02:00 PM,Tigers,Wolves,Yard,V\n"
        << 2 << QList<int>{4, 2, 5, 3} << QStringList();
    QTest::newRow("the other side on another field")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Tigers,Yard,V\n" << 1 << QList<int>()
        << QStringList{"3: " + other + "but on the field Yard, not Park."};
    QTest::newRow("both teams at home")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Tigers,Park,H\n" << 1 << QList<int>()
        << QStringList{"3: " + other + "but with both teams as Home."};
    // Equal runs from both sides disagree, because the other side's RunsFor is this side's
    // RunsAgainst.
    QTest::newRow("other runs")
        << "1998-05-01,02:00 PM,Tigers,Bears,Park,H,5,3\n1998-05-01,02:00 PM,Bears,Tigers,Park,V,5,3\n" << 1
        << QList<int>() << QStringList{"3: " + other + "but with the runs 5 to 3, not 3 to 5."};
    // A true clash stays one: a third team at that time, or the pair again.
    QTest::newRow("a third team against one of them")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Tigers,Park,V\n" + at + "Wolves,Tigers,Yard,H\n" << 1
        << QList<int>{3, 2} << QStringList{"4: " + kOpponentBusy + " (the game of line 2 of this file)"};
    // A repeat of the same side is not a mirror, so it is refused as Team busy.
    QTest::newRow("the same side twice")
        << at + "Tigers,Bears,Park,H\n" + at + "Tigers,Bears,Park,H\n" << 1 << QList<int>()
        << QStringList{"3: " + kTeamBusy + " (the game of line 2 of this file)"};
    QTest::newRow("a third row of the pair")
        << at + "Tigers,Bears,Park,H\n" + at + "Bears,Tigers,Park,V\n" + at + "Bears,Tigers,Park,V\n" << 1
        << QList<int>{3, 2} << QStringList{"4: " + kTeamBusy + " (the game of line 2 of this file)"};
    // An outside opponent has no side of its own to list.
    QTest::newRow("an outside opponent")
        << at + "Tigers,Comets,Park,H\n" + at + "Wolves,Comets,Yard,H\n" << 2 << QList<int>() << QStringList();
}

void TestScheduleImport::bothSides()
{
    QFETCH(QString, rows);
    QFETCH(int, games);
    QFETCH(QList<int>, mirrored);
    QFETCH(QStringList, refused);
    ScreenFixture f;
    seed(f);
    // Only the rows carrying runs contain ",5,3", so that text selects the header with the two run
    // columns.
    const QString header = rows.contains(",5,3") ? QStringLiteral("Date,Time,Team,Opponent,Field,HomeOrVisitors,"
                                                                  "RunsFor,RunsAgainst\n")
                                                 : kHeader;
    const ScheduleImport::Check c = checkText(header + rows);
    QVERIFY2(c.ok(), qPrintable(c.error));
    QCOMPARE(c.accepted.size(), games);
    QList<int> pairs;
    for (const auto& m : c.mirrored)
        pairs << m.line << m.gameLine;
    QCOMPARE(pairs, mirrored);
    QStringList reasons;
    for (const auto& r : c.refused)
        reasons << QStringLiteral("%1: %2").arg(r.line).arg(r.reason);
    QCOMPARE(reasons, refused);
    // Storing is exercised only for files the check fully accepts.
    if (!refused.isEmpty())
        return;
    // Stored, a game listed from both sides is its two rows, as one row of it
    // alone stores them.
    const QStringList before = f.rows(kAllRows);
    const auto outcome = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted);
    QVERIFY2(outcome.ok(), qPrintable(outcome.result.message));
    // stored counts games, not rows.
    QCOMPARE(outcome.stored, games);
    int expectedRows = 0;
    // Each accepted game writes a row for each team, two in all, except a game against Comets,
    // which is no team of the league and gets one; mirrored rows add nothing.
    for (const auto& row : c.accepted)
        expectedRows += row.game.opponent == "Comets" ? 1 : 2;
    QCOMPARE(f.rows(kAllRows).size(), before.size() + expectedRows);
}

void TestScheduleImport::localeForms_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Empty gameText means the row is expected to be refused.
    QTest::addColumn<QString>("gameText");  // empty: refused
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("US, four-digit year") << us << "6/15/1998" << "7:30 PM" << "1998-Jun-15,07:30 PM,";
    // A two-digit year in the locale's form is read as 1998 here and as 2024 below.
    QTest::newRow("US, two-digit year") << us << "6/15/98" << "7 PM" << "1998-Jun-15,07:00 PM,";
    QTest::newRow("US, leading zeros") << us << "06/05/1998" << "07:05 PM" << "1998-Jun-05,07:05 PM,";
    // The program's own forms stay accepted whatever the locale.
    QTest::newRow("US, the program's own forms still") << us << "1998-06-15" << "19:30" << "1998-Jun-15,07:30 PM,";
    QTest::newRow("US, a year of this century") << us << "4/1/24" << "1:05 PM" << "2024-Apr-01,01:05 PM,";
    // In the US form month comes first, and 15 is no month.
    QTest::newRow("US, day and month swapped") << us << "15/6/1998" << "7:30 PM" << "";
    QTest::newRow("German") << german << "15.06.98" << "19:30" << "1998-Jun-15,07:30 PM,";
    QTest::newRow("German, four-digit year") << german << "15.6.1998" << "19:30" << "1998-Jun-15,07:30 PM,";
    QTest::newRow("British") << british << "15/06/1998" << "19:30" << "1998-Jun-15,07:30 PM,";
    // The British form puts the day first, so 6/15/1998 has month 15 and is refused.
    QTest::newRow("British, month first") << british << "6/15/1998" << "19:30" << "";
    // The C locale adds no form of its own, so only the program's forms are accepted.
    QTest::newRow("C, no locale form") << QLocale::c() << "6/15/1998" << "19:30" << "";
}

void TestScheduleImport::localeForms()
{
    // Dates and times as the user's locale writes them, beside the
    // program's own forms.
    QFETCH(QLocale, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, gameText);
    ScreenFixture f;
    seed(f);
    const QByteArray text = (kHeader + QStringLiteral("%1,%2,Tigers,Bears,Park,H\n").arg(date, time)).toUtf8();
    // The empty argument is the progress callback, none here; the locale supplies the extra date
    // and time forms.
    const ScheduleImport::Check c = ScheduleImport::check(shell::modCommon::dbLeague(), "East", text, {}, locale);
    QVERIFY2(c.ok(), qPrintable(c.error));
    if (gameText.isEmpty()) {
        QCOMPARE(c.refused.size(), 1);
        QCOMPARE(c.refused.first().line, 2);
        QVERIFY2(c.refused.first().reason.startsWith("Date \"" + date + "\" is not a date: write it as 1997-06-15"),
                 qPrintable(c.refused.first().reason));
        // The refusal ends with the locale's short form of 15 June 1997 as an example; the C
        // locale offers none, so its ending is not checked.
        if (locale.language() != QLocale::C)
            QVERIFY2(c.refused.first().reason.endsWith(
                         " or " + locale.toString(QDate(1997, 6, 15), QLocale::ShortFormat) + "."),
                     qPrintable(c.refused.first().reason));
        return;
    }
    QVERIFY2(c.refused.isEmpty(), qPrintable(describe(c)));
    QCOMPARE(c.accepted.size(), 1);
    QCOMPARE(c.accepted.first().game.when.prefix(), gameText);
}

void TestScheduleImport::spreadsheetFile()
{
    // A schedule saved by a spreadsheet on Windows: semicolons, Windows-1252
    // text, an empty column at the end of every line, an empty row, dates
    // and times in the user's forms, each game from both sides.
    ScreenFixture f;
    seed(f);
    // The field is stored as Unicode text, so the file's Windows-1252 byte 0xE9 must decode to é
    // for the field to match.
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('East', ?)", {QString::fromUtf8("Caf\xC3\xA9 Park")}));
    // The header's trailing semicolon gives it an empty seventh column too, which is accepted
    // rather than refused as unknown.
    const QByteArray file = "Date;Time;Team;Opponent;Field;HomeOrVisitors;\r\n"
                            "5/1/1998;2 PM;Tigers;Bears;Caf\xE9 Park;H;\r\n"
                            "5/1/1998;2 PM;Bears;Tigers;Caf\xE9 Park;V;\r\n"
                            ";;;;;;\r\n"
                            "5/2/1998;7:05 PM;Wolves;Zo\xEB Nine;Yard;Home;\r\n";
    const ScheduleImport::Check c = ScheduleImport::check(shell::modCommon::dbLeague(), "East", file, {},
                                                          QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(c.ok() && c.refused.isEmpty(), qPrintable(describe(c)));
    QCOMPARE(c.accepted.size(), 2);
    QCOMPARE(c.mirrored.size(), 1);
    QCOMPARE(c.accepted.at(0).game.field, QString::fromUtf8("Caf\xC3\xA9 Park"));
    QCOMPARE(c.accepted.at(0).game.when.prefix(), QString("1998-May-01,02:00 PM,"));
    QCOMPARE(c.accepted.at(1).line, 5);
    QCOMPARE(c.accepted.at(1).game.opponent, QString::fromUtf8("Zo\xC3\xAB Nine"));
}

void TestScheduleImport::checkProgressCancels()
{
    // The check tells its progress from the first row on, and stops when told.
    ScreenFixture f;
    seed(f);
    QList<int> told;
    const ScheduleImport::Check all = ScheduleImport::check(
        shell::modCommon::dbLeague(), "East", kThreeGames.toUtf8(), [&](int done, int total) {
            told << done << total;
            return true;
        });
    QVERIFY(all.ok());
    // It is told 0 of 3 before the first row and again after each row, so a dialog can show from
    // the start.
    QCOMPARE(told, QList<int>({0, 3, 1, 3, 2, 3, 3, 3}));
    QCOMPARE(all.accepted.size(), 3);
    const ScheduleImport::Check stopped = ScheduleImport::check(
        shell::modCommon::dbLeague(), "East", kThreeGames.toUtf8(), [&](int done, int) { return done < 1; });
    QVERIFY(stopped.cancelled);
    // A cancelled check is not ok, so a caller never goes on to store it.
    QVERIFY(!stopped.ok());
    QCOMPARE(stopped.accepted.size(), 1);
}

void TestScheduleImport::storesThePairOfRows()
{
    ScreenFixture f;
    seed(f);
    // CRLF endings, quoted fields, and empty run fields in the last row, which store as "00".
    const ScheduleImport::Check c = checkText(
        "Date,Time,Team,Opponent,Field,HomeOrVisitors,RunsFor,RunsAgainst\r\n"
        "1997-06-20,07:30 PM,Tigers,Bears,Yard,H,5,3\r\n"
        "\"1997-06-21\",\"01:05 PM\",\"Wolves\",\"Tigers\",\"Park\",\"Visitors\",,\r\n");
    QVERIFY2(c.ok() && c.refused.isEmpty(), qPrintable(describe(c)));
    QCOMPARE(c.accepted.size(), 2);
    const auto outcome = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted);
    QVERIFY2(outcome.ok(), qPrintable(outcome.result.message));
    QCOMPARE(outcome.stored, 2);
    // Each game stores a row for each team: the file's Team gets its own side and runs, the
    // opponent gets the other side, runs exchanged, and a Game text ending in the other team; the
    // moment is also stored as an ISO date and a 24-hour time.
    QCOMPARE(f.rows("SELECT League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm, "
                    "HomeVisitors, Date, Time, RunsFor, RunsAgainst, Notes, NotesII FROM tbSchedule "
                    "WHERE Year = '1997' AND Month = 'Jun' AND Day IN ('20', '21') ORDER BY Day, Team"),
             QStringList({
                 "East|Bears|1997-Jun-20,07:30 PM,Tigers|Tigers|Yard|1997|Jun|20|07|30|PM|Visitors|1997-06-20|"
                 "19:30:00|03|05||",
                 "East|Tigers|1997-Jun-20,07:30 PM,Bears|Bears|Yard|1997|Jun|20|07|30|PM|Home|1997-06-20|"
                 "19:30:00|05|03||",
                 "East|Tigers|1997-Jun-21,01:05 PM,Wolves|Wolves|Park|1997|Jun|21|01|05|PM|Home|1997-06-21|"
                 "13:05:00|00|00||",
                 "East|Wolves|1997-Jun-21,01:05 PM,Tigers|Tigers|Park|1997|Jun|21|01|05|PM|Visitors|1997-06-21|"
                 "13:05:00|00|00||",
             }));
}

void TestScheduleImport::outsideOpponentHasOneRow()
{
    ScreenFixture f;
    seed(f);
    const ScheduleImport::Check c = checkText(kHeader + "1997-06-20,07:30 PM,Tigers,Comets,Park,V\n");
    QVERIFY2(c.ok() && c.refused.isEmpty(), qPrintable(describe(c)));
    QVERIFY(ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted).ok());
    // Only Tigers' row is stored, with the side as written; Comets, outside the league, gets no
    // row.
    QCOMPARE(f.rows("SELECT Team, Game, HomeVisitors FROM tbSchedule WHERE Day = '20'"),
             QStringList({"Tigers|1997-Jun-20,07:30 PM,Comets|Visitors"}));
}

// Three games of the East, on three days.

void TestScheduleImport::cancelStoresNothing()
{
    ScreenFixture f;
    seed(f);
    const QStringList before = f.rows(kAllRows);
    const ScheduleImport::Check c = checkText(kThreeGames);
    QCOMPARE(c.accepted.size(), 3);
    QList<int> told;
    QList<int> totals;
    // The callback is told 0 before the first write and then the count after each game; returning
    // false cancels.
    const auto outcome = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted, [&](int done, int total) {
        told << done;
        totals << total;
        // Cancels after the second game, told 2.
        return done < 2;  // stop with two games written
    });
    QCOMPARE(totals, QList<int>({3, 3, 3}));
    QVERIFY(outcome.cancelled);
    QVERIFY(!outcome.ok());
    // The two games written before the cancel are undone: stored is 0 and no row is left.
    QCOMPARE(outcome.stored, 0);
    QCOMPARE(told, QList<int>({0, 1, 2}));
    QCOMPARE(f.rows(kAllRows), before);

    // Cancelling at the very end, after every write, stores nothing either.
    const auto late = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted,
                                            [](int done, int total) { return done < total; });
    QVERIFY(late.cancelled);
    QCOMPARE(f.rows(kAllRows), before);
}

void TestScheduleImport::failingWriteStoresNothing()
{
    // The trigger below is only made against the file engine, so on a server this test is skipped;
    // the skip message names the test that covers a refused write there.
    if (velmora::test::onServer())
        QSKIP("the write is refused with a trigger of the file engine; a locked league: lockedFileStoresNothing");
    // The third game's row is refused by the file itself, after two games
    // (three rows) were written: the whole import is undone and the line
    // of the failing game is told.
    ScreenFixture f;
    seed(f);
    // Aborts the insert of any row with Day '03', the third game's first row, after the first two
    // games' four rows.
    QVERIFY(f.data.exec("CREATE TRIGGER refuse_third BEFORE INSERT ON tbSchedule WHEN NEW.Day = '03' "
                        "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"));
    const QStringList before = f.rows(kAllRows);
    // Whatever the spy hears must stay empty: the failure comes back in the outcome alone.
    test::QueryFailureSpy failures;
    const ScheduleImport::Check c = checkText(kThreeGames);
    QCOMPARE(c.accepted.size(), 3);
    const auto outcome = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted);
    QVERIFY(!outcome.ok());
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.stored, 0);
    QCOMPARE(outcome.failedLine, 4);
    QVERIFY2(outcome.result.message.contains("refused for the test"), qPrintable(outcome.result.message));
    QCOMPARE(f.rows(kAllRows), before);
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
}

void TestScheduleImport::lockedFileStoresNothing()
{
    ScreenFixture f;
    seed(f);
    const ScheduleImport::Check c = checkText(kThreeGames);
    QCOMPARE(c.accepted.size(), 3);
    // A hash of the whole file, to prove afterward that the failed store changed no byte.
    const QByteArray hash = f.fileHash();
    test::QueryFailureSpy failures;
    ScheduleImport::Outcome outcome;
    {
        // The lock is held only inside this block and released before the second store.
        test::FileLock lock(f.data.path(), true);
        QVERIFY(lock.held());
        outcome = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted);
    }
    QVERIFY(!outcome.ok());
    // A locked file is reported as busy in the result.
    QVERIFY2(outcome.result.busy(), qPrintable(outcome.result.message));
    QCOMPARE(outcome.stored, 0);
    QCOMPARE(f.fileHash(), hash);
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    // With the lock gone the same rows are stored.
    QVERIFY(ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted).ok());
    // Six rows: three games of two rows each.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE Year = '1998'"), 6);
}

void TestScheduleImport::timeTakenSinceCheckStoresNothing()
{
    ScreenFixture f;
    seed(f);
    const ScheduleImport::Check c = checkText(kThreeGames);
    QCOMPARE(c.accepted.size(), 3);
    // Between the check and the store, Yard is taken at the third game's time.
    QVERIFY(test::scheduleGame(f.data, "East", test::game("Bears", "Comets", "Yard",
                                                          QDateTime(QDate(1998, 5, 3), QTime(14, 0)), true)));
    const QStringList before = f.rows(kAllRows);
    const auto outcome = ScheduleImport::store(shell::modCommon::dbLeague(), c.accepted);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.failedLine, 4);
    // The store runs the busy check again against stored games; a clash gives the same reason the
    // check would, without the file suffix.
    QCOMPARE(outcome.result.message, kFieldBusy);
    QCOMPARE(f.rows(kAllRows), before);
}

void TestScheduleImport::reportDialog()
{
    ScreenFixture f;
    seed(f);
    const ScheduleImport::Check c = checkText(kHeader + "1998-05-01,02:00 PM,Tigers,Bears,Park,H\n"
                                                        "1998-05-01,02:00 PM,Lions,Bears,Park,H\n"
                                                        "1997-06-15,07:30 PM,Wolves,Comets,Park,H\n"
                                                        "1998-05-02,02:00 PM,Bears,Wolves,Park,Q\n");
    screens::ImportReport report(c, "games.csv");
    QCOMPARE(report.summary()->text(), QString("1 game can be imported; 3 rows are refused."));
    QTableWidget* t = report.refusedTable();
    // Only refused rows are listed, in file order, as line number then reason.
    QCOMPARE(t->rowCount(), 3);
    QStringList cells;
    for (int r = 0; r < t->rowCount(); ++r)
        cells << t->item(r, 0)->text() + "|" + t->item(r, 1)->text();
    QCOMPARE(cells, QStringList({"3|Team \"Lions\" is not a team of the league East.", "4|" + kFieldBusy,
                                 "5|HomeOrVisitors \"Q\" is not a side: write H, V, Home or Visitors."}));
    QCOMPARE(report.importButton()->accessibleName(), QString("Import"));
    QCOMPARE(report.cancelButton()->accessibleName(), QString("Cancel"));
    QVERIFY(report.importButton()->isEnabled());
    // Cancel is the default button, so pressing Enter does not import.
    QVERIFY(report.cancelButton()->isDefault());
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    // Each reason fits its row on one line, the row no taller than that.
    for (int r = 0; r < t->rowCount(); ++r)
        QVERIFY2(t->rowHeight(r) < 2 * t->fontMetrics().lineSpacing(), qPrintable(QString::number(t->rowHeight(r))));
    if (const QString pic = picturePath("import-report.png"); !pic.isEmpty())
        QVERIFY(report.grab().save(pic));
    // Import accepts the dialog; storing is left to its caller.
    QTest::mouseClick(report.importButton(), Qt::LeftButton);
    QCOMPARE(report.result(), int(QDialog::Accepted));

    // A file of both sides: the summary tells the games listed from both
    // sides; a row that differs from its other side is refused with both lines.
    const ScheduleImport::Check both = checkText(kHeader + "1998-05-01,02:00 PM,Tigers,Bears,Park,H\n"
                                                           "1998-05-01,02:00 PM,Bears,Tigers,Park,V\n"
                                                           "1998-05-02,02:00 PM,Wolves,Tigers,Yard,H\n"
                                                           "1998-05-02,02:00 PM,Tigers,Wolves,Park,V\n");
    screens::ImportReport bothReport(both, "games.csv");
    QCOMPARE(bothReport.summary()->text(),
             QString("2 games can be imported (1 of them listed from both sides); 1 row is refused."));
    QCOMPARE(bothReport.refusedTable()->item(0, 0)->text(), QString("5"));
    QVERIFY(bothReport.refusedTable()->item(0, 1)->text().startsWith("The game of line 4 (Wolves against Tigers)"));
    if (const QString pic = picturePath("import-report-both-sides.png"); !pic.isEmpty()) {
        bothReport.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bothReport));
        QVERIFY(bothReport.grab().save(pic));
    }

    // Nothing to import: only Cancel can be pressed.
    const ScheduleImport::Check none = checkText(kHeader + "1998-05-01,02:00 PM,Lions,Bears,Park,H\n");
    screens::ImportReport empty(none, "games.csv");
    QCOMPARE(empty.summary()->text(), QString("0 games can be imported; 1 row is refused."));
    // With no game to import only Cancel is enabled.
    QVERIFY(!empty.importButton()->isEnabled());
}

void TestScheduleImport::importButton()
{
    ScreenFixture f;
    seed(f);
    f.go(shell::kSchedules);
    auto* button = f.find<QPushButton>("cmdImport");
    QCOMPARE(button->text(), QString("Import..."));
    QCOMPARE(button->accessibleName(), QString("Import..."));
    // Import stays disabled until a league is chosen, since a check needs one.
    QVERIFY(!button->isEnabled());
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(button->isEnabled());
    // Cancelled in the file dialog: nothing else is asked.
    test::ScriptedFileChooser chooser;
    ScriptedReviewer reviewer(f);
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one Open request with the CSV filter; with no answer given, no report is shown and
    // no message follows.
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Open);
    QCOMPARE(chooser.asked.first().filter, QString("CSV files (*.csv)"));
    QVERIFY(reviewer.shown.isEmpty());
    QVERIFY(f.messages.shown.isEmpty());
}

void TestScheduleImport::guiCancelAtReportStoresNothing()
{
    ScreenFixture f;
    seed(f);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "games.csv",
                                   (kThreeGames + "1998-05-04,02:00 PM,Lions,Bears,Park,H\n").toUtf8());
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    const QStringList before = f.rows(kAllRows);
    test::ScriptedFileChooser chooser;
    chooser.answers << path;
    ScriptedReviewer reviewer(f);
    reviewer.answer = false;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    QCOMPARE(reviewer.shown.size(), 1);
    QCOMPARE(reviewer.shown.first().accepted.size(), 3);
    QCOMPARE(reviewer.shown.first().refused.size(), 1);
    QCOMPARE(reviewer.shown.first().refused.first().line, 5);
    QCOMPARE(f.rows(kAllRows), before);
    // Cancelling at the report shows no further message.
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
}

void TestScheduleImport::guiImportStoresAndRefreshes()
{
    ScreenFixture f;
    seed(f);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "games.csv",
                                   (kThreeGames + "1998-05-04,02:00 PM,Lions,Bears,Park,H\n").toUtf8());
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    // A team is chosen so the test can see its list refresh after the import.
    f.choose(f.combo("cboTeam"), "Tigers");
    QCOMPARE(f.listed(), QStringList({"1997-Jun-15,07:30 PM,Bears"}));
    const int before = f.data.count("SELECT count(*) FROM tbSchedule");
    test::ScriptedFileChooser chooser;
    chooser.answers << path;
    ScriptedReviewer reviewer(f);
    reviewer.answer = true;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    // The report came before anything was stored.
    QCOMPARE(reviewer.storedWhileShown, QList<int>({before}));
    // Six rows: the three accepted games of two rows each; the refused Lions row adds none.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule"), before + 6);
    QCOMPARE(f.messages.shown.size(), 1);
    // The message counts games, not rows.
    QCOMPARE(f.messages.lastText(), QString("3 games imported."));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Information);
    // The chosen team's list holds its new games.
    QCOMPARE(f.listed(), QStringList({"1997-Jun-15,07:30 PM,Bears", "1998-May-01,02:00 PM,Bears",
                                      "1998-May-03,02:00 PM,Wolves"}));
    // The team selection is kept across the refresh.
    QCOMPARE(f.combo("cboTeam")->currentText(), QString("Tigers"));
}

void TestScheduleImport::guiRefusedFile()
{
    ScreenFixture f;
    seed(f);
    QTemporaryDir dir;
    // Only a header, with the unknown column Umpire, so the file fails as a whole.
    const QString path = writeFile(dir, "games.csv", "Date,Time,Team,Opponent,Umpire\n");
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    test::ScriptedFileChooser chooser;
    chooser.answers << path;
    ScriptedReviewer reviewer(f);
    reviewer.answer = true;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    // A file-level error goes straight to a Stop message; no report is shown.
    QVERIFY(reviewer.shown.isEmpty());
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().startsWith("The file cannot be imported:\nLine 1: unknown column \"Umpire\"."),
             qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
}

void TestScheduleImport::guiProgressCancel()
{
    ScreenFixture f;
    seed(f);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "games.csv", kThreeGames.toUtf8());
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    const QStringList before = f.rows(kAllRows);
    test::ScriptedFileChooser chooser;
    ScriptedReviewer reviewer(f);
    reviewer.answer = true;
    ProgressCanceller canceller;
    canceller.picture = picturePath("import-progress.png");
    qApp->installEventFilter(&canceller);
    // The current threshold is kept so it can be restored afterward.
    const int threshold = screens::ScheduleScreen::importProgressThreshold();

    // Up to the threshold no progress is shown.
    screens::ScheduleScreen::setImportProgressThreshold(3);
    chooser.answers << path;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    QCOMPARE(canceller.shownCount, 0);
    QCOMPARE(f.messages.lastText(), QString("3 games imported."));
    QVERIFY(f.rows(kAllRows) != before);

    // Over it, the dialog shows; Cancel pressed with two games written
    // stores none of them.
    QVERIFY(f.data.exec("DELETE FROM tbSchedule WHERE Year = '1998'"));
    f.messages.clear();
    // Three games are now over the threshold of 2, so the dialog shows.
    screens::ScheduleScreen::setImportProgressThreshold(2);
    // Cancel is pressed when the bar shows 2, with two games written.
    canceller.atValue = 2;
    chooser.answers << path;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    // The filter is removed and the threshold restored before any compare, since a failing compare
    // returns early and would leave the local filter installed.
    qApp->removeEventFilter(&canceller);
    screens::ScheduleScreen::setImportProgressThreshold(threshold);
    QCOMPARE(canceller.shownCount, 1);
    QCOMPARE(canceller.maximum, 3);
    QCOMPARE(canceller.label, QString("Importing 3 games ..."));
    // The bar stopped at 2; the third game was never written.
    QCOMPARE(canceller.values, QList<int>({0, 1, 2}));
    QCOMPARE(f.rows(kAllRows), before);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), QString("The import was cancelled: no game was stored."));
    // The progress dialog is gone once the import ends.
    QVERIFY(!f.screen()->findChild<QProgressDialog*>("importProgress"));
}

void TestScheduleImport::guiCheckProgressCancel()
{
    // A long file shows its progress while it is checked, before the report;
    // Cancel there stores nothing and shows no report.
    ScreenFixture f;
    seed(f);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "games.csv", kThreeGames.toUtf8());
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    const QStringList before = f.rows(kAllRows);
    test::ScriptedFileChooser chooser;
    ScriptedReviewer reviewer(f);
    reviewer.answer = true;
    // Presses Cancel of the check's progress dialog as soon as it shows, keeping how often it
    // showed and its label.
    struct CheckCanceller : QObject {
        int shown = 0;
        QString label;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* dialog = qobject_cast<QProgressDialog*>(o);
            if (dialog && e->type() == QEvent::Show && !e->spontaneous()
                && dialog->objectName() == "importCheckProgress") {
                ++shown;
                label = dialog->labelText();
                if (const QString pic = picturePath("import-check-progress.png"); !pic.isEmpty())
                    dialog->grab().save(pic);
                auto* cancel = dialog->findChild<QPushButton*>();
                // The click is queued, so it lands after the Show has been handled, once the
                // dialog is up and processing events.
                QMetaObject::invokeMethod(
                    cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }, Qt::QueuedConnection);
            }
            return false;
        }
    } canceller;
    qApp->installEventFilter(&canceller);
    const int threshold = screens::ScheduleScreen::importProgressThreshold();
    // Three rows are over the threshold of 2, so the check shows its own dialog, labelled with the
    // row count.
    screens::ScheduleScreen::setImportProgressThreshold(2);
    chooser.answers << path;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    qApp->removeEventFilter(&canceller);
    screens::ScheduleScreen::setImportProgressThreshold(threshold);
    QCOMPARE(canceller.shown, 1);
    QCOMPARE(canceller.label, QString("Checking 3 rows ..."));
    // A check cancelled this way never reaches the report.
    QVERIFY(reviewer.shown.isEmpty());
    QCOMPARE(f.rows(kAllRows), before);
    // A cancelled check and a cancelled store give the same message.
    QCOMPARE(f.messages.lastText(), QString("The import was cancelled: no game was stored."));
    QVERIFY(!f.screen()->findChild<QProgressDialog*>("importCheckProgress"));
}

void TestScheduleImport::guiWriteFailure()
{
    if (velmora::test::onServer())
        QSKIP("the write is refused with a trigger of the file engine; a locked league: lockedFileStoresNothing");
    ScreenFixture f;
    seed(f);
    // The same trigger as in failingWriteStoresNothing: the third game's row is refused.
    QVERIFY(f.data.exec("CREATE TRIGGER refuse_third BEFORE INSERT ON tbSchedule WHEN NEW.Day = '03' "
                        "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"));
    QTemporaryDir dir;
    const QString path = writeFile(dir, "games.csv", kThreeGames.toUtf8());
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    const QStringList before = f.rows(kAllRows);
    test::ScriptedFileChooser chooser;
    chooser.answers << path;
    ScriptedReviewer reviewer(f);
    reviewer.answer = true;
    test::QueryFailureSpy failures;
    QTest::mouseClick(f.find<QPushButton>("cmdImport"), Qt::LeftButton);
    QCOMPARE(f.rows(kAllRows), before);
    QCOMPARE(f.messages.shown.size(), 1);
    // The message names the failing game's file line, 4, then the engine's reason, then says
    // nothing was stored.
    QVERIFY2(f.messages.lastText().startsWith("The games could not be stored:\nLine 4: "),
             qPrintable(f.messages.lastText()));
    QVERIFY(f.messages.lastText().endsWith("\n\nNo game was stored."));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
}

// The test class is declared in this file with Q_OBJECT, so its moc output is included just after.
VELMORA_TEST_SUITE(TestScheduleImport)
#include "tst_scheduleimport.moc"
