#pragma once
// The font page of the value editor: the installed fonts in an editable
// drop-down with a sample, the families of the value one a row, and the
// family list as text. "Agregar" adds the typed font, "Quitar" the chosen
// row's family goes.

#include "editors/valuepage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class FontPage : public ValuePage {
    Q_OBJECT

public:
    explicit FontPage(QWidget *parent = nullptr);

    QSize panelSize() const override { return {353, 248}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#font"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QComboBox *fontBox() const { return m_fonts; }
    QLabel *sample() const { return m_sample; }
    QListWidget *familyList() const { return m_rows; }
    QLineEdit *familyBox() const { return m_text; }

private:
    void addTypedFont();
    void removeFamily();
    // Puts `families` into the text box and its rows into the list.
    void showFamilies(const QString &families);
    void showSample(const QString &family);

    QComboBox *m_fonts = nullptr;
    QLabel *m_sample = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QListWidget *m_rows = nullptr;
    QLineEdit *m_text = nullptr;
};

} // namespace velmora
