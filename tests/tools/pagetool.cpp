// pagetool: reads, writes, lays out and renders a page from the command
// line, for tests and for looking at what the editor makes of a page.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "ClassTree.h"
#include "PagetoolCommon.h"
#include "TreeDescription.h"
#include "html/SaveDoc.h"
#include "model/TreeDump.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

void PrintUsage(std::FILE* out)
{
    std::fputs(
        "usage: pagetool COMMAND ARGS\n"
        "\n"
        "commands:\n"
        "  --help                     show this text\n"
        "  roundtrip [--layout WIDTH] IN OUT [...]\n"
        "                             read the page IN and write it back to OUT\n"
        "                             (any number of IN OUT pairs); --layout lays\n"
        "                             each page out at WIDTH pixels before saving\n"
        "  tree IN                    print the element tree of IN (-sample: a built-in page)\n"
        "  layout IN WIDTH            lay IN (a page, or a .tree description) out at\n"
        "                             WIDTH pixels and print the line table\n"
        "  render [--select-img N] IN WIDTH OUT.png\n"
        "                             paint IN at WIDTH pixels into a PNG picture (with\n"
        "                             the Nth picture selected)\n",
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

// The width argument of layout and roundtrip --layout: 20 to 100000
// pixels; -1 (reported) for anything else.
int ParseWidth(const std::string& widthText)
{
    char* end = nullptr;
    const long width = std::strtol(widthText.c_str(), &end, 10);
    if (widthText.empty() || *end != '\0' || width < 20 || width > 100000) {
        std::fprintf(stderr, "pagetool: width \"%s\" is not a number of pixels from 20 to 100000\n",
                     widthText.c_str());
        return -1;
    }
    return static_cast<int>(width);
}

// Lays the whole page out in view at width pixels with fixed font metrics,
// as the editor does before it shows a page.
void LayOutPage(CRazoruDoc& doc, CInputView& view, CFixedMetricsDC& dc, int width)
{
    doc.AttachView(&view);
    view.SetDocument(&doc);
    view.m_lineTable.m_layoutWidth = width;
    doc.GetPageTree()->LayoutWholeView(&view, &dc);
}

// Shows a page just read in view, as the editor does once a page is read.
void ShowLoadedPage(CRazoruDoc& doc, CInputView& view)
{
    doc.AttachView(&view);
    view.SetDocument(&doc);
    view.SetDisplayedRoot(doc.GetHtmlNode());
    view.RebuildNameLists();
}

// Opens each IN page as the editor opens a page and saves it to its OUT as
// Save As does (links written relative to OUT's folder); the application
// starts once for all pairs. With a layout width above 0 each page is laid
// out before it is saved. 1 when any page failed.
int RoundTrip(char** pairs, int pairCount, int layoutWidth)
{
    CRazoruApp app;
    StartApp(app);
    int result = 0;
    for (int i = 0; i < pairCount; ++i) {
        const std::string in = pairs[2 * i];
        const std::string outPath = pairs[2 * i + 1];
        auto doc = std::make_unique<CRazoruDoc>();
        if (!doc->OnOpenDocument(in)) {
            result = 1; // the document has reported why
            continue;
        }
        // The editor's view is attached as the page is read; it tidies the
        // page it shows.
        CInputView view;
        ShowLoadedPage(*doc, view);
        CFixedMetricsDC dc;
        if (layoutWidth > 0)
            LayOutPage(*doc, view, dc, layoutWidth);
        CSaveDoc saver(doc.get());
        if (!saver.Save(nullptr, outPath, false)) {
            std::fprintf(stderr, "pagetool: cannot write %s: %s (%s)\n", outPath.c_str(),
                         CSaveDoc::FailureText(saver.GetLastError()).c_str(), saver.GetLastError().message().c_str());
            result = 1;
        }
        // The process ends after the last page: the system takes its tree
        // back at once, faster than freeing it element by element.
        if (i + 1 == pairCount)
            static_cast<void>(doc.release());
    }
    return result;
}

// What a line shows first: a text run's piece on that line, else the tag
// name of the first element whose lines lie on it.
std::string DescribePiece(const CElement& run, int piece)
{
    if (run.Format().preformatted) {
        const auto lines = CInputView::SplitPreformatted(run.GetText());
        return piece < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(piece)].text : std::string();
    }
    const auto& pieces = run.Marks()->paintKeys->pieces;
    if (piece >= static_cast<int>(pieces.size()))
        return {};
    const CElement::RunPiece& p = pieces[static_cast<size_t>(piece)];
    return p.offset > run.GetText().size() ? std::string() : run.GetText().substr(p.offset, p.length);
}

std::map<int, std::string> FirstElementOfLines(CTreeNode* root)
{
    std::map<int, std::string> first;
    for (int textPass = 1; textPass >= 0; --textPass) {
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
            CElement* e = n->GetElement();
            if (!e || e->IsTextRun() != (textPass == 1) || e->GetStartLine() < 0)
                continue;
            for (int i = 0; i < e->GetLineCount(); ++i) {
                const int index = e->GetStartLine() + i;
                if (first.count(index))
                    continue;
                first[index] = e->IsTextRun() ? "#text \"" + DescribePiece(*e, i) + "\""
                                              : e->GetTagName();
            }
        }
    }
    return first;
}

// Lays out the page that the tree description in path describes, width
// pixels wide, and prints one line per line of the view's line table.
int PrintLayout(const std::string& path, const std::string& widthText)
{
    const int width = ParseWidth(widthText);
    if (width < 0)
        return 2;
    CRazoruApp app;
    StartApp(app);
    // A ".tree" file is a tree description (tests/tools/TreeDescription.h);
    // anything else is read as a page.
    std::unique_ptr<CRazoruDoc> page;
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".tree") == 0) {
        std::string text;
        if (!ReadToolFile(path, text))
            return 1;
        page = std::make_unique<CRazoruDoc>();
        const TreeDescriptionResult built = BuildClassTreeFromDescription(*page, app, text);
        if (!built.ok) {
            std::fprintf(stderr, "pagetool: %s: %s\n", path.c_str(), built.error.c_str());
            return 1;
        }
    } else {
        page = MakeEmptyPage();
        if (!LoadPage(*page, path))
            return 1;
    }
    CRazoruDoc& doc = *page;
    CInputView view;
    CFixedMetricsDC dc;
    LayOutPage(doc, view, dc, width);
    CTreeNode* root = doc.GetPageTree()->GetRoot();
    const std::map<int, std::string> first = FirstElementOfLines(root);
    std::printf("index top height width first\n");
    for (int i = 0; i < view.GetLineCount(); ++i) {
        const CRect box = view.GetLines()[static_cast<size_t>(i)].Box();
        const auto found = first.find(i);
        std::printf("%d %d %d %d %s\n", i, box.top, box.Height(), box.Width(),
                    found == first.end() ? "-" : found->second.c_str());
    }
    return 0;
}

// Painting needs the toolkit, whose libraries take longer to load than a
// whole page takes to read and write; it lives in a program of its own
// beside this one, which takes the same arguments.
int RunRenderProgram(char** argv)
{
    const std::string render =
        (std::filesystem::path(CFolders::ExecutablePath()).parent_path() / "pagetool-render").string();
    std::string name = render;
    argv[0] = name.data();
    execv(render.c_str(), argv);
    std::fprintf(stderr, "pagetool: cannot start %s: %s\n", render.c_str(), std::strerror(errno));
    return 1;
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
    if (std::strcmp(argv[1], "layout") == 0) {
        if (argc != 4) {
            std::fputs("usage: pagetool layout IN WIDTH\n", stderr);
            return 2;
        }
        return PrintLayout(argv[2], argv[3]);
    }
    if (std::strcmp(argv[1], "roundtrip") == 0) {
        int first = 2;
        int layoutWidth = 0;
        if (argc > 3 && std::strcmp(argv[2], "--layout") == 0) {
            layoutWidth = ParseWidth(argv[3]);
            if (layoutWidth < 0)
                return 2;
            first = 4;
        }
        if (argc - first < 2 || (argc - first) % 2 != 0) {
            std::fputs("usage: pagetool roundtrip [--layout WIDTH] IN OUT [IN OUT ...]\n", stderr);
            return 2;
        }
        return RoundTrip(argv + first, (argc - first) / 2, layoutWidth);
    }
    if (std::strcmp(argv[1], "render") == 0)
        return RunRenderProgram(argv);
    std::fprintf(stderr, "pagetool: command \"%s\" is not available yet\n", argv[1]);
    return 2;
}
