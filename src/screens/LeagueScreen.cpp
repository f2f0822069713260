#include "screens/LeagueScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "shell/ModCommon.h"
#include "store/LeagueTable.h"
#include "store/Transaction.h"

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::LeagueTable;

LeagueScreen::LeagueScreen(QWidget* parent)
    : DataEntryScreen(shell::kLeagues, QStringLiteral("frmLeague"), QStringLiteral("League Information"),
                      QStringLiteral("lstLeagues"), QStringLiteral("frmHelpLeague"), parent)
{
    txtLeague = lineEdit(QStringLiteral("txtLeague"));
    txtAddress1 = lineEdit(QStringLiteral("txtAddress1"));
    txtAddress2 = lineEdit(QStringLiteral("txtAddress2"));
    txtCity = lineEdit(QStringLiteral("txtCity"));
    cboState = stateList();
    txtZipCode = lineEdit(QStringLiteral("txtZipCode"));
    txtPresident = lineEdit(QStringLiteral("txtPresident"));
    txtAreaCode = lineEdit(QStringLiteral("txtAreaCode"));
    txtPrefix = lineEdit(QStringLiteral("txtPrefix"));
    txtExtension = lineEdit(QStringLiteral("txtExtension"));
    cboInnings = figureList(QStringLiteral("cboInnings"), 20, 1);
    txtNotes = notesBox();

    txtAddress2->setAccessibleName(QStringLiteral("League Address line 2"));
    txtZipCode->setMaximumWidth(80);

    addField(QStringLiteral("League Name"), txtLeague);
    addField(QStringLiteral("League Address"), txtAddress1);
    addField(txtAddress2);
    addField(QStringLiteral("City"), txtCity);
    addField(QStringLiteral("State or Country"), cboState);
    addField(QStringLiteral("Zip Code"), txtZipCode, Qt::AlignLeft);
    addField(QStringLiteral("President"), txtPresident);
    addTelephoneRow(txtAreaCode, txtPrefix, txtExtension);
    addField(QStringLiteral("Innings in a Game"), cboInnings, Qt::AlignLeft);
    addNotesRow(txtNotes);

    bindColumn(txtLeague, QStringLiteral("League"));
    bindColumn(txtAddress1, QStringLiteral("Address1"));
    bindColumn(txtAddress2, QStringLiteral("Address2"));
    bindColumn(txtCity, QStringLiteral("City"));
    bindColumn(cboState, QStringLiteral("State"));
    bindColumn(txtZipCode, QStringLiteral("ZipCode"));
    bindColumn(txtPresident, QStringLiteral("President"));
    bindTelephone(txtAreaCode, txtPrefix, txtExtension);
    bindColumn(cboInnings, QStringLiteral("Innings"));
    bindColumn(txtNotes, QStringLiteral("Notes"));

    nameBox(txtLeague, txtAddress1);
    plainBox(txtAddress1, txtAddress2);
    plainBox(txtAddress2, txtCity);
    plainBox(txtCity, cboState);
    plainBox(cboState, txtZipCode);
    digitBox(txtZipCode, 5, txtPresident);
    plainBox(txtPresident, txtAreaCode);
    digitBox(txtAreaCode, 3, txtPrefix);
    digitBox(txtPrefix, 3, txtExtension);
    digitBox(txtExtension, 4, cboInnings);
    plainBox(cboInnings, txtNotes);

    const QList<QWidget*> order{txtLeague,    txtAddress1, txtAddress2, txtCity,
                                cboState,     txtZipCode,  txtPresident, txtAreaCode,
                                txtPrefix,    txtExtension, cboInnings, txtNotes};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void LeagueScreen::FillLeagueList()
{
    if (!SizesLoaded) {
        const QString& table = LeagueTable::kTable;
        setMaxLength(txtLeague, table, QStringLiteral("League"));
        setMaxLength(txtAddress1, table, QStringLiteral("Address1"));
        setMaxLength(txtAddress2, table, QStringLiteral("Address2"));
        setMaxLength(txtCity, table, QStringLiteral("City"));
        setMaxLength(txtZipCode, table, QStringLiteral("ZipCode"));
        setMaxLength(txtPresident, table, QStringLiteral("President"));
        txtLeague->setFocus();
        SizesLoaded = true;
    }
    fillRecordList(LeagueTable::all());
}

void LeagueScreen::ClearEntry()
{
    clearBoundColumns();
    setButtons(false, false, false, false);
    txtLeague->setFocus();
    shell::modCommon::EnableNavigation(shell::kLeagues);
    RecordChanged = false;
}

void LeagueScreen::loadRecord(const QString& text)
{
    rsRecord = LeagueTable::load(dbLeague(), text);
    if (rsRecord.eof()) {
        rsRecord.close();
        return;
    }
    LoadedLeagueName = text;
    setButtons(false, true, true, true);
    loadBoundColumns(rsRecord);
    RecordChanged = false;
    txtLeague->setFocus();
}

void LeagueScreen::SaveRecord(Action action)
{
    if (action == Action::Delete) {
        // A refused deletion leaves the league on the screen.
        const store::StoreResult deleted =
            store::runSave(shell::modCommon::dbLeague(), [] { return rsRecord.deleteCurrent(); });
        if (!deleted.ok())
            return showSaveFailure(deleted);
        rsRecord.close();
        ClearEntry();
        return;
    }
    if (txtLeague->text().trimmed().isEmpty())
        return ShowRequiredMessage(txtLeague);
    // A state is required only together with a city.
    if (!txtCity->text().trimmed().isEmpty() && cboState->currentText().trimmed().isEmpty())
        return ShowRequiredMessage(cboState);
    if (cboInnings->currentText().isEmpty())
        return ShowRequiredMessage(cboInnings);

    const store::StoreResult stored = store::runSave(dbLeague(), [&] {
        // "Western" and "western" are one league, also in a file made before
        // the engine itself refused them.
        if (const store::StoreResult clash = LeagueTable::refuseNameVariant(
                dbLeague(), txtLeague->text(), action == Action::Update ? LoadedLeagueName : QString());
            !clash.ok())
            return clash;
        if (action == Action::Add)
            rsRecord = LeagueTable::newRecord(dbLeague());
        else
            rsRecord.edit();
        writeBoundColumns(rsRecord);
        return rsRecord.update();
    });
    if (!stored.ok())
        return showSaveFailure(stored);
    rsRecord.close();
    ClearEntry();
}

QString LeagueScreen::deletePrompt() const
{
    return txtLeague->text() + QStringLiteral(
               "\n\n"
               "If you permanently DELETE this record all\n"
               "Teams, Fields, Rosters, Schedules, Results, \n"
               "Batting, Pitching, and Fielding records associated \n"
               "with this League will also be permanently deleted.\n"
               "\n"
               "Do you really wish to delete this record ?");
}

void LeagueScreen::clearClicked()
{
    shell::modCommon::ClearingList = true;
    ClearEntry();
    clearListSelection();
    shell::modCommon::ClearingList = false;
}

}  // namespace velmora::screens
