#pragma once
// The settings store: every persistent setting of the editor is a text value
// in one place of the current user's settings: the registry key
// "HKEY_CURRENT_USER\SOFTWARE\Orvanti Velmora" on Windows, an INI file in
// the user's configuration folder elsewhere. Numbers and flags are stored as
// decimal text ("245", "1", "0"), so the file and the registry look alike.
//
// Each setting is declared once below, with its value name and default; the
// window code asks the store with these declarations and never spells a value
// name itself. Nothing is cached: every read opens the store afresh, so a
// value written by one window (or another copy of the editor) is seen at once.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace velmora {

// A free text value. Empty text means "not set" and reads as the fallback.
struct TextSetting {
    const char *name;
    const char *fallback;
};

// "1" is on, "0" off. Nothing stored reads as the fallback; any other text
// counts as off, so a toolbar stored as "yes" stays hidden, as it always has.
struct FlagSetting {
    const char *name;
    bool fallback;
};

// A whole number (pixels). Nothing stored or text that is not a whole number
// reads as "none": the window keeps its designed size.
struct NumberSetting {
    const char *name;
};

enum class Layout { ThreeColumns = 1, TwoColumnsAndFooter = 2 };

// "2" is two columns and footer; every other text, including nothing, is three
// columns.
struct LayoutSetting {
    const char *name;
    Layout fallback;
};

namespace setting {

// Language file inside "lang" next to the program.
inline constexpr TextSetting langFile{"langfile", "spanish.lng"};
// CSS reference help file, next to the program.
inline constexpr TextSetting refFile{"reffile", "css-reference.chm"};
// The program's own help file, next to the program.
inline constexpr TextSetting helpFile{"helpfile", "velmora.chm"};
// Component name of the chosen compatibility item ("tbAll", "tbCSS2", ...);
// empty leaves the selector on "Todos".
inline constexpr TextSetting compatChoice{"combosel", ""};
// External browsers: one per line (CR LF), name TAB command TAB icon number.
inline constexpr TextSetting browsers{"navs", ""};
// The online validation service: scheme and host (and port) of the
// validator; "http:" only for the local machine.
inline constexpr TextSetting validator{"validator", "https://jigsaw.w3.org"};
// External CSS tidy program; the compress command shows only while it is set.
inline constexpr TextSetting cssTidyProgram{"csstydyexe", ""};
// Desktop entry that opened .css files before the editor was registered for
// them (freedesktop systems); empty when there was none or the editor is not
// registered.
inline constexpr TextSetting cssPreviousDefault{"cssprevdefault", ""};

inline constexpr FlagSetting autoHide{"autohide", false};
inline constexpr FlagSetting editSource{"editsource", false};
inline constexpr FlagSetting generalToolbar{"tbGeneral", true};
inline constexpr FlagSetting wizardToolbar{"tbBwiz", true};
inline constexpr FlagSetting toolsToolbar{"tbBtools", true};
// Options of the visual position and size wizard.
inline constexpr FlagSetting sizerBorder{"cborder", false};
inline constexpr FlagSetting sizerTransparent{"previewTrans", false};

inline constexpr LayoutSetting layout{"layout", Layout::ThreeColumns};

// Width of the selector tree panel.
inline constexpr NumberSetting treePanelWidth{"panelW2"};
// Size of the preview panel: its width while in three columns, its height
// otherwise. Kept for older versions; nothing reads them back.
inline constexpr NumberSetting previewPanelWidth{"panelW"};
inline constexpr NumberSetting previewPanelHeight{"panelH"};

} // namespace setting

// Where the recent files live, and how many there are at most.
inline constexpr const char *kRecentFilesGroup = "mru/main";
inline constexpr const char *kRecentFilePrefix = "MRU";
inline constexpr int kMaxRecentFiles = 15;

// The recent-files list, most recent first. Names are compared without regard
// to letter case, as file names are on Windows.
//
// A file that is opened goes to the top, leaving no second entry for it
// behind; the list keeps kMaxRecentFiles entries and drops the oldest.
QStringList withOpenedFile(QStringList list, const QString &fileName);
// A file that is saved is added (as when opened) only when the list does not
// hold it yet; a listed one keeps its place.
QStringList withSavedFile(QStringList list, const QString &fileName);

class Settings {
public:
    // The current user's settings.
    Settings();
    // An INI file of the given path instead (tests, portable copies).
    explicit Settings(const QString &iniFile);

    // The two raw routines: a value not stored reads as empty text.
    QString read(const QString &name) const;
    void write(const QString &name, const QString &value) const;

    // Stored text of a setting, or its fallback when nothing is stored.
    QString value(const TextSetting &setting) const;
    bool value(const FlagSetting &setting) const;
    std::optional<int> value(const NumberSetting &setting) const;
    Layout value(const LayoutSetting &setting) const;

    void setValue(const TextSetting &setting, const QString &value) const;
    void setValue(const FlagSetting &setting, bool on) const;
    void setValue(const NumberSetting &setting, int value) const;
    void setValue(const LayoutSetting &setting, Layout layout) const;

    // Entries "MRU1" ... "MRU15" of the group "mru/main", first entry first;
    // empty entries are skipped.
    QStringList recentFiles() const;
    // Writes the first kMaxRecentFiles names and deletes every entry beyond
    // the list, so the store always mirrors it. Called on every change.
    void setRecentFiles(const QStringList &files) const;

    // Where the INI file is (empty for the Windows registry).
    QString fileName() const;

private:
    std::unique_ptr<QSettings> open() const;

    QString m_iniFile;
};

} // namespace velmora
