// Placeholder
#include "propertygridview.h"
#include "propertygridmodel.h"
namespace velmora {
PropertyGridView::PropertyGridView(QWidget *parent) : QTreeView(parent) {}
// Keeps its own typed pointer to the model besides handing it to QTreeView, so callers need no
// cast.
void PropertyGridView::setGridModel(PropertyGridModel *model) { m_model = model; setModel(model); }
void PropertyGridView::syncFromRows() {}
// Only forwards to QTreeView, which lays out the viewport.
void PropertyGridView::resizeEvent(QResizeEvent *event) { QTreeView::resizeEvent(event); }
void PropertyGridView::drawRow(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const { QTreeView::drawRow(p, o, i); }
void PropertyGridView::fitColumns() {}
}
