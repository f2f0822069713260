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
    txtLeague = field<QLineEdit>("txtLeague");
    field<QLineEdit>("txtZipCode")->setMaximumWidth(80);
}

void LeagueScreen::FillLeagueList()
{
    if (!SizesLoaded) {
        applyColumnSizes();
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
    rsRecord() = LeagueTable::load(dbLeague(), text);
    if (rsRecord().eof()) {
        rsRecord().close();
        return;
    }
    LoadedLeagueName = text;
    setButtons(false, true, true, true);
    loadBoundColumns(rsRecord());
    RecordChanged = false;
    txtLeague->setFocus();
}

bool LeagueScreen::SaveRecord(Action action)
{
    // A refused deletion leaves the league on the screen.
    if (action == Action::Delete)
        return finishSave(store::runSave(dbLeague(), [] { return rsRecord().deleteCurrent(); }));
    if (QWidget* missing = firstMissingField()) {
        ShowRequiredMessage(missing);
        return false;
    }

    const store::StoreResult stored = store::runSave(dbLeague(), [&] {
        // "Western" and "western" are one league, also in a file made before
        // the engine itself refused them.
        if (const store::StoreResult clash = LeagueTable::refuseNameVariant(
                dbLeague(), txtLeague->text(), action == Action::Update ? LoadedLeagueName : QString());
            !clash.ok())
            return clash;
        if (action == Action::Add)
            rsRecord() = LeagueTable::newRecord(dbLeague());
        else
            rsRecord().edit();
        writeBoundColumns(rsRecord());
        return rsRecord().update();
    });
    return finishSave(stored);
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
    const ClearingGuard clearing;
    ClearEntry();
    clearListSelection();
}

}  // namespace velmora::screens
