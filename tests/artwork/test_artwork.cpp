// The artwork the editor shows loads from the SVG files compiled into
// velmora_artwork: every icon the action table, the selector tree and the
// property grid name draws something at the size asked, and so does the
// product logo. A resource left out of the link, a misspelt file name or a
// missing SVG icon engine all give empty pictures here.

#include "artwork/icons.h"
#include "core/compat.h"
#include "core/cssparse.h"
#include "mainwindow/editoractions.h"
#include "selectortree/selectortreemodel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// The sizes icons are shown at: tree and grid rows, the toolbars.
const int kIconSizes[] = {16, 20, 32};

QImage picture(const QIcon &icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int visiblePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

// The largest difference between the colour channels of any visible pixel:
// small for greys, large for anything colourful.
int mostColourful(const QImage &image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgba(image.pixel(x, y));
            if (pixel.alpha() == 0)
                continue;
            const int high = std::max({pixel.red(), pixel.green(), pixel.blue()});
            const int low = std::min({pixel.red(), pixel.green(), pixel.blue()});
            most = std::max(most, high - low);
        }
    return most;
}

// An icon worth showing: not null, and at each size a picture of that size
// with a fair share of it drawn.
void expectDrawn(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    ASSERT_FALSE(icon.isNull());
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage image = picture(icon, size, mode);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_GE(visiblePixels(image), size * size / 16);
    }
}

std::vector<ActionDeclaration> declarationsWithIcons()
{
    std::vector<ActionDeclaration> withIcons;
    for (const ActionDeclaration &declaration : actionDeclarations())
        if (declaration.icon)
            withIcons.push_back(declaration);
    return withIcons;
}

} // namespace

TEST(ActionIcons, EveryIconOfTheActionTableIsDrawn)
{
    const std::vector<ActionDeclaration> declarations = declarationsWithIcons();
    ASSERT_FALSE(declarations.empty());
    for (const ActionDeclaration &declaration : declarations) {
        SCOPED_TRACE(declaration.name);
        const QIcon icon = actionIcon(*declaration.icon);
        expectDrawn(icon);
        EXPECT_GT(mostColourful(picture(icon, 20)), 40);
        // Commands whose windows are not written yet show disabled: greyed.
        expectDrawn(icon, QIcon::Disabled);
        EXPECT_LE(mostColourful(picture(icon, 20, QIcon::Disabled)), 10);
    }
}

// Each command keeps its own picture: two names sharing one file would look
// the same.
TEST(ActionIcons, DifferentIconsLookDifferent)
{
    struct Shown {
        ActionIcon icon;
        const char *name;
        QImage image;
    };
    std::vector<Shown> shown;
    auto add = [&shown](ActionIcon icon, const char *name) {
        const bool seen =
            std::any_of(shown.begin(), shown.end(), [icon](const Shown &other) { return other.icon == icon; });
        if (!seen)
            shown.push_back({icon, name, picture(actionIcon(icon), 16)});
    };
    for (const ActionDeclaration &declaration : declarationsWithIcons())
        add(*declaration.icon, declaration.name);
    // The general compatibility picture, outside the table.
    add(ActionIcon::Compatibility, "compatibility button");
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            SCOPED_TRACE(std::string(shown[i].name) + " / " + shown[j].name);
            EXPECT_NE(shown[i].image, shown[j].image);
        }
}

// The icons the selector tree shows for a sheet with a rule of every kind:
// the group headers and the tag, class and unique ID rules.
TEST(SelectorTreeIcons, EveryRowOfTheTreeShowsItsKindsIcon)
{
    Stylesheet sheet;
    Parse(sheet, "h1{color:red}\r\n.nav{x:1}\r\n#top{y:2}\r\n");
    SelectorTreeModel model;
    model.setStylesheet(&sheet);
    std::vector<QImage> byKind(4);
    int rows = 0;
    for (int group = 0; group < 3; ++group) {
        const QModelIndex header = model.groupIndex(group);
        for (const QModelIndex &index : {header, model.index(0, 0, header)}) {
            SCOPED_TRACE(index.data().toString().toStdString());
            ASSERT_TRUE(index.isValid());
            const int kind = index.data(SelectorTreeModel::KindRole).toInt();
            ASSERT_GE(kind, 0);
            ASSERT_LT(kind, 4);
            const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
            expectDrawn(icon);
            byKind[std::size_t(kind)] = picture(icon, 16);
            ++rows;
        }
    }
    EXPECT_EQ(rows, 6);
    for (std::size_t i = 0; i < byKind.size(); ++i)
        for (std::size_t j = i + 1; j < byKind.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
            ASSERT_FALSE(byKind[i].isNull());
            EXPECT_NE(byKind[i], byKind[j]);
        }
}

TEST(SelectorTreeIcons, OtherKindsShowTheTagIcon)
{
    const QImage tag = picture(selectorKindIcon(1), 16);
    for (const int kind : {-1, 4, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(picture(selectorKindIcon(kind), 16), tag);
    }
}

TEST(GridIcons, EveryNumberOfTheImageListIsDrawn)
{
    const int known[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 30, 11, 13, 14, 19};
    std::vector<QImage> pictures;
    for (const int number : known) {
        SCOPED_TRACE(number);
        expectDrawn(gridIcon(number));
        pictures.push_back(picture(gridIcon(number), 16));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::to_string(known[i]) + " / " + std::to_string(known[j]));
            EXPECT_NE(pictures[i], pictures[j]);
        }
    // Any other number is a small grey bullet, never a null icon.
    for (const int number : {0, -1, 10, 31, 1000}) {
        SCOPED_TRACE(number);
        const QImage bullet = picture(gridIcon(number), 16);
        EXPECT_GT(visiblePixels(bullet), 0);
        EXPECT_LT(visiblePixels(bullet), 16 * 16 / 4);
        EXPECT_LE(mostColourful(bullet), 40);
    }
}

TEST(BrowserIcons, EveryNumberHasItsOwnPicture)
{
    std::vector<QImage> pictures;
    for (int number = 0; number < kBrowserIconCount; ++number) {
        SCOPED_TRACE(number);
        const QIcon icon = browserIcon(number);
        expectDrawn(icon);
        EXPECT_GT(mostColourful(picture(icon, 20)), 40);
        pictures.push_back(picture(icon, 16));
    }
    ASSERT_EQ(pictures.size(), 13u); // the numbers 0 to 12 of the "navs" setting
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
            EXPECT_NE(pictures[i], pictures[j]);
        }
}

TEST(BrowserIcons, OtherNumbersHaveNone)
{
    for (const int number : {-1, 13, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(browserIcon(number).isNull());
    }
}

TEST(CompatIcons, EveryIndexHasItsOwnColourfulPicture)
{
    std::vector<QImage> pictures;
    for (int index = 0; index < kCompatIconCount; ++index) {
        SCOPED_TRACE(index);
        const QIcon icon = compatIcon(index);
        expectDrawn(icon);
        EXPECT_GT(mostColourful(picture(icon, 20)), 40);
        pictures.push_back(picture(icon, 16));
    }
    ASSERT_EQ(pictures.size(), 23u); // the image indexes 0 to 22 of the compatibility items
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
            EXPECT_NE(pictures[i], pictures[j]);
        }
}

TEST(CompatIcons, OtherIndexesHaveNone)
{
    for (const int index : {-1, 23, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(compatIcon(index).isNull());
    }
}

// Every compatibility item names a picture that exists, and every picture
// but the spare plain window (5) belongs to some item.
TEST(CompatIcons, TheItemsUseEveryPicture)
{
    std::vector<int> users(kCompatIconCount, 0);
    for (const CompatItem &item : kCompatItems) {
        SCOPED_TRACE(std::string(item.name));
        ASSERT_GE(item.icon, 0);
        ASSERT_LT(item.icon, kCompatIconCount);
        ++users[std::size_t(item.icon)];
    }
    for (int index = 0; index < kCompatIconCount; ++index) {
        SCOPED_TRACE(index);
        if (index == 5)
            EXPECT_EQ(users[std::size_t(index)], 0);
        else
            EXPECT_GT(users[std::size_t(index)], 0);
    }
}

TEST(ProductLogo, LoadsAtEverySizeItIsShown)
{
    // Window icon, about box and splash, and the small sizes of a task bar.
    for (const int size : {16, 32, 39, 40, 64, 72, 96}) {
        SCOPED_TRACE(size);
        const QPixmap logo = productLogo(size);
        ASSERT_FALSE(logo.isNull());
        ASSERT_EQ(logo.size(), QSize(size, size));
        const QImage image = logo.toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 4)), 255);
        EXPECT_GE(visiblePixels(image), size * size / 2);
        EXPECT_GT(mostColourful(image), 80);
        // The white V crosses the middle column.
        bool white = false;
        for (int y = size / 4; y < size * 3 / 4; ++y)
            white = white || qGray(image.pixel(size / 2, y)) > 200;
        EXPECT_TRUE(white);
    }
}
