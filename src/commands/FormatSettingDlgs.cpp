/*
 * Runs two modal dialogs for block formatting. The format dialog works from one table: it finds
 * the row that fits the element at the caret, writes that row's small HTML page to a temporary
 * file for the preview, and on OK posts the row's command without touching the tree. The list
 * dialog changes the page tree directly under one undo step, by setting TYPE on the list or by
 * moving its items into a new list of the other kind. Both fill their members before calling the
 * base OnInitDialog, and both treat a chosen index of -1 as no choice.
 */
#include "commands/PageCommands.h"
#include "commands/FormatSettingDlgs.h"

#include <fstream>
#include <iterator>

#include "elements/ElementClass.h"
#include "elements/ListElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The row number is also the index in the dialog's list, so m_nChosen indexes this table directly.
// A row added or moved here needs the same change in kFormatTags, whose k-th tag belongs to row k
// + 1.
constexpr ParagraphFormatEntry kFormats[] = {
    {IDS_FORMAT_NORMAL, "Normal", 0, ID_FORMAT_NORMAL, "<P>Normal Format</P>"},
    {IDS_FORMAT_PREFORMATTED, "Preformatted", TAG_PRE, ID_FORMAT_PREFORMATTED, "<PRE>Preformated</PRE>"},
    {IDS_FORMAT_ADDRESS, "Address", TAG_ADDRESS, ID_FORMAT_ADDRESS, "<ADDRESS>Address format</ADDRESS>"},
    {IDS_FORMAT_HEADING1, "Heading 1", TAG_H1, ID_FORMAT_HEADING1, "<H1>Heading 1</H1>"},
    {IDS_FORMAT_HEADING2, "Heading 2", TAG_H2, ID_FORMAT_HEADING2, "<H2>Heading 2</H2>"},
    {IDS_FORMAT_HEADING3, "Heading 3", TAG_H3, ID_FORMAT_HEADING3, "<H3>Heading 3</H3>"},
    {IDS_FORMAT_HEADING4, "Heading 4", TAG_H4, ID_FORMAT_HEADING4, "<H4>Heading 4</H4>"},
    {IDS_FORMAT_HEADING5, "Heading 5", TAG_H5, ID_FORMAT_HEADING5, "<H5>Heading 5</H5>"},
    {IDS_FORMAT_HEADING6, "Heading 6", TAG_H6, ID_FORMAT_HEADING6, "<H6>Heading 6</H6>"},
    {IDS_FORMAT_NUMBERED_LIST, "Numbered List", TAG_OL, ID_LIST_NUMBERED, "<OL><LI>Item 1</LI><LI>Item 2</LI></OL>"},
    {IDS_FORMAT_BULLET_LIST, "Bullet List", TAG_UL, ID_LIST_SQUARE, "<UL><LI>Item 1</LI><LI>Item 2</LI></UL>"},
    {IDS_FORMAT_TERM, "Term", TAG_DT, ID_FORMAT_TERM, "<DL><DT>Term</DT></DL>"},
    {IDS_FORMAT_DEFINITION, "Definition", TAG_DD, ID_FORMAT_DEFINITION, "<DL><DD>Definition</DD></DL>"},
};

// The tags of the entries after "Normal", in entry order.
constexpr int kFormatTags[] = {TAG_PRE, TAG_ADDRESS, TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5,
                               TAG_H6, TAG_OL, TAG_UL, TAG_DT, TAG_DD};

constexpr int kListTags[] = {TAG_OL, TAG_UL};

bool ValidEntry(int entry)
{
    return entry >= 0 && entry < static_cast<int>(std::size(kFormats));
}

} // namespace

std::span<const ParagraphFormatEntry> ParagraphFormatEntries()
{
    return kFormats;
}

// --- Format Setting -----------------------------------------------------------

CFormatSettingDlg::CFormatSettingDlg(CElement* element, CInputView* view) : m_pElement(element), m_pView(view)
{
    for (const ParagraphFormatEntry& entry : kFormats)
        m_names.push_back(LoadStringOr(entry.nameId, entry.fallbackName));
    // Without a temporary folder the path stays empty, and WriteSample then returns false without
    // opening a file.
    if (const CAppHoldings* holdings = AppHoldings(); holdings && !holdings->m_strTempFolder.empty()) {
        m_strSamplePath = holdings->m_strTempFolder;
        if (m_strSamplePath.back() != '/')
            m_strSamplePath += '/';
        m_strSamplePath += kSampleFileName;
    }
}

int CFormatSettingDlg::EntryForElement(CElement* element)
{
    int code = 0;
    if (!element || !element->FindEnclosing(kFormatTags, true, &code))
        return 0;
    // The position in kFormatTags is one less than the row, because "Normal" has no tag. TAG_H1 is
    // at position 2 and gives entry 3, "Heading 1".
    for (int k = 0; k < static_cast<int>(std::size(kFormatTags)); ++k)
        if (kFormatTags[k] == code)
            return k + 1;
    return 0;
}

std::string CFormatSettingDlg::SamplePage(int entry)
{
    return std::string("<HTML><HEAD></HEAD><BODY>") + (ValidEntry(entry) ? kFormats[entry].sampleBody : "") +
           "</BODY></HTML>";
}

bool CFormatSettingDlg::WriteSample() const
{
    if (m_strSamplePath.empty())
        return false;
    // Truncating keeps the tail of a longer earlier sample out of a shorter new one. A failed open
    // needs no test of its own: it leaves the stream in a failed state, which the return value
    // reports.
    std::ofstream out(m_strSamplePath, std::ios::binary | std::ios::trunc);
    out << SamplePage(m_nChosen);
    return static_cast<bool>(out);
}

void CFormatSettingDlg::OnInitDialog()
{
    m_nChosen = EntryForElement(m_pElement);
    CDialogCore::OnInitDialog();
    WriteSample();
}

void CFormatSettingDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate)
        dx.Items(IDC_FORMATS, m_names);
    dx.ListIndex(IDC_FORMATS, m_nChosen);
    // The window draws the sample file named here.
    std::string sample = m_strSamplePath;
    // The exchange works on a local copy, so nothing read back from the control can change
    // m_strSamplePath.
    dx.Text(IDC_PREVIEW, sample);
}

int CFormatSettingDlg::OnCommand(int id)
{
    if (id == IDC_FORMATS) {
        // The order matters: the new choice is read first, the file is written for it, and then
        // the controls are refreshed so that the preview follows the new file.
        UpdateData(true);
        WriteSample();
        UpdateData(false);
        return 0;
    }
    const int answer = CDialogCore::OnCommand(id);
    if (answer == IDOK && ValidEntry(m_nChosen) && m_pView && m_pView->WindowLink())
        m_pView->WindowLink()->PostCommand(kFormats[m_nChosen].command);
    return answer;
}

// --- List -------------------------------------------------------------------------

CListStyleDlg::CListStyleDlg(CElement* element, CInputView& view)
    : m_pList(element ? element->FindEnclosing(kListTags, true) : nullptr), m_view(view)
{
}

// The items keep the order of the style arrays, so the list's index can be used as an index into
// kNumberStyles or kBulletStyles.
std::vector<std::string> CListStyleDlg::StyleItems(bool numbered)
{
    std::vector<std::string> items;
    if (numbered)
        for (const char* style : kNumberStyles)
            items.push_back(std::string(style) + " _____");
    else
        items.assign(std::begin(kBulletStyles), std::end(kBulletStyles));
    return items;
}

void CListStyleDlg::OnInitDialog()
{
    if (auto* ol = dynamic_cast<COrderedListElement*>(m_pList)) {
        m_bNumbered = 1;
        const std::string type = StripQuotes(ol->GetTypeAttribute());
        const char first = type.empty() ? '\0' : type[0];
        // The result is an index into kNumberStyles, and the letter's case decides: "A" gives 1
        // and "a" gives 2. A missing TYPE, "1" or an unknown value gives 0.
        m_nStyle = first == 'A' ? 1 : first == 'a' ? 2 : first == 'I' ? 3 : first == 'i' ? 4 : 0;
    } else if (auto* ul = dynamic_cast<CUnorderedListElement*>(m_pList)) {
        m_bNumbered = 0;
        // m_nBulletKind counts from 1 and the list from 0, so kind 1 selects "DISC" and kind 0
        // becomes -1, nothing chosen.
        m_nStyle = ul->m_nBulletKind - 1;
    }
    CDialogCore::OnInitDialog();
}

void CListStyleDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_NUMBERED, m_bNumbered);
    if (!dx.m_bSaveAndValidate)
        dx.Items(IDC_STYLES, StyleItems(m_bNumbered != 0));
    dx.ListIndex(IDC_STYLES, m_nStyle);
}

int CListStyleDlg::OnCommand(int id)
{
    if (id == IDC_NUMBERED) {
        UpdateData(true);
        // An index means something else in the other kind's list (1 is "A" or "CIRCLE"), so the
        // choice is dropped when the kind changes.
        m_nStyle = -1;
        UpdateData(false);
        return 0;
    }
    if (id == IDC_STYLES)
        return 0;
    const int answer = CDialogCore::OnCommand(id);
    if (answer == IDOK)
        ApplyChoice();
    return answer;
}

void CListStyleDlg::ApplyChoice()
{
    if (!m_pList || !m_pList->GetTreeNode())
        return;
    const bool wasNumbered = m_pList->GetTagCode() == TAG_OL;
    const bool numbered = m_bNumbered != 0;
    const bool changesKind = wasNumbered != numbered;
    const int styleCount =
        numbered ? static_cast<int>(std::size(kNumberStyles)) : static_cast<int>(std::size(kBulletStyles));
    // A kind change with no style chosen takes the kind's first style.
    int style = m_nStyle;
    // With the kind unchanged there is nothing to write, and the return comes before an undo step
    // is recorded.
    if (style < 0 || style >= styleCount) {
        if (!changesKind)
            return;
        style = 0;
    }
    CRazoruDoc* doc = m_view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!tree)
        return;
    // The step is recorded on the parent, before the first change, because the list's own node may
    // be replaced below.
    tree->RecordUndo(&m_view, UNDO_ACTION_BLOCK, m_pList->GetParentElement(), 1);

    std::vector<ParsedAttribute> rows{
        {ATTR_TYPE, "TYPE", QuotedText(numbered ? kNumberStyles[style] : kBulletStyles[style])}};
    CElement* list = m_pList;
    if (changesKind) {
        // COMPACT is read from the old list while it still exists, so that the new list can carry
        // it over.
        const bool compact = wasNumbered ? static_cast<COrderedListElement*>(m_pList)->m_nCompact != 0
                                         : static_cast<CUnorderedListElement*>(m_pList)->m_nCompact != 0;
        if (compact)
            rows.push_back({ATTR_COMPACT, "COMPACT", ""});
        std::unique_ptr<CElement> made = CreateElementOfTag(doc, numbered ? TAG_OL : TAG_UL);
        if (!made)
            return;
        made->SetAttributes(rows);
        CTreeNode* oldNode = m_pList->GetTreeNode();
        CTreeNode* newNode = tree->InsertBefore(std::move(made), oldNode);
        if (!newNode)
            return;
        // The items must move before the old node is deleted, or they would go with it. An empty
        // list has nothing to move.
        if (oldNode->GetFirstChild())
            tree->MoveNodes(newNode, oldNode->GetFirstChild(), oldNode->GetLastChild(), nullptr, false);
        list = newNode->GetElement();
        // The view's current element is switched to the new list before the old one is deleted, so
        // it is not left on a removed element.
        if (m_view.GetCurrentElement() == m_pList)
            m_view.SetCurrentElement(list, false);
        tree->DeleteNode(oldNode, &m_view);
        m_pList = list;
    } else {
        list->NoteChange();
        list->SetAttributes(rows);
    }
    m_view.SetModified(true);
    m_view.InvalidateElement(list, false, false, false);
}

// --- Format > Paragraph > Style ------------------------------------------------

void OnParagraphStyle(CCommandTarget& target)
{
    CInputView& view = target.View();
    CFormatSettingDlg(target.CurrentElement(), &view).DoModal();
}
