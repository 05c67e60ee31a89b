#pragma once
// Prefix completion of the editable boxes of the dialogs: what the user
// types is completed from the box's own list of items. The text work is a
// plain function; completeWhileTyping() attaches it to an editable combo box.

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

namespace velmora {

// What a completion makes of the text typed into a box.
struct Completion {
    bool completed = false;  // false: the box keeps the typed text
    QString text;            // the box text afterwards
    int selectionStart = 0;  // the added characters, selected so that the
    int selectionLength = 0; // next typed character replaces them
};

// The first item (in list order) that equals the typed text or begins with
// it, case ignored, decides: an equal item leaves the text alone; an item
// that begins with it gives the typed text as typed followed by the rest of
// the item as spelled in the list, the rest selected. Empty text, or no
// item: nothing.
Completion completePrefix(const QString &typed, const QStringList &items);

// True when `after` is `before` with characters removed and none added
// (Backspace, Delete, cut). Such a change is never completed: otherwise
// deleting the selected completion would only bring it back, and a prefix
// of an item ("Helvetica" beside "Helvetica Neue") could not be entered.
bool isDeletion(const QString &before, const QString &after);

// Completes what the user types into the editable `box` from its items, the
// added characters selected, except after a deletion (a deleting key, or a
// change without a key that only removed characters). `changed` then runs
// with the box's text and whether it was completed; it also runs when an
// item is chosen from the list (completed false). Text the program sets
// runs nothing. The box's own completer goes, and Enter adds no item.
void completeWhileTyping(QComboBox *box, std::function<void(const QString &text, bool completed)> changed);

} // namespace velmora
