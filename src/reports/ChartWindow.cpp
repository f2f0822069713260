/*
 * Shows a set of charts in a window. ChartView paints one chart at screen text size. ChartWindow
 * holds the charts and a combo box of their titles whose index matches the list, along with Print,
 * Preview and Close buttons. A choice in the combo box or a call to showChart puts that chart into
 * the view. Print and preview both read the chart back from the view and pass it, with the
 * window's date, to printChart.
 */
#include "reports/ChartWindow.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "reports/ChartPainter.h"
#include "reports/ChartPrint.h"
#include "reports/PrintSetup.h"
#include "reports/ReportPreview.h"
#include "reports/ReportPrinter.h"

namespace velmora::reports {

namespace {
// Text height in pixels for charts on screen, used both for painting and for the size hint.
constexpr qreal kScreenFont = 13;
}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picChart"));
    setMinimumSize(480, 360);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
}

void ChartView::setChart(const Chart& chart)
{
    m_chart = chart;
    setAccessibleName(chart.title);
    setAccessibleDescription(chart.description);
    // The chart is copied into the view; update() schedules a repaint rather than painting now.
    update();
}

QSize ChartView::sizeHint() const
{
    // At 960 pixels wide the height is whatever chartHeight asks for, but never less than 480.
    return QSize(960, qMax(480, chartHeight(m_chart, 960, kScreenFont)));
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintChart(painter, QRectF(rect()), m_chart, kScreenFont);
}

ChartWindow::ChartWindow(const QList<Chart>& charts, const QDate& today, QWidget* parent)
    : QWidget(parent, Qt::Window), m_charts(charts), m_today(today)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Velmora"));

    auto* top = new QHBoxLayout;
    m_label = new QLabel(QStringLiteral("Chart :"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cboChart"));
    m_list->setAccessibleName(QStringLiteral("Chart"));
    m_label->setBuddy(m_list);
    // Titles are added in list order, so a combo index is also an index into m_charts.
    for (const Chart& c : std::as_const(m_charts))
        m_list->addItem(c.title);
    top->addWidget(m_label);
    top->addWidget(m_list, 1);
    top->addStretch(1);
    // One chart needs no choice.
    m_label->setVisible(m_charts.size() > 1);
    m_list->setVisible(m_charts.size() > 1);
    // activated fires only on a user's choice, so setCurrentIndex inside showChart does not call
    // showChart again.
    connect(m_list, &QComboBox::activated, this, &ChartWindow::showChart);

    m_view = new ChartView(this);

    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_print->setAccessibleName(QStringLiteral("Print"));
    connect(m_print, &QPushButton::clicked, this, &ChartWindow::print);
    m_preview = new QPushButton(QStringLiteral("Preview"), this);
    m_preview->setObjectName(QStringLiteral("cmdPreview"));
    m_preview->setAccessibleName(QStringLiteral("Preview"));
    connect(m_preview, &QPushButton::clicked, this, &ChartWindow::preview);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_print, m_preview, m_close}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    // With no charts, showChart returns at once and the view keeps its default-constructed chart.
    showChart(0);
}

ChartWindow* ChartWindow::open(const QList<Chart>& charts, const QDate& today, QWidget* over)
{
    auto* w = new ChartWindow(charts, today, over);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Uses the screen of over, or the primary screen when there is none; with no screen at all the
    // window keeps its default geometry.
    if (QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        const QSize size(qMin(room.width(), 1000), qMin(room.height(), 760));
        // The size is capped at 1000 by 760 and the window is centred in the screen's free area;
        // on a 1280 by 720 area it gets 1000 by 720.
        w->setGeometry(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    w->show();
    w->activateWindow();
    return w;
}

const Chart& ChartWindow::chart() const
{
    return m_view->chart();
}

void ChartWindow::showChart(int index)
{
    if (index < 0 || index >= m_charts.size())
        return;
    m_list->setCurrentIndex(index);
    m_view->setChart(m_charts.at(index));
}

void ChartWindow::print()
{
    ReportPrinter* printer = printSetup().choosePrinter(this);
    if (!printer)
        return;
    printChart(chart(), *printer, m_today);
}

void ChartWindow::preview()
{
    const Chart shown = chart();
    const QDate date = m_today;
    // The chart and date are captured by value, so the callback holds its own copies rather than
    // references into the window.
    reportPreview()(this, [shown, date](ReportPrinter& printer) { printChart(shown, printer, date); });
}

}  // namespace velmora::reports
