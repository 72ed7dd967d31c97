// pagetool-render, the program behind
// "pagetool render [--select-img N] IN WIDTH OUT.png": reads IN, lays it out
// WIDTH pixels wide and paints the whole page, through the editing view's own
// layout and paint pass (as its window runs them), into a bitmap written as
// the PNG file OUT. With --select-img the Nth picture of the page (from 1)
// is clicked before the page is painted, so it shows as the selected object.
// It takes pagetool's arguments as they stand (argv[1] is "render").
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PagetoolCommon.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/gui/SystemFontFaces.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"
#include "view/FontCache.h"
#include "view/InputView.h"

namespace {

// The tallest picture written: a page longer than this is cut.
constexpr int kMaxRenderHeight = 30000;

// Starts the toolkit for the process and stops it at the end.
class CToolkitSession {
public:
    CToolkitSession(int& argc, char** argv) : m_ok(wxEntryStart(argc, argv)) {}
    ~CToolkitSession()
    {
        if (m_ok)
            wxEntryCleanup();
    }
    bool IsOk() const { return m_ok; }

private:
    bool m_ok;
};

CTreeNode* FindHtmlNode(CPageTree& tree)
{
    for (CTreeNode* n = tree.GetRoot() ? tree.GetRoot()->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (n->GetTagCode() == TAG_HTML)
            return n;
    return nullptr;
}

// The nth IMG of the page in document order (from 1), or null.
CElement* FindNthImage(CTreeNode* node, int& n)
{
    for (; node; node = node->GetNextSibling()) {
        if (node->GetTagCode() == TAG_IMG && --n == 0)
            return node->GetElement();
        if (CElement* found = FindNthImage(node->GetFirstChild(), n))
            return found;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    int selectImage = 0;
    int first = 2;
    if (argc == 7 && std::string(argv[2]) == "--select-img") {
        selectImage = std::atoi(argv[3]);
        first = 4;
    }
    if (argc != first + 3 || (first == 4 && selectImage < 1)) {
        std::fputs("usage: pagetool render [--select-img N] IN WIDTH OUT.png\n", stderr);
        return 2;
    }
    const std::string in = argv[first];
    const std::string widthText = argv[first + 1];
    const std::string out = argv[first + 2];
    char* end = nullptr;
    const long width = std::strtol(widthText.c_str(), &end, 10);
    if (widthText.empty() || *end != '\0' || width < 20 || width > 10000) {
        std::fprintf(stderr, "pagetool: width \"%s\" is not a number of pixels from 20 to 10000\n",
                     widthText.c_str());
        return 2;
    }
    int toolkitArgc = 1;
    // A GUI application object: bitmaps and fonts need the toolkit's GUI
    // side started.
    wxApp::SetInstance(new wxApp);
    CToolkitSession toolkit(toolkitArgc, argv);
    if (!toolkit.IsOk()) {
        std::fputs("pagetool: the display cannot be opened (render needs one)\n", stderr);
        return 1;
    }
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    UseSystemFontFaces();

    CRazoruApp app;
    InstallPictureServices(app);
    StartApp(app);
    CInputView view; // outlives the page, which knows it
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    // The page's folder resolves its relative links (pictures).
    std::error_code error;
    const std::string path = std::filesystem::absolute(in, error).lexically_normal().string();
    doc->SetPathName(path);
    doc->SetLocalPath(path);
    if (!LoadPage(*doc, in))
        return 1;
    CTreeNode* html = FindHtmlNode(*doc->GetPageTree());
    if (!html) {
        std::fprintf(stderr, "pagetool: %s has no page to render\n", in.c_str());
        return 1;
    }
    view.SetFontCache(&app.GetFontCache());
    doc->AttachView(&view);
    view.SetDocument(doc.get());
    view.SetDisplayedRoot(html);

    // Layout measures with the same kind of device context that paints.
    const CSize client(static_cast<int>(width), 600);
    {
        wxBitmap scratch(16, 16, 24);
        wxMemoryDC mem(scratch);
        CWxDeviceContext dc(mem);
        view.LayoutPage(dc, client, 0, 0);
    }
    if (selectImage > 0) {
        int n = selectImage;
        CElement* image = FindNthImage(html, n);
        if (!image) {
            std::fprintf(stderr, "pagetool: %s has no picture number %d\n", in.c_str(), selectImage);
            return 1;
        }
        // A click in the middle of the picture's box, as the user gives it.
        const FloatRecord* f = view.FindFloat(image);
        const CRect box = f ? f->box : image->GetLineRect(&view, 0, false);
        const CPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, middle);
        view.Mouse().OnLButtonUp(0, middle);
    }
    const int pageHeight = std::max(view.m_lineTable.m_pageBottom, view.m_lineTable.m_drawnBounds.bottom) +
                           2 * view.m_lineTable.m_flowTop;
    const int height = std::clamp(pageHeight, 1, kMaxRenderHeight);
    wxBitmap bitmap(static_cast<int>(width), height, 24);
    {
        wxMemoryDC mem(bitmap);
        CWxDeviceContext dc(mem);
        view.PaintPage(dc, CRect(0, 0, static_cast<int>(width), height));
    }
    if (!bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(out), wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "pagetool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
