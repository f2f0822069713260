#pragma once

#include <QPlainTextEdit>

namespace velmora::shell {

// The multi-line notes box: holds at most maxLength characters, whichever
// way the text comes in. Typing into a full box is refused, and a paste or
// drop takes only as much as there is room for; what the box already holds
// is never cut. Text set or inserted any other way (by the program, or
// through the accessibility interface, as dictation and automation tools
// do) keeps only as much of what came in as there is room for.
class NotesBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NotesBox(QWidget* parent = nullptr, int maxLength = 2048);
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Cuts what the last change brought in beyond maxLength.
    void keepToMaxLength();

    // Characters that may still go in, counting the selection as freed.
    int room() const;
    int m_maxLength;
    int m_changeEnd = 0;  // where the text the last change brought in ends
    bool m_cutting = false;
};

}  // namespace velmora::shell
