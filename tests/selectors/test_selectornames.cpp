// The names the selector tree's commands make of the new selector dialog's
// text: the add commands' prefixes, and how a rename is offered and what it
// makes of the answer.

#include "selectors/selectornames.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

TEST(NewSelectorName, PrefixesOfTheTreeAndOfTheSourcePage)
{
    const struct {
        NewSelector command;
        const char *text;
        const char *treeName;
        const char *sourceName;
        int mode;
        int32_t kind;
    } cases[] = {
        {NewSelector::Class, "nav", ".nav", ".nav", kModeName, KindClass},
        {NewSelector::Class, ".nav", ".nav", "..nav", kModeName, KindClass},
        {NewSelector::Id, "top", "#top", "#top", kModeName, KindId},
        {NewSelector::Id, "#top", "#top", "##top", kModeName, KindId},
        {NewSelector::Tag, "DIV", "DIV", "DIV", kModeTag, KindTag},
        {NewSelector::Advanced, "ul > li", "ul > li", "ul > li", kModeAdvanced, KindTag},
        {NewSelector::Advanced, ".a .b", ".a .b", ".a .b", kModeAdvanced, KindTag},
    };
    // newSelectorName adds the class or id prefix only when the text lacks it, so "nav" and ".nav"
    // both give ".nav". newSourceSelector always puts the prefix in front, so ".nav" gives
    // "..nav". Tag and advanced text pass through both unchanged, and an advanced selector counts
    // as KindTag even when it starts with a class.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(newSelectorName(c.command, QString::fromLatin1(c.text)), c.treeName);
        EXPECT_EQ(newSourceSelector(c.command, QString::fromLatin1(c.text)), c.sourceName);
        EXPECT_EQ(dialogModeOf(c.command), c.mode);
        EXPECT_EQ(kindOf(c.command), c.kind);
    }
}

// The prompt trims the name and drops one leading prefix of its kind. A blank, a comma (even
// inside brackets), or a "+" or ">" between parts opens the advanced mode with the whole name and
// no prefix, even for a class. A plain tag keeps the tag mode, while a tag with other punctuation,
// such as "a:hover", "*" or "h1~p", moves to the name mode. In these cases filtered is true only
// where the shown text holds nothing but ASCII letters and digits.
TEST(RenamePrompt, PageTextAndFilterFollowTheSelector)
{
    const struct {
        const char *name;
        int32_t kind;
        int mode;
        const char *shown;
        bool filtered;
        const char *prefix;
    } cases[] = {
        {"h1", KindTag, kModeTag, "h1", true, ""},
        {"  h1 ", KindTag, kModeTag, "h1", true, ""},
        {".box", KindClass, kModeName, "box", true, "."},
        {"#top", KindId, kModeName, "top", true, "#"},
        {"#a#b", KindId, kModeName, "a#b", false, "#"}, // only the first "#" goes
        {".main-nav", KindClass, kModeName, "main-nav", false, "."},
        {"a:hover", KindTag, kModeName, "a:hover", false, ""},
        {"input[type=text]", KindTag, kModeName, "input[type=text]", false, ""},
        {"h1~p", KindTag, kModeName, "h1~p", false, ""},
        {"*", KindTag, kModeName, "*", false, ""},
        {"@font-face", KindTag, kModeName, "@font-face", false, ""},
        {"h1, h2", KindTag, kModeAdvanced, "h1, h2", false, ""},
        {"ul li", KindTag, kModeAdvanced, "ul li", false, ""},
        {"a>b", KindTag, kModeAdvanced, "a>b", false, ""},
        {".a + .b", KindClass, kModeAdvanced, ".a + .b", false, ""},
        {"a[title=\"x, y\"]", KindTag, kModeAdvanced, "a[title=\"x, y\"]", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RenamePrompt prompt = renamePrompt(QString::fromLatin1(c.name), c.kind);
        EXPECT_EQ(prompt.mode, c.mode);
        EXPECT_EQ(prompt.text, c.shown);
        EXPECT_EQ(prompt.filtered, c.filtered);
        EXPECT_EQ(prompt.prefix, c.prefix);
    }
}

// renamedSelector compares the answer with the prompt's shown text. An equal answer, an empty
// answer or one that is all blanks yields nothing. Any other answer becomes the prompt's prefix
// followed by the answer as typed. So ".box" answered with "#x" gives ".#x", "H2" keeps its case,
// and "h1 , h2 , h3" keeps its blanks.
TEST(RenamedSelector, UnchangedOrEmptyChangesNothing)
{
    const struct {
        const char *name;
        int32_t kind;
        const char *answer;
        const char *renamed; // nullptr: nothing changes
    } cases[] = {
        {"a:hover", KindTag, "a:hover", nullptr},
        {".main-nav", KindClass, "main-nav2", ".main-nav2"},
        {".box", KindClass, "box", nullptr},
        {".box", KindClass, "#x", ".#x"}, // a class stays a class
        {"#a#b", KindId, "a#b", nullptr},
        {"#top", KindId, "bottom", "#bottom"},
        {"h1", KindTag, "H2", "H2"},
        {"h1, h2", KindTag, "h1, h2", nullptr},
        {"h1, h2", KindTag, "h1 , h2 , h3", "h1 , h2 , h3"},
        {"a[title=\"x, y\"]", KindTag, "a[title=\"x, y\"]", nullptr},
        {"h1", KindTag, "", nullptr},
        {".box", KindClass, "   ", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // The answer is judged against the prompt made from the same name: the prompt's text is
        // what counts as unchanged, and its prefix is what gets added back.
        const std::optional<QString> renamed =
            renamedSelector(renamePrompt(name, c.kind), name, QString::fromLatin1(c.answer));
        if (c.renamed) {
            ASSERT_TRUE(renamed.has_value());
            EXPECT_EQ(*renamed, c.renamed);
        } else {
            // Googletest evaluates the streamed message only when the check fails, that is when a
            // value is present, so the dereference never meets an empty optional.
            EXPECT_FALSE(renamed.has_value()) << renamed->toStdString();
        }
    }
}

} // namespace
