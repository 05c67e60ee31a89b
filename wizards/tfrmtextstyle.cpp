// The text style wizard.

#include "wizards/tfrmtextstyle.h"

#include "artwork/icons.h"
#include "services/completion.h"
#include "wizards/wizardparts.h"
#include "wizards/wizardpreview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Each toggle's object name and tooltip, read as kToggleSpecs[i] for TextToggle(i), so the entries
// must stay in the enumeration's order.
struct ToggleSpec {
    const char *name;
    const char *hint;
};
constexpr std::array<ToggleSpec, kTextToggles> kToggleSpecs = {{
    {"btnBold", "font-weight: bold"},
    {"btnIalic", "font-style: italic"},
    {"btnUnder", "text-decoration: underline"},
    {"btnOver", "text-decoration: overline"},
    {"btnLTro", "text-decoration: line-through"},
    {"btnTDNone", "text-decoration: none"},
    {"btnLF", "text-align: left"},
    {"btnCE", "text-align: center"},
    {"btnRG", "text-align: right"},
    {"btnJU", "text-align: justify"},
    {"btnSmallC", "font-variant: small-caps"},
    {"btnCapital", "text-transform: capitalize"},
    {"btnLower", "text-transform: lowercase"},
    {"btnUpCase", "text-transform: uppercase"},
}};

// Per field: the input's object name, the "..." button's name (empty means no button), the label's
// name and caption, and the anchor, value list and kind that editField passes to the value editor.
struct FieldSpec {
    const char *name;
    const char *button;
    const char *label;
    const char *caption;
    const char *anchor;
    const char *valueList;
    int kind;
};
// In TextField order.
constexpr std::array<FieldSpec, kTextFields> kFieldSpecs = {{
    {"edtLH", "btnLH", "lblLH", "Alto de línea:", "/visudet.html#propdef-line-height", "Normal", 1},
    {"edtWS", "btnWS", "lblWS", "Espacio entre palabras:", "/text.html#propdef-word-spacing", "Normal", 1},
    {"edtLS", "btnLS", "lblLS", "Espacio entre letras:", "/text.html#propdef-letter-spacing", "Normal", 1},
    {"cboFonts", "btnMFont", "lblFonts", "Fuente:", "/text.html#propdef-font-family", "", 8},
    {"edtColor", "btnColor", "lblColor", "Color:", "/colors.html#propdef-color", "", 2},
    {"edtBColor", "btnBColor", "lblBColor", "Color de fondo:", "/colors.html#propdef-background-color", "", 2},
    {"cboSize", "", "lblSize", "Tamaño:", "", "", 0},
}};

// A toggle's picture: a glyph in the font that shows what it does, or the
// lines of an alignment.
QIcon toggleIcon(TextToggle t, const QFont &base, const QColor &ink)
{
    // Drawn on a transparent 24×24 pixmap, the same size the constructor gives as each toggle's
    // icon size.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(ink);
    QFont font = base;
    font.setPixelSize(15);
    QString glyph;
    switch (t) {
    case TextToggle::Bold:
        font.setBold(true);
        glyph = QStringLiteral("B");
        break;
    case TextToggle::Italic:
        font.setItalic(true);
        glyph = QStringLiteral("I");
        break;
    case TextToggle::Underline:
        font.setUnderline(true);
        glyph = QStringLiteral("U");
        break;
    case TextToggle::Overline:
        font.setOverline(true);
        glyph = QStringLiteral("O");
        break;
    case TextToggle::LineThrough:
        font.setStrikeOut(true);
        glyph = QStringLiteral("S");
        break;
    case TextToggle::NoDecoration:
        glyph = QStringLiteral("T");
        break;
    // The two-letter glyphs use 13 pixels instead of 15 so that both letters fit the square.
    case TextToggle::SmallCaps:
        font.setCapitalization(QFont::SmallCaps);
        font.setPixelSize(13);
        glyph = QStringLiteral("Ab");
        break;
    case TextToggle::Capitalize:
        font.setPixelSize(13);
        glyph = QStringLiteral("Aa");
        break;
    case TextToggle::Lower:
        font.setPixelSize(13);
        glyph = QStringLiteral("ab");
        break;
    case TextToggle::Upper:
        font.setPixelSize(13);
        glyph = QStringLiteral("AB");
        break;
    default: {
        // The four alignments: lines of two lengths, placed as the text.
        for (int line = 0; line < 5; ++line) {
            const int width = (line % 2) ? 12 : 18;
            int x = 3;
            if (t == TextToggle::Center)
                x = 12 - width / 2;
            else if (t == TextToggle::Right)
                x = 21 - width;
            const int w = t == TextToggle::Justify ? 18 : width;
            painter.fillRect(x, 3 + line * 4, w, 2, ink);
        }
        // Returns early, so the glyph drawing below never runs for the alignments.
        return QIcon(pixmap);
    }
    }
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    if (t == TextToggle::NoDecoration)
        painter.drawLine(4, 20, 20, 4);
    return QIcon(pixmap);
}

} // namespace

TfrmTextStyle::TfrmTextStyle(bool browser, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("frmTextStyle"));
    setWindowTitle(QStringLiteral("Estilos de texto"));
    // No close button of its own: "Aceptar" or "Cancelar".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *column = new QVBoxLayout(this);
    m_note = makeShorthandNote(this);
    column->addWidget(m_note);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    const QColor ink = palette().color(QPalette::ButtonText);
    for (int i = 0; i < kTextToggles; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(kToggleSpecs[size_t(i)].name));
        button->setToolTip(QLatin1String(kToggleSpecs[size_t(i)].hint));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(toggleIcon(TextToggle(i), font(), ink));
        button->setIconSize(QSize(24, 24));
        m_toggles[size_t(i)] = button;
        // The button turns over on its own; the group rules follow.
        connect(button, &QToolButton::clicked, this, [this, i] { clicked(TextToggle(i)); });
        bar->addWidget(button);
        // An 8-pixel gap after these three buttons splits the bar by the toggle order: bold and
        // italic, the decorations, the alignments, then the case toggles.
        if (i == int(TextToggle::NoDecoration) || i == int(TextToggle::Justify) || i == int(TextToggle::Italic))
            bar->addSpacing(8);
    }
    bar->addStretch(1);
    column->addLayout(bar);

    auto *fields = new QGridLayout;
    // Puts the caption in `column` and the input, plus its "..." button when the spec names one,
    // in `column + 1`. Fields without a button keep a null m_fieldButtons entry, as the size box
    // does.
    auto addField = [&](TextField f, QWidget *input, int row, int column) {
        const FieldSpec &spec = kFieldSpecs[size_t(f)];
        auto *label = new QLabel(QString::fromUtf8(spec.caption), this);
        label->setObjectName(QLatin1String(spec.label));
        label->setBuddy(input);
        fields->addWidget(label, row, column);
        auto *holder = new QHBoxLayout;
        holder->setSpacing(1);
        input->setMinimumWidth(140);
        holder->addWidget(input, 1);
        if (*spec.button) {
            auto *button = new QToolButton(this);
            button->setObjectName(QLatin1String(spec.button));
            button->setText(QStringLiteral("..."));
            button->setFocusPolicy(Qt::TabFocus);
            m_fieldButtons[size_t(f)] = button;
            connect(button, &QToolButton::clicked, this, [this, f] { editField(f); });
            holder->addWidget(button);
        }
        fields->addLayout(holder, row, column + 1);
    };

    m_fonts = new QComboBox(this);
    m_fonts->setObjectName(QStringLiteral("cboFonts"));
    m_fonts->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list of families.
    m_fonts->setInsertPolicy(QComboBox::NoInsert);
    m_fonts->addItems(QFontDatabase::families());
    m_fonts->view()->setObjectName(QStringLiteral("lstFonts"));
    // Index -1 leaves the box empty until setRuleText fills it, instead of showing the first
    // installed family.
    m_fonts->setCurrentIndex(-1);
    // Limits the box's width to 12 characters of contents rather than the width of the longest
    // family name.
    m_fonts->setMinimumContentsLength(12);
    m_fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    completeWhileTyping(m_fonts, [this](const QString &, bool) { rebuildPreview(); });
    addField(TextField::FontFamily, m_fonts, 0, 0);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cboSize"));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->setMaxVisibleItems(8);
    m_size->addItems(fontSizeItems());
    // With no completer, typing a size is not completed inline to one of the listed entries.
    m_size->setCompleter(nullptr);
    m_size->setCurrentIndex(-1);
    // editTextChanged also fires on setEditText, so the preview follows setRuleText and editField
    // as well as typing.
    connect(m_size, &QComboBox::editTextChanged, this, &TfrmTextStyle::rebuildPreview);
    addField(TextField::FontSize, m_size, 0, 2);

    // style() reads every field through m_fields, so the two combo boxes take part through their
    // line edits.
    m_fields[size_t(TextField::FontFamily)] = m_fonts->lineEdit();
    m_fields[size_t(TextField::FontSize)] = m_size->lineEdit();
    // The row and caption column of each plain field. Inputs go one column to the right, and the
    // stretch on columns 1 and 3 gives any extra width to the inputs.
    const std::pair<TextField, std::pair<int, int>> places[] = {{TextField::Color, {1, 0}},
                                                                {TextField::BackgroundColor, {1, 2}},
                                                                {TextField::LineHeight, {2, 0}},
                                                                {TextField::WordSpacing, {2, 2}},
                                                                {TextField::LetterSpacing, {3, 0}}};
    for (const auto &[f, place] : places) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(kFieldSpecs[size_t(f)].name));
        m_fields[size_t(f)] = edit;
        // textEdited fires only when the user types, not on setText, which is why setRuleText and
        // editField rebuild the preview themselves.
        connect(edit, &QLineEdit::textEdited, this, &TfrmTextStyle::rebuildPreview);
        addField(f, edit, place.first, place.second);
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    column->addLayout(fields);

    m_preview = new WizardPreview(browser, this);
    m_preview->setObjectName(QStringLiteral("brow"));
    m_preview->setMinimumHeight(180);
    column->addWidget(m_preview, 1);

    const WizardButtons buttons = addWizardButtons(this, column);
    m_help = buttons.help;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_help, &QPushButton::clicked, this, [this] { emit helpWanted(QStringLiteral("/wiz_textattr.htm")); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmTextStyle::acceptStyle);

    // Once after opening, the preview catches up with the toggles.
    m_openingTimer = new QTimer(this);
    m_openingTimer->setObjectName(QStringLiteral("Timer1"));
    // Single-shot: one more rebuild 400 ms after each start in setRuleText, and starting it again
    // before it fires pushes it back.
    m_openingTimer->setSingleShot(true);
    m_openingTimer->setInterval(400);
    connect(m_openingTimer, &QTimer::timeout, this, &TfrmTextStyle::rebuildPreview);

    resize(700, 480);
}

QLineEdit *TfrmTextStyle::field(TextField f) const { return m_fields[size_t(f)]; }

void TfrmTextStyle::setRuleText(const QString &declarations)
{
    const WizardRule rule(declarations);
    // The opening values stay for acceptStyle, which derives the edits from them.
    m_opened = readTextStyle(rule);
    // Edits kept by an earlier "Aceptar" are dropped, so edits() is empty until the next
    // acceptance.
    m_edits.clear();
    // setChecked does not emit clicked, so the group rules in clicked() do not run while the rule
    // loads.
    for (int i = 0; i < kTextToggles; ++i)
        m_toggles[size_t(i)]->setChecked(m_opened.down[size_t(i)]);
    for (int f = 0; f < kTextFields; ++f) {
        if (f == int(TextField::FontFamily))
            m_fonts->setEditText(m_opened.fields[size_t(f)]);
        else if (f == int(TextField::FontSize))
            m_size->setEditText(m_opened.fields[size_t(f)]);
        else
            m_fields[size_t(f)]->setText(m_opened.fields[size_t(f)]);
    }
    // A long value shows from its start.
    for (QLineEdit *field : m_fields)
        field->setCursorPosition(0);
    // The rule's declared shorthands are only named in the note; the fields above hold what
    // readTextStyle read.
    const QStringList shorthands = rule.declared(textStyleShorthands());
    showShorthandNote(m_note, m_lookup, shorthands);
    rebuildPreview();
    m_openingTimer->start();
}

TextStyle TfrmTextStyle::style() const
{
    TextStyle style;
    for (int i = 0; i < kTextToggles; ++i)
        style.down[size_t(i)] = m_toggles[size_t(i)]->isChecked();
    for (int f = 0; f < kTextFields; ++f)
        style.fields[size_t(f)] = m_fields[size_t(f)]->text();
    return style;
}

void TfrmTextStyle::clicked(TextToggle t)
{
    // The button has turned over already; the group rules start from the
    // state before the click.
    TextStyle state = style();
    // Undo the button's own flip. For example, bold was up; the click pressed it, style() reads it
    // down, and this line restores up, so clickToggle applies the click from the earlier state.
    state.down[size_t(t)] = !state.down[size_t(t)];
    clickToggle(state, t);
    // Every button is then set from clickToggle's result, so a toggle the rules changed in the
    // same group follows too.
    for (int i = 0; i < kTextToggles; ++i)
        m_toggles[size_t(i)]->setChecked(state.down[size_t(i)]);
    rebuildPreview();
}

void TfrmTextStyle::editField(TextField f)
{
    // With no editor set, the "..." buttons do nothing.
    if (!m_valueEditor)
        return;
    const FieldSpec &spec = kFieldSpecs[size_t(f)];
    QLineEdit *edit = m_fields[size_t(f)];
    const QString result = m_valueEditor(textFieldProperty(f), QLatin1String(spec.anchor), edit->text(),
                                         QLatin1String(spec.valueList), spec.kind);
    // An unchanged result leaves the field and the preview alone.
    if (result == edit->text())
        return;
    // The font family is set through its combo box; the other buttons belong to plain line edits
    // (the size box has no button).
    if (f == TextField::FontFamily)
        m_fonts->setEditText(result);
    else
        edit->setText(result);
    // Needed because setText does not emit textEdited.
    rebuildPreview();
}

// The page is built from the current toggles and fields; WizardPreview ignores it when it matches
// the last page.
void TfrmTextStyle::rebuildPreview() { m_preview->showPage(textPreviewPage(style())); }

void TfrmTextStyle::acceptStyle()
{
    // The edits are derived from the opening values and what the controls hold now; accept() then
    // closes the dialog as accepted.
    m_edits = textStyleEdits(m_opened, style());
    accept();
}

} // namespace velmora
