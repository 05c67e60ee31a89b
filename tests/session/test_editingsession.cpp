// The editing session without a window: loading rules, the declarations
// text, the property filter, the compatibility choice, the selector search,
// the source page and the caret. Questions are answered by a script, the
// settings live in a scratch INI file.

#include "session/editingsession.h"

#include "tests/support/scriptedquestions.h"

#include "services/settings.h"

#include "core/compat.h"
#include "core/writer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace velmora;

namespace {

// Four rules: body with a margin shorthand, .note with a vendor property, #main with a width, and
// an @media block. The tests find the @media block later through its Verbatim flag.
constexpr const char *kSheet = "body{ color: #ff0000; margin: 0 }\n"
                               ".note{ font-size: 12px; -moz-opacity: 0.5 }\n"
                               "#main{ width: 10px }\n"
                               "@media print { p { color: black } }\n";

// Members are built in declaration order. The temporary directory must exist before the settings
// file path is taken in it, and docs needs settings and questions before session can wrap docs.
class SessionTest : public testing::Test {
protected:
    QTemporaryDir dir;
    Settings settings{dir.filePath(QStringLiteral("settings.ini"))};
    ScriptedQuestions questions;
    // The lambda gives the name for a new, unsaved document.
    Documents docs{settings, questions, [] { return QStringLiteral("Nuevo"); }};
    EditingSession session{docs};

    void SetUp() override { docs.parseText(QString::fromUtf8(kSheet)); }

    // A missing rule is a non-fatal failure returning nullptr, so the caller's ASSERTs report
    // where the rule was needed.
    TSelectorData *rule(const std::string &name) const
    {
        for (TSelectorData *node : docs.sheet().nodesInTreeOrder()) {
            if (node->Name == name)
                return node;
        }
        ADD_FAILURE() << "no rule " << name;
        return nullptr;
    }

    // Finds the first property row with that name, skipping group rows. The pointer goes into
    // session.rows() and is only good until the rows are rebuilt.
    const TPropertyRow *row(const std::string &name) const
    {
        const PropertyRows &rows = session.rows();
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const TPropertyRow &r) { return !r.isGroup() && r.PropName == name; });
        return found == rows.end() ? nullptr : &*found;
    }

    // The names of the property rows the filter leaves visible.
    std::vector<std::string> visibleProperties() const
    {
        std::vector<std::string> names;
        for (const TPropertyRow &r : session.rows()) {
            if (!r.isGroup() && r.Visible)
                names.push_back(r.PropName);
        }
        return names;
    }

    // Checks the four signs that nothing is loaded: no rule, no rows, no text and a read-only
    // declarations box.
    void expectUnloaded() const
    {
        EXPECT_EQ(session.loadedRule(), nullptr);
        EXPECT_TRUE(session.rows().empty());
        EXPECT_TRUE(session.memoText().isEmpty());
        EXPECT_FALSE(session.memoEditable());
    }
};

TEST_F(SessionTest, LoadingARuleFillsTheRowsAndTheDeclarationsText)
{
    QSignalSpy rows(&session, &EditingSession::rowsChanged);
    QSignalSpy memo(&session, &EditingSession::memoChanged);
    QSignalSpy preview(&session, &EditingSession::previewWanted);

    ASSERT_TRUE(session.load(rule("body")));
    EXPECT_EQ(session.loadedRule(), rule("body"));
    ASSERT_NE(row("color"), nullptr);
    EXPECT_EQ(row("color")->Value, "#ff0000");
    // Box shorthands are shown per side.
    ASSERT_NE(row("margin-top"), nullptr);
    EXPECT_EQ(row("margin-top")->Value, "0");
    EXPECT_TRUE(session.memoText().contains(QStringLiteral("color: #ff0000")));
    EXPECT_TRUE(session.memoEditable());
    EXPECT_GE(rows.count(), 1);
    EXPECT_GE(memo.count(), 1);
    ASSERT_EQ(preview.count(), 1);
    // The preview signal's first argument is a std::string holding the loaded declarations.
    EXPECT_NE(preview.at(0).at(0).value<std::string>().find("color: #ff0000"), std::string::npos);
}

TEST_F(SessionTest, WhatLoadsAndWhatDoesNot)
{
    // What the tree model gives for a group's own row.
    TSelectorData headerNode;
    headerNode.Kind = KindHeader;
    TSelectorData *header = &headerNode;
    // The cases run in order against one session, so each depends on the one before. The second
    // ".note" is refused because the first already loaded it.
    struct Case {
        const char *what;
        TSelectorData *node;
        bool loads;
    } cases[] = {
        {"nothing", nullptr, false},           {"a group header", header, false},
        {"a rule", rule(".note"), true},       {"the rule already loaded", rule(".note"), false},
        {"another rule", rule("#main"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A refused load must leave whatever the previous case loaded.
        TSelectorData *before = session.loadedRule();
        EXPECT_EQ(session.load(c.node), c.loads);
        EXPECT_EQ(session.loadedRule(), c.loads ? c.node : before);
    }
    // Reloading loads even the rule already loaded.
    QSignalSpy preview(&session, &EditingSession::previewWanted);
    EXPECT_TRUE(session.reload(rule("#main")));
    EXPECT_EQ(preview.count(), 1);
}

TEST_F(SessionTest, FirstRuleFollowsTheGroupOrder)
{
    EXPECT_EQ(session.firstRule(), rule("body"));
    docs.parseText(QStringLiteral("#only{ color: red }\n.cls{ color: blue }\n"));
    // The text lists "#only" first, yet ".cls" comes first, so the class group precedes the id
    // group. An empty text then leaves no first rule.
    EXPECT_EQ(session.firstRule()->Name, ".cls");
    docs.parseText(QString());
    EXPECT_EQ(session.firstRule(), nullptr);
}

TEST_F(SessionTest, PropertyFilterAppliesToTheRowsShownAndToEveryRuleLoaded)
{
    session.setPropertyFilter(QStringLiteral("font-si"));
    ASSERT_TRUE(session.load(rule(".note")));
    // Rows cover catalog properties, not only declared ones: .note declares font-size, and the
    // filter also shows font-size-adjust.
    EXPECT_EQ(visibleProperties(), (std::vector<std::string>{"font-size", "font-size-adjust"}));

    QSignalSpy rows(&session, &EditingSession::rowsChanged);
    session.setPropertyFilter(QStringLiteral("width"));
    // Changing the filter rebuilds the loaded rows once.
    EXPECT_EQ(rows.count(), 1);
    const std::vector<std::string> widths = visibleProperties();
    EXPECT_NE(std::find(widths.begin(), widths.end(), "width"), widths.end());
    EXPECT_EQ(std::find(widths.begin(), widths.end(), "font-size"), widths.end());

    ASSERT_TRUE(session.load(rule("#main")));
    // The filter stays set for later loads, so #main shows the same rows that .note showed under
    // "width".
    EXPECT_EQ(visibleProperties(), widths);

    session.setPropertyFilter(QString());
    EXPECT_GT(visibleProperties().size(), widths.size());
}

TEST_F(SessionTest, CompatibilityChoiceRecomputesTheLoadedRows)
{
    ASSERT_TRUE(session.load(rule(".note")));
    // What each property is marked (by the first row of a name; both rows of
    // a name the catalog lists twice are recomputed, each from its own
    // catalog row).
    const auto marks = [&] {
        // A map's emplace keeps the first entry for a name, so a property listed twice is marked
        // by its first row.
        std::map<std::string, int> compatible;
        for (const TPropertyRow &r : session.rows())
            compatible.emplace(r.PropName, r.Compatible);
        return compatible;
    };
    const std::map<std::string, int> all = marks();
    bool someChoiceDiffers = false;
    for (int index = 0; index < int(kCompatItems.size()); ++index) {
        SCOPED_TRACE(index);
        QSignalSpy rows(&session, &EditingSession::rowsChanged);
        const std::string_view name = session.chooseCompat(index);
        EXPECT_EQ(name, kCompatItems[size_t(index)].name);
        EXPECT_EQ(rows.count(), 1);
        EXPECT_EQ(session.compat().checked, index);
        // The rows are those a fresh load under this choice gives.
        const std::map<std::string, int> now = marks();
        session.reload(rule(".note"));
        EXPECT_EQ(marks(), now);
        someChoiceDiffers = someChoiceDiffers || now != all;
    }
    // At least one choice must change some mark, or the loop above would prove nothing.
    EXPECT_TRUE(someChoiceDiffers);
}

TEST_F(SessionTest, SelectorSearchUnloadsTheRuleAndIsAppliedAgainAfterAParse)
{
    QSignalSpy searches(&session, &EditingSession::treeSearchChanged);
    ASSERT_TRUE(session.load(rule("body")));

    // Searching unloads the rule and reports the search text once.
    session.setTreeSearch(QStringLiteral("no"));
    expectUnloaded();
    ASSERT_EQ(searches.count(), 1);
    EXPECT_EQ(searches.at(0).at(0).toString(), "no");

    // Back from the source page the tree is new and is narrowed again.
    session.enterSourcePage();
    session.leaveSourcePage(kSheet);
    ASSERT_EQ(searches.count(), 2);
    EXPECT_EQ(searches.at(1).at(0).toString(), "no");

    // Clearing the search keeps what is loaded.
    ASSERT_TRUE(session.load(rule(".note")));
    session.setTreeSearch(QString());
    EXPECT_EQ(session.loadedRule(), rule(".note"));
    EXPECT_EQ(searches.count(), 3);
    // With an empty search nothing is reapplied after a parse, so the count stays at 3.
    docs.parseText(QString::fromUtf8(kSheet));
    EXPECT_EQ(searches.count(), 3); // no search to apply again
}

TEST_F(SessionTest, TypedDeclarationsAreStoredInTheRule)
{
    struct Case {
        const char *what;
        const char *typed;
        const char *width; // the grid's width row afterwards
        const char *saved; // in the stylesheet
        const char *gone;  // no longer in the stylesheet
    } cases[] = {
        {"changed and added", "width: 20px;\r\ncolor: #0000ff;", "20px", "color: #0000ff", "10px"},
        {"emptied", "", "", "#main", "width"},
        {"a comment kept", "/* wide */\r\nwidth: 30px;", "30px", "/* wide */", "20px"},
    };
    ASSERT_TRUE(session.load(rule("#main")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy preview(&session, &EditingSession::previewWanted);
        session.memoEdited(QString::fromUtf8(c.typed));
        EXPECT_EQ(row("width")->Value, c.width);
        EXPECT_TRUE(docs.isModified());
        EXPECT_EQ(preview.count(), 1);
        const std::string css = session.stylesheetText();
        EXPECT_NE(css.find(c.saved), std::string::npos) << css;
        // Searching after "#main" keeps matches in other rules, such as the body's color, from
        // counting.
        const size_t main = css.find("#main");
        EXPECT_EQ(css.find(c.gone, main + 1), std::string::npos) << css;
    }
}

TEST_F(SessionTest, TypedLinesAreSavedAsDeclarations)
{
    struct Case {
        const char *what;
        const char *typed;
        const char *saved; // the rule's body as saved
    } cases[] = {
        {"empty and blank lines declare nothing", "width: 2px\r\n\r\n   \r\n/* note */\r\n\r\ncolor: #00ff00\r\n",
         "width: 2px;\r\n/* note */\r\ncolor: #00ff00;\r\n"},
        {"a typed \";\" is not doubled", "width: 2px;\r\ncolor: #00ff00;; \r\n;\r\n",
         "width: 2px;\r\ncolor: #00ff00;\r\n"},
        {"a \";\" in a string or parentheses stays", "content: \"a;\"\r\nbackground: url(x;y)\r\n",
         "content: \"a;\";\r\nbackground: url(x;y);\r\n"},
    };
    ASSERT_TRUE(session.load(rule("#main")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session.memoEdited(QString::fromUtf8(c.typed));
        const std::string saved = savedCssText(docs.sheet());
        // With "#main{\r\n width...\r\n}", the body starts 3 bytes after the "{\r\n" that follows
        // the selector and ends before "\r\n}".
        const size_t body = saved.find("{\r\n", saved.find("#main")) + 3;
        EXPECT_EQ(saved.substr(body, saved.find("\r\n}", body) - body), c.saved);
    }
}

TEST_F(SessionTest, TypingWithoutALoadedRuleChangesNothing)
{
    const std::string before = session.stylesheetText();
    session.memoEdited(QStringLiteral("color: green;"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_EQ(session.stylesheetText(), before);
}

TEST_F(SessionTest, NestedBlockIsShownButCannotBeTyped)
{
    TSelectorData *media = nullptr;
    // The @media block is the only Verbatim node in kSheet, so keeping the last match finds it.
    for (TSelectorData *node : docs.sheet().nodesInTreeOrder()) {
        if (node->Verbatim)
            media = node;
    }
    ASSERT_NE(media, nullptr);
    ASSERT_TRUE(session.load(media));
    // A block kept as written can be shown but not typed into.
    EXPECT_FALSE(session.memoEditable());
}

TEST_F(SessionTest, SourcePageRoundTrip)
{
    ASSERT_TRUE(session.load(rule("body")));
    const std::string text = session.enterSourcePage();
    expectUnloaded();
    EXPECT_TRUE(session.sourcePageShown());
    EXPECT_NE(text.find(".note"), std::string::npos);

    // While the page is shown, the preview and saving take its text.
    const std::string typed = text + "\r\n.added{\r\ncolor: teal;\r\n}\r\n";
    // The callback reads typed by reference, so typed must outlive every call. It lives for the
    // whole test.
    session.setSourcePageText([&] { return std::string_view(typed); });
    EXPECT_NE(session.stylesheetText().find(".added"), std::string::npos);

    QSignalSpy replaced(&session, &EditingSession::sheetReplaced);
    session.leaveSourcePage(typed);
    EXPECT_FALSE(session.sourcePageShown());
    // Leaving replaces the sheet once and unloads again, and the typed .added rule is then in the
    // tree.
    EXPECT_EQ(replaced.count(), 1);
    expectUnloaded();
    ASSERT_NE(rule(".added"), nullptr);
    EXPECT_NE(session.stylesheetText().find(".added"), std::string::npos);
}

// The preview writes a large stylesheet only when its revision changes.
TEST_F(SessionTest, StylesheetRevisionChangesWithTheText)
{
    const quint64 start = session.stylesheetRevision();
    // A revision of 0 means unknown, so a parsed sheet never has it.
    EXPECT_NE(start, 0u);
    ASSERT_TRUE(session.load(rule("body")));
    ASSERT_TRUE(session.load(rule(".note")));
    EXPECT_EQ(session.stylesheetRevision(), start) << "loading a rule changes no text";

    session.memoEdited(QStringLiteral("color: red;"));
    const quint64 edited = session.stylesheetRevision();
    EXPECT_NE(edited, start);

    session.enterSourcePage();
    EXPECT_EQ(session.stylesheetRevision(), 0u) << "unknown while the source page shows";
    session.leaveSourcePage(kSheet);
    EXPECT_NE(session.stylesheetRevision(), 0u);
    // The reparsed text differs from the edited one, and so does its revision.
    EXPECT_NE(session.stylesheetRevision(), edited);
}

TEST_F(SessionTest, RuleAtTheCaret)
{
    // The first rule takes offsets 0 to 15, with "\n" at 16. Offset 17 is "b", between the rules,
    // so the next rule shows; offset 22 falls inside its braces.
    const std::string text = "a { color: red }\nb { width: 1px }\n";
    session.enterSourcePage();
    struct Case {
        const char *what;
        std::size_t caret;
        const char *memo;
    } cases[] = {
        {"inside the first rule", 6, " color: red "},
        {"before the first rule", 0, " color: red "},
        {"between the rules: the next one", 17, " width: 1px "},
        {"inside the second rule", 22, " width: 1px "},
        {"after the last rule", text.size(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy preview(&session, &EditingSession::previewWanted);
        // The text is split at the caret into the part before and the part after, as a CaretText.
        session.ruleAtCaret({std::string_view(text).substr(0, c.caret), std::string_view(text).substr(c.caret)});
        EXPECT_EQ(session.memoText(), QString::fromUtf8(c.memo));
        // A rule taken from the caret is only shown, never typed into.
        EXPECT_FALSE(session.memoEditable());
        EXPECT_EQ(preview.count(), 1);
    }
}

TEST_F(SessionTest, NothingLoadedLeavesThePreviewAlone)
{
    QSignalSpy preview(&session, &EditingSession::previewWanted);
    session.refreshPreview();
    EXPECT_EQ(preview.count(), 0);
    ASSERT_TRUE(session.load(rule("body")));
    session.unload();
    session.refreshPreview();
    // Unloading sends no preview of its own, and a refresh with nothing loaded sends none either.
    EXPECT_EQ(preview.count(), 1); // the load's only
}

TEST_F(SessionTest, OpeningADocumentUnloads)
{
    ASSERT_TRUE(session.load(rule("body")));
    const QString path = dir.filePath(QStringLiteral("other.css"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("p { color: red }\n");
    }
    ASSERT_TRUE(docs.openFile(path));
    expectUnloaded();
}

} // namespace

// A value edited in the grid goes into the rule, and the rows follow the rule.
TEST_F(SessionTest, GridValueWritesTheRuleAndRereadsTheRows)
{
    ASSERT_TRUE(session.load(rule("body")));
    // Cleared so that the checks below see only what setPropertyValue changes.
    docs.setModified(false);
    QSignalSpy values(&session, &EditingSession::rowValuesChanged);
    QSignalSpy previews(&session, &EditingSession::previewWanted);

    // The same value again changes nothing.
    EXPECT_FALSE(session.setPropertyValue("color", "#ff0000"));
    EXPECT_FALSE(docs.isModified());
    EXPECT_EQ(values.count(), 0);

    EXPECT_TRUE(session.setPropertyValue("color", "#00ff00 !important"));
    EXPECT_TRUE(docs.isModified());
    EXPECT_EQ(values.count(), 1);
    EXPECT_GE(previews.count(), 1);
    // The row's Value drops "!important", while Declared and the rule keep it.
    EXPECT_EQ(row("color")->Value, "#00ff00");
    EXPECT_EQ(row("color")->Declared, "#00ff00 !important");
    EXPECT_NE(rule("body")->Definition.find("color: #00ff00 !important"), std::string::npos);
    EXPECT_TRUE(session.memoText().contains(QStringLiteral("color: #00ff00 !important")));
    EXPECT_EQ(session.declaredValue("color"), "#00ff00 !important");

    // An empty value removes the declaration; a new one is appended.
    EXPECT_TRUE(session.setPropertyValue("color", ""));
    EXPECT_EQ(row("color")->Value, "");
    EXPECT_EQ(rule("body")->Definition.find("color"), std::string::npos);
    // Body declared no width, so a new declaration is appended.
    EXPECT_TRUE(session.setPropertyValue("width", "4px"));
    EXPECT_EQ(row("width")->Value, "4px");
}

TEST_F(SessionTest, GridValueOfABlockKeptAsWrittenOrNoRuleChangesNothing)
{
    // With no rule loaded, setting a value changes nothing.
    EXPECT_FALSE(session.setPropertyValue("color", "red"));
    TSelectorData *media = nullptr;
    for (TSelectorData *node : docs.sheet().nodesInTreeOrder())
        if (node->Verbatim)
            media = node;
    ASSERT_NE(media, nullptr);
    ASSERT_TRUE(session.load(media));
    const std::string raw = media->Raw;
    docs.setModified(false);
    EXPECT_FALSE(session.gridEditable());
    // A block kept as written refuses grid values, so its Raw text and the modified flag stay
    // unchanged.
    EXPECT_FALSE(session.setPropertyValue("color", "red"));
    EXPECT_EQ(media->Raw, raw);
    EXPECT_FALSE(docs.isModified());
}
