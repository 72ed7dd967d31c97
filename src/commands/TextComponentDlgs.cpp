// The Nervous Text, Clock and Swirl component dialogs.
#include "commands/TextComponentDlgs.h"

#include "commands/ColorPalette.h"
#include "util/StringIds.h"

// Reads the number that follows a prefix: with the prefix "image", "image12" gives 12, while
// "image" alone, "image1x" and "photo1" give -1. Leading zeros are accepted, so "image07" gives 7.
int ComponentParamIndex(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int index = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // The size test comes before the multiplication, so the largest result is 100000 * 10 + 9
        // = 1000009, well inside an int.
        if (name[i] < '0' || name[i] > '9' || index > 100000)
            return -1;
        index = index * 10 + (name[i] - '0');
    }
    return index;
}

const std::string& ComponentKeyword(const std::vector<std::string>& keywords, int index)
{
    // An index out of range, such as -1 for no button chosen, falls back to the first keyword. The
    // list must therefore not be empty, and it must outlive the reference returned.
    return keywords[index >= 0 && index < static_cast<int>(keywords.size()) ? index : 0];
}

std::vector<ColorButtonCaption> CrossedColorCaptions(const DialogControls& controls, int foreId,
                                                     const std::string& foreCaption, COLORREF fore,
                                                     int backId, const std::string& backCaption,
                                                     COLORREF back)
{
    // The control's current text wins over the field, so a colour just picked shows before the
    // next exchange stores it. The field serves only while the control has no text.
    const auto shown = [&controls](int id, COLORREF field) {
        const auto found = controls.text.find(id);
        return found == controls.text.end() ? field : ColorButtonValue(found->second);
    };
    // The colours are crossed on purpose: each button's caption takes the other button's colour,
    // so the pair previews foreground against background.
    return {{foreId, foreCaption, shown(backId, back)}, {backId, backCaption, shown(foreId, fore)}};
}

namespace {

// A number box: whole numbers only, and within minimum to maximum when a
// range is given.
void NumberBox(CDataExchange& dx, int id, int& value)
{
    DDX_CheckedInt(dx, id, value, IDS_ENTER_INTEGER);
}

void NumberBox(CDataExchange& dx, int id, int& value, int minimum, int maximum)
{
    // The message for text that is not a number names no range; only the check after it, which
    // tests the value just stored, does so.
    DDX_CheckedInt(dx, id, value, IDS_ENTER_INTEGER);
    DDV_CheckedIntRange(dx, value, minimum, maximum, IDS_ENTER_INTEGER_RANGE);
}

} // namespace

// --- Nervous Text -----------------------------------------------------------

CNervousTextDlg::CNervousTextDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(
          doc, fromWizard, existing, IDS_COMPONENT_NERVOUS,
          {IDC_NT_HYPERLINK, IDC_NT_LINK, IDC_NT_BROWSE, IDC_NT_ALIGN, IDC_NT_FOREGROUND, IDC_NT_BACKGROUND})
{
    m_nWidth = 400;
    m_nHeight = 70;
}

void CNervousTextDlg::OnInitDialog()
{
    // The base goes first, so that the two lines below judge the fields as it leaves them.
    CComponentDlg::OnInitDialog();
    EnableControl(IDC_NT_BACKGROUND, m_bBackground != 0);
    EnableControl(IDOK, !m_strText.empty());
}

void CNervousTextDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    dx.Text(IDC_NT_TEXT, m_strText);
    dx.Check(IDC_NT_BACKGROUND_ON, m_bBackground);
    NumberBox(dx, IDC_NT_WIDTH, m_nWidth);
    NumberBox(dx, IDC_NT_HEIGHT, m_nHeight);
    dx.Check(IDC_NT_ITALIC, m_bItalic);
    dx.Check(IDC_NT_BOLD, m_bBold);
    // Size and font are held as button positions, which AddParams uses as indexes into the keyword
    // lists. The buttons and the lists must therefore keep the same order.
    dx.Radio(IDC_NT_SIZE, m_nSize);
    dx.Radio(IDC_NT_FONT, m_nFont);
}

int CNervousTextDlg::OnCommand(int id)
{
    if (id == IDC_NT_TEXT) {
        // Only the text: a number box half typed prompts nothing while typing.
        m_strText = m_controls.text[IDC_NT_TEXT];
        EnableControl(IDOK, !m_strText.empty());
        return 0;
    }
    // The switch only enables or disables the colour button; the stored background colour is kept
    // either way.
    if (id == IDC_NT_BACKGROUND_ON) {
        UpdateData(true);
        EnableControl(IDC_NT_BACKGROUND, m_bBackground != 0);
        return 0;
    }
    return CComponentDlg::OnCommand(id);
}

// The counterpart of AddParams: both must use the same names. The comparison is case sensitive,
// and a name not listed here is ignored.
void CNervousTextDlg::ReadParam(const std::string& name, const std::string& value)
{
    if (name == "text")
        m_strText = value;
    else if (name == "style")
        ReadComponentStyle(value, m_bBold, m_bItalic);
    else if (name == "font")
        ReadComponentKeyword(ComponentFontKeywords(), value, m_nFont);
    else if (name == "size")
        ReadComponentKeyword(ComponentSizeKeywords(), value, m_nSize);
    else if (name == "bgcolor")
        ReadColorParam(value, m_crBack);
    else if (name == "fgcolor")
        ReadColorParam(value, m_crFore);
}

bool CNervousTextDlg::AddParams()
{
    // Text and style are left out when empty, while the colours, size and font are written each
    // time.
    if (!m_strText.empty())
        AddParam("text", QuotedParam(m_strText));
    if (const std::string style = ComponentStyleValue(m_bBold, m_bItalic); !style.empty())
        AddParam("style", style);
    AddParam("fgcolor", ColorParam(m_crFore));
    // Written also when the background switch is off.
    AddParam("bgcolor", ColorParam(m_crBack));
    AddParam("size", ComponentKeyword(ComponentSizeKeywords(), m_nSize));
    AddParam("font", ComponentKeyword(ComponentFontKeywords(), m_nFont));
    return true;
}

// --- Clock -------------------------------------------------------------------

CClockDlg::CClockDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(
          doc, fromWizard, existing, IDS_COMPONENT_CLOCK,
          {IDC_CK_HYPERLINK, IDC_CK_LINK, IDC_CK_BROWSE, IDC_CK_ALIGN, IDC_CK_FOREGROUND, IDC_CK_BACKGROUND})
{
    m_nWidth = 400;
    m_nHeight = 100;
}

std::vector<ColorButtonCaption> CClockDlg::ColorCaptions() const
{
    return CrossedColorCaptions(m_controls, IDC_CK_FOREGROUND, "Foreground Color", m_crFore,
                                IDC_CK_BACKGROUND, "Background Color", m_crBack);
}

void CClockDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    dx.Check(IDC_CK_BOLD, m_bBold);
    dx.Check(IDC_CK_ITALIC, m_bItalic);
    dx.Check(IDC_CK_SECONDS, m_bSeconds);
    dx.Radio(IDC_CK_FONT, m_nFont);
    dx.Radio(IDC_CK_SIZE, m_nSize);
    // Unlike the Nervous Text boxes, these have limits, and 0 is accepted as a size.
    NumberBox(dx, IDC_CK_HEIGHT, m_nHeight, 0, 500);
    NumberBox(dx, IDC_CK_WIDTH, m_nWidth, 0, 500);
}

void CClockDlg::ReadParam(const std::string& name, const std::string& value)
{
    if (name == "style")
        ReadComponentStyle(value, m_bBold, m_bItalic);
    else if (name == "seconds")
        m_bSeconds = value == "true" ? 1 : 0;
    else if (name == "font")
        ReadComponentKeyword(ComponentFontKeywords(), value, m_nFont);
    else if (name == "size")
        ReadComponentKeyword(ComponentSizeKeywords(), value, m_nSize);
    else if (name == "bgcolor")
        ReadColorParam(value, m_crBack);
    else if (name == "fgcolor")
        ReadColorParam(value, m_crFore);
}

bool CClockDlg::AddParams()
{
    if (const std::string style = ComponentStyleValue(m_bBold, m_bItalic); !style.empty())
        AddParam("style", style);
    if (m_bSeconds)
        AddParam("seconds", "true");
    AddParam("font", ComponentKeyword(ComponentFontKeywords(), m_nFont));
    AddParam("size", ComponentKeyword(ComponentSizeKeywords(), m_nSize));
    AddParam("bgcolor", ColorParam(m_crBack));
    AddParam("fgcolor", ColorParam(m_crFore));
    return true;
}

// --- Swirl -------------------------------------------------------------------

const std::vector<std::string>& CSwirlDlg::SwirlKeywords()
{
    // Each button writes its own rotation: Hue, Red, Blue, Green, Gray, User.
    static const std::vector<std::string> keywords = {"Hue", "Red", "Blue", "Green", "Gray", "User"};
    // The position in this list is the radio button's index, and ReadParam relies on "User" being
    // number 5. The list is static, so references into it stay valid after the call.
    return keywords;
}

CSwirlDlg::CSwirlDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(
          doc, fromWizard, existing, IDS_COMPONENT_SWIRL,
          {IDC_SW_HYPERLINK, IDC_SW_LINK, IDC_SW_BROWSE, IDC_SW_ALIGN, IDC_SW_STARTING, IDC_SW_BACKGROUND})
{
    m_nWidth = 400;
    m_nHeight = 100;
}

void CSwirlDlg::OnInitDialog()
{
    CComponentDlg::OnInitDialog();
    // OK is available only while there is text; OnCommand repeats this test each time the text
    // changes.
    EnableControl(IDOK, !m_strText.empty());
}

void CSwirlDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    dx.Text(IDC_SW_TEXT, m_strText);
    dx.Radio(IDC_SW_STYLE, m_nStyle);
    dx.Radio(IDC_SW_SIZE, m_nSize);
    // The two limits differ: a swirl may be 1000 wide but only 500 high.
    NumberBox(dx, IDC_SW_HEIGHT, m_nHeight, 0, 500);
    NumberBox(dx, IDC_SW_WIDTH, m_nWidth, 0, 1000);
    dx.Check(IDC_SW_BOLD, m_bBold);
    dx.Check(IDC_SW_ITALIC, m_bItalic);
    dx.Radio(IDC_SW_FONT, m_nFont);
}

int CSwirlDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_SW_TEXT:
        // Copies just the text instead of running a full exchange, so a half-typed number box
        // raises no prompt.
        m_strText = m_controls.text[IDC_SW_TEXT];
        EnableControl(IDOK, !m_strText.empty());
        return 0;
    case IDC_SW_STYLE:
    case IDC_SW_STYLE_RED:
    case IDC_SW_STYLE_BLUE:
    case IDC_SW_STYLE_GREEN:
    case IDC_SW_STYLE_GRAY:
        // Only the flag changes here; m_nStyle follows when the next exchange reads the radio
        // group.
        m_bUserRotation = 0;
        return 0;
    case IDC_SW_STYLE_USER:
        m_bUserRotation = 1;
        return 0;
    default:
        break;
    }
    return CComponentDlg::OnCommand(id);
}

void CSwirlDlg::ReadParam(const std::string& name, const std::string& value)
{
    if (name == "text") {
        m_strText = value;
    } else if (name == "style") {
        ReadComponentStyle(value, m_bBold, m_bItalic);
    } else if (name == "font") {
        ReadComponentKeyword(ComponentFontKeywords(), value, m_nFont);
    } else if (name == "size") {
        ReadComponentKeyword(ComponentSizeKeywords(), value, m_nSize);
    } else if (name == "swirl") {
        // The style index has to be read first, because the flag below is derived from it: "User"
        // gives 5 and sets it, "Red" gives 1 and clears it.
        ReadComponentKeyword(SwirlKeywords(), value, m_nStyle);
        // "User" shows its starting colour.
        m_bUserRotation = m_nStyle == 5 ? 1 : 0;
    } else if (name == "bgcolor") {
        ReadColorParam(value, m_crBack);
    } else if (name == "swcolor") {
        // The fore colour field holds the swirl's starting colour here, so it travels as "swcolor"
        // rather than "fgcolor".
        ReadColorParam(value, m_crFore);
    }
}

bool CSwirlDlg::AddParams()
{
    // Written without a test for empty text, unlike in Nervous Text; OnInitDialog and OnCommand
    // disable OK while the text is empty.
    AddParam("text", QuotedParam(m_strText));
    if (const std::string style = ComponentStyleValue(m_bBold, m_bItalic); !style.empty())
        AddParam("style", style);
    // The starting colour is written for every rotation, not only for "User", so it is still there
    // if the user switches to that one later.
    AddParam("swcolor", ColorParam(m_crFore));
    AddParam("bgcolor", ColorParam(m_crBack));
    AddParam("size", ComponentKeyword(ComponentSizeKeywords(), m_nSize));
    AddParam("font", ComponentKeyword(ComponentFontKeywords(), m_nFont));
    AddParam("swirl", ComponentKeyword(SwirlKeywords(), m_nStyle));
    return true;
}
