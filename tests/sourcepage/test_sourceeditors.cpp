// The source page's line-number gutter: sized for the document's line count,
// at least five digits as designed, and following the count as the text is
// replaced or lines are added.

#include "sourcepage/csstexteditor.h"
#include "sourcepage/sourceeditors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

using namespace velmora;

namespace {

// A text of exactly `lines` lines.
QString textOfLines(int lines) { return QString(u'\n').repeated(lines - 1); }

} // namespace

TEST(LineNumberDigits, TheLastLineNumberFitsWithAtLeastFiveDigits)
{
    const struct {
        int lines;
        int digits;
    } cases[] = {
        {0, 5}, {1, 5}, {9, 5}, {99'999, 5}, {100'000, 6}, {896'273, 6}, {999'999, 6}, {1'000'000, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineNumberDigits(c.lines), c.digits) << c.lines;
}

// The gutter follows a change once it is made, when the event is over.
int gutterAfterChange(CssTextEditor &source)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return source.marginWidth(0);
}

TEST(SourcePageGutter, FollowsTheLineCount)
{
    CssTextEditor source(CssTextEditor::Kind::WholeSheet);
    source.setTextQuietly(textOfLines(3));
    const int fiveDigits = gutterAfterChange(source);
    EXPECT_GT(fiveDigits, 0);

    source.setTextQuietly(textOfLines(99'999));
    EXPECT_EQ(gutterAfterChange(source), fiveDigits);
    // A line typed at the end makes line 100 000.
    source.append(QStringLiteral("\n"));
    ASSERT_EQ(source.lines(), 100'000);
    const int sixDigits = gutterAfterChange(source);
    EXPECT_GT(sixDigits, fiveDigits);

    source.setTextQuietly(textOfLines(896'273));
    EXPECT_EQ(gutterAfterChange(source), sixDigits);
    // Replaced by a short text, the gutter narrows again.
    source.setTextQuietly(QStringLiteral("a{}"));
    EXPECT_EQ(gutterAfterChange(source), fiveDigits);
}

TEST(SourcePageGutter, TheDeclarationsTextHasNone)
{
    CssTextEditor declarations(CssTextEditor::Kind::Declarations);
    declarations.setTextQuietly(textOfLines(100'000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(declarations.marginWidth(0), 0);
}
