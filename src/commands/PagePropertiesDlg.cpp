/*
 * Loads the page's title, BODY colours, background picture and background sound into a modal
 * dialog and writes back just the differences. OnInitDialog reads the page and keeps a copy in
 * m_opened; the command handlers then move values between controls and members with UpdateData,
 * and OnOK compares the members with that copy. The preview pointer is either borrowed from the
 * BODY or a reference taken through the app holdings, and m_bOwnsPreview tells which. Handlers
 * that refill the controls call ShowImagePath afterwards, because refilling puts the path text
 * back.
 */
#include "commands/PagePropertiesDlg.h"

#include <algorithm>
#include <cstdlib>

#include "commands/ColorPalette.h"
#include "commands/PageCommands.h"
#include "elements/ObjectElements.h"
#include "elements/PageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/DeviceContext.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The sound files' filter (its patterns separated by ';').
constexpr unsigned kSoundFilter = IDS_SOUND_FILTER;

// DoDataExchange pairs these ids with its colour pointers by index. The arrays in OnInitDialog and
// OnOK keep the same order, so a colour added or moved here must change in all of them.
constexpr int kColorIds[] = {IDC_PP_BACKGROUND, IDC_PP_TEXT, IDC_PP_LINK, IDC_PP_ACTIVE_LINK,
                             IDC_PP_VISITED_LINK};

// Rejects null and zero-sized pictures alike; DrawPreview divides by both dimensions and relies on
// this.
bool HasPixels(const CPicture* picture)
{
    return picture && picture->GetWidth() > 0 && picture->GetHeight() > 0;
}

// The HEAD of the page under pageRoot (an HTML node), or null.
CElement* HeadOf(CTreeNode* pageRoot)
{
    return pageRoot ? CHeadElement::OfPage(pageRoot) : nullptr;
}

} // namespace

CPagePropertiesDlg::CPagePropertiesDlg(CInputView* view)
    : m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
    m_bFramePane = view && view->Pane().State().m_bFramePane;
}

CPagePropertiesDlg::~CPagePropertiesDlg()
{
    ReleasePreview();
}

// Null without a view, document or page tree, and also when the displayed root is the tree's own
// root rather than a page below it. A non-null result is always a CBodyElement, so ReadPage can
// cast it back.
CPictureContainerElement* CPagePropertiesDlg::Body() const
{
    if (!m_pView || !m_pDocument || !m_pDocument->GetPageTree())
        return nullptr;
    CTreeNode* root = m_pView->GetDisplayedRoot();
    if (!root || root == m_pDocument->GetPageTree()->GetRoot())
        return nullptr;
    return dynamic_cast<CBodyElement*>(m_pView->GetPaneBodyElement());
}

void CPagePropertiesDlg::OnInitDialog()
{
    // Both reads come before the copy into m_opened and before UpdateData(false), which shows the
    // members in the controls.
    ReadPage();
    ReadSound();
    m_opened.title = m_strTitle;
    m_opened.mainTitle = m_strMainTitle;
    // Stored in the form OnOK compares: a path whose box opens unticked counts as "", so an
    // untouched dialog leaves that BACKGROUND alone.
    m_opened.image = m_bImage ? m_strImagePath : std::string();
    const COLORREF colors[] = {m_crBackground, m_crText, m_crLink, m_crActiveLink, m_crVisitedLink};
    std::copy(std::begin(colors), std::end(colors), m_opened.colors);
    m_opened.sound = m_strSound;
    m_opened.loop = LoopValue();
    UpdateData(false);
    ShowImagePath();
    EnableControl(IDC_PP_LOOP, !m_bInfinite);
    EnableControl(IDC_PP_LOOP_ARROWS, !m_bInfinite);
    m_controls.focus = IDC_PP_TITLE;
}

void CPagePropertiesDlg::ReadPage()
{
    CAppHoldings* app = AppHoldings();
    auto* body = dynamic_cast<CBodyElement*>(Body());
    if (body) {
        if (CElement* head = HeadOf(m_pView->GetDisplayedRoot()))
            m_strTitle = head->GetText();
        const std::string source = StripQuotes(body->GetPictureSource());
        m_strImagePath = source.empty() ? std::string() : MakeFileUrl(source);
        m_strParkedPath = m_strImagePath;
        m_crBackground = body->m_crBackground;
        m_crText = body->m_crText;
        m_crLink = body->m_crLink;
        m_crActiveLink = body->m_crALink;
        m_crVisitedLink = body->m_crVLink;
        // The BODY's own picture: shown, never released by the dialog.
        if (HasPixels(body->GetPicture()))
            m_pPreview = body->GetPicture();
    } else {
        // Without a BODY the colours come from the application's defaults and the document's text
        // colour, or from black and white when there are no app holdings.
        m_crBackground = app ? app->m_crPageBack : kWhite;
        m_crText = m_pDocument ? m_pDocument->GetTextColor() : kBlack;
        m_crLink = app ? app->m_crLink : kBlack;
        m_crActiveLink = app ? app->m_crALink : kBlack;
        m_crVisitedLink = app ? app->m_crVLink : kBlack;
    }
    if (m_bFramePane && m_pDocument && m_pDocument->GetPageTree()) {
        // A frame pane displays a page of its own; the main page is the first child of the tree
        // root, and its HEAD supplies the second title.
        CTreeNode* treeRoot = m_pDocument->GetPageTree()->GetRoot();
        if (CElement* head = HeadOf(treeRoot ? treeRoot->GetFirstChild() : nullptr))
            m_strMainTitle = head->GetText();
    }
    // Ticked only when there is both a path and a picture with pixels to show.
    m_bImage = m_pPreview && !m_strImagePath.empty() ? 1 : 0;
}

void CPagePropertiesDlg::ReadSound()
{
    m_strSound.clear();
    m_strLoop = "1";
    CPictureContainerElement* body = Body();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CTreeNode* node = body && tree ? tree->FindDescendantByTag(TAG_BGSOUND, body->GetTreeNode()) : nullptr;
    if (auto* sound = node ? dynamic_cast<CBgSoundElement*>(node->GetElement()) : nullptr) {
        m_strSound = StripQuotes(sound->m_strSrc.str());
        m_strLoop = StripQuotes(sound->m_strLoop.str());
    }
    // LOOP="INFINITE" becomes a ticked box with "1" in the count, so unticking Infinite leaves a
    // usable number. LoopValue turns the ticked box back into "infinite".
    m_bInfinite = ascii::EqualsNoCase(m_strLoop, "infinite") ? 1 : 0;
    if (m_bInfinite)
        m_strLoop = "1";
}

void CPagePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_PP_TITLE, m_strTitle);
    dx.Text(IDC_PP_IMAGE_PATH, m_strImagePath);
    dx.Check(IDC_PP_IMAGE, m_bImage);
    if (m_bFramePane)
        dx.Text(IDC_PP_MAIN_TITLE, m_strMainTitle);
    COLORREF* colors[] = {&m_crBackground, &m_crText, &m_crLink, &m_crActiveLink, &m_crVisitedLink};
    for (int i = 0; i < 5; ++i)
        DDX_ColorButton(dx, kColorIds[i], *colors[i]);
    dx.Text(IDC_PP_SOUND, m_strSound);
    dx.Text(IDC_PP_LOOP, m_strLoop);
    dx.Check(IDC_PP_INFINITE, m_bInfinite);
    // The preview is drawn again whenever this changes.
    std::string preview = std::to_string(m_nPreviewGeneration) + ColorButtonText(m_crBackground);
    // The text is only a change signal: a new generation or background colour makes a different
    // string. Anything read back lands in the local and is dropped.
    dx.Text(IDC_PP_PREVIEW, preview);
}

// The path box shows the path only while the picture box is checked.
void CPagePropertiesDlg::ShowImagePath()
{
    EnableControl(IDC_PP_IMAGE_PATH, m_bImage != 0);
    if (!m_bImage)
        m_controls.text[IDC_PP_IMAGE_PATH].clear();
}

int CPagePropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_PP_IMAGE:
        OnImageCheck();
        return 0;
    case IDC_PP_IMAGE_BROWSE:
        OnImageBrowse();
        return 0;
    case IDC_PP_IMAGE_PATH:
        OnImagePathLeft();
        return 0;
    case IDC_PP_INFINITE:
        UpdateData(true);
        EnableControl(IDC_PP_LOOP, !m_bInfinite);
        EnableControl(IDC_PP_LOOP_ARROWS, !m_bInfinite);
        return 0;
    case IDC_PP_LOOP_ARROWS:
        OnLoopArrow(m_controls.text[IDC_PP_LOOP_ARROWS]);
        return 0;
    case IDC_PP_SOUND_BROWSE:
        OnSoundBrowse();
        return 0;
    case IDC_PP_BACKGROUND:
        // The preview shows the colour the button holds now.
        UpdateData(true);
        ++m_nPreviewGeneration;
        UpdateData(false);
        ShowImagePath();
        return 0;
    case IDC_PP_TEXT:
    case IDC_PP_LINK:
    case IDC_PP_ACTIVE_LINK:
    case IDC_PP_VISITED_LINK:
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CPagePropertiesDlg::OnImageCheck()
{
    UpdateData(true);
    ++m_nPreviewGeneration;
    if (m_bImage) {
        // The path box was blank while unticked, so the UpdateData above read an empty path; the
        // parked one replaces it.
        m_strImagePath = m_strParkedPath;
        UpdateData(false);
    } else {
        m_strParkedPath = m_strImagePath;
        UpdateData(false);
    }
    ShowImagePath();
}

// A relative path is resolved against the displayed page's folder. On any failure the current
// preview stays as it was.
bool CPagePropertiesDlg::LoadPreview(const std::string& path)
{
    CAppHoldings* app = AppHoldings();
    if (!app || path.empty())
        return false;
    std::string folder;
    if (CTreeNode* root = m_pView ? m_pView->GetDisplayedRoot() : nullptr; root && root->GetElement())
        folder = StripQuotes(root->GetElement()->GetPageFolder());
    const std::string resolved = ResolveLinkPath(StripFileUrlPrefix(StripQuotes(path)), folder);
    std::string localCopy;
    if (!app->FetchRemoteFile(resolved, localCopy))
        return false;
    CPicture* picture = app->OpenPicture(localCopy.empty() ? resolved : localCopy);
    if (!HasPixels(picture)) {
        // A picture that opened without usable pixels still has to be given back.
        if (picture)
            app->ReleasePicture(picture);
        return false;
    }
    // The old preview goes only now, once its replacement is known to be drawable.
    ReleasePreview();
    m_pPreview = picture;
    m_bOwnsPreview = true;
    ++m_nPreviewGeneration;
    return true;
}

// A picture borrowed from the BODY is just forgotten; only one opened by LoadPreview is released.
void CPagePropertiesDlg::ReleasePreview()
{
    if (m_pPreview && m_bOwnsPreview && AppHoldings())
        AppHoldings()->ReleasePicture(m_pPreview);
    m_pPreview = nullptr;
    m_bOwnsPreview = false;
}

void CPagePropertiesDlg::OnImageBrowse()
{
    UpdateData(true);
    FileNameRequest request;
    request.proposedName = StripFileUrlPrefix(m_strImagePath);
    request.filterId = FILE_KIND_PICTURE;
    request.openDialog = true;
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(request, path) || ascii::EqualsNoCase(path, m_strImagePath))
        return;
    // Parked as well, so that ticking the box later brings this path back even if the picture does
    // not load now.
    m_strImagePath = m_strParkedPath = path;
    if (LoadPreview(path))
        m_bImage = 1;
    UpdateData(false);
    ShowImagePath();
}

void CPagePropertiesDlg::OnImagePathLeft()
{
    // While the box is off the path control is blank; reading it here would overwrite the parked
    // path with nothing.
    if (!m_bImage)
        return;
    UpdateData(true);
    // The parked path doubles as the last one tried, so leaving the box unchanged, or changed only
    // in case, loads nothing again.
    if (!ascii::EqualsNoCase(m_strImagePath, m_strParkedPath)) {
        m_strParkedPath = m_strImagePath;
        LoadPreview(m_strImagePath);
    }
    ++m_nPreviewGeneration;
    UpdateData(false);
    ShowImagePath();
}

void CPagePropertiesDlg::OnLoopArrow(const std::string& direction)
{
    // Text that is no number counts as 0; the loop never goes below 1.
    const std::string typed = m_controls.text[IDC_PP_LOOP];
    long value = std::strtol(typed.c_str(), nullptr, 10);
    // Any text but "-1" counts up: "3" with "-1" gives 2, "1" with "-1" stays 1, and "abc" with
    // "1" gives 1.
    value += direction == "-1" ? -1 : 1;
    m_strLoop = std::to_string(std::max(1L, value));
    // The control must hold the new number before UpdateData(true), which would otherwise read the
    // old one back into m_strLoop.
    m_controls.text[IDC_PP_LOOP] = m_strLoop;
    UpdateData(true);
}

void CPagePropertiesDlg::OnSoundBrowse()
{
    UpdateData(true);
    FileNameRequest request;
    request.proposedName = m_strSound;
    request.filterId = kSoundFilter;
    request.openDialog = true;
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(request, path))
        return;
    m_strSound = path;
    UpdateData(false);
    ShowImagePath();
}

int CPagePropertiesDlg::OnOK()
{
    // A failed exchange answers 0, like the commands that do not end the dialog; without a view
    // there is nothing to write and the answer is IDOK.
    if (!UpdateData(true) || !m_pView)
        return m_pView ? 0 : IDOK;
    if (m_bImage && !m_pPreview)
        LoadPreview(m_strImagePath);
    const std::string image = m_bImage ? m_strImagePath : std::string();
    const COLORREF colors[] = {m_crBackground, m_crText, m_crLink, m_crActiveLink, m_crVisitedLink};
    PageProperties p;
    if (m_strTitle != m_opened.title)
        p.title = m_strTitle;
    // Unticking the box gives a set but empty value, which differs from an unset one: unset leaves
    // the page's picture alone.
    if (image != m_opened.image)
        p.backgroundImage = image;
    std::optional<COLORREF>* slots[] = {&p.backgroundColor, &p.textColor, &p.linkColor, &p.activeLinkColor,
                                        &p.visitedLinkColor};
    for (int i = 0; i < 5; ++i)
        if (colors[i] != m_opened.colors[i])
            *slots[i] = colors[i];
    // A new loop count matters only with a sound: going from 1 to 3 with no sound file changes
    // nothing. Clearing the file does count.
    const bool soundChanged =
        m_strSound != m_opened.sound || (!m_strSound.empty() && LoopValue() != m_opened.loop);
    const bool mainTitleChanged = m_bFramePane && m_strMainTitle != m_opened.mainTitle;
    // Tests whether each value is set, not what it holds, so a title emptied by the user still
    // counts as a change.
    const bool pageChanged = p.title || p.backgroundImage || p.backgroundColor || p.textColor ||
                             p.linkColor || p.activeLinkColor || p.visitedLinkColor;
    if (!pageChanged && !soundChanged && !mainTitleChanged)
        return IDOK;

    CCommandTarget& target = m_pView->CommandTarget();
    // Recorded after the no-change return, so a plain OK adds no undo step, and before the first
    // write, so the one step covers titles, sound and colours.
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    if (mainTitleChanged && m_pDocument && m_pDocument->GetPageTree()) {
        CTreeNode* treeRoot = m_pDocument->GetPageTree()->GetRoot();
        if (CElement* head = HeadOf(treeRoot ? treeRoot->GetFirstChild() : nullptr))
            head->SetText(m_strMainTitle);
        m_pDocument->SetTitle(m_strMainTitle);
    }
    if (soundChanged)
        m_pView->Pane().SetBackgroundSound(m_strSound, LoopValue());
    p.repaint = true;
    // Also runs when only the sound or main title changed; the unset members write nothing and
    // repaint is still requested.
    ApplyPageProperties(target, p);
    target.SetModified(true);
    return IDOK;
}

void CPagePropertiesDlg::DrawPreview(CDeviceContext& dc, const CRect& rect) const
{
    // The two pixels taken off each side are the room for the two frame lines below.
    CRect area = rect;
    area.DeflateRect(2, 2);
    if (m_bImage && HasPixels(m_pPreview)) {
        dc.FillRect(area, m_crBackground);
        // The smaller ratio keeps the whole picture inside. For a 100 by 80 area and a 200 by 100
        // picture, min(0.8, 0.5) gives 100 by 50, placed 15 down. A picture smaller than the area
        // is enlarged the same way.
        const double scale = std::min(static_cast<double>(area.Height()) / m_pPreview->GetHeight(),
                                      static_cast<double>(area.Width()) / m_pPreview->GetWidth());
        const int width = static_cast<int>(m_pPreview->GetWidth() * scale);
        const int height = static_cast<int>(m_pPreview->GetHeight() * scale);
        const int left = area.left + (area.Width() - width) / 2;
        const int top = area.top + (area.Height() - height) / 2;
        dc.DrawPicture(*m_pPreview, CRect(left, top, left + width, top + height));
    } else {
        dc.FillRect(area, m_crBackground);
    }
    // Grows one pixel per pass, so the second line falls on the edge of the original rect.
    CRect frame = area;
    for (int i = 0; i < 2; ++i) {
        frame.InflateRect(1, 1);
        dc.Draw3dRect(frame, kBlack, kWhite);
    }
}

int RunPagePropertiesDlg(CInputView& view)
{
    CPagePropertiesDlg dialog(&view);
    return dialog.DoModal();
}
