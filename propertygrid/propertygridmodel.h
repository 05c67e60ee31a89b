#pragma once
// The property grid as a Qt item model over the grid rows (TPropertyRow):
// group rows at the top level, their property rows as children, two columns
// (0 the property name or group caption, 1 the value). Read-only. The model
// owns nothing: the window owns the rows and calls reload() after it rebuilt
// or refilled them, rowChanged() after one row's value changed.

#include "document/documenttext.h"

#include "core/propertyrows.h"

#include <QAbstractItemModel>

#include <vector>

namespace velmora {

class PropertyGridModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit PropertyGridModel(QObject *parent = nullptr);

    void setRows(PropertyRows *rows); // may be nullptr: an empty grid
    PropertyRows *rows() const { return m_rows; }
    void setEncoding(TextEncoding encoding); // values are shown decoded
    // Column captions (translated "Property" and "Value").
    void setColumnCaptions(const QString &property, const QString &value);

    // The tool tip of a value set through a shorthand: "%1" stands for it.
    void setShorthandNote(const QString &note) { m_shorthandNote = note; }

    void reload();
    void rowChanged(const TPropertyRow *row);
    // Every row may show another value; the rows are the same.
    void valuesChanged();

    TPropertyRow *rowAt(const QModelIndex &index) const;
    QModelIndex indexOf(const TPropertyRow *row, int column = 0) const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void rebuild();
    // Position in *m_rows of the row an index stands for; -1 when none.
    int positionOf(const QModelIndex &index) const;

    PropertyRows *m_rows = nullptr;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_captions[2];
    QString m_shorthandNote = QStringLiteral("%1");
    // Positions in *m_rows of the top-level rows (the group rows, and any
    // property row that comes before the first group) and, per top-level
    // row, of its children. An index's internal id is 0 on the top level and
    // the parent's top-level number + 1 on a child.
    std::vector<int> m_groups;
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_parentOf;  // row position -> parent's top-level number, -1 on the top level
    std::vector<int> m_rowNumber; // row position -> row number under its parent
};

} // namespace velmora
