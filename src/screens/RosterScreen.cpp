#include "screens/RosterScreen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/RosterRules.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "store/Transaction.h"

namespace velmora::screens {

using shell::modCommon::rsRecord;
using shell::modCommon::rsWork;
using store::RecordSet;

namespace {

const QString kTable = QStringLiteral("tbRoster");

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys that type something (the ones that reach a box as a character);
// Tab only moves between controls.
bool typesSomething(const QKeyEvent* e)
{
    return !e->text().isEmpty() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab;
}

}  // namespace

RosterScreen::RosterScreen(QWidget* parent)
    : DataEntryScreen(shell::kRosters, QStringLiteral("frmRoster"), QStringLiteral("Roster Information"),
                      QStringLiteral("lstPlayer"), QStringLiteral("frmHelpRoster"), parent)
{
    // The selection lists decide what the record list holds; choosing in
    // them starts a new entry cycle and is not an edit of the record.
    cboLeagues = selectionList(QStringLiteral("cboLeagues"), QStringLiteral("League Name"));
    cboTeam = selectionList(QStringLiteral("cboTeam"), QStringLiteral("Team Name"));
    connect(cboLeagues, &QComboBox::activated, this, &RosterScreen::onLeagueChosen);
    connect(cboTeam, &QComboBox::activated, this, &RosterScreen::onTeamChosen);

    txtFirstName = lineEdit(QStringLiteral("txtFirstName"));
    txtInitial = lineEdit(QStringLiteral("txtInitial"));
    txtLastName = lineEdit(QStringLiteral("txtLastName"));
    txtBirthYear = lineEdit(QStringLiteral("txtBirthYear"));
    cboBirthMonth = comboBox(QStringLiteral("cboBirthMonth"));
    cboBirthMonth->addItems(RosterRules::monthNames());
    cboBirthMonth->setCurrentIndex(-1);
    trackEdits(cboBirthMonth);
    connect(cboBirthMonth, &QComboBox::activated, this, [this] { fillBirthDays(); });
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
    cboState = comboBox(QStringLiteral("cboState"), true);
    trackEdits(cboState);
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

    txtNumber->setMaximumWidth(50);
    for (QLineEdit* w : {txtBirthYear, txtInitial})
        w->setMaximumWidth(60);
    txtZipCode->setMaximumWidth(80);
    cboBirthMonth->setMinimumWidth(80);
    cboBirthDay->setMinimumWidth(70);
    cboMainPos->setMinimumWidth(170);

    QGridLayout* g = fieldsGrid();
    int row = 0;
    auto* name = new QHBoxLayout;
    name->addWidget(txtFirstName, 3);
    name->addWidget(label(QStringLiteral("Initial"), txtInitial));
    name->addWidget(txtInitial, 1);
    name->addWidget(label(QStringLiteral("Last "), txtLastName));
    name->addWidget(txtLastName, 4);
    g->addWidget(label(QStringLiteral("Name/First"), txtFirstName), row, 0);
    g->addLayout(name, row++, 1);

    auto* birth = new QHBoxLayout;
    birth->addWidget(label(QStringLiteral("Year"), txtBirthYear));
    birth->addWidget(txtBirthYear);
    birth->addSpacing(12);
    birth->addWidget(label(QStringLiteral("Month"), cboBirthMonth));
    birth->addWidget(cboBirthMonth);
    birth->addSpacing(12);
    birth->addWidget(label(QStringLiteral("Day"), cboBirthDay));
    birth->addWidget(cboBirthDay);
    birth->addStretch(1);
    g->addWidget(label(QStringLiteral("Birth Date"), nullptr), row, 0);
    g->addLayout(birth, row++, 1);

    auto* position = new QHBoxLayout;
    position->addWidget(cboMainPos);
    position->addSpacing(12);
    position->addWidget(label(QStringLiteral("Number"), txtNumber));
    position->addWidget(txtNumber);
    position->addStretch(1);
    g->addWidget(label(QStringLiteral("Main Position"), cboMainPos), row, 0);
    g->addLayout(position, row++, 1);

    g->addWidget(label(QStringLiteral("Address"), txtAddress1), row, 0);
    g->addWidget(txtAddress1, row++, 1);
    g->addWidget(txtAddress2, row++, 1);
    g->addWidget(label(QStringLiteral("City"), txtCity), row, 0);
    g->addWidget(txtCity, row++, 1);
    g->addWidget(label(QStringLiteral("State"), cboState), row, 0);
    g->addWidget(cboState, row++, 1);
    g->addWidget(label(QStringLiteral("Zip Code"), txtZipCode), row, 0);
    g->addWidget(txtZipCode, row++, 1, Qt::AlignLeft);
    addTelephoneRow(row++, txtAreaCode, txtPrefix, txtExtension);
    g->addWidget(label(QStringLiteral("Notes"), txtNotes), row, 0, Qt::AlignTop);
    g->addWidget(txtNotes, row++, 1);
    g->setColumnStretch(1, 1);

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

    nameBox(txtFirstName, txtInitial);
    nameBox(txtInitial, txtLastName);
    nameBox(txtLastName, txtBirthYear);
    digitBox(txtBirthYear, 4, cboBirthMonth);
    // Installed after the digit rule, so it sees each key first: any key in
    // the year box opens the month list afresh before the digit rule runs.
    txtBirthYear->installEventFilter(this);
    // Enter and every other typed key in the month list are handled here.
    cboBirthMonth->installEventFilter(this);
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

void RosterScreen::startFresh()
{
    ClearEntry();
    fillStates(cboState);
    fillLeagues();
    FillPlayerList();
}

void RosterScreen::fillLeagues()
{
    // Only a league with teams can hold players.
    const bool was = m_programmatic;
    m_programmatic = true;
    cboTeam->clear();
    m_programmatic = was;
    fillCombo(cboLeagues,
              QStringLiteral("SELECT League FROM tbLeague WHERE EXISTS "
                             "(SELECT 1 FROM tbTeam WHERE tbTeam.League = tbLeague.League) "
                             "ORDER BY League"),
              QStringLiteral("League"));
}

void RosterScreen::FillPlayerList()
{
    if (!SizesLoaded) {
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
    fillRecordList(QStringLiteral("SELECT Player FROM tbRoster WHERE League = ? AND Team = ? "
                                  "ORDER BY Player"),
                   QStringLiteral("Player"), {cboLeagues->currentText(), cboTeam->currentText()});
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

void RosterScreen::onLeagueChosen(int index)
{
    if (cboLeagues->itemText(index).trimmed().isEmpty())
        return;
    recordList()->clear();
    // The list offers the teams; none is chosen yet.
    fillCombo(cboTeam, QStringLiteral("SELECT Team FROM tbTeam WHERE League = ? ORDER BY Team"),
              QStringLiteral("Team"), {cboLeagues->itemText(index)});
    ClearEntry();
    cboLeagues->setEnabled(false);
    cboTeam->setEnabled(true);
    // "Clear" takes the user back to the league choice.
    setButtons(false, false, false, true);
    cboTeam->setFocus();
}

void RosterScreen::onTeamChosen(int index)
{
    if (cboTeam->itemText(index).trimmed().isEmpty())
        return;
    // The birth month and day wait for a year to be typed.
    for (QWidget* w : recordFields())
        if (w != cboBirthMonth && w != cboBirthDay)
            w->setEnabled(true);
    FillPlayerList();
    cboTeam->setEnabled(false);
    actionButton(Action::Clear)->setEnabled(true);
    txtFirstName->setFocus();
}

void RosterScreen::fillBirthDays()
{
    const bool was = m_programmatic;
    m_programmatic = true;
    cboBirthDay->setEnabled(true);
    cboBirthDay->clear();
    cboBirthDay->addItems(RosterRules::daysOfMonth(cboBirthMonth->currentText(), txtBirthYear->text()));
    cboBirthDay->setCurrentIndex(-1);
    m_programmatic = was;
}

bool RosterScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == txtBirthYear && typesSomething(key)) {
            // A new year calls for the month to be chosen again.
            cboBirthMonth->setEnabled(true);
            setComboText(cboBirthMonth, QString());
            return false;  // the digit rule filters the key itself
        }
        if (watched == cboBirthMonth && !m_monthKeyForwarding) {
            if (isEnter(key->key())) {
                (cboBirthDay->isEnabled() ? static_cast<QWidget*>(cboBirthDay) : cboMainPos)
                    ->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (typesSomething(key)) {
                // A letter still picks its month; then, as for any other key,
                // the focus moves on to the main position.
                if (key->text().at(0).isLetter()) {
                    m_monthKeyForwarding = true;
                    QCoreApplication::sendEvent(cboBirthMonth, key);
                    m_monthKeyForwarding = false;
                }
                cboMainPos->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return DataEntryScreen::eventFilter(watched, e);
}

void RosterScreen::loadRecord(const QString& text)
{
    LoadedPlayerName = text;
    rsRecord = RecordSet::dynaset(shell::modCommon::dbLeague(), kTable,
                                  QStringLiteral("WHERE League = ? AND Team = ? AND Player = ?"),
                                  {cboLeagues->currentText(), cboTeam->currentText(), text});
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
        fillBirthDays();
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

void RosterScreen::SaveRecord(Action action)
{
    if (action == Action::Delete) {
        // The player's batting, pitching and fielding rows go with him. A
        // refused deletion leaves the player on the screen.
        const store::StoreResult deleted = store::runSave(
            shell::modCommon::dbLeague(), [] { return rsRecord.deleteCurrent(); });
        if (!deleted.ok())
            return showSaveFailure(deleted);
        rsRecord.close();
        ClearEntry();
        return;
    }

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
    const RosterRules::Check check = RosterRules::check(entry);
    if (!check.ok()) {
        QWidget* control = nullptr;
        switch (check.field) {
        case RosterRules::Field::None: break;
        case RosterRules::Field::FirstName: control = txtFirstName; break;
        case RosterRules::Field::LastName: control = txtLastName; break;
        case RosterRules::Field::BirthMonth: control = cboBirthMonth; break;
        case RosterRules::Field::BirthDay: control = cboBirthDay; break;
        case RosterRules::Field::MainPos: control = cboMainPos; break;
        case RosterRules::Field::ZipCode: control = txtZipCode; break;
        case RosterRules::Field::AreaCode: control = txtAreaCode; break;
        case RosterRules::Field::Prefix: control = txtPrefix; break;
        case RosterRules::Field::Extension: control = txtExtension; break;
        case RosterRules::Field::BirthYear: control = txtBirthYear; break;
        }
        switch (check.problem) {
        case RosterRules::Problem::None: break;
        case RosterRules::Problem::Required: ShowRequiredMessage(control); break;
        case RosterRules::Problem::Length: ShowLengthMessage(control, check.length); break;
        case RosterRules::Problem::BirthYearRange:
            shell::showMessage(QStringLiteral("Birth year must be between\nthe years 1850 and 2050 ...."),
                               shell::MessageIcon::Information);
            control->setFocus(Qt::OtherFocusReason);
            break;
        }
        return;
    }

    const store::StoreResult stored = store::runSave(shell::modCommon::dbLeague(), [&] {
        if (action == Action::Add)
            rsRecord = RecordSet::newRow(shell::modCommon::dbLeague(), kTable);
        else
            rsRecord.edit();
        // Changing a name part changes the key; the player's statistics rows
        // follow it through the store's relationships.
        rsRecord.setValue(QStringLiteral("Player"),
                          RosterRules::composePlayerName(txtLastName->text(), txtFirstName->text(),
                                                         txtInitial->text()));
        rsRecord.setValue(QStringLiteral("Team"), cboTeam->currentText());
        rsRecord.setValue(QStringLiteral("League"), cboLeagues->currentText());
        writeBoundColumns(rsRecord);
        rsRecord.setValue(QStringLiteral("BirthMonth"), cboBirthMonth->currentText());
        rsRecord.setValue(QStringLiteral("BirthDay"), cboBirthDay->currentText());
        rsRecord.setValue(QStringLiteral("BirthYear"), txtBirthYear->text());
        return rsRecord.update();
    });
    if (!stored.ok())
        return showSaveFailure(stored);
    rsRecord.close();
    ClearEntry();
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
