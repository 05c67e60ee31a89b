#pragma once
// The about box `TfrmAbout`: product name, "Editor de Plantillas de Estilo",
// the version, the label "Visita nuestra página de inicio" and the button
// "Aceptar" that closes it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora {

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(const QString &version, QWidget *parent = nullptr);

private:
    // Gives the box's widgets the object names the language file and the
    // tests know them by.
    void nameObjects();

    QWidget *m_band = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_product = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_homePage = nullptr;
    QPushButton *m_okButton = nullptr;
};

} // namespace velmora
