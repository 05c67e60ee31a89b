#pragma once
// The look and editing options shared by the editor's CSS text widgets: the
// source page `SourceCss` (with line numbers) and the declarations memo
// `lbitms` (no gutter).

class QsciScintilla;

namespace velmora {

void setUpCssEditor(QsciScintilla *editor, bool lineNumbers);

} // namespace velmora
