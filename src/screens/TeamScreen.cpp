#include "screens/TeamScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "shell/ModCommon.h"
#include "store/LeagueTable.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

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
    if (!SizesLoaded) {
        applyColumnSizes();
        cboLeagues->setFocus();
        SizesLoaded = true;
    }
    // With no league chosen the list stays empty.
    fillRecordList(TeamTable::ofLeague(cboLeagues->currentText()));
    setButtons(false, false, false, false);
}

void TeamScreen::ClearEntry()
{
    clearBoundColumns();
    if (!leagueIsChosen()) {
        setButtons(false, false, false, false);
        setBoundFieldsEnabled(false);
    }
    shell::modCommon::EnableNavigation(shell::kTeams);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    RecordChanged = false;
}

void TeamScreen::loadRecord(const QString& text)
{
    rsRecord() = TeamTable::load(dbLeague(), cboLeagues->currentText(), text);
    if (rsRecord().eof()) {
        rsRecord().close();
        return;
    }
    LoadedTeamName = text;
    setComboText(cboLeagues, rsRecord().text(QStringLiteral("League")));
    loadBoundColumns(rsRecord());
    RecordChanged = false;
    cboLeagues->setEnabled(false);
    setButtons(false, true, true, true);
    txtTeam->setFocus();
}

bool TeamScreen::SaveRecord(Action action)
{
    // A refused deletion leaves the team on the screen.
    if (action == Action::Delete)
        return finishSave(deleteTeam());
    if (QWidget* missing = firstMissingField()) {
        ShowRequiredMessage(missing);
        return false;
    }
    return finishSave(storeTeam(action));
}

StoreResult TeamScreen::storeTeam(Action action)
{
    const QString league = cboLeagues->currentText();
    const QString team = txtTeam->text();
    // Nothing is kept unless the team row is stored too: a renaming onto an
    // existing team leaves every opponent row as it was.
    return store::runSave(dbLeague(), [&]() -> StoreResult {
        // "Tigers" and "tigers" are one team, also in a file made before the
        // engine itself refused them.
        if (const StoreResult clash = TeamTable::refuseNameVariant(
                dbLeague(), league, team, action == Action::Update ? LoadedTeamName : QString());
            !clash.ok())
            return clash;
        if (action == Action::Add) {
            rsRecord() = TeamTable::newRecord(dbLeague());
        } else {
            // The other teams' games against this team carry its name as
            // text, which no relationship follows. Done on every update, also
            // when the name stays: the rows then keep their values.
            if (const StoreResult r = TeamTable::renameInOpponentRows(dbLeague(), league, LoadedTeamName, team);
                !r.ok())
                return r;
            rsRecord().edit();
        }
        rsRecord().setValue(QStringLiteral("League"), league);
        writeBoundColumns(rsRecord());
        return rsRecord().update();
    });
}

StoreResult TeamScreen::deleteTeam()
{
    // The other teams' rows of games against this team go with it; the
    // store removes the team's own rows and every statistics row hanging on
    // the deleted schedule rows.
    // All of it is one unit: a refused deletion leaves every row.
    return store::runSave(dbLeague(), [&]() -> StoreResult {
        if (const StoreResult r = TeamTable::deleteOpponentRows(dbLeague(), cboLeagues->currentText(),
                                                                LoadedTeamName);
            !r.ok())
            return r;
        return rsRecord().deleteCurrent();
    });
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
