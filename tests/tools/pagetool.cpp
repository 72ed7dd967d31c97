// pagetool: reads, writes, lays out and renders a page from the command
// line, for tests and for looking at what the editor makes of a page.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "TreeDescription.h"
#include "model/TreeDump.h"
#include "platform/Folders.h"

namespace {

void PrintUsage(std::FILE* out)
{
    std::fputs(
        "usage: pagetool COMMAND ARGS\n"
        "\n"
        "commands:\n"
        "  --help                     show this text\n"
        "  roundtrip IN OUT           read the page IN and write it back to OUT\n"
        "  tree IN                    print the element tree of IN (-sample: a built-in page)\n"
        "  layout IN WIDTH            lay IN out at WIDTH pixels and print the lines\n"
        "  render IN WIDTH OUT.png    paint IN at WIDTH pixels into a PNG picture\n",
        out);
}

// The page that "tree -sample" prints, until pages can be read from files.
constexpr char kSampleTree[] = R"(HTML
  HEAD
    TITLE
      "Sample page"
  BODY bgcolor="#FFFFFF"
    !-- a comment
    H1 align=center
      "Welcome"
    P class=intro style="color:navy"
      "Text with \"quotes\" & café"
      BR
      B
        "bold"
    TABLE border=1 width="50%"
      TR
        TD
          "cell"
)";

int PrintTree(const std::string& path)
{
    if (path != "-sample") {
        std::fprintf(stderr, "pagetool: reading pages is not available yet; use \"tree -sample\"\n");
        return 2;
    }
    CRazoruApp app;
    std::string data = CFolders::FindDataFolder(std::getenv("VIVADOV_DATA_DIR"), CFolders::ExecutablePath());
    if (!std::filesystem::exists(std::filesystem::path(data) / "USCHR.TBL"))
        data = std::string(VIVADOV_SOURCE_DIR) + "/data";
    app.m_strProgramFolder = data + "/";
    app.InitSettings();
    CRazoruDoc doc;
    const TreeDescriptionResult built = BuildTreeFromDescription(doc, app, kSampleTree);
    if (!built.ok) {
        std::fprintf(stderr, "pagetool: sample tree: %s\n", built.error.c_str());
        return 1;
    }
    std::fputs(DumpElementTree(doc.GetPageTree()->GetRoot()->GetFirstChild()).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "tree") == 0) {
        if (argc != 3) {
            std::fputs("usage: pagetool tree IN\n", stderr);
            return 2;
        }
        return PrintTree(argv[2]);
    }
    std::fprintf(stderr, "pagetool: command \"%s\" is not available yet\n", argv[1]);
    return 2;
}
