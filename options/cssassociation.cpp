// Registering the editor for .css files: xdg-mime and the user's
// mimeapps.list on freedesktop systems, a ProgID of the editor's own in the
// current user's registry on Windows.

#include "cssassociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shlobj.h>
#else
#include "core/atomicfile.h"
#include "core/fileinput.h"

#include <QProcess>
#include <QStandardPaths>

#include <exception>
#endif

namespace velmora {

namespace {

// Characters that make a desktop entry's Exec argument need quotes.
bool needsQuotes(const QString &path)
{
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    for (const QChar c : path) {
        if (reserved.contains(c))
            return true;
    }
    return false;
}

// `path` as one argument of an Exec value, before the escapes every string
// value of a desktop entry gets.
QString execArgument(const QString &path)
{
    QString argument = path;
    argument.replace(u'%', QStringLiteral("%%"));
    if (!needsQuotes(path))
        return argument;
    QString quoted(u'"');
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace

std::optional<QByteArray> desktopEntryFor(const QString &program)
{
    if (program.isEmpty() || program.contains(u'\n') || program.contains(u'\r'))
        return std::nullopt;
    // The string escapes come after the quoting: a backslash inside quotes
    // is written twice, then each of the two twice again.
    QString exec = execArgument(program);
    exec.replace(u'\\', QStringLiteral("\\\\"));
    exec.replace(u'\t', QStringLiteral("\\t"));
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Velmora\n"
                             "GenericName=CSS stylesheet editor\n"
                             "Comment=Edit CSS stylesheets visually, rule by rule\n"
                             "Exec=") +
           exec.toUtf8() +
           QByteArrayLiteral(" %f\n"
                             "Icon=velmora\n"
                             "MimeType=text/css;\n"
                             "Categories=Development;WebDevelopment;\n"
                             "Terminal=false\n");
}

QByteArray withoutDefaultEntry(const QByteArray &mimeapps, const QString &mimeType, const QString &entryId)
{
    const QByteArray type = mimeType.toUtf8();
    const QByteArray id = entryId.toUtf8();
    QByteArray result;
    result.reserve(mimeapps.size());
    bool inDefaults = false;
    qsizetype start = 0;
    while (start < mimeapps.size()) {
        const qsizetype newline = mimeapps.indexOf('\n', start);
        const qsizetype end = newline < 0 ? mimeapps.size() : newline + 1;
        const QByteArray line = mimeapps.mid(start, end - start);
        start = end;

        // The line's text, and its ending ("\n", "\r\n" or none) apart.
        qsizetype textEnd = line.size();
        if (textEnd > 0 && line[textEnd - 1] == '\n')
            --textEnd;
        if (textEnd > 0 && line[textEnd - 1] == '\r')
            --textEnd;
        const QByteArray text = line.left(textEnd);
        const QByteArray trimmed = text.trimmed();
        if (trimmed.startsWith('[')) {
            inDefaults = trimmed == "[Default Applications]";
            result += line;
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (!inDefaults || trimmed.startsWith('#') || equals < 0 || text.left(equals).trimmed() != type) {
            result += line;
            continue;
        }

        const QByteArray value = text.mid(equals + 1);
        const bool endsWithSeparator = value.trimmed().endsWith(';');
        QList<QByteArray> entries = value.split(';');
        if (endsWithSeparator)
            entries.removeLast();
        const qsizetype before = entries.size();
        entries.removeIf([&](const QByteArray &entry) { return entry.trimmed() == id; });
        if (entries.size() == before) {
            result += line;
            continue;
        }
        const bool onlyEmpty =
            std::all_of(entries.cbegin(), entries.cend(), [](const QByteArray &e) { return e.trimmed().isEmpty(); });
        if (onlyEmpty)
            continue; // the line named nothing but us: it goes whole
        result += text.left(equals + 1) + entries.join(';') + (endsWithSeparator ? ";" : "") + line.mid(textEnd);
    }
    return result;
}

CssAssociation::CssAssociation(const Settings &settings, AssociationEnvironment environment)
    : m_settings(settings)
    , m_environment(std::move(environment))
{
}

AssociationResult CssAssociation::fail(const QString &reason)
{
    m_lastError = reason;
    return AssociationResult::Failed;
}

#ifdef Q_OS_WIN

namespace {

// The editor's own file type; .css files open with it once the user picks it.
const QString kProgId = QStringLiteral("Velmora.css");
// The current user's file types. QSettings writes a key's unnamed value as
// its "Default".
const QString kClasses = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes");
const QString kExplorer = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer");

// Explorer reads the file types again (shell32, which every Windows program
// links).
void notifyShell() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

} // namespace

bool CssAssociation::isRegistered() const
{
    // Both keys exist on every Windows; their subkeys are only read, never
    // created.
    const QSettings explorer(kExplorer, QSettings::NativeFormat);
    const QString choice = explorer.value(QStringLiteral("FileExts/.css/UserChoice/ProgId")).toString();
    if (!choice.isEmpty())
        return choice == kProgId; // the user's choice wins over the file type's default
    const QSettings classes(kClasses, QSettings::NativeFormat);
    return classes.value(QStringLiteral(".css/Default")).toString() == kProgId;
}

AssociationResult CssAssociation::registerEditor()
{
    const QString program = u'"' + QDir::toNativeSeparators(m_environment.program) + u'"';
    QSettings classes(kClasses, QSettings::NativeFormat);
    classes.setValue(kProgId + QStringLiteral("/Default"), QStringLiteral("CSS stylesheet"));
    classes.setValue(kProgId + QStringLiteral("/DefaultIcon/Default"), program + QStringLiteral(",0"));
    classes.setValue(kProgId + QStringLiteral("/shell/open/command/Default"), program + QStringLiteral(" \"%1\""));
    classes.setValue(QStringLiteral(".css/OpenWithProgids/") + kProgId, QStringLiteral(""));
    classes.sync();
    if (classes.status() != QSettings::NoError)
        return fail(QStringLiteral("The file type could not be written under %1.").arg(kClasses));
    notifyShell();
    // Qt 6 runs on Windows 10 and later, where only the user sets the
    // default program of a file type: the settings page lists ours.
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:defaultapps"))))
        return fail(QStringLiteral("The system's default apps settings could not be opened."));
    return AssociationResult::SystemSettingsOpened;
}

AssociationResult CssAssociation::unregisterEditor()
{
    QSettings classes(kClasses, QSettings::NativeFormat);
    // Our ProgID with its subkeys, and our value among the .css key's
    // offers; the .css key itself and the others' values stay.
    classes.remove(kProgId);
    classes.remove(QStringLiteral(".css/OpenWithProgids/") + kProgId);
    classes.sync();
    if (classes.status() != QSettings::NoError)
        return fail(QStringLiteral("The file type could not be removed from %1.").arg(kClasses));
    notifyShell();
    return AssociationResult::Done;
}

#else

namespace {

const QString kCssType = QStringLiteral("text/css");
// xdg-mime is a shell script that returns at once; a hung one is stopped.
constexpr int kToolTimeoutMs = 10000;

struct ToolRun {
    bool ok = false;
    QString output; // standard output, trimmed
    QString error;  // why it failed
};

// A folder of the XDG base directories: the variable's value, or `underHome`
// in the home folder when it is unset or not absolute (as the standard says).
QString xdgFolder(const QProcessEnvironment &environment, const QString &variable, const QString &underHome)
{
    const QString value = environment.value(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir(home).filePath(underHome);
}

// Runs xdg-mime with `arguments` (no shell) in `environment`.
ToolRun runXdgMime(const QProcessEnvironment &environment, const QStringList &arguments)
{
    const QString command = QStringLiteral("xdg-mime ") + arguments.join(u' ');
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("xdg-mime"), environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts));
    if (program.isEmpty())
        return {false, {}, QStringLiteral("xdg-mime was not found (it comes with the package xdg-utils).")};

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {false, {}, QStringLiteral("%1: %2").arg(command, process.errorString())};
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {
            false, {}, QStringLiteral("%1 did not finish within %2 seconds.").arg(command).arg(kToolTimeoutMs / 1000)};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (reason.isEmpty())
            reason = QStringLiteral("exit code %1").arg(process.exitCode());
        return {false, {}, QStringLiteral("%1: %2").arg(command, reason)};
    }
    return {true, QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed(), {}};
}

ToolRun queryDefault(const QProcessEnvironment &environment)
{
    ToolRun run = runXdgMime(environment, {QStringLiteral("query"), QStringLiteral("default"), kCssType});
    run.output = run.output.section(u'\n', 0, 0).trimmed(); // the desktop entry's name alone
    return run;
}

ToolRun makeDefault(const QProcessEnvironment &environment, const QString &entryId)
{
    return runXdgMime(environment, {QStringLiteral("default"), entryId, kCssType});
}

// An installed editor finds its desktop entry beside its own folder:
// <prefix>/bin/velmora and <prefix>/share/applications/velmora.desktop.
bool isInstalled(const QString &program, const QString &entryId)
{
    const QDir folder = QFileInfo(program).absoluteDir();
    return QFileInfo::exists(folder.filePath(QStringLiteral("../share/applications/") + entryId));
}

std::string localPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// Replaces `fileName` with `bytes` wholly or not at all; the reason when it fails.
QString writeWhole(const QString &fileName, const QByteArray &bytes)
{
    try {
        writeFileAtomically(localPath(fileName), [&](const std::function<void(std::string_view)> &write) {
            write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        });
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

} // namespace

bool CssAssociation::isRegistered() const
{
    const ToolRun current = queryDefault(m_environment.environment);
    return current.ok && current.output == m_environment.desktopEntryId;
}

AssociationResult CssAssociation::registerEditor()
{
    const QProcessEnvironment &environment = m_environment.environment;
    const QString &entryId = m_environment.desktopEntryId;
    const ToolRun current = queryDefault(environment);
    if (!current.ok)
        return fail(current.error);
    // Registering again keeps the first backup: ours is never one.
    if (current.output != entryId)
        m_settings.setValue(setting::cssPreviousDefault, current.output);

    // A build tree (or a copied program) has no desktop entry of its own
    // installed: the user gets one, unless one is there already.
    const QString applications =
        QDir(xdgFolder(environment, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share")))
            .filePath(QStringLiteral("applications"));
    const QString entryFile = QDir(applications).filePath(entryId);
    if (!QFileInfo::exists(entryFile) && !isInstalled(m_environment.program, entryId)) {
        const std::optional<QByteArray> entry = desktopEntryFor(m_environment.program);
        if (!entry)
            return fail(
                QStringLiteral("The program's path cannot go into a desktop entry: %1").arg(m_environment.program));
        if (!QDir().mkpath(applications))
            return fail(QStringLiteral("The folder %1 could not be created.").arg(applications));
        if (const QString problem = writeWhole(entryFile, *entry); !problem.isEmpty())
            return fail(problem);
    }

    const ToolRun set = makeDefault(environment, entryId);
    if (!set.ok)
        return fail(set.error);
    return AssociationResult::Done;
}

AssociationResult CssAssociation::unregisterEditor()
{
    const QProcessEnvironment &environment = m_environment.environment;
    const QString &entryId = m_environment.desktopEntryId;
    const ToolRun current = queryDefault(environment);
    if (!current.ok)
        return fail(current.error);

    // The program that had .css files gets them back, unless the user has
    // chosen another since (then only our entry leaves the list).
    const QString previous = m_settings.value(setting::cssPreviousDefault);
    if (!previous.isEmpty() && previous != entryId && current.output == entryId) {
        const ToolRun set = makeDefault(environment, previous);
        if (!set.ok)
            return fail(set.error);
    } else {
        const QString list = QDir(xdgFolder(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config")))
                                 .filePath(QStringLiteral("mimeapps.list"));
        if (QFileInfo::exists(list)) {
            QByteArray old;
            try {
                const std::string bytes = readFileBytes(localPath(list));
                old = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
            } catch (const std::exception &e) {
                return fail(QString::fromLocal8Bit(e.what()));
            }
            const QByteArray updated = withoutDefaultEntry(old, kCssType, entryId);
            if (updated != old) {
                if (const QString problem = writeWhole(list, updated); !problem.isEmpty())
                    return fail(problem);
            }
        }
    }
    m_settings.setValue(setting::cssPreviousDefault, QString());
    return AssociationResult::Done;
}

#endif

} // namespace velmora
