#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

#include "reports/Chart.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora::reports {

// Draws one chart with paintChart, as large as the widget.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    void setChart(const Chart& chart);
    const Chart& chart() const { return m_chart; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Chart m_chart;
};

// The charts of a report (frmChart): a list to choose one where there are
// several ("Chart :"), the chart itself, and Print, Preview and Close.
// Print goes through the printer-setup step of the reports and prints the
// chart on a page of its own; Preview shows that page.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    ChartWindow(const QList<Chart>& charts, const QDate& today, QWidget* parent = nullptr);

    // Makes the window over `over` (its parent), shows it and returns it; it
    // deletes itself when closed.
    static ChartWindow* open(const QList<Chart>& charts, const QDate& today, QWidget* over);

    // The chart shown.
    const Chart& chart() const;
    ChartView* view() const { return m_view; }
    // Shows the chart at index, as a choice in the list would.
    void showChart(int index);

private:
    void print();
    void preview();

    QList<Chart> m_charts;
    QDate m_today;
    QLabel* m_label = nullptr;
    QComboBox* m_list = nullptr;
    ChartView* m_view = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace velmora::reports
