/*
 * Checks LanguageFile against language files written into a temporary folder and against the
 * language files kept in the source tree. A LanguageFile is built from a path that pathIn makes.
 * It answers message lookups from [Messages] and translation lookups from [Translations], matching
 * keys without regard to letter case. A missing message comes back as its own identifier, while a
 * missing translation comes back as a null string. The shipped-file tests compare LanguageFile
 * with IniFile reading the same file, and the remaining tests cover the comma-list helpers and
 * installing Qt's own translation for a language code.
 */
#include "services/languagefile.h"

#include "core/encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <string>

using namespace velmora;

namespace {

// Each test gets a fresh QTemporaryDir, which removes itself with the fixture by default, so a
// file written by one test never reaches another.
class LanguageFileTest : public testing::Test {
protected:
    // Writes `bytes` as lang/<name> under a temporary program folder and
    // returns the language file path the editor would build for it.
    QString writeLanguage(const QString &name, const std::string &bytes)
    {
        // These are EXPECT rather than ASSERT because gtest's fatal assertions only compile in
        // functions returning void; a failure is still recorded, and the test then fails at its
        // own checks.
        EXPECT_TRUE(m_dir.isValid());
        // The lang folder has to exist first, because QFile::open creates the file but not the
        // folders above it.
        EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("lang")));
        // The path comes from pathIn itself, so these tests follow whatever layout pathIn builds.
        const QString path = LanguageFile::pathIn(m_dir.path(), name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are written raw, with no text codec, so the reader sees exactly the encoding
        // and line ends the test gives.
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    QTemporaryDir m_dir;
};

// One sample serves both the message and translation tests. btnAll and lbHint are defined but
// empty, SaveBeforeExit carries HTML that must pass through unchanged, and lbList holds a doubled
// comma in the list format.
const std::string kSample = "[Messages]\n"
                            "LngName=Espa\xC3\xB1ol\n"
                            "SaveBeforeExit=\xC2\xBFGuardar <b>antes</b> de cerrar?\n"
                            "btnYes=S\xC3\xAD\n"
                            "btnAll=\n"
                            "[Translations]\n"
                            "cssEditor.tbFile.Caption=Archivo\n"
                            "frmAddItem.lbHint.Caption=\n"
                            "cssEditor.lbList.Items=a,b,,c\n";

TEST_F(LanguageFileTest, PathIsLangFolderOfProgramFolder)
{
    // The program folder gets "lang" and the file name appended: "/opt/velmora" with "spanish.lng"
    // gives "/opt/velmora/lang/spanish.lng".
    EXPECT_EQ(LanguageFile::pathIn(QStringLiteral("/opt/velmora"), QStringLiteral("spanish.lng")),
              QStringLiteral("/opt/velmora/lang/spanish.lng"));
}

TEST_F(LanguageFileTest, Messages)
{
    // Messages come only from [Messages], so a key that exists only in [Translations] counts as
    // missing and returns its identifier.
    const LanguageFile lang(writeLanguage(QStringLiteral("test.lng"), kSample));
    struct Case {
        const char *name;
        QString expected;
    } cases[] = {
        {"SaveBeforeExit", QStringLiteral(u"¿Guardar <b>antes</b> de cerrar?")},
        {"savebeforeexit", QStringLiteral(u"¿Guardar <b>antes</b> de cerrar?")}, // identifiers ignore case
        {"btnYes", QStringLiteral(u"Sí")},
        {"btnAll", QString()},                                // defined empty: the dialog falls back itself
        {"DiscartChanges", QStringLiteral("DiscartChanges")}, // missing: shows its identifier
        {"Property", QStringLiteral("Property")},
        {"cssEditor.tbFile.Caption", QStringLiteral("cssEditor.tbFile.Caption")}, // not a message
    };
    // Streaming the name labels which case failed.
    for (const auto &c : cases)
        EXPECT_EQ(lang.message(QString::fromLatin1(c.name)), c.expected) << c.name;
    // The display name is the LngName message.
    EXPECT_EQ(lang.displayName(), QStringLiteral(u"Español"));
}

TEST_F(LanguageFileTest, MissingFileShowsEveryIdentifier)
{
    // No file is ever written at this path, so the constructor has to cope with a missing file and
    // every lookup falls back.
    const LanguageFile lang(LanguageFile::pathIn(m_dir.path(), QStringLiteral("missing.lng")));
    for (const char *name : {"Alert", "SaveBeforeExit", "btnYes", "LngName", "help"})
        EXPECT_EQ(lang.message(QString::fromLatin1(name)), QString::fromLatin1(name));
    // With nothing loaded, displayName uses the same fallback as message and gives the literal
    // identifier.
    EXPECT_EQ(lang.displayName(), QStringLiteral("LngName"));
    // The result is null rather than just empty, which a caller can tell apart from a translation
    // that is present but empty.
    EXPECT_TRUE(lang.translation(QStringLiteral("cssEditor.tbFile.Caption")).isNull());
}

TEST_F(LanguageFileTest, DefaultConstructedIsEmptyLanguage)
{
    // A default-constructed LanguageFile behaves like one built on a missing file.
    const LanguageFile lang;
    EXPECT_EQ(lang.message(QStringLiteral("Alert")), QStringLiteral("Alert"));
    EXPECT_TRUE(lang.translation(QStringLiteral("cssEditor.Caption")).isNull());
}

TEST_F(LanguageFileTest, Translations)
{
    // A translation's presence is signalled by isNull, not isEmpty: an empty but present value
    // still counts as found.
    const LanguageFile lang(writeLanguage(QStringLiteral("test.lng"), kSample));
    struct Case {
        const char *key;
        bool present;
        QString expected;
    } cases[] = {
        {"cssEditor.tbFile.Caption", true, QStringLiteral("Archivo")},
        {"CSSEDITOR.TBFILE.CAPTION", true, QStringLiteral("Archivo")},
        {"frmAddItem.lbHint.Caption", true, QString()}, // present and empty: empties the text
        {"cssEditor.Caption", false, QString()},        // absent: the designed text stays
        {"SaveBeforeExit", false, QString()},           // a message, not a translation
    };
    for (const auto &c : cases) {
        const QString text = lang.translation(QString::fromLatin1(c.key));
        EXPECT_EQ(!text.isNull(), c.present) << c.key;
        EXPECT_EQ(text, c.expected) << c.key;
    }
}

TEST_F(LanguageFileTest, Windows1252FileReads)
{
    // The file uses CRLF line ends and a legacy single-byte encoding instead of UTF-8, yet it must
    // yield the same display name as the UTF-8 sample.
    const LanguageFile lang(writeLanguage(QStringLiteral("old.lng"), "[Messages]\r\nLngName=Espa\xF1ol\r\n"));
    EXPECT_EQ(lang.displayName(), QStringLiteral(u"Español"));
}

TEST_F(LanguageFileTest, NonAsciiFolderOpens)
{
    // The folder name holds a non-ASCII letter, so the open succeeds only if the path reaches the
    // file system intact.
    QDir(m_dir.path()).mkpath(QStringLiteral(u"programa ñ/lang"));
    const QString path = LanguageFile::pathIn(m_dir.filePath(QStringLiteral(u"programa ñ")), QStringLiteral("es.lng"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content is plain ASCII, so only the folder name is under test.
    file.write("[Messages]\nAlert=Alerta\n");
    file.close();
    EXPECT_EQ(LanguageFile(path).message(QStringLiteral("Alert")), QStringLiteral("Alerta"));
}

// A single comma separates items and a doubled comma stands for a literal comma. For example,
// "a,,,b" reads its first pair as a comma and its third comma as a separator, giving "a," and "b".
// An empty value gives no items, while "a," gives a trailing empty item.
TEST(TranslatedList, Split)
{
    struct Case {
        QString value;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a,b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a,b,,c"), {QStringLiteral("a"), QStringLiteral("b,c")}},
        {QStringLiteral(",,"), {QStringLiteral(",")}},
        {QStringLiteral("a,,,b"), {QStringLiteral("a,"), QStringLiteral("b")}},
        {QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {QStringLiteral("a,,b,,c"), {QStringLiteral("a,b,c")}},
        {QStringLiteral(u"Sí,No"), {QStringLiteral(u"Sí"), QStringLiteral("No")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitTranslatedList(c.value), c.lines) << c.value.toStdString();
}

TEST(TranslatedList, JoinDoublesCommasAndSplitsBack)
{
    const QStringList cases[] = {
        {QStringLiteral("a"), QStringLiteral("b,c")},
        {QStringLiteral("x, y"), QStringLiteral("z")},
        {QStringLiteral("1,2,3")},
    };
    // The join doubles each comma inside an item and then joins the items with single commas:
    // {"a", "b,c"} becomes "a,b,,c".
    EXPECT_EQ(joinTranslatedList(cases[0]), QStringLiteral("a,b,,c"));
    // The round trip must give back the original items, including ones with spaces or several
    // commas.
    for (const auto &lines : cases)
        EXPECT_EQ(splitTranslatedList(joinTranslatedList(lines)), lines) << lines.join(u'|').toStdString();
}

// ---------------------------------------------------------------------------
// The language files the editor ships

// Every message identifier the editor looks up.
const QStringList kMessageIdentifiers =
    QStringLiteral(
        "Alert SaveBeforeExit DiscartChanges OpenHTML New DeletObjectConfirm ReplaceConfirm ConfirmDeleteDef "
        "ConfirmDeleteValue SizeToImageSize HelpAbout Property Value help ref LngName restartneed ConfirmDeleteFilter "
        "Max Min ConfirmDeleteItem CheckingFile btnYes btnNo btnOk btnCancel btnAbort btnRetry btnIgnore btnAll "
        "ReadError WriteError FileError PreviewError OutOfMemory CommandFailed NulBytes PreviewElsewhere LngCode "
        "ReadFailed SaveFailed FileFailed PreviewFailed ConfirmDeleteBrowser AssociationFailed AssociationInSettings "
        "IntegrationFailed ValidatorRefused ValidationFailed")
        .split(u' ');

// These are the language files the remaining tests check in the source tree.
const char *const kShippedFiles[] = {"spanish.lng", "english.lng"};

QString shippedPath(const char *name)
{
    // The file is looked up in the lang folder under VELMORA_SOURCE_DIR, so the tests check the
    // files in the source tree.
    return LanguageFile::pathIn(QStringLiteral(VELMORA_SOURCE_DIR), QString::fromLatin1(name));
}

// IniFile reads the raw file on its own, which gives a value to compare with what LanguageFile
// returns.
IniFile shippedIni(const char *name) { return IniFile::load(shippedPath(name).toStdString()); }

TEST(ShippedLanguages, DefineEveryMessage)
{
    for (const char *file : kShippedFiles) {
        ASSERT_TRUE(QFile::exists(shippedPath(file))) << file;
        const LanguageFile lang(shippedPath(file));
        const IniFile ini = shippedIni(file);
        for (const QString &id : kMessageIdentifiers) {
            // Every identifier must be defined and non-empty in each file, and LanguageFile must
            // return the raw text unchanged.
            const auto text = ini.value("Messages", id.toStdString());
            ASSERT_TRUE(text.has_value()) << file << ": " << id.toStdString();
            EXPECT_FALSE(text->empty()) << file << ": " << id.toStdString();
            EXPECT_EQ(lang.message(id), QString::fromStdString(*text)) << file << ": " << id.toStdString();
        }
        // The [Translations] section must exist in each file.
        EXPECT_TRUE(ini.hasSection("Translations")) << file;
    }
}

TEST(ShippedLanguages, NamesAndHelpFiles)
{
    struct Case {
        const char *file;
        QString name;
        QString help;
        QString ref;
    } cases[] = {
        {"spanish.lng", QStringLiteral(u"Español"), QStringLiteral("velmora.chm"), QStringLiteral("css-reference.chm")},
        {"english.lng", QStringLiteral("English"), QStringLiteral("help_en.chm"), QStringLiteral("css-reference.chm")},
    };
    for (const auto &c : cases) {
        const LanguageFile lang(shippedPath(c.file));
        EXPECT_EQ(lang.displayName(), c.name) << c.file;
        EXPECT_EQ(lang.message(QStringLiteral("help")), c.help) << c.file;
        EXPECT_EQ(lang.message(QStringLiteral("ref")), c.ref) << c.file;
    }
}

TEST(ShippedLanguages, FileReportsNameTheFileThenTheReason)
{
    for (const char *file : kShippedFiles) {
        const LanguageFile lang(shippedPath(file));
        for (const char *name : {"ReadFailed", "SaveFailed", "FileFailed", "PreviewFailed"}) {
            const QString message = lang.message(QString::fromLatin1(name));
            // "%1" stands for the file and "%2" for the reason. The file must not open the
            // message, and the reason must come after the file.
            const qsizetype fileAt = message.indexOf(QStringLiteral("%1"));
            EXPECT_GT(fileAt, 0) << file << ": " << name; // the operation comes first
            EXPECT_GT(message.indexOf(QStringLiteral("%2")), fileAt) << file << ": " << name;
        }
    }
}

TEST(ShippedLanguages, ChooseQtsOwnTranslation)
{
    int argc = 1;
    char name[] = "test_languagefile";
    char *argv[] = {name, nullptr};
    // translate and installing translators act on the application instance, so one has to exist
    // for this test.
    QCoreApplication app(argc, argv);
    struct Case {
        const char *file;
        const char *code;
        const char *cancel; // Qt's standard Cancel button in that language
    } cases[] = {
        {"spanish.lng", "es", "Cancelar"},
        {"english.lng", "en", "Cancel"},
        {"spanish.lng", "es", "Cancelar"}, // a second switch replaces the first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const LanguageFile lang(shippedPath(c.file));
        EXPECT_EQ(lang.languageCode(), QLatin1String(c.code));
        // The expected path ends in "/qtbase_<code>.qm". The failure message points at the
        // system's Qt translations being absent.
        EXPECT_TRUE(qtTranslationFile(lang.languageCode()).endsWith(QStringLiteral("/qtbase_%1.qm").arg(c.code)))
            << "Qt's translations (Debian: qt6-translations-l10n) missing";
        EXPECT_TRUE(installQtTranslation(lang.languageCode()));
        // "Cancel" in the QPlatformTheme context is the text of Qt's standard button, so it shows
        // which translation is active.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QLatin1String(c.cancel));
    }
    // No code, or one Qt has no translation for: Qt's own English.
    for (const char *code : {"", "xx"}) {
        // An empty code and an unknown code both give no file, so the install reports false.
        // Because English is expected right after Spanish was installed, a failed install must
        // also remove the earlier translation.
        EXPECT_EQ(qtTranslationFile(QLatin1String(code)), QString()) << code;
        EXPECT_FALSE(installQtTranslation(QLatin1String(code))) << code;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel")) << code;
    }
    // A default LanguageFile has no language code.
    EXPECT_EQ(LanguageFile().languageCode(), QString());
}

TEST(ShippedLanguages, SpanishAndEnglishDefineTheSameKeys)
{
    const IniFile spanish = shippedIni("spanish.lng");
    const IniFile english = shippedIni("english.lng");
    for (const char *section : {"Messages", "Translations"}) {
        // Keys are lowercased before sorting because lookups ignore case, so a key spelled
        // "BtnYes" in one file and "btnYes" in the other still counts as the same key.
        auto sorted = [section](const IniFile &ini) {
            QStringList keys;
            for (const std::string &key : ini.keys(section))
                keys.append(QString::fromStdString(key).toLower());
            keys.sort();
            return keys;
        };
        EXPECT_EQ(sorted(spanish), sorted(english)) << section;
    }
}

TEST(ShippedLanguages, SavedAsUtf8WithLfLineEnds)
{
    for (const char *file : kShippedFiles) {
        QFile f(shippedPath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray bytes = f.readAll();
        // Each file must be valid UTF-8, with no CR and no UTF-8 byte order mark at its start.
        EXPECT_TRUE(isValidUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) << file;
        EXPECT_FALSE(bytes.contains('\r')) << file;
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << file;
    }
}

} // namespace
