#pragma once
// Registering the editor as the program that opens .css files for the
// current user, and undoing it, as the options dialog's "Registrar Velmora
// con la Extensión .CSS" asks.
//
// On freedesktop systems (Linux) the default is the "text/css" entry of the
// user's mimeapps.list, set and read with xdg-mime. Registering records the
// default it replaces in the editor's settings; unregistering puts that one
// back, or, with none recorded, takes only our desktop entry out of the
// user's mimeapps.list, every other byte of it kept.
//
// On Windows the editor gets a ProgID of its own, "Velmora.css", under
// HKEY_CURRENT_USER\Software\Classes, offered in the ".css" key's
// OpenWithProgids; since Windows 8 only the user may choose the default, so
// registering opens the system's default apps settings. Unregistering
// deletes what registering created, nothing else.

#include "services/settings.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace velmora {

enum class AssociationResult {
    Done,
    Failed,               // lastError() says why
    SystemSettingsOpened, // Windows: the user picks the default there
};

// What registering works with; tests give scratch folders.
struct AssociationEnvironment {
    // Full path of the editor's executable (QCoreApplication::applicationFilePath()).
    QString program;
    // Name of the editor's desktop entry (freedesktop).
    QString desktopEntryId = QStringLiteral("velmora.desktop");
    // The environment xdg-mime runs in, and where the user's XDG_DATA_HOME,
    // XDG_CONFIG_HOME and HOME are read from (freedesktop).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

class CssAssociation {
public:
    CssAssociation(const Settings &settings, AssociationEnvironment environment);

    // Whether the editor opens .css files now. Only reads.
    bool isRegistered() const;
    // The box checked: make the editor the program for .css files.
    AssociationResult registerEditor();
    // The box cleared: give .css files back to the program they had before.
    AssociationResult unregisterEditor();

    // Why the last call that gave Failed failed, for a message box.
    QString lastError() const { return m_lastError; }

private:
    AssociationResult fail(const QString &reason);

    Settings m_settings;
    AssociationEnvironment m_environment;
    QString m_lastError;
};

// The freedesktop pieces, open to tests.

// The desktop entry written for a copy of the editor that no installation
// provides one for (a build tree): it opens the file with `program`. The
// path is quoted in Exec only when it needs to be, since xdg-mime's own
// query takes Exec's first word as it is. Nothing for a path that cannot be
// written in a desktop entry (a line break in it).
std::optional<QByteArray> desktopEntryFor(const QString &program);

// `mimeapps` (a mimeapps.list) without the desktop entry `entryId` in the
// `mimeType` line of its [Default Applications] group: the line goes when
// the entry was its only one, else only the entry leaves its list. Every
// other line, byte and line ending stays as it was.
QByteArray withoutDefaultEntry(const QByteArray &mimeapps, const QString &mimeType, const QString &entryId);

} // namespace velmora
