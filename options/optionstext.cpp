/*
 * Splits and joins the external browser list and converts between a program path and a launcher
 * command. It also reads and writes the other web editor's helper-application keys under the
 * user's settings root. There, integrationState finds the extension group whose first extension
 * holds "css", maps it to its editor group and looks for the program among that group's editor
 * paths. integrate builds on that lookup: it creates the groups and fills the first free slot,
 * then syncs and reads the state again, so a write that did not stick comes back as Failed.
 */
#include "options/optionstext.h"

#include "options/browserscan.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace velmora {

// ---------------------------------------------------------------- the browser list

QStringList navsLines(const QString &navs)
{
    // "\r\n" comes first in the alternation, so a CR LF pair counts as one break and does not
    // leave an empty line between CR and LF.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = navs.split(breaks);
    // Lines holding only blanks are dropped, but kept lines are not trimmed. For example, "a\r\n
    // \r\nb" gives ["a", "b"].
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    return lines;
}

QString navsText(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

BrowserLine browserFields(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    // value() gives an empty string for a missing field, so "Name\tcmd" gives an empty icon.
    // Fields after the third are ignored.
    return {fields.value(0), fields.value(1), fields.value(2)};
}

QString browserLineText(const BrowserLine &browser)
{
    return browser.name + QLatin1Char('\t') + browser.command + QLatin1Char('\t') + browser.icon;
}

QString commandForProgram(const QString &path)
{
    const QString trimmed = path.trimmed();
    // A text that already starts with a quote is taken as a finished command, possibly with
    // arguments, and is not quoted again.
    if (trimmed.startsWith(QLatin1Char('"')))
        return trimmed;
    return commandText({trimmed});
}

QString programForDisplay(const QString &command)
{
    // A command that is one program, as the launcher splits it.
    const QStringList words = QProcess::splitCommand(command);
    // The bare word is shown only when quoting it again through commandText gives back exactly the
    // trimmed command. This is the same call commandForProgram makes, so accepting the box
    // unchanged writes the same command back.
    return words.size() == 1 && commandText(words) == command.trimmed() ? words.front() : command;
}

// ---------------------------------------------------------------- editor integration

namespace {

// Editor paths are looked up as "Editor Path0" to "Editor Path50". A group with all of them taken
// cannot receive the program.
constexpr int kEditorSlots = 51;
const QString kExtensionGroup = QStringLiteral("Extension Group");

QString preferencesKey(const QString &version)
{
    return QStringLiteral("Software/Macromedia/") + version + QStringLiteral("/Helper Applications Preferences");
}

// Whether `key` (a path of groups) exists: each part is a group of the one
// before it.
bool groupExists(const QSettings &settings, const QString &key)
{
    // Walks one group at a time because childGroups only lists the direct children of the current
    // group. Every group it entered is left again, so the caller's QSettings ends at the group it
    // started in.
    QSettings &reader = const_cast<QSettings &>(settings);
    const QStringList parts = key.split(QLatin1Char('/'));
    bool found = true;
    int entered = 0;
    for (const QString &part : parts) {
        if (!reader.childGroups().contains(part)) {
            found = false;
            break;
        }
        reader.beginGroup(part);
        ++entered;
    }
    for (int i = 0; i < entered; ++i)
        reader.endGroup();
    return found;
}

QStringList subkeys(const QSettings &settings, const QString &key)
{
    QSettings &reader = const_cast<QSettings &>(settings);
    reader.beginGroup(key);
    const QStringList groups = reader.childGroups();
    reader.endGroup();
    return groups;
}

// The editor group of the extension group that lists "css" (the last one
// when several do), or nothing.
std::optional<QString> cssEditorGroup(const QSettings &settings, const QString &key)
{
    std::optional<QString> group;
    // Every matching group is checked and none stops the loop, which is why the last match wins.
    for (const QString &name : subkeys(settings, key)) {
        if (!name.contains(kExtensionGroup))
            continue;
        const QString extension =
            settings.value(key + QLatin1Char('/') + name + QStringLiteral("/File Extension0")).toString();
        if (extension.contains(QLatin1String("css")))
            group = QStringLiteral("Editor Group") +
                    QString(name).remove(name.indexOf(kExtensionGroup), kExtensionGroup.size());
    }
    return group;
}

// A missing value reads as 0, so a count that was never written starts from zero.
int number(const QSettings &settings, const QString &name) { return settings.value(name).toInt(); }

} // namespace

Integration integrationState(const QSettings &user, const QString &version, const QString &program)
{
    const QString key = preferencesKey(version);
    if (!groupExists(user, key))
        return Integration::NotInstalled;
    const std::optional<QString> group = cssEditorGroup(user, key);
    if (!group)
        return Integration::Available;
    for (int slot = 0; slot < kEditorSlots; ++slot)
        if (user.value(key + QLatin1Char('/') + *group + QStringLiteral("/Editor Path") + QString::number(slot))
                .toString() == program)
            return Integration::Integrated;
    return Integration::Available;
}

Integration integrate(QSettings &user, const QString &version, const QString &program)
{
    const Integration state = integrationState(user, version, program);
    // Only Available goes on. NotInstalled and Integrated come back unchanged, without writing.
    if (state != Integration::Available)
        return state;
    const QString key = preferencesKey(version);
    std::optional<QString> group = cssEditorGroup(user, key);
    if (!group) {
        // A new extension group for css: the lowest number no group has
        // (after groups 0 to n - 1, group n).
        const QStringList existing = subkeys(user, key);
        int index = 0;
        // With groups 0, 1 and 3 present, index becomes 2.
        while (existing.contains(kExtensionGroup + QString::number(index)))
            ++index;
        const QString extensionGroup = key + QLatin1Char('/') + kExtensionGroup + QString::number(index);
        user.setValue(extensionGroup + QStringLiteral("/File Extension0"), QStringLiteral(".css"));
        user.setValue(extensionGroup + QStringLiteral("/Number of Extensions"), 1);
        const QString groups = key + QStringLiteral("/Number of Groups");
        // The group count always grows by at least one and is never below index + 1. For example,
        // count 2 with new group 2 gives 3.
        user.setValue(groups, std::max(number(user, groups) + 1, index + 1));
        group = QStringLiteral("Editor Group") + QString::number(index);
    }
    const QString editors = key + QLatin1Char('/') + *group;
    for (int slot = 0; slot < kEditorSlots; ++slot) {
        const QString path = editors + QStringLiteral("/Editor Path") + QString::number(slot);
        // Occupied slots are skipped whatever they hold. The first free slot gets the program,
        // becomes the primary editor, and raises the editor count only if the count was lower.
        if (user.contains(path))
            continue;
        user.setValue(path, program);
        const QString count = editors + QStringLiteral("/Number of Editors");
        user.setValue(count, std::max(number(user, count), slot + 1));
        user.setValue(editors + QStringLiteral("/Primary Editor"), slot);
        break;
    }
    user.sync();
    // A failed write to storage shows up only after sync, so the status is checked there.
    if (user.status() != QSettings::NoError)
        return Integration::Failed;
    const Integration after = integrationState(user, version, program);
    // Reading the state again also catches the case where all slots were taken and nothing was
    // written: the state is still Available, which becomes Failed.
    return after == Integration::Integrated ? after : Integration::Failed;
}

} // namespace velmora
