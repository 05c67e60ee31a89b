// The confirmation dialog: what each button kind shows and returns, how
// Enter, Escape, clicks and the close box answer, and that its layout makes
// room for larger text. Runs on the offscreen platform; the dialog is shown
// without a nested event loop, or through ShowAlert with the answer given from
// a zero-delay timer inside its loop. The AlertDialogText cases also run with
// the screen's text size and scale changed (see tests/CMakeLists.txt).

#include "services/alertdialog.h"
#include "services/dialogquestions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <vector>

using namespace velmora;

namespace {

// A language file that knows some of the labels and says nothing of others.
QString fakeMessage(const QString &name)
{
    // The "btnAll" entry maps to an empty string on purpose, so the tests can show that a label
    // the file holds but leaves blank is treated like one it lacks.
    static const std::map<QString, QString> messages = {
        {"btnYes", "Sí"}, {"btnNo", "No"}, {"btnOk", "Aceptar"}, {"btnCancel", "Cancelar"}, {"btnAll", ""},
    };
    const auto it = messages.find(name);
    // A name missing from the map yields a null QString, which is how the button code sees a label
    // the language file does not know.
    return it == messages.end() ? QString() : it->second;
}

// A language file without the name "btnYes".
QString withoutYes(const QString &name) { return name == "btnYes" ? QString() : fakeMessage(name); }

// Builds and shows a TalertDialog with show() rather than exec(), so no nested event loop runs and
// a test can send keys or clicks and then inspect the dialog directly. By default it uses a short
// question, the fakeMessage labels and the warning icon.
struct ShownDialog {
    explicit ShownDialog(int first, int second, int third, const QString &message = "¿Seguro?",
                         MessageLookup lookup = fakeMessage, int icon = kIconWarning)
    {
        // setup runs before show, so the window that appears already carries the caption, button
        // labels and size the tests check.
        dialog.setup("Alerta", message, icon, first, second, third, lookup);
        dialog.show();
    }

    QWidget *focus() const { return dialog.focusWidget(); }
    // Answering ends the dialog through QDialog, which hides it, so a hidden dialog stands for one
    // that has been answered.
    bool answered() const { return !dialog.isVisible(); }

    TalertDialog dialog;
};

} // namespace

// Each button kind fixes three things: whether the button shows, the message name its label is
// looked up under, and the result it answers with. Kinds 8 and -1 lie outside the defined kinds
// and come out exactly like kButtonHidden: hidden, with an empty name and result 0.
TEST(AlertButtons, KindFixesLabelAndResult)
{
    const struct {
        int kind;
        bool visible;
        const char *messageName;
        int result;
    } cases[] = {
        {kButtonYes, true, "btnYes", 6},
        {kButtonNo, true, "btnNo", 7},
        {kButtonOk, true, "btnOk", 1},
        {kButtonCancel, true, "btnCancel", 2},
        {kButtonAbort, true, "btnAbort", 3},
        {kButtonRetry, true, "btnRetry", 4},
        {kButtonIgnore, true, "btnIgnore", 5},
        {kButtonAll, true, "btnAll", 8},
        {kButtonHidden, false, "", 0},
        {8, false, "", 0},
        {-1, false, "", 0},
    };
    for (const auto &c : cases) {
        // Puts the kind into any failure message, so a mismatch in the loop can be traced to its
        // row.
        SCOPED_TRACE(c.kind);
        const AlertButton button = alertButton(c.kind);
        EXPECT_EQ(button.visible, c.visible);
        EXPECT_EQ(button.messageName, QString::fromLatin1(c.messageName));
        EXPECT_EQ(button.result, c.result);
    }
}

// The label is the lookup's text when that text is non-empty. Otherwise it is the bare message
// name: when the name is absent, when the entry is empty, or when the MessageLookup is an empty
// function and there is no language file at all.
TEST(AlertButtons, LabelComesFromTheLanguageFileOrIsTheMessageName)
{
    const struct {
        int kind;
        MessageLookup lookup;
        const char *label;
    } cases[] = {
        {kButtonYes, fakeMessage, "Sí"},         {kButtonCancel, fakeMessage, "Cancelar"},
        {kButtonRetry, fakeMessage, "btnRetry"},                                        // not in the file
        {kButtonAll, fakeMessage, "btnAll"},                                            // in the file, but empty
        {kButtonYes, withoutYes, "btnYes"},      {kButtonNo, MessageLookup(), "btnNo"}, // no language file at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(alertButtonLabel(alertButton(c.kind), c.lookup), QString::fromUtf8(c.label));
    }
}

// Enter in the message answers with the first button's result, whatever the other slots hold. With
// a hidden first button, as in Hidden/No/Cancel, it gives kResultNone rather than the No or Cancel
// of the visible buttons. Escape and the close box both answer Cancel.
TEST(AlertButtons, EnterInTheMessageAnswersLikeTheFirstButton)
{
    EXPECT_EQ(alertResultOnEnter(alertButtons(kButtonYes, kButtonNo, kButtonHidden)), kResultYes);
    EXPECT_EQ(alertResultOnEnter(alertButtons(kButtonOk, kButtonHidden, kButtonHidden)), kResultOk);
    EXPECT_EQ(alertResultOnEnter(alertButtons(kButtonHidden, kButtonNo, kButtonCancel)), kResultNone);
    EXPECT_EQ(kAlertResultOnEscape, kResultCancel);
    EXPECT_EQ(kAlertResultOnClose, kResultCancel);
}

// Before setup the dialog has only its object name and a placeholder caption. setup replaces the
// caption and leaves a modal dialog of 384 by 171 pixels at the default font.
TEST(AlertDialog, NameCaptionAndSize)
{
    TalertDialog dialog;
    EXPECT_EQ(dialog.objectName(), "alertDialog");
    EXPECT_EQ(dialog.windowTitle(), "frmDialog");
    dialog.setup("Alerta", "x", kIconWarning, kButtonYes, kButtonNo, kButtonHidden, fakeMessage);
    EXPECT_EQ(dialog.windowTitle(), "Alerta");
    EXPECT_EQ(dialog.size(), QSize(384, 171));
    EXPECT_TRUE(dialog.isModal());
}

// Each of the three slots keeps its designed place whether its button is shown or hidden. A gap in
// the middle therefore does not move the third button left.
TEST(AlertDialog, ButtonsShownPerKindKeepTheirPlaces)
{
    const struct {
        const char *label;
        int kinds[3];
        bool visible[3];
        const char *texts[3];
    } cases[] = {
        {"two-button question", {0, 1, 10}, {true, true, false}, {"Sí", "No", ""}},
        {"three-button question", {0, 1, 3}, {true, true, true}, {"Sí", "No", "Cancelar"}},
        {"notice", {2, 10, 10}, {true, false, false}, {"Aceptar", "", ""}},
        {"gap in the middle", {0, 10, 3}, {true, false, true}, {"Sí", "", "Cancelar"}},
        {"no buttons", {10, 10, 10}, {false, false, false}, {"", "", ""}},
    };
    // The slots are 81 pixels wide and start 81 apart (52 + 81 = 133, 133 + 81 = 214), so
    // neighbouring buttons touch with no space between them.
    const int designedX[3] = {52, 133, 214};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ShownDialog shown(c.kinds[0], c.kinds[1], c.kinds[2]);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QPushButton *button = shown.dialog.button(i);
            EXPECT_EQ(button->isVisible(), c.visible[i]);
            if (c.visible[i]) {
                EXPECT_EQ(button->text(), QString::fromUtf8(c.texts[i]));
            }
            // mapTo gives the button's origin in dialog coordinates even when the button sits
            // inside a frame, so the place can be compared with the designed dialog layout.
            const QRect place(button->mapTo(&shown.dialog, QPoint(0, 0)), button->size());
            EXPECT_EQ(place, QRect(designedX[i], 142, 81, 23));
        }
    }
}

// Keyboard answers rely on this: a key sent to the focused widget straight after show reaches the
// first button.
TEST(AlertDialog, FocusStartsOnTheFirstButton)
{
    ShownDialog shown(kButtonYes, kButtonNo, kButtonCancel);
    EXPECT_EQ(shown.focus(), shown.dialog.button(0));
}

TEST(AlertDialog, KeysAndClicksAnswer)
{
    // ClickFirst, ClickSecond and ClickThird must stay consecutive. The click case turns them into
    // button indices by subtraction; for example ClickThird - ClickFirst is 2.
    enum Action {
        EnterAtStart,
        EscapeAtStart,
        CloseBox,
        ClickFirst,
        ClickSecond,
        ClickThird,
        EnterOnSecond,
        EnterInMessage,
        ReturnInMessage,
        EscapeInMessage
    };
    const struct {
        const char *label;
        int kinds[3];
        Action action;
        int result;
    } cases[] = {
        {"immediate Enter", {0, 1, 10}, EnterAtStart, kResultYes},
        {"immediate Enter on OK", {2, 10, 10}, EnterAtStart, kResultOk},
        {"Escape", {0, 1, 10}, EscapeAtStart, kResultCancel},
        {"Escape without a Cancel button", {0, 1, 3}, EscapeAtStart, kResultCancel},
        {"close box", {0, 1, 10}, CloseBox, kResultCancel},
        {"click Yes", {0, 1, 3}, ClickFirst, kResultYes},
        {"click No", {0, 1, 3}, ClickSecond, kResultNo},
        {"click third (Cancel)", {0, 1, 3}, ClickThird, kResultCancel},
        {"click All", {4, 5, 7}, ClickThird, kResultAll},
        {"click Retry", {4, 5, 6}, ClickSecond, kResultRetry},
        {"click Ignore", {4, 5, 6}, ClickThird, kResultIgnore},
        {"click Abort", {4, 5, 6}, ClickFirst, kResultAbort},
        {"Enter on a focused button", {0, 1, 3}, EnterOnSecond, kResultNo},
        {"Enter in the message", {0, 1, 3}, EnterInMessage, kResultYes},
        {"Return in the message", {1, 0, 3}, ReturnInMessage, kResultNo},
        {"Escape in the message", {0, 1, 3}, EscapeInMessage, kResultCancel},
        {"no buttons, Enter in the message", {10, 10, 10}, EnterAtStart, kResultNone},
        {"no buttons, Escape", {10, 10, 10}, EscapeAtStart, kResultCancel},
        {"no buttons, close box", {10, 10, 10}, CloseBox, kResultCancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ShownDialog shown(c.kinds[0], c.kinds[1], c.kinds[2]);
        // Counting finished makes sure the dialog ends exactly once and carries the same result
        // that result() reports.
        QSignalSpy finished(&shown.dialog, &QDialog::finished);
        QWidget *message = shown.dialog.messageArea();
        switch (c.action) {
        case EnterAtStart:
            QTest::keyClick(shown.focus(), Qt::Key_Enter);
            break;
        case EscapeAtStart:
            QTest::keyClick(shown.focus(), Qt::Key_Escape);
            break;
        case CloseBox:
            // close() stands in for the close box and must answer with kAlertResultOnClose.
            shown.dialog.close();
            break;
        case ClickFirst:
        case ClickSecond:
        case ClickThird:
            QTest::mouseClick(shown.dialog.button(c.action - ClickFirst), Qt::LeftButton);
            break;
        case EnterOnSecond:
            // Moving focus to the second button first shows that Enter answers for the focused
            // button, not only for the first one.
            shown.dialog.button(1)->setFocus();
            QTest::keyClick(shown.focus(), Qt::Key_Enter);
            break;
        case EnterInMessage:
        case ReturnInMessage:
        case EscapeInMessage:
            message->setFocus();
            // If the message area could not take focus, the key would go to a button and the case
            // would test something else, so the test stops here.
            ASSERT_EQ(shown.focus(), message);
            // Enter and Return are sent separately because either key, not just one of them, must
            // answer like the first button.
            QTest::keyClick(message, c.action == EnterInMessage    ? Qt::Key_Enter
                                     : c.action == ReturnInMessage ? Qt::Key_Return
                                                                   : Qt::Key_Escape);
            break;
        }
        // Even the no-button cases must end the dialog, with kResultNone or Cancel.
        EXPECT_TRUE(shown.answered());
        EXPECT_EQ(shown.dialog.result(), c.result);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result);
    }
}

// In the message area a key press alone answers nothing; the answer comes when the key is
// released. Here Enter is pressed but never released, and the Escape release that follows is what
// answers, giving Cancel.
TEST(AlertDialog, EnterAndEscapeAnswerOnRelease)
{
    ShownDialog shown(kButtonYes, kButtonNo, kButtonHidden);
    QWidget *message = shown.dialog.messageArea();
    message->setFocus();
    QTest::keyPress(message, Qt::Key_Enter);
    EXPECT_FALSE(shown.answered());
    QTest::keyPress(message, Qt::Key_Escape);
    EXPECT_FALSE(shown.answered());
    QTest::keyRelease(message, Qt::Key_Escape);
    EXPECT_TRUE(shown.answered());
    EXPECT_EQ(shown.dialog.result(), kResultCancel);
}

// The Enter press on the focused Yes button answers at once. The Escape release that follows and
// the later close() must leave the result at Yes and must not emit finished a second time.
TEST(AlertDialog, EscapeAfterAnAnswerChangesNothing)
{
    ShownDialog shown(kButtonYes, kButtonNo, kButtonHidden);
    QSignalSpy finished(&shown.dialog, &QDialog::finished);
    QTest::keyPress(shown.focus(), Qt::Key_Enter);
    QTest::keyRelease(shown.dialog.button(0), Qt::Key_Escape);
    shown.dialog.close();
    EXPECT_EQ(shown.dialog.result(), kResultYes);
    EXPECT_EQ(finished.count(), 1);
}

TEST(AlertDialog, MessageIsShownAsHtml)
{
    // The bold tag and the line break make the text rich, so showing it as HTML rather than
    // literally is observable.
    const QString html = "Los cambios de <b>estilo.css</b> se perderán.<br>¿Continuar?";
    ShownDialog shown(kButtonYes, kButtonNo, kButtonHidden, html);
    const QLabel *label = shown.dialog.messageLabel();
    EXPECT_EQ(label->text(), html);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    // Written in the application font, so it follows the user's text size.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(label->font(), QApplication::font());
    // The vertical scroll bar is always on, so a long message scrolls instead of pushing the
    // buttons off the dialog.
    EXPECT_EQ(shown.dialog.messageArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(AlertDialog, IconByIndex)
{
    // Runs from -1 to kAlertIconCount inclusive, so both out-of-range neighbours of the valid
    // indices are tried.
    for (int index = -1; index <= kAlertIconCount; ++index) {
        SCOPED_TRACE(index);
        ShownDialog shown(kButtonOk, kButtonHidden, kButtonHidden, "x", fakeMessage, index);
        const QPixmap icon = shown.dialog.iconLabel()->pixmap();
        EXPECT_EQ(hasAlertIcon(index), index >= 0 && index < kAlertIconCount);
        if (hasAlertIcon(index)) {
            EXPECT_FALSE(icon.isNull());
            // Comparing the device-independent size keeps the 24 by 24 check true when the screen
            // scale makes the pixmap itself larger.
            EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(24, 24));
        } else {
            EXPECT_TRUE(icon.isNull());
        }
    }
}

TEST(AlertDialog, CentredOnTheScreenWithoutParent)
{
    ShownDialog shown(kButtonYes, kButtonNo, kButtonHidden);
    const QRect screen = shown.dialog.screen()->availableGeometry();
    const QPoint offset = shown.dialog.frameGeometry().center() - screen.center();
    // A Manhattan tolerance of 2 pixels allows for half pixels rounded on each axis when the
    // centre is worked out.
    EXPECT_LE(offset.manhattanLength(), 2);
}

// With a parent the dialog centres on the owner's frame, not the screen, and it still stays a
// top-level window of its own.
TEST(AlertDialog, CentredOnItsParentWindow)
{
    QWidget owner;
    owner.setGeometry(100, 80, 800, 600);
    owner.show();
    TalertDialog dialog(&owner);
    dialog.setup("Alerta", "x", kIconWarning, kButtonYes, kButtonNo, kButtonHidden, fakeMessage);
    dialog.show();
    const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_EQ(dialog.parentWidget(), &owner); // a dialog stays above its owner
}

namespace {

// The Spanish labels, the longest the editor's buttons show.
QString spanishMessage(const QString &name)
{
    // Holds all eight button labels, so every kind in the clipping tests shows real text;
    // "Reintentar" is the widest.
    static const std::map<QString, QString> messages = {
        {"btnYes", "Sí"},          {"btnNo", "No"},        {"btnOk", "Aceptar"},
        {"btnCancel", "Cancelar"}, {"btnAbort", "Anular"}, {"btnRetry", "Reintentar"},
        {"btnIgnore", "Ignorar"},  {"btnAll", "Todos"},
    };
    const auto it = messages.find(name);
    return it == messages.end() ? QString() : it->second;
}

// Sets the application font to a multiple of its size for the life of the
// object, as a user's larger text size does.
class ScaledApplicationFont {
public:
    // Multiplies the current application point size, so a scale of 2.0 turns a 9-point font into
    // 18-point. The destructor puts the saved font back, and copying is deleted so the restore
    // happens only once.
    explicit ScaledApplicationFont(double scale)
        : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSizeF(m_saved.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~ScaledApplicationFont() { QApplication::setFont(m_saved); }
    ScaledApplicationFont(const ScaledApplicationFont &) = delete;
    ScaledApplicationFont &operator=(const ScaledApplicationFont &) = delete;

private:
    QFont m_saved;
};

// Gives the widget's rectangle in the ancestor's coordinates, so widgets at different nesting
// depths can be compared with the dialog's rect().
QRect placeIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Whether the dialog shows all of a button's label and all of its message.
void expectNothingClipped(const TalertDialog &dialog)
{
    // Button geometry is relative to its parent, and this check assumes all three buttons share
    // the parent of the first. Their geometries can then be tested against that parent's contents
    // rectangle.
    const QRect buttonFrame = dialog.button(0)->parentWidget()->contentsRect();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QPushButton *button = dialog.button(i);
        // The label's own need, then the designed minimum as well.
        const QSize forText = button->QPushButton::sizeHint();
        EXPECT_GE(button->width(), forText.width());
        EXPECT_GE(button->height(), forText.height());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->height(), button->sizeHint().height());
        EXPECT_GE(button->width(), 81);
        EXPECT_GE(button->height(), 23);
        EXPECT_TRUE(buttonFrame.contains(button->geometry())) << "cut by its frame";
        if (i > 0) {
            // right() is inclusive, so the test allows buttons that touch but not ones that share
            // a pixel. The designed 52..132 next to 133..213 just passes.
            EXPECT_LE(dialog.button(i - 1)->geometry().right(), button->geometry().left() - 1) << "overlaps";
        }
    }
    // The third button is the rightmost, so checking it alone shows the row ends inside the
    // dialog.
    EXPECT_TRUE(dialog.rect().contains(placeIn(dialog.button(2), &dialog)));

    // Every line and the longest word of the message are in view, unscrolled.
    const QLabel *label = dialog.messageLabel();
    const QWidget *viewport = dialog.messageArea()->viewport();
    // minimumSizeHint is at least as wide as the longest word, and heightForWidth is the height
    // the wrapped lines need at the current width.
    EXPECT_GE(label->width(), label->minimumSizeHint().width());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    // A label no larger than the viewport means the always-on scroll bar never has anything to
    // scroll.
    EXPECT_LE(label->width(), viewport->width());
    EXPECT_LE(label->height(), viewport->height());
    EXPECT_TRUE(dialog.rect().contains(placeIn(viewport, &dialog)));
}

} // namespace

TEST(AlertDialogText, TheScreenHasTheEnvironmentsTextSize)
{
    // The extra runs of these cases set QT_FONT_DPI or QT_SCALE_FACTOR; a run
    // where they did not take effect would prove nothing.
    const double fontDpi = qEnvironmentVariableIsSet("QT_FONT_DPI") ? qEnvironmentVariableIntValue("QT_FONT_DPI") : 96;
    const double scale =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QWidget probe;
    EXPECT_DOUBLE_EQ(probe.logicalDpiY() * probe.devicePixelRatioF(), fontDpi * scale);
}

TEST(AlertDialogText, NothingIsClipped)
{
    const QString longMessage =
        "Los cambios de <b>estilos-del-sitio.css</b> no se han guardado todavía. Si continúa sin guardarlos se "
        "perderán todas las reglas y propiedades modificadas desde la última vez que guardó el archivo.<br>"
        "¿Desea guardar los cambios antes de continuar?";
    const struct {
        const char *label;
        int kinds[3];
    } buttonSets[] = {
        {"retry, ignore, cancel", {kButtonRetry, kButtonIgnore, kButtonCancel}},
        {"OK, all, cancel", {kButtonOk, kButtonAll, kButtonCancel}},
        {"abort, retry, ignore", {kButtonAbort, kButtonRetry, kButtonIgnore}},
        {"yes, no, cancel", {kButtonYes, kButtonNo, kButtonCancel}},
    };
    // A screen whose text size the environment already enlarged is small in
    // device-independent pixels: there only the environment's size is tried.
    const bool environmentScales =
        qEnvironmentVariableIsSet("QT_FONT_DPI") || qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    // On an unscaled screen the font is also tried at 1.75 and 2.5 times its size, to cover users'
    // larger text settings.
    const std::vector<double> fontScales =
        environmentScales ? std::vector<double>{1.0} : std::vector<double>{1.0, 1.75, 2.5};
    for (const double fontScale : fontScales) {
        SCOPED_TRACE(fontScale);
        // The font is enlarged before any dialog is built, so each dialog lays itself out for the
        // larger text from the start. The font is restored when this scale's pass ends.
        const ScaledApplicationFont font(fontScale);
        for (const auto &set : buttonSets) {
            for (const QString &message : {QString("¿Seguro?"), longMessage}) {
                SCOPED_TRACE(set.label);
                // Traces the first twelve characters, enough to tell the short question from the
                // long message.
                SCOPED_TRACE(message.left(12).toStdString());
                ShownDialog shown(set.kinds[0], set.kinds[1], set.kinds[2], message, spanishMessage);
                // Delivers posted events such as layout requests, so the sizes read next are the
                // settled ones.
                QCoreApplication::sendPostedEvents();
                // Larger text may grow the dialog but never shrink it below its designed 384 by
                // 171.
                EXPECT_GE(shown.dialog.width(), 384);
                EXPECT_GE(shown.dialog.height(), 171);
                expectNothingClipped(shown.dialog);
            }
        }
    }
}

// Here the font changes while the dialog is already shown. The dialog must grow in both directions
// and, once the font is restored, return to exactly its first size.
TEST(AlertDialogText, GrowsWithTheFontAndShrinksBack)
{
    ShownDialog shown(kButtonRetry, kButtonIgnore, kButtonCancel, "¿Reintentar la copia del archivo?", spanishMessage);
    const QSize usual = shown.dialog.size();
    {
        const ScaledApplicationFont font(2.0);
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(shown.dialog.width(), usual.width());
        EXPECT_GT(shown.dialog.height(), usual.height());
        expectNothingClipped(shown.dialog);
    }
    // The restore happened in the destructor of the scaled font, so its layout events still need
    // delivering before the size is compared.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown.dialog.size(), usual);
}

TEST(ShowAlert, ReturnsTheAnswer)
{
    const struct {
        const char *label;
        Qt::Key key;
        int result;
    } cases[] = {
        {"Enter", Qt::Key_Enter, kResultYes},
        {"Escape", Qt::Key_Escape, kResultCancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QString caption;
        // The zero-delay timer is queued before ShowAlert and fires inside ShowAlert's own event
        // loop, while the dialog is the active modal widget. The lambda answers through the
        // focused first button, and ShowAlert's return value is the answer given.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            QTest::keyClick(dialog->focusWidget(), c.key);
        });
        EXPECT_EQ(ShowAlert("Alerta", "¿Descartar los cambios?", kIconWarning, kButtonYes, kButtonNo, kButtonHidden,
                            fakeMessage),
                  c.result);
        EXPECT_EQ(caption, "Alerta");
    }
}

TEST(ShowNotice, OneOkButtonUnderTheApplicationTitle)
{
    QString caption;
    QStringList shownLabels;
    bool informationIcon = false;
    QTimer::singleShot(0, [&] {
        // qobject_cast yields null unless the modal widget is a TalertDialog, so the assert also
        // checks which kind of dialog ShowNotice opens.
        auto *dialog = qobject_cast<TalertDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        // Visibility is read while the dialog is still shown; after the click it is hidden and
        // every button would report false.
        for (int i = 0; i < 3; ++i)
            if (dialog->button(i)->isVisible())
                shownLabels.append(dialog->button(i)->text());
        informationIcon = !dialog->iconLabel()->pixmap().isNull();
        QTest::mouseClick(dialog->button(0), Qt::LeftButton);
    });
    // The notice is expected to carry the application's display name as its caption, an OK button
    // only, and an icon.
    ShowNotice("Reinicie el programa.", fakeMessage);
    EXPECT_EQ(caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(shownLabels, QStringList{"Aceptar"});
    EXPECT_TRUE(informationIcon);
}

TEST(DialogQuestions, FileErrorLeadsWithTheOperationTheFileAndTheReason)
{
    // The lookup returns the name itself for anything but SaveFailed, whose template puts the file
    // at %1 and the reason at %2.
    const MessageLookup lookup = [](const QString &name) {
        return name == QStringLiteral("SaveFailed") ? QStringLiteral("No se pudo guardar «%1»: %2") : name;
    };
    DialogQuestions questions(nullptr, lookup);
    QString shown;
    bool errorIcon = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TalertDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->messageLabel()->text();
        errorIcon = !dialog->iconLabel()->pixmap().isNull();
        // reject() ends the dialog's loop, so fileError returns and the captured text can be
        // checked.
        dialog->reject();
    });
    questions.fileError(QStringLiteral("SaveFailed"), QStringLiteral("/tmp/a<b>.css"),
                        QStringLiteral("Permiso denegado"));
    // The path's angle brackets arrive escaped, so "a<b>" shows as text instead of being read as a
    // tag; the reason is inserted unchanged.
    EXPECT_EQ(shown, QStringLiteral("No se pudo guardar «/tmp/a&lt;b&gt;.css»: Permiso denegado"));
    EXPECT_TRUE(errorIcon);
}

TEST(DialogQuestions, ErrorShowsTheMessageWithTheDetailUnderIt)
{
    // Unlike the fileError lookup, this one returns an empty string for unknown names, which makes
    // the dialog fall back to the message name.
    const MessageLookup lookup = [](const QString &name) {
        return name == QStringLiteral("WriteError") ? QStringLiteral("No se pudo grabar el archivo.") : QString();
    };
    DialogQuestions questions(nullptr, lookup);
    struct Case {
        const char *messageName;
        const char *detail;
        const char *shown;
    } cases[] = {
        {"WriteError", "/tmp/a<b>.css: No space left on device",
         "No se pudo grabar el archivo.<br><br>/tmp/a&lt;b&gt;.css: No space left on device"},
        // A message the language file lacks is shown by its name.
        {"OutOfMemory", "", "OutOfMemory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.messageName);
        QString shown;
        // Each error() call runs a new modal loop, so each case needs its own timer to answer it.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TalertDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->messageLabel()->text();
            dialog->reject();
        });
        questions.error(QString::fromUtf8(c.messageName), QString::fromUtf8(c.detail));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    }
}
