// The options dialog with a scratch settings file: what an opening shows,
// "Aceptar" and its order (and that an untouched one changes nothing), the
// browser list and its editor, the recent files, the disk analysis as the
// dialog runs it, and the registration as a CSS editor of the other web
// editor, against a scratch settings tree standing for the registry.

#include "options/optionstext.h"
#include "options/tfrmoptions.h"

#include "tests/support/scriptedquestions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace velmora;

namespace {

// QT_TESTCASE_SOURCEDIR is a string literal, so the two pieces join at compile time into the
// folder above the test sources; the dialog receives it as its second argument.
QString repositoryFolder() { return QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."); }

// ---------------------------------------------------------------- text

TEST(OptionsText, BrowserLinesAndCommands)
{
    // Lines may end in CRLF or a bare LF. The empty line between the bare LF and the next CRLF is
    // dropped, so three lines come back, not four.
    EXPECT_EQ(navsLines("a\t/usr/bin/a\t1\r\nb\tb\t2\n\r\nc\tc\t3"),
              QStringList({"a\t/usr/bin/a\t1", "b\tb\t2", "c\tc\t3"}));
    // Joining puts CRLF between lines and none after the last, the same form the "navs" values
    // written below use.
    EXPECT_EQ(navsText({"a\tx\t1", "b\ty\t2"}), "a\tx\t1\r\nb\ty\t2");
    // A browser line holds a name, a command and an icon number, separated by tabs; a backslash
    // path passes through untouched.
    const BrowserLine fields = browserFields("Opera\tC:\\Opera\\opera.exe\t3");
    EXPECT_EQ(fields.name, "Opera");
    EXPECT_EQ(fields.command, "C:\\Opera\\opera.exe");
    EXPECT_EQ(fields.icon, "3");
    // Rebuilding the text from the fields gives back the same line, so a line survives the round
    // trip.
    EXPECT_EQ(browserLineText(fields), "Opera\tC:\\Opera\\opera.exe\t3");
    // With no tab there is no command field, and it comes back empty instead of failing.
    EXPECT_EQ(browserFields("only a name").command, "");

    // Each case gives a picked program path, the command stored for it, and what the program field
    // shows for that command.
    struct Case {
        const char *path;
        const char *command;
        const char *shown;
    };
    // Only a path with a blank gets quotes, an already quoted path is kept as it is, and display
    // strips the quotes again.
    const Case cases[] = {
        {"/usr/bin/firefox", "/usr/bin/firefox", "/usr/bin/firefox"},
        {"C:\\Program Files\\Mozilla Firefox\\firefox.exe", "\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\"",
         "C:\\Program Files\\Mozilla Firefox\\firefox.exe"},
        {"\"/opt/my browser/run\"", "\"/opt/my browser/run\"", "/opt/my browser/run"},
    };
    // Both directions are checked for each case, so quoting and unquoting must stay inverse for a
    // bare program path.
    for (const Case &c : cases) {
        EXPECT_EQ(commandForProgram(c.path), c.command) << c.path;
        EXPECT_EQ(programForDisplay(c.command), c.shown) << c.path;
    }
    // A command with arguments is shown as written.
    EXPECT_EQ(programForDisplay("\"/opt/b\" --new-window"), "\"/opt/b\" --new-window");
}

// ---------------------------------------------------------------- the other web editor

class EditorIntegration : public ::testing::Test {
protected:
    // QSettings treats each '/' as one group level, so key("/Editor Group2/Editor Path0") names a
    // value two groups below the preferences group.
    QString key(const char *rest = "") const
    {
        return QStringLiteral("Software/Macromedia/Dreamweaver 8/Helper Applications Preferences") +
               QLatin1String(rest);
    }
    // sync() flushes pending setValue calls first. Comparing the bytes before and after a call
    // then shows whether it wrote anything. A missing file gives an empty array.
    QByteArray fileBytes()
    {
        settings.sync();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Members are built in declaration order, so `folder` exists before this path is taken inside
    // it, and `path` is set before `settings` opens it.
    QString path = folder.filePath(QStringLiteral("user.ini"));
    QSettings settings{path, QSettings::IniFormat};
    const QString program = QStringLiteral("/opt/velmora/velmora");
    // This must match the version segment that key() builds, so that the functions under test find
    // the same group.
    const QString version = QStringLiteral("Dreamweaver 8");
};

// Only an unrelated key exists, so this version's group is absent and integrate must not write
// anything.
TEST_F(EditorIntegration, MissingVersionIsNotInstalled)
{
    settings.setValue(QStringLiteral("Software/Other/x"), 1);
    EXPECT_EQ(integrationState(settings, version, program), Integration::NotInstalled);
    EXPECT_EQ(integrate(settings, version, program), Integration::NotInstalled);
    EXPECT_FALSE(settings.childGroups().contains(QStringLiteral("Software/Macromedia")));
}

TEST_F(EditorIntegration, CheckOnlyReadsAndIntegratingMakesTheFirstUnusedGroup)
{
    // Groups 0, 1 and 3: group 2 is the first unused one; "Number of
    // Groups" says more than there are and is not lowered.
    settings.setValue(key("/Number of Groups"), 7);
    // Groups 0, 1 and 3 are used, which leaves 2 as the lowest free index.
    settings.setValue(key("/Extension Group0/File Extension0"), ".htm");
    settings.setValue(key("/Extension Group1/File Extension0"), ".js");
    settings.setValue(key("/Extension Group3/File Extension0"), ".xml");
    const QByteArray before = fileBytes();
    // Checking alone must leave the file byte for byte as it was.
    EXPECT_EQ(integrationState(settings, version, program), Integration::Available);
    EXPECT_EQ(fileBytes(), before);

    // The new .css group takes index 2, and its Extension and Editor groups share that number.
    EXPECT_EQ(integrate(settings, version, program), Integration::Integrated);
    EXPECT_EQ(settings.value(key("/Extension Group3/File Extension0")).toString(), ".xml");
    EXPECT_EQ(settings.value(key("/Extension Group2/File Extension0")).toString(), ".css");
    EXPECT_EQ(settings.value(key("/Extension Group2/Number of Extensions")).toInt(), 1);
    // The count goes from 7 to 8, one more than before, instead of the highest index plus one,
    // which would be 4.
    EXPECT_EQ(settings.value(key("/Number of Groups")).toInt(), 8);
    EXPECT_EQ(settings.value(key("/Editor Group2/Editor Path0")).toString(), program);
    EXPECT_EQ(settings.value(key("/Editor Group2/Number of Editors")).toInt(), 1);
    EXPECT_EQ(settings.value(key("/Editor Group2/Primary Editor")).toInt(), 0);
    // After the write, the check finds the program and answers Integrated.
    EXPECT_EQ(integrationState(settings, version, program), Integration::Integrated);

    // Again: nothing more is written.
    const QByteArray integrated = fileBytes();
    // A second call finds the program already listed and writes nothing, so the bytes stay the
    // same.
    EXPECT_EQ(integrate(settings, version, program), Integration::Integrated);
    EXPECT_EQ(fileBytes(), integrated);
}

// Group 1 already handles .css, so the program joins its editors and no new group is made.
TEST_F(EditorIntegration, ExistingCssGroupGetsTheFirstFreeSlot)
{
    settings.setValue(key("/Number of Groups"), 2);
    settings.setValue(key("/Extension Group1/File Extension0"), ".css");
    settings.setValue(key("/Editor Group1/Editor Path0"), "/usr/bin/a");
    // Slots 0 and 2 are taken and the count says 5, so slot 1 is the first free one.
    settings.setValue(key("/Editor Group1/Editor Path2"), "/usr/bin/c");
    settings.setValue(key("/Editor Group1/Number of Editors"), 5);
    EXPECT_EQ(integrate(settings, version, program), Integration::Integrated);
    EXPECT_EQ(settings.value(key("/Editor Group1/Editor Path1")).toString(), program);
    EXPECT_EQ(settings.value(key("/Editor Group1/Editor Path0")).toString(), "/usr/bin/a");
    // Slot 1 lies below the count, so the count stays at 5.
    EXPECT_EQ(settings.value(key("/Editor Group1/Number of Editors")).toInt(), 5);
    // The primary editor now points at the slot just filled.
    EXPECT_EQ(settings.value(key("/Editor Group1/Primary Editor")).toInt(), 1);
    // No group was added, so the group count stays at 2.
    EXPECT_EQ(settings.value(key("/Number of Groups")).toInt(), 2);
}

TEST_F(EditorIntegration, RefusedWriteIsReportedOnce)
{
    // The settings file cannot be written: a folder stands where it would be.
    const QString blocked = folder.filePath(QStringLiteral("blocked.ini"));
    // mkpath creates blocked.ini as a folder (with x inside), so QSettings cannot write a file at
    // that path.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x")));
    QSettings readOnly(blocked, QSettings::IniFormat);
    // The value is held in memory, so integrate sees the version as present and goes on to the
    // write that fails.
    readOnly.setValue(key("/Number of Groups"), 0);
    EXPECT_EQ(integrate(readOnly, version, program), Integration::Failed);
}

// ---------------------------------------------------------------- the dialog

class OptionsDialog : public ::testing::Test {
protected:
    // Each hook answers from the fixture's fields or records an event, so a test can check which
    // actions the dialog took and in what order.
    OptionsDialog()
    {
        OptionsHooks hooks;
        hooks.cssAssociated = [this] { return associated; };
        // On failure the reason is filled in and `associated` keeps its old value; only success
        // changes it.
        hooks.setCssAssociated = [this](bool on, QString *reason) {
            events << QStringLiteral("association %1").arg(on ? "on" : "off");
            if (associationFails) {
                *reason = QStringLiteral("xdg-mime is missing");
                return OptionsHooks::Change::Failed;
            }
            associated = on;
            return OptionsHooks::Change::Done;
        };
        hooks.hasRecentFiles = [this] { return recentFiles; };
        // Clearing also makes hasRecentFiles answer false, which the next opening shows.
        hooks.clearRecentFiles = [this] {
            events << QStringLiteral("recent cleared");
            recentFiles = false;
        };
        // The pointer is null unless a test sets it, which means no other web editor is present.
        hooks.integrationRoot = [this] { return integrationRoot.get(); };
        // The analysis never ends by itself. It reports one folder and keeps `done`, so the test
        // decides when to call finishAnalysis and end it.
        hooks.analyse = [this](const QStringList &known, std::function<void(const QString &)> progress,
                               std::function<void(const QStringList &)> done) {
            knownAtAnalysis = known;
            progress(QStringLiteral("/usr/share/applications"));
            finishAnalysis = std::move(done);
        };
        // `dialog` is declared last, so it is destroyed first, before the settings, questions and
        // fields its hooks refer to.
        dialog = std::make_unique<TfrmOptions>(settings, repositoryFolder(), questions, std::move(hooks));
        // Signals go into the same `events` list as the hooks, which gives one ordered record of
        // everything "Aceptar" sets off.
        QObject::connect(dialog.get(), &TfrmOptions::browsersChanged, [this] { events << QStringLiteral("browsers"); });
        QObject::connect(dialog.get(), &TfrmOptions::layoutChosen,
                         [this](Layout layout) { events << QStringLiteral("layout %1").arg(int(layout)); });
        QObject::connect(dialog.get(), &TfrmOptions::languageChosen,
                         [this](const QString &file) { events << QStringLiteral("language ") + file; });
    }

    // Opens the dialog; `act` works it; then "Aceptar" (or "Cancelar")
    // closes it.
    int run(const std::function<void(TfrmOptions &)> &act, bool ok = true)
    {
        // The runner runs instead of a modal exec. It works the dialog, closes it, and its return
        // value becomes run()'s result.
        dialog->setDialogRunner([&](QDialog &) {
            // Rejected is set first, so that if acceptOptions declines (as it does during an
            // analysis) the result does not read as Accepted.
            dialog->setResult(QDialog::Rejected);
            act(*dialog);
            if (ok)
                dialog->acceptOptions();
            else
                dialog->reject();
            return dialog->result();
        });
        return dialog->run();
    }

    QTemporaryDir folder;
    Settings settings{folder.filePath(QStringLiteral("velmora.ini"))};
    ScriptedQuestions questions;
    QStringList events;
    // This is the association state the hooks report; only a successful setCssAssociated changes
    // it.
    bool associated = false;
    bool associationFails = false;
    // It starts true, so the clear button is enabled on the first opening.
    bool recentFiles = true;
    std::unique_ptr<QSettings> integrationRoot;
    QStringList knownAtAnalysis;
    // The analyse hook stores this; it stays empty until an analysis starts.
    std::function<void(const QStringList &)> finishAnalysis;
    std::unique_ptr<TfrmOptions> dialog;
};

TEST_F(OptionsDialog, OpeningShowsTheSettings)
{
    struct Case {
        const char *layout;
        bool second;
    };
    // "1" and "2" pick their own buttons, while "x" and an empty value both select button 1.
    for (const Case &c : {Case{"1", false}, Case{"2", true}, Case{"x", false}, Case{"", false}}) {
        settings.write(QStringLiteral("layout"), QLatin1String(c.layout));
        run([&](TfrmOptions &d) {
            EXPECT_EQ(d.layoutButton(2)->isChecked(), c.second) << c.layout;
            EXPECT_EQ(d.layoutButton(1)->isChecked(), !c.second) << c.layout;
        });
    }
    settings.write(QStringLiteral("langfile"), QStringLiteral("ENGLISH.lng"));
    settings.write(QStringLiteral("navs"), QStringLiteral("Firefox\t/usr/bin/firefox\t1\r\nOpera\t/usr/bin/opera\t3"));
    associated = true;
    // The dialog is cancelled, so these checks only look at what an opening shows.
    run(
        [](TfrmOptions &d) {
            EXPECT_EQ(d.pages()->currentIndex(), 0);
            // Tab 2 exists but is hidden.
            EXPECT_FALSE(d.pages()->isTabVisible(2)); // "CSS Tidy"
            // The stored name ENGLISH.lng is matched regardless of case and shown as English.
            EXPECT_EQ(d.languageBox()->currentText(), "English");
            EXPECT_TRUE(d.associationBox()->isChecked());
            EXPECT_TRUE(d.clearRecentButton()->isEnabled());
            ASSERT_EQ(d.browserList()->model()->rowCount(), 2);
            EXPECT_EQ(d.browserList()->model()->index(1, 0).data().toString(), "Opera");
            EXPECT_TRUE(d.browserEditor()->isHidden());
            // No other web editor on this desktop.
            for (int version = 0; version < 2; ++version) {
                EXPECT_FALSE(d.integrationLabel(version)->isEnabled());
                EXPECT_TRUE(d.integrationButton(version)->isHidden());
            }
            // The help topic follows the current tab: page 1 adds "#vis".
            EXPECT_EQ(d.helpTopic(), "/window_options.htm");
            d.pages()->setCurrentIndex(1);
            EXPECT_EQ(d.helpTopic(), "/window_options.htm#vis");
        },
        false);
}

TEST_F(OptionsDialog, UntouchedAcceptChangesNothing)
{
    settings.write(QStringLiteral("layout"), QStringLiteral("2"));
    settings.write(QStringLiteral("langfile"), QStringLiteral("spanish.lng"));
    settings.write(QStringLiteral("navs"), QStringLiteral("Firefox\t/usr/bin/firefox\t1"));
    associated = true;
    // The dialog is accepted, yet values equal to the stored ones emit no signal and call no hook.
    EXPECT_EQ(run([](TfrmOptions &) {}), int(QDialog::Accepted));
    EXPECT_TRUE(events.isEmpty()) << events.join(" | ").toStdString();
    EXPECT_EQ(settings.read(QStringLiteral("navs")), "Firefox\t/usr/bin/firefox\t1");
    EXPECT_EQ(settings.read(QStringLiteral("layout")), "2");
}

TEST_F(OptionsDialog, AcceptAppliesInOrder)
{
    settings.write(QStringLiteral("langfile"), QStringLiteral("spanish.lng"));
    run([](TfrmOptions &d) {
        d.associationBox()->setChecked(true);
        d.pages()->setCurrentIndex(1);
        d.addBrowser();
        d.browserName()->setText("Opera");
        d.browserProgram()->setText("C:\\Opera\\opera.exe");
        d.iconBox()->setCurrentIndex(3);
        d.acceptBrowser();
        d.layoutButton(2)->setChecked(true);
        d.languageBox()->setCurrentIndex(d.languageBox()->findText("English"));
    });
    // Exactly these four events come, in this order. The language is given by its file name, in
    // lower case.
    EXPECT_EQ(events, QStringList({"association on", "browsers", "layout 2", "language english.lng"}));
    // Index 3 in the icon box is stored as icon 3.
    EXPECT_EQ(settings.read(QStringLiteral("navs")), "Opera\tC:\\Opera\\opera.exe\t3");
    // The layout and the language are the main window's to store.
    EXPECT_EQ(settings.read(QStringLiteral("langfile")), "spanish.lng");
}

TEST_F(OptionsDialog, FailedAssociationIsReportedAndTheRestStillApplies)
{
    associationFails = true;
    run([](TfrmOptions &d) {
        d.associationBox()->setChecked(true);
        d.layoutButton(2)->setChecked(true);
    });
    // The failed association does not stop the layout change. Browsers are unchanged, so no
    // "browsers" event is sent.
    EXPECT_EQ(events, QStringList({"association on", "layout 2"}));
    // The failure reaches the user as an AssociationFailed error carrying the hook's reason.
    EXPECT_EQ(questions.takeErrors(), QStringList({"AssociationFailed: xdg-mime is missing"}));
}

TEST_F(OptionsDialog, CancelKeepsEverythingButTheRecentFilesCleared)
{
    run(
        [](TfrmOptions &d) {
            d.associationBox()->setChecked(true);
            d.addBrowser();
            d.browserName()->setText("X");
            d.acceptBrowser();
            // Clearing acts at once, not on "Aceptar", so cancelling cannot undo it.
            d.clearRecentButton()->click();
            EXPECT_FALSE(d.clearRecentButton()->isEnabled());
        },
        false);
    EXPECT_EQ(events, QStringList({"recent cleared"}));
    // A browser added in a cancelled dialog is never stored.
    EXPECT_TRUE(settings.read(QStringLiteral("navs")).isEmpty());
    // The next opening shows the stored state again.
    run(
        [](TfrmOptions &d) {
            // The next opening rebuilds its contents from storage and the hooks, not from the
            // previous session.
            EXPECT_EQ(d.browserList()->model()->rowCount(), 0);
            EXPECT_FALSE(d.associationBox()->isChecked());
            EXPECT_FALSE(d.clearRecentButton()->isEnabled());
        },
        false);
}

TEST_F(OptionsDialog, BrowserListEditing)
{
    settings.write(QStringLiteral("navs"), QStringLiteral("Firefox\t/usr/bin/firefox\t1\r\nOld\t/usr/bin/old\t5"));
    run([this](TfrmOptions &d) {
        d.pages()->setCurrentIndex(1);
        // A path with blanks is stored quoted and shown without the quotes.
        d.selectBrowser(0);
        d.editBrowser();
        EXPECT_EQ(d.browserName()->text(), "Firefox");
        EXPECT_EQ(d.iconBox()->currentText(), "1");
        d.browserName()->setText("Firefox ESR");
        d.browserProgram()->setText("/opt/firefox esr/firefox");
        d.acceptBrowser();
        d.selectBrowser(0);
        d.editBrowser();
        // The stored command is quoted, but the field shows the path without the quotes.
        EXPECT_EQ(d.browserProgram()->text(), "/opt/firefox esr/firefox");
        d.cancelBrowser();
        EXPECT_TRUE(d.browserEditor()->isHidden());

        // Deleting asks first.
        d.selectBrowser(1);
        // The scripted "No" leaves both lines in place; only the following "Yes" deletes one.
        questions.answer("ConfirmDeleteBrowser", kResultNo);
        d.deleteBrowser();
        EXPECT_EQ(d.browserLines().size(), 2);
        questions.answer("ConfirmDeleteBrowser", kResultYes);
        d.deleteBrowser();
        // The remaining line keeps the quoted command.
        EXPECT_EQ(d.browserLines(), QStringList({"Firefox ESR\t\"/opt/firefox esr/firefox\"\t1"}));
    });
    EXPECT_EQ(settings.read(QStringLiteral("navs")), "Firefox ESR\t\"/opt/firefox esr/firefox\"\t1");
    // The edit and the delete together produce a single "browsers" event on "Aceptar".
    EXPECT_EQ(events, QStringList({"browsers"}));
}

TEST_F(OptionsDialog, DiskAnalysisKeepsTheDialogBusyUntilItEnds)
{
    settings.write(QStringLiteral("navs"), QStringLiteral("Firefox\t/usr/bin/firefox\t1"));
    run([this](TfrmOptions &d) {
        d.pages()->setCurrentIndex(1);
        d.analyseDisk();
        EXPECT_TRUE(d.analysing());
        EXPECT_FALSE(d.busyPanel()->isHidden());
        // The analysis receives the current list's commands, so it can skip programs that are
        // already listed.
        EXPECT_EQ(knownAtAnalysis, QStringList({"/usr/bin/firefox"}));
        // Both closing buttons stay disabled while the analysis runs.
        EXPECT_FALSE(d.findChild<QPushButton *>("btnOk")->isEnabled());
        EXPECT_FALSE(d.findChild<QPushButton *>("btnCancel")->isEnabled());
        // "Aceptar" waits for the analysis.
        d.acceptOptions();
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        ASSERT_TRUE(finishAnalysis);
        // Ending the analysis adds the found lines and frees the dialog; the runner's own
        // acceptOptions then stores them after the existing entry.
        finishAnalysis({"Chromium\t/usr/bin/chromium\t6"});
        EXPECT_FALSE(d.analysing());
        EXPECT_TRUE(d.busyPanel()->isHidden());
        EXPECT_TRUE(d.findChild<QPushButton *>("btnOk")->isEnabled());
    });
    EXPECT_EQ(settings.read(QStringLiteral("navs")), "Firefox\t/usr/bin/firefox\t1\r\nChromium\t/usr/bin/chromium\t6");
}

TEST_F(OptionsDialog, IntegrationRowsFollowTheOtherEditor)
{
    integrationRoot = std::make_unique<QSettings>(folder.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    // The dialog compares against this program's path, so listing the test binary counts as
    // already integrated.
    const QString program = QCoreApplication::applicationFilePath();
    const QString dw8 = QStringLiteral("Software/Macromedia/Dreamweaver 8/Helper Applications Preferences");
    integrationRoot->setValue(dw8 + "/Extension Group0/File Extension0", ".css");
    integrationRoot->setValue(dw8 + "/Editor Group0/Editor Path0", program);
    const QString mx = QStringLiteral("Software/Macromedia/Dreamweaver MX 2004/Helper Applications Preferences");
    // A group count of zero is enough for MX 2004 to count as installed.
    integrationRoot->setValue(mx + "/Number of Groups", 0);
    run(
        [&](TfrmOptions &d) {
            // Dreamweaver 8 lists the editor already: shown, nothing to do.
            EXPECT_TRUE(d.integrationLabel(1)->isEnabled());
            EXPECT_FALSE(d.integrationButton(1)->isHidden());
            EXPECT_FALSE(d.integrationButton(1)->isEnabled());
            // MX 2004 is there without it: "Integrar" acts at once.
            EXPECT_TRUE(d.integrationButton(0)->isEnabled());
            // Clicking writes at once, and the button then disables itself.
            d.integrationButton(0)->click();
            EXPECT_FALSE(d.integrationButton(0)->isEnabled());
        },
        false);
    // The write outlasts the cancelled dialog because the click already made it.
    EXPECT_EQ(integrationRoot->value(mx + "/Editor Group0/Editor Path0").toString(), program);
}

} // namespace
