// velmora-cli as a script sees it: output, files written, exit status.

#include "core/catalog.h"
#include "core/cssparse.h"
#include "core/htmltemplate.h"
#include "core/twohalves.h"
#include "core/writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// `status` is the tool's exit code, or -1 when the shell did not exit normally (for example when
// killed by a signal), which matches no expected status.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps "\r\n" byte for byte; a missing file fails to open and yields an empty string.
std::string readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test works in its own folder under the temporary directory, named by process id and test
// name, so tests and concurrent runs never share files.
class Cli : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("velmora-cli-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that had the same process id and test name and
        // was stopped before `TearDown`.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string file(const std::string &name, const std::string &content)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string path(const std::string &name) const { return (m_dir / name).string(); }

    // Runs the tool with arguments quoted for the shell; standard output
    // goes to `stdoutTo` when one is given. A `memoryLimitKb` limits the
    // tool's address space (ulimit -v).
    Result run(const std::vector<std::string> &args, const std::string &stdoutTo = {}, long memoryLimitKb = 0)
    {
        // The limit is set in the same shell that then starts the tool, so it binds only that
        // shell and the tool, never the test process.
        std::string command = memoryLimitKb ? "ulimit -v " + std::to_string(memoryLimitKb) + " && " : "";
        command += "'" VELMORA_CLI "'";
        // Single quotes make the shell pass spaces, `$` and globbing characters through to the
        // tool unchanged.
        for (const auto &a : args)
            command += " '" + a + "'";
        const fs::path outFile = m_dir / "stdout", errFile = m_dir / "stderr";
        // When `stdoutTo` is given, the "stdout" file is never created and `out` reads back empty.
        command += " >'" + (stdoutTo.empty() ? outFile.string() : stdoutTo) + "' 2>'" + errFile.string() + "'";
        const int raw = std::system(command.c_str());
        // `system` returns a wait status, not an exit code; `WEXITSTATUS` of a normal exit with
        // code 2 gives 2.
        Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(outFile), readAll(errFile)};
        // Removed so that a second `run` in the same test cannot read the first one's output.
        fs::remove(outFile);
        fs::remove(errFile);
        return r;
    }

    fs::path m_dir;
};

// Covers a prologue comment and `@charset`, a shorthand, a "}" inside a string, an `@media` block
// and an empty rule.
const char *kSample = "/* licence */\n@charset \"UTF-8\";\nh1 { color: red; border: 1px solid #000000 }\n"
                      ".a { padding: 1px 2px; content: \"}\" }\n@media print { .a { display: none } }\n#x { }\n";

} // namespace

TEST_F(Cli, FormatPrintsWhatTheSourcePageShows)
{
    const std::string in = file("in.css", kSample);
    const Result r = run({"format", in});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    Stylesheet sheet;
    Parse(sheet, kSample);
    EXPECT_EQ(r.out, getCss(sheet));
}

TEST_F(Cli, RoundtripWritesWhatSelectingEveryRuleAndSavingWrites)
{
    const std::string in = file("in.css", kSample);
    const Result r = run({"roundtrip", in, path("out.css")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Saved form: "\r\n" endings, one declaration per line, `padding: 1px 2px` split into top 1px,
    // left 2px, right 2px, bottom 1px, the `@media` block copied as written, and the empty `#x`
    // written as a lone ";".
    EXPECT_EQ(readAll(path("out.css")),
              "/* licence */\r\n@charset \"UTF-8\";\r\n"
              "h1\r\n{\r\ncolor: red;\r\nborder: 1px solid #000000;\r\n\r\n}\r\n"
              ".a\r\n{\r\npadding-top: 1px;\r\npadding-left: 2px;\r\npadding-right: 2px;\r\npadding-bottom: 1px;\r\n"
              "content: \"}\";\r\n\r\n}\r\n"
              "@media print { .a { display: none } }\r\n"
              "#x\r\n{\r\n;\r\n\r\n}\r\n");
}

// Standard output into a pipe is written into, not replaced by a file (as
// /dev/null and any other device or pipe). The name is a link of the test's
// own made as /dev/stdout is, so that a fault replaces nothing of the system.
TEST_F(Cli, RoundtripWritesIntoStandardOutput)
{
    const std::string in = file("in.css", "h1 { color: red }\n");
    const std::string stdoutLink = path("standard-output");
    // The link is resolved inside the tool's own process, so it names the tool's standard output,
    // which here is the pipe into `cat`.
    fs::create_symlink("/proc/self/fd/1", stdoutLink);
    const std::string piped = path("piped.css"), errors = path("errors.txt");
    const std::string command =
        "'" VELMORA_CLI "' roundtrip '" + in + "' '" + stdoutLink + "' 2>'" + errors + "' | cat > '" + piped + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readAll(errors), "");
    EXPECT_EQ(readAll(piped), "h1\r\n{\r\ncolor: red;\r\n\r\n}\r\n");
    // Still a link afterwards: the tool wrote through it and did not replace it with a new regular
    // file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(stdoutLink)));
}

TEST_F(Cli, TreeListsPrologueGroupsAndRules)
{
    const std::string in = file("in.css", kSample);
    const Result r = run({"tree", in});
    EXPECT_EQ(r.status, 0);
    // The `@media` block is listed under HTML Tags and counted in its (2); trailing spaces of
    // values, as in "#000000 ", are kept.
    EXPECT_EQ(r.out, "bom no\n"
                     "prologue 2\n"
                     "  /* licence */\n"
                     "  @charset \"UTF-8\";\n"
                     "group 0 HTML Tags (2)\n"
                     "  rule 1 0 \"h1 \"\n"
                     "     color: red\n"
                     "     border: 1px solid #000000 \n"
                     "  block 1 2 \"@media print \" 37\n"
                     "group 0 Classes (1)\n"
                     "  rule 2 1 \".a \"\n"
                     "     padding: 1px 2px\n"
                     "     content: \"}\" \n"
                     "group 0 Unique IDs (1)\n"
                     "  rule 3 3 \"#x \"\n");
}

TEST_F(Cli, TreeShowsCommentsBeforeRulesInSelectorsAndAfterTheLastBlock)
{
    const std::string in = file("in.css", "a{x:y}\n/* doc\n   more */\n.b, /* old */ .c{z:w}\n/*# end */\n");
    const Result r = run({"tree", in});
    EXPECT_EQ(r.status, 0);
    // A comment before a rule shows as "| " lines under that rule, a selector with a comment shows
    // stripped and then "as" its source, a group that is empty still gets its line, and the
    // comment after the last rule is the epilogue.
    EXPECT_EQ(r.out, "bom no\n"
                     "prologue 0\n"
                     "group 0 HTML Tags (1)\n"
                     "  rule 1 0 \"a\"\n"
                     "    x:y\n"
                     "group 0 Classes (1)\n"
                     "  rule 2 1 \".b,  .c\" as \".b, /* old */ .c\"\n"
                     "    | /* doc\n"
                     "    |    more */\n"
                     "    z:w\n"
                     "group 0 Unique IDs (0)\n"
                     "epilogue 11\n"
                     "  /*# end */\n");
}

TEST_F(Cli, UnreadableInputIsOneLineNamingTheFile)
{
    const std::string missing = path("missing.css");
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"format", missing}, {"tree", missing}, {"roundtrip", missing, path("out.css")}}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.out, "");
        // Exactly one newline: the whole error is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
        // "No such file" is the system's text for a missing file, so the message carries the
        // reason as well as the path.
        EXPECT_NE(r.err.find("No such file"), std::string::npos) << r.err;
    }
    // A failed read must not create the output file.
    EXPECT_FALSE(fs::exists(path("out.css")));
}

// The output's folder does not exist, so the write fails after a successful read.
TEST_F(Cli, UnwritableOutputLeavesNothingBehind)
{
    const std::string in = file("in.css", kSample);
    const std::string out = path("missing-folder/out.css");
    const Result r = run({"roundtrip", in, out});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(out), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Cli, FailedRoundtripKeepsTheOldOutput)
{
    // The output already exists; a failed read must leave its contents untouched.
    const std::string out = file("out.css", "old contents");
    const Result r = run({"roundtrip", path("missing.css"), out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readAll(out), "old contents");
}

TEST_F(Cli, UsageErrorsExitWithTwo)
{
    // No command, an unknown command, and each command with too few or too many arguments.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"frobnicate"}, {"format"}, {"format", "a", "b"}, {"roundtrip", "a"}, {"tree"}};
    for (const auto &args : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Cli, HelpAndVersion)
{
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("roundtrip IN OUT"), std::string::npos);
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // `rfind` starting at position 0 is a starts-with test.
    EXPECT_EQ(version.out.rfind("velmora-cli ", 0), 0u);
}

TEST_F(Cli, CatalogPrintsEveryRowAsStored)
{
    const Result r = run({"catalog"});
    EXPECT_EQ(r.status, 0);
    std::string expected;
    for (std::string_view row : catalogRows()) {
        expected += row;
        expected += '\n';
    }
    EXPECT_EQ(r.out, expected);
    // The catalog holds 177 rows.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 177);
}

TEST_F(Cli, RowsOfTheFirstRuleWithThatName)
{
    const std::string in =
        file("in.css", "h1{color:#000000}\n.a { color: #123456; max-width: 10px }\n.a{color:#ffffff}\n");
    const Result r = run({"rows", in, ".a"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the first rule named `.a` is read: `color` shows #123456, not the later #ffffff, and
    // `border`, set only in `h1`, is absent.
    EXPECT_EQ(r.out.rfind("BackGround\t\t-1\t1\nbackground-attachment\t\t1\t1\n", 0), 0u);
    EXPECT_NE(r.out.find("\ncolor\t#123456\t2\t1\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nmax-width\t10px\t4\t1\n"), std::string::npos);
    EXPECT_EQ(r.out.find("\nborder\t"), std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 176 + 16);

    const Result css1 = run({"rows", in, ".a", "--compat", "tbCSS1"});
    EXPECT_EQ(css1.status, 0);
    // With `--compat tbCSS1` the last column of the `max-width` row becomes 0 instead of 1.
    EXPECT_NE(css1.out.find("\nmax-width\t10px\t4\t0\n"), std::string::npos);
}

TEST_F(Cli, RowsErrors)
{
    const std::string in = file("in.css", "h1{}");
    const Result missing = run({"rows", in, "h2"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("no rule named \"h2\""), std::string::npos) << missing.err;
    // An unknown compatibility name and a missing rule name are usage errors (2); an absent input
    // is a run error (1).
    EXPECT_EQ(run({"rows", in, "h1", "--compat", "tbNothing"}).status, 2);
    EXPECT_EQ(run({"rows", in}).status, 2);
    EXPECT_EQ(run({"rows", path("absent.css"), "h1"}).status, 1);
}

TEST_F(Cli, FullStandardOutputIsAnErrorNotACrash)
{
    // Larger than the write buffer, so that writing fails while rules are
    // still being written as well as at the last flush.
    std::string big;
    // Repeats the sample until it reaches 1 << 18 = 262144 bytes.
    while (big.size() < (size_t(1) << 18))
        big += kSample;
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const std::string &content : {std::string(kSample), big}) {
        // Every write to /dev/full fails, so the tool must notice both a failed write and a failed
        // flush.
        const Result r = run({"format", file("in.css", content)}, "/dev/full");
        EXPECT_EQ(r.status, 1) << content.size();
        EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
    }
}

TEST_F(Cli, RunningOutOfMemoryIsOneLineNotACrash)
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's own bookkeeping runs out of a small address space
    // first, and its allocator ends the program instead of throwing.
    GTEST_SKIP() << "an address space limit cannot be tested under AddressSanitizer";
#endif
    // A million stray "}" are a million empty rules: about 150 MB of model
    // from 1 MB of text, read by one thread. Under a 32 MB address space the
    // tool starts (it needs less than 8 MB) and then cannot build the model.
    const std::string braces(1000000, '}');
    // Below `kParallelThreshold` the model is built by one thread, so the failure comes from
    // allocation alone.
    ASSERT_LT(braces.size(), kParallelThreshold); // no second thread, whose start could fail instead
    const std::string in = file("braces.css", braces);
    const std::string out = file("out.css", "old contents");
    for (const auto &args : std::vector<std::vector<std::string>>{{"format", in}, {"roundtrip", in, out}}) {
        // 32 * 1024 KB is 32 MB of address space.
        const Result r = run(args, {}, 32 * 1024);
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err, "velmora-cli: out of memory\n");
    }
    // The failed `roundtrip` kept the earlier output.
    EXPECT_EQ(readAll(out), "old contents");
}

TEST_F(Cli, TemplatePrintsTheStylesheetMadeFromAPage)
{
    const char *page = "<html><head><style>p { color: red }</style></head>\n"
                       "<body><div id=\"main\" class=\"box wide\"><p class=\"box\">x</p></div></body></html>\n";
    const Result r = run({"template", file("page.html", page)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Stylesheet sheet;
    // The expected text is the page's template parsed and written as the source page writes it.
    Parse(sheet, templateFromPage(page));
    EXPECT_EQ(r.out, getCss(sheet));
    // The element, the id, and each of the two classes in "box wide" get their own rule.
    for (const char *rule : {"p\r\n", "#main\r\n", ".box\r\n", ".wide\r\n"})
        EXPECT_NE(r.out.find(rule), std::string::npos) << rule;

    const Result missing = run({"template", path("none.html")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.html"), std::string::npos);
    // No page named is a usage error.
    EXPECT_EQ(run({"template"}).status, 2);
}
