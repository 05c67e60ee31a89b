#pragma once
// The about box `TfrmAbout`: product name, "Editor de Plantillas de Estilo",
// the version, the label "Visita nuestra página de inicio" and the button
// "Aceptar" that closes it.

#include <QDialog>

namespace velmora {

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(const QString &version, QWidget *parent = nullptr);
};

} // namespace velmora
