// The Text Properties dialog's OK: the format given to the run, the
// selected runs or the typing format, and the application's defaults.
#include <algorithm>

#include "commands/TextPropertiesDlg.h"
#include "elements/ElementClass.h"
#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The paragraph-like element around node whose block one undo step saves:
// the nearest P, TH, TD or BODY (null when none).
CElement* EnclosingBlock(CTreeNode* node)
{
    // The walk starts at the parent, so the node itself is not a candidate, and the innermost
    // match wins: a run in a P inside a TD gives the P. A null node gives null.
    for (CTreeNode* n = node ? node->GetParent() : nullptr; n; n = n->GetParent()) {
        const int tag = n->GetTagCode();
        if (tag == TAG_P || tag == TAG_TH || tag == TAG_TD || tag == TAG_BODY)
            return n->GetElement();
    }
    return nullptr;
}

// Steps through the selected elements of this view and counts them; ApplyToElement uses the result
// to tell a single run (0 or 1) from a change over several runs.
int CountSelected(CPageTree& tree, CInputView* view)
{
    int count = 0;
    for (CElement* e = tree.GetFirstSelected(view, false); e; e = tree.GetNextSelected(view, false))
        ++count;
    return count;
}

} // namespace

// Starts from a copy of the run's format and overlays the controls on it. Only fields whose apply
// flag is set belong to the change; the others merely carry the run's old values. A control in
// state 2 leaves its flag unset, so runs that differ keep their own values.
bool CTextPropertiesDlg::BuildChange(TextFormatChange& change) const
{
    const TextFormat& old = m_pElement->Format();
    change.format = old;
    auto& apply = change.apply;
    TextFormat& f = change.format;
    // InitFromElement makes the face box mixed when either faces or sizes disagree, so a mixed box
    // holds back the size too. With the box at 0 or 1, size 3 against an old 3 sets no flag, while
    // 4 does.
    if (m_nUseDefaultFace != 2 && m_nSize != old.size) {
        apply[TFC_SIZE] = true;
        f.size = static_cast<signed char>(m_nSize);
    }
    // The flag goes out even when it equals the old one. The colour itself goes only with a
    // cleared box, so a checked box leaves textColor as it was.
    if (m_nUseDefaultText != 2) {
        apply[TFC_DEFAULT_TEXT_COLOR] = true;
        f.defaultTextColor = m_nUseDefaultText == 1;
        if (!f.defaultTextColor) {
            apply[TFC_TEXT_COLOR] = true;
            f.textColor = m_crText;
        }
    }
    if (m_nUseDefaultBack != 2) {
        apply[TFC_DEFAULT_BACKGROUND] = true;
        f.defaultBackground = m_nUseDefaultBack == 1;
        if (!f.defaultBackground) {
            apply[TFC_BACK_COLOR] = true;
            f.backColor = m_crBack;
        }
    }
    // Each row ties a box to its flag and its field, so a new style needs one row here. Blink
    // stays outside because it is compared with the old format first.
    const struct {
        int value;
        int flag;
        void (*set)(TextFormat&, bool);
    } boxes[] = {
        {m_nBold, TFC_BOLD, [](TextFormat& t, bool on) { t.bold = on; }},
        {m_nItalic, TFC_ITALIC, [](TextFormat& t, bool on) { t.italic = on; }},
        {m_nUnderline, TFC_UNDERLINE, [](TextFormat& t, bool on) { t.underline = on; }},
        {m_nStrike, TFC_STRIKE, [](TextFormat& t, bool on) { t.strike = on; }},
        {m_nSuperscript, TFC_SUPERSCRIPT, [](TextFormat& t, bool on) { t.superscript = on; }},
        {m_nSubscript, TFC_SUBSCRIPT, [](TextFormat& t, bool on) { t.subscript = on; }},
    };
    // A cleared box (0) is flagged as well, which is how a style gets taken off the selected runs.
    for (const auto& box : boxes) {
        if (box.value == 2)
            continue;
        apply[box.flag] = true;
        box.set(f, box.value == 1);
    }
    if (m_bBlink != 2 && (m_bBlink == 1) != old.blink) {
        apply[TFC_BLINK] = true;
        f.blink = m_bBlink == 1;
    }
    // The face is skipped only when both the old and the new name are the use-default name;
    // choosing the same real face again still counts as a change.
    if (m_nUseDefaultFace != 2 && !m_strFace.empty()) {
        const std::string face = StripQuotes(m_strFace);
        if (!(ascii::EqualsNoCase(face, old.faceName.str()) && ascii::EqualsNoCase(face, kUseDefaultFace))) {
            apply[TFC_FACE] = true;
            f.faceName = face;
        }
    }
    return std::any_of(apply.begin(), apply.end(), [](bool on) { return on; });
}

// Puts the new SIZE on a FONT that holds just this run: an existing FONT ancestor is narrowed to
// the run's branch, otherwise a new FONT is made around it. The caller must have recorded undo
// already, since both ways alter the tree.
void CTextPropertiesDlg::GiveRunItsSize(CElement* run, int size)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    CTreeNode* node = run->GetTreeNode();
    const std::vector<ParsedAttribute> rows = {{ATTR_SIZE, "SIZE", QuotedNumber(size)}};
    if (CTreeNode* font = tree->FindAncestorByTag(node, TAG_FONT)) {
        // The FONT keeps only the run's branch; copies take the rest.
        if (font->GetParent())
            tree->LiftNode(font->GetParent(), node);
        font->GetElement()->NoteChange();
        font->GetElement()->SetAttributes(rows);
        return;
    }
    // When no FONT can be made the tree stays as it is, and the run keeps the size that
    // ApplyStateRecord gave it.
    std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_FONT);
    if (!made)
        return;
    made->SetAttributes(rows);
    // The FONT has to be in the tree before the run can move under it, so it goes in beside the
    // run first. The document takes ownership of it here.
    CTreeNode* wrapper = m_pDocument->InsertAfter(run, std::move(made));
    if (wrapper)
        tree->MoveNodes(wrapper, node, node, nullptr, true);
}

// Needs a non-null m_pElement. Without a page tree it stops before the defaults are applied.
bool CTextPropertiesDlg::ApplyToElement()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return false;
    const bool textRun = m_pElement->IsTextRun();
    // Elements that are not text runs count as 0, which sends them down the single-element branch
    // whatever is selected.
    const int selected = textRun ? CountSelected(*tree, m_pView) : 0;
    // The split comes before BuildChange reads the format and before the change is applied. With
    // two or more runs selected it is left out and the view handles the whole change.
    if (textRun && selected <= 1)
        tree->SplitTextAtSelection(m_pElement->GetTreeNode(), false);

    TextFormatChange change;
    if (BuildChange(change)) {
        if (textRun && selected > 1) {
            m_pView->ApplyTextFormatChange(&change);
        } else {
            CElement* run = m_pElement;
            // The run is marked selected only while undo is recorded and the format applied; its
            // old state returns afterwards, so a run that merely held the caret does not end up
            // selected.
            const bool wasSelected = run->IsSelected();
            run->SetSelected(true);
            // One block step when the run's paragraph holds the whole
            // change: no default colour change (it lays the page out anew)
            // and no FONT around the paragraph (splitting it reaches out).
            CElement* block = EnclosingBlock(run->GetTreeNode());
            // This comparison must run before ApplyDefaults, which copies m_crDefault into the
            // application and would make the two equal. Without holdings there is no default
            // colour to change, so it counts as kept.
            const CAppHoldings* app = AppHoldings();
            const bool defaultColorKept = !app || m_crDefault == app->m_crPageText;
            if (block && (!defaultColorKept || tree->FindAncestorByTag(block->GetTreeNode(), TAG_FONT)))
                block = nullptr;
            // Recorded before the format, the FONT and the format elements change, so that the
            // step holds the earlier state. A null block selects the page step.
            tree->RecordUndo(m_pView, block ? UNDO_ACTION_BLOCK : UNDO_ACTION_PAGE, block, 1);
            run->ApplyStateRecord(change, false);
            run->SetSelected(wasSelected);
            // Only a text run gets a FONT for its size; any other element takes the size from the
            // state record alone.
            const bool sizeChanged = textRun && change.apply[TFC_SIZE];
            if (sizeChanged)
                GiveRunItsSize(run, change.format.size);
            tree->SyncFormatElements(run, sizeChanged);
            // Cleared so that the run does not keep a font slot from before the change.
            if (textRun)
                run->Format().fontSlot = -1;
            m_pView->SetModified(true);
        }
    }
    // Reached even when BuildChange found nothing, because the default colour, font and size can
    // change without the run.
    return ApplyDefaults();
}

// A non-null m_pDocument implies a non-null m_pView, since the constructor takes the document from
// the view. The style boxes come from InitFromCurrentFormat as 0 or 1, so testing for 1 loses no
// mixed state.
bool CTextPropertiesDlg::ApplyToCurrentFormat()
{
    if (m_pDocument) {
        m_pDocument->SetFontSize(m_nSize);
        TextFormat& viewFormat = m_pView->CharFormat();
        if (m_nUseDefaultBack != 2) {
            viewFormat.defaultBackground = m_nUseDefaultBack == 1;
            m_pDocument->SetBackColor(m_nUseDefaultBack == 1 ? (AppHoldings() ? AppHoldings()->m_crPageBack : 0)
                                                             : m_crBack);
        }
        if (m_nUseDefaultText != 2) {
            m_pDocument->SetDefaultTextColorFlag(m_nUseDefaultText == 1);
            m_pDocument->SetTextColor(m_nUseDefaultText == 1 ? m_pDocument->GetDefaultTextColor() : m_crText);
        }
        m_pDocument->SetFaceName(m_strFace);
        // Bold and strong are set together because InitFromCurrentFormat checks the box when
        // either is on; clearing just one would bring the check back.
        m_pDocument->SetBold(m_nBold == 1);
        m_pDocument->SetStrong(m_nBold == 1);
        m_pDocument->SetItalic(m_nItalic == 1);
        m_pDocument->SetUnderline(m_nUnderline == 1);
        m_pDocument->SetStrikeOut(m_nStrike == 1);
        m_pDocument->SetSuperscript(m_nSuperscript == 1);
        m_pDocument->SetSubscript(m_nSubscript == 1);
    }
    // Once the name is copied, ApplyDefaults can no longer see a difference, so the flag carries
    // the news to it.
    if (CAppHoldings* app = AppHoldings(); app && m_strDefaultFont != app->m_strDefaultFont) {
        app->m_strDefaultFont = m_strDefaultFont;
        m_bDefaultFontChanged = 1;
    }
    return ApplyDefaults();
}

// The last step of both OK paths. Application values are written only where they differ, and the
// result speaks of defaults alone, not of the run's format.
bool CTextPropertiesDlg::ApplyDefaults()
{
    CAppHoldings* app = AppHoldings();
    bool changed = false;
    if (app && m_crDefault != app->m_crPageText) {
        app->m_crPageText = m_crDefault;
        changed = true;
    }
    if (app && m_nDefaultSize != app->m_nDefaultFontSize) {
        app->m_nDefaultFontSize = m_nDefaultSize;
        changed = true;
    }
    // The document's default size is compared separately from the application's: with application
    // 4, document 3 and dialog 4, changed stays false but fontChanged becomes true and the
    // document gets 4.
    const bool fontChanged = m_bDefaultFontChanged ||
                             (m_pDocument && m_nDefaultSize != m_pDocument->GetDefaultFontSize());
    if (fontChanged) {
        if (app)
            app->m_strDefaultFont = m_strDefaultFont;
        if (m_pDocument)
            m_pDocument->SetDefaultFontSize(m_nDefaultSize);
    }
    // An edited element also calls for a redraw, even when no default changed and the result is
    // false.
    if (m_pView && (fontChanged || changed || m_pElement))
        m_pView->InvalidateElement(nullptr, true, false, false);
    return changed || fontChanged;
}
