#include "screens/RosterScreen.h"

#include <QComboBox>
#include <QLineEdit>

#include "screens/DateLists.h"
#include "domain/RosterRules.h"
#include "shell/ModCommon.h"
#include "store/LeagueTable.h"
#include "store/RosterTable.h"
#include "store/TeamTable.h"

using namespace velmora::domain;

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

    // Boxes that share a row, or whose label alone says little, are spoken
    // by a fuller name of their own. The birth date is loaded by its own
    // rule (the day list is filled for the month and year first). The
    // city and state share a row, and so do the zip code and the
    // telephone: the screen fits 800 x 600 with room for the notes.
    using F = shell::FieldDecl;
    declareFields(
        RosterTable::kTable,
        {F::nameOf("txtFirstName", "Name/First", "FirstName").spokenAs("First name").stretched(3),
         F::nameOf("txtInitial", "", "Initial").besideBefore("Initial").spokenAs("Initial").wide(6),
         F::nameOf("txtLastName", "", "LastName").besideBefore("Last ").spokenAs("Last name").stretched(4),
         F::digits("txtBirthYear", "Birth Date", "BirthYear", 4)
             .captioned("Year").spokenAs("Birth year").wide(7).unbound(),
         F::choice("cboBirthMonth", "", "BirthMonth", RosterRules::monthNames())
             .besideBefore("Month").spokenAs("Birth month").unbound().keysOfItsOwn(),
         F::choice("cboBirthDay", "", "BirthDay", {}).besideBefore("Day").spokenAs("Birth day").unbound(),
         F::choice("cboMainPos", "Main Position", "MainPos", RosterRules::mainPositions()),
         F::digits("txtNumber", "", "Number", 2).besideBefore("Number").wide(5),
         F::text("txtAddress1", "Address", "Address1"),
         F::secondLine("txtAddress2", "Address line 2", "Address2"),
         F::text("txtCity", "City", "City").stretched(1),
         F::state().besideBefore("State").stretched(1),
         F::digits("txtZipCode", "Zip Code", "ZipCode", 5).wide(8),
         F::telephone().besideBefore("Telephone"),
         F::notes()});
    txtFirstName = field<QLineEdit>("txtFirstName");
    txtInitial = field<QLineEdit>("txtInitial");
    txtLastName = field<QLineEdit>("txtLastName");
    txtBirthYear = field<QLineEdit>("txtBirthYear");
    cboBirthMonth = field<QComboBox>("cboBirthMonth");
    cboBirthDay = field<QComboBox>("cboBirthDay");
    cboMainPos = field<QComboBox>("cboMainPos");
    txtZipCode = field<QLineEdit>("txtZipCode");
    txtAreaCode = field<QLineEdit>("txtAreaCode");
    txtPrefix = field<QLineEdit>("txtPrefix");
    txtExtension = field<QLineEdit>("txtExtension");

    // After the year's digit rule, so that a key in the year box opens the
    // month list afresh before the digit rule runs. Every birth year
    // divisible by four has a 29 February here, 1900 too.
    m_birthDate = new DateLists(txtBirthYear, cboBirthMonth, cboBirthDay, cboMainPos,
                                &RosterRules::daysOfMonth, this);

    // A league: its teams are offered, "Clear" goes back to the league.
    league.clearsEntry = true;
    league.clearOn = true;
    league.disable = {cboLeagues};
    league.enable = {cboTeam};
    league.focus = cboTeam;
    // A team: the fields open; the birth month and day wait for a year.
    team.clearsEntry = false;
    team.clearOn = true;
    for (QWidget* w : declaredBoxes())
        if (w != cboBirthMonth && w != cboBirthDay)
            team.enable << w;
    team.disable = {cboTeam};
    team.focus = txtFirstName;

}

bool RosterScreen::teamChosen() const
{
    return !cboTeam->currentText().trimmed().isEmpty();
}

void RosterScreen::FillPlayerList()
{
    fillDeclaredList(RosterTable::ofTeam(cboLeagues->currentText(), cboTeam->currentText()));
}

void RosterScreen::ClearEntry()
{
    setText(txtBirthYear, QString());
    for (QComboBox* w : {cboBirthMonth, cboBirthDay})
        setComboText(w, QString());
    if (!teamChosen())
        cboTeam->setEnabled(false);
    clearDeclared();
}

void RosterScreen::loadRecord(const QString& text)
{
    LoadedPlayerName = text;
    if (!showRecord(RosterTable::load(dbLeague(), cboLeagues->currentText(), cboTeam->currentText(), text)))
        return;
    setComboText(cboLeagues, rsRecord().text(QStringLiteral("League")));
    setComboText(cboTeam, rsRecord().text(QStringLiteral("Team")));
    const QString year = rsRecord().text(QStringLiteral("BirthYear"));
    if (!year.trimmed().isEmpty()) {
        setText(txtBirthYear, year);
        setComboText(cboBirthMonth, rsRecord().text(QStringLiteral("BirthMonth")));
        m_birthDate->fillDays();
        setComboText(cboBirthDay, rsRecord().text(QStringLiteral("BirthDay")));
    } else {
        // The year box is emptied too, so that a year of the player shown
        // before does not stay behind.
        setText(txtBirthYear, QString());
        setComboText(cboBirthMonth, QString());
        setComboText(cboBirthDay, QString());
    }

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
    if (action != Action::Delete) {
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
    }

    const QString player =
        RosterRules::composePlayerName(txtLastName->text(), txtFirstName->text(), txtInitial->text());
    DeclaredSave how;
    how.first = [this, player](Action a) {
        // "Lee, Ann " and "LEE, Ann " are one player, also in a file made
        // before the engine itself refused them.
        return RosterTable::refuseNameVariant(dbLeague(), cboLeagues->currentText(), cboTeam->currentText(),
                                              player, a == Action::Update ? LoadedPlayerName : QString());
    };
    how.newRow = [] { return RosterTable::newRecord(dbLeague()); };
    how.columns = [this, player](store::RecordSet& row) {
        // Changing a name part changes the key; the player's statistics
        // rows follow it through the store's relationships.
        row.setValue(QStringLiteral("Player"), player);
        row.setValue(QStringLiteral("Team"), cboTeam->currentText());
        row.setValue(QStringLiteral("League"), cboLeagues->currentText());
        row.setValue(QStringLiteral("BirthMonth"), cboBirthMonth->currentText());
        row.setValue(QStringLiteral("BirthDay"), cboBirthDay->currentText());
        row.setValue(QStringLiteral("BirthYear"), txtBirthYear->text());
    };
    return saveDeclared(action, how);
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
