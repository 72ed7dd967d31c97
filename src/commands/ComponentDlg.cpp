/*
 * Turns the fields of a component dialog into an APPLET with its PARAMs, and turns an existing
 * APPLET back into those fields. OnInitDialog comes first: it fills the link list, lets ReadBack
 * replace the defaults and then shows the fields. OnCommand answers the check box, Browse and OK;
 * OnOK takes the controls into the members and collects the new elements in m_result, which the
 * dialog owns until TakeResult hands them over. The derived dialog joins in through ReadParam and
 * AddParams, and the free functions translate between drop list indexes, codes and attribute or
 * PARAM text.
 */
#include "commands/ComponentDlg.h"

#include <algorithm>
#include <array>

#include "commands/ColorPalette.h"
#include "elements/ElementClass.h"
#include "elements/ObjectElements.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/DropListIndex.h"
#include "platform/OutsidePrograms.h"
#include "platform/ProgramLauncher.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/LengthValues.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/CommandIds.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/RecentLists.h"
#include "util/StringIds.h"

namespace {

constexpr char kHttp[] = "http://";
// Without the terminating null, so 7: the count of characters RememberLink cuts off.
constexpr size_t kHttpLength = sizeof(kHttp) - 1;

// Alignment codes of the drop list's entries None to Right.
constexpr std::array<int, 6> kAlignCodes{0, 6, 4, 5, 1, 2};

// The number an attribute value holds ("400", "\"50%\"" gives 50); 0 for
// none.
int NumberOf(const std::string& text)
{
    // Stays 0 when nothing is left between the quotes, since ParseLength is not called then.
    int value = 0;
    const std::string bare = StripQuotes(text);
    if (!bare.empty())
        ParseLength(bare, value);
    return value;
}

} // namespace

// --- The components ------------------------------------------------------------

const std::vector<ComponentKind>& ComponentKinds()
{
    // Built on the first call and never changed afterwards, so the row pointers the two Find
    // functions return stay valid.
    static const std::vector<ComponentKind> kinds{
        {IDS_COMPONENT_ANIMATION, IDS_COMPONENT_ANIMATION_TITLE, ID_COMPONENT_ANIMATION},
        {IDS_COMPONENT_AUDIO, IDS_COMPONENT_AUDIO_TITLE, ID_COMPONENT_AUDIO_PLAYER},
        {IDS_COMPONENT_CLOCK, IDS_COMPONENT_CLOCK_TITLE, ID_COMPONENT_CLOCK},
        {IDS_COMPONENT_NERVOUS, IDS_COMPONENT_NERVOUS_TITLE, ID_COMPONENT_NERVOUS_TEXT},
        {IDS_COMPONENT_SCROLLER, IDS_COMPONENT_SCROLLER_TITLE, ID_COMPONENT_SCROLLER_TEXT},
        {IDS_COMPONENT_SWIRL, IDS_COMPONENT_SWIRL_TITLE, ID_COMPONENT_SWIRL_TEXT},
        {IDS_COMPONENT_WORD_WHEEL, IDS_COMPONENT_WORD_WHEEL_TITLE, ID_COMPONENT_WORD_WHEEL},
    };
    return kinds;
}

const ComponentKind* FindComponentKindOfCommand(int command)
{
    for (const ComponentKind& kind : ComponentKinds())
        if (kind.command == command)
            return &kind;
    return nullptr;
}

const ComponentKind* FindComponentKindOfString(unsigned stringId)
{
    for (const ComponentKind& kind : ComponentKinds())
        if (kind.stringId == stringId)
            return &kind;
    return nullptr;
}

std::pair<std::string, std::string> ComponentCodeAndName(unsigned stringId)
{
    const std::string entry = LoadString(stringId);
    const size_t bar = entry.find('|');
    // An entry without a bar is all CODE and leaves NAME empty. Only the first bar divides:
    // "A.class|B|C" would give the name "B|C".
    if (bar == std::string::npos)
        return {entry, std::string()};
    return {entry.substr(0, bar), entry.substr(bar + 1)};
}

// --- Value formats ---------------------------------------------------------------

const std::vector<std::string>& ComponentAlignEntries()
{
    static const std::vector<std::string> entries{"None", "Top", "Middle", "Bottom", "Left", "Right"};
    return entries;
}

int AlignCodeOfIndex(int index)
{
    // An index outside the list, such as -1, counts as None; OnOK then writes no ALIGN.
    return index >= 0 && index < static_cast<int>(kAlignCodes.size())
               ? kAlignCodes[static_cast<size_t>(index)]
               : 0;
}

int AlignIndexOfCode(int code)
{
    // Starts at 1 because entry 0 is also the answer for a code that is not found: code 4 gives
    // entry 2, while 3 matches no entry and gives 0.
    for (size_t i = 1; i < kAlignCodes.size(); ++i)
        if (kAlignCodes[i] == code)
            return static_cast<int>(i);
    return 0;
}

int AlignCodeOfText(const std::string& align)
{
    struct Word {
        const char* text;
        int code;
    };
    // Several words share a code, so the exact word is lost on the way through the dialog: TEXTTOP
    // is read as 6, shown as Top and written again as the keyword for 6.
    static constexpr Word kWords[] = {{"CENTER", 3},    {"RIGHT", 2},   {"LEFT", 1},      {"TOP", 6},
                                      {"TEXTTOP", 6},   {"MIDDLE", 4},  {"ABSMIDDLE", 4}, {"BOTTOM", 5},
                                      {"ABSBOTTOM", 5}, {"BASELINE", 5}};
    const std::string bare = StripQuotes(align);
    for (const Word& word : kWords)
        if (ascii::EqualsNoCase(bare, word.text))
            return word.code;
    return 0;
}

const std::vector<std::string>& ComponentFontKeywords()
{
    static const std::vector<std::string> keywords{"TimesRoman", "Helvetica", "Courier", "DialogInput"};
    return keywords;
}

const std::vector<std::string>& ComponentSizeKeywords()
{
    // The position in this list is the index ReadComponentKeyword gives back, so a new order
    // changes what an index stands for.
    static const std::vector<std::string> keywords{"64", "48", "32", "24", "16", "12", "10", "FitArea"};
    return keywords;
}

std::string ComponentStyleValue(bool bold, bool italic)
{
    // Both flags are tested first, as either single test would also match then. The spaces around
    // the bar matter, because ReadComponentStyle compares the whole text.
    if (bold && italic)
        return "BOLD | ITALIC";
    if (bold)
        return "BOLD";
    if (italic)
        return "ITALIC";
    return {};
}

void ReadComponentStyle(const std::string& value, int& bold, int& italic)
{
    // Flags are only set, never cleared: "BOLD" leaves italic as the caller had it, so the caller
    // chooses the starting values.
    if (value == "BOLD | ITALIC") {
        bold = 1;
        italic = 1;
    } else if (value == "BOLD") {
        bold = 1;
    } else if (value == "ITALIC") {
        italic = 1;
    }
}

void ReadComponentKeyword(const std::vector<std::string>& keywords, const std::string& value, int& index)
{
    // With the size keywords, "24" gives 3; an unknown value such as "20" keeps the caller's
    // default.
    const auto found = std::find(keywords.begin(), keywords.end(), value);
    if (found != keywords.end())
        index = static_cast<int>(found - keywords.begin());
}

// --- The dialog base -------------------------------------------------------------

CComponentDlg::CComponentDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing,
                             unsigned componentStringId, ComponentControlIds ids)
    : m_pDoc(doc), m_bFromWizard(fromWizard), m_pExisting(existing), m_nComponentStringId(componentStringId),
      m_ids(ids), m_crFore(AppHoldings() ? AppHoldings()->m_crCurrentTextColor : 0x02000000)
{
}

// Defined here because destroying m_result needs the complete element types, which the header only
// declares.
CComponentDlg::~CComponentDlg() = default;

CAppletElement* CComponentDlg::GetResult() const
{
    return m_result.applet.get();
}

BuiltComponent CComponentDlg::TakeResult()
{
    // Leaves an empty component behind, so GetResult answers null afterwards and the elements have
    // a single owner.
    return std::exchange(m_result, BuiltComponent{});
}

std::vector<std::pair<std::string, std::string>> CComponentDlg::ResultParams() const
{
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto& param : m_result.params)
        params.emplace_back(param->GetName(), std::string(param->m_strValue));
    return params;
}

void CComponentDlg::OnInitDialog()
{
    if (m_bFromWizard)
        m_strOkCaption = "&Finish";
    m_links.assign(1, kHttp);
    if (CAppHoldings* app = AppHoldings())
        for (const std::string& entry : app->Recent(CAppHoldings::RecentListId::Linked).entries) {
            // The first empty entry ends the list. Entries are kept without their scheme, which is
            // put back here.
            if (entry.empty())
                break;
            m_links.push_back(kHttp + entry);
        }
    // Must come before the two calls below: reading a "link" PARAM switches the check box on,
    // which decides whether the link controls are enabled, and the fields are shown last.
    if (m_pExisting)
        ReadBack();
    EnableLinkControls();
    UpdateData(false);
}

void CComponentDlg::ReadBack()
{
    CAppletElement& applet = *m_pExisting;
    m_nWidth = NumberOf(applet.m_strWidth);
    m_nHeight = NumberOf(applet.m_strHeight);
    // An ALIGN no component writes shows the paragraph's alignment; the
    // applet keeps it until OK builds the new one.
    if (!StripQuotes(applet.GetAlignText()).empty()) {
        // Only a text without a known code falls back to the document's alignment. CENTER has code
        // 3, so it skips the fallback and shows as None.
        int code = AlignCodeOfText(applet.GetAlignText());
        if (code == 0 && m_pDoc)
            code = m_pDoc->GetAlignment();
        m_nAlign = AlignIndexOfCode(code);
    }
    CTreeNode* node = applet.GetTreeNode();
    // An applet outside any tree has no node and so reads no PARAMs; children of other kinds are
    // passed over.
    for (CTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
        auto* param = dynamic_cast<CParamElement*>(child->GetElement());
        if (!param)
            continue;
        const std::string name = StripQuotes(param->GetName());
        // The value as a browser hands it to the applet: a text that holds
        // both kinds of quote was written with "&quot;" inside.
        const std::string value = UserTextOfValue(param->m_strValue);
        // Even an empty link value ticks the check box. In a dialog without the option, "link"
        // goes to ReadParam like any other name.
        if (name == "link" && HasLinkOption()) {
            m_strLink = value;
            m_bLink = 1;
        } else {
            ReadParam(name, value);
        }
    }
}

void CComponentDlg::DoDataExchange(CDataExchange& dx)
{
    // An id of 0 means the dialog lacks the control, and the member then keeps its value.
    if (m_ids.hyperlink)
        dx.Check(m_ids.hyperlink, m_bLink);
    if (m_ids.link) {
        // The list travels only towards the control; saving takes back just the text.
        if (!dx.m_bSaveAndValidate)
            dx.Items(m_ids.link, m_links);
        dx.Text(m_ids.link, m_strLink);
    }
    if (m_ids.align)
        DDX_DropListIndex(dx, m_ids.align, ComponentAlignEntries(), m_nAlign);
    if (m_ids.fore)
        DDX_ColorButton(dx, m_ids.fore, m_crFore);
    if (m_ids.back)
        DDX_ColorButton(dx, m_ids.back, m_crBack);
}

void CComponentDlg::EnableLinkControls()
{
    const bool on = m_bLink != 0;
    if (m_ids.link)
        EnableControl(m_ids.link, on);
    if (m_ids.browse)
        EnableControl(m_ids.browse, on);
}

int CComponentDlg::OnCommand(int id)
{
    if (id == IDOK)
        return OnOK();
    // The test for a nonzero id keeps a command of 0 from matching a control the dialog does not
    // have.
    if (id && id == m_ids.hyperlink) {
        // Brings the new check state into m_bLink, which EnableLinkControls reads.
        UpdateData(true);
        EnableLinkControls();
        return 0;
    }
    if (id && id == m_ids.browse) {
        UpdateData(true);
        BrowseComponentLink(m_strLink);
        return 0;
    }
    return CDialogCore::OnCommand(id);
}

int CComponentDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    // Drops what an earlier OK built, so that the result is either this run's or empty.
    m_result = BuiltComponent{};
    // The answer is still IDOK, so a caller has to look at GetResult before placing anything, as
    // RunComponentCommand does.
    if (!BuildsResult())
        return IDOK;
    std::unique_ptr<CElement> made = CreateElementOfTag(m_pDoc, TAG_APPLET);
    auto* applet = dynamic_cast<CAppletElement*>(made.get());
    if (!applet)
        return IDOK;
    // Ownership moves only after the cast has succeeded; until then made still deletes the element
    // on an early return.
    made.release();
    m_result.applet.reset(applet);
    const auto [code, name] = ComponentCodeAndName(m_nComponentStringId);
    applet->m_strCode = code;
    applet->SetName(name);
    std::vector<ParsedAttribute> rows{{ATTR_WIDTH, "WIDTH", QuotedNumber(m_nWidth)},
                                      {ATTR_HEIGHT, "HEIGHT", QuotedNumber(m_nHeight)}};
    // Code 0 adds no row. Entry 3, Bottom, gives code 5 and so an ALIGN with that code's keyword.
    if (const int align = AlignCodeOfIndex(m_nAlign))
        rows.push_back({ATTR_ALIGN, "ALIGN", QuotedText(AlignKeyword(align))});
    applet->SetAttributes(rows);
    // Added before AddParams so that "link" is the first PARAM; a ticked box with an empty text
    // writes none.
    const bool link = HasLinkOption() && m_bLink && !m_strLink.empty();
    if (link)
        AddParam("link", m_strLink);
    // A refusal also discards the APPLET and the link made above, and 0 keeps the dialog open for
    // another try.
    if (!AddParams()) {
        m_result = BuiltComponent{};
        return 0;
    }
    // Waits until AddParams has agreed, so a refused OK leaves the recent links alone.
    if (link)
        RememberLink();
    return IDOK;
}

void CComponentDlg::RememberLink() const
{
    CAppHoldings* app = AppHoldings();
    if (!app || !ascii::StartsWithNoCase(m_strLink, kHttp))
        return;
    AddRecentEntry(m_strLink.substr(kHttpLength), kRecentListSize,
                   app->Recent(CAppHoldings::RecentListId::Linked).entries);
}

void CComponentDlg::AddParam(const std::string& name, const std::string& value)
{
    std::unique_ptr<CElement> made = CreateElementOfTag(m_pDoc, TAG_PARAM);
    auto* param = dynamic_cast<CParamElement*>(made.get());
    if (!param)
        return;
    made.release();
    param->SetName(name);
    // Stored exactly as passed; no quotes are added here.
    param->m_strValue = value;
    // The vector's new unique_ptr takes over the released element. The order of the calls is the
    // order in which PlaceComponent links the PARAMs.
    m_result.params.emplace_back(param);
}

std::string CComponentDlg::QuotedParam(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string CComponentDlg::ColorParam(COLORREF colour)
{
    return ColorToHex(colour);
}

void CComponentDlg::ReadColorParam(const std::string& value, COLORREF& colour)
{
    const COLORREF read = HexToColor(value);
    // Text that gives no colour leaves the caller's value, such as the default, in place.
    if (read != CLR_INVALID)
        colour = read;
}

// --- Links --------------------------------------------------------------------------

void BrowseComponentLink(const std::string& link)
{
    // Only an address with one of the four schemes goes on (a bare path
    // or another scheme opens nothing).
    const std::string url = BrowsableLink(link, std::string());
    // The text must come back unchanged: a link that BrowsableLink rejects or alters ends here
    // without a message.
    if (url.empty() || url != link)
        return;
    // Null when there is no application object; the message box below appears whenever the browser
    // could not be opened.
    IProgramLauncher* launcher = AppHoldings() ? AppHoldings()->GetProgramLauncher() : nullptr;
    if (!OpenInDefaultBrowser(launcher, url))
        GetPromptService().MessageBox(LoadStringOr(IDS_NO_BROWSER, "Can not find the Web Browser!"),
                                      PromptButtons::OK, PromptIcon::Error);
}
