/*
 * Turns command-line arguments into StartupOptions in one pass, tracking whether a language name
 * is awaited and whether "--" has ended option parsing. Only the first error is kept. The help and
 * version flags are still set when an error is found.
 */
#include "startupoptions.h"

namespace velmora {

StartupOptions parseStartupOptions(const QStringList &arguments)
{
    StartupOptions options;
    bool onlyFilesFollow = false;
    bool languageFollows = false;
    for (const QString &argument : arguments) {
        // The argument after "--lang" is taken as the name whatever it is, even "--" or something
        // starting with "-".
        if (languageFollows) {
            languageFollows = false;
            options.language = argument;
        } else if (!onlyFilesFollow && argument == QLatin1String("--lang")) {
            languageFollows = true;
        } else if (!onlyFilesFollow && argument.startsWith(QLatin1String("--lang="))) {
            options.language = argument.mid(7);
        } else if (!onlyFilesFollow && argument == QLatin1String("--")) {
            onlyFilesFollow = true;
        } else if (!onlyFilesFollow && (argument == QLatin1String("--version") || argument == QLatin1String("-v"))) {
            options.showVersion = true;
        } else if (!onlyFilesFollow && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            options.showHelp = true;
        } else if (!onlyFilesFollow && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (options.error.isEmpty())
                options.error = QStringLiteral("unknown option: %1").arg(argument);
        } else if (options.fileName.isEmpty()) {
            // A lone "-" fails the size check above and lands here as a file name, as does any
            // argument after "--".
            options.fileName = argument;
        } else if (options.error.isEmpty()) {
            // For "a.css b.css", a.css is kept and b.css is reported.
            options.error = QStringLiteral("only one stylesheet can be opened: %1").arg(argument);
        }
    }
    // Either "--lang" was the last argument, or "--lang=" gave an empty name; for {"a.css",
    // "--lang"} the loop ends with languageFollows still true.
    if ((languageFollows || (options.language.isEmpty() && arguments.contains(QLatin1String("--lang=")))) &&
        options.error.isEmpty())
        options.error = QStringLiteral("--lang needs the name of a language file");
    return options;
}

// Fixed help text; the Qt options it names are removed before parsing.
QString startupUsage()
{
    return QStringLiteral("Usage: velmora [options] [FILE]\n"
                          "Orvanti Velmora, a visual CSS stylesheet editor. Opens FILE, or an empty stylesheet.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the versions of the editor and its libraries and exit\n"
                          "  --lang FILE    use the language file FILE (e.g. english.lng) from now on\n"
                          "\n"
                          "Qt's standard options (-platform, -style, ...) are accepted as well.\n");
}

} // namespace velmora
