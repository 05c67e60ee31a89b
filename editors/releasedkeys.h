#pragma once
// Keys that act when they are released, and only in the box they went down
// in: the Enter that opened a dialog, or that chose from a list popup, comes
// up in a box it did not go down in and does nothing there.

#include <QWidget>

#include <functional>

namespace velmora {

// `takes(key, modifiers)` tells which keys the widget handles: their press
// is taken from the widget (it neither types nor reaches the dialog), and
// their release, when the press came to this widget, runs `released`. For an
// editable combo box the keys of its text field count too.
void actOnRelease(QWidget *widget, std::function<bool(int key, Qt::KeyboardModifiers modifiers)> takes,
                  std::function<void(int key, Qt::KeyboardModifiers modifiers)> released);

// Enter (either key) and Escape, with any modifiers.
bool isEnterOrEscape(int key, Qt::KeyboardModifiers modifiers);

} // namespace velmora
