#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "domain/StatisticsRules.h"
#include "shell/DataEntryScreen.h"
#include "store/StatisticsTables.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora::screens {

// What the Batting, Pitching and Fielding screens share: the league, team
// and game lists (only games with a result are offered), the figure lists
// with their captions and the number images that can be dropped on them,
// "Reset Stats" and "Review Game", the notes, Enter moving through the
// figures, and the storing and deleting of a row with its Date and Time
// taken from the game text. An edit never turns Add on: Add is set only by
// picking a player (Fielding: choosing a player or a position).
class StatisticsScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    // Every figure list, in the order Enter moves through them.
    const QList<QComboBox*>& figureLists() const { return m_figures; }
    QPushButton* resetButton() const { return lblReset; }
    QPushButton* reviewButton() const { return lblReview; }

protected:
    StatisticsScreen(int index, const QString& formName, const QString& heading, const QString& listName,
                     const QString& helpForm, store::StatisticsTable table, QWidget* parent = nullptr);

    bool editTurnsOnAdd() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* e) override;

    // --- the cascade ---
    // Adds cboLeagues ("League Name": leagues with a team that has players
    // and a game with a result), cboTeam ("Team Name": the league's teams
    // with players and a scheduled game) and cboGame ("Game": the team's
    // games with a result, earliest first). The screen completes the steps.
    void addGameChain();
    QString league() const;
    QString team() const;
    QString game() const;
    bool teamChosen() const;
    bool gameChosen() const;

    // --- the record's controls, laid out row by row ---
    // A figure list "00" .. last, with its caption (also its accessible
    // name), bound to its column ("00" when cleared), taking the number
    // images. Figures are listed in figureLists() in the order made.
    QComboBox* addFigure(const QString& name, const QString& caption, const QString& column, int last);
    // A row of the fields: a caption and a control or several.
    void addRow(const QString& caption, QWidget* buddy, QWidget* box);
    void addRow(const QString& caption, QWidget* buddy, QLayout* boxes);
    // The figure lists in `columns` columns of captions and lists, filled
    // down each column first, on a row of their own across the fields.
    void addFigureGrid(const QList<QComboBox*>& lists, int columns);
    // The caption "Drag and Drop " with the ten number images, and "Reset
    // Stats" and "Review Game" at the row's end.
    void addImagesRow();
    // txtNotes (bound to Notes) under the caption "Notes", taking the room
    // left over.
    void addNotesRow();
    // Enter moves the focus along `order` (nothing on the last); Enter in the
    // notes moves it to notesNext. Tab follows the same order.
    void setEnterOrder(const QList<QWidget*>& order, QWidget* notesNext);

    // An option button or a check box readable on the screen's black ground.
    static void readableOnBlack(QWidget* w);

    // --- the labels that act as buttons ---
    void setLabelsEnabled(bool review, bool reset);
    // "Reset Stats": the screen's own choice of figures.
    virtual void resetStats() = 0;
    // Sets each list to "00" and empties the notes; when any value changed,
    // that is an edit of the record.
    void resetValues(const QList<QComboBox*>& lists);
    // "Review Game": the review window of this screen's figures for the
    // chosen game, over the screen.
    void reviewGame();

    // --- checks and storing ---
    // Stores the row through the save runner: for Add a new row, for Update
    // the loaded one (rsRecord); writes Team, League, Game, the player, the
    // bound columns, what `more` adds, and Date and Time from the game text.
    // On a failure shows it (showSaveFailure) and returns false, with
    // nothing written and the screen as it was.
    bool storeRecord(Action action, const QString& player);
    // Deletes the loaded row (rsRecord) through the save runner; a failure
    // is shown and the record stays.
    bool deleteRecord();
    // The delete confirmation: the league, team and game, then each of
    // `more`, each followed by a blank line, then the question.
    QString deletePromptFor(const QStringList& more) const;

    store::StatisticsTable m_table;
    QComboBox* cboLeagues = nullptr;
    QComboBox* cboTeam = nullptr;
    QComboBox* cboGame = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* lblReset = nullptr;
    QPushButton* lblReview = nullptr;

private:
    QList<QComboBox*> m_figures;
    QWidget* m_notesNext = nullptr;
    int m_row = 0;
};

}  // namespace velmora::screens
