/*
 * Loads a language file into an IniFile and answers message and translation lookups from its two
 * sections. Names and values cross between QString and UTF-8 std::string through two helpers. The
 * file also locates and lists language files across the program's "lang" folder and, on Linux, the
 * data folders. It installs Qt's own translation for a code, encodes string lists as single
 * values, and fills in missing settings at start-up.
 */
#include "languagefile.h"

#include "services/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>

#include <string>

namespace velmora {

namespace {

const std::string kMessages = "Messages";
const std::string kTranslations = "Translations";

std::string utf8Of(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString fromUtf8(const std::string &utf8)
{
    // An empty value gives an empty but non-null string, so translation() can tell a key held with
    // an empty value from an absent key, which gives a null QString.
    if (utf8.empty())
        return QString(0, QChar()); // empty, but not null: the key was there
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

LanguageFile::LanguageFile(const QString &path)
    : m_path(path)
{
    // Read through QFile so that a path in any script opens on every platform.
    QFile file(path);
    // The problem is recorded in order: missing, then unopenable, then lacking both sections. In
    // each case m_ini stays empty, so message() returns the name and translation() returns null.
    if (path.isEmpty() || !file.exists()) {
        m_problem = QStringLiteral("missing");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_problem = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    m_ini = IniFile::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A file holding only one of the two sections is accepted.
    if (!m_ini.hasSection(kMessages) && !m_ini.hasSection(kTranslations)) {
        // The parsed content is discarded, so the file acts as an empty language.
        m_ini = IniFile();
        m_problem = QStringLiteral("no [Messages] or [Translations] section");
    }
}

QString LanguageFile::pathIn(const QString &programFolder, const QString &fileName)
{
    return QDir(programFolder).filePath(QStringLiteral("lang/") + fileName);
}

namespace {

bool isBareFileName(const QString &name)
{
    // "." and ".." are refused as well as any separator, so locate() cannot leave the "lang"
    // folders.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// The folders language files are looked for in, the program's first.
QStringList languageFolders(const QString &programFolder)
{
    QStringList folders{QDir(programFolder).filePath(QStringLiteral("lang"))};
#ifdef Q_OS_LINUX
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        folders << QDir(data).filePath(QStringLiteral("lang"));
#endif
    return folders;
}

} // namespace

QString LanguageFile::locate(const QString &programFolder, const QString &fileName)
{
    if (!isBareFileName(fileName))
        return QString();
    for (const QString &folder : languageFolders(programFolder)) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return pathIn(programFolder, fileName);
}

QList<LanguageFile::Choice> LanguageFile::available(const QString &programFolder)
{
    QList<Choice> choices;
    QStringList seen;
    for (const QString &folder : languageFolders(programFolder)) {
        const QDir dir(folder);
        // Names are sorted within each folder. Names already taken are compared ignoring case, so
        // a "Spanish.lng" in a data folder is skipped after a "spanish.lng" in the program folder.
        for (const QString &name : dir.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name)) {
            if (seen.contains(name, Qt::CaseInsensitive))
                continue;
            seen << name;
            const QString path = dir.filePath(name);
            const LanguageFile file(path);
            // message() returns the identifier itself when the file lacks it, so "LngName" coming
            // back means undefined, and the file name is shown instead.
            const QString display = file.message(QStringLiteral("LngName"));
            choices.push_back({name, display == QLatin1String("LngName") ? name : display, path});
        }
    }
    return choices;
}

QString LanguageFile::message(const QString &name) const
{
    const auto text = m_ini.value(kMessages, utf8Of(name));
    return text ? fromUtf8(*text) : name;
}

QString LanguageFile::translation(const QString &key) const
{
    const auto text = m_ini.value(kTranslations, utf8Of(key));
    return text ? fromUtf8(*text) : QString();
}

QString LanguageFile::languageCode() const
{
    // The code is trimmed, so a value of " es " gives "es".
    const auto code = m_ini.value(kMessages, "LngCode");
    return code ? fromUtf8(*code).trimmed() : QString();
}

QString qtTranslationFile(const QString &languageCode)
{
    if (languageCode.isEmpty())
        return {};
    // For the code "es" this is "qtbase_es.qm" in Qt's translations folder; it is returned only
    // when that file exists.
    const QString file = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                             .filePath(QStringLiteral("qtbase_%1.qm").arg(languageCode));
    return QFileInfo(file).isFile() ? file : QString();
}

bool installQtTranslation(const QString &languageCode)
{
    // Owned by the application; the pointer clears itself should the
    // application go first.
    static QPointer<QTranslator> installed;
    // The earlier translator is removed and deleted before anything new is tried, so a call that
    // fails also leaves no earlier translation installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString file = qtTranslationFile(languageCode);
    if (file.isEmpty())
        return false;
    // Parented to the application object; the static QPointer becomes null should the application
    // delete it first.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

QStringList splitTranslatedList(const QString &value)
{
    QStringList lines;
    if (value.isEmpty())
        return lines;
    QString line;
    // Tracing "a,b,,c": the comma after "a" ends the line "a", the pair ",," adds one "," and
    // skips its second character, and the final line is "b,c". A trailing comma, as in "a,", gives
    // a last empty line.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u',') {
            line.append(value[i]);
        } else if (i + 1 < value.size() && value[i + 1] == u',') {
            line.append(u',');
            ++i;
        } else {
            lines.append(line);
            line.clear();
        }
    }
    lines.append(line);
    return lines;
}

QString joinTranslatedList(const QStringList &lines)
{
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString &line : lines)
        escaped.append(QString(line).replace(u',', QStringLiteral(",,")));
    return escaped.join(u',');
}

void applyLanguageDefaults(const Settings &settings, const QString &programFolder)
{
    // A stored name that cannot be found as a file, including a non-bare name for which locate()
    // gives an empty path, is replaced by the fallback.
    const QString langFile = settings.read(QLatin1String(setting::langFile.name));
    if (!QFileInfo(LanguageFile::locate(programFolder, langFile)).isFile())
        settings.write(QLatin1String(setting::langFile.name), QLatin1String(setting::langFile.fallback));
    // Only empty names get their defaults; a stored non-empty name is kept even when the file is
    // missing.
    for (const TextSetting &file : {setting::refFile, setting::helpFile}) {
        if (settings.read(QLatin1String(file.name)).isEmpty())
            settings.write(QLatin1String(file.name), QLatin1String(file.fallback));
    }
}

} // namespace velmora
