#pragma once
// The property grid widget `vst`: a tree view of PropertyGridModel with the
// grid's look (grid lines, group row background, blended orange selection,
// 60/40 column split kept on every resize). syncFromRows() applies the rows'
// Expanded and Visible flags after the window changed them.

#include <QTreeView>

namespace velmora {

class PropertyGridModel;

class PropertyGridView : public QTreeView {
    Q_OBJECT

public:
    explicit PropertyGridView(QWidget *parent = nullptr);

    void setGridModel(PropertyGridModel *model);
    PropertyGridModel *gridModel() const { return m_model; }

    // Expands the groups whose row is Expanded, collapses the others, and
    // hides the rows that are not Visible.
    void syncFromRows();

signals:
    // F1 was released on the grid: its help topic.
    void helpKeyReleased();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void fitColumns();

    PropertyGridModel *m_model = nullptr;
    // The view applies the rows' state: what opens or closes is not the user's.
    bool m_syncing = false;
};

} // namespace velmora
