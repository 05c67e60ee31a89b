// The source page's editing aids: highlighted bracket and quote pairs, the
// zero-padded line numbers, trailing blanks trimmed at Enter, property
// completion, a new rule put in from a selector, and the window's popup menu.

#include "sourcepage/csstexteditor.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <set>

using namespace velmora;

namespace {

// A shown source page of a few lines, painted at once when asked.
struct SourcePage {
    CssTextEditor editor{CssTextEditor::Kind::WholeSheet};
    SourcePage()
    {
        editor.resize(500, 300);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    // Paints now: Scintilla reports caret moves and changes as it paints.
    void paint()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        editor.viewport()->repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    void setCaret(std::size_t position)
    {
        editor.SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(position));
        paint();
    }
    std::string text() const { return std::string(editor.utf8()); }
    std::set<std::size_t> indicated(int indicator)
    {
        std::set<std::size_t> at;
        for (std::size_t i = 0; i < editor.byteLength(); ++i) {
            if (editor.SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, indicator, static_cast<long>(i)))
                at.insert(i);
        }
        return at;
    }
    QByteArray marginText(int line)
    {
        const long length =
            editor.SendScintilla(QsciScintilla::SCI_MARGINGETTEXT, line, static_cast<const char *>(nullptr));
        QByteArray text(length, '\0');
        editor.SendScintilla(QsciScintilla::SCI_MARGINGETTEXT, line, text.data());
        return text;
    }
    // Sends the `typed` signals of the last event.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
};

} // namespace

TEST(SourcePagePairs, TheBracketOrQuoteAtTheCaretAndItsPartner)
{
    struct Case {
        const char *text; // "|" marks the caret, "^" each highlighted byte after it
    } cases[] = {
        {"a|^{x:(1)^}"},
        {"a^{x:(1)|^}"},
        {"a{x:^(1|^)}"},
        {"a^{x:(1)^}|"},         // the one before the caret
        {"a^{x:(1)|^}"},         // the one after the caret first
        {"a{content:|^\"}^\"}"}, // a quote and the other of its string
        {"a{content:^\"}|^\"}"}, // the closing quote
        {"a^{content:\"}\"|^}"}, // the brace after the caret first
        {"a^{x:\"}\"|^}"},       // a brace inside a string is passed over
        {"a^{/* } */ x|^}"},     // ... inside a comment too
        {"^((a)|^)"},            // nesting counted
        {"a|{x"},                // no partner
        {"/* \"| */"},           // a quote inside a comment
        {"a{x:'(|'}"},           // a bracket inside a single-quoted string
        {"a{x|:1}"},             // neither beside the caret
    };
    SourcePage page;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string text;
        std::size_t caret = 0;
        std::set<std::size_t> wanted;
        for (const char *p = c.text; *p; ++p) {
            if (*p == '|')
                caret = text.size();
            else if (*p == '^')
                wanted.insert(text.size());
            else
                text += *p;
        }
        page.editor.setBytesQuietly(text);
        page.setCaret(caret);
        EXPECT_EQ(page.indicated(CssTextEditor::kPairIndicator), wanted);
        EXPECT_EQ(page.indicated(CssTextEditor::kPairTextIndicator), wanted);
    }
}

TEST(SourcePagePairs, NoneWhileTextIsSelectedAndDrawnOnAqua)
{
    SourcePage page;
    page.editor.setTextQuietly(QStringLiteral("a{x:1}"));
    page.setCaret(1);
    EXPECT_EQ(page.indicated(CssTextEditor::kPairIndicator), (std::set<std::size_t>{1, 5}));
    page.editor.SendScintilla(QsciScintilla::SCI_SETSEL, 1UL, 3L);
    page.paint();
    EXPECT_TRUE(page.indicated(CssTextEditor::kPairIndicator).empty());
    // Aqua (Scintilla's colours are 0xBBGGRR), opaque.
    EXPECT_EQ(page.editor.SendScintilla(QsciScintilla::SCI_INDICGETFORE, CssTextEditor::kPairIndicator), 0xFFFF00);
    EXPECT_EQ(page.editor.SendScintilla(QsciScintilla::SCI_INDICGETALPHA, CssTextEditor::kPairIndicator), 255);
    EXPECT_EQ(page.editor.SendScintilla(QsciScintilla::SCI_INDICGETFORE, CssTextEditor::kPairTextIndicator), 0);
}

TEST(SourcePageLineNumbers, PaddedWithZerosAndRightAfterLinesGoInAbove)
{
    SourcePage page;
    QString text;
    for (int i = 1; i <= 30; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    text.chop(2);
    page.editor.setTextQuietly(text);
    ASSERT_EQ(page.editor.lines(), 30);
    page.paint();
    EXPECT_EQ(page.marginText(0), "00001");
    EXPECT_EQ(page.marginText(29), ""); // not on screen yet
    page.editor.SendScintilla(QsciScintilla::SCI_GOTOLINE, 29UL);
    page.paint();
    EXPECT_EQ(page.marginText(29), "00030");

    // Three lines typed at the top: the numbers of the lines below follow.
    page.editor.SendScintilla(QsciScintilla::SCI_GOTOPOS, 0UL);
    page.editor.SendScintilla(QsciScintilla::SCI_INSERTTEXT, 0UL, "\r\n\r\n\r\n");
    page.paint();
    EXPECT_EQ(page.editor.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(page.marginText(0), "00001");
    EXPECT_EQ(page.marginText(3), "00004");
    // ... and when they go again.
    page.editor.SendScintilla(QsciScintilla::SCI_DELETERANGE, 0UL, 6L);
    page.paint();
    EXPECT_EQ(page.marginText(0), "00001");
    EXPECT_EQ(page.marginText(3), "00004");
}

TEST(SourcePageEnter, TrimsTheBlanksEndingTheLineInOneUndoStep)
{
    struct Case {
        const char *text;   // "|" marks the caret
        const char *result; // after Enter
    } cases[] = {
        {"a{x:1;  \t|\r\n}", "a{x:1;\r\n\r\n}"},
        {"a{x:1;|\r\n}", "a{x:1;\r\n\r\n}"},
        {"  |\r\nb  ", "\r\n\r\nb  "}, // a line of blanks; the line not edited keeps its own
        {"a  |  b", "a\r\n  b"},       // the blanks after the caret go to the new line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SourcePage page;
        const std::string_view marked(c.text);
        const std::size_t caret = marked.find('|');
        const std::string original = std::string(marked.substr(0, caret)) + std::string(marked.substr(caret + 1));
        page.editor.setAutoIndent(false);
        page.editor.setBytesQuietly(original);
        page.setCaret(caret);
        QSignalSpy typed(&page.editor, &CssTextEditor::typed);
        QTest::keyClick(&page.editor, Qt::Key_Return);
        page.settle();
        EXPECT_EQ(page.text(), c.result);
        EXPECT_EQ(typed.count(), 1);
        page.editor.undo();
        EXPECT_EQ(page.text(), original);
    }
}

TEST(SourcePageCompletion, PropertyNamesBeginningWithTheWord)
{
    const QStringList all = propertyCompletions(u"");
    EXPECT_GT(all.size(), 100);
    EXPECT_TRUE(all.contains(QStringLiteral("z-index")));
    const QStringList back = propertyCompletions(u"BACK");
    EXPECT_FALSE(back.isEmpty());
    for (const QString &name : back)
        EXPECT_TRUE(name.startsWith(QStringLiteral("back"))) << name.toStdString();
    EXPECT_TRUE(propertyCompletions(u"qqq").isEmpty());
}

TEST(SourcePageCompletion, OpensAtTheFirstLetterOfADeclarationOnly)
{
    struct Case {
        const char *text; // "|" marks the caret, where "z" is typed
        bool opens;
    } cases[] = {
        {"a{|}", true},       {"a{x:1;|}", true},    {"a{x:1; |}", true},  {"a{\r\n  |\r\n}", true},
        {"a{x:|}", false},    {"a{x:1 |}", false},   {"|a{}", false},      {"a{} |", false},
        {"a{/* |*/}", false}, {"a{x:\"|\"}", false}, {"a{x:1;y|}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SourcePage page;
        const std::string_view marked(c.text);
        const std::size_t caret = marked.find('|');
        page.editor.setBytesQuietly(std::string(marked.substr(0, caret)) + std::string(marked.substr(caret + 1)));
        page.setCaret(caret);
        QTest::keyClick(&page.editor, Qt::Key_Z);
        EXPECT_EQ(page.editor.isListActive(), c.opens);
    }
}

TEST(SourcePageCompletion, TypingNarrowsTabOrEnterCompletes)
{
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SourcePage page;
        page.editor.setTextQuietly(QStringLiteral("a{\r\n\r\n}"));
        page.setCaret(4);
        QTest::keyClicks(&page.editor, QStringLiteral("z-i"));
        ASSERT_TRUE(page.editor.isListActive());
        char current[64] = {};
        page.editor.SendScintilla(QsciScintilla::SCI_AUTOCGETCURRENTTEXT, 0UL, current);
        EXPECT_STREQ(current, "z-index");
        QSignalSpy typed(&page.editor, &CssTextEditor::typed);
        QTest::keyClick(&page.editor, key);
        page.settle();
        EXPECT_FALSE(page.editor.isListActive());
        EXPECT_EQ(page.text(), "a{\r\nz-index:  ; \r\n}");
        EXPECT_EQ(page.editor.caretPosition(), std::string_view("a{\r\nz-index: ").size());
        EXPECT_EQ(typed.count(), 1);
        // The completion is one undo step.
        page.editor.undo();
        EXPECT_EQ(page.text(), "a{\r\nz-i\r\n}");
    }
}

TEST(SourcePageCompletion, NoMatchOrEscapeCloses)
{
    SourcePage page;
    page.editor.setTextQuietly(QStringLiteral("a{}"));
    page.setCaret(2);
    QTest::keyClick(&page.editor, Qt::Key_Z);
    ASSERT_TRUE(page.editor.isListActive());
    QTest::keyClick(&page.editor, Qt::Key_Q); // no property begins with "zq"
    EXPECT_FALSE(page.editor.isListActive());

    page.editor.setTextQuietly(QStringLiteral("a{}"));
    page.setCaret(2);
    QTest::keyClick(&page.editor, Qt::Key_Z);
    ASSERT_TRUE(page.editor.isListActive());
    QTest::keyClick(&page.editor, Qt::Key_Escape);
    EXPECT_FALSE(page.editor.isListActive());
    EXPECT_EQ(page.text(), "a{z}");
}

TEST(SourcePageCompletion, CtrlSpaceWithNoWordLeavesEnterANewLine)
{
    SourcePage page;
    page.editor.setAutoIndent(false);
    page.editor.setTextQuietly(QStringLiteral("a{}"));
    page.setCaret(2);
    QTest::keyClick(&page.editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(page.editor.isListActive());
    QTest::keyClick(&page.editor, Qt::Key_Return);
    EXPECT_FALSE(page.editor.isListActive());
    EXPECT_EQ(page.text(), "a{\r\n}");

    // Tab still takes the entry selected.
    page.editor.setTextQuietly(QStringLiteral("a{}"));
    page.setCaret(2);
    QTest::keyClick(&page.editor, Qt::Key_Space, Qt::ControlModifier);
    char current[64] = {};
    page.editor.SendScintilla(QsciScintilla::SCI_AUTOCGETCURRENTTEXT, 0UL, current);
    QTest::keyClick(&page.editor, Qt::Key_Tab);
    EXPECT_EQ(page.text(), "a{" + std::string(current) + ":  ; }");
}

TEST(SourcePageNewRule, GoesAfterTheRuleTheCaretIsIn)
{
    SourcePage page;
    page.editor.setTextQuietly(QStringLiteral("a{x:1}\r\nb{}"));
    page.setCaret(3);
    QSignalSpy typed(&page.editor, &CssTextEditor::typed);
    page.editor.insertRule(QString());
    page.settle();
    EXPECT_EQ(typed.count(), 0);

    page.editor.insertRule(QStringLiteral("p.é"));
    page.settle();
    EXPECT_EQ(page.text(), "a{x:1}\r\np.é\r\n{\r\n\r\n\r\n\r\n}\r\nb{}");
    int line = 0, index = 0;
    page.editor.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 4); // the middle empty line of the body
    EXPECT_EQ(index, 0);
    EXPECT_EQ(typed.count(), 1);
    page.editor.undo();
    EXPECT_EQ(page.text(), "a{x:1}\r\nb{}");

    // Outside any rule, in place of the selection.
    page.editor.SendScintilla(QsciScintilla::SCI_SETSEL, 8UL, 9L); // "b"
    page.editor.insertRule(QStringLiteral("i"));
    EXPECT_EQ(page.text(), "a{x:1}\r\ni\r\n{\r\n\r\n\r\n\r\n}\r\n{}");
}

TEST(SourcePagePopupMenu, TheWindowsMenuShowsOnRightClick)
{
    SourcePage page;
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    page.editor.setPopupMenu(&menu);
    QSignalSpy aboutToShow(&menu, &QMenu::aboutToShow);
    QSignalSpy told(&page.editor, &CssTextEditor::popupAboutToShow);
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, page.editor.viewport()->mapToGlobal(at));
    QTimer::singleShot(0, &menu, &QMenu::close);
    QCoreApplication::sendEvent(page.editor.viewport(), &event);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(aboutToShow.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
}
