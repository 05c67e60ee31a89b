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

QPushButton *makeButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Shows the stored combinators readably: the descendant blank as the word
// of its menu item, in italics, the others as their sign in bold; the last
// row's combinator, which the selector does not use, greyed.
class CombinatorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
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
        if (index.row() + 1 == index.model()->rowCount(index.parent()))
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }
};

} // namespace

TfrmAddItem::TfrmAddItem(Questions &questions, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_lookup(orNameLookup(std::move(lookup)))
    , m_questions(questions)
    , m_adv(std::make_unique<TfrmAdvSelector>(questions, m_lookup))
{
    setObjectName(QStringLiteral("frmAddItem"));
    setWindowTitle(QStringLiteral("Nombre"));
    setModal(true);

    m_tmr2 = new QTimer(this);
    m_tmr2->setObjectName(QStringLiteral("tmr2"));
    m_tmr2->setInterval(kKeyGuardMs);
    m_tmr2->setSingleShot(true);

    buildControls();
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
    m_pages->setObjectName(QStringLiteral("pgMain"));
    m_pages->setDocumentMode(true);
    m_pages->tabBar()->hide();
    m_pages->addTab(buildTagPanel(), QStringLiteral("TAGS"));
    m_pages->addTab(buildNamePanel(), QStringLiteral("IDS"));
    m_pages->addTab(buildAdvancedPanel(), QStringLiteral("ADVS"));
    root->addWidget(m_pages, 1);
    root->addWidget(buildButtonBar());

    connect(m_edit1, &QLineEdit::textChanged, this, &TfrmAddItem::nameChanged);
    connect(m_edit1, &QLineEdit::textEdited, this, [this] { m_userEdited = true; });
    connect(m_edit2->lineEdit(), &QLineEdit::textEdited, this, &TfrmAddItem::tagTextEdited);
    connect(m_edit2, &QComboBox::textActivated, this, &TfrmAddItem::tagChosen);
    for (QObject *box : {static_cast<QObject *>(m_edit1), static_cast<QObject *>(m_edit2),
                         static_cast<QObject *>(m_edit2->lineEdit())})
        box->installEventFilter(this);
}

QWidget *TfrmAddItem::buildTagPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlTG"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->setSpacing(4);
    auto *hint = new QLabel(QLatin1String(kHint), panel);
    hint->setObjectName(QStringLiteral("lbHint"));
    m_edit2 = new QComboBox(panel);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setEditable(true);
    m_edit2->setInsertPolicy(QComboBox::NoInsert);
    // The box completes by its own rule; Qt's inline completer would fight it.
    m_edit2->setCompleter(nullptr);
    m_edit2->setMaxVisibleItems(16);
    m_edit2->addItems(tagNames());
    m_edit2->setCurrentIndex(-1);
    hint->setBuddy(m_edit2);
    layout->addWidget(hint);
    layout->addWidget(m_edit2);
    layout->addStretch(1);
    return panel;
}

QWidget *TfrmAddItem::buildNamePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlID"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->setSpacing(4);
    auto *hint = new QLabel(QLatin1String(kHint), panel);
    hint->setObjectName(QStringLiteral("lbHintID"));
    m_edit1 = new QLineEdit(panel);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    hint->setBuddy(m_edit1);
    layout->addWidget(hint);
    layout->addWidget(m_edit1);
    layout->addStretch(1);
    return panel;
}

QWidget *TfrmAddItem::buildAdvancedPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlAdvs"));
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(10, 8, 10, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);

    auto *partsLabel = new QLabel(QStringLiteral("Selector"), panel);
    partsLabel->setObjectName(QStringLiteral("lbSelector"));
    auto *connLabel = new QLabel(QStringLiteral("Separator"), panel);
    connLabel->setObjectName(QStringLiteral("lbSeparator"));
    m_lbadv = new QListWidget(panel);
    m_lbadv->setObjectName(QStringLiteral("lbadv"));
    m_lbConn = new QListWidget(panel);
    m_lbConn->setObjectName(QStringLiteral("lbConn"));
    m_lbConn->setFixedWidth(64);
    m_lbConn->setItemDelegate(new CombinatorDelegate(m_lbConn));
    m_lbConn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QListWidget *list : {m_lbadv, m_lbConn}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->installEventFilter(this);
    }
    partsLabel->setBuddy(m_lbadv);
    connLabel->setBuddy(m_lbConn);

    m_btnAdd = makeButton(QStringLiteral("Agregar"), "btnAdd", panel);
    QPushButton *add = m_btnAdd;
    m_btnEdit = makeButton(QStringLiteral("Editar"), "btnEdit", panel);
    m_btnDelete = makeButton(QStringLiteral("Eliminar"), "btnDelete", panel);
    m_btnSeparator = makeButton(QStringLiteral("Separador"), "btnSeparator", panel);
    m_pmConn = new QMenu(m_btnSeparator);
    m_pmConn->setObjectName(QStringLiteral("pmConn"));
    for (size_t i = 0; i < kCombinatorChoices.size(); ++i) {
        QAction *action = m_pmConn->addAction(QString::fromUtf8(kCombinatorChoices[i].menuText));
        action->setObjectName(QLatin1String(kCombinatorChoices[i].objectName));
        connect(action, &QAction::triggered, this, [this, i] { chooseCombinator(int(i)); });
        m_combinatorActions[i] = action;
    }
    m_btnSeparator->setMenu(m_pmConn);
    connect(m_pmConn, &QMenu::aboutToShow, this, &TfrmAddItem::updateCombinatorMenu);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton *button : {add, m_btnEdit, m_btnDelete, m_btnSeparator}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    layout->addWidget(partsLabel, 0, 0);
    layout->addWidget(connLabel, 0, 1);
    layout->addWidget(m_lbadv, 1, 0);
    layout->addWidget(m_lbConn, 1, 1);
    layout->addLayout(buttons, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(add, &QPushButton::clicked, this, &TfrmAddItem::addPart);
    connect(m_btnEdit, &QPushButton::clicked, this, &TfrmAddItem::editPart);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmAddItem::deletePart);
    connect(m_lbadv, &QListWidget::currentRowChanged, this, [this](int row) { partRowChanged(m_lbadv, row); });
    connect(m_lbConn, &QListWidget::currentRowChanged, this, [this](int row) { partRowChanged(m_lbConn, row); });
    connect(m_lbadv, &QListWidget::itemSelectionChanged, this, &TfrmAddItem::updatePartButtons);
    connect(m_lbadv, &QListWidget::itemDoubleClicked, this, &TfrmAddItem::editPart);
    // The two lists scroll together, row beside row.
    connect(m_lbadv->verticalScrollBar(), &QScrollBar::valueChanged, m_lbConn->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_lbConn->verticalScrollBar(), &QScrollBar::valueChanged, m_lbadv->verticalScrollBar(),
            &QScrollBar::setValue);
    return panel;
}

QWidget *TfrmAddItem::buildButtonBar()
{
    auto *bar = new QWidget(this);
    m_buttonBar = bar;
    bar->setObjectName(QStringLiteral("pnlButtons"));
    bar->setFixedHeight(kButtonBarHeight);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(5);
    auto *ok = makeButton(QStringLiteral("Aceptar"), "btnOk", bar);
    auto *cancel = makeButton(QStringLiteral("Cancelar"), "btnCancel", bar);
    m_btnAdv = makeButton(QStringLiteral("Avanzado >"), "btnAdv", bar);
    auto *help = makeButton(QString(), "btnHelp", bar);
    help->setText(QStringLiteral("?"));
    QFont helpFont = help->font();
    helpFont.setBold(true);
    help->setFont(helpFont);
    help->setToolTip(QStringLiteral("Ayuda"));
    help->setFixedWidth(help->sizeHint().height() + 4);
    ok->setDefault(true);
    for (QPushButton *button : {cancel, m_btnAdv, help})
        button->setAutoDefault(false);
    // "Avanzado >" with the help button to its right; hiding it moves the
    // help button into its place.
    layout->addWidget(m_btnAdv);
    layout->addWidget(help);
    layout->addStretch(1);
    layout->addWidget(ok);
    layout->addWidget(cancel);

    connect(ok, &QPushButton::clicked, this, [this] { confirm(false); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnAdv, &QPushButton::clicked, this, &TfrmAddItem::switchToAdvanced);
    connect(help, &QPushButton::clicked, this, [this] {
        m_questions.help(QLatin1String(kHelpTopic));
    });
    return bar;
}

// --- Modes ------------------------------------------------------------------

void TfrmAddItem::prepare(int mode)
{
    mode = std::clamp(mode, int(kModeTag), int(kModeAdvanced));
    m_givenText = m_edit1->text();
    m_userEdited = false;
    m_btnAdv->setVisible(mode != kModeAdvanced);
    if (mode == kModeAdvanced) {
        m_parts = CompoundSelector::split(m_edit1->text());
        showParts(-1);
        rgen();
    }
    m_pages->setCurrentIndex(mode - 1);
    fitToPage();
}

int TfrmAddItem::mode() const { return m_pages->currentIndex() + 1; }

void TfrmAddItem::fitToPage()
{
    static constexpr QSize panels[] = {kTagPanelSize, kNamePanelSize, kAdvancedPanelSize};
    const QSize panel = panels[m_pages->currentIndex()];
    // Never smaller than the controls need, for large fonts.
    const QSize needed = m_pages->currentWidget()->minimumSizeHint();
    const int barWidth = m_buttonBar->minimumSizeHint().width();
    const QSize client(std::max({panel.width(), needed.width(), barWidth}),
                       std::max(panel.height(), needed.height()) + kButtonBarHeight);
    setFixedSize(client);

    QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TfrmAddItem::switchToAdvanced()
{
    prepare(kModeAdvanced);
    focusPage();
}

void TfrmAddItem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_pressedKey = 0;
    m_tmr2->start();
    focusPage();
}

void TfrmAddItem::focusPage()
{
    switch (mode()) {
    case kModeTag:
        m_edit2->setFocus();
        m_edit2->lineEdit()->selectAll();
        break;
    case kModeName:
        m_edit1->setFocus();
        m_edit1->selectAll();
        break;
    default:
        if (m_parts.isEmpty())
            m_btnAdd->setFocus();
        else
            m_lbadv->setFocus();
        break;
    }
}

QString TfrmAddItem::text() const { return m_edit1->text(); }

void TfrmAddItem::setText(const QString &text) { m_edit1->setText(text); }

// --- Name and tag boxes -----------------------------------------------------

void TfrmAddItem::nameChanged(const QString &text)
{
    // The tag box shows the name box's text, without completing it.
    QLineEdit *box = m_edit2->lineEdit();
    m_tagText = text;
    if (box->text() == text)
        return;
    const int cursor = box->cursorPosition();
    const bool sameLength = box->text().size() == text.size();
    box->setText(text);
    if (sameLength)
        box->setCursorPosition(cursor);
}

void TfrmAddItem::tagTextEdited(const QString &text)
{
    m_userEdited = true;
    QLineEdit *box = m_edit2->lineEdit();
    Completion completion;
    completion.text = text;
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
    m_edit1->setText(shown);
}

void TfrmAddItem::tagChosen(const QString &text)
{
    m_userEdited = true;
    m_edit1->setText(text.toUpper());
}

bool TfrmAddItem::isNameBox(QObject *object) const
{
    return object == m_edit1 || object == m_edit2 || object == m_edit2->lineEdit();
}

void TfrmAddItem::confirm(bool enterInTagBox)
{
    // A text the caller gave and the user left as it was comes back as it
    // was: a rename confirmed without a change must not filter "a:hover"
    // into "ahover".
    if (mode() != kModeAdvanced) {
        const QString typed = enterInTagBox ? m_edit2->currentText().toUpper() : m_edit1->text();
        const bool unchanged = !m_userEdited || typed == m_givenText;
        m_edit1->setText(unchanged ? m_givenText : confirmedName(mode(), typed));
    }
    accept();
}

bool TfrmAddItem::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (keyEvent && isNameBox(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = isEnterKey(key->key());
        if (enter || key->key() == Qt::Key_Escape) {
            // Both keys act on release, and only when they went down in the
            // box too: not the key that opened the dialog (while the guard
            // runs), nor one that chose from or closed the tag list.
            if (event->type() == QEvent::KeyPress) {
                if (!key->isAutoRepeat())
                    m_pressedKey = key->key();
            } else if (!key->isAutoRepeat()) {
                const bool pressedHere = m_pressedKey == key->key();
                m_pressedKey = 0;
                if (pressedHere && !m_tmr2->isActive()) {
                    if (enter)
                        confirm(watched != m_edit1);
                    else
                        reject();
                }
            }
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == m_lbadv) {
        const auto *key = static_cast<QKeyEvent *>(event);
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

void TfrmAddItem::rgen() { m_edit1->setText(m_parts.rgen()); }

int TfrmAddItem::selectedPart() const
{
    const QList<QListWidgetItem *> chosen = m_lbadv->selectedItems();
    return chosen.isEmpty() ? -1 : m_lbadv->row(chosen.constFirst());
}

void TfrmAddItem::selectPart(int row) { m_lbadv->setCurrentRow(row); }

void TfrmAddItem::showParts(int selectRow)
{
    m_syncingRows = true;
    m_lbadv->clear();
    m_lbConn->clear();
    m_lbadv->addItems(m_parts.parts());
    m_lbConn->addItems(m_parts.combinators());
    if (selectRow >= 0 && selectRow < m_parts.count()) {
        m_lbadv->setCurrentRow(selectRow);
        m_lbConn->setCurrentRow(selectRow);
    }
    m_syncingRows = false;
    updatePartButtons();
}

void TfrmAddItem::partRowChanged(QListWidget *from, int row)
{
    if (m_syncingRows)
        return;
    m_syncingRows = true;
    QListWidget *other = from == m_lbadv ? m_lbConn : m_lbadv;
    other->setCurrentRow(row);
    m_syncingRows = false;
    updatePartButtons();
}

void TfrmAddItem::updatePartButtons()
{
    const bool chosen = selectedPart() >= 0;
    m_btnEdit->setEnabled(chosen);
    m_btnDelete->setEnabled(chosen);
    m_btnSeparator->setEnabled(chosen);
}

std::optional<QString> TfrmAddItem::runBuilder(const QString &part)
{
    m_adv->setText(part);
    // Kept above this dialog and centred on it.
    if (QWindow *window = windowHandle()) {
        m_adv->winId();
        m_adv->windowHandle()->setTransientParent(window);
    }
    if (m_adv->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_adv->text();
}

void TfrmAddItem::addPart()
{
    const std::optional<QString> part = runBuilder(QString());
    if (!part)
        return;
    m_parts.append(*part);
    showParts(m_parts.count() - 1);
    rgen();
    m_lbadv->setFocus();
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
    m_lbadv->setFocus();
}

void TfrmAddItem::deletePart()
{
    const int row = selectedPart();
    if (row < 0)
        return;
    if (m_questions.ask(QStringLiteral("ConfirmDeleteItem"), kIconWarning, kButtonYes, kButtonNo, kButtonHidden) != kResultYes)
        return;
    m_parts.remove(row);
    showParts(-1);
    rgen();
}

void TfrmAddItem::updateCombinatorMenu()
{
    const int row = selectedPart();
    const bool onlyGrouping = row >= 0 && allowsOnlyGrouping(m_parts.parts().at(row));
    for (int choice = 0; choice < int(m_combinatorActions.size()); ++choice)
        m_combinatorActions[choice]->setEnabled(!onlyGrouping || choice == kGroupingChoice);
}

void TfrmAddItem::chooseCombinator(int choice)
{
    const int row = selectedPart();
    if (row < 0 || choice < 0 || choice >= int(kCombinatorChoices.size()))
        return;
    m_parts.setCombinator(row, QLatin1String(kCombinatorChoices[choice].combinator));
    showParts(row);
    rgen();
}

} // namespace velmora
