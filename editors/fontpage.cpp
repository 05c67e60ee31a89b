/*
 * Builds the font page and keeps its value, the family list in the text box, in step with the row
 * list. Every change that alters the list goes through showFamilies() and then emits edited() with
 * the new text. The drop-down only previews what is typed; a family joins the list on the Add
 * button or when Enter is released in the drop-down. The pagetext functions do all the text work:
 * they find the families of the opened value, split the list into rows, add without duplicates,
 * and requote.
 */
#include "fontpage.h"

#include "editors/pagetext.h"
#include "editors/releasedkeys.h"

#include "services/completion.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

// Pixel size of every preview font; the label's minimum height adds 16 to it (48 px) so the sample
// fits.
constexpr int kSamplePixels = 32;

// Catches both the main keyboard's Return and the keypad's Enter.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

FontPage::FontPage(QWidget *parent)
    : ValuePage(parent)
{
    setObjectName(QStringLiteral("pnlFonts"));
    m_fonts = new QComboBox(this);
    m_fonts->setObjectName(QStringLiteral("cbFontList"));
    m_fonts->setEditable(true);
    // What is typed never becomes an item of the installed families; it reaches the list only
    // through addTypedFont().
    m_fonts->setInsertPolicy(QComboBox::NoInsert);
    m_fonts->addItems(QFontDatabase::families());
    // Clears the edit text so the box opens empty rather than showing the first family.
    m_fonts->setEditText(QString());
    m_fonts->setMinimumContentsLength(12);
    m_fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    m_sample = new QLabel(QStringLiteral("Preview"), this);
    m_sample->setObjectName(QStringLiteral("Panel7"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumHeight(kSamplePixels + 16);
    // An empty family previews in the page's own font at 32 px.
    showSample(QString());

    m_add = new QPushButton(QStringLiteral("Agregar"), this);
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_remove = new QPushButton(QStringLiteral("Quitar"), this);
    m_remove->setObjectName(QStringLiteral("btnRem"));
    // Keeps a focused button from becoming the dialog's default and taking Enter, which the
    // drop-down handles on release.
    for (QPushButton *button : {m_add, m_remove})
        button->setAutoDefault(false);
    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("lstbFonts"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edtFonts"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_fonts, 0, 0);
    grid->addWidget(m_sample, 1, 0);
    grid->addLayout(buttons, 2, 0);
    // The row list spans the first three rows of the right column; the text box below takes the
    // whole bottom row.
    grid->addWidget(m_rows, 0, 1, 3, 1);
    grid->addWidget(m_text, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // Typing only refreshes the preview; the second callback argument is ignored.
    completeWhileTyping(m_fonts, [this](const QString &text, bool) { showSample(text); });
    connect(m_add, &QPushButton::clicked, this, &FontPage::addTypedFont);
    connect(m_remove, &QPushButton::clicked, this, &FontPage::removeFamily);
    // Clicking a row previews that family but leaves the value unchanged.
    connect(m_rows, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { showSample(item->text()); });
    // textEdited fires only for user edits, so the setText() in showFamilies() does not loop back
    // here.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &families) {
        showFamilies(families);
        emit edited(families);
    });
    // Enter adds the typed font; with Shift the family text takes the
    // focus, with Ctrl the dialog closes with OK.
    actOnRelease(
        m_fonts, [](int key, Qt::KeyboardModifiers) { return isEnter(key); },
        [this](int, Qt::KeyboardModifiers modifiers) {
            // Adding comes first, so the value emitted before acceptRequested already holds the
            // typed font.
            addTypedFont();
            if (modifiers & Qt::ShiftModifier)
                m_text->setFocus();
            if (modifiers & Qt::ControlModifier)
                emit acceptRequested();
        });
}

bool FontPage::open(const ValueCall &call)
{
    // Only the family part is shown: "bold 12px Arial, serif" opens as "Arial, serif". Opening
    // never fails.
    showFamilies(fontFamilyPart(call.value));
    return true;
}

QWidget *FontPage::firstFocus() const { return m_fonts; }

void FontPage::addTypedFont()
{
    // addFamily() returns the text unchanged for an empty, duplicate or comma-holding entry. With
    // "Arial" in the box, typing "arial" does nothing, while "Open Sans" gives Arial, "Open Sans".
    const QString families = addFamily(m_text->text(), m_fonts->currentText());
    if (families == m_text->text())
        return;
    showFamilies(families);
    emit edited(families);
}

void FontPage::removeFamily()
{
    // Only the first selected row goes; rows are compared by item pointer, so another row with the
    // same text stays.
    const QList<QListWidgetItem *> selected = m_rows->selectedItems();
    if (selected.isEmpty())
        return;
    QStringList rows;
    for (int row = 0; row < m_rows->count(); ++row) {
        if (m_rows->item(row) != selected.front())
            rows << m_rows->item(row)->text();
    }
    // The text is rebuilt from the remaining rows, so quoting is normalised: 'Open Sans', serif
    // minus serif becomes "Open Sans".
    const QString families = familyText(rows);
    showFamilies(families);
    emit edited(families);
}

void FontPage::showFamilies(const QString &families)
{
    // Skipping an equal text keeps the cursor where the user is typing, since setText() would move
    // it to the end.
    if (m_text->text() != families)
        m_text->setText(families);
    // The rows are rebuilt whole, so any selection is lost.
    m_rows->clear();
    m_rows->addItems(familyRows(families));
}

void FontPage::showSample(const QString &family)
{
    // The pixel size is set after the choice, so the fallback font and a named family both preview
    // at 32 px.
    QFont font = family.trimmed().isEmpty() ? this->font() : QFont(family.trimmed());
    font.setPixelSize(kSamplePixels);
    m_sample->setFont(font);
}

} // namespace velmora
