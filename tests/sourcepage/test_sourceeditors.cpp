// The source page's line-number gutter: sized for the document's line count,
// at least five digits as designed, and following the count as the text is
// replaced or lines are added.

#include "sourcepage/csstexteditor.h"
#include "sourcepage/sourceeditors.h"

#include <gtest/gtest.h>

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

TEST(SourcePageGutter, FollowsTheLineCount)
{
    CssTextEditor source(CssTextEditor::Kind::WholeSheet);
    source.setTextQuietly(textOfLines(3));
    const int fiveDigits = source.marginWidth(0);
    EXPECT_GT(fiveDigits, 0);

    source.setTextQuietly(textOfLines(99'999));
    EXPECT_EQ(source.marginWidth(0), fiveDigits);
    // A line typed at the end makes line 100 000.
    source.append(QStringLiteral("\n"));
    ASSERT_EQ(source.lines(), 100'000);
    const int sixDigits = source.marginWidth(0);
    EXPECT_GT(sixDigits, fiveDigits);

    source.setTextQuietly(textOfLines(896'273));
    EXPECT_EQ(source.marginWidth(0), sixDigits);
    // Replaced by a short text, the gutter narrows again.
    source.setTextQuietly(QStringLiteral("a{}"));
    EXPECT_EQ(source.marginWidth(0), fiveDigits);
}

TEST(SourcePageGutter, TheDeclarationsTextHasNone)
{
    CssTextEditor declarations(CssTextEditor::Kind::Declarations);
    declarations.setTextQuietly(textOfLines(100'000));
    EXPECT_EQ(declarations.marginWidth(0), 0);
}
