/*
 * Builds the multiple-choice page. The right-hand list of chosen words is the page's state: open()
 * fills it from the value's blank-separated words. Add and Remove change it one row at a time, and
 * after each change the value is rebuilt from all its rows with chosenValue() and emitted. The
 * left-hand list comes from the '/'-separated value list and is never changed by the buttons.
 */
#include "multichoicepage.h"

#include "editors/pagecontrols.h"
#include "editors/pagetext.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

MultiChoicePage::MultiChoicePage(QWidget *parent)
    : ValuePage(parent)
{
    setObjectName(QStringLiteral("pnlXList"));
    m_name = makeNameLabel(this, QStringLiteral("nfo6"));
    m_choices = new QListWidget(this);
    m_choices->setObjectName(QStringLiteral("lbXlist"));
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("lbAdded"));
    m_add = new QPushButton(QStringLiteral("Agregar"), this);
    m_add->setObjectName(QStringLiteral("btnAdd2"));
    m_remove = new QPushButton(QStringLiteral("Quitar"), this);
    m_remove->setObjectName(QStringLiteral("btnRem2"));
    for (QPushButton *button : {m_add, m_remove})
        button->setAutoDefault(false);

    // The lists side by side, each with its button under it: the words of
    // a list are as wide as the panel allows.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_name, 0, 0, 1, 2);
    grid->addWidget(m_choices, 1, 0);
    grid->addWidget(m_chosen, 1, 1);
    grid->addWidget(m_add, 2, 0);
    grid->addWidget(m_remove, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    connect(m_add, &QPushButton::clicked, this, &MultiChoicePage::addChoice);
    connect(m_remove, &QPushButton::clicked, this, &MultiChoicePage::removeChosen);
}

bool MultiChoicePage::open(const ValueCall &call)
{
    m_name->setText(call.propertyName);
    m_choices->clear();
    // Here the choices are separated by '/', where the list page uses '|'.
    m_choices->addItems(splitValueList(call.valueList, QLatin1Char('/')));
    m_chosen->clear();
    // Words of the value that are not among the choices are kept as chosen rows.
    m_chosen->addItems(chosenWords(call.value));
    return true;
}

QWidget *MultiChoicePage::firstFocus() const { return m_choices; }

QStringList MultiChoicePage::chosenRows() const
{
    QStringList rows;
    for (int row = 0; row < m_chosen->count(); ++row)
        rows << m_chosen->item(row)->text();
    return rows;
}

void MultiChoicePage::addChoice()
{
    const QList<QListWidgetItem *> selected = m_choices->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected choice is added. Blanks around it are dropped, and an empty word is
    // ignored.
    const QString word = selected.front()->text().trimmed();
    // Duplicates are matched with case ignored: "Bold" is not added when "bold" is chosen, and
    // nothing is emitted.
    if (word.isEmpty() || holdsWord(chosenRows(), word))
        return;
    // Appended at the end, so the value lists words in the order they were added.
    m_chosen->addItem(word);
    emit edited(chosenValue(chosenRows()));
}

void MultiChoicePage::removeChosen()
{
    const QList<QListWidgetItem *> selected = m_chosen->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem() hands the row over to the caller, and delete frees it. Only the first selected
    // row is removed.
    delete m_chosen->takeItem(m_chosen->row(selected.front()));
    emit edited(chosenValue(chosenRows()));
}

} // namespace velmora
