/*
 * Implements the value editor's shared text helpers: which editor kinds have a page, the split of
 * a trailing "!important", and the split of a property's value list.
 */
#include "valuetext.h"

namespace velmora {

bool hasValuePage(int kind)
{
    switch (kind) {
    case KindList:
    case KindColor:
    case KindPicture:
    case KindSize:
    case KindText:
    case KindAutoSize:
    case KindRect:
    case KindFont:
    case KindPercentage:
    case KindFilter:
    case KindMultiChoice:
        return true;
    default:
        return false;
    }
}

// Walks back from the end through blanks, the word, more blanks, the "!" and the blanks before it;
// for "red ! IMPORTANT  " the value is "red" and the important part is " ! IMPORTANT  ", trailing
// blanks included.
ImportantSplit splitImportant(const QString &value)
{
    static const QString word = QStringLiteral("important");
    qsizetype end = value.size();
    while (end > 0 && value[end - 1].isSpace())
        --end;
    // The extra character makes sure there is room for a "!" before the word.
    if (end < word.size() + 1 || value.mid(end - word.size(), word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return {value, QString()};
    qsizetype bang = end - word.size();
    while (bang > 0 && value[bang - 1].isSpace())
        --bang;
    if (bang == 0 || value[bang - 1] != u'!')
        return {value, QString()};
    qsizetype start = bang - 1;
    while (start > 0 && value[start - 1].isSpace())
        --start;
    return {value.left(start), value.mid(start)};
}

QStringList splitValueList(const QString &list, QChar separator)
{
    // QString::split on an empty text would give one empty item, so this case returns none.
    if (list.isEmpty())
        return {};
    return list.split(separator);
}

} // namespace velmora
