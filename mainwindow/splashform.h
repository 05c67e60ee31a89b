#pragma once
// The splash form shown while the editor starts: product logo and name,
// "Editor de Plantillas de Estilo", the version, and a subtitle line that
// start-up may change (e.g. when an optional browser engine is missing).

#include <QWidget>

class QLabel;

namespace velmora {

class SplashForm : public QWidget {
    Q_OBJECT

public:
    explicit SplashForm(const QString &version, QWidget *parent = nullptr);

    void setSubtitle(const QString &text);
    QString subtitle() const;

    // Shows the form centred on the screen and paints it at once.
    void showNow();

private:
    // Gives the form's widgets the object names the language file and the
    // tests know them by.
    void nameObjects();

    QLabel *m_logo = nullptr;
    QLabel *m_product = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_subtitle = nullptr;
};

} // namespace velmora
