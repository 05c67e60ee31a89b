#pragma once
// The options dialog's work on text and settings, apart from its window:
// the lines of the external browser list ("navs"), a program path as the
// browser launcher reads it, and the registration of the editor as the CSS
// editor of another web editor.

#include <QString>
#include <QStringList>

class QSettings;

namespace velmora {

// ---------------------------------------------------------------- the browser list

// One line of "navs": name TAB command TAB icon number.
struct BrowserLine {
    QString name;
    QString command;
    QString icon;
};
// The lines of the setting (CR LF, LF or CR between them; empty lines left
// out), each as written.
QStringList navsLines(const QString &navs);
// The setting from its lines: joined with CR LF.
QString navsText(const QStringList &lines);
// A line's fields (missing ones empty), and a line from its fields.
BrowserLine browserFields(const QString &line);
QString browserLineText(const BrowserLine &browser);

// The command of a program path: between double quotes when it holds a
// blank (commandText), so that the launcher, which splits the command at
// blanks outside quotes, starts the whole path. A text already quoted stays
// as it is.
QString commandForProgram(const QString &path);
// The program path of a command as the editor box shows it: a command that
// is one program shows without its quotes; any other command (a program
// with arguments) is shown as written.
QString programForDisplay(const QString &command);

// ---------------------------------------------------------------- editor integration

// The versions of the other web editor whose "Helper Applications
// Preferences" list CSS editors, by their key under Software\Macromedia.
inline constexpr const char *kIntegrationVersions[] = {"Dreamweaver MX 2004", "Dreamweaver 8"};

// What the integration of one version found.
enum class Integration {
    NotInstalled, // the version's key is missing
    Available,    // installed, the editor is not one of its CSS editors
    Integrated,   // the editor is one of its CSS editors
    Failed,       // integrating was refused (the key could not be written)
};

// Looks the editor up in the CSS editors of `version`, in `user` (the
// current user's settings root: the registry's HKEY_CURRENT_USER on
// Windows). Only reads.
Integration integrationState(const QSettings &user, const QString &version, const QString &program);

// Makes the editor one of the CSS editors of `version`: the extension group
// that lists "css" (created, as the first unused group, when none does),
// its editor group, and the first free editor slot. Counts are never
// lowered. Tried once: a key that cannot be written gives Failed.
Integration integrate(QSettings &user, const QString &version, const QString &program);

} // namespace velmora
