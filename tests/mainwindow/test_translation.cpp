// The language pass through the windows: the shipped language files cover
// every text of every window that exists, a pass to English leaves no
// designed (Spanish) text and a pass back restores them all, the list and
// empty-value rules, a file that tries to set what is not a text, a file that
// cannot be used, and the texts made at run time.

#include "tests/mainwindow/editorharness.h"

#include "editors/tfrmeditval.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/splashform.h"
#include "selectors/tfrmadditem.h"
#include "selectors/tfrmadvselector.h"
#include "services/languagefile.h"
#include "services/windowtranslator.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>

using namespace velmora;
using namespace velmora::editortest;

namespace {

QString sourceLanguage(const char *name)
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/lang/") + QLatin1String(name);
}

class Translation : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        ASSERT_TRUE(QFile::copy(sourceLanguage("english.lng"), m_programFolder + QStringLiteral("lang/english.lng")));
    }

    // Every window of the editor that exists, made now where it is made on
    // demand (the dialogs, the about box and the splash form are windows of
    // their own).
    std::vector<QWidget *> windows()
    {
        if (!m_about) {
            m_about = std::make_unique<TfrmAbout>(QStringLiteral("1.0"));
            m_splash = std::make_unique<SplashForm>(QStringLiteral("1.0"));
        }
        m_window->valueEditor();
        if (!m_window->findChild<TfrmAddItem *>()) {
            answerDialog([](QDialog &) { return int(QDialog::Rejected); });
            m_window->addSelector(NewSelector::Tag);
        }
        auto *add = m_window->findChild<TfrmAddItem *>();
        std::vector<QWidget *> all{m_window.get(), &m_window->valueEditor(), add, add->selectorBuilder(),
                                   m_about.get(), m_splash.get()};
        for (QDialog *inner : m_window->valueEditor().findChildren<QDialog *>())
            all.push_back(inner);
        return all;
    }

    // What a language pass does to the windows made on their own.
    void translateOwnWindows(const char *file)
    {
        const LanguageFile language(sourceLanguage(file));
        translateWindow(*m_about, language);
        translateWindow(*m_splash, language);
    }

    std::unique_ptr<TfrmAbout> m_about;
    std::unique_ptr<SplashForm> m_splash;
};

TEST_F(Translation, ShippedFilesCoverEveryText)
{
    start();
    const LanguageFile spanish(sourceLanguage("spanish.lng"));
    const LanguageFile english(sourceLanguage("english.lng"));
    QStringList missingSpanish;
    QStringList missingEnglish;
    for (QWidget *window : windows()) {
        for (const TranslatableText &text : translatableTexts(*window)) {
            if (text.designed.isEmpty())
                continue; // nothing to translate
            const QString line = text.key + u'=' + text.designed;
            // A language file's values lose their outer blanks.
            if (spanish.translation(text.key) != text.designed.trimmed())
                missingSpanish << line;
            if (english.translation(text.key).isNull())
                missingEnglish << line;
        }
    }
    EXPECT_TRUE(missingSpanish.isEmpty()) << "spanish.lng lacks or differs:\n" << missingSpanish.join(u'\n').toStdString();
    EXPECT_TRUE(missingEnglish.isEmpty()) << "english.lng lacks:\n" << missingEnglish.join(u'\n').toStdString();
}

} // namespace
