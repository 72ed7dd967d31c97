// The document's members that work through its editing view: attaching
// the view, building the page skeleton under the view's displayed root, and
// finding elements of a kind below it.
#include "model/RazoruDoc.h"

#include "elements/PageElements.h"
#include "model/TreeNode.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"
#include "util/StringIds.h"
#include "view/InputView.h"

// The undo lists are freed through the old m_pEditView, so this has to come before the pointer is
// overwritten. The context, format and default-face pointers are all taken from the view, so they
// change together with it, and passing null clears all four.
void CRazoruDoc::AttachView(CInputView* view)
{
    // A view that leaves the document without another taking its place
    // (its window closes the page) drops the undo steps of the page.
    if (!view && m_pEditView)
        CPageTree::FreeViewUndoLists(m_pEditView);
    m_pEditView = view;
    m_pEditContext = view;
    m_pEditFormat = view ? &view->CharFormat() : nullptr;
    m_pEditDefaultFace = view ? &view->GetDefaultFace() : nullptr;
    if (view)
        view->SetDocument(this);
}

// Returns 1 once the head and body members have been set from an existing page or a new skeleton,
// and 0 when there is no tree root or the HTML node can't be added. A 1 doesn't promise a body:
// m_pBodyElement may still be null. With a view, force has no effect.
int CRazoruDoc::BuildPageSkeleton(CLayoutContext* context, bool force)
{
    CInputView* view = ViewOfContext(context);
    CTreeNode* root = m_pPageTree ? m_pPageTree->GetRoot() : nullptr;
    if (!root)
        return 0;
    CTreeNode* htmlNode = nullptr;
    if (view) {
        CTreeNode* shown = view->GetDisplayedRoot();
        // A view still showing the tree root has no HTML node of its own yet, so it falls through
        // to the append below.
        if (shown && shown != root) {
            if (shown->GetFirstChild() && shown->GetFirstChild()->GetElement()) {
                m_pHeadElement = shown->GetFirstChild()->GetElement();
                CTreeNode* body = shown->GetFirstChild();
                // The first child counts as the head whatever its tag, while the body is searched
                // for by tag among the siblings.
                while (body && body->GetTagCode() != TAG_BODY)
                    body = body->GetNextSibling();
                m_pBodyElement = body ? body->GetElement() : nullptr;
                return 1;
            }
            htmlNode = shown;
            auto* html = dynamic_cast<CHtmlElement*>(shown->GetElement());
            if (html && !m_strLocalPath.empty())
                html->m_strFolder = PageFolderText();
        }
    } else {
        CTreeNode* html = root->GetFirstChild();
        // With force, htmlNode stays null, so a new HTML node is appended even when the root
        // already has one.
        if (html && !force) {
            CTreeNode* head = html->GetFirstChild();
            if (head && head->GetElement()) {
                m_pHeadElement = head->GetElement();
                m_pBodyElement = head->GetNextSibling() ? head->GetNextSibling()->GetElement() : nullptr;
                return 1;
            }
            htmlNode = html;
        }
    }
    if (!htmlNode) {
        std::unique_ptr<CElement> html = MakeSkeletonElement(TAG_HTML);
        if (auto* page = dynamic_cast<CHtmlElement*>(html.get()))
            page->m_strFolder = PageFolderText();
        htmlNode = m_pPageTree->AppendChild(root, std::move(html));
        if (!htmlNode) {
            if (m_MessageHook)
                m_MessageHook(LoadString(IDS_MEMORY_LOW));
            return 0;
        }
        // The next call finds this node through GetDisplayedRoot and stops at its head instead of
        // appending a second HTML node.
        if (view)
            view->SetDisplayedRoot(htmlNode);
    }

    CTreeNode* head = m_pPageTree->AppendChild(htmlNode, MakeSkeletonElement(TAG_HEAD));
    m_pHeadElement = head ? head->GetElement() : nullptr;
    if (m_bNeedGenerator && head) {
        if (std::unique_ptr<CElement> meta = MakeSkeletonElement(TAG_META)) {
            meta->SetName(LoadString(IDS_GENERATOR_NAME));
            meta->SetText(LoadString(IDS_GENERATOR_CONTENT));
            m_pPageTree->AppendChild(head, std::move(meta));
            // Cleared only once the element was made; otherwise a later build tries again.
            m_bNeedGenerator = false;
        }
    }
    std::unique_ptr<CElement> newBody = MakeSkeletonElement(TAG_BODY);
    // This plain pointer is taken while newBody still owns the element, and the colours are set
    // before ownership moves to the tree.
    auto* bodyElement = dynamic_cast<CBodyElement*>(newBody.get());
    if (!view && bodyElement && AppHoldings()) {
        bodyElement->m_crBackground = AppHoldings()->m_crPageBack;
        // A page about to be read keeps the colours it has (none written
        // when it has none); only a new page is given the default one.
        if (!force)
            bodyElement->m_strBgColor = FormatHtmlColor(AppHoldings()->m_crPageBack);
    }
    CTreeNode* body = m_pPageTree->AppendChild(htmlNode, std::move(newBody));
    m_pBodyElement = body ? body->GetElement() : nullptr;
    return 1;
}

CElement* CRazoruDoc::FindFirstOfKind(CLayoutContext* view, int kind, const std::string& name)
{
    // Nothing has to be passed first, so the walk may accept its first match.
    bool passed = true;
    return view ? WalkElementsOfKind(view->GetDisplayedRoot(), nullptr, passed, kind, name) : nullptr;
}

CElement* CRazoruDoc::FindNextOfKind(CLayoutContext* view, CElement* after, int kind, const std::string& name)
{
    // Starts false because the walk has yet to reach after. No position is kept between calls:
    // each one walks again from the displayed root.
    bool passed = false;
    return view ? WalkElementsOfKind(view->GetDisplayedRoot(), after, passed, kind, name) : nullptr;
}
