/*
 * Implements copying of rule records, the preview of a rule's leading comments, and the Stylesheet
 * model. Each rule node is owned by the vector of one of three group headers, chosen by its kind.
 * A separate list of raw pointers to the same nodes keeps file order. addNode, removeNode and
 * replaceNodes change both together, so the file-order list never holds a pointer to a node that
 * has been freed.
 */
#include "stylesheet.h"

#include "cssscan.h"
#include "text.h"

namespace velmora {

TSelectorData::TSelectorData(const TSelectorData &other)
    : Name(other.Name)
    , Definition(other.Definition)
    , Kind(other.Kind)
    , RuleIndex(other.RuleIndex)
    , Verbatim(other.Verbatim)
    , Raw(other.Raw)
    , m_comments(other.m_comments ? std::make_unique<SelectorComments>(*other.m_comments) : nullptr)
{
}

TSelectorData &TSelectorData::operator=(const TSelectorData &other)
{
    // Builds a copy with the copy constructor and move-assigns it, so the comments block is copied
    // deeply and not shared between two records.
    if (this != &other)
        *this = TSelectorData(other);
    return *this;
}

void TSelectorData::setSelectorComments(std::string leading, std::string nameWithComments)
{
    // When both strings are empty the block is freed, so a rule without comments holds only a null
    // pointer.
    if (leading.empty() && nameWithComments.empty())
        m_comments.reset();
    else
        m_comments =
            std::make_unique<SelectorComments>(SelectorComments{std::move(leading), std::move(nameWithComments)});
}

void TSelectorData::rename(std::string name)
{
    Name = std::move(name);
    // The leading comments document the rule and stay with it. The selector written with comments
    // no longer matches the new Name, so it is dropped. When leading is also empty, the whole
    // block is freed.
    if (m_comments)
        setSelectorComments(std::move(m_comments->leading), {});
}

std::string leadingCommentPreview(const TSelectorData &node, size_t maxLines)
{
    std::string_view comments = node.leading();
    if (node.Verbatim) {
        const std::string_view raw = node.Raw;
        size_t end = 0;
        for (size_t i = 0;;) {
            while (i < raw.size() && isBlank(raw[i]))
                ++i;
            // Checking i + 1 first keeps the read of raw[i + 1] inside the text.
            if (i + 1 >= raw.size() || raw[i] != '/' || raw[i + 1] != '*')
                break;
            i = end = skipComment(raw, i);
        }
        comments = raw.substr(0, end);
    }
    // Lines are joined with LF and trimmed on the right, and at most maxLines of them are kept.
    const LineList lines = splitLines(comments);
    std::string out;
    for (size_t k = 0; k < lines.size() && k < maxLines; ++k) {
        if (k)
            out += '\n';
        out += trimmedRight(lines[k]);
    }
    if (lines.size() > maxLines)
        out += "\n...";
    return out;
}

Stylesheet::Stylesheet()
{
    // The headers are named once here; clear and replaceNodes keep them.
    for (int i = 0; i < 3; ++i) {
        m_groups[i].Header.Name = kGroupCaptions[i];
        m_groups[i].Header.Kind = KindHeader;
    }
}

void Stylesheet::clear()
{
    // Updating and Modified are left as they are; the encoding flags return to plain UTF-8.
    for (auto &g : m_groups)
        g.Children.clear();
    Prologue.clear();
    Epilogue.clear();
    m_fileOrder.clear();
    HasBom = false;
    Form = UnicodeForm::Utf8;
}

TSelectorData &Stylesheet::addNode(std::unique_ptr<TSelectorData> node)
{
    // The pointer is taken before the move; moving the unique_ptr does not move the node, so the
    // pointer stays valid.
    m_fileOrder.push_back(node.get());
    auto &children = groupForKind(node->Kind).Children;
    children.push_back(std::move(node));
    return *children.back();
}

void Stylesheet::replaceNodes(std::vector<SelectorNode> (&children)[3], std::vector<TSelectorData *> fileOrder)
{
    for (int g = 0; g < 3; ++g)
        m_groups[g].Children = std::move(children[g]);
    m_fileOrder = std::move(fileOrder);
}

TSelectorData &Stylesheet::addRule(std::string name, int32_t kind)
{
    auto node = std::make_unique<TSelectorData>();
    node->Name = std::move(name);
    node->Kind = kind;
    return addNode(std::move(node));
}

void Stylesheet::removeNode(const TSelectorData *node)
{
    // The pointer leaves the file order first; erasing the owning unique_ptr then frees the node.
    std::erase(m_fileOrder, node);
    for (auto &g : m_groups)
        std::erase_if(g.Children, [node](const SelectorNode &n) { return n.get() == node; });
}

size_t Stylesheet::ruleCount() const
{
    return m_groups[0].Children.size() + m_groups[1].Children.size() + m_groups[2].Children.size();
}

std::vector<TSelectorData *> Stylesheet::nodesInTreeOrder() const
{
    std::vector<TSelectorData *> out;
    out.reserve(ruleCount());
    for (const auto &g : m_groups)
        for (const auto &n : g.Children)
            out.push_back(n.get());
    return out;
}

} // namespace velmora
