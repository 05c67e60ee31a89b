// velmora-cli: the editor's stylesheet core on the command line.

#include "core/catalog.h"
#include "core/compat.h"
#include "core/cssparse.h"
#include "core/fileinput.h"
#include "core/htmltemplate.h"
#include "core/propertygrid.h"
#include "core/propertyrows.h"
#include "core/writer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

using namespace velmora;

namespace {

// Printed for --help and again after every usage error's message.
constexpr const char *kUsage = "Usage: velmora-cli COMMAND [ARGS]\n"
                               "\n"
                               "Commands:\n"
                               "  format FILE        print FILE as the editor's source page shows it\n"
                               "  roundtrip IN OUT   open IN, select every rule, save as OUT\n"
                               "  tree FILE          print the rule tree of FILE\n"
                               "  catalog            print the property catalog, one row per line\n"
                               "  rows FILE SELECTOR [--compat ITEM]\n"
                               "                     load the first rule named SELECTOR as selecting it\n"
                               "                     does, and print its grid rows: name, value, editor\n"
                               "                     index, compatible (TAB-separated); ITEM is a\n"
                               "                     compatibility item such as tbCSS1 or TBXItem16\n"
                               "  template PAGE      print the stylesheet template made from the HTML\n"
                               "                     page PAGE: a rule for each ID and class its tags\n"
                               "                     use, and the CSS of its style blocks\n"
                               "  --help             show this help\n"
                               "  --version          show the version\n"
                               "\n"
                               "The tree is printed one item per line:\n"
                               "  bom yes|no\n"
                               "  prologue COUNT               then each item, its lines indented by 2\n"
                               "  group KIND CAPTION (COUNT)   for the three groups in their order\n"
                               "  rule KIND INDEX \"NAME\"       a rule (KIND 1 tag, 2 class, 3 ID;\n"
                               "                               INDEX its position in the file), then\n"
                               "                               as \"SELECTOR\" when its selector holds comments\n"
                               "    | LINE                     the comments before its selector\n"
                               "      LINE                     its declaration lines, indented by 4\n"
                               "  block KIND INDEX \"NAME\" BYTES a verbatim block and its size\n"
                               "  epilogue BYTES               the text after the last block, its lines indented by 2\n"
                               "\n"
                               "Exit status: 0 success, 1 a file could not be read or written, no rule\n"
                               "has that name or memory ran out, 2 usage error.\n";

// Thrown when stdout takes fewer bytes than given or fails to flush; main reports it with errno
// and exits with 1.
class StdoutError {};

void writeStdout(std::string_view bytes)
{
    // An empty view is not written; a short write throws.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw StdoutError();
}

// Builds the text group by group and writes it after each group, so the buffer never holds the
// whole tree. The group line always prints a literal 0 before the caption.
void printTree(const Stylesheet &sheet)
{
    std::string out;
    out += sheet.HasBom ? "bom yes\n" : "bom no\n";
    out += "prologue " + std::to_string(sheet.Prologue.size()) + "\n";
    for (const auto &item : sheet.Prologue)
        for (const auto &line : splitLines(item))
            out += "  " + line + "\n";
    for (int g = 0; g < 3; ++g) {
        const SelectorGroup &group = sheet.group(g);
        out += "group 0 " + group.Header.Name + " (" + std::to_string(group.Children.size()) + ")\n";
        for (const auto &node : group.Children) {
            const std::string head =
                std::to_string(node->Kind) + " " + std::to_string(node->RuleIndex) + " \"" + node->Name + "\"";
            // A verbatim block prints only its byte count, never its lines.
            if (node->Verbatim) {
                out += "  block " + head + " " + std::to_string(node->Raw.size()) + "\n";
                continue;
            }
            out += "  rule " + head;
            if (!node->nameWithComments().empty())
                out += " as \"" + node->nameWithComments() + "\"";
            out += "\n";
            for (const auto &line : splitLines(node->leading()))
                out += "    | " + line + "\n";
            for (const auto &line : splitLines(node->Definition))
                out += "    " + line + "\n";
        }
        // The buffer is emptied after each write, so the epilogue below starts from nothing.
        writeStdout(out);
        out.clear();
    }
    if (!sheet.Epilogue.empty()) {
        out += "epilogue " + std::to_string(sheet.Epilogue.size()) + "\n";
        for (const auto &line : splitLines(sheet.Epilogue))
            out += "  " + line + "\n";
    }
    writeStdout(out);
}

// Reads the file into `sheet`, loads the first rule (tree order) whose
// trimmed name is `selector` and prints the grid rows. Returns the exit status.
int printRows(Stylesheet &sheet, const std::string &file, const std::string &selector, int compatibility)
{
    ParseFile(sheet, file);
    // Only the first match in tree order is printed; later rules with the same trimmed name are
    // ignored.
    for (TSelectorData *node : sheet.nodesInTreeOrder()) {
        if (trimmed(node->Name) != selector)
            continue;
        PropertyRows rows = filltree(compatibility);
        LineList memo;
        // memo is a scratch list that loadRule needs; it is thrown away.
        loadRule(sheet, *node, rows, memo);
        std::string out;
        for (const auto &row : rows)
            out += row.PropName + "\t" + row.Value + "\t" + std::to_string(row.EditorIndex) + "\t" +
                   std::to_string(row.Compatible) + "\n";
        writeStdout(out);
        return 0;
    }
    std::fprintf(stderr, "velmora-cli: %s: no rule named \"%s\"\n", file.c_str(), selector.c_str());
    return 1;
}

// Returns 2, the usage-error status listed in kUsage.
int usageError(const std::string &message)
{
    std::fprintf(stderr, "velmora-cli: %s\n%s", message.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The program name is dropped, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError("no command given");
    const std::string &command = args[0];
    // The model lives until the process ends: leaving through _Exit lets the
    // system take its memory back at once instead of freeing it node by node.
    Stylesheet sheet;
    // Each command reports failure by throwing; the handlers below turn the exception into a
    // message and an exit status.
    try {
        if (command == "--help" || command == "-h") {
            writeStdout(kUsage);
        } else if (command == "--version") {
            writeStdout("velmora-cli " VELMORA_VERSION "\n");
        } else if (command == "format" && args.size() == 2) {
            ParseFile(sheet, args[1]);
            // Because writeCss is handed writeStdout as its sink, a failed write throws
            // StdoutError partway through the output.
            writeCss(sheet, writeStdout);
        } else if (command == "roundtrip" && args.size() == 3) {
            ParseFile(sheet, args[1]);
            PropertyRows rows;
            loadEveryRule(sheet, rows);
            // /dev/stdout, /dev/null or a pipe is written into, never replaced.
            saveCssTree(sheet, args[2], NotRegularFile::WriteInto);
        } else if (command == "tree" && args.size() == 2) {
            ParseFile(sheet, args[1]);
            printTree(sheet);
        } else if (command == "catalog" && args.size() == 1) {
            std::string out;
            for (std::string_view row : catalogRows()) {
                out += row;
                out += '\n';
            }
            writeStdout(out);
        } else if (command == "rows" && (args.size() == 3 || (args.size() == 5 && args[3] == "--compat"))) {
            CompatChoice choice;
            if (args.size() == 5) {
                choice = restoreCompat(args[4]);
                // A negative checked value marks an unknown item name, which is a usage error with
                // status 2.
                if (choice.checked < 0)
                    return usageError("unknown compatibility item " + args[4]);
            }
            // Without --compat, the t value of a default-constructed CompatChoice is used.
            const int status = printRows(sheet, args[1], args[2], choice.t);
            if (status != 0)
                return status;
        } else if (command == "template" && args.size() == 2) {
            // The page is turned into CSS text, then parsed and printed the same way format prints
            // a file.
            Parse(sheet, templateFromPage(readFileBytes(args[1])));
            writeCss(sheet, writeStdout);
        } else if (command == "format" || command == "roundtrip" || command == "tree" || command == "catalog" ||
                   command == "rows" || command == "template") {
            return usageError("wrong number of arguments for " + command);
        } else {
            return usageError("unknown command " + command);
        }
        // Buffered output can fail only when it is flushed, for example on a full disk, so this is
        // checked before reporting success.
        if (std::fflush(stdout) != 0)
            throw StdoutError();
        // _Exit runs no destructors and does no flushing, which is why stdout is flushed just
        // above. The error paths return normally instead.
        std::_Exit(0);
    } catch (const FileError &e) {
        std::fprintf(stderr, "velmora-cli: %s\n", e.what());
        return 1;
    } catch (const StdoutError &) {
        std::fprintf(stderr, "velmora-cli: standard output: %s\n", std::strerror(errno));
        return 1;
    } catch (const std::bad_alloc &) {
        std::fputs("velmora-cli: out of memory\n", stderr);
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velmora-cli: %s\n", e.what());
        return 1;
    }
    return 0;
}
