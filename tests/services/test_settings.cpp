// The settings store on an INI file in a temporary folder: value names,
// stored forms, fallbacks for missing and damaged values, and the
// recent-files list.

#include "services/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <variant>

using namespace velmora;

namespace {

// Each test works on velmora.ini in its own temporary folder. The helpers read the file through a
// separate QSettings, so they check what is on disk and not what the store reports.
class SettingsTest : public ::testing::Test {
protected:
    // The ASSERT stops the test when no temporary folder could be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString iniPath() const { return m_dir.filePath(QStringLiteral("velmora.ini")); }
    // Each call makes a new Settings on the same file; EveryReadSeesTheLatestWrite relies on
    // separate instances staying in step.
    Settings store() const { return Settings(iniPath()); }

    // What a reader of the file sees, bypassing the store.
    QString stored(const QString &key) const
    {
        // A new QSettings on each call reads the file's current contents.
        return QSettings(iniPath(), QSettings::IniFormat).value(key).toString();
    }
    bool has(const QString &key) const { return QSettings(iniPath(), QSettings::IniFormat).contains(key); }

    void writeFile(const QByteArray &text) const
    {
        QFile file(iniPath());
        // Truncate drops any longer old contents, so nothing of them is left after the new text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray fileText() const
    {
        QFile file(iniPath());
        // A file that cannot be opened reads as empty text, with no failure.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

using AnySetting = std::variant<TextSetting, FlagSetting, NumberSetting, LayoutSetting>;

// What reading a setting gives, as text: the reading of a flag "1"/"0", of a
// number its digits or "none", of the layout "1"/"2".
QString reading(const Settings &settings, const AnySetting &setting)
{
    // std::visit picks the setting kind, and the type of settings.value(s) picks the branch at
    // compile time. A number setting with nothing stored gives nullopt and reads as "none". A
    // layout is cast to int, so TwoColumnsAndFooter reads as "2", as the tests below expect.
    return std::visit(
        [&](const auto &s) -> QString {
            const auto value = settings.value(s);
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, std::optional<int>>)
                return value ? QString::number(*value) : QStringLiteral("none");
            else
                return QString::number(static_cast<int>(value));
        },
        setting);
}

const char *nameOf(const AnySetting &setting)
{
    // Each setting kind has a name member, which is the key it is stored under in the file.
    return std::visit([](const auto &s) { return s.name; }, setting);
}

QStringList numbered(int count)
{
    QStringList files;
    // Numbering starts at 1: numbered(3) gives /css/f1.css, /css/f2.css and /css/f3.css.
    for (int n = 1; n <= count; ++n)
        files.append(QStringLiteral("/css/f%1.css").arg(n));
    return files;
}

} // namespace

TEST(SettingsLocation, UserSettingsFileIsNamedAfterTheProduct)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // setPath redirects the user-scope INI folder of QSettings to the temporary folder for the
    // rest of the process, so the default-constructed store lands there.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    Settings settings;
#ifndef Q_OS_WIN
    // Off Windows, the default store uses a named INI file in the redirected folder, and the
    // layout is written there as its stored text "2".
    EXPECT_EQ(settings.fileName(), dir.filePath(QStringLiteral("Orvanti Velmora.ini")));
    settings.setValue(setting::layout, Layout::TwoColumnsAndFooter);
    EXPECT_EQ(QSettings(settings.fileName(), QSettings::IniFormat).value("layout").toString(), "2");
#else
    // On Windows the default store reports no file name.
    EXPECT_TRUE(settings.fileName().isEmpty());
#endif
}

TEST_F(SettingsTest, EmptyStoreGivesEveryDefault)
{
    const struct {
        AnySetting setting;
        const char *expected;
    } cases[] = {
        {setting::langFile, "spanish.lng"},
        {setting::refFile, "css-reference.chm"},
        {setting::helpFile, "velmora.chm"},
        {setting::compatChoice, ""},
        {setting::browsers, ""},
        {setting::cssTidyProgram, ""},
        {setting::autoHide, "0"},
        {setting::editSource, "0"},
        {setting::generalToolbar, "1"},
        {setting::wizardToolbar, "1"},
        {setting::toolsToolbar, "1"},
        {setting::sizerBorder, "0"},
        {setting::sizerTransparent, "0"},
        {setting::layout, "1"},
        {setting::treePanelWidth, "none"},
        {setting::previewPanelWidth, "none"},
        {setting::previewPanelHeight, "none"},
    };
    // Reading every default from one empty store must leave the raw values unset, so the defaults
    // come from the code and reading never writes them to the file.
    const Settings settings = store();
    for (const auto &c : cases) {
        SCOPED_TRACE(nameOf(c.setting));
        EXPECT_EQ(reading(settings, c.setting), QString::fromLatin1(c.expected));
        EXPECT_TRUE(settings.read(QString::fromLatin1(nameOf(c.setting))).isEmpty());
    }
}

TEST_F(SettingsTest, ValuesAreStoredAsTextUnderTheirNames)
{
    // The lambdas capture the store by reference, and setValue is called on a const store.
    const Settings settings = store();
    const struct {
        const char *label;
        std::function<void()> write;
        const char *name;
        const char *text;
    } cases[] = {
        {"flag on", [&] { settings.setValue(setting::autoHide, true); }, "autohide", "1"},
        {"flag off", [&] { settings.setValue(setting::generalToolbar, false); }, "tbGeneral", "0"},
        {"wizard toolbar", [&] { settings.setValue(setting::wizardToolbar, true); }, "tbBwiz", "1"},
        {"tools toolbar", [&] { settings.setValue(setting::toolsToolbar, false); }, "tbBtools", "0"},
        {"source mode", [&] { settings.setValue(setting::editSource, true); }, "editsource", "1"},
        {"sizer border", [&] { settings.setValue(setting::sizerBorder, true); }, "cborder", "1"},
        {"sizer transparency", [&] { settings.setValue(setting::sizerTransparent, false); }, "previewTrans", "0"},
        {"tree width", [&] { settings.setValue(setting::treePanelWidth, 245); }, "panelW2", "245"},
        {"preview width", [&] { settings.setValue(setting::previewPanelWidth, 300); }, "panelW", "300"},
        {"preview height", [&] { settings.setValue(setting::previewPanelHeight, 120); }, "panelH", "120"},
        {"two columns", [&] { settings.setValue(setting::layout, Layout::TwoColumnsAndFooter); }, "layout", "2"},
        {"three columns", [&] { settings.setValue(setting::layout, Layout::ThreeColumns); }, "layout", "1"},
        {"language", [&] { settings.setValue(setting::langFile, "english.lng"); }, "langfile", "english.lng"},
        {"reference", [&] { settings.setValue(setting::refFile, "ref.chm"); }, "reffile", "ref.chm"},
        {"help", [&] { settings.setValue(setting::helpFile, "help.chm"); }, "helpfile", "help.chm"},
        {"compatibility", [&] { settings.setValue(setting::compatChoice, "tbCSS2"); }, "combosel", "tbCSS2"},
        {"tidy", [&] { settings.setValue(setting::cssTidyProgram, "/usr/bin/csstidy"); }, "csstydyexe",
         "/usr/bin/csstidy"},
        {"raw", [&] { settings.write("anything", "a, b"); }, "anything", "a, b"},
    };
    // Each write is checked in the raw file and through read(). The file's key can differ from the
    // setting's name in the code; for example, treePanelWidth is kept under "panelW2".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        c.write();
        EXPECT_EQ(stored(QString::fromLatin1(c.name)), QString::fromUtf8(c.text));
        EXPECT_EQ(settings.read(QString::fromLatin1(c.name)), QString::fromUtf8(c.text));
    }
}

TEST_F(SettingsTest, ReadingStoredText)
{
    const struct {
        const char *label;
        AnySetting setting;
        const char *text;
        const char *expected;
    } cases[] = {
        {"shown toolbar", setting::generalToolbar, "1", "1"},
        {"hidden toolbar", setting::generalToolbar, "0", "0"},
        // Only "1" or nothing shows a toolbar.
        {"toolbar yes", setting::generalToolbar, "yes", "0"},
        {"toolbar true", setting::wizardToolbar, "true", "0"},
        {"toolbar blank", setting::toolsToolbar, " ", "0"},
        {"autohide on", setting::autoHide, "1", "1"},
        {"autohide garbage", setting::autoHide, "on", "0"},
        {"two columns", setting::layout, "2", "2"},
        {"three columns", setting::layout, "1", "1"},
        {"layout 3", setting::layout, "3", "1"},
        {"layout garbage", setting::layout, "wide", "1"},
        {"width", setting::treePanelWidth, "245", "245"},
        {"width with unit", setting::treePanelWidth, "245px", "none"},
        {"width with fraction", setting::treePanelWidth, "24.5", "none"},
        {"width as word", setting::treePanelWidth, "wide", "none"},
        {"width too large", setting::treePanelWidth, "99999999999999999999", "none"},
        {"language", setting::langFile, "english.lng", "english.lng"},
        {"browsers", setting::browsers, "Firefox\tfirefox\t2\r\nChromium\tchromium --new-window\t3",
         "Firefox\tfirefox\t2\r\nChromium\tchromium --new-window\t3"},
    };
    const Settings settings = store();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Raw text is written under the setting's key and read back as a typed value. A flag is on
        // only for exactly "1". The layout is two columns only for "2" and three columns for
        // anything else. A width needs plain digits that fit an int, so "99999999999999999999"
        // reads as none.
        settings.write(QString::fromLatin1(nameOf(c.setting)), QString::fromUtf8(c.text));
        EXPECT_EQ(reading(settings, c.setting), QString::fromUtf8(c.expected));
    }
}

TEST_F(SettingsTest, DamagedFileFallsBackToDefaults)
{
    // The file holds broken @Variant values, an unclosed quote, an empty key, an unclosed section
    // header and an empty language value. Reading it must give defaults and never throw.
    writeFile("[General]\n"
              "tbGeneral=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x12garbage)\n"
              "panelW2=@Variant(garbage\n"
              "layout=\"2\n"
              "langfile=\n"
              "autohide=1, 0\n"
              "==\n"
              "[mru\n"
              "main\\MRU1=\n");
    const Settings settings = store();
    // An empty stored language counts as unset and gives the default file, and "1, 0" is not
    // exactly "1", so the flag reads as off.
    EXPECT_EQ(settings.value(setting::treePanelWidth), std::nullopt);
    EXPECT_EQ(settings.value(setting::langFile), "spanish.lng");
    EXPECT_FALSE(settings.value(setting::autoHide));
    // For these values, only the absence of an exception is required.
    EXPECT_NO_THROW((void)settings.value(setting::generalToolbar));
    EXPECT_NO_THROW((void)settings.value(setting::layout));
    EXPECT_NO_THROW((void)settings.recentFiles());
}

TEST_F(SettingsTest, UnreadableFileReadsAsEmpty)
{
    // A folder where the file should be: nothing can be read or written.
    const QString path = m_dir.filePath(QStringLiteral("folder.ini"));
    // A folder at the file's path makes both reading and writing fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));
    const Settings settings(path);
    // The write is lost without an exception, so the read still gives the default of true.
    EXPECT_NO_THROW(settings.setValue(setting::generalToolbar, false));
    EXPECT_TRUE(settings.value(setting::generalToolbar));
    EXPECT_EQ(settings.value(setting::helpFile), "velmora.chm");
    EXPECT_TRUE(settings.recentFiles().isEmpty());
}

TEST_F(SettingsTest, EveryReadSeesTheLatestWrite)
{
    // Two stores share one file, and a write through the first is seen by the second with no
    // refresh step.
    const Settings first = store();
    const Settings second = store();
    EXPECT_TRUE(second.value(setting::generalToolbar));
    first.setValue(setting::generalToolbar, false);
    EXPECT_FALSE(second.value(setting::generalToolbar));

    // Written through to the file at once, for another copy of the editor.
    EXPECT_TRUE(fileText().contains("tbGeneral=0"));

    // And a change made by someone else is read back without any refresh.
    {
        // The QSettings is scoped because its destructor writes pending changes to disk before
        // first reads the file.
        QSettings other(iniPath(), QSettings::IniFormat);
        other.setValue("combosel", "tbi5");
    }
    EXPECT_EQ(first.value(setting::compatChoice), "tbi5");
    second.setRecentFiles({"/a.css"});
    EXPECT_EQ(first.recentFiles(), QStringList{"/a.css"});
}

TEST_F(SettingsTest, RecentFilesAreStoredFirstEntryFirst)
{
    const Settings settings = store();
    // A Windows path with backslashes and a path with a space must both be stored verbatim.
    settings.setRecentFiles({"/css/a.css", "C:\\web\\b.css", "/css/c d.css"});
    // Entries sit in the mru/main group, numbered from MRU1 for the first entry.
    EXPECT_EQ(stored("mru/main/MRU1"), "/css/a.css");
    EXPECT_EQ(stored("mru/main/MRU2"), "C:\\web\\b.css");
    EXPECT_EQ(stored("mru/main/MRU3"), "/css/c d.css");
    EXPECT_FALSE(has("mru/main/MRU4"));
    EXPECT_EQ(settings.recentFiles(), (QStringList{"/css/a.css", "C:\\web\\b.css", "/css/c d.css"}));
}

TEST_F(SettingsTest, ShorterListDeletesTheEntriesBeyondIt)
{
    const Settings settings = store();
    settings.setRecentFiles(numbered(5));
    ASSERT_TRUE(has("mru/main/MRU5"));
    // Shrinking the list from five entries to three has to delete MRU4 and MRU5, or the stale
    // entries would come back on the next load.
    settings.setRecentFiles({"/x.css", "/y.css", "/z.css"});
    EXPECT_EQ(stored("mru/main/MRU1"), "/x.css");
    EXPECT_EQ(stored("mru/main/MRU3"), "/z.css");
    EXPECT_FALSE(has("mru/main/MRU4"));
    EXPECT_FALSE(has("mru/main/MRU5"));
    EXPECT_EQ(settings.recentFiles(), (QStringList{"/x.css", "/y.css", "/z.css"}));

    // An empty list leaves no keys at all in the group.
    settings.setRecentFiles({});
    QSettings raw(iniPath(), QSettings::IniFormat);
    raw.beginGroup("mru/main");
    EXPECT_TRUE(raw.childKeys().isEmpty());
}

TEST_F(SettingsTest, AtMostFifteenRecentFilesAreStored)
{
    const Settings settings = store();
    // Of 20 entries, only the first 15 are stored and the rest are dropped.
    settings.setRecentFiles(numbered(20));
    EXPECT_EQ(settings.recentFiles(), numbered(15));
    EXPECT_TRUE(has("mru/main/MRU15"));
    EXPECT_FALSE(has("mru/main/MRU16"));
}

TEST_F(SettingsTest, EmptyRecentEntriesAreSkippedWhenLoading)
{
    // Loading keeps order, skips empty values and gaps, and ignores MRU16 because it is past the
    // 15-entry limit.
    writeFile("[mru]\n"
              "main\\MRU1=/a.css\n"
              "main\\MRU2=\n"
              "main\\MRU4=/b.css\n"
              "main\\MRU16=/ignored.css\n");
    EXPECT_EQ(store().recentFiles(), (QStringList{"/a.css", "/b.css"}));
}

TEST(RecentFiles, OpenedFileGoesOnTop)
{
    const struct {
        const char *label;
        QStringList list;
        const char *opened;
        QStringList expected;
    } cases[] = {
        {"empty list", {}, "/a.css", {"/a.css"}},
        {"new file", {"/a.css", "/b.css"}, "/c.css", {"/c.css", "/a.css", "/b.css"}},
        {"listed file moves up", {"/a.css", "/b.css", "/c.css"}, "/c.css", {"/c.css", "/a.css", "/b.css"}},
        {"letter case ignored", {"/a.css", "/B.css"}, "/b.css", {"/b.css", "/a.css"}},
        {"empty name", {"/a.css"}, "", {"/a.css"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Any entry that matches while ignoring case is removed, and the opened name goes on top
        // in its new spelling, so "/b.css" replaces "/B.css". An empty name leaves the list as it
        // was.
        EXPECT_EQ(withOpenedFile(c.list, QString::fromUtf8(c.opened)), c.expected);
    }
}

TEST(RecentFiles, OldestEntryDropsOutBeyondFifteen)
{
    QStringList list;
    // Each open goes on top and the list is capped at kMaxRecentFiles. After 16 opens, f1 has
    // dropped out, f16 is first and f2 is last.
    for (const QString &file : numbered(16))
        list = withOpenedFile(list, file);
    ASSERT_EQ(list.size(), kMaxRecentFiles);
    EXPECT_EQ(list.first(), "/css/f16.css");
    EXPECT_EQ(list.last(), "/css/f2.css");
}

TEST(RecentFiles, SavedFileIsAddedOnlyWhenMissing)
{
    const struct {
        const char *label;
        QStringList list;
        const char *saved;
        QStringList expected;
    } cases[] = {
        {"empty list", {}, "/a.css", {"/a.css"}},
        {"missing", {"/a.css", "/b.css"}, "/c.css", {"/c.css", "/a.css", "/b.css"}},
        {"listed keeps its place", {"/a.css", "/b.css"}, "/b.css", {"/a.css", "/b.css"}},
        {"letter case ignored", {"/a.css", "/B.CSS"}, "/b.css", {"/a.css", "/B.CSS"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A saved file goes on top only when it is absent. A listed entry keeps both its place and
        // its own spelling, so "/B.CSS" stays unchanged.
        EXPECT_EQ(withSavedFile(c.list, QString::fromUtf8(c.saved)), c.expected);
    }
}
