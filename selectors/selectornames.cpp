/*
 * Turns the new selector dialog's text into rule selectors for the tree's add and rename commands.
 * Adding maps a command to a dialog mode, a rule kind and a selector name. Renaming is done in two
 * calls: renamePrompt decides the page, starting text and prefix from the rule's selector, and
 * renamedSelector later puts that prefix before the confirmed text.
 */
#include "selectornames.h"

namespace velmora {

namespace {

// An empty text fails the test, so an empty tag is offered on the name page and an empty class or
// ID name unfiltered.
bool onlyLettersAndDigits(const QString &text) { return !text.isEmpty() && alnumOnly(text) == text; }

// `name` without its first `mark`, blanks around it removed.
QString withoutFirst(const QString &name, QChar mark)
{
    QString rest = name;
    const qsizetype at = rest.indexOf(mark);
    if (at >= 0)
        rest.remove(at, 1);
    return rest.trimmed();
}

} // namespace

int dialogModeOf(NewSelector command)
{
    switch (command) {
    case NewSelector::Tag:
        return kModeTag;
    case NewSelector::Class:
    case NewSelector::Id:
        return kModeName;
    case NewSelector::Advanced:
        break;
    }
    return kModeAdvanced;
}

int32_t kindOf(NewSelector command)
{
    switch (command) {
    case NewSelector::Class:
        return KindClass;
    case NewSelector::Id:
        return KindId;
    case NewSelector::Tag:
    case NewSelector::Advanced:
        break;
    }
    return KindTag;
}

QString newSelectorName(NewSelector command, const QString &text)
{
    // Only Class and Id have a mark. "main" as a class gives ".main", ".main" stays ".main", and
    // Tag or Advanced text passes unchanged.
    const QChar mark = command == NewSelector::Class ? u'.' : command == NewSelector::Id ? u'#' : QChar();
    if (mark.isNull() || text.startsWith(mark))
        return text;
    return mark + text;
}

QString newSourceSelector(NewSelector command, const QString &text)
{
    if (command == NewSelector::Class)
        return QLatin1Char('.') + text;
    if (command == NewSelector::Id)
        return QLatin1Char('#') + text;
    return text;
}

RenamePrompt renamePrompt(const QString &name, int32_t kind)
{
    const QString trimmed = name.trimmed();
    static const QString compoundMarks = QStringLiteral(" ,+>");
    for (const QChar c : trimmed) {
        if (compoundMarks.contains(c))
            return {kModeAdvanced, trimmed, false, QString()};
    }
    if (kind == KindClass || kind == KindId) {
        const QChar mark = kind == KindClass ? u'.' : u'#';
        // Works on the untrimmed name and removes only the first mark: ".a.b" gives "a.b", which
        // fails the letters-and-digits test, so the prompt is unfiltered.
        const QString rest = withoutFirst(name, mark);
        return {kModeName, rest, onlyLettersAndDigits(rest), QString(mark)};
    }
    if (onlyLettersAndDigits(trimmed))
        return {kModeTag, trimmed, true, QString()};
    // The tag page would also turn the text into capitals.
    return {kModeName, trimmed, false, QString()};
}

std::optional<QString> renamedSelector(const RenamePrompt &prompt, const QString &name, const QString &dialogText)
{
    if (dialogText.trimmed().isEmpty())
        return std::nullopt;
    const QString renamed = prompt.prefix + dialogText;
    // Compared with the trimmed old name: class text "nav" for the rule ".nav" gives ".nav" again,
    // and so nothing.
    if (renamed == name.trimmed())
        return std::nullopt;
    return renamed;
}

} // namespace velmora
