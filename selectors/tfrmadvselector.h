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

    // The attribute and class list's commands ("Agregar", "Editar",
    // "Eliminar") and the row editor's "Aceptar" and "Cancelar".
    void addRow();
    void editRow();
    void deleteRow();
    void acceptRow();
    void cancelRow();

    QLineEdit *selectBox() const { return m_select; }
    QListWidget *elementList() const { return m_lbcls; }
    QCheckBox *pseudoBox(int box) const { return m_pseudo.at(box); }
    QCheckBox *idBox() const { return m_chkId; }
    QLineEdit *idEdit() const { return m_id; }
    QCheckBox *langBox() const { return m_chkLang; }
    QLineEdit *langEdit() const { return m_lng; }
    QListWidget *rowList() const { return m_lbAttCls; }
    QRadioButton *attributeRadio() const { return m_rbAttr; }
    QRadioButton *classRadio() const { return m_rbClass; }
    QComboBox *attributeBox() const { return m_cbattr; }
    QComboBox *operatorBox() const { return m_cbeq; }
    QLineEdit *valueEdit() const { return m_attval; }
    QLineEdit *classEdit() const { return m_txcls; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setControls(const AdvancedSelector &state);
    void controlChanged();
    void updateEnabled();
    void showRowEditor(bool editing);
    void selectRow(int row);

    MessageLookup m_lookup;
    Questions &m_questions;

    QLineEdit *m_select = nullptr;
    QListWidget *m_lbcls = nullptr;
    std::array<QCheckBox *, kPseudoBoxCount> m_pseudo{};
    QCheckBox *m_chkId = nullptr;
    QLineEdit *m_id = nullptr;
    QCheckBox *m_chkLang = nullptr;
    QLineEdit *m_lng = nullptr;

    QStackedWidget *m_notebook = nullptr;
    QListWidget *m_lbAttCls = nullptr;
    QPushButton *m_btnAddRow = nullptr;
    QPushButton *m_btnEditRow = nullptr;
    QPushButton *m_btnDeleteRow = nullptr;
    QRadioButton *m_rbAttr = nullptr;
    QRadioButton *m_rbClass = nullptr;
    QComboBox *m_cbattr = nullptr;
    QComboBox *m_cbeq = nullptr;
    QLineEdit *m_attval = nullptr;
    QLineEdit *m_txcls = nullptr;

    bool m_parsing = false;
    bool m_rowEditorEditing = false;
};

} // namespace velmora
