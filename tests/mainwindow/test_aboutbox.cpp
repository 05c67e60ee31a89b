// The splash form and the about box. Runs on the offscreen platform; dialogs
// are shown without a nested event loop, or through exec() with the answer
// given from a zero-delay timer inside its loop.

#include "mainwindow/aboutbox.h"
#include "mainwindow/splashform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace velmora;

namespace {

// Collects the text of every QLabel below the widget at any depth, so a test can check that a text
// is shown without knowing which label holds it.
QStringList labelTexts(const QWidget &widget)
{
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Returns the first label whose text matches exactly, or nullptr when none does; if two labels
// share a text, only the first one found is returned.
QLabel *labelWithText(const QWidget &widget, const QString &text)
{
    for (QLabel *label : widget.findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// The vector from the area's centre to the window's frame centre, which tests accept within a
// Manhattan length of 2 to allow for rounding. For example, centres at (400,300) and (399,301)
// give (1,-1), a length of 2, which passes.
QPoint centreOffset(const QWidget &window, const QRect &area)
{
    return window.frameGeometry().center() - area.center();
}

} // namespace

// Checks only what the constructor sets up, before anything is shown: object name, frameless and
// on-top flags, the three label texts, an empty subtitle and a fixed 420x240 size.
TEST(SplashForm, ShowsNameDescriptionAndVersion)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    EXPECT_EQ(splash.objectName(), "frmSplash");
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash.isWindow());
    const QStringList texts = labelTexts(splash);
    // fromUtf8 is needed because "Versión" is not ASCII; SCOPED_TRACE reports which text failed.
    for (const char *text : {"Orvanti Velmora", "Editor de Plantillas de Estilo", "Versión 2.5.1"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)));
    }
    // No subtitle exists until setSubtitle is called.
    EXPECT_TRUE(splash.subtitle().isEmpty());
    EXPECT_EQ(splash.size(), QSize(420, 240));
}

TEST(SplashForm, ShowNowCentresItOnThePrimaryScreen)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    splash.showNow();
    EXPECT_TRUE(splash.isVisible());
    // availableGeometry leaves out the parts of the screen the platform reserves, so centring is
    // measured against the usable area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(centreOffset(splash, screen).manhattanLength(), 2);
    for (const char *text : {"Orvanti Velmora", "Editor de Plantillas de Estilo", "Versión 2.5.1"}) {
        SCOPED_TRACE(text);
        const QLabel *label = labelWithText(splash, QString::fromUtf8(text));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        // The label's top-left corner is mapped into splash coordinates and combined with the
        // label's size; that rectangle must lie inside the splash, so no text is clipped off its
        // edge.
        EXPECT_TRUE(splash.rect().contains(QRect(label->mapTo(&splash, QPoint(0, 0)), label->size())));
    }
}

TEST(SplashForm, SubtitleChangesTheShownLine)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    splash.showNow();
    // The list ends with an empty string to check that the subtitle can be cleared again.
    const QStringList lines = {QStringLiteral("Cargando el catálogo de propiedades..."),
                               QStringLiteral("La vista previa no está disponible."), QString()};
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        splash.setSubtitle(line);
        EXPECT_EQ(splash.subtitle(), line);
        // An empty subtitle has no label text to search for, so only the getter is checked for it.
        if (!line.isEmpty()) {
            const QLabel *label = labelWithText(splash, line);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
        }
    }
    // Only the subtitle changed.
    EXPECT_TRUE(labelTexts(splash).contains("Orvanti Velmora"));
    // After the loop the last subtitle set is empty, so the first line must no longer appear in
    // any label.
    EXPECT_FALSE(labelTexts(splash).contains(lines[0]));
}

TEST(AboutBox, NameTitleAndTexts)
{
    TfrmAbout about(QStringLiteral("2.5.1"));
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), "Acerca de Velmora");
    EXPECT_TRUE(about.isModal());
    // Equal minimum and maximum sizes mean the box cannot be resized.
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
    // The name's point size must be more than 1.3 times the description's; with a 9 pt
    // description, the name needs more than 11.7 pt.
    EXPECT_GT(name->font().pointSizeF(), description->font().pointSizeF() * 1.3);

    const auto *ok = about.findChild<QPushButton *>("btnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Aceptar");
    // A default button in a QDialog is the one that Enter and Return activate.
    EXPECT_TRUE(ok->isDefault());
}

// The labels carry the names the language file knows them by, each on the
// label showing its text; the logo is the named label with a picture.
TEST(AboutBox, LabelsCarryTheirNamesInBothWindows)
{
    SplashForm splash(QStringLiteral("2.5.1"));
    splash.setSubtitle(QStringLiteral("Cargando..."));
    TfrmAbout about(QStringLiteral("2.5.1"));
    // Each case pairs a window, a shown text and the object name the label showing that text must
    // carry.
    const struct {
        const QWidget *window;
        const char *text;
        const char *name;
    } cases[] = {
        {&splash, "Orvanti Velmora", "lblProduct"}, {&splash, "Editor de Plantillas de Estilo", "lblDescription"},
        {&splash, "Versión 2.5.1", "lblVersion"},   {&splash, "Cargando...", "lblSubtitle"},
        {&about, "Orvanti Velmora", "lblProduct"},  {&about, "Editor de Plantillas de Estilo", "lblDescription"},
        {&about, "Versión 2.5.1", "lblVersion"},    {&about, "Visita nuestra página de inicio", "lblHomePage"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel *label = labelWithText(*c.window, QString::fromUtf8(c.text));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), c.name);
    }
    // The casts give the initializer list a single element type, QWidget pointers.
    for (const QWidget *window : {static_cast<const QWidget *>(&splash), static_cast<const QWidget *>(&about)}) {
        const auto *logo = window->findChild<QLabel *>("imgLogo");
        ASSERT_NE(logo, nullptr);
        // A null pixmap would mean the logo label shows no picture.
        EXPECT_FALSE(logo->pixmap().isNull());
    }
    EXPECT_NE(about.findChild<QWidget *>("pnlHeader"), nullptr);
}

TEST(AboutBox, HomePageLineIsPlainText)
{
    TfrmAbout about(QStringLiteral("2.5.1"));
    about.show();
    QLabel *homePage = labelWithText(about, QString::fromUtf8("Visita nuestra página de inicio"));
    ASSERT_NE(homePage, nullptr);
    // It opens nothing, so it does not look like a link either.
    EXPECT_FALSE(homePage->openExternalLinks());
    EXPECT_FALSE(homePage->font().underline());
    EXPECT_EQ(homePage->palette().color(QPalette::WindowText), about.palette().color(QPalette::WindowText));
    EXPECT_NE(homePage->cursor().shape(), Qt::PointingHandCursor);
    // Clicking the home-page line must leave the box open.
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
        // Setting -1 first, which is neither Accepted nor Rejected, keeps a result left from an
        // earlier run from passing the check.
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
        // The box must be both hidden and carrying the expected result, so closing it must have
        // set that result.
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), c.result);
    }
}

TEST(AboutBox, RunsModallyUntilAceptar)
{
    QString shownTitle;
    // A zero-delay timer fires only once an event loop runs. Here that is the loop inside exec(),
    // so the dialog is already shown and is the active modal widget.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shownTitle = dialog->windowTitle();
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
    });
    TfrmAbout about(QStringLiteral("2.5.1"));
    // exec() blocks until the timer's click on Aceptar ends the loop.
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_EQ(shownTitle, "Acerca de Velmora");
}

TEST(AboutBox, CentredOverItsParent)
{
    QWidget owner;
    // A fixed geometry gives the owner a known centre near (410, 290) to measure the box against.
    owner.setGeometry(60, 40, 700, 500);
    owner.show();
    // With a parent, the dialog is still a top-level window, centred over its owner rather than
    // placed inside it.
    TfrmAbout about(QStringLiteral("2.5.1"), &owner);
    about.show();
    EXPECT_TRUE(about.isWindow());
    EXPECT_LE(centreOffset(about, owner.frameGeometry()).manhattanLength(), 2);
}
