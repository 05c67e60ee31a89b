#pragma once
// The property grid as a Qt item model over the grid rows (TPropertyRow):
// group rows at the top level, their property rows as children, two columns
// (0 the property name or group caption, 1 the value). Read-only. The model
// owns nothing: the window owns the rows and calls reload() after it rebuilt
// or refilled them, rowChanged() after one row's value changed.

#include "mainwindow/documenttext.h"

#include "core/propertyrows.h"

#include <QAbstractItemModel>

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

    void reload();
    void rowChanged(const TPropertyRow *row);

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
    PropertyRows *m_rows = nullptr;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_captions[2];
    // Positions in *m_rows of the group rows and, per group, of its properties.
    std::vector<int> m_groups;
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_parentOf; // row position -> group number, -1 for groups
};

} // namespace velmora
