/*
 * Implements actOnRelease with an event filter parented to the widget, so the filter is deleted
 * along with it. The filter watches key presses, key releases and shortcut overrides. For keys
 * that `takes` accepts, it swallows presses, remembers the last pressed key that was not an
 * auto-repeat, and runs `released` only when that same key comes up.
 */
#include "releasedkeys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmora {

namespace {

class ReleasedKeyFilter : public QObject {
public:
    ReleasedKeyFilter(QObject *parent, std::function<bool(int, Qt::KeyboardModifiers)> takes,
                      std::function<void(int, Qt::KeyboardModifiers)> released)
        : QObject(parent)
        , m_takes(std::move(takes))
        , m_released(std::move(released))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every other event passes on untouched.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
            event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!m_takes(key->key(), key->modifiers()))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the key is this widget's, not a shortcut's
            // Returning false lets Qt go on to deliver the key as an ordinary press, which the
            // branch below then swallows.
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            // Auto-repeated presses are swallowed too, but they do not change the remembered key.
            if (!key->isAutoRepeat())
                m_pressed = key->key();
            return true;
        }
        // Qt sends an auto-repeat release between repeated presses; swallowing it keeps m_pressed
        // set, so the final real release still matches.
        if (key->isAutoRepeat())
            return true;
        // An Enter pressed in another box and released here finds m_pressed at 0, so nothing runs.
        // The key is cleared before the callback, since a callback that closes the dialog must not
        // leave it set.
        const bool wentDownHere = m_pressed == key->key();
        m_pressed = 0;
        if (wentDownHere)
            m_released(key->key(), key->modifiers());
        return true;
    }

private:
    std::function<bool(int, Qt::KeyboardModifiers)> m_takes;
    std::function<void(int, Qt::KeyboardModifiers)> m_released;
    int m_pressed = 0;
};

} // namespace

void actOnRelease(QWidget *widget, std::function<bool(int key, Qt::KeyboardModifiers modifiers)> takes,
                  std::function<void(int key, Qt::KeyboardModifiers modifiers)> released)
{
    auto *filter = new ReleasedKeyFilter(widget, std::move(takes), std::move(released));
    widget->installEventFilter(filter);
    // An editable combo box gets its keys through its line edit, so the same filter, with its
    // single m_pressed, watches both.
    if (auto *box = qobject_cast<QComboBox *>(widget); box && box->lineEdit())
        box->lineEdit()->installEventFilter(filter);
}

bool isEnterOrEscape(int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace velmora
