#pragma once

#include <QPlainTextEdit>

namespace velmora::shell {

// The multi-line notes box: holds at most maxLength characters. Typing into
// a full box is refused, and a paste takes only as much as there is room
// for; what the box already holds is never cut.
class NotesBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NotesBox(QWidget* parent = nullptr, int maxLength = 2048);
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Characters that may still go in, counting the selection as freed.
    int room() const;
    int m_maxLength;
};

}  // namespace velmora::shell
