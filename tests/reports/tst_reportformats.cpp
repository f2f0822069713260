/*
 * Checks the report helpers in velmora::reports with QtTest. It covers name, telephone, address
 * and date text, how notes are split into pieces and laid out in a ReportGrid, the grid-height and
 * twips-to-pixel sums, and row handling in ReportGrid and RptCells. Each _data function fills a
 * table, and QtTest runs the matching slot once per row, reading the columns by name with QFETCH.
 * No slot shares state with another, because each one builds its own grid or cells.
 */
#include <QtTest>

#include "reports/GridRules.h"
#include "reports/ReportFormats.h"
#include "reports/ReportGrid.h"
#include "reports/RptCells.h"
#include "support/TestMain.h"

using namespace velmora::reports;

// The value formats, the notes wrapping and the grid-height rule of the
// reports, without a database or a window.
class TestReportFormats : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs each slot named X_data with X and runs X once for every row added there; the
    // slots without a data function run once.
    void rosterName_data();
    void rosterName();
    void telephone_data();
    void telephone();
    void address_data();
    void address();
    void birthday_data();
    void birthday();
    void asOf();

    void notePieces_data();
    void notePieces();
    void noteStyles_data();
    void noteStyles();

    void gridHeight_data();
    void gridHeight();
    void twips();

    void gridRows();
    void rptCells();
};

void TestReportFormats::rosterName_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with initial") << "Ann" << "B" << "Lee" << "Ann B Lee";
    // An empty or blank initial still leaves both separating blanks, so "John" and "Smith" give
    // two spaces between them; all-empty parts give exactly two blanks.
    QTest::newRow("no initial: two blanks") << "John" << "" << "Smith" << "John  Smith";
    QTest::newRow("parts trimmed") << " John " << " Q. " << " Smith  " << "John Q. Smith";
    QTest::newRow("blank initial") << "John" << "   " << "Smith" << "John  Smith";
    QTest::newRow("nothing") << "" << "" << "" << "  ";
}

void TestReportFormats::rosterName()
{
    QFETCH(QString, first);
    QFETCH(QString, initial);
    QFETCH(QString, last);
    QFETCH(QString, expected);
    QCOMPARE(velmora::reports::rosterName(first, initial, last), expected);
}

void TestReportFormats::telephone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ten digits") << "5551234567" << "(555) 123 - 4567";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    // The digits are taken by position: the first three, the next three and the last four.
    // "5551234" has only seven digits, so the last four repeat "1234".
    QTest::newRow("seven digits: cut, not checked") << "5551234" << "(555) 123 - 1234";
    // With three digits the middle piece is empty and the last-four piece is the whole "555".
    QTest::newRow("three digits") << "555" << "(555)  - 555";
}

void TestReportFormats::telephone()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(telephoneText(stored), expected);
}

void TestReportFormats::address_data()
{
    // The columns of parts feed addressLines in this order, and the three expected strings are
    // compared against the a, b and c fields.
    QTest::addColumn<QStringList>("parts");  // address1, address2, city, state, zip
    QTest::addColumn<bool>("withZip");
    QTest::addColumn<QStringList>("expected");  // a, b, c
    QTest::newRow("one line")
        << QStringList{"1 Main St", "", "Springfield", "Ohio", "45501"} << true
        << QStringList{"1 Main St", "Springfield, Ohio 45501", " "};
    QTest::newRow("two lines")
        << QStringList{"1 Main St", "Suite 4", "Springfield", "Ohio", "45501"} << true
        << QStringList{"1 Main St", "Suite 4", "Springfield, Ohio 45501"};
    QTest::newRow("blank second line counts as none")
        << QStringList{"1 Main St", "   ", "Springfield", "Ohio", "45501"} << true
        << QStringList{"1 Main St", "Springfield, Ohio 45501", " "};
    QTest::newRow("no address at all") << QStringList{"", "", "", "", ""} << true
                                       << QStringList{"", " ", " "};
    QTest::newRow("second line only") << QStringList{"", "Box 9", "", "", ""} << true
                                      << QStringList{"", "Box 9", " "};
    QTest::newRow("field: no zip code")
        << QStringList{"Park Rd", "", "Dayton", "Ohio", "45402"} << false
        << QStringList{"Park Rd", "Dayton, Ohio", " "};
    QTest::newRow("field without address") << QStringList{"", "", "", "", ""} << false
                                           << QStringList{"", " ", " "};
    QTest::newRow("zip code alone") << QStringList{"", "", "", "", "45402"} << true
                                    << QStringList{"", ",  45402", " "};
}

void TestReportFormats::address()
{
    QFETCH(QStringList, parts);
    QFETCH(bool, withZip);
    QFETCH(QStringList, expected);
    const AddressLines l = addressLines(parts[0], parts[1], parts[2], parts[3], parts[4],
                                        withZip ? CityLine::WithZipCode : CityLine::WithoutZipCode);
    QCOMPARE((QStringList{l.a, l.b, l.c}), expected);
}

void TestReportFormats::birthday_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("expected");
    // Valid dates print as weekday, full month and two-digit day with no spaces between the parts.
    // A missing month gives a single blank, and a date that does not exist prints raw as
    // day-month-year.
    QTest::newRow("a 1960s birthday") << "05" << "Mar" << "1964" << "Thursday,March05,1964";
    QTest::newRow("four-digit year kept: 1905, not 2005") << "05" << "Mar" << "1905"
                                                          << "Sunday,March05,1905";
    QTest::newRow("no month") << "05" << "" << "1964" << " ";
    QTest::newRow("blank month") << "" << "  " << "" << " ";
    QTest::newRow("31 February shown as stored") << "31" << "Feb" << "1960" << "31-Feb-1960";
    QTest::newRow("no year shown as stored") << "05" << "Mar" << "" << "05-Mar-";
    QTest::newRow("leap day") << "29" << "Feb" << "1960" << "Monday,February29,1960";
}

void TestReportFormats::birthday()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, expected);
    QCOMPARE(birthdayText(day, month, year), expected);
}

void TestReportFormats::asOf()
{
    // June 15 1997 is a Sunday, so this is the birthday layout with "as of " in front.
    QCOMPARE(asOfText(QDate(1997, 6, 15)), QStringLiteral("as of Sunday,June15,1997"));
}

void TestReportFormats::notePieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // 120 characters whose spaces all lie before position 56: one piece.
    const QString early = QString(20, 'a') + ' ' + QString(30, 'b') + ' ' + QString(68, 'c');
    // Spaces sit at indexes 20 and 51, both before index 55, so no cut is possible and the whole
    // 120-character text is one piece.
    QTest::newRow("120 chars, no space from 56 on") << early << QStringList{early};

    // The first space at position 56 or later is at 60: the first piece is
    // 60 characters long and ends with it.
    const QString at60 = QString(59, 'x') + ' ' + QString(60, 'y');
    // The space is at index 59, so the first piece is 59 x's plus the space, which is 60
    // characters.
    QTest::newRow("space at 60") << at60 << QStringList{at60.left(60), at60.mid(60)};

    const QString noSpace(130, 'z');
    QTest::newRow("no space at all") << noSpace << QStringList{noSpace};

    // A space at position 55 is too early, the one at 56 cuts.
    const QString at56 = QString(54, 'p') + ' ' + ' ' + QString(10, 'q');
    QTest::newRow("space at 55 and 56") << at56 << QStringList{at56.left(56), at56.mid(56)};

    QTest::newRow("short") << "Rainout on Tuesday" << QStringList{"Rainout on Tuesday"};
    QTest::newRow("one character") << "x" << QStringList{"x"};
    // An empty text gives no pieces at all, not one empty piece.
    QTest::newRow("empty") << "" << QStringList{};

    // A text ending in a space right after a cut keeps that space as a piece.
    QString words;
    // The loop adds five-character words until 200 characters are reached. Since 200 is 40 words
    // exactly, the truncate keeps whole words and the text ends in a space.
    while (words.size() < 200)
        words += "word ";
    words.truncate(200);
    QStringList pieces;
    QString rest = words;
    // Every piece is cut at the first space after 55 characters.
    while (!rest.isEmpty()) {
        // In "word word ..." the spaces sit at 4, 9, ..., 54, 59. The first at index 55 or later
        // is 59, so the 200 characters split into pieces of 60, 60, 60 and 20.
        const int cut = rest.indexOf(' ', 55);
        const int len = cut < 0 ? int(rest.size()) : cut + 1;
        pieces << rest.left(len);
        rest = rest.mid(len);
    }
    QTest::newRow("200 characters of words") << words << pieces;
}

void TestReportFormats::notePieces()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // The first argument is the length of the text, so the whole text is passed to be split.
    const QStringList got = velmora::reports::notePieces(int(text.size()), text);
    QCOMPARE(got, expected);
    QCOMPARE(got.join(QString()), text);  // nothing lost, nothing added
    // Every piece except the last must reach 56 characters and end in the space it was cut at,
    // which matches the cut rule traced in the data.
    for (int i = 0; i + 1 < got.size(); ++i) {
        QVERIFY2(got[i].size() >= 56, qPrintable(got[i]));
        QVERIFY(got[i].endsWith(' '));
    }
}

void TestReportFormats::noteStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("rows");
    // The 63-character note splits after its space at index 59 into this 60-character piece and
    // "end".
    const QString a = QString(59, 'x') + ' ';
    QTest::newRow("value column") << int(NoteStyle::ValueColumn)
                                  << QStringList{" \t" + a, " \tend"};
    QTest::newRow("team schedule") << int(NoteStyle::TeamSchedule)
                                   << QStringList{"   ", " " + a, " end"};
    QTest::newRow("team record") << int(NoteStyle::TeamRecord) << QStringList{" " + a, " end"};
    QTest::newRow("statistics") << int(NoteStyle::StatisticsLine)
                                << QStringList{"       " + a, "       end", "  "};
}

void TestReportFormats::noteStyles()
{
    QFETCH(int, style);
    QFETCH(QStringList, rows);
    const QString text = QString(59, 'x') + " end";
    const int columns = style == int(NoteStyle::ValueColumn) ? 2 : 1;
    ReportGrid grid(columns, 3);
    addNoteLines(grid, int(text.size()), text, NoteStyle(style));
    // The grid starts with three blank rows, so mid(3) keeps only the rows added for the note.
    QCOMPARE(grid.tabbedRows().mid(3), rows);

    ReportGrid untouched(columns, 3);
    // A zero length with an empty text must add no rows in any style.
    addNoteLines(untouched, 0, QString(), NoteStyle(style));
    QCOMPARE(untouched.rowCount(), 3);
}

void TestReportFormats::gridHeight_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("twips");
    // Each row counts 192 twips plus one more 192 for the grid, so 3 rows give 768.
    QTest::newRow("3 rows") << 3 << int(HeightRule::Standard) << 3 * 192 + 192;
    QTest::newRow("30 rows") << 30 << int(HeightRule::Standard) << 5952;
    // 30 rows still give 5952 uncapped, while 31 rows, which would be 6144, drop to 5800.
    QTest::newRow("31 rows: capped below 30 rows") << 31 << int(HeightRule::Standard) << 5800;
    QTest::newRow("500 rows") << 500 << int(HeightRule::Standard) << 5800;
    QTest::newRow("26 rows, three selectors") << 26 << int(HeightRule::ThreeSelectors)
                                              << 26 * 192 + 192;
    // Under ThreeSelectors, 26 rows give 5184, but 27 rows, which would be 5376, become 5000. The
    // standard rule keeps 5376 for the same 27 rows.
    QTest::newRow("27 rows, three selectors") << 27 << int(HeightRule::ThreeSelectors) << 5000;
    QTest::newRow("27 rows, standard") << 27 << int(HeightRule::Standard) << 27 * 192 + 192;
}

void TestReportFormats::gridHeight()
{
    QFETCH(int, rows);
    QFETCH(int, rule);
    QFETCH(int, twips);
    QCOMPARE(gridHeightTwips(rows, HeightRule(rule)), twips);
}

void TestReportFormats::twips()
{
    // There are 1440 twips to the inch, so pixels = twips × dpi / 1440, rounded to nearest: 4000 ×
    // 96 / 1440 = 266.67 gives 267, and 192 × 96 / 1440 = 12.8 gives 13.
    QCOMPARE(twipsToPixels(1440, 96), 96);
    QCOMPARE(twipsToPixels(4000, 96), 267);
    QCOMPARE(twipsToPixels(7000, 96), 467);
    QCOMPARE(twipsToPixels(4000, 192), 533);
    QCOMPARE(twipsToPixels(192, 96), 13);
}

void TestReportFormats::gridRows()
{
    // The two columns start with three empty rows, which appear as "\t" in tabbedRows.
    ReportGrid grid(2, 3);
    grid.setCell(0, 0, "title");
    // addItem appends one row by splitting on tabs. A missing value becomes an empty cell, and a
    // third field beyond the two columns is dropped.
    grid.addItem("label\tvalue");
    grid.addItem("only label");
    grid.addItem("a\tb\tdropped");
    QCOMPARE(grid.tabbedRows(),
             (QStringList{"title\t", "\t", "\t", "label\tvalue", "only label\t", "a\tb"}));
    // Fewer rows drop the rest and keep what remains.
    grid.setRowCount(3);
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.cell(0, 0), QStringLiteral("title"));
    // Growing back to four rows gives an empty row, not the removed "label\tvalue" row. Reading a
    // cell outside the grid returns an empty string.
    grid.setRowCount(4);
    QCOMPARE(grid.cell(3, 0), QString());
    QCOMPARE(grid.cell(9, 9), QString());
}

void TestReportFormats::rptCells()
{
    RptCells cells;
    cells.setLabel(0, "Team Information for");
    cells.set(1, "     Team Name", "Tigers");
    // The grid starts with no rows, so tabbedRows shows only what appendRows adds.
    ReportGrid grid(2, 0);
    // The range 0 to 1 includes both ends, which gives two rows: the heading at 0 and the label
    // with its value at 1.
    cells.appendRows(grid, 0, 1);
    // The first heading's value is written by nobody: it stays empty.
    QCOMPARE(grid.tabbedRows(), (QStringList{"Team Information for\t", "     Team Name\tTigers"}));
    cells.set(11, "beyond", "the table");
    // The label stays empty after set at index 11, so that index is not stored.
    QCOMPARE(cells.label(11), QString());
}

VELMORA_TEST_SUITE_GUILESS(TestReportFormats)
#include "tst_reportformats.moc"
