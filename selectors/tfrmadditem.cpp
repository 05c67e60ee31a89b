/*
 * Implements the new selector dialog: tag, name and advanced pages in a tab widget with hidden
 * tabs, above one shared button bar. The name box holds the dialog's result. The tag box mirrors
 * it and writes into it, and the advanced page rebuilds it from m_parts after every add, edit,
 * delete or combinator change, each part being made in the separate TfrmAdvSelector dialog through
 * runBuilder. The caller sets the text, then calls prepare, then shows the dialog and reads text()
 * after it is accepted. confirm decides whether the typed text is filtered or the given text is
 * returned.
 */
#include "selectors/tfrmadditem.h"

#include "selectors/tfrmadvselector.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace velmora {

namespace {

constexpr const char *kHint = "Escriba el nombre del elemento: ";

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Shows the stored combinators readably: the descendant blank as the word
// of its menu item, in italics, the others as their sign in bold; the last
// row's combinator, which the selector does not use, greyed.
class CombinatorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Runs for every painted row and swaps the stored text for a label: " > " shows as a bold ">",
    // and the descendant " " as an italic "espacio".
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString sign = index.data().toString().trimmed();
        if (sign.isEmpty()) {
            option->text = QStringLiteral("espacio");
            option->font.setItalic(true);
        } else {
            option->text = sign;
            option->font.setBold(true);
        }
        option->displayAlignment = Qt::AlignCenter;
        // The last row's combinator is greyed because rgen never writes it.
        if (index.row() + 1 == index.model()->rowCount(index.parent()))
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }
};

} // namespace

TfrmAddItem::TfrmAddItem(Questions &questions, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_lookup(orNameLookup(std::move(lookup)))
    , m_questions(questions)
    , m_builder(std::make_unique<TfrmAdvSelector>(questions, m_lookup))
{
    setWindowTitle(QStringLiteral("Nombre"));
    setModal(true);

    // After each show the guard runs for kKeyGuardMs. While it runs, a release of Enter or Escape
    // in the typing boxes does nothing.
    m_keyGuardTimer = new QTimer(this);
    m_keyGuardTimer->setInterval(kKeyGuardMs);
    m_keyGuardTimer->setSingleShot(true);

    buildControls();
    nameObjects();
    // The dialog starts on the name page; callers choose the page again through prepare.
    prepare(kModeName);
}

TfrmAddItem::~TfrmAddItem() = default;

void TfrmAddItem::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // One page per mode, tabs hidden.
    m_pages = new QTabWidget(this);
    m_pages->setDocumentMode(true);
    m_pages->tabBar()->hide();
    // The order in which the tabs are added fixes each page's index as mode - 1: tag 0, name 1,
    // advanced 2. mode() and the size table in fitToPage depend on this order.
    m_pages->addTab(buildTagPanel(), QStringLiteral("TAGS"));
    m_pages->addTab(buildNamePanel(), QStringLiteral("IDS"));
    m_pages->addTab(buildAdvancedPanel(), QStringLiteral("ADVS"));
    root->addWidget(m_pages, 1);
    root->addWidget(buildButtonBar());

    // textChanged also fires when code sets the text, so the tag box follows whatever writes the
    // name box. textEdited fires only when the user types, and marks the text as edited.
    connect(m_nameBox, &QLineEdit::textChanged, this, &TfrmAddItem::nameChanged);
    connect(m_nameBox, &QLineEdit::textEdited, this, [this] { m_userEdited = true; });
    // Completion runs on textEdited only, so the setText in nameChanged never starts a completion.
    connect(m_tagBox->lineEdit(), &QLineEdit::textEdited, this, &TfrmAddItem::tagTextEdited);
    connect(m_tagBox, &QComboBox::textActivated, this, &TfrmAddItem::tagChosen);
    // Enter and Escape in these boxes are handled in eventFilter, on key release.
    for (QObject *box : {static_cast<QObject *>(m_nameBox), static_cast<QObject *>(m_tagBox),
                         static_cast<QObject *>(m_tagBox->lineEdit())})
        box->installEventFilter(this);
}

QWidget *TfrmAddItem::buildTagPanel()
{
    m_tagPanel = new QWidget;
    auto *layout = new QVBoxLayout(m_tagPanel);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->setSpacing(4);
    m_tagHint = new QLabel(QLatin1String(kHint), m_tagPanel);
    m_tagBox = new QComboBox(m_tagPanel);
    m_tagBox->setEditable(true);
    // Typed text is never added to the list as an item.
    m_tagBox->setInsertPolicy(QComboBox::NoInsert);
    // The box completes by its own rule; Qt's inline completer would fight it.
    m_tagBox->setCompleter(nullptr);
    m_tagBox->setMaxVisibleItems(16);
    m_tagBox->addItems(tagNames());
    m_tagBox->setCurrentIndex(-1);
    m_tagHint->setBuddy(m_tagBox);
    layout->addWidget(m_tagHint);
    layout->addWidget(m_tagBox);
    layout->addStretch(1);
    return m_tagPanel;
}

QWidget *TfrmAddItem::buildNamePanel()
{
    m_namePanel = new QWidget;
    auto *layout = new QVBoxLayout(m_namePanel);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->setSpacing(4);
    m_nameHint = new QLabel(QLatin1String(kHint), m_namePanel);
    m_nameBox = new QLineEdit(m_namePanel);
    m_nameHint->setBuddy(m_nameBox);
    layout->addWidget(m_nameHint);
    layout->addWidget(m_nameBox);
    layout->addStretch(1);
    return m_namePanel;
}

QWidget *TfrmAddItem::buildAdvancedPanel()
{
    auto *panel = new QWidget;
    m_advancedPanel = panel;
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(10, 8, 10, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);

    m_partsLabel = new QLabel(QStringLiteral("Selector"), panel);
    m_combinatorLabel = new QLabel(QStringLiteral("Separator"), panel);
    m_partList = new QListWidget(panel);
    m_combinatorList = new QListWidget(panel);
    m_combinatorList->setFixedWidth(64);
    m_combinatorList->setItemDelegate(new CombinatorDelegate(m_combinatorList));
    // The scroll bar is hidden here; the part list's bar moves both lists through the connections
    // below.
    m_combinatorList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QListWidget *list : {m_partList, m_combinatorList}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->installEventFilter(this);
    }
    m_partsLabel->setBuddy(m_partList);
    m_combinatorLabel->setBuddy(m_combinatorList);

    m_addButton = new QPushButton(QStringLiteral("Agregar"), panel);
    m_editButton = new QPushButton(QStringLiteral("Editar"), panel);
    m_deleteButton = new QPushButton(QStringLiteral("Eliminar"), panel);
    m_combinatorButton = new QPushButton(QStringLiteral("Separador"), panel);
    m_combinatorMenu = new QMenu(m_combinatorButton);
    // Each action captures its choice index, so chooseCombinator reads the same row of
    // kCombinatorChoices that supplied the action's caption.
    for (size_t i = 0; i < kCombinatorChoices.size(); ++i) {
        QAction *action = m_combinatorMenu->addAction(QString::fromUtf8(kCombinatorChoices[i].menuText));
        connect(action, &QAction::triggered, this, [this, i] { chooseCombinator(int(i)); });
        m_combinatorActions[i] = action;
    }
    m_combinatorButton->setMenu(m_combinatorMenu);
    // The items are enabled again each time the menu opens, based on the selected part.
    connect(m_combinatorMenu, &QMenu::aboutToShow, this, &TfrmAddItem::updateCombinatorMenu);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton *button : {m_addButton, m_editButton, m_deleteButton, m_combinatorButton}) {
        // With autoDefault off, a focused button does not become the default, so Enter still
        // belongs to "Aceptar".
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    layout->addWidget(m_partsLabel, 0, 0);
    layout->addWidget(m_combinatorLabel, 0, 1);
    layout->addWidget(m_partList, 1, 0);
    layout->addWidget(m_combinatorList, 1, 1);
    layout->addLayout(buttons, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(m_addButton, &QPushButton::clicked, this, &TfrmAddItem::addPart);
    connect(m_editButton, &QPushButton::clicked, this, &TfrmAddItem::editPart);
    connect(m_deleteButton, &QPushButton::clicked, this, &TfrmAddItem::deletePart);
    connect(m_partList, &QListWidget::currentRowChanged, this, [this](int row) { partRowChanged(m_partList, row); });
    connect(m_combinatorList, &QListWidget::currentRowChanged, this,
            [this](int row) { partRowChanged(m_combinatorList, row); });
    connect(m_partList, &QListWidget::itemSelectionChanged, this, &TfrmAddItem::updatePartButtons);
    connect(m_partList, &QListWidget::itemDoubleClicked, this, &TfrmAddItem::editPart);
    // The two lists scroll together, row beside row.
    connect(m_partList->verticalScrollBar(), &QScrollBar::valueChanged, m_combinatorList->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_combinatorList->verticalScrollBar(), &QScrollBar::valueChanged, m_partList->verticalScrollBar(),
            &QScrollBar::setValue);
    return panel;
}

QWidget *TfrmAddItem::buildButtonBar()
{
    m_buttonBar = new QWidget(this);
    m_buttonBar->setFixedHeight(kButtonBarHeight);
    auto *layout = new QHBoxLayout(m_buttonBar);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(5);
    m_okButton = new QPushButton(QStringLiteral("Aceptar"), m_buttonBar);
    m_cancelButton = new QPushButton(QStringLiteral("Cancelar"), m_buttonBar);
    m_advancedButton = new QPushButton(QStringLiteral("Avanzado >"), m_buttonBar);
    m_helpButton = new QPushButton(QStringLiteral("?"), m_buttonBar);
    QFont helpFont = m_helpButton->font();
    helpFont.setBold(true);
    m_helpButton->setFont(helpFont);
    m_helpButton->setToolTip(QStringLiteral("Ayuda"));
    m_helpButton->setFixedWidth(m_helpButton->sizeHint().height() + 4);
    m_okButton->setDefault(true);
    for (QPushButton *button : {m_cancelButton, m_advancedButton, m_helpButton})
        button->setAutoDefault(false);
    // "Avanzado >" with the help button to its right; hiding it moves the
    // help button into its place.
    layout->addWidget(m_advancedButton);
    layout->addWidget(m_helpButton);
    layout->addStretch(1);
    layout->addWidget(m_okButton);
    layout->addWidget(m_cancelButton);

    // The OK button confirms as if from the name box, so the name box's text is used.
    connect(m_okButton, &QPushButton::clicked, this, [this] { confirm(false); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_advancedButton, &QPushButton::clicked, this, &TfrmAddItem::switchToAdvanced);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { m_questions.help(QLatin1String(kHelpTopic)); });
    return m_buttonBar;
}

void TfrmAddItem::nameObjects()
{
    // Each of these controls is created in buildControls, so nameObjects has to run after it, as
    // the constructor does.
    const std::pair<QObject *, const char *> names[] = {
        {this, "frmAddItem"},          {m_keyGuardTimer, "tmr2"},     {m_pages, "pgMain"},
        {m_tagPanel, "pnlTG"},         {m_tagHint, "lbHint"},         {m_tagBox, "Edit2"},
        {m_namePanel, "pnlID"},        {m_nameHint, "lbHintID"},      {m_nameBox, "Edit1"},
        {m_advancedPanel, "pnlAdvs"},  {m_partsLabel, "lbSelector"},  {m_combinatorLabel, "lbSeparator"},
        {m_partList, "lbadv"},         {m_combinatorList, "lbConn"},  {m_addButton, "btnAdd"},
        {m_editButton, "btnEdit"},     {m_deleteButton, "btnDelete"}, {m_combinatorButton, "btnSeparator"},
        {m_combinatorMenu, "pmConn"},  {m_buttonBar, "pnlButtons"},   {m_okButton, "btnOk"},
        {m_cancelButton, "btnCancel"}, {m_advancedButton, "btnAdv"},  {m_helpButton, "btnHelp"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    // The combinator menu's items take their names from the same table as
    // their captions.
    for (size_t i = 0; i < kCombinatorChoices.size(); ++i)
        m_combinatorActions[i]->setObjectName(QLatin1String(kCombinatorChoices[i].objectName));
}

// --- Modes ------------------------------------------------------------------

void TfrmAddItem::prepare(int mode, NameFilter filter)
{
    // Modes out of range are clamped: 0 gives the tag page and 7 the advanced page.
    mode = std::clamp(mode, int(kModeTag), int(kModeAdvanced));
    // The text set before prepare becomes the given text. confirm returns it unchanged when the
    // user has not edited it.
    m_givenText = m_nameBox->text();
    m_userEdited = false;
    m_filter = filter;
    // The advanced page has no "Avanzado >" button; hiding the button lets the help button take
    // its place.
    m_advancedButton->setVisible(mode != kModeAdvanced);
    if (mode == kModeAdvanced) {
        // The name box keeps the text as given until the parts change: a
        // selector confirmed without a change comes back as it was written
        // ("h1, h2", not "h1 , h2").
        m_parts = CompoundSelector::split(m_nameBox->text());
        // With -1 no row is selected, so the edit, delete and separator buttons are disabled.
        showParts(-1);
    }
    m_pages->setCurrentIndex(mode - 1);
    fitToPage();
}

int TfrmAddItem::mode() const { return m_pages->currentIndex() + 1; }

void TfrmAddItem::fitToPage()
{
    // Indexed by page, in the order in which the tabs were added.
    static constexpr QSize panels[] = {kTagPanelSize, kNamePanelSize, kAdvancedPanelSize};
    const QSize panel = panels[m_pages->currentIndex()];
    // Never smaller than the controls need, for large fonts.
    const QSize needed = m_pages->currentWidget()->minimumSizeHint();
    const int barWidth = m_buttonBar->minimumSizeHint().width();
    // The width is the largest of the page's fixed width, its controls' minimum and the button
    // bar's minimum. The height adds the fixed bar height to the page height.
    const QSize client(std::max({panel.width(), needed.width(), barWidth}),
                       std::max(panel.height(), needed.height()) + kButtonBarHeight);
    setFixedSize(client);

    // Centres the dialog on the parent's screen, else on its own, else on the primary screen. With
    // no screen at all, the size is still set but the dialog is not moved.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Once the dialog is visible its frame is counted, so the whole window, title bar included, is
    // centred.
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    // For a 1920x1080 screen at 0,0 and a 400x200 window, the dialog moves to 760, 440.
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TfrmAddItem::switchToAdvanced()
{
    // prepare splits the name box's current text into parts, so text typed on the name page
    // becomes the first part, e.g. "main".
    prepare(kModeAdvanced);
    focusPage();
}

void TfrmAddItem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as restoring a minimised window, return here, so they neither
    // restart the guard nor move the focus.
    if (event->spontaneous())
        return;
    // Any key pressed before this show is forgotten, so its release cannot confirm or cancel the
    // dialog.
    m_pressedKey = 0;
    m_keyGuardTimer->start();
    focusPage();
}

void TfrmAddItem::focusPage()
{
    switch (mode()) {
    case kModeTag:
        m_tagBox->setFocus();
        m_tagBox->lineEdit()->selectAll();
        break;
    case kModeName:
        m_nameBox->setFocus();
        m_nameBox->selectAll();
        break;
    default:
        // With no parts the focus goes to "Agregar", so the first part can be added at once.
        if (m_parts.isEmpty())
            m_addButton->setFocus();
        else
            m_partList->setFocus();
        break;
    }
}

QString TfrmAddItem::text() const { return m_nameBox->text(); }

// The change goes through the name box's textChanged, so the tag box follows it, but the text is
// not marked as edited.
void TfrmAddItem::setText(const QString &text) { m_nameBox->setText(text); }

// --- Name and tag boxes -----------------------------------------------------

void TfrmAddItem::nameChanged(const QString &text)
{
    // The tag box shows the name box's text, without completing it.
    QLineEdit *box = m_tagBox->lineEdit();
    // m_tagText keeps the last text shown, which tagTextEdited compares against the new text.
    m_tagText = text;
    if (box->text() == text)
        return;
    const int cursor = box->cursorPosition();
    // The caret is restored only when the length is unchanged; otherwise setText leaves it at the
    // end.
    const bool sameLength = box->text().size() == text.size();
    box->setText(text);
    if (sameLength)
        box->setCursorPosition(cursor);
}

void TfrmAddItem::tagTextEdited(const QString &text)
{
    m_userEdited = true;
    QLineEdit *box = m_tagBox->lineEdit();
    Completion completion;
    completion.text = text;
    // When isDeletion holds for the old and new text, nothing is completed and the typed text is
    // only put in upper case.
    if (!isDeletion(m_tagText, text))
        completion = completeTagName(text);

    const QString shown = completion.text.toUpper();
    if (box->text() != shown) {
        const int cursor = box->cursorPosition();
        box->setText(shown);
        if (!completion.completed && shown.size() == text.size())
            box->setCursorPosition(cursor);
    }
    // The caret stays after the typed part; the added letters are selected.
    if (completion.completed)
        box->setSelection(completion.selectionStart + completion.selectionLength, -completion.selectionLength);
    m_tagText = shown;
    // Setting the name box fires nameChanged, which finds the tag box already equal and returns.
    m_nameBox->setText(shown);
}

void TfrmAddItem::tagChosen(const QString &text)
{
    m_userEdited = true;
    // Writing the chosen tag into the name box also mirrors it back into the tag box.
    m_nameBox->setText(text.toUpper());
}

bool TfrmAddItem::isTypingBox(QObject *object) const
{
    return object == m_nameBox || object == m_tagBox || object == m_tagBox->lineEdit();
}

void TfrmAddItem::confirm(bool enterInTagBox)
{
    // A text the caller gave and the user left as it was comes back as it
    // was: a rename confirmed without a change must not filter "a:hover"
    // into "ahover".
    if (mode() != kModeAdvanced) {
        // Enter in the tag box reads the tag box's own text, upper-cased. The OK button and Enter
        // in the name box read the name box.
        const QString typed = enterInTagBox ? m_tagBox->currentText().toUpper() : m_nameBox->text();
        // The text counts as unchanged when nothing was edited, or when the edits led back to the
        // given text.
        const bool unchanged = !m_userEdited || typed == m_givenText;
        // With the letters-and-digits filter, tag and name text keeps only ASCII letters and
        // digits; otherwise only the surrounding blanks are removed.
        const QString confirmed =
            m_filter == NameFilter::LettersAndDigits ? confirmedName(mode(), typed) : typed.trimmed();
        m_nameBox->setText(unchanged ? m_givenText : confirmed);
    }
    // On the advanced page the name box is accepted as it stands: the given text, or the text rgen
    // wrote last.
    accept();
}

bool TfrmAddItem::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (keyEvent && isTypingBox(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = isEnterKey(key->key());
        if (enter || key->key() == Qt::Key_Escape) {
            // Both keys act on release, and only when they went down in the
            // box too: not the key that opened the dialog (while the guard
            // runs), nor one that chose from or closed the tag list.
            if (event->type() == QEvent::KeyPress) {
                // Auto-repeated presses are ignored, so holding Enter down does not register a
                // press again.
                if (!key->isAutoRepeat())
                    m_pressedKey = key->key();
            } else if (!key->isAutoRepeat()) {
                const bool pressedHere = m_pressedKey == key->key();
                m_pressedKey = 0;
                // A release that comes while the guard runs is dropped, even when its press was
                // seen.
                if (pressedHere && !m_keyGuardTimer->isActive()) {
                    if (enter)
                        confirm(watched != m_nameBox);
                    else
                        reject();
                }
            }
            // Both the press and the release are consumed, so neither reaches the box or the
            // dialog's default button.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == m_partList) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Acts only without modifiers, so Shift+Delete, Ctrl+Insert and the like go on to the
        // list.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            deletePart();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            addPart();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Advanced page ----------------------------------------------------------

void TfrmAddItem::rgen() { m_nameBox->setText(m_parts.rgen()); }

int TfrmAddItem::selectedPart() const
{
    // The first selected item, or -1 for none; with single selection there is at most one.
    const QList<QListWidgetItem *> chosen = m_partList->selectedItems();
    return chosen.isEmpty() ? -1 : m_partList->row(chosen.constFirst());
}

void TfrmAddItem::selectPart(int row) { m_partList->setCurrentRow(row); }

void TfrmAddItem::showParts(int selectRow)
{
    // m_syncingRows stops partRowChanged from passing the current row back and forth while both
    // lists are refilled.
    m_syncingRows = true;
    m_partList->clear();
    m_combinatorList->clear();
    m_partList->addItems(m_parts.parts());
    m_combinatorList->addItems(m_parts.combinators());
    // Rows out of range, such as -1, leave no row selected.
    if (selectRow >= 0 && selectRow < m_parts.count()) {
        m_partList->setCurrentRow(selectRow);
        m_combinatorList->setCurrentRow(selectRow);
    }
    m_syncingRows = false;
    updatePartButtons();
}

void TfrmAddItem::partRowChanged(QListWidget *from, int row)
{
    if (m_syncingRows)
        return;
    m_syncingRows = true;
    // Keeps both lists on the same row, so clicking a combinator also selects its part.
    QListWidget *other = from == m_partList ? m_combinatorList : m_partList;
    other->setCurrentRow(row);
    m_syncingRows = false;
    updatePartButtons();
}

void TfrmAddItem::updatePartButtons()
{
    // The buttons follow the part list's selection, not its current row.
    const bool chosen = selectedPart() >= 0;
    m_editButton->setEnabled(chosen);
    m_deleteButton->setEnabled(chosen);
    m_combinatorButton->setEnabled(chosen);
}

std::optional<QString> TfrmAddItem::runBuilder(const QString &part)
{
    // One builder is reused for every part; setText loads the part to edit, or an empty text for a
    // new part.
    m_builder->setText(part);
    // Kept above this dialog and centred on it.
    if (QWindow *window = windowHandle()) {
        // winId() creates the builder's native window, so windowHandle() exists before the
        // transient parent is set.
        m_builder->winId();
        m_builder->windowHandle()->setTransientParent(window);
    }
    // A cancelled builder leaves the parts as they were.
    if (m_builder->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_builder->text();
}

void TfrmAddItem::addPart()
{
    const std::optional<QString> part = runBuilder(QString());
    if (!part)
        return;
    // The new part goes last with the descendant combinator. As the last row, that combinator
    // stays unused until another part follows.
    m_parts.append(*part);
    showParts(m_parts.count() - 1);
    // From here on the name box holds the joined parts with their stored spacing, and no longer
    // the given text.
    rgen();
    m_partList->setFocus();
}

void TfrmAddItem::editPart()
{
    const int row = selectedPart();
    if (row < 0)
        return;
    const std::optional<QString> part = runBuilder(m_parts.parts().at(row));
    if (!part)
        return;
    m_parts.replacePart(row, *part);
    showParts(row);
    rgen();
    m_partList->setFocus();
}

void TfrmAddItem::deletePart()
{
    const int row = selectedPart();
    if (row < 0)
        return;
    // The question goes through Questions; any answer other than Yes keeps the part.
    if (m_questions.ask(QStringLiteral("ConfirmDeleteItem"), kIconWarning, kButtonYes, kButtonNo, kButtonHidden) !=
        kResultYes)
        return;
    // The row's combinator is removed with it. When the last row goes, the combinator of the part
    // before it becomes the unused last one.
    m_parts.remove(row);
    // No row stays selected afterwards, so the part buttons are disabled.
    showParts(-1);
    rgen();
}

void TfrmAddItem::updateCombinatorMenu()
{
    const int row = selectedPart();
    // With no selected part every item is enabled; the separator button is disabled then anyway by
    // updatePartButtons.
    const bool onlyGrouping = row >= 0 && allowsOnlyGrouping(m_parts.parts().at(row));
    for (int choice = 0; choice < int(m_combinatorActions.size()); ++choice)
        m_combinatorActions[choice]->setEnabled(!onlyGrouping || choice == kGroupingChoice);
}

void TfrmAddItem::chooseCombinator(int choice)
{
    const int row = selectedPart();
    if (row < 0 || choice < 0 || choice >= int(kCombinatorChoices.size()))
        return;
    // Only the selected row's combinator changes. On the last row the choice is stored but rgen
    // does not write it.
    m_parts.setCombinator(row, QLatin1String(kCombinatorChoices[choice].combinator));
    showParts(row);
    rgen();
}

} // namespace velmora
