// The Scroller Text component dialog.
#include "commands/ScrollerDlg.h"

#include <cstdlib>

#include "commands/ColorPalette.h"
#include "commands/TextComponentDlgs.h"
#include "util/DeviceContext.h"
#include "util/StringIds.h"
#include "util/Utf8Boundary.h"

namespace {

// The highest numMsg that ReadParam accepts. A larger count creates no messages, and the numbered
// parameters that follow are then ignored.
constexpr int kMaxMessages = 100;

} // namespace

// Picks the arrow picture from the style and the starting edges. Vertical looks only at the top or
// bottom start, horizontal only at left or right, and diagonal at both: starting right and top (1
// and 0) gives 264. Any other style gives 265.
int ScrollerArrowId(const ScrollerMessage& m)
{
    switch (m.m_nStyle) {
    case 1:
        return m.m_nVertStart == 1 ? 257 : 258;
    case 2:
        return m.m_nHoriStart == 1 ? 259 : 260;
    case 3:
        if (m.m_nHoriStart == 0 && m.m_nVertStart == 0)
            return 263;
        if (m.m_nHoriStart == 1 && m.m_nVertStart == 0)
            return 264;
        if (m.m_nHoriStart == 1 && m.m_nVertStart == 1)
            return 266;
        return 267;
    default:
        return 265;
    }
}

std::string CutScrollerText(const std::string& text)
{
    size_t end = 0;
    // Each step moves to the next UTF-8 boundary, so the limit counts characters rather than bytes
    // and no character is cut in half. A shorter text comes back whole.
    for (size_t count = 0; count < kScrollerTextLimit && end < text.size(); ++count)
        end = Utf8NextBoundary(text, end);
    return text.substr(0, end);
}

const std::vector<std::string>& CScrollerDlg::StyleKeywords()
{
    // The position of a word is the number kept in m_nStyle, and the order of the style radios
    // must agree with it. AddParams writes the word and ReadParam turns it back into the number.
    static const std::vector<std::string> keywords = {"none", "vertical", "horizontal", "diagonal"};
    return keywords;
}

const std::vector<std::string>& CScrollerDlg::VertStartKeywords()
{
    // Top is 0 and bottom is 1, the values ScrollerArrowId tests for.
    static const std::vector<std::string> keywords = {"top", "bottom"};
    return keywords;
}

const std::vector<std::string>& CScrollerDlg::HoriStartKeywords()
{
    static const std::vector<std::string> keywords = {"left", "right"};
    return keywords;
}

CScrollerDlg::CScrollerDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(
          doc, fromWizard, existing, IDS_COMPONENT_SCROLLER,
          {IDC_SC_HYPERLINK, IDC_SC_LINK, IDC_SC_BROWSE, IDC_SC_ALIGN, IDC_SC_FOREGROUND, IDC_SC_BACKGROUND})
{
    m_nWidth = 370;
    m_nHeight = 150;
}

void CScrollerDlg::OnInitDialog()
{
    for (int id : {IDC_SC_X_LABEL, IDC_SC_X_LEFT, IDC_SC_X_RIGHT, IDC_SC_Y_LABEL, IDC_SC_Y_TOP,
                   IDC_SC_Y_BOTTOM, IDC_SC_REMOVE, IDC_SC_REPLACE})
        EnableControl(id, false);
    CComponentDlg::OnInitDialog();
    // Every message the read-back made, also one that no PARAM filled.
    for (auto& message : m_readBack)
        m_messages.push_back(std::move(message));
    // The moved-from entries are null pointers by now; m_messages owns the messages from here on.
    m_readBack.clear();
    // OK needs at least one message. The same test is repeated after every insert, replace and
    // remove.
    EnableControl(IDOK, !m_messages.empty());
    UpdateData(false);
}

std::vector<ColorButtonCaption> CScrollerDlg::ColorCaptions() const
{
    return CrossedColorCaptions(m_controls, IDC_SC_FOREGROUND, "Foreground", m_crFore, IDC_SC_BACKGROUND,
                                "Background", m_crBack);
}

void CScrollerDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    // The rows are rebuilt from m_messages in the same order, so a list index is also an index
    // into the vector. They are filled before the selection is exchanged, which refers to the new
    // rows.
    if (!dx.m_bSaveAndValidate) {
        std::vector<std::string> texts;
        for (const auto& message : m_messages)
            texts.push_back(message->m_strText);
        dx.Items(IDC_SC_LIST, texts);
    }
    dx.ListIndex(IDC_SC_LIST, m_nSelected);
    // Keeps the selection either negative or a valid index; OnSelectMessage relies on this when it
    // uses the value without a check.
    if (m_nSelected >= static_cast<int>(m_messages.size()))
        m_nSelected = -1;
    dx.Text(IDC_SC_TEXT, m_strText);
    dx.Radio(IDC_SC_FONT, m_nFont);
    dx.Radio(IDC_SC_STYLE_NONE, m_nStyle);
    dx.Radio(IDC_SC_X_LEFT, m_nHoriStart);
    dx.Check(IDC_SC_BOLD, m_bBold);
    dx.Check(IDC_SC_ITALIC, m_bItalic);
    dx.Radio(IDC_SC_Y_TOP, m_nVertStart);
    DDX_CheckedInt(dx, IDC_SC_DURATION, m_nDuration, IDS_ENTER_INTEGER);
    // The text, font, style and start fields come before this check, so a duration outside 0 to
    // 10000 still leaves them read for Insert and Replace.
    DDV_CheckedIntRange(dx, m_nDuration, 0, 10000, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_SC_HEIGHT, m_nHeight, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_SC_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
}

std::unique_ptr<ScrollerMessage> CScrollerDlg::MessageFromFields() const
{
    auto message = std::make_unique<ScrollerMessage>();
    // The limit is applied to the stored message only; the text in the edit field stays as typed.
    message->m_strText = CutScrollerText(m_strText);
    message->m_bBold = m_bBold;
    message->m_bItalic = m_bItalic;
    message->m_nFont = m_nFont;
    message->m_crBack = m_crBack;
    message->m_nDuration = m_nDuration;
    message->m_nHoriStart = m_nHoriStart;
    message->m_nVertStart = m_nVertStart;
    message->m_crFore = m_crFore;
    message->m_nStyle = m_nStyle;
    return message;
}

void CScrollerDlg::InsertItem(std::unique_ptr<ScrollerMessage> message)
{
    if (!message)
        return;
    // With a selection the new message goes in front of it, and the index moves on to stay with
    // the same message. With A, B, C and B selected (1), inserting X gives A, X, B, C and index 2.
    // Without a selection the message is appended.
    if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_messages.size())) {
        m_messages.insert(m_messages.begin() + m_nSelected, std::move(message));
        ++m_nSelected;
    } else {
        m_messages.push_back(std::move(message));
    }
}

void CScrollerDlg::ReplaceSelectedItem(std::unique_ptr<ScrollerMessage> message)
{
    if (!message || m_nSelected < 0 || m_nSelected >= static_cast<int>(m_messages.size()))
        return;
    // The assignment frees the old message, so no reference to it may be kept across this call.
    m_messages[m_nSelected] = std::move(message);
    m_nSelected = -1;
}

void CScrollerDlg::DeleteSelectedItem()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_messages.size()))
        return;
    m_messages.erase(m_messages.begin() + m_nSelected);
    // After the erase the old index would name the following message or lie past the end.
    m_nSelected = -1;
}

void CScrollerDlg::EnableXStart(bool enable)
{
    for (int id : {IDC_SC_X_LABEL, IDC_SC_X_LEFT, IDC_SC_X_RIGHT})
        EnableControl(id, enable);
}

void CScrollerDlg::EnableYStart(bool enable)
{
    for (int id : {IDC_SC_Y_LABEL, IDC_SC_Y_TOP, IDC_SC_Y_BOTTOM})
        EnableControl(id, enable);
}

// A starting edge matters only along an axis the text moves on: vertical enables top and bottom,
// horizontal left and right, diagonal both, and none neither.
void CScrollerDlg::EnableStarts()
{
    EnableXStart(m_nStyle == 2 || m_nStyle == 3);
    EnableYStart(m_nStyle == 1 || m_nStyle == 3);
}

void CScrollerDlg::OnSelectMessage()
{
    // Fetches the new list index. It also overwrites the field members from the controls, which
    // does no harm, as they are loaded from the message below.
    UpdateData(true);
    // With nothing selected the fields keep their contents, so they can still serve for a new
    // message.
    if (m_nSelected < 0) {
        EnableControl(IDC_SC_REPLACE, false);
        EnableControl(IDC_SC_REMOVE, false);
        return;
    }
    const ScrollerMessage& message = *m_messages[m_nSelected];
    m_strText = message.m_strText;
    m_bBold = message.m_bBold;
    m_bItalic = message.m_bItalic;
    m_nFont = message.m_nFont;
    m_crBack = message.m_crBack;
    m_crFore = message.m_crFore;
    m_nDuration = message.m_nDuration;
    m_nHoriStart = message.m_nHoriStart;
    m_nVertStart = message.m_nVertStart;
    m_nStyle = message.m_nStyle;
    // Has to follow the loading of m_nStyle, from which it decides.
    EnableStarts();
    EnableControl(IDC_SC_REMOVE, true);
    EnableControl(IDC_SC_REPLACE, true);
    UpdateData(false);
}

int CScrollerDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_SC_STYLE_NONE:
    case IDC_SC_STYLE_VERTICAL:
    case IDC_SC_STYLE_HORIZONTAL:
    case IDC_SC_STYLE_DIAGONAL:
        // Relies on the four radio IDs being consecutive in the order of StyleKeywords, so that
        // the vertical one gives 1.
        m_nStyle = id - IDC_SC_STYLE_NONE;
        EnableStarts();
        return 0;
    case IDC_SC_INSERT:
    case IDC_SC_REPLACE:
        // A failed range check goes on with the values taken so far.
        UpdateData(true);
        if (id == IDC_SC_INSERT)
            InsertItem(MessageFromFields());
        else
            ReplaceSelectedItem(MessageFromFields());
        EnableControl(IDOK, !m_messages.empty());
        // Writes the list again with the changed messages and shows the new selection.
        UpdateData(false);
        return 0;
    case IDC_SC_REMOVE:
        // Reads the selected row first, since DeleteSelectedItem works on m_nSelected.
        UpdateData(true);
        DeleteSelectedItem();
        EnableControl(IDOK, !m_messages.empty());
        UpdateData(false);
        return 0;
    case IDC_SC_LIST:
        OnSelectMessage();
        return 0;
    case IDC_SC_BACKGROUND:
    case IDC_SC_FOREGROUND:
        UpdateData(true);
        return 0;
    case IDOK:
        if (!UpdateData(true))
            return 0;
        // No message: nothing to build.
        if (m_messages.empty())
            return IDCANCEL;
        break;
    default:
        break;
    }
    return CComponentDlg::OnCommand(id);
}

void CScrollerDlg::ReadParam(const std::string& name, const std::string& value)
{
    // The count has to arrive before the numbered parameters, because it creates the messages they
    // fill; AddParams writes it first. Text that is not a number reads as 0 and creates none.
    if (name == "numMsg") {
        const int count = std::atoi(value.c_str());
        m_readBack.clear();
        if (count >= 1 && count <= kMaxMessages)
            for (int i = 0; i < count; ++i)
                m_readBack.push_back(std::make_unique<ScrollerMessage>());
        return;
    }
    static const char* const prefixes[] = {"message",   "duration",  "style",   "font",   "method",
                                           "vertStart", "horiStart", "bgcolor", "fgcolor"};
    for (const char* prefix : prefixes) {
        // A negative index means the name does not belong to this prefix, and the next one is
        // tried.
        const int index = ComponentParamIndex(name, prefix);
        if (index < 0)
            continue;
        // Numbers beyond the announced count are dropped: with numMsg 2 only the indexes 0 and 1
        // are taken.
        if (index >= static_cast<int>(m_readBack.size()))
            return;
        ScrollerMessage& m = *m_readBack[index];
        // As a std::string the prefix is compared by its characters; comparing the plain pointers
        // with literals would not do that.
        const std::string word = prefix;
        if (word == "message")
            m.m_strText = CutScrollerText(value);
        else if (word == "duration")
            m.m_nDuration = std::atoi(value.c_str());
        else if (word == "style")
            ReadComponentStyle(value, m.m_bBold, m.m_bItalic);
        else if (word == "font")
            ReadComponentKeyword(ComponentFontKeywords(), value, m.m_nFont);
        else if (word == "method")
            ReadComponentKeyword(StyleKeywords(), value, m.m_nStyle);
        else if (word == "vertStart")
            ReadComponentKeyword(VertStartKeywords(), value, m.m_nVertStart);
        else if (word == "horiStart")
            ReadComponentKeyword(HoriStartKeywords(), value, m.m_nHoriStart);
        else if (word == "bgcolor")
            ReadColorParam(value, m.m_crBack);
        else
            ReadColorParam(value, m.m_crFore);
        return;
    }
}

bool CScrollerDlg::AddParams()
{
    AddParam("numMsg", std::to_string(m_messages.size()));
    for (size_t i = 0; i < m_messages.size(); ++i) {
        const ScrollerMessage& m = *m_messages[i];
        const std::string n = std::to_string(i);
        AddParam("message" + n, QuotedParam(m.m_strText));
        AddParam("duration" + n, std::to_string(m.m_nDuration));
        AddParam("bgcolor" + n, ColorParam(m.m_crBack));
        AddParam("fgcolor" + n, ColorParam(m.m_crFore));
        AddParam("font" + n, ComponentKeyword(ComponentFontKeywords(), m.m_nFont));
        // Style is the one parameter that may be left out, when its value is empty.
        if (const std::string style = ComponentStyleValue(m.m_bBold, m.m_bItalic); !style.empty())
            AddParam("style" + n, style);
        AddParam("method" + n, ComponentKeyword(StyleKeywords(), m.m_nStyle));
        AddParam("vertStart" + n, ComponentKeyword(VertStartKeywords(), m.m_nVertStart));
        AddParam("horiStart" + n, ComponentKeyword(HoriStartKeywords(), m.m_nHoriStart));
    }
    return true;
}

void CScrollerDlg::DrawItem(CDeviceContext& dc, const CRect& item, int index, bool selected,
                            const ListItemColors& colors, const CPictureSource* arrow) const
{
    // The background is painted before the index check, so a row without a message is still
    // cleared.
    dc.FillRect(item, selected ? colors.highlight : colors.window);
    if (index < 0 || index >= static_cast<int>(m_messages.size()))
        return;
    const ScrollerMessage& m = *m_messages[index];
    // The arrow is optional and drawn at its own size, 3 pixels in from the top left corner.
    if (arrow)
        dc.DrawPicture(*arrow, CRect(item.left + 3, item.top + 3, item.left + 3 + arrow->GetWidth(),
                                     item.top + 3 + arrow->GetHeight()));

    FontSpec font;
    font.pixelHeight = 18;
    font.weight = m.m_bBold ? 700 : 400;
    font.italic = m.m_bItalic != 0;
    // Font 1 is Arial and 2 is Courier; any other number is drawn as Times New Roman.
    font.faceName = m.m_nFont == 1 ? "Arial" : m.m_nFont == 2 ? "Courier" : "Times New Roman";
    const FontSpec oldFont = dc.SelectFont(font);
    // The mask keeps the three colour bytes and drops the highest one.
    const COLORREF oldText = dc.SetTextColor(m.m_crFore & 0x00FFFFFF);
    const COLORREF oldBack = dc.SetBkColor(m.m_crBack & 0x00FFFFFF);
    // Opaque mode makes the message's own background colour show behind its text.
    const BkMode oldMode = dc.SetBkMode(BkMode::Opaque);
    // Measured after the font is selected, since the centring depends on it: a text 80 wide in a
    // row 200 wide starts 60 from the left.
    const CSize text = dc.GetTextExtent(m.m_strText);
    dc.TextOut(CPoint(item.left + (item.Width() - text.cx) / 2, item.top + (item.Height() - text.cy) / 2),
               m.m_strText);
    // The duration is measured and drawn in the context's earlier font, so that font has to be
    // back first.
    dc.SelectFont(oldFont);

    const std::string duration = std::to_string(m.m_nDuration);
    dc.SetTextColor(selected ? colors.highlightText : colors.windowText);
    dc.SetBkColor(selected ? colors.highlight : colors.window);
    const CSize size = dc.GetTextExtent(duration);
    // Subtracting the measured width sets the number flush with the right edge of the row.
    dc.TextOut(CPoint(item.right - size.cx, item.top + (item.Height() - size.cy) / 2), duration);
    // Colours and mode go back to the values saved before the first change, so the next row starts
    // from the same state.
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    dc.SetBkMode(oldMode);
}
