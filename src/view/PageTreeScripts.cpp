// Head scripts, text rollovers and swap images: the elements, handler
// texts and head script the page tree makes for them, and the names the
// view's lists keep.
#include <algorithm>
#include <string>

#include "elements/ElementClass.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "text/CssValues.h"
#include "util/AsciiText.h"
#include "util/HtmlScan.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The HREF for an anchor made without a target: a click on it leads nowhere, and the anchor serves
// to carry the mouse handlers.
constexpr const char* kVoidLink = "javascript:void(0)";

// The HTML node of the page the view shows (the tree's page without a
// view); null when there is none.
CTreeNode* PageNode(const CPageTree& tree, CInputView* view)
{
    // The root may be the HTML node itself or a node with HTML among its direct children; deeper
    // levels are not searched.
    CTreeNode* root = tree.ViewRootNode(view);
    if (!root)
        return nullptr;
    if (root->GetTagCode() == TAG_HTML)
        return root;
    for (CTreeNode* child = root->GetFirstChild(); child; child = child->GetNextSibling())
        if (child->GetTagCode() == TAG_HTML)
            return child;
    return nullptr;
}

// Looks at direct children only and takes the first match. A null node gives null, so a failed
// lookup can be passed straight in.
CTreeNode* ChildWithTag(CTreeNode* node, int tag)
{
    for (CTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (child->GetTagCode() == tag)
            return child;
    return nullptr;
}

using NameOf = const std::string& (CElement::*)() const;

// Walks node and its subtree in document order and returns the first match. The stored value is
// compared without its quotes, so name must come unquoted. An empty name would match the first
// element whose field is empty, which is why callers here test for it first.
CTreeNode* FindByAttribute(CTreeNode* node, const std::string& name, NameOf field)
{
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (const CElement* e = n->GetElement(); e && StripQuotes((e->*field)()) == name)
            return n;
    return nullptr;
}

// The search starts at the element itself, so an anchor passed in is its own answer.
CAnchorElement* AnchorAtOrAbove(CElement* element)
{
    static constexpr int kAnchor[] = {TAG_A, 0};
    return element ? dynamic_cast<CAnchorElement*>(element->FindEnclosing(kAnchor, true)) : nullptr;
}

// The colour handler of a text rollover: this.style.color='colour'.
std::string ColourHandler(const std::string& colour)
{
    // The colour stands in single quotes because the whole handler is quoted once more as an
    // attribute value. GetRolloverColor reads this same form back.
    return QuotedText("this.style.color='" + colour + "'");
}

} // namespace

CTreeNode* CPageTree::FindElementByName(CTreeNode* node, const std::string& name)
{
    return FindByAttribute(node, name, &CElement::GetName);
}

CTreeNode* CPageTree::FindElementById(CTreeNode* node, const std::string& name)
{
    return FindByAttribute(node, name, &CElement::GetId);
}

// An empty name counts as present, while a missing view, document or head counts as absent.
int CPageTree::HeadHasElementNamed(CInputView* view, const std::string& name) const
{
    if (name.empty())
        return 1;
    if (!view || !m_pDocument)
        return 0;
    CTreeNode* page = PageNode(*this, view);
    CTreeNode* head = page ? page->GetFirstChild() : nullptr;
    if (!head || !head->GetElement())
        return 0;
    return FindElementByName(head, name) ? 1 : 0;
}

// Compares the name exactly as the list holds it, with no quotes stripped on either side. An empty
// name counts as listed, even without a view.
int CPageTree::IdListContains(CInputView* view, const std::string& name)
{
    if (name.empty())
        return 1;
    if (!view)
        return 0;
    const auto& ids = view->Pane().State().m_idList;
    return std::find(ids.begin(), ids.end(), name) != ids.end() ? 1 : 0;
}

// Matches on the function the script's text declares, not on the element's NAME; FindElementByName
// does the latter.
CTreeNode* CPageTree::FindScriptByName(CTreeNode* node, const std::string& name)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        if (n->GetTagCode() != TAG_SCRIPT || !n->GetElement())
            continue;
        int isJavaScript = 0;
        const std::string function = ParseScriptFunctionName(n->GetElement()->GetText(), isJavaScript);
        // The parameter list and the blanks before it are cut off: a parsed "go (a, b)" is
        // compared as "go". Without a parenthesis, find gives npos and the whole text is kept.
        if (ascii::TrimRight(std::string_view(function).substr(0, function.find('('))) == name)
            return n;
    }
    return nullptr;
}

// Climbs from node to the HTML node, or to the topmost ancestor when there is none, and searches
// everything below that. Any node of the page will therefore do as the start.
CTreeNode* CPageTree::FindPageScript(CTreeNode* node, const std::string& name)
{
    CTreeNode* top = node;
    while (top && top->GetTagCode() != TAG_HTML && top->GetParent())
        top = top->GetParent();
    return top ? FindScriptByName(top, name) : nullptr;
}

// Puts a SCRIPT element into the page's HEAD, building the page skeleton first where the page
// lacks one. With replace false, an element that already has the name ends the call with nothing
// changed; with an empty name no such check is made and a script is added each time.
void CPageTree::AddHeadScript(CLayoutContext* context, const std::string& code, const std::string& language,
                              const std::string& spare, const std::string& name, bool replace)
{
    CInputView* view = ViewOfContext(context);
    (void)spare;
    CTreeNode* page = PageNode(*this, view);
    CTreeNode* first = page ? page->GetFirstChild() : nullptr;
    if (CTreeNode* old = name.empty() || !first ? nullptr : FindElementByName(first, name)) {
        if (!replace)
            return;
        DeleteNode(old, nullptr);
        // The page is looked up afresh after each step that changes the tree, here and after the
        // skeleton is built, so that no node from before is relied on.
        page = PageNode(*this, view);
    }
    if (!page || !ChildWithTag(page, TAG_BODY) || !page->GetFirstChild()) {
        if (!m_pDocument || !m_pDocument->BuildPageSkeleton(view, false))
            return;
        page = PageNode(*this, view);
    }
    // page can still be null here; ChildWithTag then gives null and the call ends below.
    CTreeNode* head = ChildWithTag(page, TAG_HEAD);
    if (!head || !m_pDocument)
        return;
    std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_SCRIPT);
    // script only borrows the element that made owns. Its fields are filled in before ownership
    // passes to the document in AttachNode.
    auto* script = dynamic_cast<CScriptElement*>(made.get());
    if (!script)
        return;
    script->SetName(QuotedText(StripQuotes(name)));
    script->m_strLanguage = QuotedText(StripQuotes(language));
    script->SetText(code);
    m_pDocument->AttachNode(head->GetElement(), std::move(made), PLACE_BEFORE);
    // Listed so that NewSwapImageName does not hand out the same name again.
    if (view)
        view->Pane().State().m_nameList.push_back(name);
}

// Reads the colour back out of the mouse-over handler of the anchor at or above node. Every
// failure gives 255: no anchor, no handler, another property, or a colour that does not parse.
COLORREF CPageTree::GetRolloverColor(CTreeNode* node)
{
    constexpr COLORREF kNone = 255;
    CAnchorElement* a = AnchorAtOrAbove(node ? node->GetElement() : nullptr);
    if (!a || a->m_strOnMouseOver.empty())
        return kNone;
    std::string text = ascii::TrimLeft(StripQuotes(a->m_strOnMouseOver));
    constexpr std::string_view kProperty = "this.style.color";
    if (text.size() <= kProperty.size() || !ascii::StartsWithNoCase(text, kProperty))
        return kNone;
    // Peels the text step by step: "this.style.color = 'red'" becomes "= 'red'", then "'red'",
    // then "red'", then "red". The single quotes are optional, each dropped only if present.
    text = ascii::TrimLeft(std::string_view(text).substr(kProperty.size()));
    if (text.empty() || text.front() != '=')
        return kNone;
    text = ascii::Trim(std::string_view(text).substr(1));
    if (!text.empty() && text.front() == '\'')
        text = ascii::Trim(std::string_view(text).substr(1));
    if (!text.empty() && text.back() == '\'')
        text = ascii::Trim(std::string_view(text).substr(0, text.size() - 1));
    COLORREF colour = 0;
    return ParseCssColor(text, colour) ? colour : kNone;
}

// Gives a text run a mouse-over colour through its anchor, wrapping the run in a new anchor if it
// has none. The target is used only for a new anchor; an existing one keeps its HREF.
void CPageTree::ApplyRolloverColor(CTreeNode* node, COLORREF colour, const std::string& target)
{
    CElement* run = node ? node->GetElement() : nullptr;
    if (!run || !run->IsTextRun() || !m_pDocument)
        return;
    // Split before the anchor is made, since WrapElement takes a whole run.
    if (run->IsSelected())
        SplitTextAtSelection(node, false);
    CAnchorElement* a = AnchorAtOrAbove(run);
    if (!a) {
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_A);
        // a stays valid after made is moved, as the move hands over the pointer and not the
        // object.
        a = dynamic_cast<CAnchorElement*>(made.get());
        if (!a || !m_pDocument->WrapElement(run, std::move(made)))
            return;
        a->m_strHref = QuotedText(target.empty() ? kVoidLink : StripQuotes(target));
    }
    // Without the palette flag a page colour may carry, so that a colour
    // with a name is written by its name.
    constexpr COLORREF kRgb = 0x00FFFFFF;
    // The mask clears the top byte: 0x020000FF becomes 0x000000FF.
    a->m_strOnMouseOver = ColourHandler(FormatCssColor(colour & kRgb));
    // Moving out restores the page's link colour as it is now, written into the handler as fixed
    // text.
    a->m_strOnMouseOut = ColourHandler(FormatCssColor(ColoursOfPage(m_pDocument).link & kRgb));
}

// which is 0 for the mouse-over picture and 1 for the mouse-out one; any other value, or no
// anchor, gives an empty string.
std::string CPageTree::GetSwapImageSource(CElement* element, int which)
{
    const CAnchorElement* a = AnchorAtOrAbove(element);
    if (!a || (which != 0 && which != 1))
        return {};
    return CImageElement::GetSwapSource(which == 0 ? a->m_strOnMouseOver : a->m_strOnMouseOut);
}

// Finds the picture a link swaps: node itself if it is an IMG, else the first IMG below it that no
// visible text or other object precedes. Text of blanks only is passed over.
CElement* CPageTree::SwapImageOf(CTreeNode* node)
{
    if (!node || node->GetTagCode() == TAG_IMG)
        return node ? node->GetElement() : nullptr;
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        if (e->GetTagCode() == TAG_IMG)
            return n->GetElement();
        // A paragraph is looked into; text or another object first means
        // the link swaps no picture.
        const bool object = IsOneBoxTag(e->GetTagCode()) && e->GetTagCode() != TAG_P;
        if (e->IsTextRun() ? !ascii::Trim(e->GetText()).empty() : object)
            return nullptr;
    }
    return nullptr;
}

// Takes the lowest number free in both the page and the view's name list. With ImageObj0 in the
// page and ImageObj1 in the list, the result is ImageObj2.
std::string CPageTree::NewSwapImageName(CLayoutContext* context)
{
    CInputView* view = ViewOfContext(context);
    CTreeNode* page = PageNode(*this, view);
    const std::vector<std::string>* names = view ? &view->Pane().State().m_nameList : nullptr;
    std::string name;
    for (int n = 0;; ++n) {
        name = "ImageObj" + std::to_string(n);
        const bool inPage = page && FindElementByName(page, name);
        const bool listed = names && std::find(names->begin(), names->end(), name) != names->end();
        if (!inPage && !listed)
            break;
    }
    // Recorded at once, so a second call gives another name even before an element carries this
    // one.
    if (view)
        view->Pane().State().m_nameList.push_back(name);
    return name;
}

// Sets one swap handler, over (0) or out (1), on the anchor around the picture, making the anchor
// if needed. path is passed on by reference and may come back changed.
void CPageTree::ApplySwapImage(CInputView* view, CElement* element, std::string& path, int which,
                               const std::string& target)
{
    if (path.empty() || !element || !m_pDocument)
        return;
    auto* img = dynamic_cast<CImageElement*>(SwapImageOf(element->GetTreeNode()));
    if (!img)
        return;
    const std::string link = StripQuotes(target);
    CAnchorElement* a = AnchorAtOrAbove(img);
    if (!a) {
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_A);
        a = dynamic_cast<CAnchorElement*>(made.get());
        if (!a || !m_pDocument->WrapElement(img, std::move(made)))
            return;
        a->m_strHref = QuotedText(link.empty() ? kVoidLink : link);
    } else if (CTreeNode* aNode = a->GetTreeNode();
               aNode && aNode->GetFirstChild() && aNode->GetFirstChild()->GetNextSibling()) {
        // The anchor holds more than this one child, so the picture is lifted before the handlers
        // are set. The lift can change which anchor encloses it, hence the new lookup.
        LiftNode(aNode->GetParent(), img->GetTreeNode());
        a = AnchorAtOrAbove(img);
        if (!a)
            return;
    }
    // The name, the script and the path's slashes, as for the image's own
    // rollover.
    std::string handler;
    // Must run before GetName is read, because it sees to the image's name. The handler text it
    // returns is replaced on the next line by one built from that name and the adjusted path.
    img->MakeSwapImageCall(view, path, handler);
    handler = CImageElement::SwapImageHandler(StripQuotes(img->GetName()), path, true);
    if (which == 0) {
        // An empty target leaves the HREF of an existing anchor alone.
        if (!link.empty())
            a->m_strHref = QuotedText(link);
        a->m_strOnMouseOver = handler;
    } else if (which == 1) {
        a->m_strOnMouseOut = handler;
    }
}

// Collects each picture with a swap handler, its own or its link's, together with the file it
// swaps to, then runs MakeSwapImageCall on each pair. A picture with both handlers is listed once
// for each.
void CPageTree::PrepareRollovers(CLayoutContext* context, CTreeNode* page)
{
    CInputView* view = ViewOfContext(context);
    std::vector<std::pair<CImageElement*, std::string>> swaps;
    for (CTreeNode* n = page; n; n = NextInOrder(n, page)) {
        const int tag = n->GetTagCode();
        if (tag == TAG_IMG) {
            if (auto* img = dynamic_cast<CImageElement*>(n->GetElement()))
                for (const LeanString* handler : {&img->m_strOnMouseOver, &img->m_strOnMouseOut})
                    if (std::string file = CImageElement::GetSwapSource(*handler); !file.empty())
                        swaps.emplace_back(img, file);
        } else if (tag == TAG_A) {
            // img may be null for a link without a picture; the test in the loop below then skips
            // it.
            auto* img = dynamic_cast<CImageElement*>(SwapImageOf(n));
            for (int which : {0, 1})
                if (std::string file = GetSwapImageSource(n->GetElement(), which); img && !file.empty())
                    swaps.emplace_back(img, file);
        }
    }
    // A page with a SwapImage script of its own keeps its handlers; the
    // editor's script, once there, stays the page's one.
    if (swaps.empty() || !CImageElement::PageHasOwnSwapScript(*swaps.front().first))
        return;
    // Named and scripted after the walk: the script goes into the HEAD the
    // walk has passed.
    for (auto& [img, file] : swaps) {
        // The call is made for its effect on the image and page; the handler text is dropped and
        // the stored handlers are not rewritten here.
        std::string handler;
        img->MakeSwapImageCall(view, file, handler);
    }
}
