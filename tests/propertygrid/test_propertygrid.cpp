// The property grid's model and view over the rows built from the catalog:
// the tree shape, what each cell shows, the mapping between indexes and
// rows, and the view's column split, open groups, hidden rows and painting.
// Runs on the offscreen platform.

#include "artwork/icons.h"
#include "propertygrid/propertygridmodel.h"
#include "propertygrid/propertygridview.h"

#include "core/propertygrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>

#include <stdexcept>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// Looks the row up by name with findnode and throws with the name as the message when there is
// none, so a misspelt name fails the test readably instead of dereferencing null. The reference
// points into the vector and stays valid only while the vector is not reallocated.
TPropertyRow &rowNamed(PropertyRows &rows, std::string_view name)
{
    TPropertyRow *row = findnode(rows, name);
    if (!row)
        throw std::runtime_error(std::string(name));
    return *row;
}

// Whether the view shows a row: a property when it is Visible, a group
// when it or any of its properties is.
bool shownByView(const PropertyRows &rows, const TPropertyRow &row)
{
    // A visible row is shown whatever its kind, and a hidden property is not shown. Only a hidden
    // group goes on to look at its properties.
    if (row.Visible || !row.isGroup())
        return row.Visible;
    // Starts just after the group, at its position found by pointer difference from data(), and
    // stops at the next group. This relies on a group's properties following it directly in the
    // vector. For example, a hidden group at index 0 with properties at 1 to 5 checks only those
    // five. The row must be an element of this same vector.
    for (auto it = rows.begin() + (&row - rows.data()) + 1; it != rows.end() && !it->isGroup(); ++it)
        if (it->Visible)
            return true;
    return false;
}

// With filltree(0) the tests below expect 16 groups.
int groupCount(const PropertyRows &rows)
{
    int count = 0;
    for (const auto &row : rows)
        count += row.isGroup() ? 1 : 0;
    return count;
}

QColor foregroundOf(const QModelIndex &index) { return index.data(Qt::ForegroundRole).value<QBrush>().color(); }
QColor backgroundOf(const QModelIndex &index) { return index.data(Qt::BackgroundRole).value<QBrush>().color(); }

// Sets the application palette for the lifetime of the object.
class PaletteScope {
public:
    // Saves the current palette before installing the new one. The destructor puts it back, so a
    // palette set for one case does not leak into the next case or test.
    explicit PaletteScope(const QPalette &palette)
        : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// The catalog's rows in a model.
struct Grid {
    // Members are built in declaration order, so rows is already filled when this body hands its
    // address to the model. They are destroyed in reverse order, so the model goes before the
    // vector it points to.
    Grid() { model.setRows(&rows); }

    PropertyRows rows = filltree(0);
    PropertyGridModel model;
};

// The catalog's rows in a shown view whose viewport is exactly `width`
// pixels wide (no frame, no vertical scroll bar).
struct ShownGrid : Grid {
    // With no frame and no vertical scroll bar, the viewport is as wide as the widget, which the
    // column-split tests check and rely on. processEvents lets the show and resize events run, so
    // column widths and layout are settled before anything is measured.
    explicit ShownGrid(int width = 300, int height = 400)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setGridModel(&model);
        view.resize(width, height);
        view.show();
        QApplication::processEvents();
    }

    // Throws through rowNamed when the name is absent. The index uses the row's address, so the
    // row must belong to this grid's vector.
    QModelIndex indexOf(std::string_view name, int column = 0) { return model.indexOf(&rowNamed(rows, name), column); }

    PropertyGridView view;
};

} // namespace

// The tester is attached before setRows so it watches every reset and change from the first rows
// on. Fatal mode stops the test at the first inconsistency in rowCount, parent, index or the
// signals.
TEST(PropertyGridModel, PassesTheModelTesterThroughResetsAndChanges)
{
    PropertyRows rows = filltree(0);
    PropertyGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(&rows);
    rowNamed(rows, "color").Value = "red";
    model.rowChanged(&rowNamed(rows, "color"));
    model.setEncoding(TextEncoding::Windows1252);
    model.setColumnCaptions("Property", "Value");
    // The model keeps the same vector's address, so the rebuilt contents reach it only through
    // reload.
    rows = filltree(3);
    model.reload();
    model.setRows(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    model.setRows(&rows);
    // filltree(3) gives the same 16 top-level groups as filltree(0).
    EXPECT_EQ(model.rowCount(), 16);
}

TEST(PropertyGridModel, GroupsAtTheTopWithTheirPropertiesInOrder)
{
    Grid grid;
    const PropertyRows &rows = grid.rows;
    const PropertyGridModel &model = grid.model;
    // Every top-level row is a group, so the group count and the model's top-level row count
    // agree.
    ASSERT_EQ(groupCount(rows), 16);
    ASSERT_EQ(model.rowCount(), 16);
    EXPECT_EQ(model.columnCount(), 2);

    // Walking the model depth-first meets every row once, in vector order,
    // groups on the top level and properties one level down.
    std::vector<const TPropertyRow *> walked;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        const TPropertyRow *groupRow = model.rowAt(group);
        ASSERT_NE(groupRow, nullptr);
        EXPECT_TRUE(groupRow->isGroup());
        // Only column 0 carries children; the same row in column 1 reports none.
        EXPECT_EQ(model.rowCount(group.siblingAtColumn(1)), 0); // only column 0 has children
        walked.push_back(groupRow);
        for (int p = 0; p < model.rowCount(group); ++p) {
            const QModelIndex property = model.index(p, 0, group);
            EXPECT_EQ(model.parent(property), group);
            EXPECT_EQ(model.rowCount(property), 0);
            const TPropertyRow *row = model.rowAt(property);
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->isGroup());
            EXPECT_EQ(row->Group, groupRow->PropName);
            walked.push_back(row);
        }
    }
    // Equal sizes and equal addresses, element by element, show that the model exposes the
    // vector's own rows, in order, and not copies.
    ASSERT_EQ(walked.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(walked[i], &rows[i]) << i;

    // Spot checks against the catalog: BackGround comes first and starts with
    // background-attachment, and Aural is last with 20 properties.
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(first.data().toString(), "BackGround");
    EXPECT_EQ(model.index(0, 0, first).data().toString(), "background-attachment");
    EXPECT_EQ(model.index(15, 0).data().toString(), "Aural");
    EXPECT_EQ(model.rowCount(model.index(15, 0)), 20);
}

TEST(PropertyGridModel, OutOfRangeIndexesAreInvalid)
{
    Grid grid;
    const PropertyGridModel &model = grid.model;
    // Row 16 is one past the last group and column 2 is one past the two columns. The invalid
    // parent of the last check shows that a top-level index has no parent.
    EXPECT_FALSE(model.index(16, 0).isValid());
    EXPECT_FALSE(model.index(0, 2).isValid());
    EXPECT_FALSE(model.index(-1, 0).isValid());
    // The existing comment gives BackGround's count of properties, so row 5 is one past its last
    // property.
    EXPECT_FALSE(model.index(5, 0, model.index(0, 0)).isValid()); // BackGround holds 5
    // A column-1 index cannot be a parent.
    EXPECT_FALSE(model.index(0, 0, model.index(0, 1)).isValid());
    EXPECT_FALSE(model.parent(model.index(3, 1)).isValid());
}

TEST(PropertyGridModel, OnePropertyBeforeAnyGroupStaysOnTheTopLevel)
{
    PropertyRows rows = filltree(0);
    // The first property of BackGround is copied ahead of every group. With no group before it, it
    // becomes a top-level row of its own, giving 17 top-level rows, and BackGround moves to row 1
    // with its 5 children.
    rows.insert(rows.begin(), rows[1]); // a property row ahead of the first group
    PropertyGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(&rows);
    EXPECT_EQ(model.rowCount(), 17);
    EXPECT_EQ(model.rowAt(model.index(0, 0)), &rows[0]);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.rowAt(model.index(1, 0)), &rows[1]);
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 5);
}

TEST(PropertyGridModel, TextsByColumn)
{
    Grid grid;
    TPropertyRow &color = rowNamed(grid.rows, "color");
    color.Value = "red";
    TPropertyRow &group = rowNamed(grid.rows, "Font && Text");
    // The group's Value is set to prove that column 1 of a group ignores it.
    group.Value = "stray"; // a group never shows a value
    EXPECT_EQ(grid.model.indexOf(&color, 0).data().toString(), "color");
    EXPECT_EQ(grid.model.indexOf(&color, 1).data().toString(), "red");
    // The model shows a single "&" where the stored name has "&&".
    EXPECT_EQ(grid.model.indexOf(&group, 0).data().toString(), "Font & Text"); // the catalog doubles the "&"
    EXPECT_EQ(grid.model.indexOf(&group, 1).data().toString(), "");
    // An unset property value shows as an empty string.
    EXPECT_EQ(grid.model.indexOf(&rowNamed(grid.rows, "font-size"), 1).data().toString(), "");
}

TEST(PropertyGridModel, TextsAreDecodedWithTheDocumentEncoding)
{
    // Each case pairs raw stored bytes with an encoding and the expected text, written in UTF-8 in
    // this source.
    const struct {
        const char *label;
        std::string bytes;
        TextEncoding encoding;
        const char *shown; // UTF-8
    } cases[] = {
        {"Latin-1 letter in Windows-1252", "\"Caf\xE9\"", TextEncoding::Windows1252, "\"Café\""},
        {"euro sign in Windows-1252", "\x80", TextEncoding::Windows1252, "€"},
        {"quotes in Windows-1252", "\x93x\x94", TextEncoding::Windows1252, "“x”"},
        {"UTF-8 letter", "\"Caf\xC3\xA9\"", TextEncoding::Utf8, "\"Café\""},
        {"UTF-8 read as Windows-1252", "\xC3\xA9", TextEncoding::Windows1252, "Ã©"},
        {"ASCII either way", "12px", TextEncoding::Windows1252, "12px"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh grid per case, so neither the value nor the encoding from one case carries into
        // the next.
        Grid grid;
        TPropertyRow &row = rowNamed(grid.rows, "font-family");
        row.Value = c.bytes;
        grid.model.setEncoding(c.encoding);
        EXPECT_EQ(grid.model.indexOf(&row, 1).data().toString(), QString::fromUtf8(c.shown));
    }
}

TEST(PropertyGridModel, ChangingTheEncodingRefreshesTheShownTexts)
{
    Grid grid;
    TPropertyRow &row = rowNamed(grid.rows, "font-family");
    row.Value = "Caf\xC3\xA9";
    const QModelIndex value = grid.model.indexOf(&row, 1);
    // Before any setEncoding, the UTF-8 bytes come out decoded as UTF-8.
    EXPECT_EQ(value.data().toString(), QString::fromUtf8("Café"));
    // The spy is attached after the first read, so it counts only signals caused by the encoding
    // switch.
    QSignalSpy changed(&grid.model, &QAbstractItemModel::dataChanged);
    grid.model.setEncoding(TextEncoding::Windows1252);
    EXPECT_EQ(value.data().toString(), QString::fromUtf8("CafÃ©"));
    bool covered = false;
    // Any dataChanged range counts if it contains the value cell: same parent, rows around it, and
    // reaching column 1. So per-group or wider ranges both pass.
    for (const auto &signal : changed) {
        const auto topLeft = signal.at(0).value<QModelIndex>();
        const auto bottomRight = signal.at(1).value<QModelIndex>();
        covered |= topLeft.parent() == value.parent() && topLeft.row() <= value.row() &&
                   bottomRight.row() >= value.row() && bottomRight.column() == 1;
    }
    EXPECT_TRUE(covered);
    // Setting the encoding already in use again must emit nothing.
    changed.clear();
    grid.model.setEncoding(TextEncoding::Windows1252);
    EXPECT_EQ(changed.count(), 0);
}

TEST(PropertyGridModel, TextColourBySupportAndValue)
{
    // The expected colours: supported with a value is blue, supported and empty is black,
    // unsupported with a value is red, unsupported and empty is grey. Groups stay black whatever
    // their Compatible flag.
    const struct {
        const char *label;
        const char *name;
        int compatible;
        const char *value;
        Qt::GlobalColor colour;
    } cases[] = {
        {"supported, set", "color", 1, "red", Qt::blue},
        {"supported, empty", "color", 1, "", Qt::black},
        {"unsupported, set", "color", 0, "red", Qt::red},
        {"unsupported, empty", "color", 0, "", Qt::gray},
        {"group row", "BackGround", 1, "", Qt::black},
        {"group row marked unsupported", "BackGround", 0, "", Qt::black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh grid per case because each case changes Compatible and Value on the row.
        Grid grid;
        TPropertyRow &row = rowNamed(grid.rows, c.name);
        row.Compatible = c.compatible;
        row.Value = c.value;
        EXPECT_EQ(foregroundOf(grid.model.indexOf(&row, 0)), QColor(c.colour));
        // The name and value cells take the same colour.
        EXPECT_EQ(foregroundOf(grid.model.indexOf(&row, 1)), QColor(c.colour));
    }
}

TEST(PropertyGridModel, BackgroundsOfGroupsNamesAndValues)
{
    Grid grid;
    const TPropertyRow &group = rowNamed(grid.rows, "Borders");
    const TPropertyRow &property = rowNamed(grid.rows, "border-left-color");
    // A group's two cells share this colour, while a property's value cell is white.
    const QColor groupColour(213, 236, 230);
    EXPECT_EQ(backgroundOf(grid.model.indexOf(&group, 0)), groupColour);
    EXPECT_EQ(backgroundOf(grid.model.indexOf(&group, 1)), groupColour);
    EXPECT_EQ(backgroundOf(grid.model.indexOf(&property, 1)), QColor(Qt::white));

    // The name cell takes the palette's tooltip colour; when the palette
    // gives the tooltip the plain base colour, a light yellow instead.
    const struct {
        const char *label;
        QColor toolTipBase;
        QColor shown;
    } cases[] = {
        {"own tooltip colour", QColor(250, 240, 200), QColor(250, 240, 200)},
        {"tooltip like the base", QColor(Qt::white), QColor(255, 255, 225)},
    };
    // The palette is changed after the grid was built and before data() is read, so the name
    // colour comes from the palette at the moment it is asked for. The scope restores the palette
    // at the end of each iteration.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QPalette palette = QApplication::palette();
        // Base is set to white in both cases, so the second case makes the tooltip colour match
        // the base exactly.
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::ToolTipBase, c.toolTipBase);
        PaletteScope scope(palette);
        EXPECT_EQ(backgroundOf(grid.model.indexOf(&property, 0)), c.shown);
        // The group's background does not follow the palette.
        EXPECT_EQ(backgroundOf(grid.model.indexOf(&group, 0)), groupColour);
    }
}

TEST(PropertyGridModel, IconOnlyBeforeTheName)
{
    Grid grid;
    // Both groups and properties get an icon, chosen by the row's EditorCode.
    for (const char *name : {"BackGround", "Mozilla Extensions", "color", "font-family", "width"}) {
        SCOPED_TRACE(name);
        const TPropertyRow &row = rowNamed(grid.rows, name);
        const QVariant icon = grid.model.indexOf(&row, 0).data(Qt::DecorationRole);
        ASSERT_EQ(icon.typeId(), QMetaType::QIcon);
        // Both icons are compared by their 16-pixel renderings.
        EXPECT_EQ(icon.value<QIcon>().pixmap(16).toImage(), gridIcon(row.EditorCode).pixmap(16).toImage());
        EXPECT_FALSE(grid.model.indexOf(&row, 1).data(Qt::DecorationRole).isValid());
    }
}

TEST(PropertyGridModel, HeaderCaptions)
{
    Grid grid;
    PropertyGridModel &model = grid.model;
    // The default captions, before any setColumnCaptions.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Atributo");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Valor");
    // Only horizontal display-role data for columns 0 and 1 is answered; anything else is an
    // invalid QVariant.
    EXPECT_FALSE(model.headerData(2, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    model.setColumnCaptions("Property", "Value");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Property");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Value");
    // A single headerDataChanged signal covers both columns, from 0 to 1.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(changed.at(0).at(2).toInt(), 1);
}

TEST(PropertyGridModel, CellsAreSelectableButNotEditable)
{
    Grid grid;
    for (const char *name : {"BackGround", "color"})
        for (int column : {0, 1}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(column));
            const Qt::ItemFlags flags = grid.model.flags(grid.model.indexOf(&rowNamed(grid.rows, name), column));
            // The flags match exactly, so no cell carries ItemIsEditable or any other flag, on
            // groups and properties alike.
            EXPECT_EQ(flags, Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
}

TEST(PropertyGridModel, RowsAndIndexesMapBothWays)
{
    Grid grid;
    // Round trip over every row and both columns: indexOf, then rowAt, gives back the same
    // address. The parent is valid exactly for properties.
    for (TPropertyRow &row : grid.rows)
        for (int column : {0, 1}) {
            const QModelIndex index = grid.model.indexOf(&row, column);
            ASSERT_TRUE(index.isValid()) << row.PropName;
            EXPECT_EQ(index.column(), column);
            EXPECT_EQ(index.model(), &grid.model);
            EXPECT_EQ(grid.model.rowAt(index), &row) << row.PropName;
            EXPECT_EQ(index.parent().isValid(), !row.isGroup()) << row.PropName;
        }

    // A copy with the same contents at another address is not found, so rows are matched by
    // address, not by value.
    TPropertyRow elsewhere = grid.rows[3];
    EXPECT_FALSE(grid.model.indexOf(&elsewhere).isValid());
    EXPECT_FALSE(grid.model.indexOf(nullptr).isValid());
    EXPECT_FALSE(grid.model.indexOf(&grid.rows[3], 2).isValid());
    EXPECT_EQ(grid.model.rowAt(QModelIndex()), nullptr);

    // An index from another model over identical rows maps to no row, so rowAt checks which model
    // an index belongs to.
    PropertyGridModel other;
    PropertyRows otherRows = filltree(0);
    other.setRows(&otherRows);
    EXPECT_EQ(grid.model.rowAt(other.index(0, 0)), nullptr); // an index of another model
}

TEST(PropertyGridModel, WithoutRowsTheGridIsEmpty)
{
    PropertyGridModel model;
    // Before any setRows the model has no rows.
    EXPECT_EQ(model.rowCount(), 0);
    PropertyRows rows = filltree(0);
    model.setRows(&rows);
    EXPECT_EQ(model.rows(), &rows);
    model.setRows(nullptr);
    EXPECT_EQ(model.rows(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
    EXPECT_FALSE(model.indexOf(&rows[0]).isValid());
    // The column count stays at 2 without rows, and reload with no rows leaves the model empty.
    EXPECT_EQ(model.columnCount(), 2);
    model.reload();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(PropertyGridModel, ReloadFollowsRebuiltRows)
{
    Grid grid;
    QSignalSpy reset(&grid.model, &QAbstractItemModel::modelReset);
    // Removes positions 1 to 5, which are the five properties right after BackGround at position
    // 0.
    grid.rows.erase(grid.rows.begin() + 1, grid.rows.begin() + 6); // BackGround loses its properties
    grid.model.reload();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid.model.rowCount(), 16);
    EXPECT_EQ(grid.model.rowCount(grid.model.index(0, 0)), 0);
    // After the erase, position 1 is the second group and position 2 its first property, which
    // reload now reports as that group's first child.
    EXPECT_EQ(grid.model.rowAt(grid.model.index(0, 0, grid.model.index(1, 0))), &grid.rows[2]);
}

TEST(PropertyGridModel, RowChangedRefreshesBothCellsOfTheRow)
{
    Grid grid;
    TPropertyRow &row = rowNamed(grid.rows, "font-size");
    QSignalSpy changed(&grid.model, &QAbstractItemModel::dataChanged);
    row.Value = "12px";
    // The change is made in the row first, then announced. One dataChanged spans the row from
    // column 0 to column 1.
    grid.model.rowChanged(&row);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), grid.model.indexOf(&row, 0));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), grid.model.indexOf(&row, 1));
    EXPECT_EQ(grid.model.indexOf(&row, 1).data().toString(), "12px");

    // A row outside the vector and a null pointer both emit nothing, so the count stays at one.
    TPropertyRow elsewhere;
    grid.model.rowChanged(&elsewhere);
    grid.model.rowChanged(nullptr);
    EXPECT_EQ(changed.count(), 1);
}

TEST(PropertyGridView, BehavesAsAReadOnlyRowList)
{
    ShownGrid grid;
    PropertyGridView &view = grid.view;
    EXPECT_EQ(view.gridModel(), &grid.model);
    EXPECT_EQ(view.model(), &grid.model);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(view.uniformRowHeights());
    EXPECT_TRUE(view.rootIsDecorated());
    EXPECT_FALSE(view.isHeaderHidden());
    EXPECT_TRUE(view.header()->isVisible());
    EXPECT_TRUE(view.header()->sectionsMovable());
    EXPECT_FALSE(view.header()->stretchLastSection());
    EXPECT_EQ(view.header()->count(), 2);

    // BackGround is opened so its property row is laid out and has a rect to measure.
    view.expand(grid.indexOf("BackGround"));
    for (const char *name : {"BackGround", "background-color"}) {
        SCOPED_TRACE(name);
        // Groups and properties get the same 18-pixel height in both columns.
        EXPECT_EQ(view.visualRect(grid.indexOf(name)).height(), 18);
        EXPECT_EQ(view.visualRect(grid.indexOf(name, 1)).height(), 18);
    }
}

TEST(PropertyGridView, FilteredPropertiesAreDrawnUnderTheirGroups)
{
    // Tall enough to draw every row: what the view draws is what counts.
    ShownGrid grid(300, 6000);
    PropertyGridView &view = grid.view;
    // Collects names whose visualRect is valid, relying on rows that are hidden or under a closed
    // group having no valid rect.
    const auto drawnNames = [&] {
        QStringList names;
        for (int g = 0; g < grid.model.rowCount(); ++g) {
            const QModelIndex group = grid.model.index(g, 0);
            if (view.visualRect(group).isValid())
                names << group.data().toString();
            for (int r = 0; r < grid.model.rowCount(group); ++r) {
                const QModelIndex property = grid.model.index(r, 0, group);
                if (view.visualRect(property).isValid())
                    names << property.data().toString();
            }
        }
        return names;
    };
    // tryfiltertree changes only the rows; syncFromRows applies their Visible and Expanded state
    // to the view.
    tryfiltertree(grid.rows, "color");
    view.syncFromRows();
    const QStringList shown = drawnNames();
    EXPECT_TRUE(shown.contains("background-color"));
    EXPECT_TRUE(shown.contains("color"));
    EXPECT_TRUE(shown.contains("BackGround")); // the group of a matching property
    // Every property still drawn contains the filter text; groups are exempt because they are
    // drawn for their matching properties.
    for (const QString &name : shown) {
        const TPropertyRow *row = findnode(grid.rows, name.toStdString());
        ASSERT_NE(row, nullptr) << name.toStdString();
        if (!row->isGroup()) {
            EXPECT_TRUE(name.contains("color")) << name.toStdString();
        }
    }
    // A group none of whose properties matches is not drawn.
    EXPECT_FALSE(shown.contains("Font & Text"));

    // Cleared, every group is drawn again.
    tryfiltertree(grid.rows, "");
    view.syncFromRows();
    // After clearing, at least every group is drawn; properties add to the count only under open
    // groups, so the check uses at least, not equality.
    EXPECT_GE(drawnNames().size(), groupCount(grid.rows));
    EXPECT_TRUE(drawnNames().contains("Font & Text"));
}

TEST(PropertyGridView, GroupOpenedByTheUserBecomesTheSelectedRow)
{
    ShownGrid grid;
    const QModelIndex table = grid.model.indexOf(&rowNamed(grid.rows, "Table"));
    const QModelIndex background = grid.model.indexOf(&rowNamed(grid.rows, "BackGround"));
    // The current row starts on BackGround, so any later move of it shows up.
    grid.view.setCurrentIndex(background);
    // The rows' state applied by the view moves nothing.
    rowNamed(grid.rows, "Table").Expanded = true;
    grid.view.syncFromRows();
    EXPECT_EQ(grid.view.currentIndex(), background);
    // Opened or closed by the user, the group is selected and focused.
    grid.view.collapse(table);
    EXPECT_EQ(grid.view.currentIndex().siblingAtColumn(0), table);
    EXPECT_TRUE(grid.view.selectionModel()->isRowSelected(table.row(), table.parent()));
    // Exactly one row is selected: the whole Table row, not a single cell.
    EXPECT_EQ(grid.view.selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(grid.view.hasFocus());
}

TEST(PropertyGridView, ColumnsSplitSixtyFortyOnEveryResize)
{
    // The values fit the value column taking 40% of the viewport rounded down and the name column
    // taking the rest. For example, 299 gives 119.6, so 119 for the value and 180 for the name,
    // and the two always add up to the viewport.
    const struct {
        int viewport;
        int name;
        int value;
    } cases[] = {
        {300, 180, 120}, {301, 181, 120}, {299, 180, 119}, {250, 150, 100}, {99, 60, 39}, {1000, 600, 400},
    };
    ShownGrid grid;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.viewport);
        grid.view.resize(c.viewport, 400);
        QApplication::processEvents();
        // Guards the premise: the viewport must be exactly the requested width, or the expected
        // splits do not apply.
        ASSERT_EQ(grid.view.viewport()->width(), c.viewport);
        EXPECT_EQ(grid.view.columnWidth(0), c.name);
        EXPECT_EQ(grid.view.columnWidth(1), c.value);
    }
}

TEST(PropertyGridView, ColumnSplitSurvivesAReloadAndAUserResize)
{
    ShownGrid grid(301);
    // A manual width on the name column is undone by the reload: at 301 pixels the split is back
    // to 181 and 120.
    grid.view.setColumnWidth(0, 40);
    grid.model.reload();
    EXPECT_EQ(grid.view.columnWidth(0), 181);
    EXPECT_EQ(grid.view.columnWidth(1), 120);
    // The width set on the value column also does not last; the resize to 400 recomputes 240 and
    // 160 from the viewport alone.
    grid.view.setColumnWidth(1, 250);
    grid.view.resize(400, 400);
    QApplication::processEvents();
    EXPECT_EQ(grid.view.columnWidth(0), 240);
    EXPECT_EQ(grid.view.columnWidth(1), 160);
}

TEST(PropertyGridView, HeaderShowsTheCaptions)
{
    ShownGrid grid;
    grid.model.setColumnCaptions("Property", "Value");
    // Reads through the header's own model to show that the view's header sees the captions the
    // grid model was given.
    const QAbstractItemModel *model = grid.view.header()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Property");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Value");
}

TEST(PropertyGridView, SyncShowsWhatTheFilterLeft)
{
    ShownGrid grid;
    // Two properties get values, so their groups differ from the rest once the filter is cleared.
    rowNamed(grid.rows, "font-size").Value = "12px";
    rowNamed(grid.rows, "margin-top").Value = "0";

    // Compares every row with the view: hidden exactly when shownByView says no, and for groups,
    // open exactly when Expanded says so.
    const auto checkRowsMatchView = [&] {
        for (TPropertyRow &row : grid.rows) {
            const QModelIndex index = grid.model.indexOf(&row);
            EXPECT_EQ(grid.view.isRowHidden(index.row(), index.parent()), !shownByView(grid.rows, row)) << row.PropName;
            if (row.isGroup()) {
                EXPECT_EQ(grid.view.isExpanded(index), row.Expanded) << row.PropName;
            }
        }
    };

    tryfiltertree(grid.rows, "color");
    grid.view.syncFromRows();
    checkRowsMatchView();
    EXPECT_FALSE(grid.view.isRowHidden(grid.indexOf("color").row(), grid.indexOf("color").parent()));
    EXPECT_TRUE(grid.view.isRowHidden(grid.indexOf("font-size").row(), grid.indexOf("font-size").parent()));
    // Under the filter, a group with a matching property is open and a group without one is
    // closed.
    EXPECT_TRUE(grid.view.isExpanded(grid.indexOf("Borders")));
    EXPECT_FALSE(grid.view.isExpanded(grid.indexOf("Margin")));

    tryfiltertree(grid.rows, "");
    grid.view.syncFromRows();
    checkRowsMatchView();
    for (const char *name : {"color", "font-size", "volume", "Aural"}) {
        const QModelIndex index = grid.indexOf(name);
        EXPECT_FALSE(grid.view.isRowHidden(index.row(), index.parent())) << name;
    }
    std::vector<std::string> open;
    for (const TPropertyRow &row : grid.rows)
        if (row.isGroup() && grid.view.isExpanded(grid.model.indexOf(&row)))
            open.push_back(row.PropName);
    // After clearing, the test expects the open groups to be exactly the two whose properties were
    // given values above.
    EXPECT_EQ(open, (std::vector<std::string>{"Font && Text", "Margin"}));
}

TEST(PropertyGridView, AReloadKeepsTheRowsState)
{
    ShownGrid grid;
    // After filtering there is only a reload, no syncFromRows, so the checks below show that a
    // reload applies the rows' state to the view.
    tryfiltertree(grid.rows, "width");
    grid.model.reload();
    for (TPropertyRow &row : grid.rows) {
        const QModelIndex index = grid.model.indexOf(&row);
        EXPECT_EQ(grid.view.isRowHidden(index.row(), index.parent()), !shownByView(grid.rows, row)) << row.PropName;
        if (row.isGroup()) {
            EXPECT_EQ(grid.view.isExpanded(index), row.Expanded) << row.PropName;
        }
    }
}

TEST(PropertyGridView, OpeningAndClosingAGroupIsKeptInItsRow)
{
    ShownGrid grid;
    TPropertyRow &group = rowNamed(grid.rows, "Table");
    ASSERT_FALSE(group.Expanded);
    // Opening the group in the view writes true into its row's Expanded, and closing writes it
    // back to false.
    grid.view.expand(grid.model.indexOf(&group));
    EXPECT_TRUE(group.Expanded);
    grid.view.collapse(grid.model.indexOf(&group));
    EXPECT_FALSE(group.Expanded);
    rowNamed(grid.rows, "color").Expanded = false;
    // Expanding a property row leaves its Expanded flag false.
    grid.view.expand(grid.indexOf("color")); // a property row has nothing to open
    EXPECT_FALSE(rowNamed(grid.rows, "color").Expanded);
}

TEST(PropertyGridView, PaintsGroupsGridLinesAndTheBlendedSelection)
{
    // 200 pixels tall is enough for BackGround and its first properties once it is open, at 18
    // pixels per row.
    ShownGrid grid(300, 200);
    PropertyGridView &view = grid.view;
    rowNamed(grid.rows, "background-color").Value = "#ff0000"; // blue text
    view.expand(grid.indexOf("BackGround"));
    const QModelIndex selected = grid.indexOf("background-color");
    const QModelIndex plain = grid.indexOf("background-image");
    // Selects the whole row, so both cells and the branch area are painted as selected.
    view.selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The viewport is grabbed after the selection, so the image shows the selected painting.
    const QImage image = view.viewport()->grab().toImage();

    const auto pixel = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    const QRect group = view.visualRect(grid.indexOf("BackGround"));
    const QRect selectedValue = view.visualRect(selected.siblingAtColumn(1));
    const QRect plainValue = view.visualRect(plain.siblingAtColumn(1));
    const QRect plainName = view.visualRect(plain);
    // Pixels are sampled halfway down a row, away from the lines drawn at its top and bottom
    // edges.
    const int middle = selectedValue.height() / 2;

    // The group colour reaches the left edge, under the branch area.
    EXPECT_EQ(pixel(1, group.top() + middle), QColor(213, 236, 230));
    EXPECT_EQ(pixel(295, group.top() + middle), QColor(213, 236, 230));
    // An unselected value cell is white, with a grey line under it and a
    // grey line between the columns.
    EXPECT_EQ(pixel(295, plainValue.top() + middle), QColor(Qt::white));
    // The bottom edge of an unselected value cell is a grey line: lighter than 160, darker than
    // white, with equal red and blue.
    const QColor line = pixel(295, plainValue.bottom());
    EXPECT_LT(line.lightness(), 255);
    EXPECT_GT(line.lightness(), 160);
    EXPECT_EQ(line.red(), line.blue());
    // With a 300-pixel viewport the name column is 180 wide, so x 179 is its last pixel, where the
    // same line separates the columns.
    EXPECT_EQ(pixel(179, plainName.top() + middle), line);
    // The selected row: orange over white inside, a dark brown border.
    const QColor fill = pixel(295, selectedValue.top() + middle);
    EXPECT_NE(fill, QColor(Qt::white));
    EXPECT_GT(fill.red(), fill.green());
    EXPECT_GT(fill.green(), fill.blue());
    EXPECT_GT(fill.blue(), 100) << "the text under it stays readable";
    // At x 5, in the branch area, the selected row shows the same blended fill.
    EXPECT_EQ(pixel(5, selectedValue.top() + middle), fill) << "the branch area blends the same way";
    // The selected value keeps its blue text under the blend.
    bool blueText = false;
    // Searches inside the cell, skipping the border rows, for any pixel whose blue exceeds its red
    // by more than 60, taken as the blue value text showing through the blend.
    for (int x = selectedValue.left(); x < selectedValue.right(); ++x)
        for (int y = selectedValue.top() + 1; y < selectedValue.bottom(); ++y)
            blueText |= pixel(x, y).blue() > pixel(x, y).red() + 60;
    EXPECT_TRUE(blueText);
    // The top and bottom rows of the selected rect, and the pixel at x 0, carry the dark brown
    // border.
    EXPECT_EQ(pixel(295, selectedValue.top()), QColor(128, 86, 0));
    EXPECT_EQ(pixel(295, selectedValue.bottom()), QColor(128, 86, 0));
    EXPECT_EQ(pixel(0, selectedValue.top() + middle), QColor(128, 86, 0));
}
