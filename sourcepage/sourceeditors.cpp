#include "sourceeditors.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

#include <algorithm>
#include <memory>

namespace velmora {

namespace {

constexpr int kLineNumberMargin = 0;
// Pieces of a line whose measures are kept (Scintilla's default: 1024).
constexpr unsigned long kMeasuredPieces = 16384;
constexpr int kLeastLineNumberDigits = 5;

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

// Sizes the gutter for the line count now and whenever the count changes;
// the width is set again only when the number of digits changes.
void followLineCount(QsciScintilla *editor)
{
    auto digits = std::make_shared<int>(0);
    auto resize = [editor, digits] {
        const int wanted = lineNumberDigits(editor->lines());
        if (wanted == *digits)
            return;
        *digits = wanted;
        const QByteArray zeros(wanted, '0');
        const int text = int(
            editor->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER, zeros.constData()));
        // The numbers are drawn a few pixels in from the gutter's right
        // edge: half a digit more keeps the first digit whole.
        editor->setMarginWidth(kLineNumberMargin, text + std::max(text / wanted / 2, 4));
    };
    resize();
    // The text editors have Scintilla report a change before it is made
    // (CssTextEditor): the count is looked at once the change is made.
    QObject::connect(editor, &QsciScintillaBase::SCN_MODIFIED, editor, resize, Qt::QueuedConnection);
}

// The line number as the gutter shows it: padded with zeros to `digits`.
QByteArray paddedLineNumber(int line, int digits) { return QByteArray::number(line + 1).rightJustified(digits, '0'); }

// Writes the padded numbers of the lines on screen into the gutter, those
// that do not read right yet (a line keeps its gutter text when lines are
// put in or taken out above it). Lines never shown get none: a long text
// costs nothing until it is scrolled through.
void numberLinesOnScreen(QsciScintilla *editor)
{
    const long lines = editor->SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
    const int digits = lineNumberDigits(int(lines));
    const long first = editor->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE,
                                             editor->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE));
    const long last = std::min(lines, first + editor->SendScintilla(QsciScintilla::SCI_LINESONSCREEN) + 2);
    char shown[24];
    for (long line = first; line < last; ++line) {
        const QByteArray wanted = paddedLineNumber(int(line), digits);
        const long length =
            editor->SendScintilla(QsciScintilla::SCI_MARGINGETTEXT, line, static_cast<const char *>(nullptr));
        if (length == wanted.size()) {
            editor->SendScintilla(QsciScintilla::SCI_MARGINGETTEXT, line, shown);
            if (wanted == QByteArrayView(shown, length))
                continue;
        }
        editor->SendScintilla(QsciScintilla::SCI_MARGINSETTEXT, line, wanted.constData());
        editor->SendScintilla(QsciScintilla::SCI_MARGINSETSTYLE, line, QsciScintilla::STYLE_LINENUMBER);
    }
}

} // namespace

void keepLongLinesFast(QsciScintilla *editor)
{
    editor->SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE, kMeasuredPieces);
}

int lineNumberDigits(int lineCount)
{
    int digits = 1;
    for (int rest = lineCount; rest >= 10; rest /= 10)
        ++digits;
    return std::max(digits, kLeastLineNumberDigits);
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
        // The numbers are the gutter's text, padded with zeros ("00001").
        editor->setMarginType(kLineNumberMargin, QsciScintilla::TextMarginRightJustified);
        editor->setMarginsFont(fixedFont);
        followLineCount(editor);
        auto number = [editor] { numberLinesOnScreen(editor); };
        // After a change, a scroll or a move; and after each paint, for a
        // resize that brings more lines on screen (what changed is painted
        // again; once every line reads right, nothing changes).
        QObject::connect(editor, &QsciScintillaBase::SCN_UPDATEUI, editor, number);
        QObject::connect(editor, &QsciScintillaBase::SCN_PAINTED, editor, number);
    } else {
        editor->setMarginWidth(kLineNumberMargin, 0);
        editor->setMarginWidth(1, 0);
    }
}

} // namespace velmora
