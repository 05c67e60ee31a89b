#include "completion.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include <memory>

namespace velmora {

Completion completePrefix(const QString &typed, const QStringList &items)
{
    Completion result;
    result.text = typed;
    if (typed.isEmpty())
        return result;
    const QString lowerTyped = typed.toLower();
    for (const QString &item : items) {
        const QString lowerItem = item.toLower();
        if (lowerItem == lowerTyped)
            return result;
        if (lowerItem.startsWith(lowerTyped)) {
            result.completed = true;
            result.text = typed + item.mid(typed.size());
            result.selectionStart = int(typed.size());
            result.selectionLength = int(item.size() - typed.size());
            return result;
        }
    }
    return result;
}

bool isDeletion(const QString &before, const QString &after)
{
    if (after.size() >= before.size())
        return false;
    qsizetype prefix = 0;
    while (prefix < after.size() && after[prefix] == before[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < after.size() - prefix && after[after.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    return prefix + suffix == after.size();
}

namespace {

// How the last change of a box's text was made: by a key that deletes
// (Backspace, Delete, cut), by a key that types, or otherwise (the
// context menu, a drop).
enum class EditKey { None, Deleting, Typing };

class EditKeyWatcher : public QObject {
public:
    using QObject::QObject;
    EditKey last = EditKey::None;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Cut))
                last = EditKey::Deleting;
            else if (!key->text().isEmpty() && key->text().at(0).isPrint())
                last = EditKey::Typing;
            else
                last = EditKey::None;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void completeWhileTyping(QComboBox *box, std::function<void(const QString &text, bool completed)> changed)
{
    QLineEdit *line = box->lineEdit();
    if (!line)
        return;
    // The box completes by these rules only: not with Qt's own completer,
    // and Enter adds no item to the list.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Typing over the selected completion with its own next letter looks
    // like a deletion when only the texts are compared: the key tells.
    auto *keys = new EditKeyWatcher(line);
    line->installEventFilter(keys);
    // The text as the last change left it, for changes made without a key.
    auto last = std::make_shared<QString>(line->text());
    QObject::connect(line, &QLineEdit::textEdited, box, [box, line, last, keys, changed](const QString &typed) {
        const bool deletion =
            keys->last == EditKey::Deleting || (keys->last == EditKey::None && isDeletion(*last, typed));
        keys->last = EditKey::None;
        Completion completion;
        if (!deletion) {
            QStringList items;
            items.reserve(box->count());
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            completion = completePrefix(typed, items);
        }
        if (completion.completed) {
            line->setText(completion.text);
            // The caret after the typed part, the added characters selected.
            line->setSelection(completion.selectionStart + completion.selectionLength, -completion.selectionLength);
        }
        *last = line->text();
        changed(line->text(), completion.completed);
    });
    QObject::connect(box, &QComboBox::textActivated, box, [line, last, changed](const QString &text) {
        *last = line->text();
        changed(text, false);
    });
}

} // namespace velmora
