/*
 * Builds the modal about box: a painted header band with the logo, product name and description,
 * above a body with the version line, the home-page line, a rule and the OK button. The
 * constructor first creates every widget, then lays them out, then names them through nameObjects,
 * and only after that fixes the dialog's size from its size hint, so the size matches the finished
 * layout. HeaderBand paints the gradient, three rings and a hairline on each paint event.
 */
#include "aboutbox.h"

#include "artwork/icons.h"
#include "textlabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The logo's pixmap is requested at this size and its label is fixed to the same size, so the two
// match.
constexpr int kLogoSize = 72;
// A lower bound on the box's width only: the fixed size takes the wider of this and the size hint,
// and its height comes from the hint alone.
constexpr int kMinimumWidth = 420;

// The product-coloured band across the top of the box.
class HeaderBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0, QColor(0x13, 0x95, 0x9b));
        fill.setColorAt(1, QColor(0x22, 0x55, 0xb0));
        p.fillRect(rect(), fill);
        // Large, faint rings on the right give the band some depth.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // Sits near the right edge, just below the top: for a band 112 px high, x = width − 44.8
        // and y = 16.8.
        const QPointF centre(width() - height() * 0.4, height() * 0.15);
        for (int ring = 1; ring <= 3; ++ring) {
            // Alpha falls from 26 to 18 to 10 for rings 1 to 3, so the outer rings fade. Each pen
            // is 12% of the band's height.
            p.setPen(QPen(QColor(255, 255, 255, 34 - ring * 8), height() * 0.12));
            // The radius grows by 0.3 of the height per ring: 0.65, 0.95 and 1.25 times, or 72.8,
            // 106.4 and 140 px for a 112 px band. Only arcs of the rings show inside the band.
            const qreal radius = height() * (0.35 + 0.3 * ring);
            p.drawEllipse(centre, radius, radius);
        }
        // A hairline where the band meets the body.
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
    }
};

} // namespace

// Title and close button only; on Windows the frame also gives no resize handle.
TfrmAbout::TfrmAbout(const QString &version, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Acerca de Velmora"));
    setModal(true);

    m_band = new HeaderBand(this);

    m_logo = new QLabel(m_band);
    m_logo->setPixmap(productLogo(kLogoSize));
    m_logo->setFixedSize(kLogoSize, kLogoSize);

    const QColor white(0xff, 0xff, 0xff);
    // Parented to the band, so the titles paint over its gradient.
    m_product = textLabel(QStringLiteral("Orvanti Velmora"), 1.8, QFont::Bold, white, m_band);
    m_description = textLabel(QStringLiteral("Editor de Plantillas de Estilo"), 1.05, QFont::Normal,
                              QColor(0xdc, 0xf1, 0xf3), m_band);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    // Stretches above and below centre the two titles vertically beside the logo.
    titles->addStretch();
    titles->addWidget(m_product);
    titles->addWidget(m_description);
    titles->addStretch();

    auto *bandLayout = new QHBoxLayout(m_band);
    bandLayout->setContentsMargins(24, 20, 24, 20);
    bandLayout->setSpacing(18);
    bandLayout->addWidget(m_logo, 0, Qt::AlignVCenter);
    // Stretch 1 gives the titles all the width the logo leaves.
    bandLayout->addLayout(titles, 1);

    m_version = textLabel(QStringLiteral("Versión ") + version, 1.0, QFont::Normal, QColor(0x4b, 0x60, 0x6a), this);

    // Looks like a link; the box has nowhere to send it.
    // The product has no home page to open: the line is plain text, not
    // something that looks like a link and does nothing.
    m_homePage = textLabel(QStringLiteral("Visita nuestra página de inicio"), 1.0, QFont::Normal,
                           palette().color(QPalette::WindowText), this);
    // The line takes no selection or clicks.
    m_homePage->setTextInteractionFlags(Qt::NoTextInteraction);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    m_okButton = new QPushButton(QStringLiteral("Aceptar"), this);
    m_okButton->setDefault(true);
    m_okButton->setMinimumWidth(96);
    // OK accepts. Closing by the title bar rejects, as for any QDialog.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(24, 16, 24, 16);
    content->setSpacing(8);
    content->addWidget(m_version);
    content->addWidget(m_homePage);
    content->addSpacing(8);
    content->addWidget(rule);
    content->addSpacing(4);
    content->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band);
    layout->addLayout(content);

    // Must follow the widgets' creation, since nameObjects dereferences every member pointer.
    nameObjects();
    setFixedSize(sizeHint().expandedTo(QSize(kMinimumWidth, 0)));
    // Focus on OK, so both Space and Enter close the box.
    m_okButton->setFocus();
}

void TfrmAbout::nameObjects()
{
    // Each widget paired with its object name. All members must be set before this runs.
    const std::pair<QObject *, const char *> names[] = {
        {this, "frmAbout"},
        {m_band, "pnlHeader"},
        {m_logo, "imgLogo"},
        {m_product, "lblProduct"},
        {m_description, "lblDescription"},
        {m_version, "lblVersion"},
        {m_homePage, "lblHomePage"},
        {m_okButton, "btnOk"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
}

} // namespace velmora
