#pragma once
// The selector tree widget `VirtualDrawTree1`: a header-less tree view of
// SelectorTreeModel, rows 18 pixels high, with the selector search.

#include <QTreeView>

namespace velmora {

class SelectorTreeModel;

class SelectorTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit SelectorTreeView(QWidget *parent = nullptr);

    void setSelectorModel(SelectorTreeModel *model);
    SelectorTreeModel *selectorModel() const { return m_model; }

    // The selector search: with a text, hides every rule whose name (letter
    // case ignored, untrimmed) does not contain it; the three group headers
    // always stay. With an empty text every row is shown. Expansion is left
    // as it is.
    void applySearch(const QString &text);

    // Expands the three groups fully (after a parse).
    void expandGroups();

private:
    SelectorTreeModel *m_model = nullptr;
};

} // namespace velmora
