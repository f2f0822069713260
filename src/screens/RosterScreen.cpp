#include "screens/RosterScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "screens/DateLists.h"
#include "screens/RosterRules.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "store/LeagueTable.h"
#include "store/RosterTable.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::LeagueTable;
using store::RosterTable;
using store::TeamTable;

RosterScreen::RosterScreen(QWidget* parent)
    : DataEntryScreen(shell::kRosters, QStringLiteral("frmRoster"), QStringLiteral("Roster Information"),
                      QStringLiteral("lstPlayer"), QStringLiteral("frmHelpRoster"), parent)
{
    // The selection lists decide what the record list holds; choosing in
    // them starts a new entry cycle and is not an edit of the record. Only
    // a league with teams can hold players.
    SelectionStep& league = addSelectionStep(QStringLiteral("cboLeagues"), QStringLiteral("League Name"),
                                             [](const QStringList&) { return LeagueTable::withTeams(); });
    SelectionStep& team = addSelectionStep(
        QStringLiteral("cboTeam"), QStringLiteral("Team Name"),
        [](const QStringList& earlier) { return TeamTable::ofLeague(earlier.at(0)); });
    cboLeagues = league.list;
    cboTeam = team.list;

    txtFirstName = lineEdit(QStringLiteral("txtFirstName"));
    txtInitial = lineEdit(QStringLiteral("txtInitial"));
    txtLastName = lineEdit(QStringLiteral("txtLastName"));
    txtBirthYear = lineEdit(QStringLiteral("txtBirthYear"));
    cboBirthMonth = comboBox(QStringLiteral("cboBirthMonth"));
    cboBirthMonth->addItems(RosterRules::monthNames());
    cboBirthMonth->setCurrentIndex(-1);
    trackEdits(cboBirthMonth);
    cboBirthDay = comboBox(QStringLiteral("cboBirthDay"));
    trackEdits(cboBirthDay);
    cboMainPos = comboBox(QStringLiteral("cboMainPos"));
    cboMainPos->addItems(RosterRules::mainPositions());
    cboMainPos->setCurrentIndex(-1);
    trackEdits(cboMainPos);
    txtNumber = lineEdit(QStringLiteral("txtNumber"));
    txtAddress1 = lineEdit(QStringLiteral("txtAddress1"));
    txtAddress2 = lineEdit(QStringLiteral("txtAddress2"));
    txtCity = lineEdit(QStringLiteral("txtCity"));
    cboState = stateList();
    txtZipCode = lineEdit(QStringLiteral("txtZipCode"));
    txtAreaCode = lineEdit(QStringLiteral("txtAreaCode"));
    txtPrefix = lineEdit(QStringLiteral("txtPrefix"));
    txtExtension = lineEdit(QStringLiteral("txtExtension"));
    txtNotes = notesBox();

    // Boxes that share a label, or whose label alone says little, get a
    // fuller accessible name of their own.
    txtFirstName->setAccessibleName(QStringLiteral("First name"));
    txtInitial->setAccessibleName(QStringLiteral("Initial"));
    txtLastName->setAccessibleName(QStringLiteral("Last name"));
    txtBirthYear->setAccessibleName(QStringLiteral("Birth year"));
    cboBirthMonth->setAccessibleName(QStringLiteral("Birth month"));
    cboBirthDay->setAccessibleName(QStringLiteral("Birth day"));
    txtAddress2->setAccessibleName(QStringLiteral("Address line 2"));

    const int digit = txtNumber->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    txtNumber->setMaximumWidth(5 * digit + 16);
    txtInitial->setMaximumWidth(6 * digit + 16);
    txtBirthYear->setMaximumWidth(7 * digit + 16);
    txtZipCode->setMaximumWidth(8 * digit + 16);

    auto* name = fieldLine();
    addToLine(name, QString(), txtFirstName);
    addToLine(name, QStringLiteral("Initial"), txtInitial);
    addToLine(name, QStringLiteral("Last "), txtLastName);
    name->setStretch(0, 3);
    name->setStretch(name->indexOf(txtLastName), 4);
    addField(QStringLiteral("Name/First"), txtFirstName, name);

    auto* birth = fieldLine();
    addToLine(birth, QStringLiteral("Year"), txtBirthYear);
    addToLine(birth, QStringLiteral("Month"), cboBirthMonth);
    addToLine(birth, QStringLiteral("Day"), cboBirthDay);
    birth->addStretch(1);
    addField(QStringLiteral("Birth Date"), nullptr, birth);

    auto* position = fieldLine();
    addToLine(position, QString(), cboMainPos);
    addToLine(position, QStringLiteral("Number"), txtNumber);
    position->addStretch(1);
    addField(QStringLiteral("Main Position"), cboMainPos, position);

    addField(QStringLiteral("Address"), txtAddress1);
    addField(txtAddress2);

    // City and state share a row, and so do the zip code and the
    // telephone: the screen fits 800 x 600 with room for the notes.
    auto* place = fieldLine();
    addToLine(place, QString(), txtCity);
    addToLine(place, QStringLiteral("State"), cboState);
    place->setStretch(0, 1);
    place->setStretch(place->indexOf(cboState), 1);
    addField(QStringLiteral("City"), txtCity, place);

    txtAreaCode->setAccessibleName(QStringLiteral("Telephone area code"));
    txtPrefix->setAccessibleName(QStringLiteral("Telephone prefix"));
    txtExtension->setAccessibleName(QStringLiteral("Telephone extension"));
    for (QLineEdit* part : {txtAreaCode, txtPrefix})
        part->setMaximumWidth(6 * digit + 16);
    txtExtension->setMaximumWidth(7 * digit + 16);
    auto* zipAndPhone = fieldLine();
    addToLine(zipAndPhone, QString(), txtZipCode);
    addToLine(zipAndPhone, QStringLiteral("Telephone"), txtAreaCode);
    zipAndPhone->addWidget(txtPrefix);
    zipAndPhone->addWidget(txtExtension);
    zipAndPhone->addStretch(1);
    addField(QStringLiteral("Zip Code"), txtZipCode, zipAndPhone);
    addNotesRow(txtNotes);

    // The birth-date boxes are loaded by their own rule and not bound.
    bindColumn(txtFirstName, QStringLiteral("FirstName"));
    bindColumn(txtInitial, QStringLiteral("Initial"));
    bindColumn(txtLastName, QStringLiteral("LastName"));
    bindColumn(txtAddress1, QStringLiteral("Address1"));
    bindColumn(txtAddress2, QStringLiteral("Address2"));
    bindColumn(txtCity, QStringLiteral("City"));
    bindColumn(cboState, QStringLiteral("State"));
    bindColumn(txtZipCode, QStringLiteral("ZipCode"));
    bindTelephone(txtAreaCode, txtPrefix, txtExtension);
    bindColumn(txtNumber, QStringLiteral("Number"));
    bindColumn(cboMainPos, QStringLiteral("MainPos"));
    bindColumn(txtNotes, QStringLiteral("Notes"));

    // A league: its teams are offered, "Clear" goes back to the league.
    league.clearsEntry = true;
    league.clearOn = true;
    league.disable = {cboLeagues};
    league.enable = {cboTeam};
    league.focus = cboTeam;
    // A team: the fields open; the birth month and day wait for a year.
    team.clearsEntry = false;
    team.clearOn = true;
    for (QWidget* w : recordFields())
        if (w != cboBirthMonth && w != cboBirthDay)
            team.enable << w;
    team.disable = {cboTeam};
    team.focus = txtFirstName;

    nameBox(txtFirstName, txtInitial);
    nameBox(txtInitial, txtLastName);
    nameBox(txtLastName, txtBirthYear);
    digitBox(txtBirthYear, 4, cboBirthMonth);
    // After the digit rule, so that a key in the year box opens the month
    // list afresh before the digit rule runs. Every birth year divisible by
    // four has a 29 February here, 1900 too.
    m_birthDate = new DateLists(txtBirthYear, cboBirthMonth, cboBirthDay, cboMainPos,
                                &RosterRules::daysOfMonth, this);
    plainBox(cboBirthDay, cboMainPos);
    plainBox(cboMainPos, txtNumber);
    digitBox(txtNumber, 2, txtAddress1);
    plainBox(txtAddress1, txtAddress2);
    plainBox(txtAddress2, txtCity);
    plainBox(txtCity, cboState);
    plainBox(cboState, txtZipCode);
    digitBox(txtZipCode, 5, txtAreaCode);
    digitBox(txtAreaCode, 3, txtPrefix);
    digitBox(txtPrefix, 3, txtExtension);
    digitBox(txtExtension, 4, txtNotes);

    const QList<QWidget*> order{cboLeagues,  cboTeam,     txtFirstName, txtInitial,    txtLastName,
                                txtBirthYear, cboBirthMonth, cboBirthDay, cboMainPos,   txtNumber,
                                txtAddress1, txtAddress2, txtCity,      cboState,      txtZipCode,
                                txtAreaCode, txtPrefix,   txtExtension, txtNotes};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

QList<QWidget*> RosterScreen::recordFields() const
{
    return {txtFirstName, txtInitial,  txtLastName, txtBirthYear, cboBirthMonth,
            cboBirthDay,  cboMainPos,  txtNumber,   txtAddress1,  txtAddress2,
            txtCity,      cboState,    txtZipCode,  txtAreaCode,  txtPrefix,
            txtExtension, txtNotes};
}

bool RosterScreen::teamChosen() const
{
    return !cboTeam->currentText().trimmed().isEmpty();
}

void RosterScreen::FillPlayerList()
{
    if (!SizesLoaded) {
        const QString& kTable = RosterTable::kTable;
        setMaxLength(txtFirstName, kTable, QStringLiteral("FirstName"));
        setMaxLength(txtInitial, kTable, QStringLiteral("Initial"));
        setMaxLength(txtLastName, kTable, QStringLiteral("LastName"));
        setMaxLength(txtAddress1, kTable, QStringLiteral("Address1"));
        setMaxLength(txtAddress2, kTable, QStringLiteral("Address2"));
        setMaxLength(txtCity, kTable, QStringLiteral("City"));
        setMaxLength(txtZipCode, kTable, QStringLiteral("ZipCode"));
        setMaxLength(txtNumber, kTable, QStringLiteral("Number"));
        setMaxLength(txtBirthYear, kTable, QStringLiteral("BirthYear"));
        cboLeagues->setFocus();
        SizesLoaded = true;
    }
    fillRecordList(RosterTable::ofTeam(cboLeagues->currentText(), cboTeam->currentText()));
    setButtons(false, false, false, false);
}

void RosterScreen::ClearEntry()
{
    clearBoundColumns();
    setText(txtBirthYear, QString());
    for (QComboBox* w : {cboBirthMonth, cboBirthDay})
        setComboText(w, QString());
    if (!teamChosen()) {
        setButtons(false, false, false, false);
        cboTeam->setEnabled(false);
        for (QWidget* w : recordFields())
            w->setEnabled(false);
    }
    shell::modCommon::EnableNavigation(shell::kRosters);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    RecordChanged = false;
}

void RosterScreen::loadRecord(const QString& text)
{
    LoadedPlayerName = text;
    rsRecord = RosterTable::load(dbLeague(), cboLeagues->currentText(), cboTeam->currentText(), text);
    if (rsRecord.eof()) {
        rsRecord.close();
        return;
    }
    setComboText(cboLeagues, rsRecord.text(QStringLiteral("League")));
    setComboText(cboTeam, rsRecord.text(QStringLiteral("Team")));
    cboBirthMonth->setEnabled(true);
    cboBirthDay->setEnabled(true);
    loadBoundColumns(rsRecord);
    const QString year = rsRecord.text(QStringLiteral("BirthYear"));
    if (!year.trimmed().isEmpty()) {
        setText(txtBirthYear, year);
        setComboText(cboBirthMonth, rsRecord.text(QStringLiteral("BirthMonth")));
        m_birthDate->fillDays();
        setComboText(cboBirthDay, rsRecord.text(QStringLiteral("BirthDay")));
    } else {
        // The year box is emptied too, so that a year of the player shown
        // before does not stay behind.
        setText(txtBirthYear, QString());
        setComboText(cboBirthMonth, QString());
        setComboText(cboBirthDay, QString());
    }

    RecordChanged = false;
    cboLeagues->setEnabled(false);
    cboTeam->setEnabled(false);
    cboBirthMonth->setEnabled(!txtBirthYear->text().isEmpty());
    cboBirthDay->setEnabled(cboBirthMonth->isEnabled());
    setButtons(false, true, true, true);
    txtFirstName->setFocus();
}

bool RosterScreen::SaveRecord(Action action)
{
    // The player's batting, pitching and fielding rows go with him. A
    // refused deletion leaves the player on the screen.
    if (action == Action::Delete)
        return finishSave(store::runSave(dbLeague(), [] { return rsRecord.deleteCurrent(); }));

    RosterRules::Entry entry;
    entry.firstName = txtFirstName->text();
    entry.lastName = txtLastName->text();
    entry.birthYear = txtBirthYear->text();
    entry.birthMonth = cboBirthMonth->currentText();
    entry.birthDay = cboBirthDay->currentText();
    entry.mainPos = cboMainPos->currentText();
    entry.zipCode = txtZipCode->text();
    entry.areaCode = txtAreaCode->text();
    entry.prefix = txtPrefix->text();
    entry.extension = txtExtension->text();
    if (const RosterRules::Check check = RosterRules::check(entry); !check.ok())
        return refuse(check);

    const QString player =
        RosterRules::composePlayerName(txtLastName->text(), txtFirstName->text(), txtInitial->text());
    const store::StoreResult stored = store::runSave(dbLeague(), [&] {
        // "Lee, Ann " and "LEE, Ann " are one player, also in a file made
        // before the engine itself refused them.
        if (const store::StoreResult clash = RosterTable::refuseNameVariant(
                dbLeague(), cboLeagues->currentText(), cboTeam->currentText(), player,
                action == Action::Update ? LoadedPlayerName : QString());
            !clash.ok())
            return clash;
        if (action == Action::Add)
            rsRecord = RosterTable::newRecord(dbLeague());
        else
            rsRecord.edit();
        // Changing a name part changes the key; the player's statistics rows
        // follow it through the store's relationships.
        rsRecord.setValue(QStringLiteral("Player"), player);
        rsRecord.setValue(QStringLiteral("Team"), cboTeam->currentText());
        rsRecord.setValue(QStringLiteral("League"), cboLeagues->currentText());
        writeBoundColumns(rsRecord);
        rsRecord.setValue(QStringLiteral("BirthMonth"), cboBirthMonth->currentText());
        rsRecord.setValue(QStringLiteral("BirthDay"), cboBirthDay->currentText());
        rsRecord.setValue(QStringLiteral("BirthYear"), txtBirthYear->text());
        return rsRecord.update();
    });
    return finishSave(stored);
}

QString RosterScreen::deletePrompt() const
{
    return cboLeagues->currentText() + QStringLiteral("\n\n") + cboTeam->currentText()
           + QStringLiteral("\n\n") + LoadedPlayerName
           + QStringLiteral("\n\n"
                            "If you permanently DELETE this record all\n"
                            "Batting, Pitching, and Fielding Records associated\n"
                            "with this Player will also be permanently deleted.\n"
                            "\n"
                            "Do you really wish to delete this record ?");
}

void RosterScreen::afterAction()
{
    // The league and team stay chosen, so the next player of the same team
    // can be typed at once.
    if (teamChosen() && txtFirstName->text().isEmpty())
        txtFirstName->setFocus();
}

}  // namespace velmora::screens
