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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void fitColumns();

    PropertyGridModel *m_model = nullptr;
};

} // namespace velmora
