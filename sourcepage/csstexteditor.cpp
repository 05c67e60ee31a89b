#include "sourcepage/csstexteditor.h"

#include "sourcepage/sourceeditors.h"

#include <QEvent>
#include <QTimer>

namespace velmora {

namespace {

constexpr int kCaretSettleMs = 100;

} // namespace

CssTextEditor::CssTextEditor(Kind kind, QWidget *parent)
    : QsciScintilla(parent)
{
    setUpCssEditor(this, kind == Kind::WholeSheet);
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!m_settingText)
            emit typed();
    });
    if (kind != Kind::WholeSheet)
        return;
    // One-shot, and a second click before it fires queues nothing.
    m_caretTimer = new QTimer(this);
    m_caretTimer->setInterval(kCaretSettleMs);
    m_caretTimer->setSingleShot(true);
    connect(m_caretTimer, &QTimer::timeout, this, &CssTextEditor::caretSettled);
    installEventFilter(this);
    viewport()->installEventFilter(this);
}

void CssTextEditor::setTextQuietly(const QString &text)
{
    m_settingText = true;
    setText(text);
    setModified(false);
    m_settingText = false;
}

qsizetype CssTextEditor::caretCharacters() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    const int caretBytes = int(self->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    return QString::fromUtf8(self->bytes(0, caretBytes)).size();
}

bool CssTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool settled = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    if (settled && (watched == this || watched == viewport()) && !m_caretTimer->isActive())
        m_caretTimer->start();
    return QsciScintilla::eventFilter(watched, event);
}

} // namespace velmora
