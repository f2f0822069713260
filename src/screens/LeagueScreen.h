#pragma once

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::screens {

// frmLeague: the leagues, with address, president, telephone, the innings
// of a game and notes. The first screen of the program; it has no
// selection lists and starts afresh every time it is activated.
class LeagueScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit LeagueScreen(QWidget* parent = nullptr);

protected:
    void fillList() override { FillLeagueList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void clearClicked() override;

private:
    void FillLeagueList();

    QString LoadedLeagueName;  // the loaded league's name as it was when loaded

    QLineEdit* txtLeague;
};

}  // namespace velmora::screens
