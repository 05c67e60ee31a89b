#include "sourcepage/csstexteditor.h"

#include "sourcepage/sourceeditors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace velmora {

namespace {

constexpr int kCaretSettleMs = 100;

// QScintilla's accessibility support converts the text from its start up to
// the caret into characters on every caret move and every insertion, for
// the interface it creates: with a large stylesheet that is most of what a
// keystroke costs. While no assistive technology is active, the text
// widgets get Qt's plain widget interface (role and name, no text) instead;
// when one is, QScintilla's own is used.
QAccessibleInterface *plainEditorAccessibility(const QString &, QObject *object)
{
    if (QAccessible::isActive())
        return nullptr;
    if (auto *editor = qobject_cast<QsciScintillaBase *>(object))
        return new QAccessibleWidget(editor, QAccessible::EditableText);
    return nullptr;
}

void installPlainEditorAccessibility()
{
    static bool installed = false;
    if (!installed) {
        // The factory installed last is asked first.
        QAccessible::installFactory(plainEditorAccessibility);
        installed = true;
    }
}

} // namespace

CssTextEditor::CssTextEditor(Kind kind, QWidget *parent)
    : QsciScintilla(parent)
{
    installPlainEditorAccessibility();
    setUpCssEditor(this, kind == Kind::WholeSheet);
    // Scintilla is asked to report a change only before it is made: its
    // reports of changes made (what textChanged comes from) have QScintilla
    // convert the text up to the change into characters, on every key. The
    // `typed` signal follows once the change is made, one for all the
    // changes of one event.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this] {
        if (m_settingText || m_typedPending)
            return;
        m_typedPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Text put in since then is not the user's change.
                if (!m_typedPending)
                    return;
                m_typedPending = false;
                emit typed();
            },
            Qt::QueuedConnection);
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
    const QByteArray bytes = text.toUtf8();
    setBytesQuietly(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void CssTextEditor::setBytesQuietly(std::string_view utf8)
{
    m_settingText = true;
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    // Not recorded for undo (the history would keep a copy of it all), and
    // put in a buffer made to size at once.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size()) + 1);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setReadOnly(readOnly);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_typedPending = false;
    m_settingText = false;
}

std::string_view CssTextEditor::utf8() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    // The buffer is made contiguous and stays put while nothing edits it.
    const auto *data = reinterpret_cast<const char *>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return data ? std::string_view(data, byteLength()) : std::string_view();
}

std::string_view CssTextEditor::bytes(std::size_t start, std::size_t length) const
{
    if (length == 0)
        return {};
    auto *self = const_cast<CssTextEditor *>(this);
    const auto *data = reinterpret_cast<const char *>(
        self->SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(length)));
    return data ? std::string_view(data, length) : std::string_view();
}

std::size_t CssTextEditor::byteLength() const
{
    return std::size_t(const_cast<CssTextEditor *>(this)->SendScintilla(SCI_GETLENGTH));
}

QString CssTextEditor::wholeText() const
{
    const std::string_view text = utf8();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::size_t CssTextEditor::caretPosition() const
{
    return std::size_t(const_cast<CssTextEditor *>(this)->SendScintilla(SCI_GETCURRENTPOS));
}

bool CssTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool settled = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    if (settled && (watched == this || watched == viewport()) && !m_caretTimer->isActive())
        m_caretTimer->start();
    return QsciScintilla::eventFilter(watched, event);
}

} // namespace velmora
