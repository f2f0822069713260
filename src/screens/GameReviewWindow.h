#pragma once

#include <QList>

#include "domain/ReviewRules.h"
#include "shell/OverScreenWindow.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace velmora::screens {

// A game review window: the figures of one team's game added up beside the
// game's result, and the problems the review rules find. It only shows what
// the rules give; "Close" is its one control.
class GameReviewWindow : public shell::OverScreenWindow {
    Q_OBJECT
public:
    GameReviewWindow(const domain::ReviewRules::Review& review, QWidget* over);

    QPushButton* closeButton() const { return m_close; }

private:
    QLabel* addLabel(const QString& objectName, const QString& text,
                     const QString& accessibleName);
    void addTotals(QGridLayout* grid, const domain::ReviewRules::Review& review);

    QPushButton* m_close = nullptr;
};

}  // namespace velmora::screens
