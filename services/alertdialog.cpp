#include "alertdialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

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

// The designed layout, in pixels of the client area at the usual text size.
// The client size and the sizes of the message area and the buttons are
// minimums: the layouts below reproduce the designed places and grow from them.
constexpr QSize kClientSize(384, 171);
constexpr QSize kMessageSize(328, 128);
constexpr QSize kButtonSize(81, 23);
constexpr int kSeparatorWidth = 3;

// A longer message is wrapped at about this many characters of its font
// before the dialog grows taller instead.
constexpr int kMessageLineCharacters = 45;

// The message grows the dialog up to these parts of the screen; past them it
// scrolls.
constexpr int kMessageMaxWidthPercent = 75;
constexpr int kMessageMaxHeightPercent = 60;

// A button is as large as designed, and larger when its label needs it.
class AlertPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return QPushButton::sizeHint().expandedTo(kButtonSize); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The width of a label's rich text on one line, without wrapping.
int unwrappedWidth(const QLabel &label)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label.font());
    document.setHtml(label.text());
    const QMargins margins = label.contentsMargins();
    return qCeil(document.idealWidth()) + margins.left() + margins.right() + 2 * label.margin();
}

// The width to wrap a message at: a line of moderate length, or less when the
// message is shorter (with a character's room to keep it off the scroll bar),
// yet never narrower than its longest word.
int messageWrapWidth(const QLabel &label)
{
    const int character = label.fontMetrics().averageCharWidth();
    const int shorter = unwrappedWidth(label) + character;
    return std::max(std::min(shorter, kMessageLineCharacters * character), label.minimumSizeHint().width());
}

// The message area asks for room for its whole wrapped message, within the
// screen, and never less than designed.
class MessageView : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const auto *label = qobject_cast<const QLabel *>(widget());
        if (!label)
            return kMessageSize;
        // The vertical scroll bar is always shown beside the text.
        const int besideText = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        const int maxWidth = screen.width() * kMessageMaxWidthPercent / 100 - besideText;
        const int maxHeight = screen.height() * kMessageMaxHeightPercent / 100;

        int width = messageWrapWidth(*label);
        if (maxWidth > 0)
            width = std::min(width, maxWidth);
        width = std::max(width, kMessageSize.width() - besideText);
        // Half a line of room under the last one keeps it off the buttons.
        int height = label->heightForWidth(width) + label->fontMetrics().height() / 2;
        if (maxHeight > 0)
            height = std::min(height, maxHeight);
        return QSize(width + besideText, height + 2 * frameWidth()).expandedTo(kMessageSize);
    }

    QSize minimumSizeHint() const override { return kMessageSize; }
};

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

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgIcon"));
    m_icon->setFixedSize(kIconSize, kIconSize);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedWidth(kSeparatorWidth);

    m_messageArea = new MessageView(this);
    m_messageArea->setObjectName(QStringLiteral("msgView"));
    m_messageArea->setFrameShape(QFrame::NoFrame);
    m_messageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_messageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_messageArea->setWidgetResizable(true);
    // The message area takes the focus when clicked, so Enter there answers.
    m_messageArea->setFocusPolicy(Qt::StrongFocus);

    // The message is written in the application font, like the buttons.
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("msgText"));
    m_message->setTextFormat(Qt::RichText);
    m_message->setTextInteractionFlags(Qt::NoTextInteraction);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setFocusPolicy(Qt::NoFocus);
    m_messageArea->setWidget(m_message);

    auto *buttonFrame = new QFrame(this);
    buttonFrame->setFrameShape(QFrame::Panel);
    buttonFrame->setFrameShadow(QFrame::Sunken);
    buttonFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The buttons sit side by side from the left of their sunken frame.
    auto *buttonRow = new QHBoxLayout(buttonFrame);
    buttonRow->setContentsMargins(3, 4, 3, 3);
    buttonRow->setSpacing(0);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto *button = new AlertPushButton(buttonFrame);
        button->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        // A hidden button leaves its place empty; the others do not move.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        // Enter on a focused button clicks it, never another "default" one.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, i] { finish(m_kinds[i].result); });
        buttonRow->addWidget(button);
        m_buttons[i] = button;
    }
    buttonRow->addStretch(1);

    // Icon, separator, then the message above the buttons; the margins and
    // gaps are the designed ones. Extra height goes to the message.
    auto *iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, 2, 0, 0);
    iconColumn->addWidget(m_icon);
    iconColumn->addStretch(1);

    auto *separatorColumn = new QVBoxLayout;
    separatorColumn->setContentsMargins(0, 0, 0, 2);
    separatorColumn->addWidget(separator);

    auto *messageBox = new QVBoxLayout;
    messageBox->setContentsMargins(2, 3, 2, 0);
    messageBox->addWidget(m_messageArea);

    auto *rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(2);
    rightColumn->addLayout(messageBox, 1);
    rightColumn->addWidget(buttonFrame);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(7, 4, 4, 2);
    root->setSpacing(0);
    root->addLayout(iconColumn);
    root->addSpacing(7);
    root->addLayout(separatorColumn);
    root->addSpacing(7);
    root->addLayout(rightColumn, 1);

    fitToContents();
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
    fitToContents();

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
    fitToContents();
    moveToCentre();
    QDialog::showEvent(event);
}

void TalertDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The children have their new font or style by now.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToContents();
}

void TalertDialog::fitToContents()
{
    if (!layout())
        return; // still being built
    // The message area's wish follows its text, which no layout watches;
    // activating again recomputes every nested layout's cached sizes.
    m_messageArea->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    // The window keeps a fixed size, as designed or as large as its contents.
    const QSize wanted = sizeHint().expandedTo(kClientSize);
    if (minimumSize() != wanted || maximumSize() != wanted)
        setFixedSize(wanted);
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
