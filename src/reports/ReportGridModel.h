/*
 * Declares the table model that keeps its own copy of a report grid. setGrid replaces the grid
 * whole, and the model answers a view's count, cell and flag queries from it.
 */
#pragma once

#include <QAbstractTableModel>

#include "reports/ReportGrid.h"

namespace velmora::reports {

// Shows a report's grid in a view, read-only.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportGridModel(QObject* parent = nullptr);

    void setGrid(const ReportGrid& grid);
    const ReportGrid& grid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ReportGrid m_grid;
};

}  // namespace velmora::reports
