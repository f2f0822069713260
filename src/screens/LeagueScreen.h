#pragma once

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::screens {

// frmLeague: the leagues, with address, president, telephone, the innings
// of a game and notes. The first screen of the program.
class LeagueScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit LeagueScreen(QWidget* parent = nullptr);

protected:
    void startFresh() override;
    void ClearEntry() override;
    void fillList() override { FillLeagueList(); }
    void SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void clearClicked() override;

private:
    void FillLeagueList();

    QLineEdit* txtLeague;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtCity;
    QComboBox* cboState;
    QLineEdit* txtZipCode;
    QLineEdit* txtPresident;
    QLineEdit* txtAreaCode;
    QLineEdit* txtPrefix;
    QLineEdit* txtExtension;
    QComboBox* cboInnings;
    QPlainTextEdit* txtNotes;
};

}  // namespace velmora::screens
