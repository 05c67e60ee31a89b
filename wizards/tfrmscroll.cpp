// The scrollbar colour wizard.

#include "wizards/tfrmscroll.h"

#include "artwork/icons.h"
#include "editors/colorpickers.h"
#include "editors/colortext.h"
#include "wizards/wizardparts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// ---------------------------------------------------------------- the drawn scroll bar

ScrollbarView::ScrollbarView(QWidget *parent)
    : QWidget(parent)
{
    // Mouse tracking makes mouseMoveEvent run without a button held, so the cursor can change to a
    // hand as it passes over a part.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

// An invalid colour returns before anything is stored, so the part keeps the colour it had. A
// valid one replaces the tag's entry and schedules a repaint.
void ScrollbarView::paintPart(const QString &tag, const QColor &colour)
{
    if (!colour.isValid())
        return;
    m_colours.insert(tag, colour);
    update();
}

// Centres a 64 by 288 area in the widget. At the 96 by 296 size hint the origin is ((96 - 64) / 2,
// (296 - 288) / 2) = (16, 4). A widget smaller than the area gives a negative origin.
QPoint ScrollbarView::origin() const { return QPoint((width() - 64) / 2, (height() - 288) / 2); }

void ScrollbarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Every rectangle of scrollbarModel() is in model coordinates, so the painter is shifted once
    // by origin(). The mouse handlers subtract the same origin before asking scrollbarTagAt.
    painter.translate(origin());
    for (const TaggedRect &part : scrollbarModel())
        painter.fillRect(part.rect, m_colours.value(part.tag, Qt::lightGray));
    // The bar's outline, so that a white track still shows where it is.
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    // Drawn after the fills, so the outline lies on top of the parts' colours.
    painter.drawRect(QRect(-1, 3, 65, 281));
}

void ScrollbarView::mouseMoveEvent(QMouseEvent *event)
{
    // An empty tag means the point is on no part, which gives the arrow cursor.
    const bool onPart = !scrollbarTagAt(event->position().toPoint() - origin()).isEmpty();
    setCursor(onPart ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ScrollbarView::mousePressEvent(QMouseEvent *event)
{
    const QString tag = scrollbarTagAt(event->position().toPoint() - origin());
    // Only a left click on a part is reported. Other buttons, and clicks outside the parts, do
    // nothing.
    if (event->button() == Qt::LeftButton && !tag.isEmpty())
        emit partClicked(tag);
}

// ---------------------------------------------------------------- the dialog

TfrmScroll::TfrmScroll(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScroll"));
    setWindowTitle(QStringLiteral("Scrollbar color"));

    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    column->addLayout(top, 1);

    m_model = new ScrollbarView(this);
    m_model->setObjectName(QStringLiteral("pnlModel"));
    top->addWidget(m_model);
    connect(m_model, &ScrollbarView::partClicked, this,
            [this](const QString &tag) { chooseProperty(scrollbarPartOfTag(tag)); });

    auto *right = new QVBoxLayout;
    top->addLayout(right, 1);
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("lbNames"));
    for (const ScrollbarPart &part : kScrollbarPartSpecs)
        m_names->addItem(QLatin1String(part.property));
    // Caps the list's height at one row per part, plus the frame on both sides and 4 pixels, so
    // the choosers below get the rest. With 18-pixel rows, 8 parts and a 1-pixel frame that is
    // 18*8 + 2 + 4 = 150.
    m_names->setMaximumHeight(m_names->sizeHintForRow(0) * kScrollbarParts + 2 * m_names->frameWidth() + 4);
    right->addWidget(m_names);
    connect(m_names, &QListWidget::itemSelectionChanged, this, &TfrmScroll::selectionChanged);

    // The choosers, and the overlay that covers them while no property is chosen.
    m_choosers = new QWidget(this);
    m_choosers->setObjectName(QStringLiteral("pnlChoosers"));
    auto *choosers = new QGridLayout(m_choosers);
    choosers->setContentsMargins(0, 0, 0, 0);
    m_grid = new ColorGrid(m_choosers);
    m_grid->setObjectName(QStringLiteral("hscg"));
    choosers->addWidget(m_grid, 0, 0);
    m_hue = new HueSaturationField(m_choosers);
    m_hue->setObjectName(QStringLiteral("hsl2"));
    choosers->addWidget(m_hue, 0, 1);
    m_swatch = new ColorSample(m_choosers);
    m_swatch->setObjectName(QStringLiteral("show"));
    choosers->addWidget(m_swatch, 1, 1);
    m_tile = new QLabel(m_swatch);
    m_tile->setObjectName(QStringLiteral("EsTile1"));
    m_tile->setScaledContents(true);
    {
        QPixmap tile(32, 32);
        tile.fill(Qt::white);
        QPainter painter(&tile);
        painter.setPen(QPen(QColor(0xC0, 0, 0), 3));
        painter.drawLine(2, 29, 29, 2);
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, 31, 31);
        m_tile->setPixmap(tile);
    }
    m_rgb = new QGroupBox(QStringLiteral("RGB"), m_choosers);
    m_rgb->setObjectName(QStringLiteral("grpRGB"));
    auto *rgb = new QVBoxLayout(m_rgb);
    auto *label = new QLabel(QStringLiteral("Escriba Valor RGB:"), m_rgb);
    label->setObjectName(QStringLiteral("lblRGB"));
    rgb->addWidget(label);
    m_text = new QLineEdit(m_rgb);
    m_text->setObjectName(QStringLiteral("edtTxtColor"));
    label->setBuddy(m_text);
    rgb->addWidget(m_text);
    choosers->addWidget(m_rgb, 1, 0);
    right->addWidget(m_choosers);
    connect(m_text, &QLineEdit::textChanged, this, &TfrmScroll::textChanged);
    connect(m_hue, &HueSaturationField::colorPicked, this, &TfrmScroll::colourPicked);
    // A pick in the grid also moves the hue field, then takes the same path as a pick in the hue
    // field. It is skipped while the wizard is setting the choosers itself.
    connect(m_grid, &ColorGrid::colorPicked, this, [this](const QColor &colour) {
        if (m_updating)
            return;
        m_hue->setColor(colour);
        colourPicked(colour);
    });

    m_overlay = new QLabel(this);
    m_overlay->setObjectName(QStringLiteral("pnlOverlay"));
    // The overlay takes mouse events, so while it shows, clicks over the choosers stop at it and
    // never reach them.
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    const WizardButtons buttons = addWizardButtons(this, column);
    m_help = buttons.help;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_help, &QPushButton::clicked, this, [this] { emit helpWanted(QStringLiteral("/wiz_scroll.htm")); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmScroll::acceptColours);

    resize(520, 400);
    // One empty text per part, so every part index is valid before a rule is read.
    m_opened = m_colours = QStringList(kScrollbarParts, QString());
}

QPixmap TfrmScroll::overlayPicture(const QSize &size) const
{
    // The button face with a hint drawn into it at four tenths: an arrow
    // towards the list, on the key colour that leaves the face alone.
    QImage picture(size, QImage::Format_RGB32);
    // The base is filled with the button colour, and the hint with the key colour that the blend
    // leaves out.
    picture.fill(palette().color(QPalette::Button));
    QImage hint(size, QImage::Format_RGB32);
    hint.fill(QColor(255, 0, 0));
    {
        QPainter painter(&hint);
        // Antialiasing is off, so each pixel of the hint is either the key red or the text colour.
        // No edge pixel mixes the two.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Text));
        // An arrow pointing up, at the list of properties.
        const int midX = size.width() / 2;
        const int midY = size.height() / 2;
        QPainterPath arrow;
        // Tip 45 pixels above the centre, an 80-pixel head, then a 30-pixel shaft down to 45
        // below. For a 200 by 150 size the tip is at (100, 30) and the shaft ends at y = 120.
        arrow.moveTo(midX, midY - 45);
        arrow.lineTo(midX + 40, midY - 5);
        arrow.lineTo(midX + 15, midY - 5);
        arrow.lineTo(midX + 15, midY + 45);
        arrow.lineTo(midX - 15, midY + 45);
        arrow.lineTo(midX - 15, midY - 5);
        arrow.lineTo(midX - 40, midY - 5);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
    blendPicture(picture, hint, 4, QColor(255, 0, 0), QPoint(0, 0));
    return QPixmap::fromImage(picture);
}

void TfrmScroll::placeOverlay()
{
    // While the choosers are enabled the overlay stays hidden, so this skips building the picture.
    if (m_overlay->isHidden())
        return;
    m_overlay->setGeometry(m_choosers->geometry());
    // expandedTo keeps the picture at least 1 by 1 before the choosers have a size. raise() keeps
    // the overlay above the choosers it covers.
    m_overlay->setPixmap(overlayPicture(m_choosers->size().expandedTo(QSize(1, 1))));
    m_overlay->raise();
}

void TfrmScroll::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing and resizing move the choosers, so the overlay is fitted again each time.
    placeOverlay();
}

void TfrmScroll::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeOverlay();
}

void TfrmScroll::enableChoosers(bool enabled)
{
    m_grid->setEnabled(enabled);
    m_hue->setEnabled(enabled);
    m_text->setEnabled(enabled);
    if (enabled) {
        m_overlay->hide();
    } else {
        m_overlay->show();
        // The overlay is fitted on showing, because it was skipped while hidden.
        placeOverlay();
    }
}

void TfrmScroll::paintFromText(int part, const QString &text)
{
    const QColor fallback = scrollbarDefaultColour(part, palette());
    // The part's default colour for this palette is passed to htmlToColor as the fallback for the
    // text.
    m_model->paintPart(QLatin1String(kScrollbarPartSpecs[size_t(part)].tag), htmlToColor(fallback, text));
}

void TfrmScroll::setRuleText(const QString &declarations)
{
    // m_updating is set while the selection and text are cleared, so selectionChanged and
    // textChanged ignore these changes. m_previous = -1 means no part gets written.
    m_updating = true;
    m_names->clearSelection();
    m_names->setCurrentRow(-1, QItemSelectionModel::Clear);
    m_previous = -1;
    m_text->clear();
    m_updating = false;
    m_colours = readScrollbarColours(WizardRule(declarations));
    m_opened = m_colours;
    // m_opened keeps the rule's colours for acceptColours to compare against. The earlier edits
    // are dropped.
    m_edits.clear();
    for (int i = 0; i < kScrollbarParts; ++i)
        paintFromText(i, m_colours.at(i));
    m_tile->show();
    // Ends with nothing chosen, so the choosers are disabled and covered.
    enableChoosers(false);
}

void TfrmScroll::chooseProperty(int index)
{
    // A negative index clears the selection. selectionChanged then finds no selected row and
    // leaves the choosers as they are.
    if (index < 0) {
        m_names->clearSelection();
        return;
    }
    m_names->setCurrentRow(index);
}

void TfrmScroll::selectionChanged()
{
    if (m_updating)
        return;
    const int current = m_names->currentRow();
    // Returns when the current row is not selected, for example after clearSelection left a
    // current row behind.
    if (current < 0 || !m_names->item(current)->isSelected())
        return;
    // m_previous is set before the text, so textChanged stores the text under the newly chosen
    // part. setText raises no signal when the text is the same, which is why textChanged is also
    // called directly.
    m_previous = current;
    m_text->setText(m_colours.at(current)); // runs the text's handling
    textChanged();
    enableChoosers(true);
}

void TfrmScroll::textChanged()
{
    const int selected = m_previous;
    if (selected < 0 || m_updating)
        return;
    const QString text = m_text->text();
    // The text is kept as typed, even when it cannot be read as a colour.
    m_colours[selected] = text;
    const ColorReading reading = readColorText(text);
    QColor colour = reading.kind == ColorTextKind::Color ? reading.color : QColor();
    const bool empty = text.trimmed().isEmpty();
    if (empty)
        colour = scrollbarDefaultColour(selected, palette());
    // m_updating is set while the choosers are set, so colourPicked and the grid's handler ignore
    // any pick these setters raise, instead of rewriting the text.
    m_updating = true;
    if (colour.isValid()) {
        m_hue->setColor(colour);
        m_grid->setColor(colour);
        m_swatch->showColor(colour, false);
    }
    // Unreadable text gives an invalid colour, so the drawn part keeps its previous colour.
    m_model->paintPart(QLatin1String(kScrollbarPartSpecs[size_t(selected)].tag), colour);
    m_updating = false;
    m_tile->setGeometry(m_swatch->rect());
    // The no-colour tile covers the swatch when the text is empty or unreadable. It is fitted to
    // the swatch's rect each time.
    m_tile->setVisible(empty || !colour.isValid());
}

void TfrmScroll::colourPicked(const QColor &colour)
{
    if (m_updating || m_previous < 0)
        return;
    // Writing the text fires textChanged, which stores the colour's text for the chosen part and
    // repaints it.
    m_text->setText(colorText(colour));
}

void TfrmScroll::acceptColours()
{
    // The edits come from comparing the opening colours with the current texts.
    m_edits = scrollbarEdits(m_opened, m_colours);
    accept();
}

} // namespace velmora
