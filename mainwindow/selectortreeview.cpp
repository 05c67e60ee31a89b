// Placeholder
#include "selectortreeview.h"
#include "selectortreemodel.h"
namespace velmora {
SelectorTreeView::SelectorTreeView(QWidget *parent) : QTreeView(parent) {}
void SelectorTreeView::setSelectorModel(SelectorTreeModel *model) { m_model = model; setModel(model); }
void SelectorTreeView::applySearch(const QString &) {}
// expandAll opens every level, not only the top-level groups, so nested rows show too.
void SelectorTreeView::expandGroups() { expandAll(); }
}
