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

constexpr int kButtonBarHeight = 37;
constexpr int kLangMaxLength = 2;
constexpr int kDefaultPage = 0;
constexpr int kRowEditorPage = 1;

// Object names of the pseudo check boxes, in the fixed order.
constexpr std::array<const char *, kPseudoBoxCount> kPseudoBoxNames = {
    "chkFirstChild", "chkActive", "chkHover", "chkFocus",       "chkLink",
    "chkVisited",    "chkBefore", "chkAfter", "chkFirstLetter", "chkFirstLine",
};

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QPushButton *makeButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QCheckBox *makeCheck(const QString &caption, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TfrmAdvSelector::TfrmAdvSelector(Questions &questions, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_lookup(orNameLookup(std::move(lookup)))
    , m_questions(questions)
{
    setObjectName(QStringLiteral("frmAdvSelector"));
    setWindowTitle(QStringLiteral("Advanced Selector"));
    setModal(true);
    buildControls();
    updateEnabled();
}

void TfrmAdvSelector::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnlBody"));
    auto *bodyLayout = new QGridLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 6);
    bodyLayout->setHorizontalSpacing(10);
    bodyLayout->setVerticalSpacing(6);
    root->addWidget(body, 1);

    // The selector text, across the top.
    auto *selectLabel = new QLabel(QStringLiteral("Selector"), body);
    selectLabel->setObjectName(QStringLiteral("lbSelect"));
    m_select = new QLineEdit(body);
    m_select->setObjectName(QStringLiteral("select"));
    QFont selectFont = m_select->font();
    selectFont.setBold(true);
    m_select->setFont(selectFont);
    selectLabel->setBuddy(m_select);
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(selectLabel);
    selectRow->addWidget(m_select, 1);
    bodyLayout->addLayout(selectRow, 0, 0, 1, 3);

    // Element types.
    auto *appliesLabel = new QLabel(QStringLiteral("Se aplica a:"), body);
    appliesLabel->setObjectName(QStringLiteral("lbApplies"));
    m_lbcls = new QListWidget(body);
    m_lbcls->setObjectName(QStringLiteral("lbcls"));
    m_lbcls->addItems(elementTypes());
    m_lbcls->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbcls->setFixedWidth(120);
    appliesLabel->setBuddy(m_lbcls);
    auto *typeColumn = new QVBoxLayout;
    typeColumn->setSpacing(3);
    typeColumn->addWidget(appliesLabel);
    typeColumn->addWidget(m_lbcls, 1);
    bodyLayout->addLayout(typeColumn, 1, 0);

    // Pseudo-elements and pseudo-classes.
    auto *elements = new QGroupBox(QStringLiteral(" Pseudo elementos "), body);
    elements->setObjectName(QStringLiteral("grpPseudoElements"));
    auto *elementsLayout = new QGridLayout(elements);
    auto *classes = new QGroupBox(QStringLiteral(" Pseudo clases "), body);
    classes->setObjectName(QStringLiteral("grpPseudoClasses"));
    auto *classesLayout = new QGridLayout(classes);
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box] =
            makeCheck(QLatin1String(kPseudoSuffixes[box]), kPseudoBoxNames[box], box >= kBefore ? elements : classes);
    elementsLayout->addWidget(m_pseudo[kBefore], 0, 0);
    elementsLayout->addWidget(m_pseudo[kAfter], 0, 1);
    elementsLayout->addWidget(m_pseudo[kFirstLine], 1, 0);
    elementsLayout->addWidget(m_pseudo[kFirstLetter], 1, 1);
    for (int box = kFirstChild; box <= kVisited; ++box)
        classesLayout->addWidget(m_pseudo[box], box / 2, box % 2);
    m_chkId = makeCheck(QStringLiteral("ID #"), "chkId", classes);
    m_id = new QLineEdit(classes);
    m_id->setObjectName(QStringLiteral("id"));
    m_chkLang = makeCheck(QStringLiteral("lang()"), "chkLang", classes);
    m_lng = new QLineEdit(classes);
    m_lng->setObjectName(QStringLiteral("lng"));
    m_lng->setMaxLength(kLangMaxLength);
    m_lng->setFixedWidth(m_lng->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    classesLayout->addWidget(m_chkId, 3, 0);
    classesLayout->addWidget(m_id, 3, 1);
    classesLayout->addWidget(m_chkLang, 4, 0);
    classesLayout->addWidget(m_lng, 4, 1, Qt::AlignLeft);
    auto *pseudoColumn = new QVBoxLayout;
    pseudoColumn->addWidget(elements);
    pseudoColumn->addWidget(classes);
    pseudoColumn->addStretch(1);
    bodyLayout->addLayout(pseudoColumn, 1, 1);

    // Attribute conditions and classes: the list, or the editor of one row.
    auto *attributes = new QGroupBox(QStringLiteral(" Atributos y Clases "), body);
    attributes->setObjectName(QStringLiteral("grpAttributes"));
    auto *attributesLayout = new QVBoxLayout(attributes);
    m_notebook = new QStackedWidget(attributes);
    m_notebook->setObjectName(QStringLiteral("nbAttCls"));
    attributesLayout->addWidget(m_notebook);
    bodyLayout->addWidget(attributes, 1, 2);
    bodyLayout->setColumnStretch(2, 1);

    auto *listPage = new QWidget(m_notebook);
    listPage->setObjectName(QStringLiteral("Default"));
    auto *listLayout = new QHBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_lbAttCls = new QListWidget(listPage);
    m_lbAttCls->setObjectName(QStringLiteral("lbAttCls"));
    m_lbAttCls->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbAttCls->installEventFilter(this);
    auto *rowButtons = new QVBoxLayout;
    m_btnAddRow = makeButton(QStringLiteral("Agregar"), "btnAddRow", listPage);
    m_btnEditRow = makeButton(QStringLiteral("Editar"), "btnEditRow", listPage);
    m_btnDeleteRow = makeButton(QStringLiteral("Eliminar"), "btnDeleteRow", listPage);
    rowButtons->addWidget(m_btnAddRow);
    rowButtons->addWidget(m_btnEditRow);
    rowButtons->addWidget(m_btnDeleteRow);
    rowButtons->addStretch(1);
    listLayout->addWidget(m_lbAttCls, 1);
    listLayout->addLayout(rowButtons);
    m_notebook->addWidget(listPage);

    auto *editorPage = new QWidget(m_notebook);
    editorPage->setObjectName(QStringLiteral("ClassEdit"));
    auto *editorLayout = new QGridLayout(editorPage);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_rbAttr = new QRadioButton(QStringLiteral("Atributo"), editorPage);
    m_rbAttr->setObjectName(QStringLiteral("rbAttr"));
    m_rbClass = new QRadioButton(QStringLiteral("Clase"), editorPage);
    m_rbClass->setObjectName(QStringLiteral("rbClass"));
    auto *kinds = new QButtonGroup(editorPage);
    kinds->addButton(m_rbAttr);
    kinds->addButton(m_rbClass);
    m_cbattr = new QComboBox(editorPage);
    m_cbattr->setObjectName(QStringLiteral("cbattr"));
    m_cbattr->setEditable(true);
    m_cbattr->setInsertPolicy(QComboBox::NoInsert);
    m_cbattr->addItems({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")});
    m_cbeq = new QComboBox(editorPage);
    m_cbeq->setObjectName(QStringLiteral("cbeq"));
    m_cbeq->setMinimumContentsLength(2);
    for (const char *op : kAttributeOperators)
        m_cbeq->addItem(QLatin1String(op));
    m_attval = new QLineEdit(editorPage);
    m_attval->setObjectName(QStringLiteral("attval"));
    m_txcls = new QLineEdit(editorPage);
    m_txcls->setObjectName(QStringLiteral("txcls"));
    auto *rowOk = makeButton(QStringLiteral("Aceptar"), "btnRowOk", editorPage);
    auto *rowCancel = makeButton(QStringLiteral("Cancelar"), "btnRowCancel", editorPage);
    auto *attributeLine = new QHBoxLayout;
    attributeLine->addWidget(m_cbattr, 2);
    attributeLine->addWidget(m_cbeq, 0);
    attributeLine->addWidget(m_attval, 2);
    auto *editorButtons = new QHBoxLayout;
    editorButtons->addStretch(1);
    editorButtons->addWidget(rowOk);
    editorButtons->addWidget(rowCancel);
    // The fields sit indented under their radio buttons.
    attributeLine->setContentsMargins(22, 0, 0, 6);
    auto *classLine = new QHBoxLayout;
    classLine->setContentsMargins(22, 0, 0, 0);
    classLine->addWidget(m_txcls);
    editorLayout->addWidget(m_rbAttr, 0, 0);
    editorLayout->addLayout(attributeLine, 1, 0);
    editorLayout->addWidget(m_rbClass, 2, 0);
    editorLayout->addLayout(classLine, 3, 0);
    editorLayout->setRowStretch(4, 1);
    editorLayout->addLayout(editorButtons, 5, 0);
    m_notebook->addWidget(editorPage);

    // Button bar.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlButtons"));
    bar->setFixedHeight(kButtonBarHeight);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(10, 4, 10, 8);
    auto *help = makeButton(QString(), "btnHelp", bar);
    help->setText(QStringLiteral("?"));
    QFont helpFont = help->font();
    helpFont.setBold(true);
    help->setFont(helpFont);
    help->setToolTip(QStringLiteral("Ayuda"));
    help->setFixedWidth(help->sizeHint().height() + 4);
    help->setAutoDefault(false);
    auto *ok = makeButton(QStringLiteral("Aceptar"), "btnOk", bar);
    ok->setDefault(true);
    auto *cancel = makeButton(QStringLiteral("Cancelar"), "btnCancel", bar);
    barLayout->addWidget(help);
    barLayout->addStretch(1);
    barLayout->addWidget(ok);
    barLayout->addWidget(cancel);
    root->addWidget(bar);

    resize(680, 400);

    // Every change of a control writes the selector again; reading a text
    // into the controls does not.
    connect(m_lbcls, &QListWidget::itemSelectionChanged, this, &TfrmAdvSelector::controlChanged);
    for (QCheckBox *box : m_pseudo)
        connect(box, &QCheckBox::toggled, this, &TfrmAdvSelector::controlChanged);
    connect(m_chkId, &QCheckBox::toggled, this, &TfrmAdvSelector::controlChanged);
    connect(m_chkLang, &QCheckBox::toggled, this, &TfrmAdvSelector::controlChanged);
    connect(m_id, &QLineEdit::textChanged, this, &TfrmAdvSelector::controlChanged);
    connect(m_lng, &QLineEdit::textChanged, this, &TfrmAdvSelector::controlChanged);
    connect(m_lbAttCls, &QListWidget::itemSelectionChanged, this, &TfrmAdvSelector::updateEnabled);
    connect(m_lbAttCls, &QListWidget::itemDoubleClicked, this, &TfrmAdvSelector::editRow);
    connect(m_rbAttr, &QRadioButton::toggled, this, &TfrmAdvSelector::updateEnabled);

    connect(m_btnAddRow, &QPushButton::clicked, this, &TfrmAdvSelector::addRow);
    connect(m_btnEditRow, &QPushButton::clicked, this, &TfrmAdvSelector::editRow);
    connect(m_btnDeleteRow, &QPushButton::clicked, this, &TfrmAdvSelector::deleteRow);
    connect(rowOk, &QPushButton::clicked, this, &TfrmAdvSelector::acceptRow);
    connect(rowCancel, &QPushButton::clicked, this, &TfrmAdvSelector::cancelRow);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        m_questions.help(QLatin1String(kHelpTopic));
    });
}

QString TfrmAdvSelector::text() const { return m_select->text(); }

void TfrmAdvSelector::setText(const QString &text) { m_select->setText(text); }

AdvancedSelector TfrmAdvSelector::controls() const
{
    AdvancedSelector state;
    const QList<QListWidgetItem *> chosen = m_lbcls->selectedItems();
    if (!chosen.isEmpty())
        state.element = chosen.constFirst()->text();
    for (int row = 0; row < m_lbAttCls->count(); ++row)
        state.rows.append(m_lbAttCls->item(row)->text());
    for (int box = 0; box < kPseudoBoxCount; ++box)
        state.pseudo[box] = m_pseudo[box]->isChecked();
    state.hasId = m_chkId->isChecked();
    state.id = m_id->text();
    state.hasLang = m_chkLang->isChecked();
    state.lang = m_lng->text();
    return state;
}

void TfrmAdvSelector::setControls(const AdvancedSelector &state)
{
    const int element = int(elementTypes().indexOf(state.element));
    if (state.element.isEmpty() || element < 0) {
        m_lbcls->clearSelection();
        m_lbcls->setCurrentRow(-1);
        m_lbcls->scrollToTop();
    } else {
        m_lbcls->setCurrentRow(element);
        m_lbcls->scrollToItem(m_lbcls->item(element), QAbstractItemView::PositionAtCenter);
    }
    m_lbAttCls->clear();
    m_lbAttCls->addItems(state.rows);
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box]->setChecked(state.pseudo[box]);
    m_chkId->setChecked(state.hasId);
    m_id->setText(state.id);
    m_chkLang->setChecked(state.hasLang);
    m_lng->setText(state.lang);
    updateEnabled();
}

void TfrmAdvSelector::parse()
{
    m_parsing = true;
    setControls(AdvancedSelector::parse(m_select->text(), controls()));
    m_parsing = false;
}

void TfrmAdvSelector::rgenerate() { m_select->setText(controls().rgenerate()); }

void TfrmAdvSelector::controlChanged()
{
    updateEnabled();
    if (!m_parsing)
        rgenerate();
}

void TfrmAdvSelector::updateEnabled()
{
    PseudoTicks ticked{};
    for (int box = 0; box < kPseudoBoxCount; ++box)
        ticked[box] = m_pseudo[box]->isChecked();
    for (int box = 0; box < kPseudoBoxCount; ++box)
        m_pseudo[box]->setEnabled(pseudoBoxEnabled(ticked, box));
    m_id->setEnabled(m_chkId->isChecked());
    m_lng->setEnabled(m_chkLang->isChecked());

    const bool rowChosen = !m_lbAttCls->selectedItems().isEmpty();
    m_btnEditRow->setEnabled(rowChosen);
    m_btnDeleteRow->setEnabled(rowChosen);

    const bool attribute = m_rbAttr->isChecked();
    m_cbattr->setEnabled(attribute);
    m_cbeq->setEnabled(attribute);
    m_attval->setEnabled(attribute);
    m_txcls->setEnabled(!attribute);
}

bool TfrmAdvSelector::rowEditorShown() const { return m_notebook->currentIndex() == kRowEditorPage; }

void TfrmAdvSelector::showRowEditor(bool editing)
{
    m_rowEditorEditing = editing;
    m_cbattr->setEditText(QString());
    m_attval->clear();
    m_txcls->clear();
    m_cbeq->setCurrentIndex(0);
    m_rbAttr->setChecked(true);
    m_notebook->setCurrentIndex(kRowEditorPage);
}

void TfrmAdvSelector::addRow()
{
    showRowEditor(false);
    updateEnabled();
    m_cbattr->setFocus();
}

void TfrmAdvSelector::editRow()
{
    const QList<QListWidgetItem *> chosen = m_lbAttCls->selectedItems();
    if (chosen.isEmpty())
        return;
    showRowEditor(true);
    const AttributeRow row = AttributeRow::read(chosen.constFirst()->text());
    if (row.isClass) {
        m_rbClass->setChecked(true);
        m_txcls->setText(row.className);
    } else {
        m_cbattr->setEditText(row.name);
        m_cbeq->setCurrentIndex(std::max(0, m_cbeq->findText(row.op)));
        m_attval->setText(row.value);
    }
    updateEnabled();
    if (row.isClass)
        m_txcls->setFocus();
    else
        m_cbattr->setFocus();
}

void TfrmAdvSelector::acceptRow()
{
    AttributeRow edit;
    edit.isClass = m_rbClass->isChecked();
    edit.className = m_txcls->text();
    edit.name = m_cbattr->currentText();
    edit.op = m_cbeq->currentText();
    edit.value = m_attval->text();
    const std::optional<QString> row = edit.build();
    m_notebook->setCurrentIndex(kDefaultPage);
    m_lbAttCls->setFocus();
    if (!row)
        return;
    if (!m_rowEditorEditing) {
        m_lbAttCls->addItem(*row);
        selectRow(m_lbAttCls->count() - 1);
    } else {
        const QList<QListWidgetItem *> chosen = m_lbAttCls->selectedItems();
        if (chosen.isEmpty())
            return;
        chosen.constFirst()->setText(*row);
    }
    rgenerate();
}

void TfrmAdvSelector::cancelRow()
{
    m_notebook->setCurrentIndex(kDefaultPage);
    m_lbAttCls->setFocus();
}

void TfrmAdvSelector::deleteRow()
{
    const QList<QListWidgetItem *> chosen = m_lbAttCls->selectedItems();
    if (chosen.isEmpty())
        return;
    if (m_questions.ask(QStringLiteral("ConfirmDeleteItem"), kIconWarning, kButtonYes, kButtonNo, kButtonHidden) == kResultYes) {
        delete m_lbAttCls->takeItem(m_lbAttCls->row(chosen.constFirst()));
        m_lbAttCls->clearSelection();
        updateEnabled();
    }
    rgenerate();
}

void TfrmAdvSelector::selectRow(int row)
{
    m_lbAttCls->setCurrentRow(row);
    updateEnabled();
}

void TfrmAdvSelector::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_notebook->setCurrentIndex(kDefaultPage);
    parse();
    // Typing a tag name's first letters in the element list picks it.
    m_lbcls->setFocus();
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
    if (watched == m_lbAttCls && event->type() == QEvent::KeyPress) {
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
