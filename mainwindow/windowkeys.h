#pragma once
// The main window's keyboard, apart from its commands' shortcuts: which
// topic of the program help F1 opens for the focused control, and which
// controls keep Ctrl+A (the window's second "open" key) as their own Select
// All. Controls are known by their component names (the names help and the
// language files use); a control made of inner widgets (an editable
// drop-down, the browser view) answers for the widget inside it that holds
// the focus.

#include <QString>

class QWidget;

namespace velmora {

// The topic for the control of that component name ("vst" ->
// "/area_propiedades.htm"); empty for a control without one.
QString contextHelpTopic(const QString &controlName);

// The control a focused widget belongs to: the widget itself, or the first
// of its parents with a component name when the widget has none of its own
// (Qt's inner widgets are unnamed or named "qt_..."). Null for null.
const QWidget *namedControl(const QWidget *focused);

// A control where text is typed and selected (a text box, a text editor, a
// spin box, an editable drop-down), read-only ones included: Ctrl+A selects
// all there instead of opening a document.
bool isTextEntry(const QWidget *widget);

} // namespace velmora
