/*
 * Carries out the session's editing operations on the shared Documents. Loading a rule fills the
 * grid rows and the declarations lines (m_memo) from it. Edits from the grid or the typed text
 * reach the rule's Definition through storeMemo or refreshPreview. m_revision rises whenever
 * stored declarations or the sheet change, so the preview can tell versions apart. While the
 * source page shows, nothing is loaded, and saving and the preview read the page's text through
 * the provider given to setSourcePageText.
 */
#include "session/editingsession.h"

#include "core/declarations.h"
#include "core/propertygrid.h"
#include "core/writer.h"

namespace velmora {

EditingSession::EditingSession(Documents &documents, QObject *parent)
    : QObject(parent)
    , m_documents(documents)
{
    // A replaced sheet makes m_loaded point at a node that no longer exists, and an opened
    // document empties the grid and the text.
    connect(&m_documents, &Documents::sheetReplaced, this, &EditingSession::documentReplaced);
    connect(&m_documents, &Documents::documentOpened, this, &EditingSession::unload);
    // Saving while the source page is shown writes its text as it stands.
    m_documents.setSourcePageText([this]() -> std::optional<std::string_view> {
        if (m_sourcePageShown && m_sourcePageText)
            return m_sourcePageText();
        return std::nullopt;
    });
}

TSelectorData *EditingSession::firstRule() const
{
    Stylesheet &sheet = m_documents.sheet();
    // Groups 0, 1 and 2 are tried in order, and the first child of the first non-empty group wins,
    // so a document without rules gives nullptr.
    for (int group = 0; group < 3; ++group) {
        if (!sheet.group(group).Children.empty())
            return sheet.group(group).Children.front().get();
    }
    return nullptr;
}

bool EditingSession::load(TSelectorData *node)
{
    if (!node || node->Kind == KindHeader || node == m_loaded)
        return false;
    m_loaded = node;
    m_rows = filltree(m_compat.t);
    // Selecting a rule changes nothing the user wrote: the rule keeps its
    // text (its box shorthands as written, its blanks) until the shown
    // declarations are edited.
    m_definitionAsWritten = node->Definition;
    loadRule(m_documents.sheet(), *node, m_rows, m_memo);
    // loadRule may rewrite Definition; for a rule not kept verbatim, the text as written is put
    // back so that selecting alone changes nothing, and m_memoAsLoaded lets refreshPreview see
    // edits that return to this state.
    if (!node->Verbatim)
        node->Definition = m_definitionAsWritten;
    m_memoAsLoaded = m_memo;
    // A block kept as written is shown whole, read-only.
    m_memoText = decodeText(node->Verbatim ? std::string_view(node->Raw) : std::string_view(joinLines(m_memo)),
                            m_documents.encoding());
    emit memoChanged();
    applyPropertyFilter();
    emit rowsChanged();
    refreshPreview();
    return true;
}

bool EditingSession::reload(TSelectorData *node)
{
    // Clearing m_loaded first gets past load's check against the rule already loaded.
    m_loaded = nullptr;
    return load(node);
}

void EditingSession::unload()
{
    m_rows.clear();
    m_loaded = nullptr;
    m_memo.clear();
    m_memoText.clear();
    emit rowsChanged();
    emit memoChanged();
}

void EditingSession::sheetEdited()
{
    ++m_revision;
    m_documents.setModified(true);
}

void EditingSession::memoEdited(const QString &text)
{
    if (!m_loaded)
        return;
    m_memoText = text;
    ++m_revision;
    // The typed text is converted to the document's encoding and split into m_memo, and the rows
    // follow it; the rule's Definition itself is written by refreshPreview at the end.
    typedDeclarationLinesInto(encodeText(text, m_documents.encoding()), m_memo);
    cssToTree(m_rows, m_memo, &m_documents.sheet().Updating);
    emit rowsChanged();
    m_documents.setModified(true);
    refreshPreview();
}

std::string EditingSession::declaredValue(std::string_view property) const
{
    return m_loaded ? GetValue(m_memo, property) : std::string();
}

bool EditingSession::setPropertyValue(std::string_view property, std::string_view value)
{
    if (!gridEditable() || m_sourcePageShown)
        return false;
    // The edit works on a copy, so storeMemo can compare it with m_memo and leave everything
    // untouched when nothing differs.
    LineList lines = m_memo;
    setDeclaration(lines, property, value);
    return storeMemo(std::move(lines));
}

bool EditingSession::applyEdits(const std::vector<PropertyEdit> &edits)
{
    if (!gridEditable() || m_sourcePageShown)
        return false;
    LineList lines = m_memo;
    applyPropertyEdits(lines, edits);
    return storeMemo(std::move(lines));
}

bool EditingSession::storeMemo(LineList lines)
{
    if (lines == m_memo)
        return false;
    m_memo = std::move(lines);
    ++m_revision;
    // Definition becomes the joined lines with a final CRLF. Because the set of rows stays the
    // same and only their values change, rowValuesChanged is emitted rather than rowsChanged.
    joinLinesInto(m_memo, m_loaded->Definition);
    ensureFinalCrLf(m_loaded->Definition);
    cssToTree(m_rows, m_memo, &m_documents.sheet().Updating);
    m_memoText = decodeText(joinLines(m_memo), m_documents.encoding());
    emit memoChanged();
    emit rowValuesChanged();
    m_documents.setModified(true);
    refreshPreview();
    return true;
}

void EditingSession::applyPropertyFilter()
{
    tryfiltertree(m_rows, encodeText(m_propertyFilter, m_documents.encoding()));
}

void EditingSession::setPropertyFilter(const QString &text)
{
    m_propertyFilter = text;
    applyPropertyFilter();
    emit rowsChanged();
}

std::string_view EditingSession::chooseCompat(int index)
{
    const std::string_view name = velmora::chooseCompat(m_compat, index);
    recompat(m_rows, m_compat.t);
    emit rowsChanged();
    return name;
}

void EditingSession::setTreeSearch(const QString &text)
{
    m_treeSearch = text;
    // A non-empty search unloads, so that load does not ignore a later click on the rule that was
    // loaded.
    if (!text.isEmpty())
        unload();
    emit treeSearchChanged(text);
}

void EditingSession::setSourcePageShown(bool shown) { m_sourcePageShown = shown; }

void EditingSession::setSourcePageText(std::function<std::string_view()> sourcePageText)
{
    m_sourcePageText = std::move(sourcePageText);
}

std::string EditingSession::sourceText() const
{
    return editorBytes(getCss(m_documents.sheet()), m_documents.encoding());
}

std::string EditingSession::enterSourcePage()
{
    // The tree is not kept in step while the text is edited: nothing stays
    // loaded, the declarations text follows the caret instead.
    unload();
    m_sourcePageShown = true;
    return sourceText();
}

void EditingSession::leaveSourcePage(std::string_view text)
{
    unload();
    // The visual editor shows the new model: the views reload as for a
    // document opened in it.
    m_sourcePageShown = false;
    m_documents.parseText(text);
}

void EditingSession::documentReplaced()
{
    // Every node is new: nothing is loaded any more.
    m_loaded = nullptr;
    ++m_revision;
    emit sheetReplaced();
    if (!m_treeSearch.isEmpty())
        emit treeSearchChanged(m_treeSearch);
}

void EditingSession::ruleAtCaret(const CaretText &text)
{
    // Inside braces, the enclosing rule's declarations are shown; outside them, the next rule's.
    // m_memoText reads the page's UTF-8 bytes directly, while m_memo holds them converted to the
    // document's bytes.
    const std::string rule = inCarets(text) ? GetCurrentCss(text) : GetCssNext(text);
    m_memoText = QString::fromUtf8(rule.data(), qsizetype(rule.size()));
    declarationLinesInto(documentBytes(rule, m_documents.encoding()), m_memo);
    emit memoChanged();
    refreshPreview();
}

void EditingSession::refreshPreview()
{
    // Only the visual editor stores rows into the rule; on the source page the declarations go to
    // the preview as they are.
    if (!m_sourcePageShown) {
        // Nothing loaded: the preview stays as it is.
        if (m_rows.empty())
            return;
        if (m_loaded && !m_loaded->Verbatim) {
            const std::string before = m_loaded->Definition;
            cssfromTree(m_rows, m_memo, nullptr);
            // The rows are first written to m_memo alone. If that equals what loading showed, the
            // text as written is restored instead of being regenerated, so undone edits bring back
            // the original shorthands and blanks. The revision rises only when Definition really
            // changed.
            if (m_memo != m_memoAsLoaded)
                cssfromTree(m_rows, m_memo, m_loaded);
            else
                m_loaded->Definition = m_definitionAsWritten; // edited back to what was shown
            if (m_loaded->Definition != before)
                ++m_revision;
        }
    }
    emit previewWanted(joinLines(m_memo));
}

std::string EditingSession::stylesheetText() const
{
    // While the page shows, its UTF-8 text is converted to the document's encoding and stands for
    // the whole sheet.
    if (m_sourcePageShown && m_sourcePageText)
        return documentBytes(m_sourcePageText(), m_documents.encoding());
    return getCss(m_documents.sheet());
}

} // namespace velmora
