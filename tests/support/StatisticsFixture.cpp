/*
 * Seeds a league with teams, a field, two scheduled games and a roster, and drives the statistics
 * screens for the tests. seedGame writes a game for a team and, when the opponent is a stored team
 * of the league, the same game from the opponent's side with the runs swapped. seedLine writes one
 * statistics row whose counts start at "00" unless a value is given. The StatisticsFixture methods
 * open a screen through its league, team and game lists, drop number images onto controls, press
 * Return, and read what controls show or whether they are enabled.
 */
#include "support/StatisticsFixture.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <memory>

#include "screens/NumberImages.h"
#include "store/GameText.h"

namespace velmora::test {

// Count column names of the three statistics lines, in the shape seedLine takes as its counts.
const QStringList kBattingCounts{"Innings", "AB", "B1", "B2", "B3", "HR",   "BB", "SAC", "HBP",
                                 "OBE",     "FC", "GO", "FO", "K",  "Runs", "RBI", "SB", "CS"};
const QStringList kPitchingCounts{"Innings", "Thirds", "BATTERS", "SO", "GO",   "FO", "BB",    "HBP", "OBE",
                                  "B1",      "B2",     "B3",      "HR", "Runs", "ER", "Balks", "WP"};
const QStringList kFieldingCounts{"ASSISTS", "PUTOUTS", "Errors"};

void seedGame(TestDatabase& d, const QString& league, const QString& team, const QString& game,
              const QString& runsFor, const QString& runsAgainst)
{
    // Every derived value comes from this one GameText, so the row's date parts, Date, Time and
    // opponent agree with each other.
    const store::GameText g(game);
    const QString date = g.dateValue();
    const QString time = g.timeValue();
    const QString insert = QStringLiteral(
        "INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm, "
        "HomeVisitors, Date, Time, RunsFor, RunsAgainst) VALUES (?, ?, ?, ?, 'Park', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)");
    // The statement fixes the field to 'Park', the field seedPlayedGame stores in tbFields.
    d.exec(insert, {league, team, game, g.opponent(), g.year(), g.month(), g.day(), g.hour(), g.minute(),
                    g.ampm(), "Home", date, time, runsFor, runsAgainst});
    // The mirror row takes the game text with this team as the opponent, the Visitors side and the
    // runs swapped, so a 05-03 home game reads 03-05 for the opponent.
    if (d.count("SELECT count(*) FROM tbTeam WHERE League = ? AND Team = ?", {league, g.opponent()}) > 0)
        d.exec(insert, {league, g.opponent(), g.withOpponent(team).text(), team, g.year(), g.month(), g.day(),
                        g.hour(), g.minute(), g.ampm(), "Visitors", date, time, runsAgainst, runsFor});
}

void seedPlayedGame(TestDatabase& d)
{
    // Only Western gets teams, a field and games; Eastern stays empty.
    d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Western', '09'), ('Eastern', '09')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('Western', 'Tigers'), ('Western', 'Lions')");
    d.exec("INSERT INTO tbFields (League, Field) VALUES ('Western', 'Park')");
    seedGame(d, "Western", "Tigers", kPlayedGame, "05", "03");
    seedGame(d, "Western", "Tigers", kUnplayedGame, "00", "00");
    // Player keys are "Last, First Initial", with a trailing space where there is no initial;
    // Cobb, Ty is on both teams, with a different position on each.
    d.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, MainPos) VALUES "
           "('Western', 'Tigers', 'Cobb, Ty ', 'Ty', '', 'Cobb', 'Center Field'), "
           "('Western', 'Tigers', 'Lee, Ann ', 'Ann', '', 'Lee', 'Pitcher'), "
           "('Western', 'Tigers', 'Ruth, George H', 'George', 'H', 'Ruth', 'Right Field'), "
           "('Western', 'Lions', 'Cobb, Ty ', 'Ty', '', 'Cobb', 'Pitcher')");
}

void seedLine(TestDatabase& d, const QString& table, const QString& player, const QStringList& counts,
              const QList<std::pair<QString, QString>>& values, const QString& game)
{
    const store::GameText g(game);
    // The fixed columns come first, so their positions 0 to 5 line up with the binds below.
    QStringList columns{"League", "Team", "Game", "Player", "Date", "Time"};
    QVariantList binds{"Western", "Tigers", game, player, g.dateValue(), g.timeValue()};
    for (const QString& c : counts) {
        columns << c;
        binds << QStringLiteral("00");
    }
    // A value for a listed count replaces its zero, and any other column is appended:
    // {"Runs","02"} overrides the Runs zero, while an unlisted column adds one column and one
    // bind.
    for (const auto& [column, value] : values) {
        const qsizetype i = columns.indexOf(column);
        if (i >= 0) {
            binds[i] = value;
        } else {
            columns << column;
            binds << value;
        }
    }
    // One placeholder per column, so the columns and the binds always match in number.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
           binds);
}

// An empty game leaves the game list unchosen.
void StatisticsFixture::open(int index, const QString& game)
{
    go(index);
    choose(combo("cboLeagues"), "Western");
    choose(combo("cboTeam"), "Tigers");
    if (!game.isEmpty())
        choose(combo("cboGame"), game);
}

QStringList StatisticsFixture::items(const QString& comboName) const
{
    QStringList out;
    QComboBox* c = combo(comboName);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Copies a drag from a number image: a drag-enter is sent to the target's centre with the image's
// drag data, and a drop follows only if the enter is accepted. False means the target refused
// either event.
bool StatisticsFixture::dropNumber(int number, QWidget* target) const
{
    // The cast gives null both for a missing control, which find has already failed, and for a
    // label that is not a number image.
    auto* image = qobject_cast<screens::NumberImage*>(find<QLabel>(QStringLiteral("imgNUM(%1)").arg(number)));
    if (!image) {
        QTest::qFail("imgNUM is no number image", __FILE__, __LINE__);
        return false;
    }
    // The mime data is owned here and outlives both events sent with it.
    const std::unique_ptr<QMimeData> data(image->dragData());
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The focus comes first, so the Return goes to the control as a user's key press would.
void StatisticsFixture::enter(QWidget* w) const
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}

// A check box or option button reads as "1" or "0", like the values put() takes; any other kind of
// control gives an empty string.
QString StatisticsFixture::shown(const QString& control) const
{
    QWidget* w = find(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* n = qobject_cast<QPlainTextEdit*>(w))
        return n->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

// Three controls of which only the second is enabled give "010".
QString StatisticsFixture::enabled(const QStringList& controls) const
{
    QString s;
    for (const QString& c : controls)
        s += find(c)->isEnabled() ? '1' : '0';
    return s;
}

}  // namespace velmora::test
