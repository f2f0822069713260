#pragma once

#include <QComboBox>

namespace velmora::shell {

// A drop-down list of fixed entries (innings, figures, months, days,
// positions): as wide as its widest entry with the room of a figure on
// either side, in whatever font the user has chosen, so that no entry is
// ever shown cut.
class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize withRoom(QSize size) const;
};

}  // namespace velmora::shell
