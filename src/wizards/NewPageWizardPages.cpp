// The New Page Wizard's pages.
#include "wizards/NewPageWizardPages.h"

#include <cctype>
#include <fstream>
#include <memory>

#include "commands/ColorPalette.h"
#include "commands/ComponentDlg.h"
#include "commands/RudFontDialog.h"
#include "elements/ObjectElements.h"
#include "model/RazoruDoc.h"
#include "platform/FileNamePrompt.h"
#include "platform/StringTable.h"
#include "text/ThemeFile.h"
#include "util/CommandIds.h"
#include "util/ControlIds.h"
#include "util/StringIds.h"
#include "wizards/NewPageWizard.h"

namespace {

// Strips blanks, tabs and line ends from both ends and keeps those inside. Text with nothing else
// in it gives an empty string.
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // This test must come before the substr, which throws when its start position is npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Changes ASCII letters only. Bytes from 0x80 up stay as they are, so a multi-byte character in a
// title is not broken up. The casts to unsigned char are needed because toupper and tolower have
// no defined result for a negative char.
std::string Cased(std::string text, bool upper)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Lines of a text, each up to its line feed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "A\nB\n" gives "A" and "B": after the last line feed, start equals the size and nothing more
    // is added. An empty line in the middle is kept as an empty entry, and an empty text gives no
    // lines.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Moves the five colours to or from their buttons, in the direction dx asks for. The ids must come
// in the order background, text, link, active link, visited link; a swapped pair would swap the
// two colours without an error.
void ExchangeColors(CDataExchange& dx, const int (&ids)[5], PageColors& colors)
{
    DDX_ColorButton(dx, ids[0], colors.background);
    DDX_ColorButton(dx, ids[1], colors.text);
    DDX_ColorButton(dx, ids[2], colors.link);
    DDX_ColorButton(dx, ids[3], colors.activeLink);
    DDX_ColorButton(dx, ids[4], colors.visitedLink);
}

// The component command of each entry of step 2's applet list after the
// first.
constexpr int kAppletCommands[] = {
    ID_COMPONENT_ANIMATION,     ID_COMPONENT_AUDIO_PLAYER, ID_COMPONENT_CLOCK,     ID_COMPONENT_NERVOUS_TEXT,
    ID_COMPONENT_SCROLLER_TEXT, ID_COMPONENT_SWIRL_TEXT,   ID_COMPONENT_WORD_WHEEL};

} // namespace

// "My Web Page" with no author gives "My Web Page, My Web, Web Page, My, Web, Page, MY, WEB, PAGE,
// my, web, page". The items are built by cutting copies of the trimmed title at blanks, so the
// order is fixed: whole title, prefixes, suffixes, words in three casings, author.
std::string TitleKeywords(const std::string& title, const std::string& author)
{
    const std::string t = Trimmed(title);
    std::string list = t;
    const auto add = [&list](const std::string& item) { list += ", " + item; };
    // Prefixes, cut at the last blank.
    for (std::string rest = t;;) {
        const size_t blank = rest.rfind(' ');
        if (blank == std::string::npos)
            break;
        rest.erase(blank);
        // A prefix of one word ends the loop without being added, since the passes below list the
        // single words. For "My Web Page" only "My Web" is added here.
        if (rest.find(' ') == std::string::npos)
            break;
        add(rest);
    }
    // Suffixes, cut after the first blank.
    for (std::string rest = t;;) {
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos)
            break;
        rest.erase(0, blank + 1);
        // The same rule as for prefixes: "Web Page" is added, while "Page" ends the loop and is
        // left to the word passes.
        if (rest.find(' ') == std::string::npos)
            break;
        add(rest);
    }
    // The words as typed, upper-cased and lower-cased; a one-word title is
    // not repeated as typed.
    const bool oneWord = t.find(' ') == std::string::npos;
    const std::string passes[3] = {t, Cased(t, true), Cased(t, false)};
    for (int pass = 0; pass < 3; ++pass) {
        std::string rest = passes[pass];
        // Adds each word that has a blank after it. The last word has none, so it is what remains
        // in rest after the loop and is added separately.
        for (size_t blank = rest.find(' '); blank != std::string::npos; blank = rest.find(' ')) {
            add(rest.substr(0, blank));
            rest.erase(0, blank + 1);
        }
        // A title of one word is already the first item of the list, so the as-typed pass skips
        // it: "Home" gives "Home, HOME, home".
        if (!(pass == 0 && oneWord))
            add(rest);
    }
    if (!author.empty())
        add(author);
    return list;
}

// The cast is unchecked, so these pages may only be put in a CRazoruWizSheet. The pages reach the
// setup and each other's values through it.
CRazoruWizSheet& CRazoruWizPage::Sheet() const
{
    return static_cast<CRazoruWizSheet&>(*GetSheet());
}

// --- Step 1 -------------------------------------------------------------

namespace {
// Same order as the parameter list of ExchangeColors: the active link stands before the visited
// link.
constexpr int kPage1Colors[5] = {CRazoruWizPage1::IDC_BACKGROUND, CRazoruWizPage1::IDC_TEXT,
                                 CRazoruWizPage1::IDC_LINK, CRazoruWizPage1::IDC_ACTIVE_LINK,
                                 CRazoruWizPage1::IDC_VISITED_LINK};
} // namespace

std::vector<int> CRazoruWizPage1::GetControlIds() const
{
    return {IDC_TITLE,
            IDC_BACKGROUND,
            IDC_TEXT,
            IDC_LINK,
            IDC_ACTIVE_LINK,
            IDC_VISITED_LINK,
            IDC_DEFAULT_FONT,
            IDC_SELECT_FONT,
            IDC_SAMPLE,
            IDC_TIP,
            IDC_TIP_OF_DAY_SHOW_AT_STARTUP};
}

std::string CRazoruWizPage1::SampleText() const
{
    return m_strFace + "   " + m_strSize;
}

// The colours start from the setup. They have to be in m_colors before UpdateData(false), which
// copies the members to the controls.
void CRazoruWizPage1::OnInitDialog()
{
    m_colors = Sheet().Setup().colors;
    m_controls.text[IDC_TIP] = "\r\nTip:\r\nPage title is the string shown in window caption bar.\r\nUsing "
                               "default font allows viewers to see your page with their preferred font.";
    UpdateData(false);
}

// Runs in both directions: saving fills the members from the controls, loading does the reverse.
// The sample button is only written, never read back, because its text is derived from the font
// members.
void CRazoruWizPage1::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_TITLE, m_strTitle);
    ExchangeColors(dx, kPage1Colors, m_colors);
    dx.Radio(IDC_DEFAULT_FONT, m_nCustomFont);
    dx.Check(IDC_TIP_OF_DAY_SHOW_AT_STARTUP, m_bShowAtStartup);
    // The parts are separated by tabs, and the last holds the bold and italic digits. Arial in
    // size 4, bold but not italic, gives "Arial   4", a tab, "Arial", a tab and "10". With the
    // default font the button shows "&Browse..." and is disabled.
    if (!dx.m_bSaveAndValidate) {
        // The sample: its text, then the font it is shown in.
        dx.m_controls.text[IDC_SAMPLE] = m_nCustomFont ? SampleText() + "\t" + m_strFace + "\t" +
                                                             (m_bBold ? "1" : "0") + (m_bItalic ? "1" : "0")
                                                       : std::string("&Browse...");
        EnableControl(IDC_SAMPLE, m_nCustomFont != 0);
    }
}

// Next is available only while the title is not empty. The test reads the control's own text,
// because a keystroke in the title does not run UpdateData and m_strTitle may lag behind; the
// member serves only while the control has no text entry.
void CRazoruWizPage1::UpdateButtons()
{
    const auto title = m_controls.text.find(IDC_TITLE);
    const bool empty = title == m_controls.text.end() ? m_strTitle.empty() : title->second.empty();
    SetWizardButtons(empty ? 0u : unsigned(kWizardNext));
}

void CRazoruWizPage1::OnSetActive()
{
    UpdateButtons();
}

int CRazoruWizPage1::OnCommand(int id)
{
    switch (id) {
    case IDC_TITLE:
        UpdateButtons();
        break;
    case IDC_DEFAULT_FONT:
    case IDC_SELECT_FONT:
        // Saves the title and colours entered so far, which UpdateData(false) below would
        // otherwise overwrite with older member values. The radio's value is then set from the
        // command id.
        UpdateData(true);
        m_nCustomFont = id == IDC_SELECT_FONT ? 1 : 0;
        if (m_nCustomFont)
            ChooseFont();
        UpdateData(false);
        break;
    case IDC_SAMPLE:
        UpdateData(true);
        ChooseFont();
        UpdateData(false);
        break;
    default:
        break;
    }
    return 0;
}

// Shared by the "select font" radio and the sample button. On OK all four font members are
// replaced together. On Cancel the earlier choice stays, and so does the custom font setting; the
// page does not return to the default font.
void CRazoruWizPage1::ChooseFont()
{
    m_nCustomFont = 1;
    const NewPageWizardSetup& setup = Sheet().Setup();
    // The size is empty until a dialog has been accepted, and atoi would turn that into 0, so the
    // setup's default size is used instead.
    const int size = m_strSize.empty() ? setup.defaultFontSize : std::atoi(m_strSize.c_str());
    // The face chosen before, else the standard text font.
    CRudFontDialog dialog(m_strFace.empty() ? setup.standardFontName : m_strFace, size, m_bBold != 0,
                          m_bItalic != 0);
    if (dialog.DoModal() == IDOK) {
        m_strSize = std::to_string(dialog.m_nSize);
        m_strFace = dialog.m_strFace;
        m_bBold = dialog.m_bBold ? 1 : 0;
        // After a cancelled first dialog the face is still empty. The standard font is then filled
        // in, so that a custom font always has a face name to show.
        m_bItalic = dialog.m_bItalic ? 1 : 0;
    } else if (m_strFace.empty()) {
        m_strFace = setup.standardFontName;
    }
}

// --- Step 2 -------------------------------------------------------------

std::vector<int> CRazoruWizPage2::GetControlIds() const
{
    return {IDC_HEADING_KIND,
            IDC_HEADING_APPLET,
            IDC_HEADING_IMAGE_KIND,
            IDC_APPLETS,
            IDC_SETUP,
            IDC_BROWSE_HEADING,
            IDC_HEADING_TEXT,
            IDC_HEADING_IMAGE,
            IDC_BACKGROUND_ON,
            IDC_BACKGROUND_IMAGE,
            IDC_BROWSE_BACKGROUND,
            IDC_PREVIEW,
            IDC_TIP};
}

// Any kind other than 1 or 2 counts as plain text and gives H1.
int CRazoruWizPage2::HeadingTag() const
{
    return m_nHeadingKind == 1 ? TAG_APPLET : m_nHeadingKind == 2 ? TAG_IMG : TAG_H1;
}

void CRazoruWizPage2::OnInitDialog()
{
    // Entry 0 is the prompt, and entries 1 to 7 must follow the order of kAppletCommands, because
    // RunSetup uses the index less one. The clock is entry 3 and so command 2 of that table. A
    // title that can't be loaded becomes an empty entry, so the later ones don't move.
    std::vector<std::string> applets = {LoadStringOr(IDS_SELECT_APPLETS, "Select applets")};
    for (const unsigned id : {unsigned(IDS_COMPONENT_ANIMATION_TITLE), unsigned(IDS_COMPONENT_AUDIO_TITLE),
                              unsigned(IDS_STATUS_BAR_CLOCK), unsigned(IDS_COMPONENT_NERVOUS_TITLE),
                              unsigned(IDS_COMPONENT_SCROLLER_TITLE), unsigned(IDS_COMPONENT_SWIRL_TITLE),
                              unsigned(IDS_COMPONENT_WORD_WHEEL_TITLE)})
        applets.push_back(LoadStringOr(id, ""));
    m_controls.items[IDC_APPLETS] = applets;
    m_controls.text[IDC_TIP] =
        "Tip:\r\nSet the heading either using plain text, a sample applet or image file.";
    m_crPreview = Sheet().m_page1.m_colors.background;
    UpdateData(false);
    ApplyKind();
}

void CRazoruWizPage2::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_HEADING_KIND, m_nHeadingKind);
    dx.Text(IDC_HEADING_TEXT, m_strHeadingText);
    dx.Text(IDC_HEADING_IMAGE, m_strHeadingImage);
    const std::vector<std::string>& applets = dx.m_controls.items[IDC_APPLETS];
    // The list is matched by its text, not by position. If no entry matches, m_nApplet keeps its
    // value.
    if (dx.m_bSaveAndValidate) {
        const std::string chosen = dx.m_controls.text[IDC_APPLETS];
        for (size_t i = 0; i < applets.size(); ++i)
            if (applets[i] == chosen)
                m_nApplet = static_cast<int>(i);
    } else if (m_nApplet >= 0 && static_cast<size_t>(m_nApplet) < applets.size()) {
        dx.m_controls.text[IDC_APPLETS] = applets[static_cast<size_t>(m_nApplet)];
    }
    dx.Check(IDC_BACKGROUND_ON, m_bBackground);
    dx.Text(IDC_BACKGROUND_IMAGE, m_strBackgroundImage);
    // The preview gets the background colour, a tab and the picture's path. The path is left out
    // while the background picture is switched off, though m_strBackgroundImage still keeps it.
    if (!dx.m_bSaveAndValidate)
        dx.m_controls.text[IDC_PREVIEW] =
            ColorButtonText(m_crPreview) + "\t" + (m_bBackground ? m_strBackgroundImage : std::string());
}

// Enables just the controls that belong to the chosen heading kind and background setting. It
// reads the members, so call it after they are up to date. Setup also needs a real applet, not the
// prompt at entry 0.
void CRazoruWizPage2::ApplyKind()
{
    EnableControl(IDC_HEADING_TEXT, m_nHeadingKind == 0);
    EnableControl(IDC_APPLETS, m_nHeadingKind == 1);
    EnableControl(IDC_SETUP, m_nHeadingKind == 1 && m_nApplet > 0);
    EnableControl(IDC_HEADING_IMAGE, m_nHeadingKind == 2);
    EnableControl(IDC_BROWSE_HEADING, m_nHeadingKind == 2);
    EnableControl(IDC_BACKGROUND_IMAGE, m_bBackground != 0);
    EnableControl(IDC_BROWSE_BACKGROUND, m_bBackground != 0);
}

void CRazoruWizPage2::OnSetActive()
{
    // Reads the controls first, so that a heading typed earlier isn't taken for empty and replaced
    // by the title.
    UpdateData(true);
    // The title is offered only for an empty heading. Once filled in, the heading no longer
    // follows later changes of the title on step 1.
    if (m_strHeadingText.empty())
        m_strHeadingText = Sheet().m_page1.m_strTitle;
    // Refreshed on each visit, since the user may have gone back and changed the background colour
    // on step 1.
    m_crPreview = Sheet().m_page1.m_colors.background;
    UpdateData(false);
    ApplyKind();
    if (m_nHeadingKind == 0)
        m_controls.focus = IDC_HEADING_TEXT;
    else if (m_nHeadingKind == 2)
        m_controls.focus = IDC_HEADING_IMAGE;
    SetWizardButtons(kWizardBack | kWizardNext);
}

// Runs both when an applet is picked from the list and when Setup is pressed. The result goes to
// m_applet, apart from the list index m_nApplet.
void CRazoruWizPage2::RunSetup()
{
    // Entry 0 is the prompt and has no dialog. The bounds also keep the index into the seven
    // commands valid.
    if (m_nApplet < 1 || m_nApplet > 7)
        return;
    // The dialog works on a temporary document. It is declared before the dialog so that it is
    // destroyed after it, and the applet's values are copied out as strings before both go away.
    CRazoruDoc scratch;
    std::unique_ptr<CComponentDlg> dialog =
        MakeComponentDlg(kAppletCommands[m_nApplet - 1], &scratch, 0, nullptr);
    if (!dialog)
        return;
    // OK without a resulting element is handled like Cancel.
    if (dialog->DoModal() == IDOK && dialog->GetResult()) {
        const CAppletElement& applet = *dialog->GetResult();
        HeadingApplet made;
        made.code = applet.m_strCode.str();
        made.name = applet.GetName();
        made.width = applet.m_strWidth.str();
        made.height = applet.m_strHeight.str();
        made.params = dialog->ResultParams();
        // The applet is stored only when complete, and replaces the one made before.
        m_applet = std::move(made);
    } else {
        // Cancel: the list goes back to "Select applets"; an applet made
        // before stays.
        m_nApplet = 0;
    }
}

int CRazoruWizPage2::OnCommand(int id)
{
    // Brings typed text and the list choice into the members before the command acts on them. The
    // radio cases then set the kind from the id, and UpdateData(false) at the end shows the
    // result.
    UpdateData(true);
    switch (id) {
    case IDC_HEADING_KIND:
        m_nHeadingKind = 0;
        break;
    case IDC_HEADING_APPLET:
        m_nHeadingKind = 1;
        break;
    case IDC_HEADING_IMAGE_KIND:
        m_nHeadingKind = 2;
        break;
    case IDC_APPLETS:
    case IDC_SETUP:
        RunSetup();
        break;
    case IDC_BROWSE_BACKGROUND:
    case IDC_BROWSE_HEADING: {
        FileNameRequest request;
        request.title = LoadStringOr(IDS_OPEN_TITLE, "Open");
        request.filterId = FILE_KIND_PICTURE;
        request.openDialog = true;
        std::string path;
        // The path is replaced only when the prompt reports a choice; otherwise the old one stays.
        if (GetFileNamePrompt().PromptForFileName(request, path))
            (id == IDC_BROWSE_BACKGROUND ? m_strBackgroundImage : m_strHeadingImage) = path;
        break;
    }
    // The background check box needs no case of its own: UpdateData has read it, and ApplyKind
    // below enables or disables its path and browse button.
    default:
        break;
    }
    UpdateData(false);
    ApplyKind();
    return 0;
}

// --- Step 3 -------------------------------------------------------------

void CRazoruWizPage3::OnInitDialog()
{
    std::vector<std::string> names;
    // The list index is the style number, so a name that can't be loaded is still added as an
    // empty entry to keep the rest in place.
    for (int style = 0; style <= 8; ++style)
        names.push_back(LoadStringOr(IDS_FRAME_STYLE_NAMES + static_cast<unsigned>(style), ""));
    m_controls.items[IDC_STYLES] = names;
    m_nStyle = 0;
    UpdateData(false);
}

void CRazoruWizPage3::DoDataExchange(CDataExchange& dx)
{
    dx.ListIndex(IDC_STYLES, m_nStyle);
    // A missing or out-of-range selection falls back to style 0, no frames. This must happen
    // before m_nStyle is added to the description's string id below.
    if (m_nStyle < 0 || m_nStyle > 8)
        m_nStyle = 0;
    if (!dx.m_bSaveAndValidate) {
        m_strDescription = LoadStringOr(IDS_FRAME_STYLE_DESCRIPTIONS + static_cast<unsigned>(m_nStyle), "");
        dx.m_controls.text[IDC_DESCRIPTION] = m_strDescription;
        dx.m_controls.text[IDC_PREVIEW] = std::to_string(m_nStyle);
    }
}

void CRazoruWizPage3::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardNext);
}

int CRazoruWizPage3::OnCommand(int id)
{
    if (id == IDC_STYLES) {
        // The first call reads the new selection; the second writes the description and preview
        // that go with it.
        UpdateData(true);
        UpdateData(false);
    }
    return 0;
}

int CRazoruWizPage3::OnWizardNext()
{
    // The choice of the next page depends on m_nStyle, so the current selection is read first.
    UpdateData(true);
    return m_nStyle == 0 ? int(CRazoruWizPage4::IDD) : int(CRazoruWizPage5::IDD);
}

// --- Step 4, theme ------------------------------------------------------

void CRazoruWizPage4::OnInitDialog()
{
    const ThemeFolders folders = RunThemeFolders();
    const std::string file = ThemeFileToRead(folders);
    m_themes.clear();
    m_nTheme = -1;
    // The list is filled only if the theme file can be opened. Otherwise it stays empty and
    // m_nTheme stays -1, which ChosenTheme turns into an empty name.
    if (!file.empty() && std::ifstream(file).is_open()) {
        m_themes.push_back(LoadStringOr(IDS_THEME_BLANK, "Blank"));
        for (const std::string& name : ListThemeNames(folders))
            m_themes.push_back(name);
        m_nTheme = 0;
    }
    m_controls.items[IDC_THEMES] = m_themes;
    UpdateData(false);
}

void CRazoruWizPage4::DoDataExchange(CDataExchange& dx)
{
    dx.ListIndex(IDC_THEMES, m_nTheme);
    if (!dx.m_bSaveAndValidate)
        dx.m_controls.text[IDC_PREVIEW] = ChosenTheme();
}

std::string CRazoruWizPage4::ChosenTheme() const
{
    // Covers -1 (no choice), 0 ("Blank") and an index past the end. With the list "Blank", "Sky",
    // index 1 gives "Sky" and index 0 an empty name.
    if (m_nTheme <= 0 || static_cast<size_t>(m_nTheme) >= m_themes.size())
        return {};
    return m_themes[static_cast<size_t>(m_nTheme)];
}

void CRazoruWizPage4::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardNext);
}

int CRazoruWizPage4::OnCommand(int id)
{
    if (id == IDC_THEMES) {
        UpdateData(true);
        UpdateData(false);
    }
    return 0;
}

int CRazoruWizPage4::OnWizardNext()
{
    return Sheet().m_page3.m_nStyle != 0 ? int(CRazoruWizPage5::IDD) : int(CRazoruWizPage6::IDD);
}

// --- Step 4, frames -----------------------------------------------------

namespace {
constexpr int kPage5Colors[5] = {CRazoruWizPage5::IDC_BACKGROUND, CRazoruWizPage5::IDC_TEXT,
                                 CRazoruWizPage5::IDC_LINK, CRazoruWizPage5::IDC_ACTIVE_LINK,
                                 CRazoruWizPage5::IDC_VISITED_LINK};
} // namespace

std::vector<int> CRazoruWizPage5::GetControlIds() const
{
    return {IDC_FRAMES, IDC_KIND,        IDC_KIND_CURRENT, IDC_KIND_COLORS, IDC_KIND_FILE,
            IDC_FILE,   IDC_BROWSE,      IDC_COLORS_GROUP, IDC_BACKGROUND,  IDC_TEXT,
            IDC_LINK,   IDC_ACTIVE_LINK, IDC_VISITED_LINK, IDC_PICTURE};
}

// The kind, file and colours exchanged here are those of the one frame shown. They reach
// m_settings only through StoreShown.
void CRazoruWizPage5::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_FRAMES, m_names);
    dx.ListIndex(IDC_FRAMES, m_nShown);
    dx.Radio(IDC_KIND, m_nKind);
    dx.Text(IDC_FILE, m_strFile);
    ExchangeColors(dx, kPage5Colors, m_colors);
    // The picture gets the style number, a tab and the shown frame's index, such as "3", a tab and
    // "1" for the second frame of style 3.
    if (!dx.m_bSaveAndValidate)
        dx.m_controls.text[IDC_PICTURE] = std::to_string(m_nBuiltFor) + "\t" + std::to_string(m_nShown);
}

// The colour controls are usable only for kind 2, and the file controls only for kind 3.
void CRazoruWizPage5::ApplyKindRule(int kind)
{
    for (const int id : kPage5Colors)
        EnableControl(id, kind == 2);
    EnableControl(IDC_COLORS_GROUP, kind == 2);
    EnableControl(IDC_FILE, kind == 3);
    EnableControl(IDC_BROWSE, kind == 3);
}

// Copies the shown frame's record to the working members and the controls. Unsaved edits in those
// members are lost, so StoreShown has to run first when the frame changes.
void CRazoruWizPage5::ShowRecord()
{
    if (m_nShown < 0 || static_cast<size_t>(m_nShown) >= m_settings.size())
        return;
    const SubFrameSetting& record = m_settings[static_cast<size_t>(m_nShown)];
    m_nKind = record.kind;
    m_strFile = record.file;
    m_colors = record.colors;
    UpdateData(false);
    ApplyKindRule(m_nKind);
}

void CRazoruWizPage5::StoreShown()
{
    if (m_nShown < 0 || static_cast<size_t>(m_nShown) >= m_settings.size())
        return;
    SubFrameSetting& record = m_settings[static_cast<size_t>(m_nShown)];
    record.kind = m_nKind;
    record.file = m_strFile;
    record.colors = m_colors;
}

void CRazoruWizPage5::OnSetActive()
{
    const int style = Sheet().m_page3.m_nStyle;
    // The frame list is rebuilt only when the style differs from the one it was built for, so a
    // return with the same style keeps the user's settings. A new style discards them. The
    // starting value -1 matches no style and forces the first build.
    if (style != m_nBuiltFor) {
        m_nBuiltFor = style;
        m_names = Lines(LoadStringOr(IDS_SUB_FRAME_NAMES + static_cast<unsigned>(style), ""));
        SubFrameSetting defaults;
        defaults.colors = Sheet().Setup().colors;
        // One record per name, so that an index in the list is also an index in m_settings. Each
        // starts with kind 1 and the setup's colours.
        m_settings.assign(m_names.size(), defaults);
        m_nShown = 0;
        UpdateData(false);
    }
    ShowRecord();
    SetWizardButtons(kWizardBack | kWizardNext);
}

int CRazoruWizPage5::OnCommand(int id)
{
    // Remembers the frame the controls still describe, because UpdateData may move m_nShown to a
    // newly selected one.
    const int shown = m_nShown;
    UpdateData(true);
    switch (id) {
    case IDC_FRAMES: {
        const int chosen = m_nShown;
        // The kind, file and colours just read belong to the frame shown before, so the old index
        // is put back while they are stored. Going from frame 0 to frame 2 stores into record 0,
        // then loads record 2. Without this, frame 2 would take over the settings of frame 0.
        m_nShown = shown;
        StoreShown();
        m_nShown = chosen;
        ShowRecord();
        break;
    }
    case IDC_KIND:
    case IDC_KIND_CURRENT:
    case IDC_KIND_COLORS:
    case IDC_KIND_FILE:
        // The four radio ids are consecutive, so the distance from the first is the kind: 1689 -
        // 1687 = 2, the frame's own colours.
        m_nKind = id - IDC_KIND;
        UpdateData(false);
        ApplyKindRule(m_nKind);
        break;
    case IDC_BROWSE: {
        FileNameRequest request;
        request.filterId = FILE_KIND_PAGE;
        request.openDialog = true;
        std::string path;
        if (GetFileNamePrompt().PromptForFileName(request, path)) {
            m_strFile = path;
            UpdateData(false);
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

int CRazoruWizPage5::OnWizardNext()
{
    UpdateData(true);
    // Other frames were stored when the selection left them; the one still shown has to be stored
    // here or its last edits would be lost.
    StoreShown();
    return 0;
}

int CRazoruWizPage5::OnWizardBack()
{
    // What the user set on the frame shown is kept for a return.
    UpdateData(true);
    StoreShown();
    return CRazoruWizPage3::IDD;
}

// --- Step 5 -------------------------------------------------------------

void CRazoruWizPage6::OnInitDialog()
{
    m_strAuthor = Sheet().Setup().userName;
    UpdateData(false);
}

void CRazoruWizPage6::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_AUTHOR, m_strAuthor);
    dx.Text(IDC_COMMENTS, m_strComments);
    dx.Text(IDC_DESCRIPTION, m_strDescription);
    dx.Text(IDC_KEYWORDS, m_strKeywords);
}

void CRazoruWizPage6::OnSetActive()
{
    // Picks up the user's own edits first. They stay if the title is unchanged, and the author as
    // now typed goes into new keywords.
    UpdateData(true);
    const std::string& title = Sheet().m_page1.m_strTitle;
    // The description and keywords are made again only when the title has changed since the last
    // time, and then replace what the user typed there. A change of author alone does not renew
    // the keywords.
    if (title != m_strGeneratedFor) {
        m_strGeneratedFor = title;
        // A title of " My Web Page " gives "My Web Page:", a start for the user to complete.
        m_strDescription = Trimmed(title) + ":";
        m_strKeywords = TitleKeywords(title, m_strAuthor);
        UpdateData(false);
    }
    SetWizardButtons(kWizardBack | kWizardFinish);
}

// Mirrors the branch taken on step 3, so Back leads to the step 4 page the user came through.
int CRazoruWizPage6::OnWizardBack()
{
    return Sheet().m_page3.m_nStyle != 0 ? int(CRazoruWizPage5::IDD) : int(CRazoruWizPage4::IDD);
}

bool CRazoruWizPage6::OnWizardFinish()
{
    // BuildPage works from the pages' members, so this last page must be read before it runs. If
    // the exchange fails, no page is built and false is returned.
    if (!UpdateData(true))
        return false;
    Sheet().BuildPage();
    return true;
}
