#include "screens/FieldScreen.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QEvent>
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

namespace {
const QString kTable = QStringLiteral("tbFields");
}

FieldScreen::FieldScreen(QWidget* parent)
    : DataEntryScreen(shell::kFields, QStringLiteral("frmField"), QStringLiteral("Field Information"),
                      QStringLiteral("lstFields"), QStringLiteral("frmHelpField"), parent)
{
    // The league decides what the record list holds; it is not part of the
    // record, so choosing one is not an edit.
    cboLeagues = selectionList(QStringLiteral("cboLeagues"), QStringLiteral("League Name"));
    connect(cboLeagues, &QComboBox::activated, this, &FieldScreen::leagueChosen);

    txtField = lineEdit(QStringLiteral("txtField"));
    txtAddress1 = lineEdit(QStringLiteral("txtAddress1"));
    txtAddress2 = lineEdit(QStringLiteral("txtAddress2"));
    txtCity = lineEdit(QStringLiteral("txtCity"));
    cboState = comboBox(QStringLiteral("cboState"), true);
    trackEdits(cboState);
    txtNotes = notesBox();
    txtAddress2->setAccessibleName(QStringLiteral("Field Address line 2"));

    QGridLayout* g = fieldsGrid();
    int row = 0;
    g->addWidget(label(QStringLiteral("Field Name"), txtField), row, 0);
    g->addWidget(txtField, row++, 1);
    g->addWidget(label(QStringLiteral("Field Address"), txtAddress1), row, 0);
    g->addWidget(txtAddress1, row++, 1);
    g->addWidget(txtAddress2, row++, 1);
    g->addWidget(label(QStringLiteral("City"), txtCity), row, 0);
    g->addWidget(txtCity, row++, 1);
    g->addWidget(label(QStringLiteral("State or Country"), cboState), row, 0);
    g->addWidget(cboState, row++, 1);
    g->addWidget(label(QStringLiteral("Notes"), txtNotes), row, 0, Qt::AlignTop);
    g->addWidget(txtNotes, row++, 1);
    g->setColumnStretch(1, 1);

    bindColumn(txtField, QStringLiteral("Field"));
    bindColumn(txtAddress1, QStringLiteral("Address1"));
    bindColumn(txtAddress2, QStringLiteral("Address2"));
    bindColumn(txtCity, QStringLiteral("City"));
    bindColumn(cboState, QStringLiteral("State"));
    bindColumn(txtNotes, QStringLiteral("Notes"));

    nameBox(txtField, txtAddress1);
    plainBox(txtAddress1, txtAddress2);
    plainBox(txtAddress2, txtCity);
    plainBox(txtCity, cboState);
    plainBox(cboState, txtNotes);
    // Installed after the key rule, so it sees every key, Enter included.
    cboState->installEventFilter(this);
    if (cboState->lineEdit())
        cboState->lineEdit()->installEventFilter(this);

    setTabOrder(cboLeagues, txtField);
    setTabOrder(txtField, txtAddress1);
    setTabOrder(txtAddress1, txtAddress2);
    setTabOrder(txtAddress2, txtCity);
    setTabOrder(txtCity, cboState);
    setTabOrder(cboState, txtNotes);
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

void FieldScreen::startFresh()
{
    ClearEntry();
    fillStates(cboState);
    fillCombo(cboLeagues, QStringLiteral("SELECT League FROM tbLeague ORDER BY League"),
              QStringLiteral("League"));
    FillFieldList();
}

void FieldScreen::FillFieldList()
{
    if (!SizesLoaded) {
        setMaxLength(txtField, kTable, QStringLiteral("Field"));
        setMaxLength(txtAddress1, kTable, QStringLiteral("Address1"));
        setMaxLength(txtAddress2, kTable, QStringLiteral("Address2"));
        setMaxLength(txtCity, kTable, QStringLiteral("City"));
        cboLeagues->setFocus();
        SizesLoaded = true;
    }
    fillRecordList(QStringLiteral("SELECT Field FROM tbFields WHERE League = ? ORDER BY Field"),
                   QStringLiteral("Field"), {cboLeagues->currentText()});
    setButtons(false, false, false, false);
}

void FieldScreen::ClearEntry()
{
    clearBoundColumns();
    if (!leagueIsChosen()) {
        setButtons(false, false, false, false);
        setBoundFieldsEnabled(false);
    }
    shell::modCommon::EnableNavigation(shell::kFields);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    RecordChanged = false;
}

void FieldScreen::leagueChosen(int index)
{
    if (index < 0 || cboLeagues->itemText(index).trimmed().isEmpty())
        return;
    // The fields keep what was typed: it can be added for the chosen league
    // once a further edit turns Add on.
    setBoundFieldsEnabled(true);
    FillFieldList();
    txtField->setFocus();
}

void FieldScreen::loadRecord(const QString& text)
{
    rsRecord = RecordSet::dynaset(dbLeague(), kTable, QStringLiteral("WHERE League = ? AND Field = ?"),
                                  {cboLeagues->currentText(), text});
    if (rsRecord.eof()) {
        rsRecord.close();
        return;
    }
    setComboText(cboLeagues, rsRecord.text(QStringLiteral("League")));
    loadBoundColumns(rsRecord);
    RecordChanged = false;
    cboLeagues->setEnabled(false);
    setButtons(false, true, true, true);
    txtField->setFocus();
}

void FieldScreen::SaveRecord(Action action)
{
    if (action == Action::Delete) {
        // The store removes the league's games on this field, both rows of
        // each, with their statistics.
        const store::StoreResult deleted =
            store::runSave(dbLeague(), [] { return rsRecord.deleteCurrent(); });
        if (!deleted.ok())
            return showSaveFailure(deleted);
        rsRecord.close();
        ClearEntry();
        return;
    }
    if (txtField->text().trimmed().isEmpty())
        return ShowRequiredMessage(txtField);
    if (txtCity->text().trimmed().isEmpty())
        return ShowRequiredMessage(txtCity);
    if (cboState->currentText().trimmed().isEmpty())
        return ShowRequiredMessage(cboState);

    const store::StoreResult stored = store::runSave(dbLeague(), [&] {
        if (action == Action::Add)
            rsRecord = RecordSet::newRow(dbLeague(), kTable);
        else
            rsRecord.edit();
        // A changed name renames the field; the league's games on it follow.
        rsRecord.setValue(QStringLiteral("League"), cboLeagues->currentText());
        writeBoundColumns(rsRecord);
        return rsRecord.update();
    });
    if (!stored.ok())
        return showSaveFailure(stored);
    rsRecord.close();
    ClearEntry();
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
