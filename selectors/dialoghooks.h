#pragma once
// What the selector dialogs ask of the rest of the editor: questions to the
// user and the help window. Both come in as functions, so that a test answers
// the questions and records the help requests.

#include "services/alertdialog.h"

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// Asks the question of a language-file message with up to three buttons
// (kButtonYes...); returns the result code of the answer (kResultYes...).
using AskFunction = std::function<int(const QString &messageName, int first, int second, int third)>;

// Opens the program help at a topic ("/add_selector.htm").
using HelpFunction = std::function<void(const QString &topic)>;

// The lookup itself, or one that shows every message by its name.
MessageLookup orNameLookup(MessageLookup lookup);

// The confirmation dialog: caption of message "Alert", the warning icon, the
// message's text.
AskFunction alertAsker(MessageLookup lookup, QWidget *parent);

} // namespace velmora
