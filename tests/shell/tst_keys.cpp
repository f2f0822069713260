// Key rules of the entry boxes and the telephone split.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "shell/KeyFilters.h"
#include "shell/NotesBox.h"
#include "shell/NumberTypeAhead.h"
#include "domain/Telephone.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora::shell;

// Each slot ending in _data fills a table that QtTest runs its same-named slot against once per
// row; the other slots build small widget windows and drive them with synthetic key events.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void digitKeyFilter_data();
    void digitKeyFilter();
    void digitBoxTyping();
    void nameBoxRefusesCharacters();
    void nameBoxKeepsPastedText();
    void notesBoxKeepsOneLine();
    void enterMovesOn();
    void digitBoxLetsControlKeysPass();
    void notesBoxNeverCutsItsText();
    void telephoneSplit_data();
    void telephoneSplit();
    void numberTypeAhead_data();
    void numberTypeAhead();
    void numberTypeAheadFollowsApplicationInterval();
};

namespace {

// Two-digit entries "first" .. "last".
QStringList figures(int first, int last)
{
    // Numbers are padded with zeros to at least two digits, so figures(0, 15) gives "00" through
    // "15"; a first larger than last gives an empty list.
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

}  // namespace

void TestKeys::digitKeyFilter_data()
{
    // The first four columns describe the key and the box (digits already typed and the box's full
    // length); the last two are the expected decision.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("swallow");
    QTest::addColumn<bool>("moveFocus");
    QTest::newRow("digit into empty box") << int(Qt::Key_5) << "5" << 0 << 3 << false << false;
    // Two of three digits are present, so this digit fills the box: it is let through and the
    // focus moves on.
    QTest::newRow("digit completing the box") << int(Qt::Key_5) << "5" << 2 << 3 << false << true;
    QTest::newRow("letter swallowed") << int(Qt::Key_A) << "a" << 0 << 3 << true << false;
    // A letter is never typed, but at length-1 it still counts as the last key, so the focus
    // leaves.
    QTest::newRow("letter at length-1 swallowed, moves on") << int(Qt::Key_A) << "a" << 2 << 3 << true << true;
    QTest::newRow("backspace passes") << int(Qt::Key_Backspace) << "\b" << 2 << 3 << false << false;
    // Enter is swallowed and moves the focus even in an empty box, unlike other keys, which only
    // move it on the last digit.
    QTest::newRow("enter moves on") << int(Qt::Key_Return) << "\r" << 0 << 5 << true << true;
    QTest::newRow("keypad enter moves on") << int(Qt::Key_Enter) << "\r" << 1 << 5 << true << true;
    QTest::newRow("dash swallowed") << int(Qt::Key_Minus) << "-" << 1 << 4 << true << false;
    QTest::newRow("four digits into year") << int(Qt::Key_9) << "9" << 3 << 4 << false << true;
}

void TestKeys::digitKeyFilter()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, length);
    QFETCH(bool, swallow);
    QFETCH(bool, moveFocus);
    // Checks the decision alone, with no widget or focus involved.
    const DigitKeyOutcome out = DigitKeyFilter(key, text, current, length);
    QCOMPARE(out.swallow, swallow);
    QCOMPARE(out.moveFocus, moveFocus);
}

void TestKeys::digitBoxTyping()
{
    QWidget w;
    auto* area = new QLineEdit(&w);
    auto* prefix = new QLineEdit(&w);
    // The area box holds three digits and hands the focus to the prefix box when full.
    KeyRule::attach(area, KeyRule::Kind::Digit, prefix, 3);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    area->setFocus();
    // The 'x' arrives with one of three digits typed, so it is swallowed without moving the focus.
    QTest::keyClicks(area, "5x5");
    QCOMPARE(area->text(), QString("55"));
    QVERIFY(area->hasFocus());
    // Holding two digits, a letter is swallowed and still moves the focus on.
    QTest::keyClick(area, Qt::Key_Q);
    QCOMPARE(area->text(), QString("55"));
    QVERIFY(prefix->hasFocus());
    area->setFocus();
    // The focus was moved away, so it is put back before Backspace, which the filter lets through.
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(area->text(), QString("5"));
    // "1" makes two digits and "2" makes three, so only the second click sends the focus to the
    // prefix box.
    QTest::keyClicks(area, "12");
    QCOMPARE(area->text(), QString("512"));
    QVERIFY(prefix->hasFocus());
}

void TestKeys::nameBoxRefusesCharacters()
{
    QWidget w;
    auto* name = new QLineEdit(&w);
    // No next box is given, so only the refusal of characters is under test here.
    KeyRule::attach(name, KeyRule::Kind::Name, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    name->setFocus();
    // The apostrophe, both dashes and the tilde are dropped one key at a time, leaving the letters
    // in order.
    QTest::keyClicks(name, "O'Neil-Smith~Jr");
    QCOMPARE(name->text(), QString("ONeilSmithJr"));
    // Case stays as typed.
    QTest::keyClicks(name, "aB");
    QCOMPARE(name->text(), QString("ONeilSmithJraB"));
}

void TestKeys::nameBoxKeepsPastedText()
{
    QWidget w;
    auto* name = new QLineEdit(&w);
    KeyRule::attach(name, KeyRule::Kind::Name, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    name->setFocus();
    // insert goes through no key event, so the key rule never sees this text and keeps its
    // apostrophe and dash.
    name->insert("O'Brien-Smith");  // as a paste puts it in
    QCOMPARE(name->text(), QString("O'Brien-Smith"));
}

void TestKeys::notesBoxKeepsOneLine()
{
    QWidget w;
    auto* notes = new QPlainTextEdit(&w);
    auto* other = new QLineEdit(&w);
    KeyRule::attach(notes, KeyRule::Kind::Notes, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    notes->setFocus();
    QTest::keyClicks(notes, "ab");
    // Return, keypad Enter and Tab are all swallowed: none adds a line or a tab, and with no next
    // box the focus stays.
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Enter);
    QTest::keyClick(notes, Qt::Key_Tab);
    QTest::keyClicks(notes, "cd");
    QCOMPARE(notes->toPlainText(), QString("abcd"));
    QVERIFY(notes->hasFocus());
    // A second box exists so that a Tab that did escape would have somewhere to land.
    Q_UNUSED(other);
}

void TestKeys::enterMovesOn()
{
    QWidget w;
    auto* a = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    // A plain box accepts any text but still sends Enter on to its next box.
    KeyRule::attach(a, KeyRule::Kind::Plain, b);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(b->hasFocus());
}

void TestKeys::digitBoxLetsControlKeysPass()
{
    QWidget w;
    auto* zip = new QLineEdit(&w);
    auto* next = new QLineEdit(&w);
    auto* other = new QLineEdit(&w);
    KeyRule::attach(zip, KeyRule::Kind::Digit, next, 5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    zip->setFocus();
    // Three of five digits, so the box is not full and nothing has moved the focus.
    QTest::keyClicks(zip, "123");
    // Delete removes the digit under the cursor and moves nowhere.
    zip->setCursorPosition(0);
    QTest::keyClick(zip, Qt::Key_Delete);
    QCOMPARE(zip->text(), QString("23"));
    QVERIFY(zip->hasFocus());
    // Tab leaves a box that is not full, as from any other box.
    QTest::keyClick(zip, Qt::Key_Tab);
    QVERIFY(!zip->hasFocus());
    Q_UNUSED(other);
}

void TestKeys::notesBoxNeverCutsItsText()
{
    // The box is held at 10 characters, as the typing below shows.
    NotesBox notes(nullptr, 10);
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    notes.setFocus();
    QTest::keyClicks(&notes, "abcdefghij");
    // The box is full, so an eleventh key is dropped rather than pushing text out.
    QTest::keyClick(&notes, Qt::Key_K);
    QCOMPARE(notes.toPlainText(), QString("abcdefghij"));
    notes.moveCursor(QTextCursor::Start);
    // Typing at the start of a full box is dropped too, so the text is never cut from either end.
    QTest::keyClick(&notes, Qt::Key_Z);
    QCOMPARE(notes.toPlainText(), QString("abcdefghij"));
    // A paste takes what there is room for; a selection counts as room.
    QTextCursor c = notes.textCursor();
    c.setPosition(2);
    c.setPosition(4, QTextCursor::KeepAnchor);
    notes.setTextCursor(c);
    // Selecting "cd" frees two places, so only "12" of the clipboard text fits; the newline and
    // the rest are never inserted.
    QApplication::clipboard()->setText("1234\n5678");
    notes.paste();
    QCOMPARE(notes.toPlainText(), QString("ab12efghij"));
    // The cursor sits after the inserted "12", so Backspace removes "2" and leaves room for
    // exactly one more key.
    QTest::keyClick(&notes, Qt::Key_Backspace);
    QTest::keyClick(&notes, Qt::Key_Q);
    QCOMPARE(notes.toPlainText(), QString("ab1qefghij"));
}

void TestKeys::telephoneSplit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("extension");
    // The rows expect the first three digits as area code, the next up to three as prefix and the
    // last up to four as extension, so short numbers overlap: "55512" gives prefix "12" and
    // extension "5512".
    QTest::newRow("ten digits") << "5551234567" << "555" << "123" << "4567";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("three digits") << "555" << "555" << "" << "555";
    QTest::newRow("five digits") << "55512" << "555" << "12" << "5512";
    QTest::newRow("seven digits") << "5551234" << "555" << "123" << "1234";
}

void TestKeys::telephoneSplit()
{
    QFETCH(QString, stored);
    QFETCH(QString, area);
    QFETCH(QString, prefix);
    QFETCH(QString, extension);
    const TelephoneParts p = splitTelephone(stored);
    QCOMPARE(p.areaCode, area);
    QCOMPARE(p.prefix, prefix);
    QCOMPARE(p.extension, extension);
    // Only a full ten digits splits without overlap, so only then does joining give back the
    // stored text.
    if (stored.size() == 10)
        QCOMPARE(joinTelephone(p.areaCode, p.prefix, p.extension), stored);
}

void TestKeys::numberTypeAhead_data()
{
    // keys: each typed character with the millisecond it is typed at, as
    // "1@0 2@300"; the interval is 400 ms. chosen: what each key asks for
    // ("-" for nothing).
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("chosen");
    // Entries "00" to "15" with a 400 ms interval for every row but the two that pass their own
    // list.
    const QStringList stats = figures(0, 15);
    QTest::newRow("single digit") << stats << "4@0" << "04";
    QTest::newRow("two digits within the interval") << stats << "1@0 2@300" << "01 12";
    // A key exactly 400 ms after the last one still continues the number.
    QTest::newRow("second digit at the interval's end") << stats << "1@0 2@400" << "01 12";
    QTest::newRow("two digits after the interval") << stats << "1@0 2@401" << "01 02";
    QTest::newRow("two digits with a leading zero") << stats << "0@0 4@10" << "00 04";
    QTest::newRow("zero twice") << stats << "0@0 0@10" << "00 00";
    // Two digits make a full number, so a third begins a new one: "3" alone gives "03".
    QTest::newRow("a third digit starts afresh") << stats << "1@0 2@10 3@20" << "01 12 03";
    QTest::newRow("a pair the list lacks: the second digit alone") << stats << "2@0 0@10 5@20"
                                                                   << "02 00 05";
    QTest::newRow("highest entry") << figures(0, 75) << "7@0 5@10" << "07 75";
    // "00" is missing from 01..20, so the lone "0" chooses nothing, yet the pair "09" still
    // matches.
    QTest::newRow("digit alone missing, pair present") << figures(1, 20) << "0@0 9@10" << "- 09";
    QTest::newRow("a letter ends the number") << stats << "1@0 x@10 2@20" << "01 - 02";
    // 1900 ms passes between the second and third keys, past the interval, so "1" starts over and
    // then joins "0" as "10".
    QTest::newRow("new number after a pause") << stats << "1@0 5@100 1@2000 0@2100" << "01 15 01 10";
}

void TestKeys::numberTypeAhead()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, keys);
    QFETCH(QString, chosen);
    qint64 now = 0;
    NumberTypeAhead typing;
    typing.setInterval(400);
    // The lambda captures now by reference, so setting now before each key decides the time that
    // key is seen at.
    typing.setClock([&now] { return now; });
    QStringList got;
    for (const QString& key : keys.split(' ')) {
        const QStringList parts = key.split('@');
        // Each token is "<char>@<ms>": the part after '@' sets the clock and the first character
        // before it is the key.
        now = parts.at(1).toLongLong();
        const QString entry = typing.digitTyped(parts.at(0).at(0), entries);
        got << (entry.isEmpty() ? QStringLiteral("-") : entry);
    }
    QCOMPARE(got.join(' '), chosen);
}

void TestKeys::numberTypeAheadFollowsApplicationInterval()
{
    // Without an interval of its own the rule takes the application's, as
    // the lists' own type-ahead does, whatever it is set to later.
    const int saved = QApplication::keyboardInputInterval();
    qint64 now = 0;
    NumberTypeAhead typing;
    typing.setClock([&now] { return now; });
    const QStringList stats = figures(0, 15);
    QApplication::setKeyboardInputInterval(1000);
    QCOMPARE(typing.interval(), 1000);
    QCOMPARE(typing.digitTyped('1', stats), QString("01"));
    now = 900;
    // 900 ms after "1" is within the 1000 ms interval, so the pair "12" is chosen.
    QCOMPARE(typing.digitTyped('2', stats), QString("12"));
    QApplication::setKeyboardInputInterval(100);
    now = 1000;
    QCOMPARE(typing.digitTyped('1', stats), QString("01"));
    now = 1200;
    // The interval is now 100 ms and 200 ms have passed, so "2" starts afresh as "02": the new
    // setting was read without telling the object.
    QCOMPARE(typing.digitTyped('2', stats), QString("02"));
    QApplication::setKeyboardInputInterval(saved);
}

VELMORA_TEST_SUITE(TestKeys)
#include "tst_keys.moc"
