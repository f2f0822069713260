/*
 * Builds a help window. The constructor styles the borderless window, then adds the title, one or
 * two text lists from makeList, an optional picture from makePicture, and the "Close Help" button.
 * The helpers in the anonymous namespace paint the pointer and baseball pictures in code, at
 * whatever size is asked for. makeList bolds heading lines and takes back every selection. For the
 * Options help, the constructor then restyles list lines that exactly match a font or colour name.
 * The selection box and control box pictures sit left of the lists; the others sit above them.
 */
#include "shell/HelpWindowWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "shell/Options.h"
#include "shell/Pictures.h"

namespace velmora::shell {

namespace {

// Point size of the text in both lists; the font samples in the Options help use two points more.
const int kListPointSize = 10;

// The pointer the screens show over Add and Update: a white pointing hand.
QPixmap handPointerPicture(int size)
{
    // Shapes are laid out on a 48-unit grid and scaled to the requested size, so the coordinates
    // below never change; at size 40 the scale is 0.833.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(17, 3, 7.5, 26), 3.7, 3.7);    // index finger
    hand.addRoundedRect(QRectF(24, 17, 7, 13), 3.5, 3.5);     // middle finger
    hand.addRoundedRect(QRectF(30.5, 19, 6.5, 12), 3.2, 3.2); // ring finger
    hand.addRoundedRect(QRectF(36.5, 21, 6, 11), 3, 3);       // little finger
    hand.addRoundedRect(QRectF(15, 24, 27.5, 19), 6, 6);      // palm
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-4, -3.5, 14, 7), 3.5, 3.5);
    // The thumb is built around its own origin, so the rotation turns it about its centre before
    // it moves to (14, 30) beside the palm. The union plus simplified() merges all overlaps into
    // one outline, so the pen draws no inner lines where fingers meet the palm.
    hand = hand.united(QTransform().translate(14, 30).rotate(50).map(thumb)).simplified();
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    return pm;
}

// The pointer the screens show over Delete: the no-entry sign.
QPixmap forbiddenPointerPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Stroke width and inset are both size/9, so the stroke, which is centred on the ellipse edge,
    // stays inside the pixmap. At size 40, w is about 4.44, the ring spans about 4.44 to 35.56,
    // and half the stroke reaches to about 2.22.
    const qreal w = size / 9.0;
    const QRectF ring(w, w, size - 2 * w, size - 2 * w);
    // FlatCap keeps the bar's ends exactly on the ring's line rather than sticking out past it.
    p.setPen(QPen(QColor(210, 20, 20), w, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::white);
    p.drawEllipse(ring);
    // 0.7071 is cos 45 degrees, so both ends of the bar lie on the ring at 45 degrees, giving a
    // diagonal from upper left to lower right.
    const qreal d = ring.width() / 2 * 0.7071;
    const QPointF c = ring.center();
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    return pm;
}

// One of the numbered baseballs the statistics screens offer for dragging.
QPixmap numberedBaseball(int number, int diameter)
{
    // The number is drawn over baseballPicture's pixmap, centred and half the diameter tall; at
    // diameter 34 the digits are 17 pixels.
    QPixmap pm = baseballPicture(diameter);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(diameter / 2);
    p.setFont(f);
    p.setPen(QColor(0, 0, 96));
    p.drawText(pm.rect(), Qt::AlignCenter, QString::number(number));
    return pm;
}

// Short lines that introduce what follows them read as headings.
bool isHeading(const QString& line, const QString& subject)
{
    // Three cases make a heading: the line equals the list's subject; it has at most 30 characters
    // and ends in a colon; or it starts with a digit and a full stop, as in "2. Teams". The size
    // check above 2 keeps a bare "2." from counting.
    if (line == subject)
        return true;
    if (line.size() <= 30 && line.endsWith(QLatin1Char(':')))
        return true;
    return line.size() > 2 && line.at(0).isDigit() && line.at(1) == QLatin1Char('.');
}

// Word wrap lets the long captions beside the pointer pictures break onto several lines instead of
// widening the fixed-width panel.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Sample controls only show what a screen looks like: they take no focus and
// their clicks lead nowhere.
void makeSample(QWidget* w, const QString& accessibleName)
{
    // NoFocus keeps Tab moving only among the lists and the Close button.
    w->setFocusPolicy(Qt::NoFocus);
    w->setAccessibleName(accessibleName);
}

}  // namespace

HelpWindowWidget::HelpWindowWidget(const HelpText& text, QWidget* over)
    : OverScreenWindow(over)
{
    // The object name must be set because the style sheet below selects "#" plus the form name to
    // give this window alone its blue fill and yellow edge.
    setObjectName(text.formName);
    setWindowTitle(text.caption);
    // A plain QWidget subclass paints a style-sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Without a title bar the window needs an edge of its own to stand out
    // from the black screen beneath it.
    setStyleSheet(QStringLiteral(
        "#%1 { background-color: rgb(0, 0, 96); border: 3px solid rgb(255, 255, 0); }"
        "QLabel { color: white; }"
        "QLabel#lblTitle { color: rgb(255, 255, 0); }"
        "QListWidget { background-color: rgb(255, 255, 232); color: black;"
        "  border: 1px solid rgb(160, 160, 160); }"
        "QListWidget::item { padding: 2px 4px; }"
        "QPushButton#cmdClose { background-color: rgb(192, 192, 192); color: black;"
        "  border: 2px outset rgb(224, 224, 224); padding: 6px 18px; font-weight: bold; }"
        "QPushButton#cmdClose:pressed { border-style: inset; }"
        "QPushButton#cmdClose:focus { border-color: rgb(255, 255, 0); }")
                      .arg(text.formName));

    // Top to bottom: title, body (picture and lists), then the row with the Close button.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(8);

    auto* title = new QLabel(text.title, this);
    // This name matches the style-sheet rule that turns the title yellow instead of the white of
    // the other labels.
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setPointSize(16);
    tf.setBold(true);
    title->setFont(tf);
    outer->addWidget(title);

    // List1 is always made, even from an empty line list. List2 is made only when secondLines has
    // entries, so m_list2 stays null otherwise and the later code checks it.
    m_list1 = makeList(QStringLiteral("List1"), text.subject, text.lines);
    if (!text.secondLines.isEmpty())
        m_list2 = makeList(QStringLiteral("List2"), text.secondSubject, text.secondLines);

    // The Options help shows each font and colour in itself.
    if (text.formName == QLatin1String("frmHelpOptions")) {
        // Every line exactly matching fontChoiceName(i) for i from 0 to 2 is set in that very font
        // at 12 points. Lines that don't match keep the list font.
        for (int i = 0; i < 3; ++i)
            for (QListWidgetItem* item : m_list1->findItems(fontChoiceName(i), Qt::MatchExactly)) {
                QFont f(fontChoiceName(i));
                f.setPointSize(kListPointSize + 2);
                item->setFont(f);
            }
        if (m_list2) {
            // The position of each name in this array pairs it with index i of colorChoiceValue.
            // Matching lines are drawn bold in that colour.
            static const char* const colours[] = {"Black", "Blue", "Green", "Red"};
            for (int i = 0; i < 4; ++i)
                for (QListWidgetItem* item :
                     m_list2->findItems(QString::fromLatin1(colours[i]), Qt::MatchExactly)) {
                    item->setForeground(colorChoiceValue(i));
                    QFont f = item->font();
                    f.setBold(true);
                    item->setFont(f);
                }
        }
    }

    auto* lists = new QHBoxLayout;
    lists->setSpacing(8);
    // Stretches 3 and 2 give List1 three fifths of the width when both lists are shown.
    lists->addWidget(m_list1, 3);
    if (m_list2)
        lists->addWidget(m_list2, 2);

    QWidget* picture = makePicture(text.picture);
    // The selection box and control box pictures go left of the lists. The reports band and the
    // baseball row go above them, across the full width.
    const bool pictureBeside =
        text.picture == HelpPicture::SelectionBox || text.picture == HelpPicture::ControlBox;
    if (picture && pictureBeside) {
        auto* body = new QHBoxLayout;
        body->setSpacing(12);
        // AlignTop keeps the picture at its own height at the top of the body instead of
        // stretching it.
        body->addWidget(picture, 0, Qt::AlignTop);
        body->addLayout(lists, 1);
        // Stretch 1 gives any spare height to the body, not to the title or the button row.
        outer->addLayout(body, 1);
    } else {
        if (picture)
            outer->addWidget(picture);
        outer->addLayout(lists, 1);
    }

    m_close = new QPushButton(QStringLiteral("Close Help"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAccessibleName(QStringLiteral("Close Help"));
    m_close->setCursor(Qt::PointingHandCursor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    outer->addLayout(buttons);
    // close() is the only thing the button triggers; OverScreenWindow's handling of the close is
    // not part of this file.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // Sized to sit inside the smallest screen the program is laid out for.
    resize(780, 560);
    // Focus starts on Close, the only way out.
    m_close->setFocus();
}

QListWidget* HelpWindowWidget::makeList(const QString& objectName, const QString& subject,
                                        const QStringList& lines)
{
    // The list is parented to this window, and each line becomes one item.
    auto* list = new QListWidget(this);
    list->setObjectName(objectName);
    list->setAccessibleName(subject);
    // SingleSelection works together with the lambda below: a click selects one line, and the
    // lambda clears it at once.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Word wrap, no eliding, Adjust resize mode and no horizontal scroll bar together make long
    // lines wrap to the list's width and re-wrap when it changes.
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by pixel rather than by item keeps a tall wrapped line from jumping out of view
    // all at once.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont f = list->font();
    f.setPointSize(kListPointSize);
    list->setFont(f);
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, list);
        // Headings use a bold copy of the list font, so they keep the same point size.
        if (isHeading(line, subject)) {
            QFont hf = f;
            hf.setBold(true);
            item->setFont(hf);
        }
    }
    // The text is to be read, not chosen: a clicked line gives up its
    // highlight at once.
    connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        // clearSelection itself emits itemSelectionChanged again. The empty check ends that second
        // call without another clear.
        if (!list->selectedItems().isEmpty())
            list->clearSelection();
    });
    return list;
}

QWidget* HelpWindowWidget::makePicture(HelpPicture picture)
{
    switch (picture) {
    case HelpPicture::None:
        return nullptr;

    case HelpPicture::SelectionBox: {
        // The bar as it stands once the first league exists.
        auto* bar = new NavigationBar(this);
        bar->setAccessibleName(QStringLiteral("Selection Box example"));
        // Of the kScreenCount entries, only Leagues, Teams and Fields are enabled. Icons shrink to
        // 26 pixels, and images take no focus so Tab skips the sample.
        for (int i = 0; i < kScreenCount; ++i) {
            bar->setEntryEnabled(i, i == kLeagues || i == kTeams || i == kFields);
            bar->image(i)->setIconSize(QSize(26, 26));
            bar->image(i)->setFocusPolicy(Qt::NoFocus);
        }
        return bar;
    }

    case HelpPicture::ControlBox: {
        auto* panel = new QWidget(this);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        auto* sample = new QListWidget(panel);
        sample->setObjectName(QStringLiteral("lstSample"));
        makeSample(sample, QStringLiteral("Example record list"));
        // NoSelection keeps the sample records from reacting to clicks.
        sample->setSelectionMode(QAbstractItemView::NoSelection);
        // Adds four sample lines, "League #1" to "League #4".
        for (int i = 1; i <= 4; ++i)
            sample->addItem(QStringLiteral("League #%1").arg(i));
        sample->setFixedSize(220, 100);
        v->addWidget(sample);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        // Index 2 is Delete, which is why i == 2 gets the forbidden cursor below while the other
        // buttons get the pointing hand.
        const char* const captions[] = {"Add", "Update", "Delete", "Clear"};
        for (int i = 0; i < 4; ++i) {
            auto* b = new QPushButton(QString::fromLatin1(captions[i]), panel);
            // Object names run "cmdSample(0)" to "cmdSample(3)", following captions.
            b->setObjectName(QStringLiteral("cmdSample(%1)").arg(i));
            makeSample(b, QStringLiteral("Example %1 button").arg(QString::fromLatin1(captions[i])));
            // The same pointers as on the screens, so the reader can try them.
            b->setCursor(i == 2 ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
            b->setMinimumWidth(50);
            row->addWidget(b);
        }
        v->addLayout(row);
        v->addSpacing(12);
        // Captures v and panel by reference and is only called within this case, so both are still
        // alive. Each call adds a row holding a picture label and a wrapped caption.
        auto addPointer = [&](const QPixmap& pm, const QString& name, const QString& text) {
            auto* h = new QHBoxLayout;
            auto* img = new QLabel(panel);
            img->setPixmap(pm);
            img->setAccessibleName(name);
            h->addWidget(img);
            h->addWidget(caption(text, panel), 1);
            v->addLayout(h);
        };
        addPointer(handPointerPicture(40), QStringLiteral("Pointing hand pointer"),
                   QStringLiteral("Writes to the data base (Add, Update)"));
        addPointer(forbiddenPointerPicture(40), QStringLiteral("No-entry pointer"),
                   QStringLiteral("Destroys data (Delete)"));
        v->addStretch(1);
        // The fixed width of 240 leaves room around the sample list's fixed 220 pixels.
        panel->setFixedWidth(240);
        return panel;
    }

    case HelpPicture::Reports: {
        // A report window's band of selection lists, in miniature.
        auto* band = new QWidget(this);
        // The "#Shape1" rule matches this band alone, so only the band is filled.
        // WA_StyledBackground lets this plain QWidget paint that fill.
        band->setObjectName(QStringLiteral("Shape1"));
        band->setAttribute(Qt::WA_StyledBackground);
        band->setStyleSheet(QStringLiteral(
            "#Shape1 { background-color: rgb(192, 192, 255); }"
            "QLabel { color: black; font-weight: bold; }"));
        auto* h = new QHBoxLayout(band);
        h->setContentsMargins(8, 6, 8, 6);
        // Each call adds a label and a combo box with three sample entries, such as "Team #1" to
        // "Team #3", named "cboSample" plus the label.
        auto addList = [&](const QString& label, const QString& sampleText) {
            h->addWidget(new QLabel(label, band));
            auto* box = new QComboBox(band);
            box->setObjectName(QStringLiteral("cboSample%1").arg(label));
            makeSample(box, QStringLiteral("Example %1 list").arg(label));
            for (int i = 1; i <= 3; ++i)
                box->addItem(QStringLiteral("%1 #%2").arg(sampleText).arg(i));
            box->setMinimumWidth(110);
            h->addWidget(box);
        };
        addList(QStringLiteral("League"), QStringLiteral("League"));
        addList(QStringLiteral("Team"), QStringLiteral("Team"));
        h->addStretch(1);
        // Print and Close are samples only: no signal is connected.
        for (const QString& b : {QStringLiteral("Print"), QStringLiteral("Close")}) {
            auto* button = new QPushButton(b, band);
            button->setObjectName(QStringLiteral("cmdSample%1").arg(b));
            makeSample(button, QStringLiteral("Example %1 button").arg(b));
            h->addWidget(button);
        }
        return band;
    }

    case HelpPicture::Baseballs: {
        auto* panel = new QWidget(this);
        auto* h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        h->addWidget(new QLabel(QStringLiteral("Drag and Drop "), panel));
        // Ten balls numbered 0 to 9, each 34 pixels wide, named "imgSample(0)" to "imgSample(9)".
        for (int i = 0; i <= 9; ++i) {
            auto* ball = new QLabel(panel);
            ball->setObjectName(QStringLiteral("imgSample(%1)").arg(i));
            ball->setPixmap(numberedBaseball(i, 34));
            ball->setAccessibleName(QStringLiteral("Baseball %1").arg(i));
            h->addWidget(ball);
        }
        h->addSpacing(16);
        // Shown as yellow, bold, underlined labels that look like links but have nothing connected
        // to a click.
        for (const QString& t : {QStringLiteral("Reset Stats"), QStringLiteral("Review Game")}) {
            auto* l = new QLabel(t, panel);
            l->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); font-weight: bold;"
                                            " text-decoration: underline;"));
            l->setAccessibleName(QStringLiteral("Example %1 label").arg(t));
            h->addWidget(l);
            h->addSpacing(12);
        }
        h->addStretch(1);
        return panel;
    }
    }
    // Reached only for a value outside the enum's cases.
    return nullptr;
}

}  // namespace velmora::shell
