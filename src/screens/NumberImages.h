#pragma once

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QString>

class QComboBox;
class QMimeData;

namespace velmora::screens {

// The numbered images of the statistics screens: baseballs showing 0 to 9
// (imgNUM(0) .. imgNUM(9)) with the tags "00" to "09". Dragging one onto a
// figure list sets the list to the image's tag, as choosing it would.
class NumberImage : public QLabel {
    Q_OBJECT
public:
    // The kind of the dragged data; its bytes are the tag.
    static const QString kMimeType;

    NumberImage(int number, QWidget* parent = nullptr);

    // "00" .. "09".
    QString tag() const { return m_tag; }
    // What a drag of this image carries (owned by the caller, or by the
    // drag it is given to).
    QMimeData* dragData() const;
    // The tag a drag carries; empty when it carries no number image.
    static QString tagOf(const QMimeData* data);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QString m_tag;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

// The drop rule of a figure list: a number image dragged over an enabled
// list is accepted when StatisticsRules::dropEntry gives an entry for its
// tag; dropped, it chooses that entry as the user would (the list's
// activated signal, so the drop is an edit like a choice).
class FigureDropRule : public QObject {
    Q_OBJECT
public:
    static FigureDropRule* attach(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit FigureDropRule(QComboBox* list);
    QString entryFor(const QMimeData* data) const;

    QComboBox* m_list;
};

}  // namespace velmora::screens
