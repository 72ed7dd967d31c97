/*
 * Keeps the dialog's fields, its controls and the applet's PARAMs in step. An edited player fills
 * the fields through ReadParam while the base class initialises; after that OnCommand pulls the
 * controls into the fields, acts on the one that was used, and pushes the result back. The size
 * fields serve both looks, so OnAppearance swaps the picture's size in and out of them. On the way
 * out AddParams writes the fields that are in use. Pictures come from the shared cache, and each
 * one opened here is released in the same method.
 */
#include "commands/AudioDlg.h"

#include <algorithm>
#include <cmath>

#include "platform/FileNamePrompt.h"
#include "platform/OutsidePrograms.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/DeviceContext.h"
#include "util/FileHelpers.h"
#include "util/Picture.h"
#include "util/StringIds.h"

namespace {

// The open dialog's filter of AU files (a string of the table).
constexpr unsigned kAuFilter = 141;

// The picture at path through the picture cache (null when it does not
// open); the caller releases it.
CPicture* OpenImage(const std::string& path)
{
    return path.empty() || !AppHoldings() ? nullptr : AppHoldings()->OpenPicture(path);
}

// Takes null as well, so CheckImage can pass on whatever OpenImage gave it.
void ReleaseImage(CPicture* picture)
{
    if (picture && AppHoldings())
        AppHoldings()->ReleasePicture(picture);
}

constexpr COLORREF kButtonFace = RGB(0xEF, 0xEF, 0xEF);
constexpr COLORREF kShadow = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kHighlight = RGB(0xFF, 0xFF, 0xFF);

} // namespace

CAudioDlg::CAudioDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(doc, fromWizard, existing, IDS_COMPONENT_AUDIO,
                    {.hyperlink = IDC_AU_SET_LINK,
                     .link = IDC_AU_LINK,
                     .browse = IDC_AU_LINK_BROWSE,
                     .align = IDC_AU_ALIGN})
{
    // Matches the default look, the animated icon; an existing player's own size is read later, in
    // OnInitDialog.
    m_nWidth = kIconSize;
    m_nHeight = kIconSize;
}

void CAudioDlg::OnInitDialog()
{
    // ReadParam only turns these on, and a new player starts with its greeting checked, so they
    // must be cleared before the base reads the PARAMs. Cleared afterwards, they would lose what
    // was just read.
    if (m_pExisting) {
        // An edited player says itself which of these it has.
        m_bLink = m_bLooping = m_bGreeting = 0;
        m_nAppearance = 0;
    }
    // The shared part reads the size, the alignment and every PARAM.
    CComponentDlg::OnInitDialog();
    if (AppHoldings())
        m_controls.items[IDC_AU_IMAGE] =
            RecentComboEntries(AppHoldings()->Recent(CAppHoldings::RecentListId::Images).entries, false);
    // Records the look that the size fields already belong to, so the first OnAppearance call
    // swaps sizes only if the user really changed the look.
    m_nShownAppearance = m_nAppearance;
    UpdateControls();
    UpdateData(false);
}

// The presence of a PARAM is what checks its box or picks the image look; a PARAM that is absent
// leaves the cleared state from OnInitDialog.
void CAudioDlg::ReadParam(const std::string& name, const std::string& value)
{
    if (name == "greeting") {
        m_bGreeting = 1;
        m_strGreeting = value;
    } else if (name == "looping") {
        m_bLooping = 1;
        m_strLooping = value;
    } else if (name == "link") {
        m_bLink = 1;
        m_strLink = value;
    } else if (name == "image") {
        m_nAppearance = 1;
        m_strImage = value;
        // Remembers the size held now as the picture's, so that it survives a switch to the icon
        // and back. CheckImage gets false because the player may show the picture at a size other
        // than its natural one.
        m_nImageWidth = m_nWidth;
        m_nImageHeight = m_nHeight;
        CheckImage(false);
    }
}

void CAudioDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    DDX_CheckedInt(dx, IDC_AU_HEIGHT, m_nHeight, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AU_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
    dx.Radio(IDC_AU_ICON, m_nAppearance);
    dx.Text(IDC_AU_IMAGE, m_strImage);
    dx.Check(IDC_AU_SET_GREETING, m_bGreeting);
    dx.Text(IDC_AU_GREETING, m_strGreeting);
    dx.Check(IDC_AU_SET_LOOPING, m_bLooping);
    dx.Text(IDC_AU_LOOPING, m_strLooping);
    dx.Check(IDC_AU_SHOW_PREVIEW, m_bPreview);
}

bool CAudioDlg::SoundFileExists(const std::string& path)
{
    return !path.empty() && FileExists(path, 0) == 1;
}

bool CAudioDlg::IsAuFile(const std::string& path)
{
    // The length test keeps substr from starting before the text, and turns down a bare ".au";
    // "song.AU" passes if the file exists.
    return SoundFileExists(path) && path.size() > 3 &&
           ascii::EqualsNoCase(path.substr(path.size() - 3), ".au");
}

std::string CAudioDlg::BrowseAuFile()
{
    FileNameRequest request;
    request.filterId = kAuFilter;
    request.openDialog = true;
    std::string path;
    return GetFileNamePrompt().PromptForFileName(request, path) ? path : std::string();
}

void CAudioDlg::OnAppearance()
{
    // Choosing the look already shown must change nothing: with the icon showing, a second pass
    // would save 32 by 32 over the remembered picture size.
    if (m_nAppearance == m_nShownAppearance)
        return;
    // A picture at 300 by 120 is stored here while the fields drop to 32 by 32; choosing the image
    // again brings back 300 by 120.
    if (m_nAppearance == 0) {
        m_nImageWidth = m_nWidth;
        m_nImageHeight = m_nHeight;
        m_nWidth = m_nHeight = kIconSize;
    } else {
        m_nWidth = m_nImageWidth;
        m_nHeight = m_nImageHeight;
    }
    m_nShownAppearance = m_nAppearance;
}

void CAudioDlg::CheckImage(bool takeSize)
{
    // A picture that does not open leaves the size as it was and only clears the valid flag, which
    // DrawPreview reads.
    CPicture* picture = OpenImage(m_strImage);
    m_bImageValid = picture != nullptr;
    if (picture && takeSize) {
        m_nWidth = picture->GetWidth();
        m_nHeight = picture->GetHeight();
    }
    ReleaseImage(picture);
}

void CAudioDlg::UpdateControls()
{
    EnableControl(IDC_AU_GREETING, m_bGreeting);
    EnableControl(IDC_AU_GREETING_BROWSE, m_bGreeting);
    EnableControl(IDC_AU_LOOPING, m_bLooping);
    EnableControl(IDC_AU_LOOPING_BROWSE, m_bLooping);
    // Play needs a checked box and an AU file that exists, so the disk is looked at again after
    // each command that gets here.
    EnableControl(IDC_AU_GREETING_PLAY, m_bGreeting && IsAuFile(m_strGreeting));
    EnableControl(IDC_AU_LOOPING_PLAY, m_bLooping && IsAuFile(m_strLooping));
    EnableLinkControls();
    const bool image = m_nAppearance == 1;
    for (int id : {IDC_AU_IMAGE, IDC_AU_IMAGE_BROWSE, IDC_AU_SHOW_PREVIEW, IDC_AU_HEIGHT, IDC_AU_WIDTH})
        EnableControl(id, image);
    // OK needs a sound, whether its box is checked or not.
    EnableControl(IDOK, !m_strGreeting.empty() || !m_strLooping.empty());
}

void CAudioDlg::PlaySound(const std::string& path)
{
    // The file goes to the desktop's opener as one argument (never through
    // a shell); only an existing AU file is played.
    if (IsAuFile(path) && AppHoldings())
        RunProgram(AppHoldings()->GetProgramLauncher(), "xdg-open", path);
}

int CAudioDlg::OnCommand(int id)
{
    // These skip the transfer below, so a bad number in a size field does not keep Cancel from
    // reaching the base.
    if (id == IDOK || id == IDCANCEL)
        return CComponentDlg::OnCommand(id);
    // If a control's text is refused, the command stops before it acts on fields that were only
    // partly read.
    if (!UpdateData(true))
        return 0;
    switch (id) {
    case IDC_AU_ICON:
    case IDC_AU_IMAGE_RADIO:
        OnAppearance();
        break;
    // A newly named picture brings its natural size along, replacing the width and height typed
    // before.
    case IDC_AU_IMAGE:
        CheckImage(true);
        break;
    case IDC_AU_IMAGE_BROWSE: {
        FileNameRequest request;
        request.filterId = FILE_KIND_PICTURE;
        request.openDialog = true;
        std::string path;
        if (GetFileNamePrompt().PromptForFileName(request, path)) {
            m_strImage = path;
            CheckImage(true);
        }
        break;
    }
    case IDC_AU_GREETING_BROWSE:
    case IDC_AU_LOOPING_BROWSE:
        if (const std::string path = BrowseAuFile(); !path.empty())
            (id == IDC_AU_GREETING_BROWSE ? m_strGreeting : m_strLooping) = path;
        break;
    case IDC_AU_GREETING_PLAY:
        PlaySound(m_strGreeting);
        break;
    case IDC_AU_LOOPING_PLAY:
        PlaySound(m_strLooping);
        break;
    case IDC_AU_LINK_BROWSE:
        return CComponentDlg::OnCommand(id);
    default:
        // The check boxes and the sound paths as they are typed.
        break;
    }
    // Runs after the case has changed the fields, since the enabled states are worked out from
    // them; the write back then shows new paths and sizes.
    UpdateControls();
    UpdateData(false);
    return 0;
}

bool CAudioDlg::AddParams()
{
    // A checked box with an empty path writes no PARAM, and neither does a path whose box is
    // unchecked.
    if (m_bGreeting && !m_strGreeting.empty())
        AddParam("greeting", m_strGreeting);
    if (m_bLooping && !m_strLooping.empty())
        AddParam("looping", m_strLooping);
    if (m_nAppearance == 1 && !m_strImage.empty())
        AddParam("image", m_strImage);
    if (m_bLink && !m_strLink.empty()) {
        AddParam("link", m_strLink);
        if (ascii::StartsWithNoCase(m_strLink, "http://") && AppHoldings()) {
            RecentList& recent = AppHoldings()->Recent(CAppHoldings::RecentListId::Linked);
            AddRecentEntry(m_strLink.substr(7), kRecentListSize, recent.entries);
        }
    }
    return true;
}

void CAudioDlg::DrawPreview(CDeviceContext& dc, const CRect& rect)
{
    if (m_nAppearance != 1)
        return;
    CPicture* picture = m_bPreview ? OpenImage(m_strImage) : nullptr;
    // With the preview on, the valid flag follows this attempt to open the picture; with it off,
    // the last result stands and still decides whether the message below is drawn.
    if (m_bPreview) {
        dc.FillRect(rect, kButtonFace);
        m_bImageValid = picture != nullptr;
    }
    if (picture) {
        CRect area = rect;
        area.DeflateRect(2, 2);
        // The smaller ratio fits both sides and keeps the proportions; small pictures are enlarged
        // too. In a 100 by 100 rect the area is 96 by 96, so a 200 by 100 picture gets scale 0.48,
        // becomes 96 by 48 and starts 24 below the area's top. The lower bound of 1 avoids
        // dividing by zero.
        const double scale = std::min(double(area.Width()) / std::max(picture->GetWidth(), 1),
                                      double(area.Height()) / std::max(picture->GetHeight(), 1));
        const int width = static_cast<int>(std::lround(picture->GetWidth() * scale));
        const int height = static_cast<int>(std::lround(picture->GetHeight() * scale));
        const int left = area.left + (area.Width() - width) / 2;
        const int top = area.top + (area.Height() - height) / 2;
        dc.DrawPicture(*picture, CRect(left, top, left + width, top + height));
        dc.Draw3dRect(area, kShadow, kHighlight);
        ReleaseImage(picture);
    }
    if (m_bImageValid)
        return;
    dc.Draw3dRect(rect, kShadow, kHighlight);
    const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
    // The two lines start two fifths down, at 40 in a height of 100, and each is centred by its
    // own width.
    int top = rect.top + rect.Height() * 2 / 5;
    for (const char* line : {"Invalid", "Image"}) {
        const CSize size = dc.GetTextExtent(line);
        dc.TextOut(CPoint(rect.left + (rect.Width() - size.cx) / 2, top), line);
        top += size.cy;
    }
    dc.SetTextColor(oldColor);
}
