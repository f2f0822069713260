/*
 * Runs the Batting and Pitching screens' shared flow on top of StatisticsScreen: a league, team
 * and game chain, then the team's roster in the record list, then one player's line shown,
 * checked, stored or deleted. The shared record set rsRecord holds the shown line between
 * loadRecord and SaveRecord. lblPlayer holds the player's name and is the key passed to
 * storeRecord and deletePromptFor. ClearEntry returns to the league list, and each subclass's
 * keepsFieldsWithTeam and resetOnAfterClear decide what stays enabled.
 */
#include "screens/PlayerLineScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/ModCommon.h"
#include "shell/ValueLabel.h"
#include "store/RosterTable.h"

using namespace velmora::domain;

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;

PlayerLineScreen::PlayerLineScreen(int index, const QString& formName, const QString& heading,
                                   const QString& helpForm, store::StatisticsTable table, QWidget* parent)
    : StatisticsScreen(index, formName, heading, QStringLiteral("lstPlayer"), helpForm, table, parent)
{
    // The three steps set up below are fetched by index, so they must already exist when this call
    // returns.
    addGameChain();
    SelectionStep& leagues = selectionStep(0);
    SelectionStep& teams = selectionStep(1);
    SelectionStep& games = selectionStep(2);

    // A league: its teams are offered; "Clear" takes the user back.
    leagues.clearsEntry = true;
    leagues.enable = {cboTeam};
    leagues.disable = {cboLeagues};
    leagues.focus = cboTeam;
    // A team: its played games are offered.
    teams.clearsEntry = true;
    teams.enable = {cboTeam, cboGame};
    teams.disable = {cboLeagues};
    teams.focus = cboGame;
    // A game: the roster is listed; the game can be reviewed until a
    // player is shown.
    games.clearsEntry = false;
    games.disable = {cboTeam, cboGame};
    // The second argument of setLabelsEnabled is the "Reset Stats" state: loadRecord turns it on
    // and clearClicked leaves it to resetOnAfterClear.
    games.chosen = [this] { setLabelsEnabled(true, false); };
    games.focus = recordList();

    // One game's players are entered one after another: a key brings up the
    // next.
    addNextRecordKey(QStringLiteral("Next Player"));
}

QString PlayerLineScreen::shownPlayer() const
{
    return lblPlayer->text();
}

void PlayerLineScreen::addPlayerRow(const QList<QWidget*>& beside)
{
    // Every method here that touches lblPlayer dereferences it, so a subclass must call
    // addPlayerRow before any of them run.
    lblPlayer = new shell::ValueLabel(QStringLiteral("Player"), fieldsPanel());
    lblPlayer->setObjectName(QStringLiteral("lblPlayer"));
    QFont f = lblPlayer->font();
    f.setBold(true);
    lblPlayer->setFont(f);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(lblPlayer, 1);
    for (QWidget* w : beside)
        row->addWidget(w);
    addRow(QStringLiteral("Player"), nullptr, row);
}

QList<QWidget*> PlayerLineScreen::lineFields() const
{
    QList<QWidget*> out;
    // loadRecord and clearClicked focus the first of these, so figureLists must never be empty.
    for (QComboBox* c : figureLists())
        out << c;
    out << txtNotes;
    return out;
}

void PlayerLineScreen::FillPlayerList()
{
    // Without a game there is no line to attach a player to, so the roster is emptied rather than
    // listed.
    if (!gameChosen()) {
        recordList()->clear();
        return;
    }
    fillRecordList(store::RosterTable::ofTeam(league(), team()));
}

void PlayerLineScreen::ClearEntry()
{
    clearBoundColumns();
    lblPlayer->clear();
    // With Pitching (false) the figures are always disabled; with Batting they are disabled only
    // when no team is chosen.
    if (!keepsFieldsWithTeam() || !teamChosen()) {
        cboTeam->setEnabled(false);
        cboGame->setEnabled(false);
        for (QWidget* w : lineFields())
            w->setEnabled(false);
    }
    // A game can be reviewed while no player is shown.
    setLabelsEnabled(gameChosen(), false);
    shell::modCommon::EnableNavigation(screenIndex());
    setButtons(false, false, false, false);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    // Set last, so that the clearing above does not count as an edit.
    RecordChanged = false;
}

void PlayerLineScreen::loadRecord(const QString& text)
{
    rsRecord() = store::StatisticsTables::load(dbLeague(), m_table, league(), team(), game(), text);
    // eof means the player has no stored line for this game.
    if (rsRecord().eof()) {
        // No line yet: zeroes, to be added.
        rsRecord().close();
        // ClearEntry also empties lblPlayer and enables the lists, so the name is set afterwards
        // and the lists are disabled again below.
        ClearEntry();
        lblPlayer->setText(text);
        setButtons(true, false, false, true);
    } else {
        loadBoundColumns(rsRecord());
        lblPlayer->setText(rsRecord().text(QStringLiteral("Player")));
        setButtons(false, true, true, true);
    }
    RecordChanged = false;
    // While a line is shown, league, team and game cannot change under it.
    cboLeagues->setEnabled(false);
    cboTeam->setEnabled(false);
    cboGame->setEnabled(false);
    for (QWidget* w : lineFields())
        w->setEnabled(true);
    setLabelsEnabled(false, true);
    figureLists().first()->setFocus();
}

bool PlayerLineScreen::SaveRecord(Action action)
{
    if (action == Action::Delete) {
        // A deletion skips checkLine: the line is removed whatever its figures are.
        if (!deleteRecord())
            return false;
        setButtons(false, false, false, false);
        ClearEntry();
        return true;
    }
    // A failing check stops the save before anything is written.
    if (const StatisticsCheck check = checkLine(); !check.ok())
        return refuse(check);
    // On a failed store the entry is left as it is, so the user can correct it.
    if (!storeRecord(action, lblPlayer->text()))
        return false;
    ClearEntry();
    return true;
}

QString PlayerLineScreen::deletePrompt() const
{
    return deletePromptFor({lblPlayer->text()});
}

void PlayerLineScreen::clearClicked()
{
    const ClearingGuard clearing;
    ClearEntry();
    // Pitching's ClearEntry disables the figures, and a disabled box cannot take focus.
    if (figureLists().first()->isEnabled())
        figureLists().first()->setFocus();
    // The roster stays listed, with nothing picked.
    clearListSelection();
    setLabelsEnabled(gameChosen(), resetOnAfterClear());
    cboLeagues->setEnabled(true);
}

}  // namespace velmora::screens
