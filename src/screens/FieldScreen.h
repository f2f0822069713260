#pragma once

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::screens {

// frmField: the playing fields of a league, with address and notes. The
// Schedule screen offers a league's fields for its games.
class FieldScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit FieldScreen(QWidget* parent = nullptr);

protected:
    void fillList() override { FillFieldList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void afterAction() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillFieldList();

    QString LoadedFieldName;  // the loaded field's name as it was when loaded

    QComboBox* cboLeagues;
    QLineEdit* txtField;
    QComboBox* cboState;
};

}  // namespace velmora::screens
