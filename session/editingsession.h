#pragma once
// The editing session: what the editor has loaded and how it is looked at,
// apart from any widget. It holds the rule loaded in the property grid and
// the declarations text ("memo"), the grid rows, the compatibility choice,
// the property filter, the selector search, and whether the source page is
// shown; and it carries out the editing operations on them: loading and
// unloading a rule, an edit of the declarations text, the filter and
// compatibility changes, going to the source page and back, and the rule at
// the source page's caret.
//
// The window builds the widgets and forwards to these operations; the
// signals tell it what to show again.

#include "document/documents.h"
#include "session/sourcecaret.h"

#include "core/compat.h"
#include "core/declarations.h"
#include "core/propertyrows.h"
#include "core/text.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class EditingSession : public QObject {
    Q_OBJECT

public:
    explicit EditingSession(Documents &documents, QObject *parent = nullptr);

    Documents &documents() const { return m_documents; }

    // The rule loaded in the grid and the declarations text, or nullptr.
    TSelectorData *loadedRule() const { return m_loaded; }
    PropertyRows &rows() { return m_rows; }
    const PropertyRows &rows() const { return m_rows; }
    // The declarations text as the editor shows it.
    QString memoText() const { return m_memoText; }
    // The declarations text can be typed in: a rule is loaded that is not a
    // block kept as written (@media and the like).
    bool memoEditable() const { return m_loaded && !m_loaded->Verbatim; }
    // The grid's values can be edited: the same.
    bool gridEditable() const { return memoEditable(); }
    // The loaded rule's value of `property` (GetValue: the last declaring
    // line's, lower case), or empty.
    std::string declaredValue(std::string_view property) const;

    const CompatChoice &compat() const { return m_compat; }
    QString propertyFilter() const { return m_propertyFilter; }
    QString treeSearch() const { return m_treeSearch; }
    bool sourcePageShown() const { return m_sourcePageShown; }

    // The first rule of the document in group order, or nullptr.
    TSelectorData *firstRule() const;

    // Loads `node` into the grid and the declarations text; nothing for a
    // group header, nullptr, or the rule already loaded. True when it loaded.
    bool load(TSelectorData *node);
    // Loads `node` even when it is the rule already loaded.
    bool reload(TSelectorData *node);
    // Nothing loaded: the grid and the declarations text are empty.
    void unload();
    // A command of the tree changed the stylesheet (a rule added, renamed or
    // removed, a definition replaced): the document is modified and the
    // preview's sheet is new.
    void sheetEdited();

    // The declarations text was typed in: it is stored in the loaded rule,
    // the grid follows it, the document is modified, the preview refreshed.
    void memoEdited(const QString &text);
    // A value edited in the grid: `property` gets `value` in the loaded rule
    // (an empty value removes every line declaring it), the rows are read
    // again from the rule, the document is modified and the preview
    // refreshed. False, changing nothing, when the rule stays as it was or
    // the grid cannot be edited.
    bool setPropertyValue(std::string_view property, std::string_view value);
    // A wizard's result: the edits applied to the loaded rule in order, each
    // on the line that takes effect (applyPropertyEdits), then as
    // setPropertyValue goes on; false, changing nothing, when the rule stays
    // as it was or cannot be edited.
    bool applyEdits(const std::vector<PropertyEdit> &edits);
    // Shows only the grid rows whose name holds `text`.
    void setPropertyFilter(const QString &text);
    // Marks the rows the chosen browser generation lacks; returns the
    // choice's name, as stored in the settings.
    std::string_view chooseCompat(int index);
    // Narrows the selector tree; a search unloads the rule, so the next click
    // loads it afresh.
    void setTreeSearch(const QString &text);

    // Whether the source page is what the window shows (at start-up, before
    // any document).
    void setSourcePageShown(bool shown);
    // The source page's text is UTF-8, as the text widgets hold it, and is
    // handed over as bytes: a QString of a large stylesheet costs a copy
    // of it and the conversion twice.
    //
    // Going to the source page: nothing stays loaded; returns the stylesheet
    // as the source page shows it.
    std::string enterSourcePage();
    // Back from the source page: `text` is read into the document the way a
    // file is read; no rule is loaded until one is picked.
    void leaveSourcePage(std::string_view text);
    // The stylesheet as the source page shows it.
    std::string sourceText() const;
    // What the source page's text provider gives while the page is shown (a
    // view of the page's own buffer).
    void setSourcePageText(std::function<std::string_view()> sourcePageText);
    // The declarations text shows the rule around the source page's caret,
    // and the preview follows.
    void ruleAtCaret(const CaretText &text);

    // Stores the grid's changed rows in the loaded rule and asks for the
    // preview with the declarations.
    void refreshPreview();
    // The whole stylesheet the preview links: the source page's text while
    // it is shown, else the document.
    std::string stylesheetText() const;
    // Tells versions of stylesheetText() apart, so that the preview builds
    // and writes a large sheet only when it changed: a new number whenever a
    // rule's declarations were stored or the document replaced; 0 (unknown)
    // while the source page shows.
    quint64 stylesheetRevision() const { return m_sourcePageShown ? 0 : m_revision; }

signals:
    // The grid rows changed (loaded, emptied, filtered, recomputed).
    void rowsChanged();
    // The same rows hold other values (and may open more groups).
    void rowValuesChanged();
    // The declarations text or whether it can be typed in changed.
    void memoChanged();
    // The preview should show `declarations` on its sample, with
    // stylesheetText() as the whole sheet.
    void previewWanted(const std::string &declarations);
    // The selector tree should show only what matches `text` (empty: all).
    void treeSearchChanged(const QString &text);
    // The document's model was replaced: every view of it must reload.
    void sheetReplaced();

private:
    void documentReplaced();
    bool storeMemo(LineList lines);
    void applyPropertyFilter();

    Documents &m_documents;
    TSelectorData *m_loaded = nullptr;
    PropertyRows m_rows;
    LineList m_memo;
    LineList m_memoAsLoaded;           // the declarations as selecting the rule showed them
    std::string m_definitionAsWritten; // the rule's text before it was selected
    QString m_memoText;
    CompatChoice m_compat;
    QString m_propertyFilter;
    QString m_treeSearch;
    bool m_sourcePageShown = false;
    std::function<std::string_view()> m_sourcePageText;
    quint64 m_revision = 1;
};

} // namespace velmora
