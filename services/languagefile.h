#pragma once
// The language file: the texts of one interface language, an INI file in the
// folder "lang" of the program folder. Section "Messages" holds the questions
// and notices the editor shows, by identifier; section "Translations" holds
// the new texts of window properties, keyed by their dotted path
// ("cssEditor.tbFile.Caption").
//
// A file that is missing or unreadable is an empty language: every window
// keeps its designed texts and every message shows its identifier.

#include "core/inifile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class LanguageFile {
public:
    // An empty language: no messages, no translations.
    LanguageFile() = default;
    explicit LanguageFile(const QString &path);

    // Program folder, then "lang", then the file name (e.g. "spanish.lng").
    static QString pathIn(const QString &programFolder, const QString &fileName);
    // Where a language file of that name is: the program folder's "lang",
    // else (on Linux) the folder "lang" of the user's or the system's data
    // folders; the program folder's path when none holds it. Only a bare
    // file name is looked up: anything else gives an empty path.
    static QString locate(const QString &programFolder, const QString &fileName);
    // The language files in those folders (*.lng), each name once, the
    // program folder's first.
    struct Choice {
        QString fileName;
        QString displayName; // its "LngName", or the file name
        QString path;
    };
    static QList<Choice> available(const QString &programFolder);

    QString path() const { return m_path; }
    // A file that is missing, cannot be read or holds neither section is
    // an empty language; problem() says which (empty when it was read).
    bool usable() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

    // The text of a message; the identifier itself when the file does not
    // define it. An identifier defined with an empty text gives "" (the
    // confirmation dialog shows the identifier for an empty button label).
    QString message(const QString &name) const;

    // The new text of one window property: a null QString when the file does
    // not hold the key (the designed text stays), an empty, non-null string
    // when it holds the key with an empty value (the text is emptied).
    QString translation(const QString &key) const;

    // The language's own name, as the options dialog lists it.
    QString displayName() const { return message(QStringLiteral("LngName")); }

    // The language's code for Qt's own translations ("es", "en"): message
    // "LngCode" beside "LngName". Empty when the file names none.
    QString languageCode() const;

private:
    QString m_path;
    QString m_problem;
    IniFile m_ini;
};

// A string list property is translated as one value: its lines joined with
// ",", every "," inside a line written twice ("a" and "b,c" give "a,b,,c").
// An empty value is an empty list. The format cannot hold an empty line
// between two others, nor a line starting with "," after another: both read
// back as a doubled comma, as they always did.
QStringList splitTranslatedList(const QString &value);
QString joinTranslatedList(const QStringList &lines);

// Qt's own translation ("qtbase": the file dialogs, the standard buttons)
// for a language code, in Qt's translations folder: its file, or empty when
// the code is empty or Qt ships no such file.
QString qtTranslationFile(const QString &languageCode);

// Installs Qt's own translation for the language code in the application,
// in place of the one this installed before (none for an empty code or a
// missing file: Qt's texts stay English). True when one was installed.
bool installQtTranslation(const QString &languageCode);

class Settings;

// At start-up: a stored language file that is missing from the program
// folder falls back to the default one, and empty reference and help file
// names to theirs.
void applyLanguageDefaults(const Settings &settings, const QString &programFolder);

} // namespace velmora
