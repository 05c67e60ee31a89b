#include "session/editingsession.h"

#include "session/sourcecaret.h"

#include "core/declarations.h"
#include "core/propertygrid.h"
#include "core/writer.h"

namespace velmora {

EditingSession::EditingSession(Documents &documents, QObject *parent)
    : QObject(parent)
    , m_documents(documents)
{
    connect(&m_documents, &Documents::sheetReplaced, this, &EditingSession::documentReplaced);
    connect(&m_documents, &Documents::documentOpened, this, &EditingSession::unload);
    // Saving while the source page is shown writes its text as it stands.
    m_documents.setSourcePageText([this]() -> std::optional<QString> {
        if (m_sourcePageShown && m_sourcePageText)
            return m_sourcePageText();
        return std::nullopt;
    });
}

TSelectorData *EditingSession::firstRule() const
{
    Stylesheet &sheet = m_documents.sheet();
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
    loadRule(m_documents.sheet(), *node, m_rows, m_memo);
    m_memoText = decodeText(joinLines(m_memo), m_documents.encoding());
    emit memoChanged();
    applyPropertyFilter();
    emit rowsChanged();
    refreshPreview();
    return true;
}

bool EditingSession::reload(TSelectorData *node)
{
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

void EditingSession::memoEdited(const QString &text)
{
    if (!m_loaded)
        return;
    m_memoText = text;
    typedDeclarationLinesInto(encodeText(text, m_documents.encoding()), m_memo);
    cssToTree(m_rows, m_memo, &m_documents.sheet().Updating);
    emit rowsChanged();
    m_documents.setModified(true);
    refreshPreview();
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
    if (!text.isEmpty())
        unload();
    emit treeSearchChanged(text);
}

void EditingSession::setSourcePageShown(bool shown) { m_sourcePageShown = shown; }

void EditingSession::setSourcePageText(std::function<QString()> sourcePageText)
{
    m_sourcePageText = std::move(sourcePageText);
}

QString EditingSession::sourceText() const { return decodeText(getCss(m_documents.sheet()), m_documents.encoding()); }

QString EditingSession::enterSourcePage()
{
    // The tree is not kept in step while the text is edited: nothing stays
    // loaded, the declarations text follows the caret instead.
    unload();
    m_sourcePageShown = true;
    return sourceText();
}

void EditingSession::leaveSourcePage(const QString &text)
{
    unload();
    m_documents.parseText(text);
    m_sourcePageShown = false;
}

void EditingSession::documentReplaced()
{
    // Every node is new: nothing is loaded any more.
    m_loaded = nullptr;
    emit sheetReplaced();
    if (!m_treeSearch.isEmpty())
        emit treeSearchChanged(m_treeSearch);
}

void EditingSession::ruleAtCaret(const QString &text, qsizetype caret)
{
    m_memoText = inCarets(text, caret) ? GetCurrentCss(text, caret) : GetCssNext(text, caret);
    declarationLinesInto(encodeText(m_memoText, m_documents.encoding()), m_memo);
    emit memoChanged();
    refreshPreview();
}

void EditingSession::refreshPreview()
{
    if (!m_sourcePageShown) {
        // Nothing loaded: the preview stays as it is.
        if (m_rows.empty())
            return;
        if (m_loaded && !m_loaded->Verbatim)
            cssfromTree(m_rows, m_memo, m_loaded);
    }
    emit previewWanted(joinLines(m_memo));
}

std::string EditingSession::stylesheetText() const
{
    if (m_sourcePageShown && m_sourcePageText)
        return encodeText(m_sourcePageText(), m_documents.encoding());
    return getCss(m_documents.sheet());
}

} // namespace velmora
