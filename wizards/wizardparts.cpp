/*
 * Builds the pieces the wizard windows share. One is a note label, hidden at first, that names the
 * shorthand properties a rule declares, with its text taken from a message lookup or a built-in
 * fallback. The other is the bottom row of help, "Aceptar" and "Cancelar" buttons, which adds a
 * layout row at the end of the given layout; when the owner is a dialog, "Cancelar" rejects it.
 */
#include "wizards/wizardparts.h"

#include "artwork/icons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace velmora {

QLabel *makeShorthandNote(QWidget *parent)
{
    auto *note = new QLabel(parent);
    note->setObjectName(QStringLiteral("lblShorthands"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; border: 1px solid #C0C0A0; padding: 4px; }"));
    note->hide();
    return note;
}

void showShorthandNote(QLabel *note, const MessageLookup &lookup, const QStringList &shorthands)
{
    const QString name = QStringLiteral("WizardShorthands");
    // A lookup that is unset, returns an empty text or returns the key itself counts as no
    // message, so the built-in text is used instead.
    QString text = lookup ? lookup(name) : QString();
    if (text.isEmpty() || text == name)
        text = QStringLiteral("Esta regla también usa %1: el asistente no lo desglosa y lo deja como está; lo que "
                              "cambie aquí se escribe después.");
    // The %1 receives the shorthand names joined by ", ", so {"font", "background"} gives "font,
    // background"; with no names the note is hidden, whatever text it holds.
    note->setText(text.arg(shorthands.join(QStringLiteral(", "))));
    note->setVisible(!shorthands.isEmpty());
}

WizardButtons addWizardButtons(QWidget *owner, QBoxLayout *layout)
{
    WizardButtons buttons;
    auto *row = new QHBoxLayout;
    buttons.help = new QPushButton(owner);
    buttons.help->setObjectName(QStringLiteral("btnHelp"));
    buttons.help->setIcon(actionIcon(ActionIcon::Help));
    buttons.help->setToolTip(QStringLiteral("Ayuda"));
    // Help and "Cancelar" have autoDefault off, so taking the focus never makes them the default,
    // and Enter keeps triggering "Aceptar".
    buttons.help->setAutoDefault(false);
    row->addWidget(buttons.help);
    row->addStretch(1);
    buttons.ok = new QPushButton(QStringLiteral("Aceptar"), owner);
    buttons.ok->setObjectName(QStringLiteral("btnOk"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("Cancelar"), owner);
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons.cancel->setAutoDefault(false);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout->addLayout(row);
    // Only a QDialog owner gets "Cancelar" connected here; for any other owner the button has no
    // connection from this function.
    if (auto *dialog = qobject_cast<QDialog *>(owner))
        QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

} // namespace velmora
