#include "screens/FieldScreen.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/ModCommon.h"
#include "store/FieldTable.h"
#include "store/LeagueTable.h"

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::FieldTable;
using store::LeagueTable;

FieldScreen::FieldScreen(QWidget* parent)
    : DataEntryScreen(shell::kFields, QStringLiteral("frmField"), QStringLiteral("Field Information"),
                      QStringLiteral("lstFields"), QStringLiteral("frmHelpField"), parent)
{
    // The league decides what the record list holds; it is not part of the
    // record, so choosing one is not an edit.
    SelectionStep& league = addSelectionStep(QStringLiteral("cboLeagues"), QStringLiteral("League Name"),
                                             [](const QStringList&) { return LeagueTable::all(); });
    cboLeagues = league.list;

    using F = shell::FieldDecl;
    declareFields(FieldTable::kTable,
                  {F::nameOf("txtField", "Field Name", "Field").mustHave(),
                   F::text("txtAddress1", "Field Address", "Address1"),
                   F::secondLine("txtAddress2", "Field Address line 2", "Address2"),
                   F::text("txtCity", "City", "City").mustHave(),
                   F::state().mustHave(),
                   F::notes()});
    txtField = field<QLineEdit>("txtField");
    cboState = field<QComboBox>("cboState");

    // The fields keep what was typed before a league was chosen: it can be
    // added for the league once a further edit turns Add on.
    league.clearsEntry = false;
    league.clearOn = false;
    league.enable = boundControls();
    league.focus = txtField;

    // Installed after the key rule, so it sees every key, Enter included.
    cboState->installEventFilter(this);
    if (cboState->lineEdit())
        cboState->lineEdit()->installEventFilter(this);
}

bool FieldScreen::eventFilter(QObject* watched, QEvent* e)
{
    // Typing a state makes a new field addable; only choosing one from the
    // list is an edit of the record. Keys that type nothing (Tab, Escape,
    // arrows, function keys) do not count.
    if (e->type() == QEvent::KeyPress && (watched == cboState || watched == cboState->lineEdit())
        && !isOn(Action::Update)) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString typed = key->text();
        if (key->key() == Qt::Key_Backspace || (!typed.isEmpty() && typed.at(0).isPrint()))
            actionButton(Action::Add)->setEnabled(true);
    }
    return DataEntryScreen::eventFilter(watched, e);
}

void FieldScreen::FillFieldList()
{
    fillDeclaredList(FieldTable::ofLeague(cboLeagues->currentText()));
}

void FieldScreen::loadRecord(const QString& text)
{
    if (!showRecord(FieldTable::load(dbLeague(), cboLeagues->currentText(), text)))
        return;
    LoadedFieldName = text;
    setComboText(cboLeagues, rsRecord().text(QStringLiteral("League")));
    cboLeagues->setEnabled(false);
    setButtons(false, true, true, true);
    txtField->setFocus();
}

bool FieldScreen::SaveRecord(Action action)
{
    // Deleting: the store removes the league's games on this field, both
    // rows of each, with their statistics. Renaming: the league's games on
    // it follow.
    DeclaredSave how;
    how.first = [this](Action a) {
        // "Park" and "park" are one field, also in a file made before the
        // engine itself refused them.
        return FieldTable::refuseNameVariant(dbLeague(), cboLeagues->currentText(), txtField->text(),
                                             a == Action::Update ? LoadedFieldName : QString());
    };
    how.newRow = [] { return FieldTable::newRecord(dbLeague()); };
    how.columns = [this](store::RecordSet& row) {
        row.setValue(QStringLiteral("League"), cboLeagues->currentText());
    };
    return saveDeclared(action, how);
}

QString FieldScreen::deletePrompt() const
{
    return cboLeagues->currentText() + QStringLiteral("\n\n") + txtField->text()
           + QStringLiteral(
               "\n\n"
               "If you permanently DELETE this record all\n"
               "Schedules, Batting, Pitching, and Fielding records \n"
               "associated with this Field will also be permanently deleted.\n"
               "\n"
               "Do you really wish to delete this record ?");
}

void FieldScreen::afterAction()
{
    if (txtField->text().isEmpty())
        txtField->setFocus();
}

}  // namespace velmora::screens
