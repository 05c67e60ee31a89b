#pragma once
// The border and box wizard "Bordes y Margenes": the border, margin and
// padding longhands of a rule side by side, with a preview of a sample box.
// It reads the rule when given it and, on "Aceptar", keeps the edits the
// user made (boxEdits) for the window to apply.

#include "services/questions.h"
#include "wizards/boxwizard.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velmora {

class ColourButton;
class TfrmHTMLPrompt;
class WizardPreview;

class TfrmBorders : public QDialog {
    Q_OBJECT

public:
    // `browser`: the preview shows its page (false: it keeps it only).
    TfrmBorders(bool browser, MessageLookup lookup, QWidget *parent = nullptr);
    ~TfrmBorders() override;

    // Reads the rule's declarations into the rows (the opening); the keep-
    // equal boxes follow them, and the preview.
    void setRuleText(const QString &declarations);
    // What the rows hold now, and the edits "Aceptar" kept.
    BoxRows rows() const;
    WizardEdits edits() const { return m_edits; }

    QComboBox *styleBox(int row) const { return m_rows[size_t(row)].style; }
    ColourButton *colourButton(int row) const { return m_rows[size_t(row)].colour; }
    QPushButton *promptButton(int row) const { return m_rows[size_t(row)].prompt; }
    QLineEdit *numberBox(int row) const { return m_rows[size_t(row)].number; }
    QComboBox *unitBox(int row) const { return m_rows[size_t(row)].unit; }
    QCheckBox *keepEqualBox(BoxGroup group) const { return m_keepEqual[size_t(group)]; }
    QTabWidget *pages() const { return m_pages; }
    QLabel *shorthandNote() const { return m_note; }
    WizardPreview *preview() const { return m_preview; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *helpButton() const { return m_help; }
    TfrmHTMLPrompt &colourPrompt();

    // Runs the colour prompt (tests answer it); empty: exec().
    void setDialogRunner(std::function<int(QDialog &)> run) { m_run = std::move(run); }

signals:
    void helpWanted(const QString &topic);

private:
    struct RowControls {
        QLabel *label = nullptr;
        QComboBox *style = nullptr;
        ColourButton *colour = nullptr;
        QPushButton *prompt = nullptr;
        QLineEdit *number = nullptr;
        QComboBox *unit = nullptr;
    };
    enum class Control { Style, Colour, Number, Unit };

    QWidget *makeRows(int first, QWidget *parent);
    void setRow(int row, const BoxRow &value);
    // A control of `row` changed by the user: copied across its group when
    // the group is kept equal, then the preview follows.
    void rowChanged(int row, Control control);
    void promptColour(int row);
    void rebuildPreview();
    void acceptRows();
    void focusKeepEqualBox();

    MessageLookup m_lookup;
    std::array<RowControls, kBoxRows> m_rows;
    std::array<QCheckBox *, 3> m_keepEqual{};
    QTabWidget *m_pages = nullptr;
    QLabel *m_note = nullptr;
    WizardPreview *m_preview = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
    TfrmHTMLPrompt *m_prompt = nullptr;
    std::function<int(QDialog &)> m_run;
    BoxRows m_opened;
    WizardEdits m_edits;
    bool m_propagating = false;
};

} // namespace velmora
