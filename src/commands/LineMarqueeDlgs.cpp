/*
 * Two property dialogs, one for a horizontal rule and one for a marquee, which copy element values
 * into dialog members, let the user edit them and write them back on OK. Both hold a width as a
 * positive number plus a percent choice, while the elements store a percentage as a negative
 * number. The rule dialog writes its values back on each OK; the marquee dialog compares first and
 * touches only what changed, or inserts a new marquee when it was opened without one. An undo step
 * is recorded before the page is altered, so that it saves the old state.
 */
#include "commands/LineMarqueeDlgs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/AlignKeyword.h"
#include "commands/ColorPalette.h"
#include "commands/PropertyOpeners.h"
#include "elements/BlockElements.h"
#include "elements/ElementClass.h"
#include "elements/MarqueeElements.h"
#include "text/LengthValues.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewScreenState.h"

namespace {

// The element above element whose block an undo step saves (null: none).
CElement* ParentElement(CElement* element)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    return node && node->GetParent() ? node->GetParent()->GetElement() : nullptr;
}

// A number with a percent sign read as its negative.
int SignedLength(const std::string& text)
{
    // "50%" gives -50 and "50" gives 50, so one int carries both the number and its unit.
    int value = 0;
    if (ParseLength(text, value) == LENGTH_PERCENT)
        value = -value;
    return value;
}

constexpr const char* kAlignWords[] = {"TOP", "MIDDLE", "BOTTOM"};
constexpr const char* kBehaviorWords[] = {"SCROLL", "SLIDE", "ALTERNATE"};
constexpr const char* kDirectionWords[] = {"LEFT", "RIGHT"};

template <size_t N>
std::vector<std::string> Words(const char* const (&words)[N])
{
    return std::vector<std::string>(std::begin(words), std::end(words));
}

template <size_t N>
std::string QuotedWord(const char* const (&words)[N], int index)
{
    // The index is clamped into the array, so -1, a list without a choice, gives the first word
    // and an index past the end gives the last.
    return QuotedText(words[std::clamp(index, 0, static_cast<int>(N) - 1)]);
}

} // namespace

// --- Line Properties ------------------------------------------------------

CLinePropertiesDlg::CLinePropertiesDlg(CElement* rule, CInputView* view)
    : m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view),
      m_pRule(dynamic_cast<CHorizontalRuleElement*>(rule))
{
}

void CLinePropertiesDlg::OnInitDialog()
{
    if (m_pRule) {
        // A rule without WIDTH shows as 100 percent, and one without SIZE as height 2. "100%" is
        // read as -100, which splits into width 100 and unit 0; unit 1 stands for pixels.
        const std::string width = m_pRule->m_strWidth.empty() ? "100%" : std::string(m_pRule->m_strWidth);
        const int signedWidth = SignedLength(width);
        m_nWidth = std::abs(signedWidth);
        m_nUnit = signedWidth < 0 ? 0 : 1;
        m_nHeight = SignedLength(m_pRule->m_strSize.empty() ? "2" : std::string(m_pRule->m_strSize));
        // An empty NOSHADE or the value 0 means shaded; another value clears the check box.
        const std::string noShade = StripQuotes(m_pRule->m_strNoShade);
        m_bShade = noShade.empty() || noShade == "0" ? 1 : 0;

        const std::string align = StripQuotes(m_pRule->GetAlignText());
        // The codes are 1 left, 2 right and 3 center. A rule with no ALIGN, or with a different
        // word, takes the document's alignment, or left when there is no document.
        m_nAlignCode = ascii::EqualsNoCase(align, "CENTER") ? 3 : ascii::EqualsNoCase(align, "RIGHT") ? 2
                       : ascii::EqualsNoCase(align, "LEFT") ? 1 : (m_pDocument ? m_pDocument->GetAlignment() : 1);
    }
    m_nAlignCode = std::max(m_nAlignCode, 0);
    // The radio buttons run left, center, right, so codes 2 and 3 trade places: code 3 selects
    // button 1 and code 2 selects button 2. A code outside 1 to 3 selects no button.
    m_nAlignChoice = m_nAlignCode == 1 ? 0 : m_nAlignCode == 2 ? 2 : m_nAlignCode == 3 ? 1 : -1;
    UpdateData(false);
}

void CLinePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_LINE_SHADE, m_bShade);
    DDX_CheckedInt(dx, IDC_LM_HEIGHT, m_nHeight, IDS_ENTER_INTEGER_RANGE);
    // Each range check follows the exchange of its own field, so it tests the number just read.
    // When UpdateData fails, OnCommand returns 0 and the dialog stays open.
    DDV_CheckedIntRange(dx, m_nHeight, 0, 200, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_LM_WIDTH, m_nWidth, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nWidth, 0, 9000, IDS_ENTER_INTEGER_RANGE);
    dx.Radio(IDC_LINE_PERCENT, m_nUnit);
    dx.Radio(IDC_LINE_LEFT, m_nAlignChoice);
}

int CLinePropertiesDlg::OnCommand(int id)
{
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    if (!UpdateData(true))
        return 0;
    OnOK();
    return IDOK;
}

void CLinePropertiesDlg::OnOK()
{
    int width = m_nWidth;
    // Back to the element's form: 50 with the percent button chosen is passed on as -50.
    if (m_nUnit == 0 && width > 0)
        width = -width;
    // Reverses the mapping made in OnInitDialog. With no button chosen, the code found at the
    // start is kept.
    const int code = m_nAlignChoice == 0 ? 1 : m_nAlignChoice == 1 ? 3 : m_nAlignChoice == 2 ? 2 : m_nAlignCode;
    if (!m_pRule || !m_pDocument)
        return;
    // The saved block is the parent's, and it must be recorded before the rule changes, or undo
    // would bring back the new values.
    if (CPageTree* tree = m_pDocument->GetPageTree())
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, ParentElement(m_pRule), 1);
    m_pRule->NoteChange();
    const int noShade = m_bShade ? 0 : 1;
    m_pDocument->SetRuleAttributes(m_pRule, width, m_nHeight, noShade, QuotedText(AlignKeyword(code)));
    // A shaded rule holds no NOSHADE at all.
    m_pRule->m_strNoShade = noShade ? "1" : "";
    if (m_pView) {
        m_pView->InvalidateElement(m_pRule, true, false, false);
        m_pView->SetModified(true);
    }
}

void CLinePropertiesDlg::OnSizeArrow(int arrowsId, bool up)
{
    // Reads the fields first so that the step starts from what the user has typed; a number that
    // fails the check stops the step.
    if (!UpdateData(true))
        return;
    int& value = arrowsId == IDC_LINE_WIDTH_ARROWS ? m_nWidth : m_nHeight;
    const int top = arrowsId == IDC_LINE_WIDTH_ARROWS ? 9000 : 10000;
    if (up && value < top)
        ++value;
    else if (!up && value > 0)
        --value;
    UpdateData(false);
    m_controls.focus = arrowsId == IDC_LINE_WIDTH_ARROWS ? IDC_LM_WIDTH : IDC_LM_HEIGHT;
}

int RunLinePropertiesDlg(CInputView& view, CElement* element)
{
    CLinePropertiesDlg dialog(element, &view);
    return dialog.DoModal();
}

// --- Text Marquee ----------------------------------------------------------

CTextMarqueeDlg::CTextMarqueeDlg(CElement* marquee, CInputView* view)
    : m_pMarquee(dynamic_cast<CMarqueeElement*>(marquee)), m_pView(view),
      m_pDocument(view ? view->GetDocument() : nullptr)
{
}

void CTextMarqueeDlg::OnInitDialog()
{
    // The client size is needed to turn percentages into pixels and back.
    if (m_pView && m_pView->WindowLink()) {
        const CSize client = m_pView->WindowLink()->GetScrollState().client;
        m_nClientWidth = client.cx;
        m_nClientHeight = client.cy;
    }
    if (CMarqueeElement* m = m_pMarquee) {
        m_bUsePercent = m->m_nWidth < 0 ? 1 : 0;
        m_nWidth = std::abs(m->m_nWidth);
        // The dialog shows height in pixels only: a stored -50 in a client area 600 high shows as
        // 300.
        m_nHeight = m->m_nHeight < 0 ? -m->m_nHeight * m_nClientHeight / 100 : m->m_nHeight;
        m_nHSpace = m->m_nHSpace;
        m_nVSpace = m->m_nVSpace;
        m_strText = m->ContentText();
        // A value whose attribute is absent shows the default, which the
        // element then holds too (so that OK does not write it).
        const auto take = [](const LeanString& text, int& element, int& shown) {
            // A negative number counts as absent even when the attribute has text, so the default
            // is shown for it as well.
            if (!text.empty() && element >= 0)
                shown = element;
            else
                element = shown;
        };
        take(m->m_strAlign, m->m_nAlign, m_nAlign);
        take(m->m_strBehavior, m->m_nBehavior, m_nBehavior);
        take(m->m_strDirection, m->m_nDirection, m_nDirection);
        take(m->m_strScrollAmount, m->m_nScrollAmount, m_nScrollAmount);
        take(m->m_strScrollDelay, m->m_nScrollDelay, m_nScrollDelay);
        if (!m->m_strBgColor.empty())
            m_crBackground = m->m_crBackground;
        else
            m->m_crBackground = m_crBackground;
    }
    // The height as first shown is kept for comparison, because a percentage height differs from
    // its pixel figure. Without it, OK would turn an untouched percentage into pixels.
    m_nStartHeight = m_nHeight;
    m_bStartPercent = m_bLastPercent = m_bUsePercent;
    UpdateData(false);
}

void CTextMarqueeDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CheckedInt(dx, IDC_LM_HEIGHT, m_nHeight, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_MARQUEE_HSPACE, m_nHSpace, IDS_ENTER_INTEGER_RANGE);
    dx.Text(IDC_MARQUEE_TEXT, m_strText);
    DDX_ColorButton(dx, IDC_MARQUEE_BACKGROUND, m_crBackground);
    DDX_CheckedInt(dx, IDC_MARQUEE_VSPACE, m_nVSpace, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_LM_WIDTH, m_nWidth, IDS_ENTER_INTEGER_RANGE);
    // The lists are filled from the same arrays that QuotedWord reads, so a list position is also
    // the index of the word written. Reordering an array changes the meaning of the stored
    // indexes.
    dx.Items(IDC_MARQUEE_ALIGN, Words(kAlignWords));
    dx.ListIndex(IDC_MARQUEE_ALIGN, m_nAlign);
    dx.Items(IDC_MARQUEE_BEHAVIOR, Words(kBehaviorWords));
    dx.ListIndex(IDC_MARQUEE_BEHAVIOR, m_nBehavior);
    dx.Items(IDC_MARQUEE_DIRECTION, Words(kDirectionWords));
    dx.ListIndex(IDC_MARQUEE_DIRECTION, m_nDirection);
    DDX_CheckedInt(dx, IDC_MARQUEE_AMOUNT, m_nScrollAmount, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_MARQUEE_DELAY, m_nScrollDelay, IDS_ENTER_INTEGER_RANGE);
    dx.Check(IDC_MARQUEE_PERCENT, m_bUsePercent);
}

void CTextMarqueeDlg::ClampNumbers()
{
    // The upper limit of the width depends on the unit: 150 stays 150 in pixels but becomes 100 in
    // percent.
    m_nWidth = std::clamp(m_nWidth, 5, m_bUsePercent ? 100 : 1000);
    m_nHeight = std::clamp(m_nHeight, 5, 1000);
    m_nHSpace = std::clamp(m_nHSpace, 0, 1000);
    m_nVSpace = std::clamp(m_nVSpace, 0, 1000);
    m_nScrollAmount = std::clamp(m_nScrollAmount, 1, 1000);
    m_nScrollDelay = std::clamp(m_nScrollDelay, 1, 1000);
}

void CTextMarqueeDlg::OnUsePercent()
{
    // The width is converted only when the unit really changed; a repeated notification would
    // otherwise convert a converted number again.
    if (m_bUsePercent == m_bLastPercent)
        return;
    // Rounds up and stops at 100: in a client area 800 wide, 333 pixels are 41.6 percent and
    // become 42. Going back gives 336, so a round trip need not restore the first number.
    if (m_bUsePercent)
        m_nWidth = m_nClientWidth > 0
                       ? std::min(100, static_cast<int>(std::ceil(m_nWidth * 100.0 / m_nClientWidth)))
                       : std::min(100, m_nWidth);
    else
        m_nWidth = m_nClientWidth * m_nWidth / 100;
    m_bLastPercent = m_bUsePercent;
}

int CTextMarqueeDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_LM_WIDTH:
    case IDC_LM_HEIGHT:
    case IDC_MARQUEE_HSPACE:
    case IDC_MARQUEE_VSPACE:
    case IDC_MARQUEE_AMOUNT:
    case IDC_MARQUEE_DELAY:
        // Reads the fields, pulls the numbers into range and shows them again. Once Cancel has set
        // m_bClosing, this is skipped, so a half-typed number is not checked on the way out.
        if (!m_bClosing && UpdateData(true)) {
            ClampNumbers();
            UpdateData(false);
        }
        return 0;
    case IDC_MARQUEE_PERCENT:
        if (UpdateData(true)) {
            OnUsePercent();
            UpdateData(false);
        }
        return 0;
    case IDCANCEL:
        m_bClosing = 1;
        return IDCANCEL;
    case IDOK:
        return OnOK();
    default:
        return CDialogCore::OnCommand(id);
    }
}

int CTextMarqueeDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (!m_pMarquee) {
        InsertMarquee();
        return IDOK;
    }
    // When nothing changed, ApplyToMarquee returns false, and the document is neither redrawn nor
    // marked as modified.
    if (ApplyToMarquee() && m_pView) {
        m_pView->InvalidateElement(m_pMarquee, true, false, false);
        m_pView->SetModified(true);
    }
    return IDOK;
}

bool CTextMarqueeDlg::ApplyToMarquee()
{
    CMarqueeElement* m = m_pMarquee;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return false;
    // All comparisons are made before the first write. They rely on OnInitDialog having put the
    // shown defaults into the element, so an untouched default counts as unchanged and its
    // attribute stays absent.
    const bool textChanged = m_strText != m->ContentText();
    const bool colorChanged = m_crBackground != m->m_crBackground;
    // The unit is compared too: 50 pixels and 50 percent have the same absolute value but are
    // different widths.
    const bool widthChanged = m_nWidth != std::abs(m->m_nWidth) || (m_bUsePercent != 0) != (m->m_nWidth < 0);
    const bool heightChanged = m_nHeight != m_nStartHeight;
    const bool hspaceChanged = m_nHSpace != m->m_nHSpace;
    const bool vspaceChanged = m_nVSpace != m->m_nVSpace;
    const bool alignChanged = m_nAlign != m->m_nAlign;
    const bool behaviorChanged = m_nBehavior != m->m_nBehavior;
    const bool directionChanged = m_nDirection != m->m_nDirection;
    const bool amountChanged = m_nScrollAmount != m->m_nScrollAmount;
    const bool delayChanged = m_nScrollDelay != m->m_nScrollDelay;
    if (!(textChanged || colorChanged || widthChanged || heightChanged || hspaceChanged || vspaceChanged ||
          alignChanged || behaviorChanged || directionChanged || amountChanged || delayChanged))
        return false;

    tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, ParentElement(m), 1);
    m->NoteChange();
    if (textChanged) {
        CTreeNode* node = m->GetTreeNode();
        // The first child is fetched anew on each pass because DeleteNode removes it; the loop
        // ends when the marquee is empty. An empty new text then leaves it without a text run.
        while (CTreeNode* child = node->GetFirstChild())
            tree->DeleteNode(child, m_pView);
        if (!m_strText.empty() && m_pView) {
            TextFormat format = m->Format();
            m_pDocument->AppendChild(m, m_pView->MakeTextRun(m_strText, format, false));
        }
    }
    if (colorChanged) {
        // Quotes are stripped before they are added, so the value ends up with one pair whether or
        // not the formatted color had its own.
        m->m_strBgColor = QuotedText(StripQuotes(FormatHtmlColor(m_crBackground)));
        m->m_crBackground = m_crBackground;
    }
    if (widthChanged) {
        // The attribute text and the parsed number are set together here and in the blocks below;
        // setting one alone would leave them disagreeing.
        m->m_strWidth = m_bUsePercent ? QuotedPercent(m_nWidth) : QuotedNumber(m_nWidth);
        m->m_nWidth = m_bUsePercent ? -m_nWidth : m_nWidth;
    }
    if (heightChanged) {
        m->m_strHeight = QuotedNumber(m_nHeight);
        m->m_nHeight = m_nHeight;
    }
    if (hspaceChanged) {
        m->m_strHSpace = QuotedNumber(m_nHSpace);
        m->m_nHSpace = m_nHSpace;
    }
    if (vspaceChanged) {
        m->m_strVSpace = QuotedNumber(m_nVSpace);
        m->m_nVSpace = m_nVSpace;
    }
    if (alignChanged) {
        m->m_strAlign = QuotedWord(kAlignWords, m_nAlign);
        m->m_nAlign = m_nAlign;
    }
    if (behaviorChanged) {
        m->m_strBehavior = QuotedWord(kBehaviorWords, m_nBehavior);
        m->m_nBehavior = m_nBehavior;
    }
    if (directionChanged) {
        m->m_strDirection = QuotedWord(kDirectionWords, m_nDirection);
        m->m_nDirection = m_nDirection;
    }
    if (amountChanged) {
        m->m_strScrollAmount = QuotedNumber(m_nScrollAmount);
        m->m_nScrollAmount = m_nScrollAmount;
    }
    if (delayChanged) {
        m->m_strScrollDelay = QuotedNumber(m_nScrollDelay);
        m->m_nScrollDelay = m_nScrollDelay;
    }
    return true;
}

void CTextMarqueeDlg::InsertMarquee()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !m_pView)
        return;
    CElement* current = m_pView->GetCurrentElement();
    // A selection is replaced by the marquee, so the step recorded must cover the deletion too.
    // The current element is fetched again afterwards, as the deletion may have changed it.
    if (current && current->IsSelected()) {
        tree->RecordPageStep(m_pView, 2, 1);
        m_pView->Deletion().DeleteSelection(false);
        current = m_pView->GetCurrentElement();
    } else if (current) {
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, ParentElement(current), 1);
    } else {
        tree->RecordUndo(m_pView, UNDO_ACTION_PAGE, nullptr, 1);
    }
    // Noted before the insertion, while the current element is still the one the caret was in.
    const bool placeholderBefore = current && current->IsTextRun() && current->IsPlaceholder();

    auto* marquee = dynamic_cast<CMarqueeElement*>(m_pView->InsertNewElement(nullptr, TAG_MARQUEE, PLACE_BY_CARET, false));
    if (!marquee)
        return;
    // A new marquee gets all ten attributes written out, defaults included, unlike an edited one,
    // which gets only the changed ones.
    const std::vector<ParsedAttribute> rows = {
        {ATTR_WIDTH, "WIDTH", m_bUsePercent ? QuotedPercent(m_nWidth) : QuotedNumber(m_nWidth)},
        {ATTR_HEIGHT, "HEIGHT", QuotedNumber(m_nHeight)},
        {ATTR_HSPACE, "HSPACE", QuotedNumber(m_nHSpace)},
        {ATTR_VSPACE, "VSPACE", QuotedNumber(m_nVSpace)},
        {ATTR_ALIGN, "ALIGN", QuotedWord(kAlignWords, m_nAlign)},
        {ATTR_BEHAVIOR, "BEHAVIOR", QuotedWord(kBehaviorWords, m_nBehavior)},
        {ATTR_DIRECTION, "DIRECTION", QuotedWord(kDirectionWords, m_nDirection)},
        {ATTR_SCROLLAMOUNT, "SCROLLAMOUNT", QuotedNumber(m_nScrollAmount)},
        {ATTR_SCROLLDELAY, "SCROLLDELAY", QuotedNumber(m_nScrollDelay)},
        {ATTR_BGCOLOR, "BGCOLOR", QuotedText(StripQuotes(FormatHtmlColor(m_crBackground)))},
    };
    marquee->NoteChange();
    marquee->SetAttributes(rows);
    // The number form is set as well, with a percentage as its negative: 40 percent is stored as
    // -40.
    marquee->m_nWidth = m_bUsePercent ? -m_nWidth : m_nWidth;
    marquee->m_nHeight = m_nHeight;

    // The document's current character format goes to the marquee and to its text run, so that the
    // two agree.
    TextFormat format;
    m_pDocument->GetCharFormat(format);
    m_pDocument->ApplyTextFormatToRun(marquee, nullptr, &format);
    if (!m_strText.empty())
        m_pDocument->AppendChild(marquee, m_pView->MakeTextRun(m_strText, format, false));
    m_pView->SetCurrentElement(marquee, true);
    if (placeholderBefore && current->GetTreeNode())
        tree->DeleteNode(current->GetTreeNode(), m_pView);
    int atStart = 0;
    tree->FindLinkAtEdge(marquee, &atStart, true);
    m_pView->InvalidateElement(marquee, true, false, false);
    m_pView->SetModified(true);
}

int RunTextMarqueeDlg(CInputView& view, CElement* element)
{
    CTextMarqueeDlg dialog(element, &view);
    return dialog.DoModal();
}
