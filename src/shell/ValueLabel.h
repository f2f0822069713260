#pragma once

#include <QLabel>

namespace velmora::shell {

// A label that shows a value of the record (the loaded player, the picked
// game) beside its caption. Its accessible name stays the caption; what it
// shows is its accessible value and description, so a screen reader says
// both ("Player", "Cobb, Ty"), and a change of the value is announced.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(const QString& caption, QWidget* parent = nullptr);

    // Shows a value (plain text) and tells assistive tools of the change.
    void setText(const QString& text);
    void clear() { setText(QString()); }
};

}  // namespace velmora::shell
