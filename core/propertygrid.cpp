/*
 * Builds the property grid's flat row list from the tab-separated catalog and answers the grid's
 * questions about those rows. filltree caches one built list for each compatibility column; each
 * group row comes before its property rows, and findnode, groupOf and tryfiltertree depend on that
 * order. valueEditFor chooses between a typed page and the text page by comparing the declaration
 * with the picked Value through sameValue and by holdsForeignFunction. The remaining functions map
 * captions, names and set state to wizards, text colours and completion lists.
 */
#include "propertygrid.h"

#include "catalog.h"
#include "cssscan.h"
#include "declarations.h"
#include "pickers.h"
#include "text.h"

#include <map>
#include <mutex>

namespace velmora {

namespace {

std::string field(std::string_view row, int n) { return FieldOf(row, n, '\t'); }

} // namespace

// Example: with t = 2 this reads field 12 of the row.
bool supportsColumn(std::string_view catalogRow, int t) { return trimmed(field(catalogRow, 10 + t)) == "Y"; }

namespace {

PropertyRows buildRows(int compatibility)
{
    // Groups in the order of their first rows, each with its properties.
    std::vector<PropertyRows> groups;
    for (std::string_view catalogRow : catalogRows()) {
        // Rows marked "*" stay out of the grid, but autofill_elem still lists them.
        if (field(catalogRow, 3) == "*")
            continue;
        const std::string caption = field(catalogRow, 1);
        PropertyRows *group = nullptr;
        // Rows with the same caption gather under one group even when they are not next to each
        // other in the catalog.
        for (auto &g : groups)
            if (g.front().PropName == caption)
                group = &g;
        if (!group) {
            TPropertyRow header;
            header.PropName = caption;
            header.EditorCode = groupIconOfVendor(field(catalogRow, 7));
            header.EditorIndex = -1;
            header.Compatible = 1;
            groups.push_back({header});
            group = &groups.back();
        }
        TPropertyRow row;
        // Names are stored in lower case, and findnode and TouchValue compare exactly, so callers
        // must pass lower-case names.
        row.PropName = toLower(field(catalogRow, 2));
        row.ValueList = field(catalogRow, 6);
        row.Shorthands = field(catalogRow, 5);
        row.Group = caption;
        row.Anchor = field(catalogRow, 8);
        row.EditorIndex = editorIndexOf(field(catalogRow, 4));
        row.EditorCode = editorIconOf(row.EditorIndex);
        row.Compatible = supportsColumn(catalogRow, compatibility) ? 1 : 0;
        row.IsExact = trimmed(field(catalogRow, 3)) == "X" ? 1 : 0;
        group->push_back(std::move(row));
    }
    PropertyRows rows;
    for (auto &g : groups)
        for (auto &row : g)
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

PropertyRows filltree(int compatibility)
{
    // The rows depend on the catalog and the compatibility only: each
    // compatibility's are built once, and every rule loaded gets a copy.
    static std::mutex lock;
    // The build runs while the lock is held, so a second caller for the same compatibility waits
    // and then reuses the result. Each caller gets its own copy of the rows.
    static std::map<int, PropertyRows> built;
    const std::lock_guard<std::mutex> guard(lock);
    auto found = built.find(compatibility);
    if (found == built.end())
        found = built.emplace(compatibility, buildRows(compatibility)).first;
    return found->second;
}

TPropertyRow *findnode(PropertyRows &rows, std::string_view name)
{
    for (auto &row : rows)
        if (row.PropName == name)
            return &row;
    return nullptr;
}

TPropertyRow *groupOf(PropertyRows &rows, const TPropertyRow &row)
{
    // Rows are matched by address, so `row` must be an element of `rows`, not a copy. A group row,
    // or a row not in the list, gives nullptr.
    TPropertyRow *group = nullptr;
    for (auto &candidate : rows) {
        if (&candidate == &row)
            return row.isGroup() ? nullptr : group;
        if (candidate.isGroup())
            group = &candidate;
    }
    return nullptr;
}

CompletionLists autofill_elem()
{
    CompletionLists lists;
    for (std::string_view catalogRow : catalogRows()) {
        const std::string name = field(catalogRow, 2);
        lists.insert.push_back(name + ":  ; ");
        lists.display.push_back("\\image{2}\\style{+B} " + name + "\\style{-B}");
    }
    return lists;
}

void tryfiltertree(PropertyRows &rows, std::string_view filter)
{
    if (!filter.empty()) {
        // A group row is matched on its own caption here. Expanded is only ever set to true in
        // this branch, so a group opened earlier stays open.
        const std::string wanted = toLower(filter);
        TPropertyRow *group = nullptr;
        for (auto &row : rows) {
            if (row.isGroup())
                group = &row;
            row.Visible = toLower(row.PropName).find(wanted) != std::string::npos;
            if (row.Visible && !row.isGroup() && group)
                group->Expanded = true;
        }
        return;
    }
    TPropertyRow *group = nullptr;
    // Each group is closed first and then opened by the first property row under it that is set.
    for (auto &row : rows) {
        row.Visible = true;
        if (row.isGroup()) {
            group = &row;
            group->Expanded = false;
        } else if (group && row.isSet()) {
            group->Expanded = true;
        }
    }
}

RowColour rowTextColour(const TPropertyRow &row)
{
    const bool set = row.isSet();
    // Compatible rows are blue when set and black when not; incompatible rows are red when set and
    // grey when not.
    if (row.Compatible)
        return set ? RowColour::Blue : RowColour::Black;
    return set ? RowColour::Red : RowColour::Grey;
}

std::string_view shownValue(const TPropertyRow &row)
{
    return shownAsDeclared(row) ? std::string_view(row.Declared) : std::string_view(row.Value);
}

namespace {

bool isNameChar(char c)
{
    // Bytes from 0x80 upward count as name characters, so a function name with non-ASCII letters
    // is read whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The function a value page of `kind` shows itself; empty: none.
std::string_view ownedFunction(int kind)
{
    switch (kind) {
    case EdColor:
        return "rgb";
    case EdImg:
        return "url";
    case EdRect:
        return "rect";
    default:
        return {};
    }
}

// The pickers drop blanks and may change letter case ("rgb(1, 2, 3)" shows
// as "rgb(1,2,3)"): the same value all the same.
bool sameValue(std::string_view a, std::string_view b)
{
    // Blanks are skipped everywhere, not only after commas. Example: "rgb(1, 2, 3)" and
    // "RGB(1,2,3)" compare equal.
    size_t i = 0;
    size_t k = 0;
    for (;;) {
        while (i < a.size() && isBlank(a[i]))
            ++i;
        while (k < b.size() && isBlank(b[k]))
            ++k;
        if (i == a.size() || k == b.size())
            return i == a.size() && k == b.size();
        if (lowerAscii(a[i++]) != lowerAscii(b[k++]))
            return false;
    }
}

} // namespace

bool holdsForeignFunction(std::string_view value, int kind)
{
    // The filter and text pages accept any function.
    if (kind == EdFilter || kind == EdText)
        return false;
    const std::string_view owned = ownedFunction(kind);
    for (size_t i = 0; i < value.size();) {
        const char c = value[i];
        if (c == '"' || c == '\'' || opensComment(value, i)) {
            i = skipOpaque(value, i);
            continue;
        }
        if (c == '(') {
            // The name is read backwards from the '(' over name characters. A '(' with no name
            // before it does not count. Example: "calc(1px)" on a size page has no owned function,
            // so it returns true, while "rgb(1,2,3)" on a colour page matches "rgb" and the scan
            // goes on.
            size_t start = i;
            while (start > 0 && isNameChar(value[start - 1]))
                --start;
            if (start < i && !equalsNoCase(value.substr(start, i - start), owned))
                return true;
        }
        ++i;
    }
    return false;
}

ValueEdit valueEditFor(const TPropertyRow &row, bool asText)
{
    ValueEdit edit;
    // The shorthand that supplied the value, if any, is the property written to, and its
    // declaration is the text handed over.
    edit.property = row.DeclaredBy.empty() ? row.PropName : row.DeclaredBy;
    edit.value = row.Declared.empty() ? row.Value : row.Declared;
    edit.kind = asText ? int(EdText) : row.EditorIndex;
    if (row.isGroup())
        return edit;
    const std::string_view alone = withoutImportant(edit.value);
    // A row may show its value with the "!important" (a value shown whole).
    const bool partShown = !row.DeclaredBy.empty() || !sameValue(alone, withoutImportant(row.Value));
    // The function test uses the row's own editor index, because asText already means the text
    // page.
    if (partShown || row.Value.find("expression") != std::string::npos || holdsForeignFunction(alone, row.EditorIndex))
        edit.kind = EdText;
    return edit;
}

GridWizard groupWizard(std::string_view caption)
{
    // Exact captions are tested first. A caption holding both "Border" and "Font" gets
    // BorderAndBox, because that test comes first.
    if (caption == "Visual")
        return GridWizard::Visual;
    if (caption == "Scrollbars")
        return GridWizard::Scrollbar;
    if (caption.find("Border") != std::string_view::npos || caption.find("Box") != std::string_view::npos)
        return GridWizard::BorderAndBox;
    if (caption.find("Font") != std::string_view::npos)
        return GridWizard::TextStyle;
    return GridWizard::None;
}

RowWizards rowWizards(const TPropertyRow &row)
{
    RowWizards wizards;
    const std::string_view group = trimmed(row.Group);
    // The three flags are set independently, so a row can be offered several wizards.
    wizards.scrollbar = group == "Scrollbars";
    wizards.borderAndBox =
        group.find("Border") != std::string_view::npos || group.find("Box") != std::string_view::npos;
    for (std::string_view part : {"font-", "text-", "line-", "letter-", "white-s", "word-s"})
        wizards.textStyle = wizards.textStyle || row.PropName.find(part) != std::string::npos;
    return wizards;
}

} // namespace velmora
