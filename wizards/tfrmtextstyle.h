#pragma once
// The text style wizard: the text properties of a rule on a formatting bar
// of toggles and fields, with a preview of sample paragraphs. It reads the
// rule when given it and, on "Aceptar", keeps the edits the user made. It
// has no close button of its own: "Aceptar" or "Cancelar" closes it.

#include "services/questions.h"
#include "wizards/textstylewizard.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace velmora {

class WizardPreview;

class TfrmTextStyle : public QDialog {
    Q_OBJECT

public:
    // The value editor a field's button opens: the property, its anchor in
    // the reference, the field's text, a value list and a kind; it returns
    // the text to store.
    using ValueEditor = std::function<QString(const QString &property, const QString &anchor, const QString &value,
                                              const QString &valueList, int kind)>;

    TfrmTextStyle(bool browser, MessageLookup lookup, QWidget *parent = nullptr);

    void setValueEditor(ValueEditor editor) { m_valueEditor = std::move(editor); }

    // Reads the rule's text properties into the toggles and fields (the
    // opening).
    void setRuleText(const QString &declarations);
    // What the toggles and fields hold now, and the edits "Aceptar" kept.
    TextStyle style() const;
    WizardEdits edits() const { return m_edits; }

    QToolButton *toggle(TextToggle t) const { return m_toggles[size_t(t)]; }
    // The field of a property (the font field and the size box are combo
    // boxes: their line edits).
    QLineEdit *field(TextField f) const;
    QToolButton *fieldButton(TextField f) const { return m_fieldButtons[size_t(f)]; }
    QComboBox *fontBox() const { return m_fonts; }
    QComboBox *sizeBox() const { return m_size; }
    QLabel *shorthandNote() const { return m_note; }
    WizardPreview *preview() const { return m_preview; }
    QTimer *openingTimer() const { return m_openingTimer; }
    QPushButton *okButton() const { return m_ok; }

signals:
    void helpWanted(const QString &topic);

private:
    void clicked(TextToggle t);
    void editField(TextField f);
    void rebuildPreview();
    void acceptStyle();

    MessageLookup m_lookup;
    ValueEditor m_valueEditor;
    std::array<QToolButton *, kTextToggles> m_toggles{};
    std::array<QLineEdit *, kTextFields> m_fields{};
    std::array<QToolButton *, kTextFields> m_fieldButtons{};
    QComboBox *m_fonts = nullptr;
    QComboBox *m_size = nullptr;
    QLabel *m_note = nullptr;
    WizardPreview *m_preview = nullptr;
    QTimer *m_openingTimer = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
    TextStyle m_opened;
    WizardEdits m_edits;
};

} // namespace velmora
