#include "alertdialog.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace velmora {

namespace {

struct KindRow {
    const char *messageName;
    int result;
};

// Indexed by button kind.
constexpr std::array<KindRow, 8> kKinds = {{
    {"btnYes", kResultYes},
    {"btnNo", kResultNo},
    {"btnOk", kResultOk},
    {"btnCancel", kResultCancel},
    {"btnAbort", kResultAbort},
    {"btnRetry", kResultRetry},
    {"btnIgnore", kResultIgnore},
    {"btnAll", kResultAll},
}};

constexpr int kIconSize = 24;

// The designed layout, in pixels of the client area.
constexpr QSize kClientSize(384, 171);
constexpr QRect kIconRect(7, 6, kIconSize, kIconSize);
constexpr QRect kSeparatorRect(38, 4, 3, 163);
constexpr QRect kMessageRect(50, 7, 328, 128);
constexpr QRect kButtonFrameRect(48, 137, 332, 32);
constexpr QSize kButtonSize(81, 23);
constexpr std::array<int, 3> kButtonX = {52, 133, 214};
constexpr int kButtonY = 142;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QPixmap drawnIcon(int index)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    if (index == kIconLightBulb) {
        painter.setBrush(QColor(255, 220, 60));
        painter.drawEllipse(QRectF(5, 1.5, 14, 14));
        painter.setBrush(QColor(170, 170, 170));
        painter.drawRect(QRectF(8.5, 15.5, 7, 5));
        painter.drawLine(QPointF(10, 22.5), QPointF(14, 22.5));
    } else { // open door
        painter.setBrush(QColor(90, 60, 30));
        painter.drawRect(QRectF(5.5, 2.5, 13, 20)); // the door frame, dark inside
        QPainterPath leaf;
        leaf.moveTo(5.5, 2.5);
        leaf.lineTo(12.5, 5.5);
        leaf.lineTo(12.5, 22.5);
        leaf.lineTo(5.5, 22.5);
        leaf.closeSubpath();
        painter.setBrush(QColor(190, 130, 70));
        painter.drawPath(leaf);
        painter.setBrush(QColor(240, 200, 60));
        painter.drawEllipse(QRectF(10, 13, 2, 2));
    }
    return picture;
}

// A style may only have smaller pictures of an icon: centre those in the
// icon's place rather than leave the place smaller.
QPixmap fitted(const QIcon &icon)
{
    const QPixmap best = icon.pixmap(kIconSize, kIconSize);
    if (best.isNull() || best.deviceIndependentSize().toSize() == QSize(kIconSize, kIconSize))
        return best;
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QSize size = best.deviceIndependentSize().toSize().boundedTo(QSize(kIconSize, kIconSize));
    QRect place(QPoint(0, 0), size);
    place.moveCenter(picture.rect().center());
    painter.drawPixmap(place, best);
    return picture;
}

QPixmap alertIcon(int index, const QStyle *style)
{
    switch (index) {
    case kIconQuestion:
        return fitted(style->standardIcon(QStyle::SP_MessageBoxQuestion));
    case kIconWarning:
        return fitted(style->standardIcon(QStyle::SP_MessageBoxWarning));
    case kIconError:
        return fitted(style->standardIcon(QStyle::SP_MessageBoxCritical));
    case kIconInformation:
        return fitted(style->standardIcon(QStyle::SP_MessageBoxInformation));
    case kIconLightBulb:
    case kIconOpenDoor:
        return drawnIcon(index);
    case kIconDiskette:
        return fitted(style->standardIcon(QStyle::SP_DialogSaveButton));
    case kIconOpenFolder:
        return fitted(style->standardIcon(QStyle::SP_DirOpenIcon));
    default:
        return QPixmap();
    }
}

} // namespace

AlertButton alertButton(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kKinds.size()))
        return AlertButton{};
    const KindRow &row = kKinds[static_cast<std::size_t>(kind)];
    return AlertButton{true, QString::fromLatin1(row.messageName), row.result};
}

QString alertButtonLabel(const AlertButton &button, const MessageLookup &lookup)
{
    const QString text = lookup ? lookup(button.messageName) : QString();
    return text.isEmpty() ? button.messageName : text;
}

AlertButtons alertButtons(int first, int second, int third)
{
    return {alertButton(first), alertButton(second), alertButton(third)};
}

int alertResultOnEnter(const AlertButtons &buttons) { return buttons[0].result; }

bool hasAlertIcon(int index) { return index >= 0 && index < kAlertIconCount; }

TalertDialog::TalertDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("alertDialog"));
    setWindowTitle(QStringLiteral("frmDialog"));
    setModal(true);
    setFixedSize(kClientSize);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgIcon"));
    m_icon->setGeometry(kIconRect);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(kSeparatorRect);

    m_messageArea = new QScrollArea(this);
    m_messageArea->setObjectName(QStringLiteral("msgView"));
    m_messageArea->setGeometry(kMessageRect);
    m_messageArea->setFrameShape(QFrame::NoFrame);
    m_messageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_messageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_messageArea->setWidgetResizable(true);
    // The message area takes the focus when clicked, so Enter there answers.
    m_messageArea->setFocusPolicy(Qt::StrongFocus);

    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("msgText"));
    m_message->setTextFormat(Qt::RichText);
    m_message->setTextInteractionFlags(Qt::NoTextInteraction);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(10);
    m_message->setFont(font);
    m_messageArea->setWidget(m_message);

    auto *buttonFrame = new QFrame(this);
    buttonFrame->setFrameShape(QFrame::Panel);
    buttonFrame->setFrameShadow(QFrame::Sunken);
    buttonFrame->setGeometry(kButtonFrameRect);

    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto *button = new QPushButton(buttonFrame);
        button->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        button->setGeometry(QRect(QPoint(kButtonX[i], kButtonY) - kButtonFrameRect.topLeft(), kButtonSize));
        // Enter on a focused button clicks it, never another "default" one.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, i] { finish(m_kinds[i].result); });
        m_buttons[i] = button;
    }
}

void TalertDialog::setup(const QString &caption, const QString &message, int icon, int first, int second, int third,
                         const MessageLookup &lookup)
{
    m_kinds = alertButtons(first, second, third);
    m_finished = false;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(alertButtonLabel(m_kinds[i], lookup));
        // Hidden buttons leave their place empty; the others do not move.
        m_buttons[i]->setVisible(m_kinds[i].visible);
    }
    m_message->setText(message);
    setWindowTitle(caption);
    m_icon->setPixmap(alertIcon(icon, style()));

    if (m_kinds[0].visible)
        m_buttons[0]->setFocus();
    else
        m_messageArea->setFocus();
}

void TalertDialog::finish(int result)
{
    if (m_finished)
        return;
    m_finished = true;
    done(result);
}

void TalertDialog::reject()
{
    // The close box, and anything else that closes without an answer.
    finish(kAlertResultOnClose);
}

bool TalertDialog::messageAreaHasFocus() const
{
    const QWidget *focus = focusWidget();
    return focus && (focus == m_messageArea || m_messageArea->isAncestorOf(focus));
}

void TalertDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape answer when released (a focused button handles its own
    // Enter before this); the dialog's own handling would answer on the press.
    if (isEnter(event->key()) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TalertDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        finish(kAlertResultOnEscape);
        return;
    }
    if (isEnter(event->key()) && messageAreaHasFocus()) {
        event->accept();
        finish(alertResultOnEnter(m_kinds));
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TalertDialog::showEvent(QShowEvent *event)
{
    moveToCentre();
    QDialog::showEvent(event);
}

void TalertDialog::moveToCentre()
{
    QRect area;
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

int ShowAlert(const QString &caption, const QString &message, int icon, int first, int second, int third,
              const MessageLookup &lookup, QWidget *parent)
{
    // A dialog owned by the active window stays above the editor's windows.
    QWidget *owner = parent ? parent : QApplication::activeWindow();
    TalertDialog dialog(owner);
    if (!owner)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setup(caption, message, icon, first, second, third, lookup);
    return dialog.exec();
}

void ShowNotice(const QString &message, const MessageLookup &lookup, QWidget *parent)
{
    ShowAlert(QGuiApplication::applicationDisplayName(), message, kIconInformation, kButtonOk, kButtonHidden,
              kButtonHidden, lookup, parent);
}

} // namespace velmora
