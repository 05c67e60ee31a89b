// The "HTML Color" prompt on the offscreen platform: its captions from the
// language messages, its list of system colours with completion while
// typing, and its text in and out.

#include "editors/colortext.h"
#include "editors/tfrmhtmlprompt.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;

namespace {

// Stands in for a language file: it knows only the two button names and gives empty text for any
// other name.
QString englishButtons(const QString &name)
{
    if (name == QStringLiteral("btnOk"))
        return QStringLiteral("OK");
    if (name == QStringLiteral("btnCancel"))
        return QStringLiteral("Cancel");
    return QString();
}

struct CaptionCase {
    const char *about;
    MessageLookup lookup;
    const char *ok;
    const char *cancel;
};

// Whatever the lookup, the title stays "HTML Color". The buttons take the lookup's captions only
// when it returns them; no lookup, one returning empty text, and orNameLookup with no entries all
// leave "Aceptar" and "Cancelar".
TEST(HtmlPrompt, CaptionsComeFromTheLookupWhenItHasThem)
{
    const CaptionCase cases[] = {
        {"language file", englishButtons, "OK", "Cancel"},
        {"no lookup", MessageLookup(), "Aceptar", "Cancelar"},
        {"lookup without the messages", [](const QString &) { return QString(); }, "Aceptar", "Cancelar"},
        {"lookup showing names", orNameLookup({}), "Aceptar", "Cancelar"},
    };
    for (const CaptionCase &c : cases) {
        TfrmHTMLPrompt prompt(c.lookup);
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("HTML Color")) << c.about;
        auto *ok = prompt.findChild<QPushButton *>(QStringLiteral("btnOk"));
        auto *cancel = prompt.findChild<QPushButton *>(QStringLiteral("btnCancel"));
        ASSERT_NE(ok, nullptr) << c.about;
        ASSERT_NE(cancel, nullptr) << c.about;
        EXPECT_EQ(ok->text(), QString::fromUtf8(c.ok)) << c.about;
        EXPECT_EQ(cancel->text(), QString::fromUtf8(c.cancel)) << c.about;
    }
}

// The box holds 29 items, a blank first then the 28 system names in systemColorNames order; the
// prompt starts with empty text and at least kClientWidth by kClientHeight.
TEST(HtmlPrompt, OffersTheSystemColoursInAnEditableBox)
{
    TfrmHTMLPrompt prompt;
    auto *edit = prompt.findChild<QComboBox *>(QStringLiteral("Edit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEditable());
    ASSERT_EQ(edit->count(), 29);
    EXPECT_EQ(edit->itemText(0), QString());
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(edit->itemText(i + 1), systemColorNames()[i]);
    EXPECT_EQ(prompt.text(), QString());
    EXPECT_GE(prompt.width(), TfrmHTMLPrompt::kClientWidth);
    EXPECT_GE(prompt.height(), TfrmHTMLPrompt::kClientHeight);
}

// setText takes any text, partial names like "Window" included, and text() returns it unchanged
// without adding it to the list.
TEST(HtmlPrompt, TextRoundTrips)
{
    TfrmHTMLPrompt prompt;
    for (const char *text : {"ButtonFace", "buttonface", "#ff0000", "rgb(1, 2, 3)", "var(--c)", "", "Window"}) {
        prompt.setText(QString::fromUtf8(text));
        EXPECT_EQ(prompt.text(), QString::fromUtf8(text));
    }
    // Nothing set becomes an item of the list.
    EXPECT_EQ(prompt.edit()->count(), 29);
}

// Completion keeps the typed letters as typed and selects the rest of the matching name, so "butt"
// reads "buttonFace" with "onFace" selected; further typing replaces the selection. Text matching
// no name, like "#0f0", stays as typed.
TEST(HtmlPrompt, TypingCompletesANameAndTakesAnyText)
{
    TfrmHTMLPrompt prompt;
    prompt.show();
    QLineEdit *line = prompt.edit()->lineEdit();
    QTest::keyClicks(line, QStringLiteral("butt"));
    EXPECT_EQ(prompt.text(), QStringLiteral("buttonFace"));
    EXPECT_EQ(line->selectedText(), QStringLiteral("onFace"));
    QTest::keyClicks(line, QStringLiteral("onT"));
    EXPECT_EQ(prompt.text(), QStringLiteral("buttonText"));

    prompt.setText(QString());
    QTest::keyClicks(line, QStringLiteral("#0f0"));
    EXPECT_EQ(prompt.text(), QStringLiteral("#0f0"));
}

// Each click closes the dialog, so it is shown again before the second click.
TEST(HtmlPrompt, ButtonsCloseTheDialog)
{
    TfrmHTMLPrompt prompt;
    prompt.show();
    QTest::mouseClick(prompt.okButton(), Qt::LeftButton);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    prompt.show();
    QTest::mouseClick(prompt.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

} // namespace
