#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace velmora::store {
class RecordSet;
}

namespace velmora::shell {

// Puts the columns of a record into the boxes bound to them and back, in
// the way of QDataWidgetMapper: a text box, the notes box or a list shows a
// column's text, an option box its truth, and the three telephone boxes
// the parts of one stored number. What the binder puts in a box is the
// program's own doing, not the user's: while it fills one, the flag it was
// given is set, and the screen's edit tracking leaves it alone.
class ColumnBinder {
public:
    explicit ColumnBinder(bool& programmatic) : m_programmatic(programmatic) {}

    // control shows column; clearing puts whenCleared in it.
    void bind(QWidget* control, const QString& column, const QVariant& whenCleared = {});
    // The stored telephone number in three boxes.
    void bindTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension,
                       const QString& column);

    void load(const store::RecordSet& rs);
    void write(store::RecordSet& rs) const;
    void clear();
    // Every bound box, the telephone's three included, in the order bound.
    QList<QWidget*> controls() const;
    // The box bound to column (a telephone's "Prefix" or "Extension" part:
    // that box); null for a column bound to none.
    QWidget* boxOf(const QString& column, const QString& part = QString()) const;

    // The text a box shows (a list's current text); empty for other widgets.
    static QString textOf(const QWidget* control);

    // Filling a box as the program: the flag is set meanwhile.
    void setText(QLineEdit* w, const QString& text);
    void setText(QPlainTextEdit* w, const QString& text);
    void setComboText(QComboBox* w, const QString& text);
    void setChecked(QAbstractButton* w, bool on);

private:
    struct Binding {
        QWidget* control;
        QString column;
        QVariant whenCleared;
        QLineEdit* prefix = nullptr;     // telephone only
        QLineEdit* extension = nullptr;  // telephone only
    };
    bool& m_programmatic;
    QList<Binding> m_bindings;
};

}  // namespace velmora::shell
