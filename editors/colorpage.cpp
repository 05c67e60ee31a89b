// The colour page of the value editor.

#include "colorpage.h"

#include "editors/colorpickers.h"
#include "editors/colortext.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The desktop's button-face colour: what a system colour's sample shows.
QColor buttonFace() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

} // namespace

ColorPage::ColorPage(QWidget *parent)
    : ValuePage(parent)
{
    // nameObjects reaches every widget through its member pointer, so it must run after
    // buildControls has created them.
    buildControls();
    nameObjects();
}

void ColorPage::buildControls()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    // Left: the property's name, the sample, the text and the system colours.
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    m_name = new QLabel(this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    left->addWidget(m_name);
    m_sample = new ColorSample(this);
    // Stretch 1 gives the sample all the spare height of the left column.
    left->addWidget(m_sample, 1);
    m_text = new QLineEdit(this);
    left->addWidget(m_text);
    m_systemsLabel = new QLabel(QStringLiteral("System Colors"), this);
    left->addWidget(m_systemsLabel);
    m_systems = new QComboBox(this);
    // The blank first entry stands for no system colour. selectSystem and systemChosen both count
    // the list from index 1 because of it.
    m_systems->addItem(QString());
    m_systems->addItems(systemColorNames());
    m_systems->setMaxVisibleItems(15);
    m_systemsLabel->setBuddy(m_systems);
    left->addWidget(m_systems);
    grid->addLayout(left, 0, 0, 2, 1);

    m_grid = new ColorGrid(this);
    grid->addWidget(m_grid, 0, 1);
    m_field = new HueSaturationField(this);
    grid->addWidget(m_field, 0, 2);

    m_sliders = new RgbSliders(this);
    for (int i = 0; i < 3; ++i) {
        // Each spin box holds one channel, red, green then blue by index, in the range 0 to 255,
        // and is placed beside its slider. valueChanged also fires on programmatic changes, so
        // showOnPickers blocks it while syncing.
        m_spins[i] = new QSpinBox(m_sliders);
        m_spins[i]->setRange(0, 255);
        m_sliders->addBeside(i, m_spins[i]);
        connect(m_spins[i], &QSpinBox::valueChanged, this, &ColorPage::spinChanged);
    }
    grid->addWidget(m_sliders, 1, 1, 1, 2);

    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 4);
    grid->setRowStretch(0, 1);

    connect(m_grid, &ColorGrid::colorPicked, this, &ColorPage::colorPicked);
    connect(m_field, &HueSaturationField::colorPicked, this, &ColorPage::colorPicked);
    connect(m_sliders, &RgbSliders::colorPicked, this, &ColorPage::colorPicked);
    // textEdited and activated come from the user only.
    connect(m_text, &QLineEdit::textEdited, this, &ColorPage::textEdited);
    connect(m_systems, &QComboBox::activated, this, &ColorPage::systemChosen);

    // The page starts on black, the same state an empty value shows.
    showColor(Qt::black);
    showOnPickers(Qt::black);
}

void ColorPage::nameObjects()
{
    setObjectName(QStringLiteral("pnlColor"));
    m_name->setObjectName(QStringLiteral("nfoColor"));
    m_sample->setObjectName(QStringLiteral("pnlSelected"));
    m_sample->hatch()->setObjectName(QStringLiteral("Shape3"));
    m_grid->setObjectName(QStringLiteral("HSColorGrid1"));
    m_field->setObjectName(QStringLiteral("HSHLSField1"));
    m_sliders->setObjectName(QStringLiteral("HSRGBSliders1"));
    m_spins[0]->setObjectName(QStringLiteral("spR"));
    m_spins[1]->setObjectName(QStringLiteral("spG"));
    m_spins[2]->setObjectName(QStringLiteral("spB"));
    m_text->setObjectName(QStringLiteral("edtTxtColor"));
    m_systemsLabel->setObjectName(QStringLiteral("lblSystems"));
    m_systems->setObjectName(QStringLiteral("cbSystems"));
}

QWidget *ColorPage::firstFocus() const { return m_text; }

bool ColorPage::open(const ValueCall &call)
{
    m_name->setText(call.propertyName);
    const QString value = call.value.trimmed();
    m_pending = value;
    // The text as it is: a readable colour is shown, never rewritten.
    m_text->setText(value);
    // The combo is synced from the raw text before parsing, so a system name selects its entry
    // whatever the reading turns out to be.
    selectSystem(value);
    const ColorReading reading = readColorText(value);
    switch (reading.kind) {
    case ColorTextKind::Empty:
        showColor(Qt::black);
        showOnPickers(Qt::black);
        break;
    case ColorTextKind::System:
        showSystem();
        break;
    case ColorTextKind::Color:
        showColor(reading.color);
        showOnPickers(reading.color);
        break;
    case ColorTextKind::Unknown:
        // Nothing of the last value stays: the pickers start from black.
        m_sample->showUnknown();
        showOnPickers(Qt::black);
        break;
    }
    return true;
}

void ColorPage::showColor(const QColor &color) { m_sample->showColor(color, false); }

void ColorPage::showSystem()
{
    m_sample->showColor(buttonFace(), true);
    showOnPickers(buttonFace());
}

void ColorPage::showOnPickers(const QColor &color)
{
    // Rebuilding from rgb() drops alpha and any non-RGB spec. For example, a half-transparent red
    // is compared and shown as opaque FF0000.
    const QColor rgb = QColor(color.toRgb().rgb());
    // A picker is set only when its colour differs, so a picker already showing the colour is left
    // untouched.
    if (m_grid->color().rgb() != rgb.rgb())
        m_grid->setColor(rgb);
    if (m_field->color().rgb() != rgb.rgb())
        m_field->setColor(rgb);
    if (m_sliders->color().rgb() != rgb.rgb())
        m_sliders->setColor(rgb);
    // The spin boxes follow the sliders.
    const QColor slid = m_sliders->color();
    const int values[3] = {slid.red(), slid.green(), slid.blue()};
    for (int i = 0; i < 3; ++i) {
        if (m_spins[i]->value() != values[i]) {
            // Without the blocker, setValue would fire spinChanged, which calls colorPicked and
            // emits edited again for a value the user never changed.
            const QSignalBlocker quiet(m_spins[i]);
            m_spins[i]->setValue(values[i]);
        }
    }
}

void ColorPage::recolor()
{
    // Unlike open and textEdited, a pick rewrites the text into colorText's form of the sample
    // colour, and that form becomes the pending value.
    showOnPickers(m_sample->color());
    const QString text = colorText(m_sample->color());
    if (m_text->text() != text)
        m_text->setText(text);
    m_pending = text;
}

void ColorPage::selectSystem(const QString &text)
{
    // For example, a text whose systemColorIndex is 0 selects combo row 1, just past the blank
    // entry.
    const int index = systemColorIndex(text.trimmed()) + 1; // the empty entry comes first
    if (m_systems->currentIndex() != index) {
        const QSignalBlocker quiet(m_systems);
        m_systems->setCurrentIndex(index);
    }
}

void ColorPage::colorPicked(const QColor &color)
{
    // Alpha is dropped here too, so the sample, the pickers and the text all get an opaque colour.
    showColor(QColor(color.rgb()));
    selectSystem(QString());
    recolor();
    emit edited(m_pending);
}

// All three spins are read together, so a change to one channel sends the full colour with the
// other two unchanged.
void ColorPage::spinChanged() { colorPicked(QColor(m_spins[0]->value(), m_spins[1]->value(), m_spins[2]->value())); }

void ColorPage::textEdited(const QString &text)
{
    // What the user types is the value, as typed; the sample and pickers
    // follow once it reads as a colour, and stay while it is partial.
    m_pending = text;
    selectSystem(text);
    const ColorReading reading = readColorText(text);
    switch (reading.kind) {
    case ColorTextKind::System:
        showSystem();
        break;
    case ColorTextKind::Color:
        showColor(reading.color);
        showOnPickers(reading.color);
        break;
    case ColorTextKind::Empty:
    case ColorTextKind::Unknown:
        // A partial or unreadable text hides only the hatch. The sample's colour and the pickers
        // keep the last readable colour.
        m_sample->hatch()->hide();
        break;
    }
    emit edited(m_pending);
}

void ColorPage::systemChosen(int index)
{
    // Row 0 is the blank entry, so choosing it empties the text and resets the page to black.
    const QString name = index > 0 ? m_systems->itemText(index) : QString();
    if (m_text->text() != name)
        m_text->setText(name);
    m_pending = name;
    if (name.isEmpty()) {
        showColor(Qt::black);
        showOnPickers(Qt::black);
    } else {
        showSystem();
    }
    emit edited(m_pending);
}

} // namespace velmora
