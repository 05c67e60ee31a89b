#pragma once
// The stylesheet being edited: three fixed group headers and their rule
// nodes. The selector tree of the editor is a view of this model.

#include "encoding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

enum SelectorKind : int32_t { KindHeader = 0, KindTag = 1, KindClass = 2, KindId = 3 };

// The record of every node of the selector tree.
struct TSelectorData {
    std::string Name;       // selector text (comments removed, leading blanks removed)
    std::string Definition; // declarations, one per line, each line followed by CR LF
    int32_t Kind = KindTag;
    int32_t RuleIndex = 0; // position among the rules of the file read; 0 for new rules

    // The author's comments that stood before the selector (a run of them,
    // with the blank lines between), byte for byte: the rule's documentation,
    // written on the lines before its selector and moved with the rule.
    const std::string &leading() const { return m_comments ? m_comments->leading : kNone; }
    // The selector as written when it holds comments, the comments byte for
    // byte; empty when it holds none. The writers write it instead of Name.
    const std::string &nameWithComments() const { return m_comments ? m_comments->nameWithComments : kNone; }
    void setSelectorComments(std::string leading, std::string nameWithComments);

    // A new selector typed by the user: the comments that stood in the old one go.
    void rename(std::string name);

    // A block holding other blocks (@media, @supports, nested rules...) is
    // kept byte for byte in Raw and never loaded, expanded or rewritten.
    bool Verbatim = false;
    std::string Raw;

    TSelectorData() = default;
    TSelectorData(const TSelectorData &other);
    TSelectorData &operator=(const TSelectorData &other);
    TSelectorData(TSelectorData &&) = default;
    TSelectorData &operator=(TSelectorData &&) = default;

private:
    // Most rules have no comments around their selector: they are kept
    // apart, so that a node of a large sheet takes no more memory for them.
    struct SelectorComments {
        std::string leading;
        std::string nameWithComments;
    };
    std::unique_ptr<SelectorComments> m_comments;
    static inline const std::string kNone;
};

using SelectorNode = std::unique_ptr<TSelectorData>;

// The first `maxLines` lines of the comments that lead a rule (for a block
// kept as written, those at the start of its text), with "..." as one more
// line when there are more; empty when none lead it.
std::string leadingCommentPreview(const TSelectorData &node, size_t maxLines);

// The index of the group (0 tags, 1 classes, 2 IDs) a rule of the given kind
// is filed under; anything but a class or an ID is filed as a tag.
inline int groupIndexOfKind(int32_t kind) { return kind == KindClass ? 1 : kind == KindId ? 2 : 0; }

// One group header with its rule nodes in tree order. Nodes are added and
// removed through Stylesheet, which also keeps them in file order.
struct SelectorGroup {
    TSelectorData Header;
    std::vector<SelectorNode> Children;
};

class Stylesheet {
public:
    Stylesheet();

    // The three handles, fixed for the lifetime of the model.
    SelectorGroup &tagGroup() { return m_groups[0]; }
    SelectorGroup &classGroup() { return m_groups[1]; }
    SelectorGroup &idGroup() { return m_groups[2]; }
    const SelectorGroup &tagGroup() const { return m_groups[0]; }
    const SelectorGroup &classGroup() const { return m_groups[1]; }
    const SelectorGroup &idGroup() const { return m_groups[2]; }
    // Groups in their fixed order: "HTML Tags", "Classes", "Unique IDs".
    SelectorGroup &group(int index) { return m_groups[index]; }
    const SelectorGroup &group(int index) const { return m_groups[index]; }
    // The group a rule of the given kind (1 to 3) is filed under.
    SelectorGroup &groupForKind(int32_t kind) { return m_groups[groupIndexOfKind(kind)]; }

    // Removes every rule node and the prologue; keeps the headers.
    void clear();
    // Appends a rule node under the group of its kind (and last in file order).
    TSelectorData &addNode(std::unique_ptr<TSelectorData> node);
    // A rule created in the editor: typed name, kind of the command, empty
    // Definition, RuleIndex 0.
    TSelectorData &addRule(std::string name, int32_t kind);
    // Removes a rule node (and frees it).
    void removeNode(const TSelectorData *node);
    // Replaces every rule node: `children` in group order (tags, classes,
    // IDs), `fileOrder` the same nodes in file order. The prologue stays.
    void replaceNodes(std::vector<SelectorNode> (&children)[3], std::vector<TSelectorData *> fileOrder);

    size_t ruleCount() const;
    // Every rule node in tree order: tags, classes, then IDs.
    std::vector<TSelectorData *> nodesInTreeOrder() const;
    // Every rule node in file order: the rules read, then those created since.
    const std::vector<TSelectorData *> &nodesInFileOrder() const { return m_fileOrder; }

    // The file's header: statement at-rules (@charset, @import, ...) found
    // before the first block, the comments before the last of them, and the
    // file's first comment; byte for byte, in file order.
    std::vector<std::string> Prologue;
    // Whatever followed the last block (comments, a source-map line,
    // statement at-rules, stray text) from its first non-blank byte on, byte
    // for byte: written last.
    std::string Epilogue;
    // The file started with a UTF-8 byte-order mark.
    bool HasBom = false;
    // The file was UTF-16 or UTF-32 (its text is held as UTF-8, and saved
    // in that form again).
    UnicodeForm Form = UnicodeForm::Utf8;
    // True while the trees are being filled (parse, loading grid values).
    bool Updating = false;
    // The document differs from its file.
    bool Modified = false;

private:
    SelectorGroup m_groups[3];
    std::vector<TSelectorData *> m_fileOrder;
};

inline constexpr const char *kGroupCaptions[3] = {"HTML Tags", "Classes", "Unique IDs"};

} // namespace velmora
