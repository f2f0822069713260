/*
 * Exposes its own copy of a ReportGrid as a flat, read-only Qt table model. Row and column counts
 * come from the grid. Each cell's text answers both the display and accessibility roles,
 * left-aligned.
 */
#include "reports/ReportGridModel.h"

namespace velmora::reports {

ReportGridModel::ReportGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportGridModel::setGrid(const ReportGrid& grid)
{
    // The reset brackets the swap, so attached views drop their old indexes and reread the counts.
    beginResetModel();
    m_grid = grid;
    endResetModel();
}

int ReportGridModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int ReportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_grid.cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ReportGridModel::flags(const QModelIndex& index) const
{
    // ItemIsEditable is never set, so views cannot edit the cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace velmora::reports
