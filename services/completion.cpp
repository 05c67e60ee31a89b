#include "completion.h"

#include <QComboBox>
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

void completeWhileTyping(QComboBox *box, std::function<void(const QString &text, bool completed)> changed)
{
    QLineEdit *line = box->lineEdit();
    if (!line)
        return;
    // The text as the last user change left it: a deletion is told apart
    // from typing by comparing with it.
    auto last = std::make_shared<QString>(line->text());
    QObject::connect(line, &QLineEdit::textEdited, box, [box, line, last, changed](const QString &typed) {
        Completion completion;
        if (!isDeletion(*last, typed)) {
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
