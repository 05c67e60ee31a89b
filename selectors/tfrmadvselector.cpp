/*
 * A modal dialog that builds one selector part from controls: an element type list, pseudo-element
 * and pseudo-class check boxes, ID and lang() fields, and a list of attribute and class rows
 * edited on a second page of a stacked widget. Data moves both ways between the controls and the
 * selector box. On each program-driven show, parse() reads the box into the controls, and
 * afterwards every change of a control calls controlChanged(), which writes the box again through
 * rgenerate(). `m_parsing` keeps the read from triggering a write half-way. Rows are added or
 * edited on the editor page and take effect only when acceptRow() builds them.
 */
#include "selectors/tfrmadvselector.h"

#include "selectors/selectorparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Fixed height of the bottom bar that holds the help, OK and Cancel buttons.
constexpr int kButtonBarHeight = 37;
// The lang() box takes at most two characters, e.g. "es".
constexpr int kLangMaxLength = 2;
// Page indices of `m_rowPages`; they follow the order in which buildRowGroup() adds the list page
// (0) and the editor page (1).
constexpr int kDefaultPage = 0;
constexpr int kRowEditorPage = 1;

// Object names of the pseudo check boxes, in the fixed order.
constexpr std::array<const char *, kPseudoBoxCount> kPseudoBoxNames = {
    "chkFirstChild", "chkActive", "chkHover", "chkFocus",       "chkLink",
    "chkVisited",    "chkBefore", "chkAfter", "chkFirstLetter", "chkFirstLine",
};

// Counts both the main Return key and the keypad Enter key.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TfrmAdvSelector::TfrmAdvSelector(Questions &questions, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_lookup(orNameLookup(std::move(lookup)))
    , m_questions(questions)
{
    // The constructor's order matters: nameObjects() and updateEnabled() dereference the controls
    // that buildControls() creates.
    setWindowTitle(QStringLiteral("Advanced Selector"));
    setModal(true);
    buildControls();
    nameObjects();
    updateEnabled();
}

void TfrmAdvSelector::buildControls()
{
    // The root layout has no margins of its own; the body and the button bar set their own.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_body = new QWidget(this);
    auto *bodyLayout = new QGridLayout(m_body);
    bodyLayout->setContentsMargins(10, 10, 10, 6);
    bodyLayout->setHorizontalSpacing(10);
    bodyLayout->setVerticalSpacing(6);
    // Stretch 1 gives all extra height to the body, because the button bar has a fixed height.
    root->addWidget(m_body, 1);

    buildSelectorRow(bodyLayout);
    buildPseudoGroups(bodyLayout);
    buildRowGroup(bodyLayout);
    buildButtonBar();
    root->addWidget(m_buttonBar);

    resize(680, 400);
    // Signals are connected only after every control exists, since the slots read all of them.
    connectControls();
}

void TfrmAdvSelector::buildSelectorRow(QGridLayout *layout)
{
    // The selector text, across the top.
    m_selectorLabel = new QLabel(QStringLiteral("Selector"), m_body);
    m_selectorBox = new QLineEdit(m_body);
    QFont selectFont = m_selectorBox->font();
    selectFont.setBold(true);
    m_selectorBox->setFont(selectFont);
    m_selectorLabel->setBuddy(m_selectorBox);
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(m_selectorLabel);
    selectRow->addWidget(m_selectorBox, 1);
    // Grid row 0 spans all three columns; row 1 holds the element list (column 0), the pseudo
    // groups (column 1) and the row group (column 2).
    layout->addLayout(selectRow, 0, 0, 1, 3);

    // Element types.
    m_elementLabel = new QLabel(QStringLiteral("Se aplica a:"), m_body);
    m_elementList = new QListWidget(m_body);
    // setControls() finds the element by indexOf in the same elementTypes() list, so list rows and
    // list indices stay aligned.
    m_elementList->addItems(elementTypes());
    m_elementList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_elementList->setFixedWidth(120);
    m_elementLabel->setBuddy(m_elementList);
    auto *typeColumn = new QVBoxLayout;
    typeColumn->setSpacing(3);
    typeColumn->addWidget(m_elementLabel);
    typeColumn->addWidget(m_elementList, 1);
    layout->addLayout(typeColumn, 1, 0);
}

void TfrmAdvSelector::buildPseudoGroups(QGridLayout *layout)
{
    // Pseudo-elements and pseudo-classes.
    m_pseudoElementGroup = new QGroupBox(QStringLiteral(" Pseudo elementos "), m_body);
    auto *elementsLayout = new QGridLayout(m_pseudoElementGroup);
    m_pseudoClassGroup = new QGroupBox(QStringLiteral(" Pseudo clases "), m_body);
    auto *classesLayout = new QGridLayout(m_pseudoClassGroup);
    // Every index from kBefore upward goes to the pseudo-element group, so this relies on the
    // pseudo-element indices coming after the pseudo-class ones.
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box] = new QCheckBox(QLatin1String(kPseudoSuffixes[box]),
                                      box >= kBefore ? m_pseudoElementGroup : m_pseudoClassGroup);
    elementsLayout->addWidget(m_pseudo[kBefore], 0, 0);
    elementsLayout->addWidget(m_pseudo[kAfter], 0, 1);
    elementsLayout->addWidget(m_pseudo[kFirstLine], 1, 0);
    elementsLayout->addWidget(m_pseudo[kFirstLetter], 1, 1);
    // box / 2 and box % 2 place the pseudo-class boxes two per grid row, in index order; the ID
    // and lang() lines go on rows 3 and 4 below them.
    for (int box = kFirstChild; box <= kVisited; ++box)
        classesLayout->addWidget(m_pseudo[box], box / 2, box % 2);
    m_idCheck = new QCheckBox(QStringLiteral("ID #"), m_pseudoClassGroup);
    m_idEdit = new QLineEdit(m_pseudoClassGroup);
    m_langCheck = new QCheckBox(QStringLiteral("lang()"), m_pseudoClassGroup);
    m_langEdit = new QLineEdit(m_pseudoClassGroup);
    m_langEdit->setMaxLength(kLangMaxLength);
    // Sized to about three wide letters plus room for the frame, enough to show the two allowed
    // characters.
    m_langEdit->setFixedWidth(m_langEdit->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    classesLayout->addWidget(m_idCheck, 3, 0);
    classesLayout->addWidget(m_idEdit, 3, 1);
    classesLayout->addWidget(m_langCheck, 4, 0);
    classesLayout->addWidget(m_langEdit, 4, 1, Qt::AlignLeft);
    auto *pseudoColumn = new QVBoxLayout;
    pseudoColumn->addWidget(m_pseudoElementGroup);
    pseudoColumn->addWidget(m_pseudoClassGroup);
    pseudoColumn->addStretch(1);
    layout->addLayout(pseudoColumn, 1, 1);
}

void TfrmAdvSelector::buildRowGroup(QGridLayout *layout)
{
    // Attribute conditions and classes: the list, or the editor of one row.
    m_rowGroup = new QGroupBox(QStringLiteral(" Atributos y Clases "), m_body);
    auto *attributesLayout = new QVBoxLayout(m_rowGroup);
    m_rowPages = new QStackedWidget(m_rowGroup);
    attributesLayout->addWidget(m_rowPages);
    layout->addWidget(m_rowGroup, 1, 2);
    // Column 2 takes all extra width, so the attribute list grows with the dialog.
    layout->setColumnStretch(2, 1);

    m_rowListPage = new QWidget(m_rowPages);
    auto *listLayout = new QHBoxLayout(m_rowListPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_rowList = new QListWidget(m_rowListPage);
    m_rowList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter gives the row list its Delete and Insert keys (see eventFilter).
    m_rowList->installEventFilter(this);
    auto *rowButtons = new QVBoxLayout;
    m_addRowButton = new QPushButton(QStringLiteral("Agregar"), m_rowListPage);
    m_editRowButton = new QPushButton(QStringLiteral("Editar"), m_rowListPage);
    m_deleteRowButton = new QPushButton(QStringLiteral("Eliminar"), m_rowListPage);
    rowButtons->addWidget(m_addRowButton);
    rowButtons->addWidget(m_editRowButton);
    rowButtons->addWidget(m_deleteRowButton);
    rowButtons->addStretch(1);
    listLayout->addWidget(m_rowList, 1);
    listLayout->addLayout(rowButtons);
    // Added first, so it is page 0, kDefaultPage.
    m_rowPages->addWidget(m_rowListPage);

    m_rowEditorPage = new QWidget(m_rowPages);
    auto *editorLayout = new QGridLayout(m_rowEditorPage);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_attributeRadio = new QRadioButton(QStringLiteral("Atributo"), m_rowEditorPage);
    m_classRadio = new QRadioButton(QStringLiteral("Clase"), m_rowEditorPage);
    // The group makes the two radio buttons exclusive: a row is either an attribute or a class.
    auto *kinds = new QButtonGroup(m_rowEditorPage);
    kinds->addButton(m_attributeRadio);
    kinds->addButton(m_classRadio);
    m_attributeBox = new QComboBox(m_rowEditorPage);
    m_attributeBox->setEditable(true);
    // A typed attribute name is not added to the list; the list always offers just id, name and
    // value.
    m_attributeBox->setInsertPolicy(QComboBox::NoInsert);
    m_attributeBox->addItems({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")});
    m_operatorBox = new QComboBox(m_rowEditorPage);
    m_operatorBox->setMinimumContentsLength(2);
    // Operator index 0 is the default: showRowEditor() resets to it, and editRow() falls back to
    // it.
    for (const char *op : kAttributeOperators)
        m_operatorBox->addItem(QLatin1String(op));
    m_valueEdit = new QLineEdit(m_rowEditorPage);
    m_classEdit = new QLineEdit(m_rowEditorPage);
    m_rowOkButton = new QPushButton(QStringLiteral("Aceptar"), m_rowEditorPage);
    m_rowCancelButton = new QPushButton(QStringLiteral("Cancelar"), m_rowEditorPage);
    auto *attributeLine = new QHBoxLayout;
    attributeLine->addWidget(m_attributeBox, 2);
    attributeLine->addWidget(m_operatorBox, 0);
    attributeLine->addWidget(m_valueEdit, 2);
    auto *editorButtons = new QHBoxLayout;
    editorButtons->addStretch(1);
    editorButtons->addWidget(m_rowOkButton);
    editorButtons->addWidget(m_rowCancelButton);
    // The fields sit indented under their radio buttons.
    attributeLine->setContentsMargins(22, 0, 0, 6);
    auto *classLine = new QHBoxLayout;
    classLine->setContentsMargins(22, 0, 0, 0);
    classLine->addWidget(m_classEdit);
    editorLayout->addWidget(m_attributeRadio, 0, 0);
    editorLayout->addLayout(attributeLine, 1, 0);
    editorLayout->addWidget(m_classRadio, 2, 0);
    editorLayout->addLayout(classLine, 3, 0);
    editorLayout->setRowStretch(4, 1);
    editorLayout->addLayout(editorButtons, 5, 0);
    // Added second, so it is page 1, kRowEditorPage.
    m_rowPages->addWidget(m_rowEditorPage);
}

void TfrmAdvSelector::buildButtonBar()
{
    m_buttonBar = new QWidget(this);
    m_buttonBar->setFixedHeight(kButtonBarHeight);
    auto *barLayout = new QHBoxLayout(m_buttonBar);
    barLayout->setContentsMargins(10, 4, 10, 8);
    m_helpButton = new QPushButton(QStringLiteral("?"), m_buttonBar);
    QFont helpFont = m_helpButton->font();
    helpFont.setBold(true);
    m_helpButton->setFont(helpFont);
    m_helpButton->setToolTip(QStringLiteral("Ayuda"));
    // The width comes from the button's height, which makes the "?" button roughly square.
    m_helpButton->setFixedWidth(m_helpButton->sizeHint().height() + 4);
    // With auto-default off, Enter pressed while the help button has focus still goes to OK, the
    // default button.
    m_helpButton->setAutoDefault(false);
    m_okButton = new QPushButton(QStringLiteral("Aceptar"), m_buttonBar);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancelar"), m_buttonBar);
    barLayout->addWidget(m_helpButton);
    barLayout->addStretch(1);
    barLayout->addWidget(m_okButton);
    barLayout->addWidget(m_cancelButton);
}

void TfrmAdvSelector::connectControls()
{
    // Every change of a control writes the selector again; reading a text
    // into the controls does not.
    connect(m_elementList, &QListWidget::itemSelectionChanged, this, &TfrmAdvSelector::controlChanged);
    for (QCheckBox *box : m_pseudo)
        connect(box, &QCheckBox::toggled, this, &TfrmAdvSelector::controlChanged);
    connect(m_idCheck, &QCheckBox::toggled, this, &TfrmAdvSelector::controlChanged);
    connect(m_langCheck, &QCheckBox::toggled, this, &TfrmAdvSelector::controlChanged);
    connect(m_idEdit, &QLineEdit::textChanged, this, &TfrmAdvSelector::controlChanged);
    connect(m_langEdit, &QLineEdit::textChanged, this, &TfrmAdvSelector::controlChanged);
    // Selecting a row only changes which buttons are enabled; it does not change the selector
    // text.
    connect(m_rowList, &QListWidget::itemSelectionChanged, this, &TfrmAdvSelector::updateEnabled);
    connect(m_rowList, &QListWidget::itemDoubleClicked, this, &TfrmAdvSelector::editRow);
    connect(m_attributeRadio, &QRadioButton::toggled, this, &TfrmAdvSelector::updateEnabled);

    connect(m_addRowButton, &QPushButton::clicked, this, &TfrmAdvSelector::addRow);
    connect(m_editRowButton, &QPushButton::clicked, this, &TfrmAdvSelector::editRow);
    connect(m_deleteRowButton, &QPushButton::clicked, this, &TfrmAdvSelector::deleteRow);
    connect(m_rowOkButton, &QPushButton::clicked, this, &TfrmAdvSelector::acceptRow);
    connect(m_rowCancelButton, &QPushButton::clicked, this, &TfrmAdvSelector::cancelRow);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { m_questions.help(QLatin1String(kHelpTopic)); });
}

void TfrmAdvSelector::nameObjects()
{
    // Each entry is dereferenced, so this must run after buildControls() has created every
    // control.
    const std::pair<QObject *, const char *> names[] = {
        {this, "frmAdvSelector"},
        {m_body, "pnlBody"},
        {m_selectorLabel, "lbSelect"},
        {m_selectorBox, "select"},
        {m_elementLabel, "lbApplies"},
        {m_elementList, "lbcls"},
        {m_pseudoElementGroup, "grpPseudoElements"},
        {m_pseudoClassGroup, "grpPseudoClasses"},
        {m_idCheck, "chkId"},
        {m_idEdit, "id"},
        {m_langCheck, "chkLang"},
        {m_langEdit, "lng"},
        {m_rowGroup, "grpAttributes"},
        {m_rowPages, "nbAttCls"},
        {m_rowListPage, "Default"},
        {m_rowList, "lbAttCls"},
        {m_addRowButton, "btnAddRow"},
        {m_editRowButton, "btnEditRow"},
        {m_deleteRowButton, "btnDeleteRow"},
        {m_rowEditorPage, "ClassEdit"},
        {m_attributeRadio, "rbAttr"},
        {m_classRadio, "rbClass"},
        {m_attributeBox, "cbattr"},
        {m_operatorBox, "cbeq"},
        {m_valueEdit, "attval"},
        {m_classEdit, "txcls"},
        {m_rowOkButton, "btnRowOk"},
        {m_rowCancelButton, "btnRowCancel"},
        {m_buttonBar, "pnlButtons"},
        {m_helpButton, "btnHelp"},
        {m_okButton, "btnOk"},
        {m_cancelButton, "btnCancel"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    // The pseudo check boxes take theirs from a table in their fixed order.
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box]->setObjectName(QLatin1String(kPseudoBoxNames[box]));
}

// setText() only fills the box. The controls are read from it on the next program-driven show,
// through parse().
QString TfrmAdvSelector::text() const { return m_selectorBox->text(); }

void TfrmAdvSelector::setText(const QString &text) { m_selectorBox->setText(text); }

// Collects the controls into an AdvancedSelector. The element is empty when no type is selected,
// and otherwise it is the first selected item. Rows keep their list order.
AdvancedSelector TfrmAdvSelector::controls() const
{
    AdvancedSelector state;
    const QList<QListWidgetItem *> chosen = m_elementList->selectedItems();
    if (!chosen.isEmpty())
        state.element = chosen.constFirst()->text();
    for (int row = 0; row < m_rowList->count(); ++row)
        state.rows.append(m_rowList->item(row)->text());
    for (int box = 0; box < kPseudoBoxCount; ++box)
        state.pseudo[box] = m_pseudo[box]->isChecked();
    state.hasId = m_idCheck->isChecked();
    state.id = m_idEdit->text();
    state.hasLang = m_langCheck->isChecked();
    state.lang = m_langEdit->text();
    return state;
}

// An empty or unknown element clears the selection and scrolls the list to the top. Selection
// changes and check toggles made here emit the connected signals, so while parse() runs they only
// update which controls are enabled.
void TfrmAdvSelector::setControls(const AdvancedSelector &state)
{
    const int element = int(elementTypes().indexOf(state.element));
    if (state.element.isEmpty() || element < 0) {
        m_elementList->clearSelection();
        m_elementList->setCurrentRow(-1);
        m_elementList->scrollToTop();
    } else {
        m_elementList->setCurrentRow(element);
        m_elementList->scrollToItem(m_elementList->item(element), QAbstractItemView::PositionAtCenter);
    }
    m_rowList->clear();
    m_rowList->addItems(state.rows);
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box]->setChecked(state.pseudo[box]);
    m_idCheck->setChecked(state.hasId);
    m_idEdit->setText(state.id);
    m_langCheck->setChecked(state.hasLang);
    m_langEdit->setText(state.lang);
    updateEnabled();
}

void TfrmAdvSelector::parse()
{
    // The flag stops controlChanged() from rewriting the box while setControls() fills the
    // controls one by one. Without it, the first changed control would regenerate the text from
    // half-updated controls and overwrite the text being read. The current controls() state is
    // passed in with the text.
    m_parsing = true;
    setControls(AdvancedSelector::parse(m_selectorBox->text(), controls()));
    m_parsing = false;
}

// The box's own textChanged signal is not connected, so writing to it does not loop back here.
void TfrmAdvSelector::rgenerate() { m_selectorBox->setText(controls().rgenerate()); }

void TfrmAdvSelector::controlChanged()
{
    // Enabled states are updated even while parsing; only the regeneration is skipped.
    updateEnabled();
    if (!m_parsing)
        rgenerate();
}

void TfrmAdvSelector::updateEnabled()
{
    // Takes a snapshot of all ticks first, so pseudoBoxEnabled() can decide each box from the
    // whole set.
    PseudoTicks ticked{};
    for (int box = 0; box < kPseudoBoxCount; ++box)
        ticked[box] = m_pseudo[box]->isChecked();
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box]->setEnabled(pseudoBoxEnabled(ticked, box));
    m_idEdit->setEnabled(m_idCheck->isChecked());
    m_langEdit->setEnabled(m_langCheck->isChecked());

    // Edit and Delete need a selected row.
    const bool rowChosen = !m_rowList->selectedItems().isEmpty();
    m_editRowButton->setEnabled(rowChosen);
    m_deleteRowButton->setEnabled(rowChosen);

    // Only the fields for the chosen kind of row can be edited: the name, operator and value for
    // an attribute, the class name for a class.
    const bool attribute = m_attributeRadio->isChecked();
    m_attributeBox->setEnabled(attribute);
    m_operatorBox->setEnabled(attribute);
    m_valueEdit->setEnabled(attribute);
    m_classEdit->setEnabled(!attribute);
}

bool TfrmAdvSelector::rowEditorShown() const { return m_rowPages->currentIndex() == kRowEditorPage; }

// Every opening starts from empty fields, the first operator and the attribute kind.
// `m_rowEditorEditing` tells acceptRow() whether to replace the selected row or to append a new
// one.
void TfrmAdvSelector::showRowEditor(bool editing)
{
    m_rowEditorEditing = editing;
    m_attributeBox->setEditText(QString());
    m_valueEdit->clear();
    m_classEdit->clear();
    m_operatorBox->setCurrentIndex(0);
    m_attributeRadio->setChecked(true);
    m_rowPages->setCurrentIndex(kRowEditorPage);
}

void TfrmAdvSelector::addRow()
{
    showRowEditor(false);
    // Needed explicitly: when the attribute radio is already checked, setChecked() emits no
    // toggled signal, so updateEnabled() would not run.
    updateEnabled();
    m_attributeBox->setFocus();
}

void TfrmAdvSelector::editRow()
{
    const QList<QListWidgetItem *> chosen = m_rowList->selectedItems();
    // With no selected row, Editar and double-click do nothing.
    if (chosen.isEmpty())
        return;
    showRowEditor(true);
    const AttributeRow row = AttributeRow::read(chosen.constFirst()->text());
    if (row.isClass) {
        m_classRadio->setChecked(true);
        m_classEdit->setText(row.className);
    } else {
        m_attributeBox->setEditText(row.name);
        // An operator that is not in the list gives -1, which std::max turns into 0, the first
        // operator.
        m_operatorBox->setCurrentIndex(std::max(0, m_operatorBox->findText(row.op)));
        m_valueEdit->setText(row.value);
    }
    updateEnabled();
    if (row.isClass)
        m_classEdit->setFocus();
    else
        m_attributeBox->setFocus();
}

// Builds a row from the editor fields. build() returns no value when the fields give no row, and
// then the editor closes without changing the list.
void TfrmAdvSelector::acceptRow()
{
    AttributeRow edit;
    edit.isClass = m_classRadio->isChecked();
    edit.className = m_classEdit->text();
    edit.name = m_attributeBox->currentText();
    edit.op = m_operatorBox->currentText();
    edit.value = m_valueEdit->text();
    const std::optional<QString> row = edit.build();
    // The page is switched back before any check, so every path, valid or not, closes the editor.
    m_rowPages->setCurrentIndex(kDefaultPage);
    m_rowList->setFocus();
    if (!row)
        return;
    if (!m_rowEditorEditing) {
        m_rowList->addItem(*row);
        // A new row goes to the end of the list and becomes the selected row.
        selectRow(m_rowList->count() - 1);
    } else {
        const QList<QListWidgetItem *> chosen = m_rowList->selectedItems();
        // If the selection was lost while editing, nothing is replaced and the text is not
        // regenerated.
        if (chosen.isEmpty())
            return;
        chosen.constFirst()->setText(*row);
    }
    // Changes to the row list do not emit controlChanged(), so the selector text is rewritten
    // here.
    rgenerate();
}

void TfrmAdvSelector::cancelRow()
{
    m_rowPages->setCurrentIndex(kDefaultPage);
    m_rowList->setFocus();
}

void TfrmAdvSelector::deleteRow()
{
    const QList<QListWidgetItem *> chosen = m_rowList->selectedItems();
    if (chosen.isEmpty())
        return;
    // The row is removed only when the user answers Yes to the warning; the text is regenerated
    // either way.
    if (m_questions.ask(QStringLiteral("ConfirmDeleteItem"), kIconWarning, kButtonYes, kButtonNo, kButtonHidden) ==
        kResultYes) {
        // takeItem() gives up ownership of the item, so it is deleted here.
        delete m_rowList->takeItem(m_rowList->row(chosen.constFirst()));
        m_rowList->clearSelection();
        updateEnabled();
    }
    rgenerate();
}

void TfrmAdvSelector::selectRow(int row)
{
    m_rowList->setCurrentRow(row);
    updateEnabled();
}

void TfrmAdvSelector::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system are skipped, so only a show called by the program
    // resets the page and reads the box again.
    if (event->spontaneous())
        return;
    m_rowPages->setCurrentIndex(kDefaultPage);
    parse();
    // Typing a tag name's first letters in the element list picks it.
    m_elementList->setFocus();
}

void TfrmAdvSelector::keyPressEvent(QKeyEvent *event)
{
    // While the row editor is up, Enter and Escape answer it, not the
    // dialog.
    if (rowEditorShown() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (isEnterKey(event->key())) {
            acceptRow();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            cancelRow();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool TfrmAdvSelector::eventFilter(QObject *watched, QEvent *event)
{
    // Only Delete and Insert without modifiers are handled, and returning true keeps the list from
    // handling them as well.
    if (watched == m_rowList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            deleteRow();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            addRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
