/*
 * Builds a frameless, always-on-top splash window of fixed size. A custom-painted background
 * widget fills it, and over it a logo, the product texts, a version line and an italic subtitle
 * sit in nested layouts. showNow centres the form on the primary screen, forces a paint and runs
 * one pass of pending non-input events, because start-up holds the event loop. setSubtitle
 * repaints at once for the same reason. Object names are set last, once every label exists.
 */
#include "splashform.h"

#include "artwork/icons.h"
#include "textlabel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The form's fixed size. The background widget takes this geometry once and is never resized, so
// the form has to stay fixed-size.
constexpr QSize kSplashSize(420, 240);
constexpr int kLogoSize = 96;
constexpr int kBandHeight = 6; // the product-coloured band along the bottom edge

// Paints the form's background: a pale wash, a hairline border and the band.
class SplashBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect area = rect();
        QLinearGradient wash(area.topLeft(), area.bottomRight());
        wash.setColorAt(0, QColor(0xff, 0xff, 0xff));
        wash.setColorAt(1, QColor(0xe8, 0xf4, 0xf6));
        p.fillRect(area, wash);

        // With the 240-pixel height, the band covers rows 234 to 239, below the bottom margin that
        // reserves its height.
        const QRect band(0, area.height() - kBandHeight, area.width(), kBandHeight);
        QLinearGradient product(band.topLeft(), band.topRight());
        product.setColorAt(0, QColor(0x1a, 0xb3, 0xb0));
        product.setColorAt(1, QColor(0x23, 0x5f, 0xc4));
        p.fillRect(band, product);

        p.setPen(QColor(0xb4, 0xc3, 0xca));
        p.setBrush(Qt::NoBrush);
        // adjusted(0, 0, -1, -1) keeps the one-pixel pen inside the widget. A 420×240 rect would
        // otherwise draw its right and bottom edges at x 420 and y 240, outside the widget.
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
};

} // namespace

SplashForm::SplashForm(const QString &version, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Showing must not take focus from whatever window is active while the editor starts.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSplashSize);

    auto *background = new SplashBackground(this);
    background->setGeometry(rect());

    m_logo = new QLabel(background);
    m_logo->setPixmap(productLogo(kLogoSize));
    m_logo->setFixedSize(kLogoSize, kLogoSize);

    const QColor heading(0x1d, 0x36, 0x40);
    const QColor body(0x4b, 0x60, 0x6a);
    const QColor quiet(0x7b, 0x8d, 0x96);
    m_product = textLabel(QStringLiteral("Orvanti Velmora"), 1.9, QFont::Bold, heading, background);
    m_description = textLabel(QStringLiteral("Editor de Plantillas de Estilo"), 1.15, QFont::Normal, body, background);
    // The version comes from the caller and is appended unformatted after the label text.
    m_version = textLabel(QStringLiteral("Versión ") + version, 1.0, QFont::Normal, quiet, background);
    // The subtitle starts empty and wraps, so a long note set later takes extra lines under the
    // texts instead of widening the fixed form.
    m_subtitle = textLabel(QString(), 0.95, QFont::Normal, quiet, background);
    m_subtitle->setWordWrap(true);
    QFont subtitleFont = m_subtitle->font();
    subtitleFont.setItalic(true);
    m_subtitle->setFont(subtitleFont);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(m_product);
    texts->addWidget(m_description);
    texts->addSpacing(10);
    texts->addWidget(m_version);
    texts->addStretch();

    auto *top = new QHBoxLayout;
    top->setSpacing(24);
    top->addWidget(m_logo, 0, Qt::AlignVCenter);
    top->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(background);
    // The bottom margin adds the band's height, so no text is laid over the painted band.
    layout->setContentsMargins(32, 24, 24, 14 + kBandHeight);
    layout->addLayout(top, 1);
    layout->addWidget(m_subtitle);

    nameObjects();
}

void SplashForm::nameObjects()
{
    const std::pair<QObject *, const char *> names[] = {
        {this, "frmSplash"},       {m_logo, "imgLogo"},
        {m_product, "lblProduct"}, {m_description, "lblDescription"},
        {m_version, "lblVersion"}, {m_subtitle, "lblSubtitle"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
}

void SplashForm::setSubtitle(const QString &text)
{
    m_subtitle->setText(text);
    // Start-up keeps the event loop busy: show the change at once.
    if (isVisible())
        m_subtitle->repaint();
}

QString SplashForm::subtitle() const { return m_subtitle->text(); }

void SplashForm::showNow()
{
    // Without a primary screen, the form stays where the window system puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    repaint();
    // User input is excluded, so clicks and keys queued during start-up wait in the queue rather
    // than being handled here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace velmora
