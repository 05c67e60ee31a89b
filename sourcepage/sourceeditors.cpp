#include "sourceeditors.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

namespace velmora {

namespace {

constexpr int kLineNumberMargin = 0;
// Pieces of a line whose measures are kept (Scintilla's default: 1024).
constexpr unsigned long kMeasuredPieces = 16384;

void colourLexer(QsciLexerCSS *lexer)
{
    const QColor grey(128, 128, 128), blue(0, 0, 255), navy(0, 0, 128), teal(0, 128, 128), maroon(128, 0, 0);
    for (int style : {QsciLexerCSS::Comment})
        lexer->setColor(grey, style);
    for (int style : {QsciLexerCSS::Value, QsciLexerCSS::Important})
        lexer->setColor(blue, style);
    for (int style :
         {QsciLexerCSS::Tag, QsciLexerCSS::CSS1Property, QsciLexerCSS::CSS2Property, QsciLexerCSS::CSS3Property,
          QsciLexerCSS::AtRule, QsciLexerCSS::MediaRule, QsciLexerCSS::ExtendedCSSProperty})
        lexer->setColor(navy, style);
    for (int style : {QsciLexerCSS::DoubleQuotedString, QsciLexerCSS::SingleQuotedString})
        lexer->setColor(teal, style);
    for (int style : {QsciLexerCSS::Operator})
        lexer->setColor(maroon, style);
}

} // namespace

void keepLongLinesFast(QsciScintilla *editor)
{
    editor->SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE, kMeasuredPieces);
}

void setUpCssEditor(QsciScintilla *editor, bool lineNumbers)
{
    keepLongLinesFast(editor);
    editor->setUtf8(true);
    // The core writes stylesheet text with CR LF line ends.
    editor->setEolMode(QsciScintilla::EolWindows);

    auto *lexer = new QsciLexerCSS(editor);
    const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer->setDefaultFont(fixedFont);
    lexer->setFont(fixedFont); // every style, not only the default one
    colourLexer(lexer);
    editor->setLexer(lexer);

    editor->setAutoIndent(true);
    editor->setIndentationsUseTabs(false); // tabs typed become blanks
    editor->setTabIndents(true);
    editor->setBackspaceUnindents(true);
    editor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    editor->setScrollWidth(1);
    editor->setScrollWidthTracking(true);

    if (lineNumbers) {
        editor->setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
        editor->setMarginLineNumbers(kLineNumberMargin, true);
        editor->setMarginsFont(fixedFont);
        editor->setMarginWidth(kLineNumberMargin, QStringLiteral("00000"));
    } else {
        editor->setMarginWidth(kLineNumberMargin, 0);
        editor->setMarginWidth(1, 0);
    }
}

} // namespace velmora
