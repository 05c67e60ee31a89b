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
    // Enter or Space was released on the grid: edit the focused row's value.
    void editKeyReleased();
    // Delete was released on the grid: delete the focused row's value.
    void deleteKeyReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void fitColumns();

    PropertyGridModel *m_model = nullptr;
    // The view applies the rows' state: what opens or closes is not the user's.
    bool m_syncing = false;
    // A key acts when it is released, and only when it was pressed here too:
    // the Enter that closes the value editor must not open it again.
    int m_pressedKey = 0;
};

} // namespace velmora
