/*
 * Supplies the dialogs' default hooks: a lookup that falls back to showing each message by its
 * name, and an asker that turns every question into a warning alert through ShowAlert.
 */
#include "selectors/dialoghooks.h"

namespace velmora {

MessageLookup orNameLookup(MessageLookup lookup)
{
    if (lookup)
        return lookup;
    return [](const QString &name) { return name; };
}

AskFunction alertAsker(MessageLookup lookup, QWidget *parent)
{
    lookup = orNameLookup(std::move(lookup));
    return [lookup, parent](const QString &messageName, int first, int second, int third) {
        return ShowAlert(lookup(QStringLiteral("Alert")), lookup(messageName), kIconWarning, first, second, third,
                         lookup, parent);
    };
}

} // namespace velmora
