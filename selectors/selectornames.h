#pragma once
// What the selector tree's commands make of the new selector dialog's text:
// the dialog mode, group and name of a rule the add commands create, and
// how a rule's selector is offered for renaming and what comes back. Plain
// text work; the window shows the dialog and stores the result.

#include "core/stylesheet.h"
#include "selectors/selectorparts.h"

#include <QString>

#include <optional>

namespace velmora {

// The add commands of the visual editor and of the source page.
enum class NewSelector { Tag, Class, Id, Advanced };

// The dialog mode an add command asks in: a tag, a name, or an advanced
// selector.
int dialogModeOf(NewSelector command);
// The kind of rule it creates (and so the group it is filed under): an
// advanced selector is filed under "HTML Tags".
int32_t kindOf(NewSelector command);
// The selector of the rule the tree creates from the dialog's text: a class
// begins with "." and an ID with "#" (added when the text lacks it); a tag
// and an advanced selector are taken as entered.
QString newSelectorName(NewSelector command, const QString &text);
// The selector the source page inserts: "." or "#" always put in front.
QString newSourceSelector(NewSelector command, const QString &text);

// How a rule's selector is offered for renaming.
struct RenamePrompt {
    int mode = kModeTag;
    QString text;         // what the dialog's box starts with
    bool filtered = true; // letters and digits only are kept of a changed name
    QString prefix;       // put before the dialog's text: "." or "#", or nothing
};

// A compound selector (a blank, ",", "+" or ">" in it) is renamed on the
// advanced page and taken as entered. Otherwise a tag on the tag page, a
// class or ID by its name without the first "." or "#" on the name page; a
// name holding anything but letters and digits ("a:hover", "main-nav",
// "input[type=text]") on the name page unfiltered, so nothing of it is lost.
RenamePrompt renamePrompt(const QString &name, int32_t kind);

// The new selector from the dialog's confirmed text; nothing when there is
// nothing to change: an empty text (a Cancel), or the selector as it was.
std::optional<QString> renamedSelector(const RenamePrompt &prompt, const QString &name, const QString &dialogText);

} // namespace velmora
