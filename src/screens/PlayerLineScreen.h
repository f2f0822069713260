#pragma once

#include "screens/StatisticsScreen.h"

class QLabel;

namespace velmora::shell {
class ValueLabel;
}

namespace velmora::screens {

// The Batting and Pitching screens: one line of figures per player and
// game. After the league, team and game the record list lstPlayer holds the
// team's roster; picking a player shows his stored line (Update, Delete) or
// zeroes (Add). After a save, a delete or "Clear" the league, team and game
// stay chosen, so one game's players are entered one after another.
class PlayerLineScreen : public StatisticsScreen {
    Q_OBJECT
public:
    // The name of the player shown (lblPlayer); empty when none is.
    QString shownPlayer() const;

protected:
    PlayerLineScreen(int index, const QString& formName, const QString& heading, const QString& helpForm,
                     store::StatisticsTable table, QWidget* parent = nullptr);

    void ClearEntry() override;
    void fillList() override { FillPlayerList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void clearClicked() override;

    // --- what each of the two screens supplies ---
    // The checks of the shown line, in order.
    virtual domain::StatisticsCheck checkLine() const = 0;
    // The figures cboStats(0) .. , for the focus of a failed check.
    virtual QList<QComboBox*> statsLists() const = 0;
    // Whether ClearEntry keeps the figures' enabled state while a team is
    // chosen (Batting) or always disables them (Pitching).
    virtual bool keepsFieldsWithTeam() const = 0;
    // Whether "Reset Stats" ends enabled after "Clear" (Pitching).
    virtual bool resetOnAfterClear() const = 0;

    // The caption "Player" and lblPlayer, the first row of the fields, with
    // `beside` at the row's end.
    void addPlayerRow(const QList<QWidget*>& beside = {});
    void FillPlayerList();
    // The figures and the notes: enabled when a player is shown.
    QList<QWidget*> lineFields() const;

    shell::ValueLabel* lblPlayer = nullptr;
};

}  // namespace velmora::screens
