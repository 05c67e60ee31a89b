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
    const QByteArray bytes = text.toUtf8();
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    setReadOnly(readOnly);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_settingText = false;
}

QByteArray CssTextEditor::bytesUpTo(qsizetype end) const
{
    auto *self = const_cast<CssTextEditor *>(this);
    // The buffer stays put while nothing edits it: copied at once.
    const auto *data = reinterpret_cast<const char *>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return data ? QByteArray(data, end) : QByteArray();
}

QString CssTextEditor::wholeText() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    return QString::fromUtf8(bytesUpTo(qsizetype(self->SendScintilla(SCI_GETLENGTH))));
}

qsizetype CssTextEditor::caretCharacters() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    return QString::fromUtf8(bytesUpTo(qsizetype(self->SendScintilla(SCI_GETCURRENTPOS)))).size();
}

bool CssTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool settled = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    if (settled && (watched == this || watched == viewport()) && !m_caretTimer->isActive())
        m_caretTimer->start();
    return QsciScintilla::eventFilter(watched, event);
}

} // namespace velmora
