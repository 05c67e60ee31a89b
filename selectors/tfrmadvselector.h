#pragma once
// The advanced selector builder: one simple selector (element type, attribute
// conditions, classes, ID, pseudo-classes and pseudo-elements, language) made
// from check boxes and lists. The caller sets the selector text, shows the
// dialog modally and reads the text back on OK. Showing reads the text into
// the controls; every change of a control writes the text again.
//
// What the controls mean is in advancedselector.h; this class only owns the
// widgets and moves state between them and AdvancedSelector.

#include "selectors/advancedselector.h"
#include "services/questions.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmora {

class TfrmAdvSelector : public QDialog {
    Q_OBJECT
public:
    // `questions` puts the questions and opens help topics; `lookup` gives the
    // language file's messages (each message's name when empty).
    explicit TfrmAdvSelector(Questions &questions, MessageLookup lookup = {}, QWidget *parent = nullptr);

    static constexpr const char *kHelpTopic = "/add_selector.htm#adv";

    // The selector text (the box `select`).
    QString text() const;
    void setText(const QString &text);

    // Reads the selector text into the controls; run at every showing.
    void parse();
    // Writes the controls into the selector text; run after every change the
    // user makes to them.
    void rgenerate();

    // The state of the controls.
    AdvancedSelector controls() const;

    // Whether the attribute and class editor is up (instead of the list), and
    // whether it edits a row (instead of adding one).
    bool rowEditorShown() const;
    bool rowEditorEditing() const { return m_rowEditorEditing; }

    QLineEdit *selectorBox() const { return m_selectorBox; }
    QListWidget *elementList() const { return m_elementList; }
    QCheckBox *pseudoBox(int box) const { return m_pseudo.at(box); }
    QCheckBox *idBox() const { return m_idCheck; }
    QLineEdit *idEdit() const { return m_idEdit; }
    QCheckBox *langBox() const { return m_langCheck; }
    QLineEdit *langEdit() const { return m_langEdit; }
    QListWidget *rowList() const { return m_rowList; }
    QRadioButton *attributeRadio() const { return m_attributeRadio; }
    QRadioButton *classRadio() const { return m_classRadio; }
    QComboBox *attributeBox() const { return m_attributeBox; }
    QComboBox *operatorBox() const { return m_operatorBox; }
    QLineEdit *valueEdit() const { return m_valueEdit; }
    QLineEdit *classEdit() const { return m_classEdit; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildSelectorRow(QGridLayout *layout);
    void buildPseudoGroups(QGridLayout *layout);
    void buildRowGroup(QGridLayout *layout);
    void buildButtonBar();
    void connectControls();
    // Gives the controls the object names the language file, the help and
    // the tests know them by.
    void nameObjects();

    void setControls(const AdvancedSelector &state);
    void controlChanged();
    void updateEnabled();
    void showRowEditor(bool editing);
    void selectRow(int row);

    // The attribute and class list's commands ("Agregar", "Editar",
    // "Eliminar") and the row editor's "Aceptar" and "Cancelar".
    void addRow();
    void editRow();
    void deleteRow();
    void acceptRow();
    void cancelRow();

    MessageLookup m_lookup;
    Questions &m_questions;

    QWidget *m_body = nullptr;
    QLabel *m_selectorLabel = nullptr;
    QLineEdit *m_selectorBox = nullptr;
    QLabel *m_elementLabel = nullptr;
    QListWidget *m_elementList = nullptr;
    QGroupBox *m_pseudoElementGroup = nullptr;
    QGroupBox *m_pseudoClassGroup = nullptr;
    std::array<QCheckBox *, kPseudoBoxCount> m_pseudo{};
    QCheckBox *m_idCheck = nullptr;
    QLineEdit *m_idEdit = nullptr;
    QCheckBox *m_langCheck = nullptr;
    QLineEdit *m_langEdit = nullptr;

    // The attribute and class list, or the editor of one of its rows.
    QGroupBox *m_rowGroup = nullptr;
    QStackedWidget *m_rowPages = nullptr;
    QWidget *m_rowListPage = nullptr;
    QListWidget *m_rowList = nullptr;
    QPushButton *m_addRowButton = nullptr;
    QPushButton *m_editRowButton = nullptr;
    QPushButton *m_deleteRowButton = nullptr;
    QWidget *m_rowEditorPage = nullptr;
    QRadioButton *m_attributeRadio = nullptr;
    QRadioButton *m_classRadio = nullptr;
    QComboBox *m_attributeBox = nullptr;
    QComboBox *m_operatorBox = nullptr;
    QLineEdit *m_valueEdit = nullptr;
    QLineEdit *m_classEdit = nullptr;
    QPushButton *m_rowOkButton = nullptr;
    QPushButton *m_rowCancelButton = nullptr;

    QWidget *m_buttonBar = nullptr;
    QPushButton *m_helpButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    bool m_parsing = false;
    bool m_rowEditorEditing = false;
};

} // namespace velmora
