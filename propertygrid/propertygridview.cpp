#include "propertygridview.h"

#include "propertygridmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace velmora {

namespace {

constexpr int kRowHeight = 18;
constexpr int kValueColumnPercent = 40;

const QColor kGridLine(220, 220, 220);
const QColor kSelectionFill(232, 156, 0, 90);
const QColor kSelectionBorder(128, 86, 0);

// Paints every cell as if it were not selected, focused or hovered: the view
// draws its own selection over the whole row afterwards. Rows are all of the
// grid's fixed height.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }
};

} // namespace

PropertyGridView::PropertyGridView(QWidget *parent)
    : QTreeView(parent)
{
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setHeaderHidden(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(true);
    // The name column may trade places with the value column; the tree's
    // branches follow the name column wherever it goes.
    header()->setFirstSectionMovable(true);

    // What the user opens or closes stays so when the rows are shown again.
    // The tree also reports "expanding" a property row, which holds nothing.
    // A group the user opens or closes becomes the selected, focused row.
    const auto keepOpen = [this](const QModelIndex &index, bool open) {
        TPropertyRow *row = m_model ? m_model->rowAt(index) : nullptr;
        if (!row || !row->isGroup())
            return;
        row->Expanded = open;
        if (!m_syncing) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            setFocus();
        }
    };
    connect(this, &QTreeView::expanded, this, [keepOpen](const QModelIndex &index) { keepOpen(index, true); });
    connect(this, &QTreeView::collapsed, this, [keepOpen](const QModelIndex &index) { keepOpen(index, false); });
}

void PropertyGridView::setGridModel(PropertyGridModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (model) {
        // A reset forgets the open groups, hidden rows and column widths.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            fitColumns();
            syncFromRows();
        });
    }
    fitColumns();
    syncFromRows();
}

void PropertyGridView::syncFromRows()
{
    if (!m_model || !m_model->rows())
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    PropertyRows &rows = *m_model->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        TPropertyRow &row = rows[i];
        const QModelIndex index = m_model->indexOf(&row);
        if (!index.isValid())
            continue;
        bool shown = row.Visible;
        if (row.isGroup()) {
            setExpanded(index, row.Expanded);
            // A hidden row hides its children in a tree view: a group stays
            // while any of its properties is shown.
            for (size_t k = i + 1; !shown && k < rows.size() && !rows[k].isGroup(); ++k)
                shown = rows[k].Visible;
        }
        setRowHidden(index.row(), index.parent(), !shown);
    }
}

void PropertyGridView::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_pressedKey = event->key();
    QTreeView::keyPressEvent(event);
}

void PropertyGridView::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->isAutoRepeat() || key != m_pressedKey) {
        QTreeView::keyReleaseEvent(event);
        return;
    }
    m_pressedKey = 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit editKeyReleased();
        break;
    case Qt::Key_Delete:
        emit deleteKeyReleased();
        break;
    default:
        QTreeView::keyReleaseEvent(event);
        return;
    }
    event->accept();
}

void PropertyGridView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    fitColumns();
}

void PropertyGridView::fitColumns()
{
    if (header()->count() < 2)
        return;
    const int width = viewport()->width();
    const int value = width * kValueColumnPercent / 100;
    setColumnWidth(1, value);
    setColumnWidth(0, width - value);
}

void PropertyGridView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TPropertyRow *row = m_model ? m_model->rowAt(index) : nullptr;
    const QRect rect = option.rect;

    // A group row's colour also fills the branch area, which no cell covers.
    if (row && row->isGroup())
        painter->fillRect(rect, index.siblingAtColumn(0).data(Qt::BackgroundRole).value<QBrush>());

    // The row in its normal colours: the delegate ignores the selected state,
    // and a transparent highlight keeps the branch area unpainted.
    QStyleOptionViewItem plain(option);
    plain.palette.setBrush(QPalette::Highlight, Qt::transparent);
    QTreeView::drawRow(painter, plain, index);

    painter->save();
    painter->setPen(kGridLine);
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    const int firstColumn = header()->logicalIndex(0);
    const int divider = columnViewportPosition(firstColumn) + columnWidth(firstColumn) - 1;
    painter->drawLine(divider, rect.top(), divider, rect.bottom());

    const QItemSelectionModel *selection = selectionModel();
    if (selection && (selection->isSelected(index) || selection->isSelected(index.siblingAtColumn(1)))) {
        painter->setPen(kSelectionBorder);
        painter->setBrush(kSelectionFill);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

} // namespace velmora
