#pragma once
// What the wizards' windows share: the note on shorthands they leave alone,
// and the button row (help, "Aceptar", "Cancelar").

#include "services/questions.h"

#include <QStringList>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

// The note, hidden until a rule holds a shorthand.
QLabel *makeShorthandNote(QWidget *parent);
// Shows the note naming `shorthands`, or hides it when there are none.
void showShorthandNote(QLabel *note, const MessageLookup &lookup, const QStringList &shorthands);

struct WizardButtons {
    QPushButton *help = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
// Adds the button row at the end of `layout`; in a dialog, "Cancelar"
// rejects it.
WizardButtons addWizardButtons(QWidget *owner, QBoxLayout *layout);

} // namespace velmora
