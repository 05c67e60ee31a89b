#include "editorwindow.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace velmora {

namespace {
constexpr int kLineNumberMargin = 0;
}

EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // Settings and scripts find the window by this name.
    setObjectName(QStringLiteral("cssEditor"));
    setWindowTitle(QStringLiteral("Orvanti Velmora"));
    resize(806, 577);

    m_source = new QsciScintilla(this);
    m_source->setObjectName(QStringLiteral("sourceEdit"));
    m_source->setUtf8(true);
    // The core writes stylesheet text with CR LF line ends.
    m_source->setEolMode(QsciScintilla::EolWindows);

    auto *lexer = new QsciLexerCSS(m_source);
    const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer->setDefaultFont(fixedFont);
    lexer->setFont(fixedFont); // every style, not only the default one
    m_source->setLexer(lexer);

    m_source->setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
    m_source->setMarginLineNumbers(kLineNumberMargin, true);
    m_source->setMarginsFont(fixedFont);
    m_source->setMarginWidth(kLineNumberMargin, QStringLiteral("00000"));
    m_source->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    m_source->setScrollWidth(1);
    m_source->setScrollWidthTracking(true);

    setCentralWidget(m_source);
}

void EditorWindow::setSourceText(const QString &text)
{
    m_source->setText(text);
    m_source->setModified(false);
}

QString EditorWindow::sourceText() const { return m_source->text(); }

void EditorWindow::centerOnScreen()
{
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace velmora
