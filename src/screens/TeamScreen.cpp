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

    txtTeam = lineEdit(QStringLiteral("txtTeam"));
    txtManager = lineEdit(QStringLiteral("txtManager"));
    txtAddress1 = lineEdit(QStringLiteral("txtAddress1"));
    txtAddress2 = lineEdit(QStringLiteral("txtAddress2"));
    txtCity = lineEdit(QStringLiteral("txtCity"));
    cboState = stateList();
    txtZipCode = lineEdit(QStringLiteral("txtZipCode"));
    txtAreaCode = lineEdit(QStringLiteral("txtAreaCode"));
    txtPrefix = lineEdit(QStringLiteral("txtPrefix"));
    txtExtension = lineEdit(QStringLiteral("txtExtension"));
    txtSponsor = lineEdit(QStringLiteral("txtSponsor"));
    txtNotes = notesBox();

    txtAddress2->setAccessibleName(QStringLiteral("Manager/Team Address line 2"));
    txtZipCode->setMaximumWidth(80);

    addField(QStringLiteral("Team Name"), txtTeam);
    addField(QStringLiteral("Manager"), txtManager);
    addField(QStringLiteral("Manager/Team Address"), txtAddress1);
    addField(txtAddress2);
    addField(QStringLiteral("City"), txtCity);
    addField(QStringLiteral("State or Country"), cboState);
    addField(QStringLiteral("Zip Code"), txtZipCode, Qt::AlignLeft);
    addTelephoneRow(txtAreaCode, txtPrefix, txtExtension);
    addField(QStringLiteral("Sponsor"), txtSponsor);
    addNotesRow(txtNotes);

    bindColumn(txtTeam, QStringLiteral("Team"));
    bindColumn(txtManager, QStringLiteral("Manager"));
    bindColumn(txtAddress1, QStringLiteral("Address1"));
    bindColumn(txtAddress2, QStringLiteral("Address2"));
    bindColumn(txtCity, QStringLiteral("City"));
    bindColumn(cboState, QStringLiteral("State"));
    bindColumn(txtZipCode, QStringLiteral("ZipCode"));
    bindTelephone(txtAreaCode, txtPrefix, txtExtension);
    bindColumn(txtSponsor, QStringLiteral("Sponsor"));
    bindColumn(txtNotes, QStringLiteral("Notes"));

    // Choosing a league, also the same one again, starts a fresh entry for
    // it, with the fields open.
    league.clearsEntry = true;
    league.clearOn = false;
    league.enable = boundControls();
    league.focus = txtTeam;

    nameBox(txtTeam, txtManager);
    nameBox(txtManager, txtAddress1);
    plainBox(txtAddress1, txtAddress2);
    plainBox(txtAddress2, txtCity);
    plainBox(txtCity, cboState);
    plainBox(cboState, txtZipCode);
    digitBox(txtZipCode, 5, txtAreaCode);
    digitBox(txtAreaCode, 3, txtPrefix);
    digitBox(txtPrefix, 3, txtExtension);
    digitBox(txtExtension, 4, txtSponsor);
    plainBox(txtSponsor, txtNotes);

    const QList<QWidget*> order{cboLeagues, txtTeam,     txtManager, txtAddress1, txtAddress2,
                                txtCity,    cboState,    txtZipCode, txtAreaCode, txtPrefix,
                                txtExtension, txtSponsor, txtNotes};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TeamScreen::FillTeamList()
{
    if (!SizesLoaded) {
        const QString& table = TeamTable::kTable;
        setMaxLength(txtTeam, table, QStringLiteral("Team"));
        setMaxLength(txtManager, table, QStringLiteral("Manager"));
        setMaxLength(txtAddress1, table, QStringLiteral("Address1"));
        setMaxLength(txtAddress2, table, QStringLiteral("Address2"));
        setMaxLength(txtCity, table, QStringLiteral("City"));
        setMaxLength(txtZipCode, table, QStringLiteral("ZipCode"));
        setMaxLength(txtSponsor, table, QStringLiteral("Sponsor"));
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
    rsRecord = TeamTable::load(dbLeague(), cboLeagues->currentText(), text);
    if (rsRecord.eof()) {
        rsRecord.close();
        return;
    }
    LoadedTeamName = text;
    setComboText(cboLeagues, rsRecord.text(QStringLiteral("League")));
    loadBoundColumns(rsRecord);
    RecordChanged = false;
    cboLeagues->setEnabled(false);
    setButtons(false, true, true, true);
    txtTeam->setFocus();
}

void TeamScreen::SaveRecord(Action action)
{
    if (action == Action::Delete) {
        // A refused deletion leaves the team on the screen.
        const StoreResult deleted = deleteTeam();
        if (!deleted.ok())
            return showSaveFailure(deleted);
        rsRecord.close();
        ClearEntry();
        return;
    }
    if (txtTeam->text().trimmed().isEmpty())
        return ShowRequiredMessage(txtTeam);
    if (txtCity->text().trimmed().isEmpty())
        return ShowRequiredMessage(txtCity);
    if (cboState->currentText().trimmed().isEmpty())
        return ShowRequiredMessage(cboState);

    const StoreResult stored = storeTeam(action);
    if (!stored.ok())
        return showSaveFailure(stored);
    rsRecord.close();
    ClearEntry();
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
            rsRecord = TeamTable::newRecord(dbLeague());
        } else {
            // The other teams' games against this team carry its name as
            // text, which no relationship follows. Done on every update, also
            // when the name stays: the rows then keep their values.
            if (const StoreResult r = TeamTable::renameInOpponentRows(dbLeague(), league, LoadedTeamName, team);
                !r.ok())
                return r;
            rsRecord.edit();
        }
        rsRecord.setValue(QStringLiteral("League"), league);
        writeBoundColumns(rsRecord);
        return rsRecord.update();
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
        return rsRecord.deleteCurrent();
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
