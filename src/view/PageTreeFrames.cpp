// The page tree's walks over a frameset page's FRAMEs that reach their
// panes: keeping a source-mode pane's text across a rebuild of the panes,
// relinking frame sources read back from a temporary copy, and listing
// the panes.
#include <algorithm>
#include <string>
#include <vector>

#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "text/SourceTextControl.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The pane of a FRAME: the layout context it keeps is its editing view.
CInputView* PaneOf(const CFrameElement& frame)
{
    return static_cast<CInputView*>(frame.m_pView);
}

// The new source of the first pair (new source, old link) of list whose
// old link is key, ignoring case; null when none is. A last string
// without a partner is no pair.
const std::string* NewSourceFor(const std::vector<std::string>& list, const std::string& key)
{
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (ascii::EqualsNoCase(list[i + 1], key))
            return &list[i];
    return nullptr;
}

} // namespace

void CPageTree::StoreFrameSourceText(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        auto* frame = dynamic_cast<CFrameElement*>(n->GetElement());
        CInputView* pane = frame ? PaneOf(*frame) : nullptr;
        if (!pane || !pane->InSourceMode() || !pane->WindowLink())
            continue;
        if (const ISourceTextControl* control = pane->WindowLink()->GetSourceControl())
            frame->KeepSourceText(*control);
    }
}

void CPageTree::ForgetFrameSourceText(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        auto* frame = dynamic_cast<CFrameElement*>(n->GetElement());
        CInputView* pane = frame ? PaneOf(*frame) : nullptr;
        if (!pane || !pane->InSourceMode() || !pane->WindowLink() || !pane->WindowLink()->GetSourceControl())
            continue;
        frame->SetText({});
        frame->m_nSourceModified = 0;
    }
}

void CPageTree::RelinkFrameSources(CTreeNode* node, CRazoruDoc* doc)
{
    if (!doc)
        return;
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        auto* frame = dynamic_cast<CFrameElement*>(n->GetElement());
        if (!frame || !PaneOf(*frame))
            continue;
        std::string key = StripQuotes(std::string(frame->m_strSrc));
        std::replace(key.begin(), key.end(), '\\', '/');
        key = "\"file://" + key + "\"";
        const std::string* modified = NewSourceFor(doc->m_savedModifiedFrames, key);
        if (modified)
            frame->m_strSrc = *modified;
        if (const std::string* unchanged = NewSourceFor(doc->m_savedUnchangedFrames, key))
            frame->m_strSrc = *unchanged;
        if (NewSourceFor(doc->m_generatedFrameNames, key))
            frame->m_nRelinkMark = 1;
        if (!modified)
            PaneOf(*frame)->SetModified(true);
    }
}

void CPageTree::CollectFrameViews(CTreeNode* node, std::vector<CLayoutContext*>& list) const
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        const auto* frame = dynamic_cast<const CFrameElement*>(n->GetElement());
        if (!frame)
            continue;
        CTreeNode* nested = frame->m_pReplacement ? frame->m_pReplacement->GetTreeNode() : nullptr;
        if (nested && nested != n && !IsAncestorOf(nested, n)) {
            CollectFrameViews(nested, list);
            continue;
        }
        // A FRAMESET standing in a FRAME's place may lie in the walked
        // subtree as well: each pane is listed once.
        if (frame->m_pView && std::find(list.begin(), list.end(), frame->m_pView) == list.end())
            list.push_back(frame->m_pView);
    }
}
