/*
 * Sets up the league data-entry screen from a list of field declarations and supplies the
 * league-specific steps the base screen calls for. These steps are filling the list, loading a
 * record, saving, the delete prompt and clearing. A successful load keeps the league's name as
 * loaded; an update's save passes that name on, so the league's own row is not counted against the
 * name typed.
 */
#include "screens/LeagueScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "shell/ModCommon.h"
#include "store/LeagueTable.h"

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::LeagueTable;

LeagueScreen::LeagueScreen(QWidget* parent)
    : DataEntryScreen(shell::kLeagues, QStringLiteral("frmLeague"), QStringLiteral("League Information"),
                      QStringLiteral("lstLeagues"), QStringLiteral("frmHelpLeague"), parent)
{
    using F = shell::FieldDecl;
    declareFields(LeagueTable::kTable,
                  {F::nameOf("txtLeague", "League Name", "League").mustHave(),
                   F::text("txtAddress1", "League Address", "Address1"),
                   F::secondLine("txtAddress2", "League Address line 2", "Address2"),
                   F::text("txtCity", "City", "City"),
                   // A state is required only together with a city.
                   F::state().mustHaveWith("txtCity"),
                   F::digits("txtZipCode", "Zip Code", "ZipCode", 5).aligned(Qt::AlignLeft),
                   F::text("txtPresident", "President", "President"),
                   F::telephone(),
                   F::figures("cboInnings", "Innings in a Game", "Innings", 20, 1)
                       .mustHave()
                       .aligned(Qt::AlignLeft),
                   F::notes()});
    // The league name box is kept for its text, for the delete prompt and for focus; the other
    // declared fields are reached through field<>.
    txtLeague = field<QLineEdit>("txtLeague");
    field<QLineEdit>("txtZipCode")->setMaximumWidth(80);
}

void LeagueScreen::FillLeagueList()
{
    fillDeclaredList(LeagueTable::all());
}

void LeagueScreen::loadRecord(const QString& text)
{
    // When showRecord reports failure, nothing after it runs: the loaded name, the buttons and the
    // focus stay as they were.
    if (!showRecord(LeagueTable::load(dbLeague(), text)))
        return;
    LoadedLeagueName = text;
    setButtons(false, true, true, true);
    txtLeague->setFocus();
}

bool LeagueScreen::SaveRecord(Action action)
{
    // A refused deletion leaves the league on the screen.
    DeclaredSave how;
    // Runs first in the save. On an update it passes the name as loaded, so renaming a league to a
    // case variant of its own name is judged against that name. On any other action an empty
    // QString is passed in its place.
    how.first = [this](Action a) {
        // "Western" and "western" are one league, also in a file made before
        // the engine itself refused them.
        return LeagueTable::refuseNameVariant(dbLeague(), txtLeague->text(),
                                              a == Action::Update ? LoadedLeagueName : QString());
    };
    // Supplies the new row that saveDeclared uses when the record is not already stored.
    how.newRow = [] { return LeagueTable::newRecord(dbLeague()); };
    return saveDeclared(action, how);
}

QString LeagueScreen::deletePrompt() const
{
    // The prompt starts with the league's name as currently typed, followed by a blank line.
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
    // The guard lives until the end of the method, covering both the clearing and the deselection.
    const ClearingGuard clearing;
    ClearEntry();
    clearListSelection();
}

}  // namespace velmora::screens
