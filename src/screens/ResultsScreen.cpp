#include "screens/ResultsScreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "domain/ScheduleRules.h"
#include "shell/ModCommon.h"
#include "shell/ValueLabel.h"
#include "store/GameText.h"
#include "store/LeagueTable.h"
#include "store/ScheduleTable.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

using namespace velmora::domain;

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::GameText;
using store::LeagueTable;
using store::ScheduleTable;
using store::StoreResult;
using store::TeamTable;

namespace {
// Runs of a game are picked from "00" to "50".
constexpr int kMostRuns = ScheduleRules::kMostRuns;
// Room beside the runs for a team's name of this many characters.
constexpr int kNameRoom = 24;
}  // namespace

ResultsScreen::ResultsScreen(QWidget* parent)
    : DataEntryScreen(shell::kResults, QStringLiteral("frmResults"), QStringLiteral("Results"),
                      QStringLiteral("lstGame"), QStringLiteral("frmHelpResults"), parent)
{
    // Only leagues and teams with games are offered.
    SelectionStep& league = addSelectionStep(QStringLiteral("cboLeagues"), QStringLiteral("League Name"),
                                             [](const QStringList&) { return LeagueTable::withScheduledGames(); });
    SelectionStep& team = addSelectionStep(
        QStringLiteral("cboTeam"), QStringLiteral("Team Name"),
        [](const QStringList& earlier) { return TeamTable::withScheduledGames(earlier.at(0)); });
    cboLeagues = league.list;
    cboTeam = team.list;

    // Each team's name stands beside its runs.
    using F = shell::FieldDecl;
    declareFields(ScheduleTable::kTable,
                  {F::value("lblGame", "Game"),
                   F::figures("cboRunsFor", "", "RunsFor", kMostRuns)
                       .spokenAs("Runs For")
                       .captionShownBy("lblTeam")
                       .aligned(Qt::AlignLeft),
                   F::figures("cboRunsAgainst", "", "RunsAgainst", kMostRuns)
                       .spokenAs("Runs Against")
                       .captionShownBy("lblOpponent")
                       .aligned(Qt::AlignLeft),
                   F::notes("txtNotesII", "NotesII")});
    lblGame = field<shell::ValueLabel>("lblGame");
    lblTeam = field<QLabel>("lblTeam");
    lblOpponent = field<QLabel>("lblOpponent");
    cboRunsFor = field<QComboBox>("cboRunsFor");
    cboRunsAgainst = field<QComboBox>("cboRunsAgainst");
    // The names come and go with the game picked: their column keeps the
    // room of a long name, so that the boxes beside them stay in place.
    fieldsGrid()->setColumnMinimumWidth(0, lblTeam->fontMetrics().averageCharWidth() * kNameRoom);

    // A league: its teams with games are offered; "Clear" goes back.
    league.clearsEntry = true;
    league.clearOn = true;
    league.enable = {cboTeam};
    league.focus = cboTeam;
    // A team: its games are listed, played or not.
    team.clearsEntry = true;
    team.clearOn = true;
    team.enable = {cboRunsFor, cboRunsAgainst};
    team.focus = recordList();

    // The game is picked from the list between the team and the runs.
    setTabOrder(cboTeam, recordList());
    setTabOrder(recordList(), cboRunsFor);
}

bool ResultsScreen::teamChosen() const
{
    return !cboTeam->currentText().trimmed().isEmpty();
}

void ResultsScreen::FillGameList()
{
    SizesLoaded = true;  // no box takes its size from a column
    fillRecordList(ScheduleTable::gamesOfTeam(cboLeagues->currentText(), cboTeam->currentText()));
    if (cboLeagues->isEnabled())
        cboLeagues->setFocus();
}

void ResultsScreen::ClearEntry()
{
    if (!teamChosen())
        setButtons(false, false, false, false);
    shell::modCommon::EnableNavigation(shell::kResults);
    clearBoundColumns();
    lblGame->clear();
    lblTeam->clear();
    lblOpponent->clear();
    // The runs open with a team or a game; the notes are always open.
    cboRunsFor->setEnabled(false);
    cboRunsAgainst->setEnabled(false);
    if (!leagueIsChosen())
        cboTeam->setEnabled(false);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    RecordChanged = false;
}

void ResultsScreen::loadRecord(const QString& text)
{
    rsRecord() = ScheduleTable::load(dbLeague(), cboLeagues->currentText(), cboTeam->currentText(), text);
    if (rsRecord().eof()) {
        rsRecord().close();
        return;
    }
    m_game = text;
    cboRunsFor->setEnabled(true);
    cboRunsAgainst->setEnabled(true);
    loadBoundColumns(rsRecord());
    lblTeam->setText(rsRecord().text(QStringLiteral("Team")));
    lblOpponent->setText(rsRecord().text(QStringLiteral("Opponent")));
    lblGame->setText(rsRecord().text(QStringLiteral("Game")));
    setButtons(false, true, false, true);
    RecordChanged = false;
    // The game belongs to the team chosen.
    cboTeam->setEnabled(false);
    cboRunsFor->setFocus();
}

bool ResultsScreen::SaveRecord(Action action)
{
    if (action != Action::Update)
        return false;  // games are added and deleted on the Schedule screen
    const QString league = cboLeagues->currentText();
    const QString team = rsRecord().text(QStringLiteral("Team"));
    const QString opponent = rsRecord().text(QStringLiteral("Opponent"));
    const QString runsFor = cboRunsFor->currentText();
    const QString runsAgainst = cboRunsAgainst->currentText();
    const GameText game(m_game);
    // The team's row and the opponent's row take the score together or
    // not at all. The opponent's own result notes stay its own.
    const StoreResult stored = store::runSave(dbLeague(), [&]() -> StoreResult {
        rsRecord().edit();
        writeBoundColumns(rsRecord());
        if (const StoreResult r = rsRecord().update(); !r.ok())
            return r;
        return ScheduleTable::recordMirrorResult(dbLeague(), league, opponent, game, team, runsFor, runsAgainst);
    }, {&rsRecord()});
    if (!finishSave(stored))
        return false;
    m_updated = true;
    return true;
}

void ResultsScreen::afterAction()
{
    if (!m_updated)
        return;
    m_updated = false;
    // The team stays chosen, ready for its next game.
    setButtons(false, false, false, true);
    clearListSelection();
}

void ResultsScreen::clearClicked()
{
    const ClearingGuard clearing;
    ClearEntry();
    clearListSelection();
    rsRecord().close();
    // Another team of the league may be chosen again.
    if (leagueIsChosen())
        cboTeam->setEnabled(true);
}

}  // namespace velmora::screens
