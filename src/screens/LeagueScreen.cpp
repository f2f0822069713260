#include "screens/LeagueScreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/ModCommon.h"
#include "store/Transaction.h"

namespace velmora::screens {

using shell::modCommon::rsRecord;
using shell::modCommon::rsWork;
using store::RecordSet;

namespace {
const QString kTable = QStringLiteral("tbLeague");
}

LeagueScreen::LeagueScreen(QWidget* parent)
    : DataEntryScreen(shell::kLeagues, QStringLiteral("frmLeague"), QStringLiteral("League Information"),
                      QStringLiteral("lstLeagues"), QStringLiteral("frmHelpLeague"), parent)
{
    txtLeague = lineEdit(QStringLiteral("txtLeague"));
    txtAddress1 = lineEdit(QStringLiteral("txtAddress1"));
    txtAddress2 = lineEdit(QStringLiteral("txtAddress2"));
    txtCity = lineEdit(QStringLiteral("txtCity"));
    cboState = comboBox(QStringLiteral("cboState"), true);
    trackEdits(cboState);
    txtZipCode = lineEdit(QStringLiteral("txtZipCode"));
    txtPresident = lineEdit(QStringLiteral("txtPresident"));
    txtAreaCode = lineEdit(QStringLiteral("txtAreaCode"));
    txtPrefix = lineEdit(QStringLiteral("txtPrefix"));
    txtExtension = lineEdit(QStringLiteral("txtExtension"));
    cboInnings = comboBox(QStringLiteral("cboInnings"));
    for (int i = 1; i <= 20; ++i)
        cboInnings->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    trackEdits(cboInnings);
    txtNotes = notesBox();

    txtAddress2->setAccessibleName(QStringLiteral("League Address line 2"));
    txtZipCode->setMaximumWidth(80);
    cboInnings->setMaximumWidth(80);

    QGridLayout* g = fieldsGrid();
    int row = 0;
    g->addWidget(label(QStringLiteral("League Name"), txtLeague), row, 0);
    g->addWidget(txtLeague, row++, 1);
    g->addWidget(label(QStringLiteral("League Address"), txtAddress1), row, 0);
    g->addWidget(txtAddress1, row++, 1);
    g->addWidget(txtAddress2, row++, 1);
    g->addWidget(label(QStringLiteral("City"), txtCity), row, 0);
    g->addWidget(txtCity, row++, 1);
    g->addWidget(label(QStringLiteral("State or Country"), cboState), row, 0);
    g->addWidget(cboState, row++, 1);
    g->addWidget(label(QStringLiteral("Zip Code"), txtZipCode), row, 0);
    g->addWidget(txtZipCode, row++, 1, Qt::AlignLeft);
    g->addWidget(label(QStringLiteral("President"), txtPresident), row, 0);
    g->addWidget(txtPresident, row++, 1);
    addTelephoneRow(row++, txtAreaCode, txtPrefix, txtExtension);
    g->addWidget(label(QStringLiteral("Innings in a Game"), cboInnings), row, 0);
    g->addWidget(cboInnings, row++, 1, Qt::AlignLeft);
    g->addWidget(label(QStringLiteral("Notes"), txtNotes), row, 0, Qt::AlignTop);
    g->addWidget(txtNotes, row++, 1);
    g->setColumnStretch(1, 1);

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

    setTabOrder(txtLeague, txtAddress1);
    setTabOrder(txtAddress1, txtAddress2);
    setTabOrder(txtAddress2, txtCity);
    setTabOrder(txtCity, cboState);
    setTabOrder(cboState, txtZipCode);
    setTabOrder(txtZipCode, txtPresident);
    setTabOrder(txtPresident, txtAreaCode);
    setTabOrder(txtAreaCode, txtPrefix);
    setTabOrder(txtPrefix, txtExtension);
    setTabOrder(txtExtension, cboInnings);
    setTabOrder(cboInnings, txtNotes);
}

void LeagueScreen::startFresh()
{
    ClearEntry();
    fillStates(cboState);
    FillLeagueList();
}

void LeagueScreen::FillLeagueList()
{
    if (!SizesLoaded) {
        setMaxLength(txtLeague, kTable, QStringLiteral("League"));
        setMaxLength(txtAddress1, kTable, QStringLiteral("Address1"));
        setMaxLength(txtAddress2, kTable, QStringLiteral("Address2"));
        setMaxLength(txtCity, kTable, QStringLiteral("City"));
        setMaxLength(txtZipCode, kTable, QStringLiteral("ZipCode"));
        setMaxLength(txtPresident, kTable, QStringLiteral("President"));
        txtLeague->setFocus();
        SizesLoaded = true;
    }
    fillRecordList(QStringLiteral("SELECT League FROM tbLeague ORDER BY League"), QStringLiteral("League"));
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
    rsRecord = RecordSet::dynaset(shell::modCommon::dbLeague(), kTable,
                                  QStringLiteral("WHERE League = ?"), {text});
    if (rsRecord.eof()) {
        rsRecord.close();
        return;
    }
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

    const store::StoreResult stored = store::runSave(shell::modCommon::dbLeague(), [&] {
        if (action == Action::Add)
            rsRecord = RecordSet::newRow(shell::modCommon::dbLeague(), kTable);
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
