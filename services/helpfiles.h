#pragma once
// The help files: which one a help request opens, and where it is. Their
// names come from the settings "helpfile" (the program help) and "reffile"
// (the CSS reference), which a language file sets; only a bare name of a
// ".chm" file is taken, and it is looked for as the language files are
// (services/languagefile.h), without their "lang" subfolder: in the program
// folder (beside the executable in the build tree, <prefix>/share/velmora
// once installed), else (on Linux) in the user's or the system's data folders.

#include <QString>

namespace velmora {

class Settings;

// The two kinds of help a window asks for.
enum class HelpKind { Program, Reference };

// A bare name of a ".chm" file: no folder, no path separator, not hidden.
bool isHelpFileName(const QString &name);

// The help file of that kind as the settings name it (the setting's default
// when nothing is stored); whether it is usable is isHelpFileName's say.
QString helpFileName(const Settings &settings, HelpKind kind);

// Where the help file of that name is: the first of the folders above that
// holds it, else its path in the program folder (a file that may appear
// later). Empty for a name isHelpFileName refuses.
QString locateHelpFile(const QString &programFolder, const QString &fileName);

} // namespace velmora
