// Placeholder
#include "propertygridmodel.h"
namespace velmora {
PropertyGridModel::PropertyGridModel(QObject *parent) : QAbstractItemModel(parent) {}
// Resetting around the pointer swap makes attached views drop every index into the old rows.
// nullptr is allowed and stands for an empty grid.
void PropertyGridModel::setRows(PropertyRows *rows) { beginResetModel(); m_rows = rows; endResetModel(); }
void PropertyGridModel::setEncoding(TextEncoding e) { m_encoding = e; }
// Index 0 holds the property column's caption and index 1 the value column's, matching the two
// columns.
void PropertyGridModel::setColumnCaptions(const QString &a, const QString &b) { m_captions[0] = a; m_captions[1] = b; }
// A reset with no data change, so views query everything again after the window rebuilt or
// refilled the rows it owns.
void PropertyGridModel::reload() { beginResetModel(); endResetModel(); }
void PropertyGridModel::rowChanged(const TPropertyRow *) {}
TPropertyRow *PropertyGridModel::rowAt(const QModelIndex &) const { return nullptr; }
QModelIndex PropertyGridModel::indexOf(const TPropertyRow *, int) const { return {}; }
QModelIndex PropertyGridModel::index(int, int, const QModelIndex &) const { return {}; }
QModelIndex PropertyGridModel::parent(const QModelIndex &) const { return {}; }
int PropertyGridModel::rowCount(const QModelIndex &) const { return 0; }
// Two columns: the property name or group caption, and the value.
int PropertyGridModel::columnCount(const QModelIndex &) const { return 2; }
QVariant PropertyGridModel::data(const QModelIndex &, int) const { return {}; }
QVariant PropertyGridModel::headerData(int, Qt::Orientation, int) const { return {}; }
Qt::ItemFlags PropertyGridModel::flags(const QModelIndex &) const { return {}; }
}
