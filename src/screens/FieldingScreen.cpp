/*
 * Builds the fielding screen: league, team, game and player are chosen in turn, then a position,
 * and that player's figures for the position in that game are entered. Each selection step lists
 * its entries from the choices before it, and its enable, disable and focus sets decide which
 * lists open after a choice. The record list holds the player's recorded positions. Loading one
 * fills the bound columns, and SaveRecord checks the chain through FieldingRules before storing.
 * League, team, game and player stay set for the next row.
 */
#include "screens/FieldingScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "domain/FieldingRules.h"
#include "shell/ModCommon.h"
#include "store/RosterTable.h"

using namespace velmora::domain;

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;

FieldingScreen::FieldingScreen(QWidget* parent)
    : StatisticsScreen(shell::kFielding, QStringLiteral("frmFielding"), QStringLiteral("Fielding Information"),
                       QStringLiteral("lstPosition"), QStringLiteral("frmHelpFielding"),
                       store::StatisticsTable::Fielding, parent)
{
    addGameChain();
    // Steps 0 to 2 come from addGameChain (league, team, game), so earlier.at(0) is the league and
    // earlier.at(1) the team.
    SelectionStep& players = addSelectionStep(
        QStringLiteral("cboPlayer"), QStringLiteral("Player"),
        [](const QStringList& earlier) { return store::RosterTable::ofTeam(earlier.at(0), earlier.at(1)); });
    cboPlayer = players.list;

    cboPosition = comboBox(QStringLiteral("cboPosition"));
    cboPosition->addItems(FieldingRules::positions());
    // The list starts with nothing chosen, so an empty position marks a row not yet begun.
    cboPosition->setCurrentIndex(-1);
    trackEdits(cboPosition);
    connect(cboPosition, &QComboBox::activated, this, &FieldingScreen::positionChosen);
    auto* positionRow = new QHBoxLayout;
    positionRow->setContentsMargins(0, 0, 0, 0);
    positionRow->addWidget(cboPosition);
    positionRow->addStretch(1);
    addRow(QStringLiteral("Position"), cboPosition, positionRow);
    // Binding the list to the Position column puts it in the loads and clears of the bound columns
    // with the figures.
    bindColumn(cboPosition, QStringLiteral("Position"));

    for (int i = 0; i < FieldingRules::kFigureCount; ++i)
        cboStats << addFigure(StatisticsRules::figureListName(i), FieldingRules::captions().at(i),
                              FieldingRules::columns().at(i), FieldingRules::kFigureLast);
    addFigureGrid(cboStats, 3);
    addImagesRow();
    addNotesRow();
    // Needs at least three figure lists.
    setEnterOrder({cboPosition, cboStats[0], cboStats[1], cboStats[2]}, cboStats[0]);

    SelectionStep& leagues = selectionStep(0);
    SelectionStep& teams = selectionStep(1);
    SelectionStep& games = selectionStep(2);
    // Each choice starts the lists after it afresh.
    leagues.clearsEntry = true;
    leagues.enable = {cboTeam};
    leagues.disable = {cboLeagues, cboGame, cboPlayer, cboPosition};
    leagues.focus = cboTeam;
    teams.clearsEntry = true;
    teams.enable = {cboTeam, cboGame};
    teams.disable = {cboLeagues, cboPlayer};
    teams.focus = cboGame;
    games.clearsEntry = true;
    games.enable = {cboTeam, cboGame, cboPlayer};
    games.disable = {cboLeagues, cboPosition};
    games.focus = cboPlayer;
    // A player: his recorded positions are listed, and a new one can be
    // chosen and added. The notes wait for a recorded position.
    players.clearsEntry = false;
    players.enable = {cboPosition};
    for (QComboBox* c : cboStats)
        players.enable << c;
    players.disable = {cboTeam, cboGame, cboPlayer};
    // A chosen player sets the buttons as for a new row, the same call positionChosen and an empty
    // load make.
    players.chosen = [this] { setButtons(true, false, false, true); };
    players.focus = cboPosition;
}

QString FieldingScreen::player() const
{
    return cboPlayer->currentText();
}

void FieldingScreen::FillPositionList()
{
    // A player of only spaces empties the record list instead of asking the store.
    if (player().trimmed().isEmpty()) {
        recordList()->clear();
        return;
    }
    fillRecordList(store::StatisticsTables::positionsOf(league(), team(), game(), player()));
}

void FieldingScreen::ClearEntry()
{
    clearBoundColumns();
    for (QWidget* w : {cboTeam, cboGame, cboPlayer, cboPosition})
        w->setEnabled(false);
    for (QComboBox* c : cboStats)
        c->setEnabled(false);
    txtNotes->setEnabled(false);
    // The game can be reviewed while no position is chosen; otherwise the
    // figures can be reset.
    const bool review = gameChosen() && cboPosition->currentText().isEmpty();
    setLabelsEnabled(review, !review);
    shell::modCommon::EnableNavigation(screenIndex());
    setButtons(false, false, false, false);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    // Set last, after every control is cleared, so the entry starts unchanged whatever the clears
    // above did.
    RecordChanged = false;
}

void FieldingScreen::positionChosen(int index)
{
    // Index -1 or a blank item is no choice.
    if (index < 0 || cboPosition->itemText(index).trimmed().isEmpty())
        return;
    // Choosing a position is an edit (counted by trackEdits) that starts a
    // new row of the player.
    if (!isOn(Action::Update))
        setButtons(true, false, false, true);
    for (QComboBox* c : cboStats)
        c->setEnabled(true);
    setLabelsEnabled(false, true);
}

void FieldingScreen::loadRecord(const QString& text)
{
    rsRecord() = store::StatisticsTables::loadFielding(dbLeague(), league(), team(), game(), player(), text);
    // The position has no stored row: the screen is cleared and set up for adding it, and the
    // locks below apply as for a loaded row.
    if (rsRecord().eof()) {
        rsRecord().close();
        ClearEntry();
        setButtons(true, false, false, true);
    } else {
        loadBoundColumns(rsRecord());
        setButtons(false, true, true, true);
    }
    RecordChanged = false;
    for (QWidget* w : {cboLeagues, cboTeam, cboGame, cboPlayer})
        w->setEnabled(false);
    // A loaded row's position comes from its record and stays fixed; after an empty load it is
    // blank and can still be chosen.
    cboPosition->setEnabled(cboPosition->currentText().isEmpty());
    txtNotes->setEnabled(true);
    for (QComboBox* c : cboStats)
        c->setEnabled(true);
    setLabelsEnabled(false, true);
    txtNotes->setFocus();
}

bool FieldingScreen::SaveRecord(Action action)
{
    // A delete skips the selection check and removes the loaded row.
    if (action == Action::Delete) {
        if (!deleteRecord())
            return false;
        setButtons(false, false, false, false);
        ClearEntry();
        cboPlayer->setEnabled(true);
        cboPosition->setEnabled(true);
        return true;
    }
    FieldingRules::Entry entry{league(), team(), game(), player(), cboPosition->currentText()};
    QWidget* missing = nullptr;
    // The first missing choice in chain order gets the required message, so a blank league is
    // reported before a blank position.
    switch (FieldingRules::firstMissing(entry)) {
    case FieldingRules::Selection::None: break;
    case FieldingRules::Selection::League: missing = cboLeagues; break;
    case FieldingRules::Selection::Team: missing = cboTeam; break;
    case FieldingRules::Selection::Game: missing = cboGame; break;
    case FieldingRules::Selection::Player: missing = cboPlayer; break;
    case FieldingRules::Selection::Position: missing = cboPosition; break;
    }
    if (missing) {
        ShowRequiredMessage(missing);
        return false;
    }
    if (!storeRecord(action, player()))
        return false;
    ClearEntry();
    // The league, team, game and player stay: the player's next position,
    // or another player of the game, can follow.
    cboPlayer->setEnabled(true);
    cboPosition->setEnabled(true);
    return true;
}

QString FieldingScreen::deletePrompt() const
{
    return deletePromptFor({player(), cboPosition->currentText()});
}

void FieldingScreen::clearClicked()
{
    const ClearingGuard clearing;
    ClearEntry();
    // Unlike ClearEntry alone, Clear reopens every list of the chain, so any earlier choice can be
    // changed.
    cboPosition->setEnabled(true);
    clearListSelection();
    for (QWidget* w : {cboLeagues, cboTeam, cboGame, cboPlayer})
        w->setEnabled(true);
}

void FieldingScreen::resetStats()
{
    resetValues(cboStats);
}

}  // namespace velmora::screens
