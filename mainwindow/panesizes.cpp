#include "mainwindow/panesizes.h"

#include <QSplitter>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kPreviewPaneWidth = 250;
constexpr int kPreviewPaneHeight = 200;
constexpr int kTreePanelWidth = 185;

// Sizes for a two-part splitter whose second part keeps `size` pixels.
QList<int> sizesKeepingSecond(int total, int size)
{
    size = std::clamp(size, 0, std::max(total, 0));
    return {std::max(total - size, 0), size};
}

} // namespace

void applyPaneSizes(const Settings &settings, Layout layout, QSplitter *previewSplitter, QSplitter *treeSplitter)
{
    if (layout == Layout::ThreeColumns) {
        const int width = settings.value(setting::previewPanelWidth).value_or(kPreviewPaneWidth);
        previewSplitter->setSizes(sizesKeepingSecond(previewSplitter->width(), width));
    } else {
        const int height = settings.value(setting::previewPanelHeight).value_or(kPreviewPaneHeight);
        previewSplitter->setSizes(sizesKeepingSecond(previewSplitter->height(), height));
    }
    const int treeWidth = settings.value(setting::treePanelWidth).value_or(kTreePanelWidth);
    treeSplitter->setSizes({treeWidth, std::max(treeSplitter->width() - treeWidth, 1)});
}

void storePreviewPaneSize(const Settings &settings, const QWidget *previewPanel)
{
    if (settings.value(setting::layout) == Layout::ThreeColumns)
        settings.setValue(setting::previewPanelWidth, previewPanel->width());
    else
        settings.setValue(setting::previewPanelHeight, previewPanel->height());
}

} // namespace velmora
