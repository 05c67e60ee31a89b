// The border and box wizard.

#include "wizards/tfrmborders.h"

#include "artwork/icons.h"
#include "editors/colortext.h"
#include "editors/releasedkeys.h"
#include "editors/tfrmhtmlprompt.h"
#include "services/completion.h"
#include "wizards/colourbutton.h"
#include "wizards/wizardparts.h"
#include "wizards/wizardpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Builds a control's object name from the row's prefix and a suffix: "" for the label, "s" for
// style, "c" for colour, "sz1" for the number and "sz2" for the unit.
QString controlName(int row, const char *suffix)
{
    return QLatin1String(kBoxRowSpecs[size_t(row)].prefix) + QLatin1String(suffix);
}

bool isBorderRow(int row) { return boxGroupOf(row) == BoxGroup::Borders; }

// The list adds nothing the user types to its items, and it starts blank instead of showing its
// first item.
QComboBox *editableList(const QStringList &items, const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

} // namespace

// Rows 0 to 3 go on the borders page, and rows 4 to 7 and 8 to 11 go in the two panels of the
// margins page. m_keepEqual 0, 1 and 2 follow the same groups, and rowChanged relies on that order
// when it indexes the boxes by group and the rows by group * 4.
TfrmBorders::TfrmBorders(bool browser, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("frmBorders"));
    setWindowTitle(QStringLiteral("Bordes y Margenes"));

    auto *column = new QVBoxLayout(this);
    m_note = makeShorthandNote(this);
    column->addWidget(m_note);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("GSPages1"));
    auto *borders = new QWidget;
    borders->setObjectName(QStringLiteral("pgBorders"));
    auto *bordersColumn = new QVBoxLayout(borders);
    bordersColumn->addWidget(makeRows(0, borders));
    m_keepEqual[0] = new QCheckBox(QStringLiteral("Mantener todos Iguales"), borders);
    m_keepEqual[0]->setObjectName(QStringLiteral("eqbo"));
    bordersColumn->addWidget(m_keepEqual[0]);
    bordersColumn->addStretch(1);
    m_pages->addTab(borders, QStringLiteral("Bordes"));

    auto *boxes = new QWidget;
    boxes->setObjectName(QStringLiteral("pgMargins"));
    auto *boxesRow = new QHBoxLayout(boxes);
    const std::pair<const char *, const char *> panels[] = {{"pnlMargins", "  Margenes externos"},
                                                            {"pnlPadding", "  Margenes internos"}};
    const char *keepNames[] = {"eqma", "eqpa"};
    for (int p = 0; p < 2; ++p) {
        auto *panel = new QGroupBox(QString::fromUtf8(panels[p].second), boxes);
        panel->setObjectName(QLatin1String(panels[p].first));
        auto *panelColumn = new QVBoxLayout(panel);
        panelColumn->addWidget(makeRows(4 + 4 * p, panel));
        m_keepEqual[size_t(p + 1)] = new QCheckBox(QStringLiteral("Mantener todos Iguales"), panel);
        m_keepEqual[size_t(p + 1)]->setObjectName(QLatin1String(keepNames[p]));
        panelColumn->addWidget(m_keepEqual[size_t(p + 1)]);
        panelColumn->addStretch(1);
        boxesRow->addWidget(panel);
    }
    m_pages->addTab(boxes, QStringLiteral("Margenes"));
    column->addWidget(m_pages);
    // Switching tabs moves focus to a keep-equal box on that page.
    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmBorders::focusKeepEqualBox);

    m_preview = new WizardPreview(browser, this);
    m_preview->setObjectName(QStringLiteral("brow"));
    m_preview->setMinimumHeight(150);
    column->addWidget(m_preview, 1);

    const WizardButtons buttons = addWizardButtons(this, column);
    m_help = buttons.help;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    // Help only emits the page it wants; showing it is left to whatever connects to helpWanted.
    connect(m_help, &QPushButton::clicked, this, [this] { emit helpWanted(QStringLiteral("/wiz_border.htm")); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmBorders::acceptRows);

    // One prompt dialog serves the "#" button of every border row.
    m_prompt = new TfrmHTMLPrompt(m_lookup, this);
    resize(560, 520);
}

TfrmBorders::~TfrmBorders() = default;

TfrmHTMLPrompt &TfrmBorders::colourPrompt() { return *m_prompt; }

// Builds four consecutive rows, starting at first, in one grid and stores their controls in
// m_rows. Each row's controls take the next grid column in turn, so non-border rows use fewer
// columns.
QWidget *TfrmBorders::makeRows(int first, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = first; row < first + 4; ++row) {
        RowControls &c = m_rows[size_t(row)];
        const int line = row - first;
        c.label = new QLabel(QLatin1String(kBoxRowSpecs[size_t(row)].property), holder);
        c.label->setObjectName(controlName(row, ""));
        grid->addWidget(c.label, line, 0);
        int at = 1;
        // Only border rows get a style list, a colour button and a "#" prompt button. setRow, rows
        // and the key loop below check those pointers before using them.
        if (isBorderRow(row)) {
            c.style = editableList(borderStyleItems(), controlName(row, "s"), holder);
            c.style->setMinimumContentsLength(8);
            grid->addWidget(c.style, line, at++);
            completeWhileTyping(c.style, [this, row](const QString &, bool) { rowChanged(row, Control::Style); });
            c.colour = new ColourButton(holder);
            c.colour->setObjectName(controlName(row, "c"));
            grid->addWidget(c.colour, line, at++);
            connect(c.colour, &ColourButton::colourPicked, this, [this, row] { rowChanged(row, Control::Colour); });
            c.prompt = new QPushButton(QStringLiteral("#"), holder);
            // The prompt button's name numbers rows from 1.
            c.prompt->setObjectName(QStringLiteral("Button%1").arg(row + 1));
            c.prompt->setAutoDefault(false);
            // The button is wide enough for "##" plus 12 pixels.
            c.prompt->setFixedWidth(c.prompt->fontMetrics().horizontalAdvance(QStringLiteral("##")) + 12);
            grid->addWidget(c.prompt, line, at++);
            connect(c.prompt, &QPushButton::clicked, this, [this, row] { promptColour(row); });
        }
        c.number = new QLineEdit(holder);
        c.number->setObjectName(controlName(row, "sz1"));
        c.number->setMaximumWidth(70);
        grid->addWidget(c.number, line, at++);
        // textEdited fires only for user edits, so the setText calls in setRow and rowChanged do
        // not come back here.
        connect(c.number, &QLineEdit::textEdited, this, [this, row] { rowChanged(row, Control::Number); });
        c.unit = editableList(lengthUnitItems(), controlName(row, "sz2"), holder);
        c.unit->setMinimumContentsLength(5);
        grid->addWidget(c.unit, line, at++);
        completeWhileTyping(c.unit, [this, row](const QString &, bool) { rowChanged(row, Control::Unit); });

        // Enter let go in a box accepts; Escape cancels.
        for (QWidget *box :
             {static_cast<QWidget *>(c.style), static_cast<QWidget *>(c.number), static_cast<QWidget *>(c.unit)}) {
            // Non-border rows have no style list.
            if (!box)
                continue;
            actOnRelease(box, isEnterOrEscape, [this](int key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_Escape)
                    reject();
                else
                    acceptRows();
            });
        }
    }
    // An empty stretching column after the last used one keeps the controls at their natural
    // width.
    grid->setColumnStretch(grid->columnCount(), 1);
    return holder;
}

// Fills a row's controls from a value, setting style and colour only where the row has them.
void TfrmBorders::setRow(int row, const BoxRow &value)
{
    RowControls &c = m_rows[size_t(row)];
    if (c.style)
        c.style->setEditText(value.style);
    if (c.colour)
        c.colour->setSlot(value.colour);
    c.number->setText(value.number);
    c.unit->setEditText(value.unit);
}

void TfrmBorders::setRuleText(const QString &declarations)
{
    // m_opened is the baseline that boxEdits later compares against, and m_edits is cleared so an
    // edit list from an earlier run does not survive.
    const WizardRule rule(declarations);
    m_opened = readBoxRows(rule);
    m_edits.clear();
    for (int row = 0; row < kBoxRows; ++row)
        setRow(row, m_opened[size_t(row)]);
    // The keep-equal boxes take their state from keepEqualFor applied to the opened rows.
    const KeepEqual keep = keepEqualFor(m_opened);
    m_keepEqual[0]->setChecked(keep.borders);
    m_keepEqual[1]->setChecked(keep.margins);
    m_keepEqual[2]->setChecked(keep.padding);

    // Any shorthands from boxShorthands that the rule declares are named in the note.
    const QStringList shorthands = rule.declared(boxShorthands());
    showShorthandNote(m_note, m_lookup, shorthands);
    rebuildPreview();
}

// Reads the current controls into rows; non-border rows keep a default style and colour.
BoxRows TfrmBorders::rows() const
{
    BoxRows rows;
    for (int row = 0; row < kBoxRows; ++row) {
        const RowControls &c = m_rows[size_t(row)];
        BoxRow &value = rows[size_t(row)];
        if (c.style)
            value.style = c.style->currentText();
        if (c.colour)
            value.colour = c.colour->slot();
        value.number = c.number->text();
        value.unit = c.unit->currentText();
    }
    return rows;
}

void TfrmBorders::rowChanged(int row, Control control)
{
    // Copying to the other rows changes their controls, which can call back here. The flag stops
    // those calls from copying again.
    if (m_propagating)
        return;
    const BoxGroup group = boxGroupOf(row);
    if (m_keepEqual[size_t(group)]->isChecked()) {
        m_propagating = true;
        const RowControls &from = m_rows[size_t(row)];
        // Each group owns four rows starting at group * 4: editing row 5 with margins kept equal
        // copies the value to rows 4, 6 and 7.
        const int first = int(group) * 4;
        for (int other = first; other < first + 4; ++other) {
            if (other == row)
                continue;
            const RowControls &to = m_rows[size_t(other)];
            // Style and Colour changes come only from border rows, and the other rows of that
            // group are border rows too, so their style and colour controls exist.
            switch (control) {
            case Control::Style:
                to.style->setEditText(from.style->currentText());
                break;
            case Control::Colour:
                to.colour->setSlot(from.colour->slot());
                break;
            case Control::Number:
                to.number->setText(from.number->text());
                break;
            case Control::Unit:
                to.unit->setEditText(from.unit->currentText());
                break;
            }
        }
        m_propagating = false;
    }
    // The preview is rebuilt once, after any copying, whether or not the group is kept equal.
    rebuildPreview();
}

void TfrmBorders::promptColour(int row)
{
    ColourButton *button = m_rows[size_t(row)].colour;
    const ColourSlot slot = button->slot();
    // The prompt is seeded with a valid colour's text, or else the slot's raw text; with neither,
    // it keeps whatever it held before.
    if (slot.color.isValid())
        m_prompt->setText(colorText(slot.color));
    else if (!slot.text.isEmpty())
        m_prompt->setText(slot.text);
    // The text applies only when the prompt is accepted.
    const int result = m_run ? m_run(*m_prompt) : m_prompt->exec();
    if (result == QDialog::Accepted)
        button->pick(readColourSlot(m_prompt->text()));
    // Focus returns to the colour button whether or not the prompt was accepted.
    button->setFocus();
}

// The preview is built from the current controls, not from m_opened.
void TfrmBorders::rebuildPreview() { m_preview->showPage(boxPreviewPage(boxPreviewCss(rows()))); }

void TfrmBorders::acceptRows()
{
    // The edits are stored before accept, so callers can read them once the dialog has closed.
    m_edits = boxEdits(m_opened, rows());
    accept();
}

// Tab 0 focuses the borders box; the margins tab focuses the margins box, not the padding box.
void TfrmBorders::focusKeepEqualBox() { m_keepEqual[m_pages->currentIndex() == 0 ? 0 : 1]->setFocus(); }

} // namespace velmora
