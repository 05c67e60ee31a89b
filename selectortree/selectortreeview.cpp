/*
 * Shows a SelectorTreeModel in a single-selection tree whose rows all have the same height. It
 * filters the rules by the search text and turns Enter releases on a rule into signals.
 * applySearch asks the model for each rule's untrimmed name and hides or shows that rule's row,
 * while the group headers stay visible. The view keeps its own SelectorTreeModel pointer beside
 * the base model and reaches nodes through nodeAt, so the search, selectedNode and the signals
 * need setSelectorModel rather than setModel.
 */
#include "selectortreeview.h"

#include "selectortreemodel.h"

#include "core/stylesheet.h"

#include <QKeyEvent>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

namespace velmora {

namespace {

// Draws rows as usual but makes each exactly kRowHeight pixels high, whatever
// the style or font would ask for.
class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(SelectorTreeView::kRowHeight);
        return size;
    }
};

} // namespace

// Example: the name ".MenuTop" and the text "menu" become ".menutop" and "menu", which is a match.
bool selectorMatchesSearch(const QString &name, const QString &text)
{
    if (text.isEmpty())
        return true;
    return name.toLower().contains(text.toLower());
}

SelectorTreeView::SelectorTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    // Uniform heights let the view measure one row for all of them, and the fixed-height delegate
    // keeps that true.
    setUniformRowHeights(true);
    setItemDelegate(new FixedRowHeightDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
}

void SelectorTreeView::setSelectorModel(SelectorTreeModel *model)
{
    m_model = model;
    setModel(model);
}

void SelectorTreeView::applySearch(const QString &text)
{
    if (!m_model)
        return;
    // The selection is dropped before rows are hidden, so a row the search hides is not left
    // current or selected. An empty text keeps the selection.
    if (!text.isEmpty()) {
        if (QItemSelectionModel *selection = selectionModel()) {
            const QModelIndex current = selection->currentIndex();
            if (current.isValid())
                selection->select(current, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            selection->clearCurrentIndex();
        }
    }
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QModelIndex group = m_model->index(g, 0);
        // Headers are shown again in case anything hid them.
        if (isRowHidden(g, QModelIndex()))
            setRowHidden(g, QModelIndex(), false);
        const int rows = m_model->rowCount(group);
        for (int row = 0; row < rows; ++row) {
            bool show = true;
            if (!text.isEmpty()) {
                const QString name =
                    m_model->data(m_model->index(row, 0, group), SelectorTreeModel::UntrimmedNameRole).toString();
                show = selectorMatchesSearch(name, text);
            }
            // A row's hidden state is changed only when it differs from the wanted one, so rows
            // already right cause no relayout.
            if (isRowHidden(row, group) == show)
                setRowHidden(row, group, !show);
        }
    }
}

void SelectorTreeView::expandGroups()
{
    if (!m_model)
        return;
    for (int g = 0; g < m_model->rowCount(); ++g)
        expand(m_model->index(g, 0));
}

TSelectorData *SelectorTreeView::selectedNode() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // With single selection of whole rows and one column, the first selected index is the selected
    // row.
    return selected.isEmpty() || !m_model ? nullptr : m_model->nodeAt(selected.constFirst());
}

void SelectorTreeView::keyReleaseEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QTreeView::keyReleaseEvent(event);
        return;
    }
    // Enter is accepted even on a header or with no selection, so the base view never acts on it.
    event->accept();
    // On a group header these keys do nothing.
    const TSelectorData *node = selectedNode();
    if (!node || node->Kind == KindHeader)
        return;
    if (event->modifiers() & Qt::ControlModifier)
        emit renameKeyReleased();
    else
        emit enterReleased();
}

} // namespace velmora
