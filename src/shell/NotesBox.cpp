#include "shell/NotesBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace velmora::shell {

NotesBox::NotesBox(QWidget* parent, int maxLength) : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    // Every route into the box ends in a change of its document, so the
    // limit is kept there and nowhere else needs to remember it.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { m_changeEnd = position + added; });
    connect(this, &QPlainTextEdit::textChanged, this, &NotesBox::keepToMaxLength);
}

void NotesBox::keepToMaxLength()
{
    if (m_cutting)
        return;
    // The document counts one more character than it holds: its closing
    // paragraph separator.
    const int length = document()->characterCount() - 1;
    const int excess = length - m_maxLength;
    if (excess <= 0)
        return;
    m_cutting = true;
    const int end = qBound(excess, m_changeEnd, length);
    QTextCursor cut(document());
    cut.setPosition(end - excess);
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    m_cutting = false;
}

int NotesBox::room() const
{
    const QTextCursor c = textCursor();
    const int selected = c.selectionEnd() - c.selectionStart();
    return m_maxLength - (int(toPlainText().size()) - selected);
}

void NotesBox::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    const bool types = !typed.isEmpty() && typed.at(0).isPrint()
                       && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (types && room() < typed.size()) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void NotesBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const int free = room();
    if (free <= 0)
        return;
    QString text = source->text();
    // Notes hold no line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    textCursor().insertText(text.left(free));
}

}  // namespace velmora::shell
