// Placeholder
#include "selectortreemodel.h"
namespace velmora {
SelectorTreeModel::SelectorTreeModel(QObject *parent) : QAbstractItemModel(parent) {}
// The stylesheet is held by pointer, not owned. The reset around the swap drops every index views
// held into the previous sheet.
void SelectorTreeModel::setStylesheet(Stylesheet *sheet) { beginResetModel(); m_sheet = sheet; endResetModel(); }
// Only stores the encoding. The window calls reload() right after it in sheetReplaced, which is
// how views see the change.
void SelectorTreeModel::setEncoding(TextEncoding e) { m_encoding = e; }
// A full reset without swapping the sheet, used after the sheet's rules were replaced.
void SelectorTreeModel::reload() { beginResetModel(); endResetModel(); }
QModelIndex SelectorTreeModel::groupIndex(int) const { return {}; }
TSelectorData *SelectorTreeModel::nodeAt(const QModelIndex &) const { return nullptr; }
QModelIndex SelectorTreeModel::indexOf(const TSelectorData *) const { return {}; }
QModelIndex SelectorTreeModel::appendRule(int, std::string, int32_t) { return {}; }
void SelectorTreeModel::removeRule(const QModelIndex &) {}
void SelectorTreeModel::nodeChanged(const TSelectorData *) {}
QModelIndex SelectorTreeModel::index(int, int, const QModelIndex &) const { return {}; }
QModelIndex SelectorTreeModel::parent(const QModelIndex &) const { return {}; }
int SelectorTreeModel::rowCount(const QModelIndex &) const { return 0; }
// A single column: the tree is header-less and shows one text per row.
int SelectorTreeModel::columnCount(const QModelIndex &) const { return 1; }
QVariant SelectorTreeModel::data(const QModelIndex &, int) const { return {}; }
Qt::ItemFlags SelectorTreeModel::flags(const QModelIndex &) const { return {}; }
}
