/*
 * Serves a Stylesheet's three groups to Qt views as a two-level tree with one column. Each index's
 * internal id tells its level: 0 marks a group header row, whose row number is the group, and a
 * rule row carries its group plus one. From that id, index, parent and nodeAt rebuild the path
 * without storing pointers. Every method gives an empty answer while no sheet is set. Row changes
 * to the sheet go through appendRule and removeRule, which wrap them in the begin and end calls
 * views rely on; name or kind edits are reported with nodeChanged.
 */
#include "selectortreemodel.h"

#include "artwork/icons.h"

#include <string_view>

namespace velmora {

namespace {

constexpr int kGroupCount = 3;
// Lines of a rule's leading comment its tooltip shows.
constexpr size_t kTooltipLines = 8;

// Trimming works on the raw bytes before decoding, so only these four ASCII blanks count as blank.
bool isNameBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Example: "  p \n" has begin stop at 2 and end fall from 5 to 3, giving "p"; a name of blanks
// only comes out empty, because begin reaches end.
std::string_view trimmedName(std::string_view name)
{
    size_t begin = 0;
    size_t end = name.size();
    while (begin < end && isNameBlank(name[begin]))
        ++begin;
    while (end > begin && isNameBlank(name[end - 1]))
        --end;
    return name.substr(begin, end - begin);
}

} // namespace

SelectorTreeModel::SelectorTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

void SelectorTreeModel::setStylesheet(Stylesheet *sheet)
{
    // The reset makes views forget every index and row count they took from the previous sheet.
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

void SelectorTreeModel::setEncoding(TextEncoding encoding)
{
    // An unchanged encoding sends nothing, and without a sheet there are no rows to refresh.
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    if (!m_sheet)
        return;
    // Every shown name may read differently now.
    const QList<int> roles = {Qt::DisplayRole, Qt::ToolTipRole, UntrimmedNameRole};
    // Headers come first, then the rules of each non-empty group. Only the roles that decode text
    // are named, so icons and kinds are not fetched again.
    emit dataChanged(index(0, 0), index(kGroupCount - 1, 0), roles);
    for (int g = 0; g < kGroupCount; ++g) {
        const int rows = rowCount(groupIndex(g));
        if (rows > 0)
            emit dataChanged(index(0, 0, groupIndex(g)), index(rows - 1, 0, groupIndex(g)), roles);
    }
}

void SelectorTreeModel::reload()
{
    // The sheet object stays the same but its rows were replaced, so an empty reset pair makes
    // views query every count and index again.
    beginResetModel();
    endResetModel();
}

QModelIndex SelectorTreeModel::groupIndex(int group) const
{
    if (!m_sheet || group < 0 || group >= kGroupCount)
        return {};
    return createIndex(group, 0, kHeaderId);
}

TSelectorData *SelectorTreeModel::nodeAt(const QModelIndex &index) const
{
    if (!m_sheet || !index.isValid() || index.model() != this || index.column() != 0)
        return nullptr;
    const quintptr id = index.internalId();
    // A header row's number is its group. For a rule row, the id minus one is its group and the
    // row is its place in that group's Children. Ids above 3 come from no index this model makes
    // and give nullptr.
    if (id == kHeaderId) {
        if (index.row() < 0 || index.row() >= kGroupCount)
            return nullptr;
        return &m_sheet->group(index.row()).Header;
    }
    if (id > quintptr(kGroupCount))
        return nullptr;
    const auto &children = m_sheet->group(int(id) - 1).Children;
    if (index.row() < 0 || size_t(index.row()) >= children.size())
        return nullptr;
    return children[size_t(index.row())].get();
}

QModelIndex SelectorTreeModel::indexOf(const TSelectorData *node) const
{
    if (!m_sheet || !node)
        return {};
    for (int g = 0; g < kGroupCount; ++g) {
        const SelectorGroup &group = m_sheet->group(g);
        if (&group.Header == node)
            return groupIndex(g);
        for (size_t row = 0; row < group.Children.size(); ++row) {
            if (group.Children[row].get() == node)
                return createIndex(int(row), 0, quintptr(g) + 1);
        }
    }
    return {};
}

QModelIndex SelectorTreeModel::appendRule(std::string name, int32_t kind)
{
    if (!m_sheet)
        return {};
    // The sheet files the rule under the group of its kind; insert the row there.
    const SelectorGroup *target = &m_sheet->groupForKind(kind);
    int g = 0;
    // The target group is found by address among the three groups.
    while (g < kGroupCount && &m_sheet->group(g) != target)
        ++g;
    const QModelIndex parentIndex = groupIndex(g);
    // The count is taken before the rule is added, so it is the row the rule gets at the end of
    // its group.
    const int row = int(target->Children.size());
    // beginInsertRows must come before the sheet changes, so views keep the old row count until
    // endInsertRows.
    beginInsertRows(parentIndex, row, row);
    m_sheet->addRule(std::move(name), kind);
    endInsertRows();
    return index(row, 0, parentIndex);
}

void SelectorTreeModel::removeRule(const QModelIndex &index)
{
    const TSelectorData *node = nodeAt(index);
    // Header rows are refused, and an index from another model or one past its group's end gives
    // nullptr, so nothing is removed.
    if (!node || index.internalId() == kHeaderId)
        return;
    // The removal is announced before removeNode changes Children, while the row still resolves to
    // the node.
    beginRemoveRows(index.parent(), index.row(), index.row());
    m_sheet->removeNode(node);
    endRemoveRows();
}

void SelectorTreeModel::nodeChanged(const TSelectorData *node)
{
    const QModelIndex idx = indexOf(node);
    // No roles are named, so views refresh every role of the row, the icon and kind included.
    if (idx.isValid())
        emit dataChanged(idx, idx);
}

QModelIndex SelectorTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_sheet || row < 0 || column != 0)
        return {};
    // Top-level rows 0 to 2 are the headers. A rule row exists only under a column-0 header index
    // of this model.
    if (!parent.isValid())
        return row < kGroupCount ? createIndex(row, 0, kHeaderId) : QModelIndex();
    if (parent.model() != this || parent.internalId() != kHeaderId || parent.column() != 0)
        return {};
    const int g = parent.row();
    if (g < 0 || g >= kGroupCount || size_t(row) >= m_sheet->group(g).Children.size())
        return {};
    // Example: the second rule of group 1 is row 1 with id 2.
    return createIndex(row, 0, quintptr(g) + 1);
}

QModelIndex SelectorTreeModel::parent(const QModelIndex &child) const
{
    if (!m_sheet || !child.isValid() || child.internalId() == kHeaderId)
        return {};
    const quintptr id = child.internalId();
    if (id > quintptr(kGroupCount))
        return {};
    // The parent comes from the id alone: id 2 gives header row 1.
    return createIndex(int(id) - 1, 0, kHeaderId);
}

int SelectorTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!m_sheet)
        return 0;
    if (!parent.isValid())
        return kGroupCount;
    if (parent.column() != 0 || parent.internalId() != kHeaderId || parent.row() < 0 || parent.row() >= kGroupCount)
        return 0;
    return int(m_sheet->group(parent.row()).Children.size());
}

int SelectorTreeModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    return 1;
}

QVariant SelectorTreeModel::data(const QModelIndex &index, int role) const
{
    const TSelectorData *node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return decodeText(trimmedName(node->Name), m_encoding);
    case Qt::ToolTipRole: {
        // The comment that documents a rule in a hand-written sheet.
        const std::string comment = leadingCommentPreview(*node, kTooltipLines);
        // A rule with no leading comment shows its trimmed name as the tooltip.
        return decodeText(comment.empty() ? trimmedName(node->Name) : comment, m_encoding);
    }
    case Qt::DecorationRole:
        return selectorKindIcon(node->Kind);
    case KindRole:
        return int(node->Kind);
    case UntrimmedNameRole:
        return decodeText(node->Name, m_encoding);
    default:
        return {};
    }
}

Qt::ItemFlags SelectorTreeModel::flags(const QModelIndex &index) const
{
    if (!nodeAt(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Headers lack this flag because they hold the rules. No row gets ItemIsEditable.
    if (index.internalId() != kHeaderId)
        result |= Qt::ItemNeverHasChildren;
    return result;
}

QVariant SelectorTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section);
    Q_UNUSED(orientation);
    Q_UNUSED(role);
    // There are no column captions; the view hides its header.
    return {};
}

} // namespace velmora
