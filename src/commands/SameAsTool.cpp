/*
 * Gives the selection the look of a clicked text run. While the tool waits, each mouse move asks
 * for its cursor; a left click hit-tests the page, applies the run's format, then any link around
 * it, and finally restores the arrow and redraws.
 */
#include "commands/SameAsTool.h"

#include <memory>
#include <string>

#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

void ShowCursor(CInputView& view, int kind)
{
    // The mouse state remembers the kind last set, so the window is told only when it differs, not
    // on every move.
    if (view.Mouse().State().m_cursorKind == kind)
        return;
    view.Mouse().State().m_cursorKind = kind;
    if (CViewWindowLink* link = view.WindowLink())
        link->SetCursorKind(kind);
}

} // namespace

bool CSameAsTool::OnMouseMove(CInputView& view, int, CPoint)
{
    ShowCursor(view, CViewMouse::CURSOR_SAME_AS);
    return true;
}

bool CSameAsTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    CElement* clicked = doc ? doc->HitTestElement(&view, point, CInputView::kCaretHitMode, false) : nullptr;
    std::string selected;
    bool changed = false;
    if (tree && clicked && clicked->IsTextRun() && tree->GetFirstSelectedText(&view, selected)) {
        // Every format field but the text itself; the change records the
        // undo step the link below joins.
        TextFormatChange change;
        // TFC_TEXT is the one flag left clear, so the selection keeps its own words.
        for (int flag = 0; flag < 20; ++flag)
            change.apply[flag] = flag != TFC_TEXT;
        change.format = clicked->Format();
        view.ApplyTextFormatChange(&change);
        changed = true;
        CElement* link = CPageTree::FindAncestorWithTags(clicked, TAG_A);
        // An A with no HREF, or with empty quotes as its HREF, is not carried over.
        if (link && !StripQuotes(link->GetHref()).empty()) {
            std::unique_ptr<CElement> copy = CreateElementOfTag(doc, TAG_A);
            if (copy) {
                copy->CopyFrom(*link);
                tree->ApplyLinkToSelection(&view, copy.get());
            }
        }
    }
    ShowCursor(view, CViewMouse::CURSOR_ARROW);
    view.InvalidateElement(nullptr, true, false, false);
    if (changed)
        view.SetModified(true);
    return false;
}
