/*
 * Presents the flat grid rows as a two-level Qt tree. rebuild() walks the rows once and fills
 * lookup tables in both directions: each group row becomes a top-level item, and each later
 * property row becomes a child of the latest group. index(), parent() and rowCount() read only
 * those tables; an index's internal id holds its parent's top-level number plus one. data()
 * decodes names and values with the current encoding and chooses colours, font, icon and tool tip
 * per role. The rows belong to the caller, so every lookup checks positions again against the
 * vector's current size.
 */
#include "propertygridmodel.h"

#include "artwork/icons.h"

#include "core/propertygrid.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>

#include <cstdint>

namespace velmora {

namespace {

const QColor kGroupBackground(213, 236, 230);
const QColor kValueBackground(Qt::white);
// Name cells of property rows take the tooltip colour; this one stands in
// when the palette gives the tooltip no colour of its own.
const QColor kNameBackgroundFallback(255, 255, 225);

// The tooltip colour is used only when it is valid and differs from the ordinary Base colour,
// because a palette that gives both the same colour would leave the name cells indistinguishable
// from the values.
QColor nameBackground()
{
    const QPalette palette = QApplication::palette();
    const QColor colour = palette.color(QPalette::ToolTipBase);
    if (!colour.isValid() || colour == palette.color(QPalette::Base))
        return kNameBackgroundFallback;
    return colour;
}

// Group rows are always black; any rowTextColour result the switch does not list falls through to
// black as well.
QColor textColour(const TPropertyRow &row)
{
    if (row.isGroup())
        return QColor(Qt::black);
    switch (rowTextColour(row)) {
    case RowColour::Blue:
        return QColor(Qt::blue);
    case RowColour::Red:
        return QColor(Qt::red);
    case RowColour::Grey:
        return QColor(Qt::gray);
    case RowColour::Black:
        break;
    }
    return QColor(Qt::black);
}

} // namespace

PropertyGridModel::PropertyGridModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_captions{QStringLiteral("Atributo"), QStringLiteral("Valor")}
{
}

// The reset wraps rebuild() so that attached views drop every index before the lookup tables
// change under them.
void PropertyGridModel::setRows(PropertyRows *rows)
{
    beginResetModel();
    m_rows = rows;
    rebuild();
    endResetModel();
}

void PropertyGridModel::setEncoding(TextEncoding encoding)
{
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    // Every text may read differently now; the shape stays.
    valuesChanged();
}

// Qt needs the corners of a dataChanged range to share a parent, so the top level and each group's
// children are signalled separately, both columns each time.
void PropertyGridModel::valuesChanged()
{
    if (!m_groups.empty())
        emit dataChanged(index(0, 0), index(int(m_groups.size()) - 1, 1));
    for (size_t g = 0; g < m_children.size(); ++g)
        if (!m_children[g].empty()) {
            const QModelIndex parent = index(int(g), 0);
            emit dataChanged(index(0, 0, parent), index(int(m_children[g].size()) - 1, 1, parent));
        }
}

void PropertyGridModel::setColumnCaptions(const QString &property, const QString &value)
{
    m_captions[0] = property;
    m_captions[1] = value;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void PropertyGridModel::reload()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

// Example: rows P0 G1 P2 G3 P4 give top-level [0,1,3], children [[],[2],[4]], parentOf
// [-1,-1,1,-1,2] and rowNumber [0,1,0,2,0]. P0 comes before any group, so it becomes a childless
// top-level item, and group stays -1 after it.
void PropertyGridModel::rebuild()
{
    m_groups.clear();
    m_children.clear();
    m_parentOf.clear();
    m_rowNumber.clear();
    if (!m_rows)
        return;
    const int count = int(m_rows->size());
    m_parentOf.assign(count, -1);
    m_rowNumber.assign(count, 0);
    int group = -1; // top-level number of the latest group row
    for (int pos = 0; pos < count; ++pos) {
        if ((*m_rows)[pos].isGroup() || group < 0) {
            m_rowNumber[pos] = int(m_groups.size());
            m_groups.push_back(pos);
            m_children.emplace_back();
            if ((*m_rows)[pos].isGroup())
                group = m_rowNumber[pos];
        } else {
            m_parentOf[pos] = group;
            m_rowNumber[pos] = int(m_children[group].size());
            m_children[group].push_back(pos);
        }
    }
}

// A row that lies outside the vector yields an invalid index, and then no signal is sent.
void PropertyGridModel::rowChanged(const TPropertyRow *row)
{
    const QModelIndex first = indexOf(row, 0);
    if (first.isValid())
        emit dataChanged(first, indexOf(row, 1));
}

// An internal id of 0 picks from m_groups; any other id minus one is the top-level number whose
// children are searched. Indexes that belong to another model are rejected.
int PropertyGridModel::positionOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || !m_rows)
        return -1;
    const quintptr id = index.internalId();
    int pos = -1;
    if (id == 0) {
        if (index.row() < int(m_groups.size()))
            pos = m_groups[index.row()];
    } else {
        const size_t group = id - 1;
        if (group < m_children.size() && index.row() < int(m_children[group].size()))
            pos = m_children[group][index.row()];
    }
    // The rows may have shrunk since the last reload.
    return pos < int(m_rows->size()) ? pos : -1;
}

TPropertyRow *PropertyGridModel::rowAt(const QModelIndex &index) const
{
    const int pos = positionOf(index);
    return pos < 0 ? nullptr : &(*m_rows)[pos];
}

// The parent number plus one becomes the internal id, so a top-level row (parent -1) gets 0, just
// as index() would produce.
QModelIndex PropertyGridModel::indexOf(const TPropertyRow *row, int column) const
{
    if (!row || !m_rows || m_rows->empty() || column < 0 || column > 1)
        return {};
    // Compare addresses within the vector without pointer arithmetic across
    // unrelated objects.
    const auto address = reinterpret_cast<std::uintptr_t>(row);
    const auto first = reinterpret_cast<std::uintptr_t>(m_rows->data());
    if (address < first)
        return {};
    // Example: with a 40-byte row, an address 80 bytes past data() gives position 2; an address 50
    // bytes past is not on a row boundary and is rejected.
    const std::uintptr_t offset = address - first;
    if (offset % sizeof(TPropertyRow) != 0)
        return {};
    const std::uintptr_t pos = offset / sizeof(TPropertyRow);
    // The check against m_parentOf also rejects rows added after the last rebuild, which have no
    // table entries yet.
    if (pos >= m_parentOf.size() || pos >= m_rows->size())
        return {};
    const int parent = m_parentOf[pos];
    return createIndex(m_rowNumber[pos], column, quintptr(parent + 1));
}

// Children exist only under column 0 of a top-level item. A child index carries a nonzero id, so
// it never has children, and the tree stays two levels deep.
QModelIndex PropertyGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > 1)
        return {};
    if (!parent.isValid())
        return row < int(m_groups.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= int(m_children.size()))
        return {};
    if (row >= int(m_children[parent.row()].size()))
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

// A child's parent is always column 0 of top-level row internalId - 1.
QModelIndex PropertyGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int PropertyGridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= int(m_children.size()))
        return 0;
    return int(m_children[parent.row()].size());
}

int PropertyGridModel::columnCount(const QModelIndex &) const { return 2; }

// rowAt() returns null for invalid, foreign or stale indexes, so every role comes back empty for
// them.
QVariant PropertyGridModel::data(const QModelIndex &index, int role) const
{
    const TPropertyRow *row = rowAt(index);
    if (!row)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0 && row->isGroup()) {
            // The catalog writes a group's "&" doubled, the way menu captions
            // escape it; the grid shows captions as plain text.
            return decodeText(row->PropName, m_encoding).replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        if (column == 0)
            return decodeText(row->PropName, m_encoding);
        // A group row shows nothing in the value column.
        return row->isGroup() ? QString() : decodeText(shownValue(*row), m_encoding);
    case Qt::FontRole:
        // A declaration the picker cannot show is shown as written, apart.
        if (column == 1 && shownAsDeclared(*row)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        break;
    case Qt::ToolTipRole:
        // Only values with a non-empty DeclaredBy get a tool tip: the shorthand note with its "%1"
        // replaced by the decoded declaring name.
        if (column == 1 && !row->DeclaredBy.empty())
            return m_shorthandNote.arg(decodeText(row->DeclaredBy, m_encoding));
        break;
    case Qt::DecorationRole:
        if (column == 0)
            return gridIcon(row->EditorCode);
        break;
    case Qt::ForegroundRole:
        return QBrush(textColour(*row));
    // Group rows get one colour across both columns; property rows separate the name colour from
    // the white value colour.
    case Qt::BackgroundRole:
        if (row->isGroup())
            return QBrush(kGroupBackground);
        return QBrush(column == 0 ? nameBackground() : kValueBackground);
    default:
        break;
    }
    return {};
}

QVariant PropertyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return m_captions[section];
    return {};
}

// Stale or invalid indexes get no flags at all. Valid rows can be selected but are never editable.
Qt::ItemFlags PropertyGridModel::flags(const QModelIndex &index) const
{
    if (!rowAt(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace velmora
