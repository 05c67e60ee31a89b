#pragma once
// The look and editing options shared by the editor's CSS text widgets: the
// source page `SourceCss` (with line numbers) and the declarations memo
// `lbitms` (no gutter).

class QsciScintilla;

namespace velmora {

// With line numbers, the gutter is sized for the document's line count and
// follows it as the text is replaced or lines are added.
void setUpCssEditor(QsciScintilla *editor, bool lineNumbers);

// Keeps typing on very long lines (a minified sheet's block, a page on one
// line) fast: Scintilla measures a line in pieces of one style and keeps the
// measures of recent pieces; its default keeps too few for a line of
// hundred thousand characters, which it then measures afresh on every key.
void keepLongLinesFast(QsciScintilla *editor);

// The digits the line-number gutter makes room for: those of the last line's
// number, at least five (the designed "00000").
int lineNumberDigits(int lineCount);

} // namespace velmora
