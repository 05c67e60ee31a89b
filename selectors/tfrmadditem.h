#pragma once
// The new selector dialog: asks for the selector text of a rule the main
// window is about to create or rename. Three pages, one per mode: a tag box
// that completes HTML tag names, a name box for a class or unique ID name,
// and an advanced page that builds a compound selector from parts (each made
// with the advanced selector builder) joined by combinators.
//
// The caller sets the name box `Edit1`, calls prepare(mode), shows the dialog
// modally and on OK reads `Edit1`; an empty text means nothing to create.
// The text work (completion, filter, parts) is in selectorparts.h.

#include "selectors/selectorparts.h"
#include "services/questions.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTimer;

namespace velmora {

class TfrmAdvSelector;

class TfrmAddItem : public QDialog {
    Q_OBJECT
public:
    // `questions` puts the questions and opens help topics; `lookup` gives the
    // language file's messages (each message's name when empty). The builder
    // of the advanced page gets the same two.
    explicit TfrmAddItem(Questions &questions, MessageLookup lookup = {}, QWidget *parent = nullptr);
    ~TfrmAddItem() override;

    static constexpr const char *kHelpTopic = "/add_selector.htm";
    // Client area of each page's panel, and the button bar's height.
    static constexpr QSize kTagPanelSize{313, 68};
    static constexpr QSize kNamePanelSize{313, 68};
    static constexpr QSize kAdvancedPanelSize{425, 249};
    static constexpr int kButtonBarHeight = 37;
    // How long after showing Enter and Escape in the tag and name boxes are
    // ignored, so that the key that opened the dialog does not also close it.
    static constexpr int kKeyGuardMs = 500;

    // What a confirmed name or tag keeps of the typed text.
    enum class NameFilter {
        LettersAndDigits, // letters and digits only (new names, plain renames)
        None,             // the text as typed, blanks around it removed
    };

    // Sets the dialog up for a mode (kModeTag, kModeName, kModeAdvanced):
    // page, size, place on the screen; the advanced page splits `Edit1` into
    // parts. A selector that holds more than letters and digits ("a:hover",
    // ".main-nav") is renamed with NameFilter::None.
    void prepare(int mode, NameFilter filter = NameFilter::LettersAndDigits);
    int mode() const;

    // The result: the text of `Edit1`.
    QString text() const;
    void setText(const QString &text);

    // The advanced page: its parts, and the part chosen in its list.
    const CompoundSelector &parts() const { return m_parts; }
    int selectedPart() const;
    void selectPart(int row);
    // Writes the parts into `Edit1`.
    void rgen();

    QLineEdit *nameBox() const { return m_nameBox; }
    QComboBox *tagBox() const { return m_tagBox; }
    QListWidget *partList() const { return m_partList; }
    QListWidget *combinatorList() const { return m_combinatorList; }
    QMenu *combinatorMenu() const { return m_combinatorMenu; }
    QAction *combinatorAction(int choice) const { return m_combinatorActions.at(choice); }
    QTimer *keyGuardTimer() const { return m_keyGuardTimer; }
    TfrmAdvSelector *selectorBuilder() const { return m_builder.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildTagPanel();
    QWidget *buildNamePanel();
    QWidget *buildAdvancedPanel();
    QWidget *buildButtonBar();
    // Gives the controls the object names the language file, the help and
    // the tests know them by.
    void nameObjects();

    void tagTextEdited(const QString &text);
    void tagChosen(const QString &text);
    void nameChanged(const QString &text);
    void confirm(bool enterInTagBox);
    bool isTypingBox(QObject *object) const;

    // The advanced page's commands: "Agregar", "Editar", "Eliminar", a
    // combinator chosen from the "Separador" menu, and "Avanzado >".
    void addPart();
    void editPart();
    void deletePart();
    void chooseCombinator(int choice);
    // Enables the combinator menu's items for the selected part.
    void updateCombinatorMenu();
    void switchToAdvanced();

    std::optional<QString> runBuilder(const QString &part);
    void showParts(int selectRow);
    void partRowChanged(QListWidget *from, int row);
    void updatePartButtons();
    void fitToPage();
    void focusPage();

    MessageLookup m_lookup;
    Questions &m_questions;
    // The builder is a window of its own, not one of this dialog's controls.
    std::unique_ptr<TfrmAdvSelector> m_builder;

    QTabWidget *m_pages = nullptr;
    QWidget *m_tagPanel = nullptr;
    QLabel *m_tagHint = nullptr;
    QComboBox *m_tagBox = nullptr;
    QWidget *m_namePanel = nullptr;
    QLabel *m_nameHint = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QWidget *m_advancedPanel = nullptr;
    QLabel *m_partsLabel = nullptr;
    QLabel *m_combinatorLabel = nullptr;
    QListWidget *m_partList = nullptr;
    QListWidget *m_combinatorList = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_combinatorButton = nullptr;
    QMenu *m_combinatorMenu = nullptr;
    std::array<QAction *, kCombinatorChoices.size()> m_combinatorActions{};
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_advancedButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    QTimer *m_keyGuardTimer = nullptr;

    CompoundSelector m_parts;
    // The tag box's text after its last change, to tell deletions from typing.
    QString m_tagText;
    // The text the caller gave, and whether the user has changed it since.
    QString m_givenText;
    bool m_userEdited = false;
    NameFilter m_filter = NameFilter::LettersAndDigits;
    bool m_syncingRows = false;
    // Enter or Escape pressed in the tag or name box, waiting for its release
    // there.
    int m_pressedKey = 0;
};

} // namespace velmora
