// What entering a game's batting costs: the keystrokes and mouse clicks
// that enter one line and nine lines on the Batting screen, the way the
// screen was first worked (a click on the player, every figure typed as two
// digits, a click on "Add") and with its keys (Ctrl+N for the next player,
// a figure under 10 typed as one digit, Alt+A). Both ways must store the
// same lines; the counts are printed for the record.
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "screens/Screens.h"
#include "shell/ChoiceList.h"
#include "shell/ModCommon.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using test::StatisticsFixture;

namespace {

// The figures in the order Enter moves through them: Innings, then At Bats
// to Caught Stealing.
const QStringList kColumns{"Innings", "AB", "B1", "B2", "B3", "HR",   "BB",  "SAC", "HBP",
                           "OBE",     "FC", "GO", "FO", "K",  "Runs", "RBI", "SB",  "CS"};

// Nine batters of a game, in the roster's order, each line passing the
// screen's checks.
const QStringList kPlayers{"Adams, Bo ", "Baker, Cy ", "Cobb, Ty ",  "Diaz, Ed ",     "Evans, Flo ",
                           "Gray, Hal ", "Hill, Ike ", "Lee, Ann ", "Ruth, George H"};
const QList<QStringList> kLines{
    {"09", "04", "01", "00", "00", "00", "01", "00", "00", "00", "00", "01", "00", "01", "01", "00", "01", "00"},
    {"09", "05", "02", "00", "00", "00", "00", "00", "00", "00", "00", "01", "01", "01", "01", "01", "00", "00"},
    {"09", "04", "00", "01", "00", "01", "00", "00", "00", "00", "00", "01", "01", "00", "02", "03", "00", "00"},
    {"09", "04", "01", "00", "00", "00", "00", "00", "00", "01", "00", "00", "01", "01", "00", "01", "00", "00"},
    {"09", "04", "00", "00", "00", "00", "01", "01", "00", "00", "00", "01", "00", "01", "00", "00", "00", "00"},
    {"09", "03", "01", "00", "00", "00", "00", "00", "01", "00", "00", "00", "01", "00", "01", "00", "01", "01"},
    {"09", "04", "00", "00", "01", "00", "00", "00", "00", "00", "01", "01", "01", "00", "01", "01", "00", "00"},
    {"08", "03", "01", "00", "00", "00", "00", "00", "00", "00", "00", "01", "00", "01", "00", "00", "00", "00"},
    {"05", "12", "02", "00", "00", "00", "01", "00", "00", "00", "00", "03", "02", "04", "00", "00", "00", "00"},
};

struct Cost {
    int keys = 0;    // keystrokes; a key pressed with Ctrl or Alt counts once
    int clicks = 0;  // mouse clicks
};

struct EntryFixture : StatisticsFixture {
    EntryFixture()
    {
        data.exec("DELETE FROM tbRoster WHERE Team = 'Tigers'");
        for (const QString& player : kPlayers) {
            const QStringList last = player.split(", ");
            data.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName) VALUES "
                      "('Western', 'Tigers', ?, ?, '', ?)",
                      {player, last.at(1).trimmed(), last.at(0)});
        }
    }

    Cost cost;

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused() ? focused() : screen(), k, modifiers);
        ++cost.keys;
    }
    void typeChar(QChar c)
    {
        QTest::keyClick(focused(), c.toLatin1());
        ++cost.keys;
    }
    void clickPlayer(const QString& player)
    {
        if (!pick(player))
            QTest::qFail(qPrintable("no player " + player), __FILE__, __LINE__);
        ++cost.clicks;
    }
    void clickAdd()
    {
        click(0);
        ++cost.clicks;
    }

    // Enters one line from the picked player's innings on. Figures left at
    // "00" are passed with Enter; nothing is typed after the last figure
    // that is not "00".
    void typeLine(const QStringList& figures, bool oneDigit)
    {
        int last = 0;
        for (int i = 0; i < figures.size(); ++i)
            if (figures[i] != QLatin1String("00"))
                last = i;
        for (int i = 0; i <= last; ++i) {
            const QString& v = figures[i];
            if (v != QLatin1String("00")) {
                if (!oneDigit || v.at(0) != QLatin1Char('0'))
                    typeChar(v.at(0));
                typeChar(v.at(1));
            }
            if (i < last)
                key(Qt::Key_Return);
        }
    }

    // Enters the first n lines, the one way or the other.
    void enterLines(int n, bool withKeys)
    {
        open(shell::kBatting);
        // Typing is never slow enough to let a number's interval pass: the
        // lists' clock stands still.
        for (QComboBox* c : screen()->findChildren<QComboBox*>())
            if (auto* list = qobject_cast<shell::ChoiceList*>(c))
                list->typeAhead().setClock([] { return qint64(0); });
        for (int i = 0; i < n; ++i) {
            if (withKeys)
                key(Qt::Key_N, Qt::ControlModifier);
            else
                clickPlayer(kPlayers[i]);
            if (shown("lblPlayer") != kPlayers[i])
                QTest::qFail(qPrintable("not shown: " + kPlayers[i]), __FILE__, __LINE__);
            typeLine(kLines[i], withKeys);
            if (withKeys)
                key(Qt::Key_A, Qt::AltModifier);
            else
                clickAdd();
        }
    }

    QStringList stored()
    {
        return rows("SELECT Player, " + kColumns.join(", ") + " FROM tbBatting ORDER BY Player");
    }
};

QStringList expectedLines(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << kPlayers[i] + '|' + kLines[i].join('|');
    return out;
}

}  // namespace

class TestEntryCount : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keysEnterTheSameLinesWithLess_data();
    void keysEnterTheSameLinesWithLess();
};

void TestEntryCount::initTestCase()
{
    screens::registerScreens();
}

void TestEntryCount::keysEnterTheSameLinesWithLess_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("nine lines") << 9;
}

void TestEntryCount::keysEnterTheSameLinesWithLess()
{
    QFETCH(int, lines);
    Cost before;
    Cost after;
    {
        EntryFixture f;
        f.enterLines(lines, false);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.stored(), expectedLines(lines));
        before = f.cost;
    }
    {
        EntryFixture f;
        f.enterLines(lines, true);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.stored(), expectedLines(lines));
        after = f.cost;
    }
    qInfo("%d batting line(s): clicking and two-digit figures %d keystrokes + %d clicks; "
          "with the keys %d keystrokes + %d clicks",
          lines, before.keys, before.clicks, after.keys, after.clicks);
    // A click on the player and one on Add per line, then none at all.
    QCOMPARE(before.clicks, 2 * lines);
    QCOMPARE(after.clicks, 0);
    // The two clicks become two keys; every figure under 10 saves one.
    int underTen = 0;
    for (int i = 0; i < lines; ++i)
        for (const QString& v : kLines[i])
            underTen += v != QLatin1String("00") && v.startsWith('0');
    QCOMPARE(after.keys, before.keys + 2 * lines - underTen);
}

VELMORA_TEST_SUITE(TestEntryCount)
#include "tst_entrycount.moc"
