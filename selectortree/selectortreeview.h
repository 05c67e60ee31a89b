#pragma once
// The selector tree widget `VirtualDrawTree1`: a header-less tree view of
// SelectorTreeModel, rows 18 pixels high, with the selector search.

#include <QTreeView>

namespace velmora {

class SelectorTreeModel;
struct TSelectorData;

// The search's test of one rule: true when the decoded, untrimmed name
// contains the text, both lower-cased. An empty text matches every name.
bool selectorMatchesSearch(const QString &name, const QString &text);

class SelectorTreeView : public QTreeView {
    Q_OBJECT

public:
    // Every row, header or rule, is this many pixels high.
    static constexpr int kRowHeight = 18;

    explicit SelectorTreeView(QWidget *parent = nullptr);

    void setSelectorModel(SelectorTreeModel *model);
    SelectorTreeModel *selectorModel() const { return m_model; }

    // The selector search: with a text, hides every rule whose name (letter
    // case ignored, untrimmed) does not contain it; the three group headers
    // always stay, and the current node is deselected and let go first.
    // With an empty text every row is shown. Expansion is left as it is.
    void applySearch(const QString &text);

    // Expands the three groups fully (after a parse).
    void expandGroups();

    // The node of the first selected row, or nullptr.
    TSelectorData *selectedNode() const;

signals:
    // Keys released on the tree while a rule (not a group header) is the
    // first selected row. Enter without Ctrl: the rule is to be loaded.
    void enterReleased();
    // Ctrl+Enter: the rule is to be renamed.
    void renameKeyReleased();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    SelectorTreeModel *m_model = nullptr;
};

} // namespace velmora
