#pragma once
// The sizes of the window's two splitters, kept per layout in the settings:
// the preview pane's width (three columns) or height (two columns and
// footer), and the selector tree's width.

#include "services/settings.h"

class QSplitter;
class QWidget;

namespace velmora {

// The least widths of the window's panes: when the window shrinks, the
// property grid gives first, down to its least width, then the others (the
// tree down to what its own widgets need; it folds away only on purpose).
inline constexpr int kGridMinimumWidth = 200;
inline constexpr int kPreviewPaneMinimumWidth = 200;

// Gives the splitters the stored sizes (the designed ones when none is
// stored), within what their parts' least sizes leave; the preview pane is
// the preview splitter's second part.
void applyPaneSizes(const Settings &settings, Layout layout, QSplitter *previewSplitter, QSplitter *treeSplitter);

// Stores the preview pane's size for the stored layout.
void storePreviewPaneSize(const Settings &settings, const QWidget *previewPanel);

} // namespace velmora
