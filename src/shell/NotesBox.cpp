#include "shell/NotesBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace velmora::shell {

NotesBox::NotesBox(QWidget* parent, int maxLength) : QPlainTextEdit(parent), m_maxLength(maxLength)
{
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
