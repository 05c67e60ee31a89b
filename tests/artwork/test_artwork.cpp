// The drawn artwork (action, selector kind and property grid icons, the
// product logo), the splash form and the about box. Runs on the offscreen
// platform; dialogs are shown without a nested event loop, or through exec()
// with the answer given from a zero-delay timer inside its loop.

#include "mainwindow/aboutbox.h"
#include "artwork/icons.h"
#include "mainwindow/splashform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace velmora;

namespace {

struct NamedAction {
    ActionIcon icon;
    const char *name;
};

const NamedAction kActions[] = {
    {ActionIcon::New, "New"},
    {ActionIcon::Open, "Open"},
    {ActionIcon::Save, "Save"},
    {ActionIcon::AddSelector, "AddSelector"},
    {ActionIcon::EditSource, "EditSource"},
    {ActionIcon::AutoHide, "AutoHide"},
    {ActionIcon::TextWizard, "TextWizard"},
    {ActionIcon::BorderWizard, "BorderWizard"},
    {ActionIcon::ScrollWizard, "ScrollWizard"},
    {ActionIcon::FilterWizard, "FilterWizard"},
    {ActionIcon::VisualWizard, "VisualWizard"},
    {ActionIcon::Template, "Template"},
    {ActionIcon::Validate, "Validate"},
    {ActionIcon::Browsers, "Browsers"},
    {ActionIcon::Layout1, "Layout1"},
    {ActionIcon::Layout2, "Layout2"},
    {ActionIcon::Options, "Options"},
    {ActionIcon::Help, "Help"},
    {ActionIcon::Reference, "Reference"},
    {ActionIcon::Compatibility, "Compatibility"},
};

// The property grid's numbers that have a picture of their own.
const int kKnownGridNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 30, 11, 13, 14, 19};
const int kUnknownGridNumbers[] = {0, -1, 10, 12, 16, 20, 31, 1000};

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

// The largest difference between colour channels of any visible pixel:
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

// A picture worth showing: it covers a fair share of its 16 x 16 square.
void expectDrawn(const QIcon &icon)
{
    ASSERT_FALSE(icon.isNull());
    const QImage small = picture(icon, 16);
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_GE(visiblePixels(small), 16);
}

QStringList labelTexts(const QWidget &widget)
{
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

QLabel *labelWithText(const QWidget &widget, const QString &text)
{
    for (QLabel *label : widget.findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

QPoint centreOffset(const QWidget &window, const QRect &area)
{
    return window.frameGeometry().center() - area.center();
}

} // namespace

TEST(ActionIcons, EveryActionHasAPicture)
{
    for (const NamedAction &action : kActions) {
        SCOPED_TRACE(action.name);
        expectDrawn(actionIcon(action.icon));
    }
}

TEST(ActionIcons, EveryActionLooksDifferent)
{
    std::vector<QImage> pictures;
    for (const NamedAction &action : kActions)
        pictures.push_back(picture(actionIcon(action.icon), 16));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::string(kActions[i].name) + " / " + kActions[j].name);
            EXPECT_NE(pictures[i], pictures[j]);
        }
}

TEST(ActionIcons, PaintedAtTheSizeAsked)
{
    const QIcon icon = actionIcon(ActionIcon::Save);
    for (const int size : {16, 20, 24, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage image = picture(icon, size);
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_GE(visiblePixels(image), size * size / 4);
    }
}

TEST(ActionIcons, DisabledPicturesAreGreyAndFaint)
{
    for (const ActionIcon which : {ActionIcon::Validate, ActionIcon::Open, ActionIcon::Reference}) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon icon = actionIcon(which);
        const QImage normal = picture(icon, 24);
        const QImage disabled = picture(icon, 24, QIcon::Disabled);
        EXPECT_GT(mostColourful(normal), 80);
        EXPECT_LE(mostColourful(disabled), 2);
        EXPECT_EQ(visiblePixels(disabled), visiblePixels(normal)); // the same shape
        const QPoint middle(12, 12);
        EXPECT_LT(qAlpha(disabled.pixel(middle)), qAlpha(normal.pixel(middle)));
    }
}

TEST(SelectorKindIcons, EachKindHasItsOwnPicture)
{
    const struct {
        int kind;
        const char *name;
    } kinds[] = {{0, "group header"}, {1, "tag"}, {2, "class"}, {3, "unique ID"}};
    std::vector<QImage> pictures;
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QIcon icon = selectorKindIcon(kind.kind);
        expectDrawn(icon);
        pictures.push_back(picture(icon, 16));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::string(kinds[i].name) + " / " + kinds[j].name);
            EXPECT_NE(pictures[i], pictures[j]);
        }
}

TEST(SelectorKindIcons, OtherKindsLookLikeTags)
{
    const QImage tag = picture(selectorKindIcon(1), 16);
    for (const int kind : {-1, 4, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(picture(selectorKindIcon(kind), 16), tag);
    }
}

TEST(SelectorKindIcons, DifferFromTheToolbarPictures)
{
    for (const int kind : {0, 1, 2, 3}) {
        const QImage image = picture(selectorKindIcon(kind), 16);
        for (const NamedAction &action : kActions) {
            SCOPED_TRACE(std::to_string(kind) + " / " + action.name);
            EXPECT_NE(image, picture(actionIcon(action.icon), 16));
        }
    }
}

TEST(GridIcons, KnownNumbersHaveDistinctPictures)
{
    std::vector<QImage> pictures;
    for (const int number : kKnownGridNumbers) {
        SCOPED_TRACE(number);
        const QIcon icon = gridIcon(number);
        expectDrawn(icon);
        pictures.push_back(picture(icon, 16));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::to_string(kKnownGridNumbers[i]) + " / " + std::to_string(kKnownGridNumbers[j]));
            EXPECT_NE(pictures[i], pictures[j]);
        }
}

TEST(GridIcons, OtherNumbersGiveOneSmallGreyBullet)
{
    const QImage bullet = picture(gridIcon(kUnknownGridNumbers[0]), 16);
    EXPECT_GT(visiblePixels(bullet), 0);
    EXPECT_LT(visiblePixels(bullet), 16 * 16 / 4);
    EXPECT_LE(mostColourful(bullet), 40);
    for (const int number : kUnknownGridNumbers) {
        SCOPED_TRACE(number);
        const QIcon icon = gridIcon(number);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(picture(icon, 16), bullet);
    }
    for (const int number : kKnownGridNumbers) {
        SCOPED_TRACE(number);
        EXPECT_NE(picture(gridIcon(number), 16), bullet);
    }
}

TEST(ProductLogo, SquareOfTheSizeAskedWithAFilledMiddle)
{
    for (const int size : {16, 32, 48, 96, 256}) {
        SCOPED_TRACE(size);
        const QPixmap logo = productLogo(size);
        ASSERT_FALSE(logo.isNull());
        EXPECT_EQ(logo.size(), QSize(size, size));
        const QImage image = logo.toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        EXPECT_GE(visiblePixels(image), size * size / 2);
        EXPECT_GT(mostColourful(image), 80);
    }
}

TEST(SplashForm, ShowsNameDescriptionAndVersion)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    EXPECT_EQ(splash.objectName(), "frmSplash");
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash.isWindow());
    const QStringList texts = labelTexts(splash);
    for (const char *text : {"Orvanti Velmora", "Editor de Plantillas de Estilo", "Versión 2.5.1"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)));
    }
    EXPECT_TRUE(splash.subtitle().isEmpty());
    EXPECT_EQ(splash.size(), QSize(420, 240));
}

TEST(SplashForm, ShowNowCentresItOnThePrimaryScreen)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    splash.showNow();
    EXPECT_TRUE(splash.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(centreOffset(splash, screen).manhattanLength(), 2);
    for (const char *text : {"Orvanti Velmora", "Editor de Plantillas de Estilo", "Versión 2.5.1"}) {
        SCOPED_TRACE(text);
        const QLabel *label = labelWithText(splash, QString::fromUtf8(text));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(splash.rect().contains(QRect(label->mapTo(&splash, QPoint(0, 0)), label->size())));
    }
}

TEST(SplashForm, SubtitleChangesTheShownLine)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    splash.showNow();
    const QStringList lines = {QStringLiteral("Cargando el catálogo de propiedades..."),
                               QStringLiteral("La vista previa no está disponible."), QString()};
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        splash.setSubtitle(line);
        EXPECT_EQ(splash.subtitle(), line);
        if (!line.isEmpty()) {
            const QLabel *label = labelWithText(splash, line);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
        }
    }
    // Only the subtitle changed.
    EXPECT_TRUE(labelTexts(splash).contains("Orvanti Velmora"));
    EXPECT_FALSE(labelTexts(splash).contains(lines[0]));
}

TEST(AboutBox, NameTitleAndTexts)
{
    TfrmAbout about(QStringLiteral("2.5.1"));
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), "Acerca de Velmora");
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    const QStringList texts = labelTexts(about);
    for (const char *text :
         {"Orvanti Velmora", "Editor de Plantillas de Estilo", "Versión 2.5.1", "Visita nuestra página de inicio"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)));
    }
    // The product name stands out from the line under it.
    const QLabel *name = labelWithText(about, "Orvanti Velmora");
    const QLabel *description = labelWithText(about, "Editor de Plantillas de Estilo");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(description, nullptr);
    EXPECT_GT(name->font().pointSizeF(), description->font().pointSizeF() * 1.3);

    const auto *ok = about.findChild<QPushButton *>("btnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Aceptar");
    EXPECT_TRUE(ok->isDefault());
}

TEST(AboutBox, HomePageLabelLeadsNowhere)
{
    TfrmAbout about(QStringLiteral("2.5.1"));
    about.show();
    QLabel *homePage = labelWithText(about, QString::fromUtf8("Visita nuestra página de inicio"));
    ASSERT_NE(homePage, nullptr);
    EXPECT_FALSE(homePage->openExternalLinks());
    EXPECT_TRUE(homePage->font().underline());
    QTest::mouseClick(homePage, Qt::LeftButton);
    EXPECT_TRUE(about.isVisible());
}

TEST(AboutBox, AcceptClosesIt)
{
    enum Action { Click, Enter, Return, Escape };
    const struct {
        const char *label;
        Action action;
        int result;
    } cases[] = {
        {"click Aceptar", Click, QDialog::Accepted},
        {"Enter", Enter, QDialog::Accepted},
        {"Return", Return, QDialog::Accepted},
        {"Escape", Escape, QDialog::Rejected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TfrmAbout about(QStringLiteral("2.5.1"));
        about.show();
        about.setResult(-1);
        auto *ok = about.findChild<QPushButton *>("btnOk");
        ASSERT_NE(ok, nullptr);
        switch (c.action) {
        case Click:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Enter:
            QTest::keyClick(&about, Qt::Key_Enter);
            break;
        case Return:
            QTest::keyClick(&about, Qt::Key_Return);
            break;
        case Escape:
            QTest::keyClick(&about, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), c.result);
    }
}

TEST(AboutBox, RunsModallyUntilAceptar)
{
    QString shownTitle;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shownTitle = dialog->windowTitle();
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
    });
    TfrmAbout about(QStringLiteral("2.5.1"));
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_EQ(shownTitle, "Acerca de Velmora");
}

TEST(AboutBox, CentredOverItsParent)
{
    QWidget owner;
    owner.setGeometry(60, 40, 700, 500);
    owner.show();
    TfrmAbout about(QStringLiteral("2.5.1"), &owner);
    about.show();
    EXPECT_TRUE(about.isWindow());
    EXPECT_LE(centreOffset(about, owner.frameGeometry()).manhattanLength(), 2);
}
