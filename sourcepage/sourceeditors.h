#pragma once
// The look and editing options shared by the editor's CSS text widgets: the
// source page `SourceCss` (with line numbers) and the declarations memo
// `lbitms` (no gutter).

class QsciScintilla;

namespace velmora {

// With line numbers, the gutter is sized for the document's line count and
// follows it as the text is replaced or lines are added.
void setUpCssEditor(QsciScintilla *editor, bool lineNumbers);

// The digits the line-number gutter makes room for: those of the last line's
// number, at least five (the designed "00000").
int lineNumberDigits(int lineCount);

} // namespace velmora
