#pragma once
// The selector tree as a Qt item model over the stylesheet model: the three
// group headers are the top-level rows, their rules the children, one column.
// The model owns nothing; the window owns the Stylesheet and tells the model
// when a parse replaced its contents (reload) or a rule changed.

#include "document/documenttext.h"

#include "core/stylesheet.h"

#include <QAbstractItemModel>

namespace velmora {

class SelectorTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role {
        // The node's Kind (0 header, 1 tag, 2 class, 3 unique ID), an int.
        KindRole = Qt::UserRole + 1,
        // The node's name decoded but not trimmed, as the search compares it.
        UntrimmedNameRole,
    };

    explicit SelectorTreeModel(QObject *parent = nullptr);

    // The sheet shown (may be nullptr: an empty model). Resets the model.
    void setStylesheet(Stylesheet *sheet);
    Stylesheet *stylesheet() const { return m_sheet; }

    // Names are bytes in the document's encoding; they are shown decoded.
    void setEncoding(TextEncoding encoding);
    TextEncoding encoding() const { return m_encoding; }

    // After the sheet was parsed again: every row is new.
    void reload();

    // Index of group 0..2 ("HTML Tags", "Classes", "Unique IDs").
    QModelIndex groupIndex(int group) const;
    // The node of an index: a group's Header for top-level rows, the rule for
    // children, nullptr for an invalid index.
    TSelectorData *nodeAt(const QModelIndex &index) const;
    // The index of a header or rule node; invalid when the sheet lacks it.
    QModelIndex indexOf(const TSelectorData *node) const;

    // Adds a rule at the end of the group of its kind (rows are inserted, not
    // reset), as the sheet files it. Invalid without a sheet.
    QModelIndex appendRule(std::string name, int32_t kind);
    // Removes a rule row (headers are never removed).
    void removeRule(const QModelIndex &index);
    // The node's name or kind changed.
    void nodeChanged(const TSelectorData *node);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Top-level rows carry internal id 0; a rule row carries its group + 1.
    static constexpr quintptr kHeaderId = 0;

    Stylesheet *m_sheet = nullptr;
    TextEncoding m_encoding = TextEncoding::Utf8;
};

} // namespace velmora
