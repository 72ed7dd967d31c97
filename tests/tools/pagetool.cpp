// pagetool: reads, writes, lays out and renders a page from the command
// line, for tests and for looking at what the editor makes of a page.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PageRoundTrip.h"
#include "TreeDescription.h"
#include "model/TreeDump.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"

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

// The page that "tree -sample" prints.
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

// The started application every command needs (tables, settings).
void StartApp(CRazoruApp& app)
{
    std::string data = CFolders::FindDataFolder(std::getenv("VIVADOV_DATA_DIR"), CFolders::ExecutablePath());
    if (!std::filesystem::exists(std::filesystem::path(data) / "USCHR.TBL"))
        data = std::string(VIVADOV_SOURCE_DIR) + "/data";
    app.m_strProgramFolder = data + "/";
    app.InitSettings();
}

bool ReadFileBytes(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    out = all.str();
    return true;
}

// Reads the page at path into doc; reports and answers false on failure.
bool LoadPage(CRazoruDoc& doc, const std::string& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::fprintf(stderr, "pagetool: cannot read %s\n", path.c_str());
        return false;
    }
    if (!ReadPageBytes(doc, bytes)) {
        std::fprintf(stderr, "pagetool: %s: %s\n", path.c_str(), LoadString(57699).c_str());
        return false;
    }
    return true;
}

int PrintTree(const std::string& path)
{
    CRazoruApp app;
    StartApp(app);
    if (path == "-sample") {
        CRazoruDoc doc;
        const TreeDescriptionResult built = BuildTreeFromDescription(doc, app, kSampleTree);
        if (!built.ok) {
            std::fprintf(stderr, "pagetool: sample tree: %s\n", built.error.c_str());
            return 1;
        }
        std::fputs(DumpElementTree(doc.GetPageTree()->GetRoot()->GetFirstChild()).c_str(), stdout);
        return 0;
    }
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    if (!LoadPage(*doc, path))
        return 1;
    std::fputs(DumpElementTree(doc->GetPageTree()->GetRoot()->GetFirstChild()).c_str(), stdout);
    return 0;
}

int RoundTrip(const std::string& in, const std::string& outPath)
{
    CRazoruApp app;
    StartApp(app);
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    if (!LoadPage(*doc, in))
        return 1;
    const std::string page = WritePagePlain(*doc);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(page.data(), static_cast<std::streamsize>(page.size())) || !out.flush()) {
        std::fprintf(stderr, "pagetool: cannot write %s\n", outPath.c_str());
        return 1;
    }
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
    if (std::strcmp(argv[1], "roundtrip") == 0) {
        if (argc != 4) {
            std::fputs("usage: pagetool roundtrip IN OUT\n", stderr);
            return 2;
        }
        return RoundTrip(argv[2], argv[3]);
    }
    std::fprintf(stderr, "pagetool: command \"%s\" is not available yet\n", argv[1]);
    return 2;
}
