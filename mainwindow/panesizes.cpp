#include "mainwindow/panesizes.h"

#include <QSplitter>

#include <algorithm>

namespace velmora {

namespace {

// Wide enough for the preview's three page tabs.
constexpr int kPreviewPaneWidth = 280;
constexpr int kPreviewPaneHeight = 200;
constexpr int kTreePanelWidth = 185;

// Sizes for a two-part splitter whose second part keeps `size` pixels, as
// far as the least sizes of both parts allow (the first part's first).
QList<int> sizesKeepingSecond(int total, int size, int firstLeast, int secondLeast)
{
    total = std::max(total, 0);
    size = std::min(size, total - firstLeast);
    size = std::clamp(size, std::min(secondLeast, total), total);
    return {total - size, size};
}

// The least size of a splitter's part along the splitter.
int leastSize(const QSplitter *splitter, int index)
{
    const QWidget *part = splitter->widget(index);
    const QSize least = part->minimumSize().expandedTo(part->minimumSizeHint());
    return splitter->orientation() == Qt::Horizontal ? least.width() : least.height();
}

QList<int> sizesKeepingSecond(const QSplitter *splitter, int size)
{
    const int total =
        (splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height()) - splitter->handleWidth();
    return sizesKeepingSecond(total, size, leastSize(splitter, 0), leastSize(splitter, 1));
}

} // namespace

void applyPaneSizes(const Settings &settings, Layout layout, QSplitter *previewSplitter, QSplitter *treeSplitter)
{
    if (layout == Layout::ThreeColumns) {
        const int width = settings.value(setting::previewPanelWidth).value_or(kPreviewPaneWidth);
        previewSplitter->setSizes(sizesKeepingSecond(previewSplitter, width));
    } else {
        const int height = settings.value(setting::previewPanelHeight).value_or(kPreviewPaneHeight);
        previewSplitter->setSizes(sizesKeepingSecond(previewSplitter, height));
    }
    // The tree keeps its stored width as far as the grid's least width
    // allows: a stored width wider than the screen leaves a usable split.
    const int total = std::max(treeSplitter->width() - treeSplitter->handleWidth(), 0);
    const int treeWidth = std::clamp(settings.value(setting::treePanelWidth).value_or(kTreePanelWidth), 0, total);
    treeSplitter->setSizes(
        sizesKeepingSecond(total, total - treeWidth, leastSize(treeSplitter, 0), leastSize(treeSplitter, 1)));
}

void storePreviewPaneSize(const Settings &settings, const QWidget *previewPanel)
{
    if (settings.value(setting::layout) == Layout::ThreeColumns)
        settings.setValue(setting::previewPanelWidth, previewPanel->width());
    else
        settings.setValue(setting::previewPanelHeight, previewPanel->height());
}

} // namespace velmora
