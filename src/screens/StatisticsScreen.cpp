/*
 * Holds the shared base of the Batting, Pitching and Fielding screens. It builds a league, team
 * and game cascade whose steps filter by the earlier choices. It lays out rows in the fields grid
 * through a running row counter, so rows appear in the order the subclass adds them. Figure lists
 * are bound to columns and kept in creation order, and Enter moves through them. A row is stored
 * or deleted through store::runSave on the shared rsRecord, with its Date and Time taken from the
 * game text. The constructor creates the two label buttons because addImagesRow places them later.
 */
#include "screens/StatisticsScreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "screens/GameReview.h"
#include "screens/NumberImages.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "store/GameText.h"
#include "store/LeagueTable.h"
#include "store/ScheduleTable.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

using namespace velmora::domain;

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;

namespace {

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

ReviewKind reviewKindOf(store::StatisticsTable table)
{
    switch (table) {
    case store::StatisticsTable::Batting: return ReviewKind::Batting;
    case store::StatisticsTable::Pitching: return ReviewKind::Pitching;
    case store::StatisticsTable::Fielding: return ReviewKind::Fielding;
    }
    // Reached only by a value outside the three cases, which falls back to the batting review.
    return ReviewKind::Batting;
}

// Room between a figure list and the caption of the next column.
constexpr int kColumnGap = 22;

}  // namespace

// lblReset and lblReview are only created here, on the fields panel. addImagesRow puts them into
// its row later, so it relies on this constructor having run first.
StatisticsScreen::StatisticsScreen(int index, const QString& formName, const QString& heading,
                                   const QString& listName, const QString& helpForm,
                                   store::StatisticsTable table, QWidget* parent)
    : DataEntryScreen(index, formName, heading, listName, helpForm, parent), m_table(table)
{
    lblReset = new QPushButton(QStringLiteral("Reset Stats"), fieldsPanel());
    lblReset->setObjectName(QStringLiteral("lblReset"));
    lblReset->setAccessibleName(QStringLiteral("Reset Stats"));
    lblReset->setFlat(true);
    lblReset->setCursor(Qt::PointingHandCursor);
    connect(lblReset, &QPushButton::clicked, this, [this] { resetStats(); });

    lblReview = new QPushButton(QStringLiteral("Review Game"), fieldsPanel());
    lblReview->setObjectName(QStringLiteral("lblReview"));
    lblReview->setAccessibleName(QStringLiteral("Review Game"));
    lblReview->setFlat(true);
    lblReview->setCursor(Qt::PointingHandCursor);
    connect(lblReview, &QPushButton::clicked, this, [this] { reviewGame(); });

    // The two labels that act as buttons read on the screen's black ground;
    // disabled, they look disabled. Each has a style sheet of its own: one
    // over the whole screen would style its drop-down lists too (see
    // DataEntryScreen).
    for (QPushButton* b : {lblReset, lblReview})
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgb(255, 255, 0); background: transparent;"
            " border: 1px solid transparent; text-decoration: underline; padding: 2px 6px; }"
            "QPushButton:focus { border: 1px dotted white; }"
            "QPushButton:disabled { color: rgb(128, 128, 128); }"));
}

void StatisticsScreen::readableOnBlack(QWidget* w)
{
    // The caption white on the screen's black ground, grey when disabled;
    // the box or circle keeps its dark mark on a light ground.
    QPalette p = w->palette();
    // Active and Inactive both get a white caption, so the caption stays white when the window
    // loses focus.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    // Text and Base keep the indicator dark on light, whatever the caption colour is.
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    w->setPalette(p);
}

// --- the cascade -------------------------------------------------------------

void StatisticsScreen::addGameChain()
{
    // The league and the team share a row, the game has one of its own.
    setSelectionListsPerRow(2);
    SelectionStep& leagues = addSelectionStep(QStringLiteral("cboLeagues"), QStringLiteral("League Name"),
                                              [](const QStringList&) {
                                                  // The lambda gets the earlier selections:
                                                  // earlier.at(0) is the league and earlier.at(1) the
                                                  // team, in step order.
                                                  return store::LeagueTable::withPlayedGamesAndPlayers();
                                              });
    SelectionStep& teams = addSelectionStep(
        QStringLiteral("cboTeam"), QStringLiteral("Team Name"),
        [](const QStringList& earlier) { return store::TeamTable::withPlayersAndGames(earlier.at(0)); });
    SelectionStep& games = addSelectionStep(
        QStringLiteral("cboGame"), QStringLiteral("Game"), [](const QStringList& earlier) {
            return store::ScheduleTable::playedGamesOfTeam(earlier.at(0), earlier.at(1));
        });
    cboLeagues = leagues.list;
    cboTeam = teams.list;
    cboGame = games.list;
    // A game text runs to the opponent's name: the list takes its row and
    // shows it whole.
    giveSelectionListItsRow(cboGame);
    // The list is wide enough for 28 characters and never wider than 520 pixels, even for a long
    // opponent name.
    cboGame->setMinimumContentsLength(28);
    cboGame->setMaximumWidth(520);
}

QString StatisticsScreen::league() const
{
    return cboLeagues->currentText();
}

QString StatisticsScreen::team() const
{
    return cboTeam->currentText();
}

QString StatisticsScreen::game() const
{
    return cboGame->currentText();
}

bool StatisticsScreen::teamChosen() const
{
    // A team name of only spaces counts as no team chosen.
    return !team().trimmed().isEmpty();
}

bool StatisticsScreen::gameChosen() const
{
    return !game().trimmed().isEmpty();
}

// --- the record's controls ----------------------------------------------------

QComboBox* StatisticsScreen::addFigure(const QString& name, const QString& caption, const QString& column,
                                       int last)
{
    QComboBox* list = figureList(name, last);
    list->setAccessibleName(caption.trimmed());
    // A cleared record shows "00" in this list.
    bindColumn(list, column, QStringLiteral("00"));
    FigureDropRule::attach(list);
    // m_figures keeps creation order, which is the order figureLists() reports.
    m_figures << list;
    return list;
}

void StatisticsScreen::addRow(const QString& caption, QWidget* buddy, QWidget* box)
{
    fieldsGrid()->addWidget(label(caption, buddy), m_row, 0);
    fieldsGrid()->addWidget(box, m_row, 1);
    // Each row takes the next grid row, so rows stack in call order.
    ++m_row;
}

void StatisticsScreen::addRow(const QString& caption, QWidget* buddy, QLayout* boxes)
{
    fieldsGrid()->addWidget(label(caption, buddy), m_row, 0);
    fieldsGrid()->addLayout(boxes, m_row, 1);
    ++m_row;
}

void StatisticsScreen::addFigureGrid(const QList<QComboBox*>& lists, int columns)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    // This is the ceiling of lists over columns, with the lists filled down each column. For
    // example, 7 lists in 3 columns gives 3 rows: lists 0 to 2 go in column 0, 3 to 5 in column 1,
    // and 6 at row 0 of column 2.
    const int rows = (int(lists.size()) + columns - 1) / columns;
    for (int i = 0; i < lists.size(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        QLabel* caption = label(lists[i]->accessibleName(), lists[i]);
        if (column > 0)
            caption->setContentsMargins(kColumnGap - 10, 0, 0, 0);
        // Captions sit in the even grid columns and their lists in the odd column after them.
        grid->addWidget(caption, row, 2 * column);
        grid->addWidget(lists[i], row, 2 * column + 1, Qt::AlignLeft);
    }
    // The stretch column after the last list keeps the figures packed to the left.
    grid->setColumnStretch(2 * columns, 1);
    // The grid spans both columns of the fields, across caption and control.
    fieldsGrid()->addLayout(grid, m_row, 0, 1, 2);
    ++m_row;
}

void StatisticsScreen::addImagesRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    // These are the images for the digits 0 to 9. The stretch after them pushes the two label
    // buttons to the row's right end.
    for (int i = 0; i < 10; ++i)
        row->addWidget(new NumberImage(i, fieldsPanel()));
    row->addStretch(1);
    row->addWidget(lblReset);
    row->addSpacing(8);
    row->addWidget(lblReview);
    auto* caption = new QLabel(QStringLiteral("Drag and Drop "), fieldsPanel());
    fieldsGrid()->addWidget(caption, m_row, 0);
    fieldsGrid()->addLayout(row, m_row, 1);
    ++m_row;
}

void StatisticsScreen::addNotesRow()
{
    txtNotes = notesBox();
    bindColumn(txtNotes, QStringLiteral("Notes"));
    fieldsGrid()->addWidget(label(QStringLiteral("Notes"), txtNotes), m_row, 0, Qt::AlignTop);
    fieldsGrid()->addWidget(txtNotes, m_row, 1);
    // The notes row alone stretches, so it takes the spare height.
    fieldsGrid()->setRowStretch(m_row, 1);
    ++m_row;
    // Enter in the notes moves on (see eventFilter); the notes' own rule
    // keeps line breaks and tabs out of them.
    txtNotes->installEventFilter(this);
}

void StatisticsScreen::setEnterOrder(const QList<QWidget*>& order, QWidget* notesNext)
{
    for (int i = 0; i + 1 < order.size(); ++i) {
        // Each adjacent pair is linked for Enter and for Tab. The last control gets no Enter
        // target.
        plainBox(order[i], order[i + 1]);
        setTabOrder(order[i], order[i + 1]);
    }
    // Tab from the last control goes to the notes only if addNotesRow already ran. Otherwise
    // txtNotes is still null and this step is skipped.
    if (!order.isEmpty() && txtNotes)
        setTabOrder(order.last(), txtNotes);
    m_notesNext = notesNext;
}

bool StatisticsScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtNotes && txtNotes && e->type() == QEvent::KeyPress
        && isEnter(static_cast<QKeyEvent*>(e)->key())) {
        // With no notesNext, the focus stays in the notes.
        if (m_notesNext)
            m_notesNext->setFocus(Qt::OtherFocusReason);
        // The Enter key is consumed, so it never puts a line break into the notes.
        return true;
    }
    return DataEntryScreen::eventFilter(watched, e);
}

// --- the labels that act as buttons ---------------------------------------------

void StatisticsScreen::setLabelsEnabled(bool review, bool reset)
{
    lblReview->setEnabled(review);
    lblReset->setEnabled(reset);
}

void StatisticsScreen::resetValues(const QList<QComboBox*>& lists)
{
    bool changed = false;
    // Only lists that differ from "00" are set, so that a reset of an already cleared record
    // changes nothing.
    for (QComboBox* list : lists) {
        if (list->currentText() != QLatin1String("00")) {
            setComboText(list, QStringLiteral("00"));
            changed = true;
        }
    }
    if (!txtNotes->toPlainText().isEmpty()) {
        setText(txtNotes, QString());
        changed = true;
    }
    // No edit is marked when every list was already "00" and the notes were empty.
    if (changed)
        markEdit();
}

void StatisticsScreen::reviewGame()
{
    showGameReview(reviewKindOf(m_table), league(), team(), game(), this);
}

// --- checks and storing -----------------------------------------------------------

bool StatisticsScreen::storeRecord(Action action, const QString& player)
{
    // The game text is parsed once, before the save runs.
    const store::GameText when(game());
    const store::StoreResult stored = store::runSave(dbLeague(), [&] {
        if (action == Action::Add)
            rsRecord() = store::StatisticsTables::newRecord(dbLeague(), m_table);
        else
            rsRecord().edit();
        rsRecord().setValue(QStringLiteral("Team"), team());
        rsRecord().setValue(QStringLiteral("League"), league());
        rsRecord().setValue(QStringLiteral("Game"), game());
        rsRecord().setValue(QStringLiteral("Player"), player);
        writeBoundColumns(rsRecord());
        // The game's date and time, with the four-digit year of the game text.
        rsRecord().setValue(QStringLiteral("Date"), when.isValid() ? QVariant(when.dateValue()) : QVariant());
        rsRecord().setValue(QStringLiteral("Time"), when.isValid() ? QVariant(when.timeValue()) : QVariant());
        // The result of update() is what runSave reports back as the save's outcome.
        return rsRecord().update();
    }, {&rsRecord()});
    // On failure rsRecord is left open and not closed. It is closed only after a good save.
    if (!stored.ok()) {
        showSaveFailure(stored);
        return false;
    }
    rsRecord().close();
    return true;
}

bool StatisticsScreen::deleteRecord()
{
    // The delete runs through the same runner as a save, so a failure is reported in the same way.
    const store::StoreResult deleted = store::runSave(dbLeague(), [] { return rsRecord().deleteCurrent(); },
                                                          {&rsRecord()});
    if (!deleted.ok()) {
        showSaveFailure(deleted);
        return false;
    }
    rsRecord().close();
    return true;
}

QString StatisticsScreen::deletePromptFor(const QStringList& more) const
{
    // For example, with more = {"Smith"} the prompt reads "League", blank line, "Team", blank
    // line, "Game", blank line, "Smith", blank line, then the question.
    QString prompt = league() + QStringLiteral("\n\n") + team() + QStringLiteral("\n\n") + game()
                     + QStringLiteral("\n\n");
    for (const QString& part : more)
        prompt += part + QStringLiteral("\n\n");
    return prompt + QStringLiteral("Do you really wish to permanently DELETE this record ?");
}

}  // namespace velmora::screens
