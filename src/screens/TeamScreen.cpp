#include "screens/TeamScreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ModCommon.h"
#include "store/Transaction.h"

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using shell::modCommon::rsWork;
using store::RecordSet;
using store::StoreResult;

namespace {
const QString kTable = QStringLiteral("tbTeam");
// A game text starts with the game's date and time, 21 characters, and ends
// with the opponent's name.
constexpr int kGamePrefix = 21;
}  // namespace

TeamScreen::TeamScreen(QWidget* parent)
    : DataEntryScreen(shell::kTeams, QStringLiteral("frmTeam"), QStringLiteral("Team Information"),
                      QStringLiteral("lstTeams"), QStringLiteral("frmHelpTeam"), parent)
{
    // The league decides what the record list holds; it is not part of the
    // record, so choosing one is not an edit.
    cboLeagues = selectionList(QStringLiteral("cboLeagues"), QStringLiteral("League Name"));
    connect(cboLeagues, &QComboBox::activated, this, &TeamScreen::leagueChosen);

    txtTeam = lineEdit(QStringLiteral("txtTeam"));
    txtManager = lineEdit(QStringLiteral("txtManager"));
    txtAddress1 = lineEdit(QStringLiteral("txtAddress1"));
    txtAddress2 = lineEdit(QStringLiteral("txtAddress2"));
    txtCity = lineEdit(QStringLiteral("txtCity"));
    cboState = comboBox(QStringLiteral("cboState"), true);
    trackEdits(cboState);
    txtZipCode = lineEdit(QStringLiteral("txtZipCode"));
    txtAreaCode = lineEdit(QStringLiteral("txtAreaCode"));
    txtPrefix = lineEdit(QStringLiteral("txtPrefix"));
    txtExtension = lineEdit(QStringLiteral("txtExtension"));
    txtSponsor = lineEdit(QStringLiteral("txtSponsor"));
    txtNotes = notesBox();

    txtAddress2->setAccessibleName(QStringLiteral("Manager/Team Address line 2"));
    txtZipCode->setMaximumWidth(80);

    QGridLayout* g = fieldsGrid();
    int row = 0;
    g->addWidget(label(QStringLiteral("Team Name"), txtTeam), row, 0);
    g->addWidget(txtTeam, row++, 1);
    g->addWidget(label(QStringLiteral("Manager"), txtManager), row, 0);
    g->addWidget(txtManager, row++, 1);
    g->addWidget(label(QStringLiteral("Manager/Team Address"), txtAddress1), row, 0);
    g->addWidget(txtAddress1, row++, 1);
    g->addWidget(txtAddress2, row++, 1);
    g->addWidget(label(QStringLiteral("City"), txtCity), row, 0);
    g->addWidget(txtCity, row++, 1);
    g->addWidget(label(QStringLiteral("State or Country"), cboState), row, 0);
    g->addWidget(cboState, row++, 1);
    g->addWidget(label(QStringLiteral("Zip Code"), txtZipCode), row, 0);
    g->addWidget(txtZipCode, row++, 1, Qt::AlignLeft);
    addTelephoneRow(row++, txtAreaCode, txtPrefix, txtExtension);
    g->addWidget(label(QStringLiteral("Sponsor"), txtSponsor), row, 0);
    g->addWidget(txtSponsor, row++, 1);
    g->addWidget(label(QStringLiteral("Notes"), txtNotes), row, 0, Qt::AlignTop);
    g->addWidget(txtNotes, row++, 1);
    g->setColumnStretch(1, 1);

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

    setTabOrder(cboLeagues, txtTeam);
    setTabOrder(txtTeam, txtManager);
    setTabOrder(txtManager, txtAddress1);
    setTabOrder(txtAddress1, txtAddress2);
    setTabOrder(txtAddress2, txtCity);
    setTabOrder(txtCity, cboState);
    setTabOrder(cboState, txtZipCode);
    setTabOrder(txtZipCode, txtAreaCode);
    setTabOrder(txtAreaCode, txtPrefix);
    setTabOrder(txtPrefix, txtExtension);
    setTabOrder(txtExtension, txtSponsor);
    setTabOrder(txtSponsor, txtNotes);
}

void TeamScreen::startFresh()
{
    ClearEntry();
    fillStates(cboState);
    fillCombo(cboLeagues, QStringLiteral("SELECT League FROM tbLeague ORDER BY League"),
              QStringLiteral("League"));
    // With no league chosen the list stays empty, but the sizes are taken.
    FillTeamList();
}

void TeamScreen::FillTeamList()
{
    if (!SizesLoaded) {
        setMaxLength(txtTeam, kTable, QStringLiteral("Team"));
        setMaxLength(txtManager, kTable, QStringLiteral("Manager"));
        setMaxLength(txtAddress1, kTable, QStringLiteral("Address1"));
        setMaxLength(txtAddress2, kTable, QStringLiteral("Address2"));
        setMaxLength(txtCity, kTable, QStringLiteral("City"));
        setMaxLength(txtZipCode, kTable, QStringLiteral("ZipCode"));
        setMaxLength(txtSponsor, kTable, QStringLiteral("Sponsor"));
        cboLeagues->setFocus();
        SizesLoaded = true;
    }
    fillRecordList(QStringLiteral("SELECT Team FROM tbTeam WHERE League = ? ORDER BY Team"),
                   QStringLiteral("Team"), {cboLeagues->currentText()});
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

void TeamScreen::leagueChosen(int index)
{
    if (index < 0 || cboLeagues->itemText(index).trimmed().isEmpty())
        return;
    // Choosing a league, also the same one again, starts a fresh entry.
    setBoundFieldsEnabled(true);
    FillTeamList();
    ClearEntry();
    txtTeam->setFocus();
}

void TeamScreen::loadRecord(const QString& text)
{
    rsRecord = RecordSet::dynaset(dbLeague(), kTable, QStringLiteral("WHERE League = ? AND Team = ?"),
                                  {cboLeagues->currentText(), text});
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
        if (action == Action::Add) {
            rsRecord = RecordSet::newRow(dbLeague(), kTable);
        } else {
            // The other teams' games against this team carry its name as text,
            // which no relationship follows. Done on every update, also when
            // the name stays: the rows then keep their values.
            rsWork = RecordSet::dynaset(dbLeague(), QStringLiteral("tbSchedule"),
                                        QStringLiteral("WHERE League = ? AND Opponent = ? ORDER BY Team"),
                                        {league, LoadedTeamName});
            for (; !rsWork.eof(); rsWork.moveNext()) {
                rsWork.edit();
                rsWork.setValue(QStringLiteral("Game"),
                                rsWork.text(QStringLiteral("Game")).left(kGamePrefix) + team);
                rsWork.setValue(QStringLiteral("Opponent"), team);
                const StoreResult r = rsWork.update();
                if (!r.ok()) {
                    rsWork.close();
                    return r;
                }
            }
            rsWork.close();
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
        rsWork = RecordSet::dynaset(dbLeague(), QStringLiteral("tbSchedule"),
                                    QStringLiteral("WHERE League = ? AND Opponent = ? ORDER BY Team"),
                                    {cboLeagues->currentText(), LoadedTeamName});
        while (!rsWork.eof()) {
            const StoreResult r = rsWork.deleteCurrent();
            if (!r.ok()) {
                rsWork.close();
                return r;
            }
        }
        const StoreResult read = rsWork.status();
        rsWork.close();
        if (!read.ok())
            return read;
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
