/*
 * Moves values between a record set and the boxes bound to its columns, in the order bound: load
 * fills the boxes, write stores them back, and clear puts each box's cleared value in. Every box
 * is filled through setText, setComboText or setChecked, which hold the shared programmatic flag
 * up with a Programmatic guard, so edit tracking that reads the flag ignores the binder's own
 * changes. A telephone binding keeps its area code box as the control and the other two as prefix
 * and extension; its one column holds the whole number, split on load and joined on write.
 */
#include "shell/ColumnBinder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "domain/Telephone.h"
#include "store/RecordSet.h"

namespace velmora::shell {

namespace {

// Sets the flag for as long as it lives, and puts back what it was.
class Programmatic {
public:
    // The old value is saved, so nested guards unwind right: an inner guard puts back true, and
    // only the outermost puts back false.
    explicit Programmatic(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Programmatic() { m_flag = m_was; }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

}  // namespace

// Bindings are not checked for duplicates: a column bound twice loads into both boxes and is
// written from both, the later box last.
void ColumnBinder::bind(QWidget* control, const QString& column, const QVariant& whenCleared)
{
    m_bindings.append({control, column, whenCleared});
}

void ColumnBinder::bindTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension,
                                 const QString& column)
{
    m_bindings.append({areaCode, column, {}, prefix, extension});
}

// Only line edits, plain text edits and lists give text; a check box gives none, so write stores
// buttons through their own branch.
QString ColumnBinder::textOf(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* n = qobject_cast<const QPlainTextEdit*>(control))
        return n->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    return {};
}

void ColumnBinder::load(const store::RecordSet& rs)
{
    for (const Binding& b : std::as_const(m_bindings)) {
        const QVariant value = rs.value(b.column);
        // Only bindTelephone sets prefix, so it marks a telephone binding, whose control is then
        // known to be a QLineEdit.
        if (b.prefix) {
            const domain::TelephoneParts phone = domain::splitTelephone(value.toString());
            setText(static_cast<QLineEdit*>(b.control), phone.areaCode);
            setText(b.prefix, phone.prefix);
            setText(b.extension, phone.extension);
        } else if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            setText(e, value.toString());
        } else if (auto* n = qobject_cast<QPlainTextEdit*>(b.control)) {
            setText(n, value.toString());
        } else if (auto* c = qobject_cast<QComboBox*>(b.control)) {
            // A fixed list shows the stored text only when an entry matches it exactly; an
            // editable one shows it anyway.
            setComboText(c, value.toString());
        } else if (auto* button = qobject_cast<QAbstractButton*>(b.control)) {
            // An option or check box takes the column's truth.
            setChecked(button, value.toBool());
        }
    }
}

void ColumnBinder::write(store::RecordSet& rs) const
{
    for (const Binding& b : m_bindings) {
        if (b.prefix)
            rs.setValue(b.column,
                        domain::joinTelephone(textOf(b.control), b.prefix->text(), b.extension->text()));
        else if (auto* button = qobject_cast<const QAbstractButton*>(b.control))
            rs.setValue(b.column, int(button->isChecked()));
        else
            rs.setValue(b.column, textOf(b.control));
    }
}

void ColumnBinder::clear()
{
    for (const Binding& b : std::as_const(m_bindings)) {
        // A telephone's prefix and extension are emptied here; its area code box is cleared below
        // with the other line edits, to its whenCleared, which bindTelephone leaves empty.
        if (b.prefix) {
            setText(b.prefix, QString());
            setText(b.extension, QString());
        }
        if (auto* e = qobject_cast<QLineEdit*>(b.control))
            setText(e, b.whenCleared.toString());
        else if (auto* n = qobject_cast<QPlainTextEdit*>(b.control))
            setText(n, b.whenCleared.toString());
        else if (auto* c = qobject_cast<QComboBox*>(b.control))
            setComboText(c, b.whenCleared.toString());
        else if (auto* button = qobject_cast<QAbstractButton*>(b.control))
            setChecked(button, b.whenCleared.toBool());
    }
}

QList<QWidget*> ColumnBinder::controls() const
{
    QList<QWidget*> out;
    for (const Binding& b : m_bindings) {
        out << b.control;
        if (b.prefix)
            out << b.prefix << b.extension;
    }
    return out;
}

QWidget* ColumnBinder::boxOf(const QString& column, const QString& part) const
{
    // The first binding of the column wins. "Prefix" or "Extension" asks for that telephone box;
    // any other part, or a binding without those boxes, gives the control.
    for (const Binding& b : m_bindings) {
        if (b.column != column)
            continue;
        if (part == QLatin1String("Prefix") && b.prefix)
            return b.prefix;
        if (part == QLatin1String("Extension") && b.extension)
            return b.extension;
        return b.control;
    }
    return nullptr;
}

void ColumnBinder::setText(QLineEdit* w, const QString& text)
{
    Programmatic own(m_programmatic);
    w->setText(text);
}

void ColumnBinder::setText(QPlainTextEdit* w, const QString& text)
{
    Programmatic own(m_programmatic);
    w->setPlainText(text);
    // What is typed next goes after the stored text, not in front of it.
    w->moveCursor(QTextCursor::End);
}

void ColumnBinder::setComboText(QComboBox* w, const QString& text)
{
    Programmatic own(m_programmatic);
    // A text with no exact, case-sensitive entry gives -1, leaving no choice; an editable list
    // still shows the text in its edit line.
    const int i = w->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    w->setCurrentIndex(i);
    if (w->isEditable())
        w->setEditText(text);
}

void ColumnBinder::setChecked(QAbstractButton* w, bool on)
{
    Programmatic own(m_programmatic);
    if (!on && w->isChecked()) {
        // An option button of an exclusive group cannot be unchecked on its
        // own: a stored row may still hold none of the group's choices.
        QButtonGroup* group = w->group();
        // Which exclusivity applies, the group's or the button's own, is remembered so that it is
        // put back once the button is unchecked.
        const bool exclusive = group ? group->exclusive() : w->autoExclusive();
        if (group)
            group->setExclusive(false);
        else
            w->setAutoExclusive(false);
        w->setChecked(false);
        if (group)
            group->setExclusive(exclusive);
        else
            w->setAutoExclusive(exclusive);
    } else {
        w->setChecked(on);
    }
}

}  // namespace velmora::shell
