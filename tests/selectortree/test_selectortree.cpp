// The selector tree: the item model over the stylesheet (its shape, names,
// kinds, row insertion and removal, checked by Qt's model tester as well) and
// the tree view (its row layout and the selector search). Runs on the
// offscreen platform.

#include "selectortree/selectortreemodel.h"
#include "selectortree/selectortreeview.h"

#include "core/cssparse.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// What the model tester reported: it logs its findings as warnings in the
// "qt.modeltest" category.
std::mutex g_logMutex;
// Filled by the message handler and emptied by takeFindings, both under g_logMutex, since Qt may
// call a message handler from any thread.
QStringList g_modelTestFindings;
// Set once in main from qInstallMessageHandler, so each message the handler does not keep still
// reaches the handler that was there before.
QtMessageHandler g_previousHandler = nullptr;

// Keeps warnings and anything more severe from any category whose name starts with "qt.modeltest".
// Everything else, including that category's debug and info output, goes to the previous handler;
// with no previous handler such messages are dropped.
void recordModelTestFindings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // context.category is tested for null before it is wrapped and compared.
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QByteArray(context.category).startsWith("qt.modeltest")) {
        std::lock_guard lock(g_logMutex);
        g_modelTestFindings << message;
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Swapping under the lock returns everything collected so far and leaves the shared list empty.
// Each call therefore sees only the findings made since the call before.
QStringList takeFindings()
{
    std::lock_guard lock(g_logMutex);
    QStringList out;
    out.swap(g_modelTestFindings);
    return out;
}

// Four rules separated by CRLF: "h1" and " p " are tags, ".nav a" is a class and "#top" is an ID.
// The blanks around p show the trimming.
const char *kSampleText = "h1{color:red}\r\n.nav a{x:1}\r\n#top{y:2}\r\n p { z:3 }";

// A parsed sheet shown by a model that Qt's tester watches the whole time.
class SelectorModelTest : public ::testing::Test {
protected:
    // Findings from earlier tests are dropped first. The tester is attached only after the sheet
    // is set, so its first checks already see the three groups and their rules; it then watches
    // every later change.
    void SetUp() override
    {
        takeFindings();
        Parse(sheet, kSampleText);
        model.setStylesheet(&sheet);
        tester =
            std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    // The tester is removed before the findings are read, so nothing it logs afterwards escapes
    // the check. An empty list means the model passed everything the test did to it.
    void TearDown() override
    {
        tester.reset();
        EXPECT_EQ(takeFindings(), QStringList());
    }

    // The shown names of a group's rows, in order.
    QStringList namesOf(int group) const
    {
        // Rows are read through the model's own index and data calls, so this sees the names a
        // view would show.
        QStringList names;
        const QModelIndex parent = model.groupIndex(group);
        for (int row = 0; row < model.rowCount(parent); ++row)
            names << model.index(row, 0, parent).data().toString();
        return names;
    }

    // tester is declared last, so it is destroyed before the model it watches, and the model is
    // destroyed before the sheet it points to.
    Stylesheet sheet;
    SelectorTreeModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

// The tester's findings must reach the check in TearDown, or every model test
// would pass vacuously: a model whose rows claim a wrong parent is reported.
TEST(ModelTesterHarness, ReportsABrokenModel)
{
    // Indexes with a nonzero internal id claim the third top-level row as their parent, so the
    // rules of the first two groups report a parent that does not list them.
    class WrongParentModel : public SelectorTreeModel {
    public:
        QModelIndex parent(const QModelIndex &child) const override
        {
            return child.isValid() && child.internalId() != 0 ? index(2, 0) : QModelIndex();
        }
    };
    takeFindings();
    Stylesheet sheet;
    Parse(sheet, kSampleText);
    WrongParentModel broken;
    broken.setStylesheet(&sheet);
    // The tester checks the model as soon as it is built, so findings are expected right after
    // construction, without any change to the model.
    QAbstractItemModelTester tester(&broken, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_FALSE(takeFindings().isEmpty());
}

// The three group headers are the only top-level rows, in the order tags, classes, IDs. Each shows
// its caption as text and tooltip, reports KindHeader and maps to its group's Header node. Indexes
// past the third group or in a second column are invalid.
TEST_F(SelectorModelTest, GroupsAreTheTopLevelRowsWithTheirCaptions)
{
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    const char *captions[] = {"HTML Tags", "Classes", "Unique IDs"};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const QModelIndex group = model.index(g, 0);
        EXPECT_EQ(group, model.groupIndex(g));
        EXPECT_FALSE(group.parent().isValid());
        EXPECT_EQ(group.data().toString(), QString::fromLatin1(captions[g]));
        EXPECT_EQ(group.data(Qt::ToolTipRole).toString(), QString::fromLatin1(captions[g]));
        EXPECT_EQ(group.data(SelectorTreeModel::KindRole).toInt(), int(KindHeader));
        EXPECT_EQ(model.nodeAt(group), &sheet.group(g).Header);
    }
    EXPECT_FALSE(model.groupIndex(-1).isValid());
    EXPECT_FALSE(model.groupIndex(3).isValid());
    EXPECT_FALSE(model.index(3, 0).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());
}

// Rules go to the group of their kind in file order, names are shown trimmed, and rule rows have
// no children. Without a leading comment the tooltip equals the name. Each row maps to the node at
// the same position in its group's Children.
TEST_F(SelectorModelTest, RulesAreFiledUnderTheirGroupsInOrderWithTrimmedNames)
{
    EXPECT_EQ(namesOf(0), (QStringList{"h1", "p"}));
    EXPECT_EQ(namesOf(1), (QStringList{".nav a"}));
    EXPECT_EQ(namesOf(2), (QStringList{"#top"}));

    const struct {
        int group;
        int row;
        int kind;
    } rows[] = {{0, 0, KindTag}, {0, 1, KindTag}, {1, 0, KindClass}, {2, 0, KindId}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.group << "/" << r.row);
        const QModelIndex idx = model.index(r.row, 0, model.groupIndex(r.group));
        ASSERT_TRUE(idx.isValid());
        EXPECT_EQ(idx.parent(), model.groupIndex(r.group));
        EXPECT_EQ(model.rowCount(idx), 0);
        EXPECT_EQ(idx.data(SelectorTreeModel::KindRole).toInt(), r.kind);
        EXPECT_EQ(idx.data(Qt::ToolTipRole), idx.data(Qt::DisplayRole));
        EXPECT_EQ(model.nodeAt(idx), sheet.group(r.group).Children[size_t(r.row)].get());
    }
}

// The display and tooltip trim blanks from both ends only, so inner runs stay and an all-blank
// name shows as empty. UntrimmedNameRole returns the name exactly as given, which the search uses.
TEST_F(SelectorModelTest, BlanksAroundNamesAreNotShownButKeptForTheSearch)
{
    const struct {
        const char *name;
        const char *shown;
    } cases[] = {
        {"  li\t", "li"},
        {"\r\n div > p \r\n", "div > p"},
        {"a  b", "a  b"},
        {"\t \r\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex idx = model.appendRule(c.name, KindTag);
        EXPECT_EQ(idx.data().toString(), QString::fromLatin1(c.shown));
        EXPECT_EQ(idx.data(Qt::ToolTipRole).toString(), QString::fromLatin1(c.shown));
        EXPECT_EQ(idx.data(SelectorTreeModel::UntrimmedNameRole).toString(), QString::fromLatin1(c.name));
    }
}

TEST(SelectorModelTooltip, ShowsTheCommentThatLeadsTheRule)
{
    Stylesheet sheet;
    Parse(sheet, "/*! head */\n/**\n * The box.\n */\n.box{x:y}\n/* 1\n2\n3\n4\n5\n6\n7\n8\n9 */ p{}\n"
                 "/* print */ @media print{a{}}\n#bare{}");
    SelectorTreeModel model;
    model.setStylesheet(&sheet);
    const QModelIndex box = model.index(0, 0, model.groupIndex(1));
    EXPECT_EQ(box.data().toString(), ".box");
    EXPECT_EQ(box.data(Qt::ToolTipRole).toString(), "/**\n * The box.\n */");
    const QModelIndex p = model.index(0, 0, model.groupIndex(0));
    EXPECT_EQ(p.data(Qt::ToolTipRole).toString(), "/* 1\n2\n3\n4\n5\n6\n7\n8\n..."); // the first lines
    const QModelIndex media = model.index(1, 0, model.groupIndex(0));
    EXPECT_EQ(media.data(Qt::ToolTipRole).toString(), "/* print */");
    const QModelIndex bare = model.index(0, 0, model.groupIndex(2));
    EXPECT_EQ(bare.data(Qt::ToolTipRole).toString(), "#bare"); // no comment: the name
}

// Headers and rules alike can be selected but never edited. The invalid root index has no flags,
// and the single column has no header text.
TEST_F(SelectorModelTest, RowsAreSelectableButNotEditable)
{
    for (const QModelIndex &idx : {model.groupIndex(0), model.index(0, 0, model.groupIndex(1))}) {
        const Qt::ItemFlags f = model.flags(idx);
        EXPECT_TRUE(f.testFlag(Qt::ItemIsEnabled));
        EXPECT_TRUE(f.testFlag(Qt::ItemIsSelectable));
        EXPECT_FALSE(f.testFlag(Qt::ItemIsEditable));
    }
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
}

// Every header and every rule, in tree order, maps to an index and back again, and that index
// equals the one made from its row and parent. Nodes from another sheet with the same text, a null
// pointer and the invalid index all map to nothing.
TEST_F(SelectorModelTest, IndexOfAndNodeAtRoundTrip)
{
    std::vector<const TSelectorData *> nodes;
    for (int g = 0; g < 3; ++g)
        nodes.push_back(&sheet.group(g).Header);
    for (const TSelectorData *n : sheet.nodesInTreeOrder())
        nodes.push_back(n);
    for (const TSelectorData *n : nodes) {
        SCOPED_TRACE(n->Name);
        const QModelIndex idx = model.indexOf(n);
        ASSERT_TRUE(idx.isValid());
        EXPECT_EQ(model.nodeAt(idx), n);
        EXPECT_EQ(idx, model.index(idx.row(), 0, idx.parent()));
    }
    Stylesheet other;
    Parse(other, kSampleText);
    EXPECT_FALSE(model.indexOf(other.nodesInTreeOrder().front()).isValid());
    EXPECT_FALSE(model.indexOf(&other.group(0).Header).isValid());
    EXPECT_FALSE(model.indexOf(nullptr).isValid());
    EXPECT_EQ(model.nodeAt(QModelIndex()), nullptr);
}

// Each append fires one rowsInserted for the next free row in the group of its kind, with no
// reset. The new node has the given name and kind, an empty definition and rule index 0, and comes
// last in file order. The group therefore lists appended rules after the parsed ones.
TEST_F(SelectorModelTest, AppendRuleInsertsARowAtTheEndOfTheKindsGroup)
{
    const struct {
        int group;
        const char *name;
        int kind;
    } cases[] = {{1, ".new", KindClass}, {0, "em", KindTag}, {2, "#foot", KindId}, {1, ".another", KindClass}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex parent = model.groupIndex(c.group);
        const int before = model.rowCount(parent);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        const QModelIndex idx = model.appendRule(c.name, c.kind);

        ASSERT_TRUE(idx.isValid());
        EXPECT_EQ(reset.count(), 0);
        ASSERT_EQ(inserted.count(), 1);
        EXPECT_EQ(inserted[0][0].value<QModelIndex>(), parent);
        EXPECT_EQ(inserted[0][1].toInt(), before);
        EXPECT_EQ(inserted[0][2].toInt(), before);
        EXPECT_EQ(idx.parent(), parent);
        EXPECT_EQ(idx.row(), before);
        EXPECT_EQ(model.rowCount(parent), before + 1);
        EXPECT_EQ(idx.data().toString(), QString::fromLatin1(c.name));

        const TSelectorData *node = model.nodeAt(idx);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Name, c.name);
        EXPECT_EQ(node->Kind, c.kind);
        EXPECT_TRUE(node->Definition.empty());
        EXPECT_EQ(node->RuleIndex, 0);
        EXPECT_EQ(sheet.nodesInFileOrder().back(), node);
        EXPECT_EQ(model.indexOf(node), idx);
    }
    EXPECT_EQ(namesOf(1), (QStringList{".nav a", ".new", ".another"}));
}

// Removing the first tag fires one rowsRemoved for row 0 of the tag group, drops the rule from the
// sheet (four rules become three) and moves "p" up to row 0.
TEST_F(SelectorModelTest, RemoveRuleTakesTheRowAndTheNodeAway)
{
    const TSelectorData *h1 = sheet.tagGroup().Children[0].get();
    const TSelectorData *p = sheet.tagGroup().Children[1].get();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    model.removeRule(model.indexOf(h1));

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].value<QModelIndex>(), model.groupIndex(0));
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(namesOf(0), QStringList{"p"});
    EXPECT_EQ(sheet.ruleCount(), 3u);
    EXPECT_EQ(model.indexOf(p), model.index(0, 0, model.groupIndex(0)));

    // A rule appended and removed again leaves the group as it was.
    model.removeRule(model.appendRule("#gone", KindId));
    EXPECT_EQ(namesOf(2), QStringList{"#top"});
    EXPECT_EQ(sheet.nodesInFileOrder().size(), 3u);
}

// removeRule ignores group headers and the invalid index: no signal fires, and the model keeps
// three groups and four rules.
TEST_F(SelectorModelTest, HeadersAndInvalidIndexesAreNeverRemoved)
{
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    for (int g = 0; g < 3; ++g)
        model.removeRule(model.groupIndex(g));
    model.removeRule(QModelIndex());
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(sheet.ruleCount(), 4u);
}

// The node is edited directly in the sheet first. nodeChanged then emits dataChanged with the
// node's own index as both ends of the range, and for a header node it reports the group's row.
// The row shows the new name afterwards.
TEST_F(SelectorModelTest, NodeChangedReportsThatRowOnly)
{
    TSelectorData *node = sheet.classGroup().Children[0].get();
    node->Name = ".menu";
    node->Kind = KindClass;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.nodeChanged(node);
    model.nodeChanged(&sheet.idGroup().Header);

    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.indexOf(node));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.indexOf(node));
    EXPECT_EQ(changed[1][0].value<QModelIndex>(), model.groupIndex(2));
    EXPECT_EQ(model.indexOf(node).data().toString(), QStringLiteral(".menu"));
}

// Parsing again replaces the sheet's rules without the model being told. reload then resets the
// model once, and a group left with no rules still stays as a header.
TEST_F(SelectorModelTest, ReloadShowsTheSheetParsedAgain)
{
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    Parse(sheet, ".a{}\r\n.b{}\r\ntd{}");
    model.reload();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(namesOf(0), QStringList{"td"});
    EXPECT_EQ(namesOf(1), (QStringList{".a", ".b"}));
    EXPECT_EQ(namesOf(2), QStringList());
}

// With no sheet the model has no rows, finds no index and refuses to append, leaving the sheet's
// four rules untouched. The node pointer stays valid because the sheet itself lives on. Setting
// the sheet again shows it as before.
TEST_F(SelectorModelTest, WithoutASheetTheModelIsEmpty)
{
    const TSelectorData *node = sheet.tagGroup().Children[0].get();
    model.setStylesheet(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
    EXPECT_FALSE(model.groupIndex(0).isValid());
    EXPECT_FALSE(model.indexOf(node).isValid());
    EXPECT_FALSE(model.appendRule("b", KindTag).isValid());
    EXPECT_EQ(sheet.ruleCount(), 4u);
    model.setStylesheet(&sheet);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(namesOf(0), (QStringList{"h1", "p"}));
}

// Names are parsed as bytes and decoded with the model's encoding; under Windows-1252 each of
// these single bytes becomes the character the expectations give. Changing the encoding reports
// the rule rows through dataChanged.
TEST_F(SelectorModelTest, NamesAreDecodedWithTheDocumentsEncoding)
{
    Parse(sheet, ".caf\xE9{color:red}\r\n#\xC4rger{x:1}\r\np\xA0{y:2}");
    model.reload();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setEncoding(TextEncoding::Windows1252);

    EXPECT_EQ(model.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(namesOf(1), QStringList{QStringLiteral(".caf\u00e9")});
    EXPECT_EQ(namesOf(2), QStringList{QStringLiteral("#\u00c4rger")});
    // The no-break space is not a blank that trimming removes.
    EXPECT_EQ(namesOf(0), QStringList{QStringLiteral("p\u00a0")});
    // Views learn that every rule row reads differently.
    bool classRowReported = false;
    // Any dataChanged range in the class group that spans row 0 is accepted, whether the model
    // reports one row at a time or a whole span.
    const QModelIndex classRow = model.index(0, 0, model.groupIndex(1));
    for (const auto &args : changed) {
        const QModelIndex first = args[0].value<QModelIndex>();
        const QModelIndex last = args[1].value<QModelIndex>();
        if (first.parent() == classRow.parent() && first.row() <= 0 && last.row() >= 0)
            classRowReported = true;
    }
    EXPECT_TRUE(classRowReported);

    // Back on UTF-8, the two-byte sequence decodes to the same single character.
    model.setEncoding(TextEncoding::Utf8);
    Parse(sheet, ".caf\xC3\xA9{}");
    model.reload();
    EXPECT_EQ(namesOf(1), QStringList{QStringLiteral(".caf\u00e9")});
}

// Headers and rules both give a decoration value that converts to an icon.
TEST_F(SelectorModelTest, DecorationIsTheIconOfTheKind)
{
    EXPECT_TRUE(model.groupIndex(0).data(Qt::DecorationRole).canConvert<QIcon>());
    EXPECT_TRUE(model.index(0, 0, model.groupIndex(2)).data(Qt::DecorationRole).canConvert<QIcon>());
}

// Matching looks for the search text anywhere in the untrimmed name, ignoring letter case, also
// outside ASCII. An empty search matches every name. Blanks typed around the text must be present
// in the name, so "li " does not match "li".
TEST(SelectorSearchMatch, ContainsTheTextLetterCaseIgnored)
{
    const struct {
        const char *name;
        const char *text;
        bool matches;
    } cases[] = {
        {".nav a", "nav", true},  {".NavBar", "nav", true}, {".navbar", "NAV", true}, {"h1", "nav", false},
        {"h1", "", true},         {"", "", true},           {"", "a", false},         {"ul li", "l l", true},
        {"  li\t", "li\t", true}, {"  li\t", " li", true},  {"li", "li ", false},     {"#top", "#", true},
        {"div", "divs", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.name << "\" / \"" << c.text << '"');
        EXPECT_EQ(selectorMatchesSearch(QString::fromLatin1(c.name), QString::fromLatin1(c.text)), c.matches);
    }
    EXPECT_TRUE(selectorMatchesSearch(QStringLiteral(".\u00c4rger"), QStringLiteral("\u00e4r")));
}

namespace {

// A sheet with two tags, three classes and two IDs, plus a tag added directly with blanks around
// its name, shown in an expanded view. view is declared after model, so it is destroyed first.
class SelectorViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Parse(sheet, "h1{}\r\n.nav a{}\r\n.NavBar li{}\r\n.footer{}\r\n#topnav{}\r\n#main{}\r\n");
        // Added before the model takes the sheet, so it is part of the model from the start, last
        // in the tag group.
        sheet.addRule("  li\t", KindTag);
        model.setStylesheet(&sheet);
        view.setSelectorModel(&model);
        view.resize(300, 400);
        view.expandGroups();
        view.show();
    }

    // The shown names of every visible row: "caption:" for headers, then
    // their visible rules indented.
    QStringList visibleRows() const
    {
        QStringList rows;
        for (int g = 0; g < model.rowCount(); ++g) {
            const QModelIndex group = model.index(g, 0);
            // Only hidden rows are left out; whether a group is expanded does not matter here.
            if (view.isRowHidden(g, QModelIndex()))
                continue;
            rows << group.data().toString() + ":";
            for (int r = 0; r < model.rowCount(group); ++r) {
                if (!view.isRowHidden(r, group))
                    rows << "  " + model.index(r, 0, group).data().toString();
            }
        }
        return rows;
    }

    Stylesheet sheet;
    SelectorTreeModel model;
    SelectorTreeView view;
};

} // namespace

// The view hides the header, allows one selected row and no editing, and uses 16-pixel icons.
// Every row, header or rule, is 18 pixels high whatever font size is set. The class header
// therefore starts three rows, 54 pixels, below the tag header.
TEST_F(SelectorViewTest, LooksLikeAFlatListOfFixedHeightRows)
{
    EXPECT_EQ(view.selectorModel(), &model);
    EXPECT_EQ(view.model(), &model);
    EXPECT_TRUE(view.isHeaderHidden());
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view.iconSize(), QSize(16, 16));
    const QModelIndex rows[] = {model.groupIndex(0), model.index(0, 0, model.groupIndex(0)), model.groupIndex(2),
                                model.index(1, 0, model.groupIndex(2))};
    // The height holds whatever the font would ask for.
    for (const int pixelSize : {0, 4, 40}) {
        SCOPED_TRACE(pixelSize);
        // Pixel size 0 keeps the view's own font for the first round.
        if (pixelSize > 0) {
            QFont font = view.font();
            font.setPixelSize(pixelSize);
            view.setFont(font);
        }
        for (const QModelIndex &idx : rows) {
            SCOPED_TRACE(idx.data().toString().toStdString());
            EXPECT_EQ(view.visualRect(idx).height(), 18);
        }
        EXPECT_EQ(view.visualRect(model.groupIndex(1)).top() - view.visualRect(model.groupIndex(0)).top(),
                  18 * 3); // the tag group's header and its two rules
    }
}

// expandGroups opens every group, even after all of them were collapsed.
TEST_F(SelectorViewTest, ExpandGroupsOpensAllThree)
{
    view.collapseAll();
    view.expandGroups();
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(view.isExpanded(model.groupIndex(g)));
}

// applySearch hides the rules that do not match but never a header, so each caption stays visible
// even with no rule under it.
TEST_F(SelectorViewTest, SearchShowsOnlyMatchingRulesUnderEveryHeader)
{
    const struct {
        const char *text;
        QStringList rows;
    } cases[] = {
        {"nav", {"HTML Tags:", "Classes:", "  .nav a", "  .NavBar li", "Unique IDs:", "  #topnav"}},
        {"NAV", {"HTML Tags:", "Classes:", "  .nav a", "  .NavBar li", "Unique IDs:", "  #topnav"}},
        {"li", {"HTML Tags:", "  li", "Classes:", "  .NavBar li", "Unique IDs:"}},
        // Blanks around a name still count: only "  li\t" holds a tab.
        {"li\t", {"HTML Tags:", "  li", "Classes:", "Unique IDs:"}},
        {"  l", {"HTML Tags:", "  li", "Classes:", "Unique IDs:"}},
        {"zzz", {"HTML Tags:", "Classes:", "Unique IDs:"}},
        {"",
         {"HTML Tags:", "  h1", "  li", "Classes:", "  .nav a", "  .NavBar li", "  .footer", "Unique IDs:", "  #topnav",
          "  #main"}},
    };
    // The searches run one after another on the same view, so each must also
    // show again what the one before hid.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        view.applySearch(QString::fromLatin1(c.text));
        EXPECT_EQ(visibleRows(), c.rows);
    }
}

// The search compares with the name decoded under the current encoding, so the upper-case search
// letter finds the decoded lower-case one in the first class, and ".cafe" without it stays hidden.
TEST_F(SelectorViewTest, SearchUsesTheDecodedName)
{
    Parse(sheet, ".caf\xE9{}\r\n.cafe{}");
    model.setEncoding(TextEncoding::Windows1252);
    model.reload();
    view.expandGroups();
    view.applySearch(QStringLiteral("\u00c9"));
    EXPECT_EQ(visibleRows(), (QStringList{"HTML Tags:", "Classes:", QStringLiteral("  .caf\u00e9"), "Unique IDs:"}));
}

// An empty search leaves the current row and the selection alone. Any other search clears both and
// emits currentChanged once, even when the current rule still matches. It leaves expanded and
// collapsed groups as they were.
TEST_F(SelectorViewTest, SearchLetsGoOfTheCurrentRuleButLeavesExpansionAlone)
{
    const QModelIndex footer = model.index(2, 0, model.groupIndex(1));
    ASSERT_EQ(footer.data().toString(), QStringLiteral(".footer"));
    view.collapse(model.groupIndex(2));
    view.setCurrentIndex(footer);
    ASSERT_TRUE(view.selectionModel()->isSelected(footer));

    // An empty search only shows rows.
    view.applySearch(QString());
    EXPECT_EQ(view.currentIndex(), footer);
    EXPECT_TRUE(view.selectionModel()->isSelected(footer));

    QSignalSpy currentChanged(view.selectionModel(), &QItemSelectionModel::currentChanged);
    view.applySearch(QStringLiteral("foot"));
    EXPECT_FALSE(view.currentIndex().isValid());
    EXPECT_FALSE(view.selectionModel()->hasSelection());
    EXPECT_EQ(currentChanged.count(), 1);
    EXPECT_FALSE(view.isRowHidden(2, model.groupIndex(1)));
    EXPECT_TRUE(view.isExpanded(model.groupIndex(0)));
    EXPECT_TRUE(view.isExpanded(model.groupIndex(1)));
    EXPECT_FALSE(view.isExpanded(model.groupIndex(2)));
}

// A rule appended during a search is shown until the next search, which hides it if it does not
// match. Rows hidden by the earlier search stay hidden meanwhile.
TEST_F(SelectorViewTest, RulesAddedDuringASearchAreShown)
{
    view.applySearch(QStringLiteral("nav"));
    const QModelIndex added = model.appendRule(".other", KindClass);
    EXPECT_FALSE(view.isRowHidden(added.row(), added.parent()));
    EXPECT_TRUE(view.isRowHidden(2, model.groupIndex(1))); // .footer stays hidden
    view.applySearch(QStringLiteral("nav"));
    EXPECT_TRUE(view.isRowHidden(added.row(), added.parent()));
}

// Not the shared QT_MAIN: the model tester's findings are caught by a
// message handler installed before any test runs.
int main(int argc, char **argv)
{
    // CTest lists the cases without the test's environment; these widgets
    // never need a real display either way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before the QApplication is created, and the application
    // exists before googletest runs any widget test.
    QApplication app(argc, argv);
    // The model tester's findings must be logged whatever logging rules the
    // machine has.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.modeltest.warning=true"));
    // Installed before any test runs. The handler it replaces is kept, so that unrelated messages
    // still reach it.
    g_previousHandler = qInstallMessageHandler(recordModelTestFindings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
