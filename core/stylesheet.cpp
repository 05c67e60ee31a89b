#include "stylesheet.h"

namespace velmora {

Stylesheet::Stylesheet()
{
    for (int i = 0; i < 3; ++i) {
        m_groups[i].Header.Name = kGroupCaptions[i];
        m_groups[i].Header.Kind = KindHeader;
    }
}

void Stylesheet::clear()
{
    for (auto &g : m_groups)
        g.Children.clear();
    Prologue.clear();
    Epilogue.clear();
    m_fileOrder.clear();
    HasBom = false;
}

TSelectorData &Stylesheet::addNode(std::unique_ptr<TSelectorData> node)
{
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
