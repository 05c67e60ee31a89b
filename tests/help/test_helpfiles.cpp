// The help files as the build makes them, next to the editor, read with
// chmlib as the editor's help viewer reads them: every topic and anchor the
// editor opens is there, in the Spanish (velmora.chm) and the English
// (help_en.chm) program help, every reference anchor of the property catalog
// is in css-reference.chm, and each file's contents (.hhc) leads only to
// pages and anchors it holds.

#include "core/catalog.h"
#include "core/text.h"

#include <chm_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace velmora;

namespace {

const std::string kProgramFolder = VELMORA_PROGRAM_DIR;
const std::string kSourceFolder = VELMORA_SOURCE_DIR;

// The program help files and their contents files.
const std::pair<const char *, const char *> kProgramHelps[] = {
    {"velmora.chm", "/velmora.hhc"},
    {"help_en.chm", "/help_en.hhc"},
};
constexpr const char *kReference = "css-reference.chm";

// One .chm file, opened for reading.
class ChmFile {
public:
    explicit ChmFile(const std::string &name)
        : m_file(chm_open((kProgramFolder + "/" + name).c_str()))
    {
    }
    ~ChmFile()
    {
        if (m_file)
            chm_close(m_file);
    }
    ChmFile(const ChmFile &) = delete;
    ChmFile &operator=(const ChmFile &) = delete;

    bool isOpen() const { return m_file != nullptr; }

    // The whole object at `path` ("/index.htm"), or nothing when the file
    // holds none or it cannot be read.
    std::optional<std::string> object(const std::string &path) const
    {
        chmUnitInfo info{};
        if (!m_file || chm_resolve_object(m_file, path.c_str(), &info) != CHM_RESOLVE_SUCCESS)
            return std::nullopt;
        std::string bytes(static_cast<size_t>(info.length), '\0');
        const LONGINT64 read = chm_retrieve_object(m_file, &info, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                                                   static_cast<LONGINT64>(info.length));
        if (read != static_cast<LONGINT64>(info.length))
            return std::nullopt;
        return bytes;
    }

private:
    chmFile *m_file;
};

// Whether a page carries the anchor, as <a name="x"> or an element's id.
bool hasAnchor(const std::string &page, const std::string &anchor)
{
    return page.find("name=\"" + anchor + "\"") != std::string::npos ||
           page.find("id=\"" + anchor + "\"") != std::string::npos;
}

// What a topic reference such as "/editores.htm#color" or "wiz_filter.htm"
// misses in `chm`: "" when the page and its anchor are there.
std::string missing(const ChmFile &chm, std::string topic)
{
    if (!topic.starts_with('/'))
        topic.insert(0, 1, '/');
    const size_t hash = topic.find('#');
    const std::string page = topic.substr(0, hash);
    const std::optional<std::string> text = chm.object(page);
    if (!text)
        return "no page " + page;
    if (hash != std::string::npos && !hasAnchor(*text, topic.substr(hash + 1)))
        return "no anchor " + topic.substr(hash + 1) + " in " + page;
    return {};
}

// Every program help topic the editor opens, with its anchors.
const struct ProgramTopic {
    const char *page;
    std::vector<const char *> anchors;
} kProgramTopics[] = {
    {"index.htm", {}},
    {"area_selectores.htm", {}},
    {"area_propiedades.htm", {}},
    {"area_prev.htm", {}},
    {"edit_source.htm", {}},
    {"add_selector.htm", {"adv"}},
    {"wiz_border.htm", {}},
    {"wiz_scroll.htm", {}},
    {"wiz_textattr.htm", {}},
    {"wiz_visual.htm", {}},
    {"wiz_filter.htm", {}},
    {"window_options.htm", {"vis"}},
    {"w3conline.htm", {}},
    {"editores.htm", {"mlist", "color", "picture", "size", "text", "rect", "font", "percentage", "mlistval"}},
};

TEST(ProgramHelp, HoldsEveryTopicAndAnchorInBothLanguages)
{
    for (const auto &[file, contents] : kProgramHelps) {
        const ChmFile chm(file);
        ASSERT_TRUE(chm.isOpen()) << kProgramFolder << "/" << file << " cannot be opened";
        for (const ProgramTopic &topic : kProgramTopics) {
            EXPECT_EQ(missing(chm, topic.page), "") << file;
            for (const char *anchor : topic.anchors)
                EXPECT_EQ(missing(chm, std::string(topic.page) + "#" + anchor), "") << file;
        }
    }
}

// The literal topic references in the editor's sources: program help pages
// ("/wiz_border.htm", "editores.htm#size") and reference anchors
// ("/visudet.html#propdef-Height").
std::set<std::string> topicsNamedInSources(const std::string &extension)
{
    static const std::regex reference("\"(/?[a-z_]+\\.html?(#[A-Za-z0-9_-]+)?)\"");
    std::set<std::string> topics;
    for (const char *folder : {"app", "mainwindow", "editors", "wizards", "selectors", "options", "services", "preview",
                               "selectortree", "propertygrid", "sourcepage", "session", "document"}) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(kSourceFolder + "/" + folder)) {
            const std::string suffix = entry.path().extension().string();
            if (suffix != ".cpp" && suffix != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), reference), end; it != end; ++it) {
                const std::string topic = (*it)[1].str();
                const std::string page = topic.substr(0, topic.find('#'));
                if (page.ends_with(extension))
                    topics.insert(topic);
            }
        }
    }
    return topics;
}

TEST(ProgramHelp, HoldsEveryTopicTheSourcesName)
{
    const std::set<std::string> topics = topicsNamedInSources(".htm");
    // The search itself works: a few topics it must find.
    for (const char *known : {"/wiz_border.htm", "/add_selector.htm#adv", "editores.htm#mlistval"})
        ASSERT_TRUE(topics.count(known)) << known << " was not found in the sources";
    for (const auto &[file, contents] : kProgramHelps) {
        const ChmFile chm(file);
        ASSERT_TRUE(chm.isOpen()) << file;
        for (const std::string &topic : topics)
            EXPECT_EQ(missing(chm, topic), "") << file << ": " << topic;
    }
}

TEST(CssReference, HoldsEveryCatalogAnchor)
{
    const ChmFile chm(kReference);
    ASSERT_TRUE(chm.isOpen()) << kProgramFolder << "/" << kReference << " cannot be opened";
    ASSERT_FALSE(catalogRows().empty());
    for (std::string_view row : catalogRows()) {
        const std::string anchor = FieldOf(row, kCatalogAnchor, '\t');
        ASSERT_NE(anchor.find('#'), std::string::npos) << FieldOf(row, kCatalogName, '\t');
        EXPECT_EQ(missing(chm, anchor), "") << FieldOf(row, kCatalogName, '\t') << ": " << anchor;
    }
}

TEST(CssReference, HoldsEveryAnchorTheSourcesName)
{
    const std::set<std::string> anchors = topicsNamedInSources(".html");
    ASSERT_TRUE(anchors.count("/visudet.html#propdef-Height")) << "the search found no reference anchor";
    const ChmFile chm(kReference);
    ASSERT_TRUE(chm.isOpen()) << kReference;
    for (const std::string &anchor : anchors)
        EXPECT_EQ(missing(chm, anchor), "") << anchor;
}

// The targets ("Local") of a contents or index file.
std::vector<std::string> sitemapTargets(const std::string &sitemap)
{
    static const std::regex local("<param name=\"Local\" value=\"([^\"]+)\">", std::regex::icase);
    std::vector<std::string> targets;
    for (std::sregex_iterator it(sitemap.begin(), sitemap.end(), local), end; it != end; ++it)
        targets.push_back((*it)[1].str());
    return targets;
}

TEST(HelpFiles, ContentsLeadToPagesAndAnchorsTheFileHolds)
{
    const std::pair<std::string, std::string> files[] = {
        {kProgramHelps[0].first, kProgramHelps[0].second},
        {kProgramHelps[1].first, kProgramHelps[1].second},
        {kReference, "/css-reference.hhc"},
    };
    for (const auto &[file, contents] : files) {
        const ChmFile chm(file);
        ASSERT_TRUE(chm.isOpen()) << file;
        const std::optional<std::string> sitemap = chm.object(contents);
        ASSERT_TRUE(sitemap.has_value()) << file << " holds no " << contents;
        const std::vector<std::string> targets = sitemapTargets(*sitemap);
        EXPECT_GE(targets.size(), 10u) << file << ": " << contents;
        for (const std::string &target : targets)
            EXPECT_EQ(missing(chm, target), "") << file << ": " << contents << " -> " << target;
    }
}

TEST(CssReference, ContentsListEveryCatalogProperty)
{
    const ChmFile chm(kReference);
    ASSERT_TRUE(chm.isOpen()) << kReference;
    const std::optional<std::string> sitemap = chm.object("/css-reference.hhc");
    ASSERT_TRUE(sitemap.has_value());
    for (std::string_view row : catalogRows()) {
        const std::string name = FieldOf(row, kCatalogName, '\t');
        EXPECT_NE(sitemap->find("<param name=\"Name\" value=\"" + name + "\">"), std::string::npos) << name;
    }
}

} // namespace
