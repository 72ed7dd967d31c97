// The frameset layouts, their preview geometry, the page "Frame" and the
// New Frames Page command's sheet.
#include "commands/FrameLayoutPage.h"

#include <sstream>

#include "commands/FramesetPanes.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// Layout numbers run from 1, list indexes from 0, so 0 fails here and stands for no layout.
bool IsLayoutNumber(int number)
{
    return number >= 1 && number <= kFrameLayoutCount;
}

// Both bar helpers take the bar's left or top edge and extend it two pixels, which is why text
// areas beside a bar begin at its position plus 2.
CRect Vertical(int x, int top, int bottom)
{
    return {x, top, x + 2, bottom};
}

CRect Horizontal(int y, int left, int right)
{
    return {left, y, right, y + 2};
}

} // namespace

std::string FrameLayoutName(int number)
{
    // The string id is the base plus the number, so layout 1 sits at base + 1. The range check
    // keeps other numbers from reaching unrelated string ids.
    return IsLayoutNumber(number) ? LoadStringOr(IDS_FRAME_STYLE_NAMES + number, "") : std::string();
}

std::string FrameLayoutDescription(int number)
{
    return IsLayoutNumber(number) ? LoadStringOr(IDS_FRAME_STYLE_DESCRIPTIONS + number, "") : std::string();
}

// Integer division places each bar. For layout 1 in a 200 x 120 area, the vertical bar covers x 50
// to 52, the horizontal one y 30 to 32 from x 50 to the right edge, and the text area is {52, 32,
// 200, 120}.
FrameLayoutPreview LayoutFramePreview(int number, int W, int H)
{
    FrameLayoutPreview p;
    switch (number) {
    case 1: // Sidebar with Header
        p.dividers = {Vertical(W / 4, 0, H), Horizontal(H / 4, W / 4, W)};
        p.textArea = {W / 4 + 2, H / 4 + 2, W, H};
        break;
    case 2: // Split Header
        // Taking the bar's two pixels off W first centres it: W = 200 gives x 99 to 101.
        p.dividers = {Horizontal(H / 3, 0, W), Vertical((W - 2) / 2, 0, H / 3)};
        p.textArea = {0, H / 3 + 2, W, H};
        break;
    case 3: // Database Format
        p.dividers = {Horizontal(H / 4, 0, W), Vertical(W / 2, H / 4, 3 * H / 4),
                      Horizontal(3 * H / 4, 0, W)};
        p.textArea = {W / 2 + 2, H / 4 + 2, W, 3 * H / 4};
        break;
    case 4: // Left Sidebar
        p.dividers = {Vertical(W / 4, 0, H)};
        p.textArea = {W / 4 + 2, 0, W, H};
        break;
    case 5: // Field Goal Layout: the right column takes the page
        p.dividers = {Vertical(W / 3, 0, H), Vertical(2 * W / 3, 0, H), Horizontal(H / 2, W / 3, 2 * W / 3)};
        // Wrapped text is laid out from the top of its area, so the area starts 12 pixels above
        // mid-height instead of at the pane's top.
        p.textArea = {2 * W / 3 + 2, H / 2 - 12, W, H};
        p.wrapText = true;
        break;
    case 6: // Middle Focus
        p.dividers = {Vertical(W / 4, 0, H), Vertical(3 * W / 4, 0, H), Horizontal(H / 4, W / 4, 3 * W / 4),
                      Horizontal(3 * H / 4, W / 4, 3 * W / 4)};
        p.textArea = {W / 4 + 2, H / 2 - 12, 3 * W / 4, 3 * H / 4};
        p.wrapText = true;
        break;
    case 7: // Title Header
        p.dividers = {Horizontal(H / 4, 0, W)};
        p.textArea = {0, H / 4 + 2, W, H};
        break;
    case 8: // Sidebar with Rows
        p.dividers = {Vertical(W / 4, 0, H), Horizontal(H / 4, W / 4, W), Horizontal(3 * H / 4, W / 4, W)};
        p.textArea = {W / 4 + 2, H / 4 + 2, W, 3 * H / 4};
        break;
    default:
        break;
    }
    return p;
}

// --- The page "Frame" -------------------------------------------------------

CFrameLayoutPage::CFrameLayoutPage(int* layoutNumber, bool targetPage)
    : m_pLayoutNumber(layoutNumber), m_bTargetPage(targetPage)
{
}

std::string CFrameLayoutPage::PreviewValue(int number, bool targetPage)
{
    return std::to_string(number) + (targetPage ? " target" : "");
}

// Reverses PreviewValue: "3 target" gives 3 and true, "3" gives 3 and false because no second word
// is read.
void CFrameLayoutPage::ParsePreviewValue(const std::string& value, int& number, bool& targetPage)
{
    std::istringstream in(value);
    // Needed for an empty value, where extraction stops before it writes to number.
    number = 0;
    std::string word;
    in >> number >> word;
    targetPage = word == "target";
}

void CFrameLayoutPage::SetSheet(const CPropertySheetCore* sheet, int index)
{
    m_pSheet = sheet;
    m_nPageIndex = index;
}

void CFrameLayoutPage::OnInitDialog()
{
    m_names.clear();
    for (int number = 1; number <= kFrameLayoutCount; ++number)
        m_names.push_back(FrameLayoutName(number));
    // The caller's int is read here as a zero-based index, but OnOK writes it back as a one-based
    // number. An incoming 0 therefore selects the first layout, and 8 or more selects nothing.
    const int first = m_pLayoutNumber ? *m_pLayoutNumber : 0;
    m_nChosen = first >= 0 && first < kFrameLayoutCount ? first : -1;
    ShowChoice();
    UpdateData(false);
}

// Derives the description and preview from m_nChosen without touching the controls, so callers
// follow it with UpdateData(false). With no choice the number is 0, giving an empty description
// and a preview without dividers.
void CFrameLayoutPage::ShowChoice()
{
    const int number = m_nChosen >= 0 ? m_nChosen + 1 : 0;
    m_strDescription = FrameLayoutDescription(number);
    m_strPreview = PreviewValue(number, m_bTargetPage);
}

void CFrameLayoutPage::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_LAYOUTS, m_names);
    dx.ListIndex(IDC_LAYOUTS, m_nChosen);
    dx.Text(IDC_DESCRIPTION, m_strDescription);
    dx.Text(IDC_PREVIEW, m_strPreview);
}

int CFrameLayoutPage::OnCommand(int id)
{
    if (id == IDC_LAYOUTS) {
        // Fetches the new list index into m_nChosen before the texts are derived from it.
        UpdateData(true);
        if (m_nChosen >= kFrameLayoutCount)
            m_nChosen = -1;
        ShowChoice();
        UpdateData(false);
        return 0;
    }
    return CPropertyPageCore::OnCommand(id);
}

void CFrameLayoutPage::OnOK()
{
    // Without SetSheet there is no sheet to ask, and the page always writes its result.
    if (m_pSheet && m_pSheet->GetActivePage() != m_nPageIndex)
        return;
    if (m_pLayoutNumber)
        *m_pLayoutNumber = m_nChosen >= 0 && m_nChosen < kFrameLayoutCount ? m_nChosen + 1 : 0;
}

// The page keeps the pointer, so the int must outlive the sheet.
std::unique_ptr<CPropertySheetCore> MakeNewFrameSheet(int* number, bool targetPage)
{
    auto sheet = std::make_unique<CPropertySheetCore>(ID_NEW_FRAMES_PAGE, 0);
    sheet->AddPage(std::make_unique<CFrameLayoutPage>(number, targetPage));
    return sheet;
}

int RunNewFramesPage(CInputView* activeView, int& number)
{
    CRazoruDoc* doc = activeView ? activeView->GetDocument() : nullptr;
    CElement* body = doc && !doc->m_bFrameset ? doc->GetBodyElement() : nullptr;
    const bool hasContent = body && body->GetTreeNode() && body->GetTreeNode()->GetFirstChild();
    SetPendingFrameTransfer(hasContent ? activeView : nullptr);
    // Must precede the sheet: the page reads it as the index to start on, and after Cancel it has
    // to mean a plain page.
    number = 0;
    const std::unique_ptr<CPropertySheetCore> sheet = MakeNewFrameSheet(&number, hasContent);
    const int answer = sheet->DoModal();
    // Only a frames page takes the page over.
    if (answer != IDOK || number == 0)
        SetPendingFrameTransfer(nullptr);
    return answer;
}
