// Open linked file: what a followed link does, by the kind of link and of
// page it stands in.
#include "commands/OpenLinkedFile.h"

#include <algorithm>
#include <string_view>

#include "commands/FramesetPanes.h"
#include "commands/ImagePropertiesDlg.h"
#include "elements/FrameElements.h"
#include "elements/LinkElements.h"
#include "elements/MapElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/OutsidePrograms.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

// The link's address and target, quotes stripped.
struct FollowedLink {
    std::string href;
    std::string target;
};

FollowedLink ReadLink(const CElement& link)
{
    FollowedLink out;
    out.href = StripQuotes(link.GetHref());
    if (const auto* anchor = dynamic_cast<const CAnchorElement*>(&link))
        out.target = StripQuotes(std::string(anchor->m_strTarget));
    else if (const auto* area = dynamic_cast<const CAreaElement*>(&link))
        out.target = StripQuotes(std::string(area->m_strTarget));
    return out;
}

// "This hyperlink [%s] is invalid!" for what could not be followed.
void ReportInvalidLink(const std::string& what)
{
    std::string text = LoadStringOr(IDS_INVALID_HYPERLINK, "This hyperlink [%s] is invalid!");
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, what);
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
}

// The folder the page holding the link stands in (its HTML element keeps
// it), else the document's; a link resolves against it, never against a
// BASE (which gives only a TARGET).
std::string PageFolderOf(const CElement& link, const CRazoruDoc& doc)
{
    std::string folder = StripQuotes(link.GetPageFolder());
    if (folder.empty())
        folder = doc.m_strBaseLocation;
    if (folder.empty())
        folder = CRazoruDoc::BaseLocationOf(doc.GetPathName());
    return folder;
}

// A page that cannot be there: a local path names no file, or the link
// is neither a local path nor an address ("x mailto:y", a drive path).
// Addresses are left to the opener.
bool IsMissingLocalFile(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return !FileExists(path, 1);
    return path.find("://") == std::string::npos;
}

// The TARGET a link in the view's page takes: its own, else its page's
// BASE TARGET.
std::string TargetOf(const FollowedLink& link, CInputView& view, CPageTree& tree)
{
    if (!link.target.empty())
        return link.target;
    CTreeNode* root = tree.ViewRootNode(&view);
    CTreeNode* base = root ? tree.FindDescendantByTag(TAG_BASE, root) : nullptr;
    const auto* element = base ? dynamic_cast<const CBaseHrefElement*>(base->GetElement()) : nullptr;
    return element ? StripQuotes(std::string(element->m_strTarget)) : std::string();
}

// Loads the page at path into a frame pane as one whole-page undo step of
// the pane. The FRAME keeps its SRC (the frameset page does not change by
// following a link); the page the pane now shows is the FRAME's loaded
// page, so that a save of the pane writes the linked file, never the
// frame's own page.
void LoadLinkIntoPane(CInputView& pane, CFrameElement& frame, const std::string& path,
                      const std::string& href)
{
    CRazoruDoc* doc = pane.GetDocument();
    CPageTree* tree = doc->GetPageTree();
    // The resolving check may empty SRC: the frame's texts are kept first.
    const LeanString src = frame.m_strSrc;
    const LeanString srcAsRead = frame.m_strSrcAsRead;
    const std::string keptSource = frame.GetText();
    const int newPage = frame.m_nNewPage;
    const auto giveBack = [&] {
        frame.m_strSrc = src;
        frame.m_strSrcAsRead = srcAsRead;
        frame.SetText(keptSource);
        frame.m_nNewPage = newPage;
    };
    if (IsMissingLocalFile(path) ||
        doc->LoadPage(&pane, &frame, path, pane.Pane().State().m_nFrameValue, true) != 0) {
        giveBack();
        ReportInvalidLink(href);
        return;
    }
    if (!pane.GetDisplayedRoot() || pane.GetDisplayedRoot() == tree->GetRoot())
        doc->BuildPageSkeleton(&pane, false);
    tree->RecordUndo(&pane, UNDO_ACTION_PAGE, nullptr, 1);
    pane.SetCurrentElement(nullptr, false);
    LoadFramePage(pane, path);
    giveBack();
    frame.m_strLoadedPath = path;
    pane.m_pass.m_needsLayout = true;
    pane.m_pass.m_fullRelayout = true;
    pane.CommandTarget().InvalidateElement(nullptr, true, false, false);
}

// A link in a frame pane: into the pane its TARGET (or its page's BASE
// TARGET) names, else into its own pane. False when the view is no frame
// pane (the link then opens its page as a document).
bool FollowInFrameset(CInputView& view, const FollowedLink& link, const std::string& path)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc->GetPageTree();
    CInputView* pane = &view;
    const std::string target = TargetOf(link, view, *tree);
    if (!target.empty())
        if (CTreeNode* frameset = tree->FindFrameset(tree->GetRoot()))
            if (CLayoutContext* named = tree->FindFrameViewByName(target, frameset))
                pane = static_cast<CInputView*>(named);
    auto* frame = dynamic_cast<CFrameElement*>(doc->FindFrameOfView(pane));
    if (!frame)
        return false;
    LoadLinkIntoPane(*pane, *frame, path, link.href);
    return true;
}

// Any other link: its page opens as a document of its own, and both pages
// enter the history that Back and Next walk.
void OpenAsDocument(CRazoruDoc& doc, std::string path)
{
    CAppHoldings* app = AppHoldings();
    if (!path.empty() && path.back() == '/' && app)
        path += app->m_strIndexPageName;
    if (!app || IsMissingLocalFile(path)) {
        ReportInvalidLink(path);
        return;
    }
    if (app->GetHistoryCount() == 0)
        app->AddToHistory(&doc);
    if (CRazoruDoc* opened = app->OpenLinkedPage(path)) {
        app->AddToHistory(opened);
        return;
    }
    ReportInvalidLink(path);
}

} // namespace

bool IsPictureLink(const std::string& link)
{
    static constexpr std::string_view kExtensions[] = {".JPG", ".GIF", ".BMP", ".JPEG",
                                                       ".PCX", ".WMF", ".EMF"};
    const std::string upper = AsciiUpper(link);
    return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](std::string_view extension) {
        return upper.size() >= extension.size() &&
               std::string_view(upper).substr(upper.size() - extension.size()) == extension;
    });
}

void ScrollToElement(CInputView& view, const CElement& element)
{
    CViewWindowLink* link = view.WindowLink();
    if (!link)
        return;
    const CRect box = element.GetLineRect(&view, 0, false);
    const int top = box.top - view.m_caret.m_caretHeight - CLayoutContext::FontHeightForSize(1, false);
    const CPoint now = link->GetScrollState().position;
    view.OnScrollBy(CSize(0, view.PageToScrollY(std::max(top, 0)) - now.y), true);
}

void OnOpenLinkedFile(CCommandTarget& target)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CElement* element = view.m_caret.m_pLinkElement;
    if (!doc || !target.Tree() || !element)
        return;
    const FollowedLink link = ReadLink(*element);

    // A named anchor of the page; a name not found is reported.
    if (!link.href.empty() && link.href.front() == '#') {
        CElement* anchor = nullptr;
        if (doc->FindElementNamed(&view, 4, link.href.substr(1), &anchor) && anchor)
            ScrollToElement(view, *anchor);
        else
            ReportInvalidLink(link.href);
        return;
    }
    // Only a link whose scheme is "mailto:" goes to the mail program.
    if (IsMailLink(link.href)) {
        if (!OpenMailLink(AppHoldings() ? AppHoldings()->GetProgramLauncher() : nullptr, link.href))
            GetPromptService().MessageBox(
                LoadStringOr(IDS_MAIL_NOT_STARTED, "Unable to load mail system support."), PromptButtons::OK,
                PromptIcon::Error);
        return;
    }
    const std::string address = link.href.substr(0, link.href.find('#'));
    const std::string path = ResolveLinkPath(address, PageFolderOf(*element, *doc));
    // A picture shows in Image Link; the test reads the link with its
    // fragment, so "a.gif#x" opens as a page.
    if (IsPictureLink(link.href)) {
        RunImageLinkDlg(path);
        return;
    }
    if (doc->m_bFrameset && FollowInFrameset(view, link, path))
        return;
    OpenAsDocument(*doc, path);
}

CommandUi OnUpdateOpenLinkedFile(CCommandTarget& target)
{
    const bool can =
        target.View().m_caret.m_pLinkElement && !target.InPreviewMode() && !target.InSourceMode();
    return {can ? CommandState::Enable : CommandState::Disable, -1};
}
