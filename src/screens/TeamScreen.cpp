#include "screens/TeamScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "shell/ModCommon.h"
#include "store/LeagueTable.h"
#include "store/TeamTable.h"

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::LeagueTable;
using store::StoreResult;
using store::TeamTable;

TeamScreen::TeamScreen(QWidget* parent)
    : DataEntryScreen(shell::kTeams, QStringLiteral("frmTeam"), QStringLiteral("Team Information"),
                      QStringLiteral("lstTeams"), QStringLiteral("frmHelpTeam"), parent)
{
    // The league decides what the record list holds; it is not part of the
    // record, so choosing one is not an edit.
    SelectionStep& league = addSelectionStep(QStringLiteral("cboLeagues"), QStringLiteral("League Name"),
                                             [](const QStringList&) { return LeagueTable::all(); });
    cboLeagues = league.list;

    using F = shell::FieldDecl;
    declareFields(TeamTable::kTable,
                  {F::nameOf("txtTeam", "Team Name", "Team").mustHave(),
                   F::nameOf("txtManager", "Manager", "Manager"),
                   F::text("txtAddress1", "Manager/Team Address", "Address1"),
                   F::secondLine("txtAddress2", "Manager/Team Address line 2", "Address2"),
                   F::text("txtCity", "City", "City").mustHave(),
                   F::state().mustHave(),
                   F::digits("txtZipCode", "Zip Code", "ZipCode", 5).aligned(Qt::AlignLeft),
                   F::telephone(),
                   F::text("txtSponsor", "Sponsor", "Sponsor"),
                   F::notes()});
    txtTeam = field<QLineEdit>("txtTeam");
    field<QLineEdit>("txtZipCode")->setMaximumWidth(80);

    // Choosing a league, also the same one again, starts a fresh entry for
    // it, with the fields open.
    league.clearsEntry = true;
    league.clearOn = false;
    league.enable = boundControls();
    league.focus = txtTeam;
}

void TeamScreen::FillTeamList()
{
    // With no league chosen the list stays empty.
    fillDeclaredList(TeamTable::ofLeague(cboLeagues->currentText()));
}

void TeamScreen::loadRecord(const QString& text)
{
    if (!showRecord(TeamTable::load(dbLeague(), cboLeagues->currentText(), text)))
        return;
    LoadedTeamName = text;
    setComboText(cboLeagues, rsRecord().text(QStringLiteral("League")));
    cboLeagues->setEnabled(false);
    setButtons(false, true, true, true);
    txtTeam->setFocus();
}

bool TeamScreen::SaveRecord(Action action)
{
    // The other teams' games against this team carry its name as text,
    // which no relationship follows: they are renamed or deleted with it,
    // in the same unit, so that a refusal leaves every row as it was.
    const QString league = cboLeagues->currentText();
    DeclaredSave how;
    // The store removes the team's own rows and every statistics row
    // hanging on the deleted schedule rows.
    how.beforeDelete = [this, league] {
        return TeamTable::deleteOpponentRows(dbLeague(), league, LoadedTeamName);
    };
    how.first = [this, league](Action a) -> StoreResult {
        // "Tigers" and "tigers" are one team, also in a file made before the
        // engine itself refused them.
        const QString team = txtTeam->text();
        if (const StoreResult clash = TeamTable::refuseNameVariant(
                dbLeague(), league, team, a == Action::Update ? LoadedTeamName : QString());
            !clash.ok() || a == Action::Add)
            return clash;
        // Done on every update, also when the name stays: the rows then keep
        // their values.
        return TeamTable::renameInOpponentRows(dbLeague(), league, LoadedTeamName, team);
    };
    how.newRow = [] { return TeamTable::newRecord(dbLeague()); };
    how.columns = [league](store::RecordSet& row) { row.setValue(QStringLiteral("League"), league); };
    return saveDeclared(action, how);
}

QString TeamScreen::deletePrompt() const
{
    return cboLeagues->currentText() + QStringLiteral("\n\n") + txtTeam->text()
           + QStringLiteral(
               "\n\n"
               "If you permanently DELETE this record all\n"
               "Rosters, Schedules, Results, Batting, Pitching, \n"
               "and Fielding records associated with this Team\n"
               "will also be permanently deleted.\n"
               "\n"
               "Do you really wish to delete this record ?");
}

void TeamScreen::afterAction()
{
    if (txtTeam->text().isEmpty())
        txtTeam->setFocus();
}

}  // namespace velmora::screens
