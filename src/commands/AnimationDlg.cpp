// The Animation component dialog.
#include "commands/AnimationDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "commands/ColorPalette.h"
#include "commands/TextComponentDlgs.h"
#include "model/RazoruDoc.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/RecentLists.h"
#include "util/StringIds.h"
#include "util/Utf8.h"

namespace {

// The largest numImages that ReadParam accepts; a larger count leaves no frames to read back.
constexpr int kMaxFrames = 100;
// In DrawItem this square starts 5 pixels below the top of the item, and 5 + 69 is just the 74 of
// kItemHeight, so the two have to change together.
constexpr int kThumbnail = 69;

// The pointer leads into the application's shared list, so what CheckFileText and InsertFrames do
// to it outlives the dialog. It is null when there are no holdings, and callers test for that.
RecentList* RecentPictureList()
{
    CAppHoldings* app = AppHoldings();
    return app ? &app->Recent(CAppHoldings::RecentListId::Images) : nullptr;
}

// The sunken edge of a drawn picture: dark at the top and left, light at
// the bottom and right.
void SunkenEdge(CDeviceContext& dc, const CRect& rect)
{
    // The rectangle is one pixel larger on each side, so the edge runs around the picture and not
    // over it.
    dc.Draw3dRect(CRect(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1), RGB(128, 128, 128),
                  RGB(255, 255, 255));
}

// picture scaled into box, its proportions kept and centred.
CRect FittedRect(const CPictureSource& picture, const CRect& box)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // A picture without a size would divide by zero below; the whole box stands in for it.
    if (width <= 0 || height <= 0)
        return box;
    // The smaller ratio keeps both sides inside the box, and small pictures are enlarged. A 138 by
    // 69 picture in a 69-pixel square has ratios 0.5 and 1; with 0.5 it becomes 69 by 35 (34.5
    // rounded up) and starts (69 - 35) / 2 = 17 pixels down.
    const double scale = std::min(double(box.Width()) / width, double(box.Height()) / height);
    const int w = static_cast<int>(std::lround(width * scale));
    const int h = static_cast<int>(std::lround(height * scale));
    const int left = box.left + (box.Width() - w) / 2;
    const int top = box.top + (box.Height() - h) / 2;
    return CRect(left, top, left + w, top + h);
}

} // namespace

// Gives back the one reference the frame took over. Copying is deleted, so two frames cannot
// release the same reference.
AnimationFrame::~AnimationFrame()
{
    if (CAppHoldings* app = AppHoldings())
        app->ReleasePicture(m_pPicture);
}

// Each pass takes one name and moves at least one character on, so the loop ends. The text "a
// b.gif" c.gif, with the first name quoted, gives a b.gif and then c.gif; the blank between them
// makes an empty name, which is dropped.
std::vector<std::string> SplitFileNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t at = 0;
    while (at < text.size()) {
        std::string name;
        if (text[at] == '"') {
            const size_t close = text.find('"', at + 1);
            // Without a closing quote the name runs to the end of the text.
            const size_t end = close == std::string::npos ? text.size() : close;
            name = text.substr(at + 1, end - at - 1);
            at = close == std::string::npos ? text.size() : close + 1;
        } else {
            const size_t end = text.find_first_of(" \"", at);
            const size_t stop = end == std::string::npos ? text.size() : end;
            name = text.substr(at, stop - at);
            at = stop;
            // Steps over the blank that ended the name; without this a blank at the current place
            // would be met again forever. A quote is left where it is, because it opens the next
            // name.
            if (at < text.size() && text[at] == ' ')
                ++at;
        }
        const std::string_view trimmed = AsciiTrim(name);
        if (!trimmed.empty())
            names.emplace_back(trimmed);
    }
    return names;
}

// The position in this list is the value of m_nFit, which the radio buttons, ReadParam and
// AddParams share, so the order must match the order of the buttons.
const std::vector<std::string>& CAnimationDlg::FitKeywords()
{
    static const std::vector<std::string> keywords = {"tight", "loose", "none"};
    return keywords;
}

CAnimationDlg::CAnimationDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(doc, fromWizard, existing, IDS_COMPONENT_ANIMATION,
                    {IDC_AN_HYPERLINK, IDC_AN_LINK, IDC_AN_BROWSE, IDC_AN_ALIGN, 0, IDC_AN_BACKGROUND})
{
    // Both members belong to the base class, so they are set here and not in the initializer list.
    m_nWidth = 300;
    m_nHeight = 300;
}

CAnimationDlg::~CAnimationDlg()
{
    // Releases the preview's reference; the frames release their own when the vectors are
    // destroyed.
    SetPreview(nullptr);
}

std::vector<std::string> CAnimationDlg::RecentPictures() const
{
    const RecentList* list = RecentPictureList();
    return list ? RecentComboEntries(list->entries, false) : std::vector<std::string>();
}

// The folder is the page path up to and including its last slash: /site/pages/a.html gives
// /site/pages/. Without a document, or with a page path that has no slash, the path is used as it
// stands.
std::string CAnimationDlg::PicturePath(const std::string& path) const
{
    if (!m_pDoc)
        return path;
    const std::string& page = m_pDoc->GetPathName();
    const size_t slash = page.rfind('/');
    return slash == std::string::npos ? path : ResolveLinkPath(path, page.substr(0, slash + 1));
}

// The caller owns the reference it gets and must pass it to a frame, to SetPreview or back to
// ReleasePicture. Null means that there are no holdings, the path is empty or the file did not
// open.
CPicture* CAnimationDlg::OpenPicture(const std::string& path) const
{
    CAppHoldings* app = AppHoldings();
    return app && !path.empty() ? app->OpenPicture(PicturePath(path)) : nullptr;
}

// Takes over the caller's reference and releases the one held before. Callers open the new picture
// first, so choosing the same file again does not drop its last reference in between. The
// generation goes up for null too, so that a cleared preview is repainted.
void CAnimationDlg::SetPreview(CPicture* picture)
{
    if (CAppHoldings* app = AppHoldings())
        app->ReleasePicture(m_pPreview);
    m_pPreview = picture;
    ++m_nPreviewGeneration;
}

void CAnimationDlg::OnInitDialog()
{
    for (int id : {IDC_AN_INSERT, IDC_AN_REPLACE, IDC_AN_REMOVE})
        EnableControl(id, false);
    // The last picture used is ready to insert.
    if (const std::vector<std::string> recent = RecentPictures(); !recent.empty()) {
        m_strFile = recent.front();
        m_files = {m_strFile};
        SetPreview(OpenPicture(m_strFile));
    }
    // ReadParam collects frames in m_readBack, so they can be moved to m_frames only once the
    // applet has been read.
    CComponentDlg::OnInitDialog();
    // Every frame read back with a path, in index order.
    for (auto& frame : m_readBack)
        if (!frame->m_strPath.empty())
            m_frames.push_back(std::move(frame));
    // What is left are emptied pointers and frames without a path; the latter are destroyed here.
    m_readBack.clear();
    // Frames exist at this point only when they were read back. The first one is selected and its
    // duration goes to the duration field.
    if (!m_frames.empty()) {
        m_nDuration = m_frames.front()->m_nDuration;
        m_nSelected = 0;
        EnableControl(IDC_AN_REMOVE, true);
    }
    EnableFileButtons();
    EnableControl(IDOK, !m_frames.empty());
    UpdateData(false);
}

void CAnimationDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    // Lists and the preview value go only to the controls; nothing is read back from them here
    // except the selected index below.
    if (!dx.m_bSaveAndValidate) {
        dx.Items(IDC_AN_FILE, RecentPictures());
        std::vector<std::string> paths;
        for (const auto& frame : m_frames)
            paths.push_back(frame->m_strPath);
        dx.Items(IDC_AN_LIST, paths);
        // Any change of what the preview shows changes this value.
        m_controls.text[IDC_AN_PREVIEW_AREA] = std::to_string(m_nPreviewGeneration) + ":" +
                                               std::to_string(m_bPreview) + ":" +
                                               std::to_string(m_files.size());
    }
    // The list is filled before its index is exchanged, so the index refers to the current frames.
    dx.ListIndex(IDC_AN_LIST, m_nSelected);
    // An index past the end becomes no selection. OnSelectFrame relies on this when it uses
    // m_nSelected after testing only for a negative value.
    if (m_nSelected >= static_cast<int>(m_frames.size()))
        m_nSelected = -1;
    // Each range check follows the exchange of its own field and tests the number just read: 0 to
    // 1000 for width and height, 0 to 10000 for the duration.
    DDX_CheckedInt(dx, IDC_AN_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
    DDV_CheckedIntRange(dx, m_nWidth, 0, 1000, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_AN_DURATION, m_nDuration, IDS_ENTER_INTEGER);
    DDV_CheckedIntRange(dx, m_nDuration, 0, 10000, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_AN_HEIGHT, m_nHeight, IDS_ENTER_INTEGER);
    DDV_CheckedIntRange(dx, m_nHeight, 0, 1000, IDS_ENTER_INTEGER_RANGE);
    dx.Radio(IDC_AN_FIT, m_nFit);
    dx.Check(IDC_AN_PREVIEW, m_bPreview);
    dx.Text(IDC_AN_FILE, m_strFile);
}

// Insert needs picked files; Replace needs a selected frame as well. Callers run this after
// changing m_files or the selection.
void CAnimationDlg::EnableFileButtons()
{
    EnableControl(IDC_AN_INSERT, !m_files.empty());
    EnableControl(IDC_AN_REPLACE, !m_files.empty() && m_nSelected >= 0);
}

// Makes the text, the preview and the buttons agree with m_files. A single file is shown bare with
// its preview. Several are quoted and parted by blanks, the form SplitFileNames reads back, and
// have no preview. An empty selection empties the text.
void CAnimationDlg::ShowFiles()
{
    if (m_files.size() == 1) {
        m_strFile = m_files.front();
        SetPreview(OpenPicture(m_strFile));
    } else {
        std::string text;
        for (const std::string& path : m_files)
            text += (text.empty() ? "\"" : " \"") + path + "\"";
        m_strFile = text;
        SetPreview(nullptr);
    }
    EnableFileButtons();
    UpdateData(false);
}

void CAnimationDlg::ShowFileSelection(std::vector<std::string> paths)
{
    // Takes what was typed in the other fields first, because ShowFiles ends by writing the
    // members to the controls and would otherwise overwrite it.
    UpdateData(true);
    m_files = std::move(paths);
    ShowFiles();
}

// Rebuilds m_files from the typed text, keeping the names that open. The others are gathered in
// m_strMessage, which OnCommand shows, and leave the recent list.
void CAnimationDlg::CheckFileText()
{
    m_strMessage.clear();
    m_files.clear();
    RecentList* recent = RecentPictureList();
    for (const std::string& name : SplitFileNames(std::string(AsciiTrim(m_strFile)))) {
        if (CPicture* picture = OpenPicture(name)) {
            m_files.push_back(name);
            // The picture was opened only to test the file, so its reference goes back at once.
            AppHoldings()->ReleasePicture(picture);
            continue;
        }
        // The heading is written once, before the first bad name.
        if (m_strMessage.empty())
            m_strMessage = LoadStringOr(IDS_INVALID_IMAGE_FILES,
                                        "The following filenames are not valid Image files\n  and will be "
                                        "removed from the image list:");
        m_strMessage += "\n     " + name;
        if (recent)
            RemoveRecentEntry(name, kRecentListSize, recent->entries);
    }
    // Writes the text again from m_files, so the bad names disappear from the field.
    ShowFiles();
}

void CAnimationDlg::ChooseFiles()
{
    UpdateData(true);
    FileNameRequest request;
    request.filterId = FILE_KIND_PICTURE;
    request.openDialog = true;
    std::string path;
    // A cancelled prompt leaves the file selection as it was.
    if (!GetFileNamePrompt().PromptForFileName(request, path))
        return;
    m_files = {path};
    ShowFiles();
}

// Turns the picked files into frames that share the duration in the field.
void CAnimationDlg::InsertFrames(bool replace)
{
    // A failed range check goes on with the values taken so far.
    UpdateData(true);
    RecentList* recent = RecentPictureList();
    for (size_t i = 0; i < m_files.size(); ++i) {
        const std::string& path = m_files[i];
        CPicture* picture = OpenPicture(path);
        // A file that does not open is skipped; the rest are still inserted.
        if (!picture)
            continue;
        // The frame takes over the picture's reference, so it is not released here.
        auto frame = std::make_unique<AnimationFrame>(m_nDuration, path, picture);
        // Only the last file takes the selected frame's place; those before it are inserted ahead
        // of it. With frames A, B, C, B selected and files x and y, x goes in at index 1, B moves
        // to 2, and y replaces it there: A, x, y, C.
        if (replace && i + 1 == m_files.size())
            ReplaceSelectedItem(std::move(frame));
        else
            InsertItem(std::move(frame));
        if (recent)
            AddRecentEntry(path, kRecentListSize, recent->entries);
    }
    EnableControl(IDOK, !m_frames.empty());
    EnableFileButtons();
    UpdateData(false);
}

void CAnimationDlg::InsertItem(std::unique_ptr<AnimationFrame> frame)
{
    if (!frame)
        return;
    if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_frames.size())) {
        m_frames.insert(m_frames.begin() + m_nSelected, std::move(frame));
        // The selected frame moved up by one, so the index follows it. This also keeps several
        // files in their order: x and y inserted before B give x, y, B.
        ++m_nSelected;
    } else {
        m_frames.push_back(std::move(frame));
    }
}

void CAnimationDlg::ReplaceSelectedItem(std::unique_ptr<AnimationFrame> frame)
{
    if (!frame || m_nSelected < 0 || m_nSelected >= static_cast<int>(m_frames.size()))
        return;
    // The old frame is destroyed by the assignment and releases its picture.
    m_frames[m_nSelected] = std::move(frame);
}

void CAnimationDlg::DeleteSelectedItem()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_frames.size()))
        return;
    m_frames.erase(m_frames.begin() + m_nSelected);
    // The index would now name the following frame, or none, so the selection is cleared.
    m_nSelected = -1;
}

// Loads the selected frame into the fields. Later edits do not touch the frame itself; they reach
// the list when Replace builds a new frame from them.
void CAnimationDlg::OnSelectFrame()
{
    UpdateData(true);
    m_files.clear();
    if (m_nSelected < 0) {
        EnableControl(IDC_AN_REPLACE, false);
        EnableControl(IDC_AN_REMOVE, false);
        SetPreview(nullptr);
        UpdateData(false);
        return;
    }
    const AnimationFrame& frame = *m_frames[m_nSelected];
    m_strFile = frame.m_strPath;
    m_files = {frame.m_strPath};
    SetPreview(OpenPicture(frame.m_strPath));
    // Set after UpdateData(true) above, which would have put the field's old number back.
    m_nDuration = frame.m_nDuration;
    EnableControl(IDC_AN_REMOVE, true);
    EnableControl(IDC_AN_INSERT, true);
    // A placeholder frame's file did not open, so there is nothing to replace a frame with.
    EnableControl(IDC_AN_REPLACE, m_pPreview != nullptr);
    UpdateData(false);
}

// A handled control returns 0 and the dialog stays open; OK with frames and other ids go on to the
// base class.
int CAnimationDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_AN_INSERT:
    case IDC_AN_REPLACE:
        InsertFrames(id == IDC_AN_REPLACE);
        return 0;
    case IDC_AN_REMOVE:
        // Takes the list's current index before the frame is deleted.
        UpdateData(true);
        DeleteSelectedItem();
        EnableControl(IDOK, !m_frames.empty());
        EnableFileButtons();
        UpdateData(false);
        return 0;
    case IDC_AN_CHOOSE:
        ChooseFiles();
        return 0;
    case IDC_AN_FIT:
    case IDC_AN_PROPORTIONAL:
    case IDC_AN_NO_RESIZE:
        // The number is both the index of the radio button and the index into FitKeywords.
        m_nFit = id == IDC_AN_FIT ? 0 : id == IDC_AN_PROPORTIONAL ? 1 : 2;
        return 0;
    case IDC_AN_LIST:
        OnSelectFrame();
        return 0;
    case IDC_AN_PREVIEW:
        UpdateData(true);
        // Counts as a new preview, so that the area is repainted with or without its picture.
        ++m_nPreviewGeneration;
        UpdateData(false);
        return 0;
    case IDC_AN_FILE: {
        UpdateData(true);
        CheckFileText();
        if (!m_strMessage.empty()) {
            GetPromptService().MessageBox(m_strMessage, PromptButtons::OK, PromptIcon::None,
                                          LoadStringOr(IDS_INVALID_FILES, "Invalid Files"));
            m_strMessage.clear();
        }
        return 0;
    }
    case IDOK:
        // A field that fails its check keeps the dialog open.
        if (!UpdateData(true))
            return 0;
        // No frame: nothing to build.
        if (m_frames.empty())
            return IDCANCEL;
        break;
    default:
        break;
    }
    return CComponentDlg::OnCommand(id);
}

// numImages makes the frames that the image and duration parameters fill in, so it has to come
// before them; an index beyond the count is ignored. AddParams writes them in that order.
void CAnimationDlg::ReadParam(const std::string& name, const std::string& value)
{
    if (name == "bgcolor") {
        ReadColorParam(value, m_crBack);
    } else if (name == "fit") {
        ReadComponentKeyword(FitKeywords(), value, m_nFit);
    } else if (name == "numImages") {
        const int count = std::atoi(value.c_str());
        // A repeated numImages starts over with empty frames. Text that is not a number counts as
        // 0 and makes none.
        m_readBack.clear();
        if (count >= 1 && count <= kMaxFrames)
            for (int i = 0; i < count; ++i)
                m_readBack.push_back(std::make_unique<AnimationFrame>());
    } else if (const int image = ComponentParamIndex(name, "image"); image >= 0) {
        if (image < static_cast<int>(m_readBack.size())) {
            AnimationFrame& frame = *m_readBack[image];
            // When the same index comes twice, the first picture is released before its pointer is
            // overwritten.
            if (CAppHoldings* app = AppHoldings())
                app->ReleasePicture(frame.m_pPicture);
            frame.m_strPath = value;
            // A file that does not open keeps its frame, shown as a placeholder.
            frame.m_pPicture = OpenPicture(value);
        }
    } else if (const int duration = ComponentParamIndex(name, "duration"); duration >= 0) {
        if (duration < static_cast<int>(m_readBack.size()))
            m_readBack[duration]->m_nDuration = std::atoi(value.c_str());
    }
}

// Numbering starts at 0: two frames give numImages 2, then image0, duration0, image1 and
// duration1.
bool CAnimationDlg::AddParams()
{
    AddParam("fit", ComponentKeyword(FitKeywords(), m_nFit));
    AddParam("bgcolor", ColorParam(m_crBack));
    AddParam("numImages", std::to_string(m_frames.size()));
    for (size_t i = 0; i < m_frames.size(); ++i) {
        AddParam("image" + std::to_string(i), QuotedParam(m_frames[i]->m_strPath));
        AddParam("duration" + std::to_string(i), std::to_string(m_frames[i]->m_nDuration));
    }
    return true;
}

void CAnimationDlg::DrawItem(CDeviceContext& dc, const CRect& item, int index, bool selected,
                             const ListItemColors& colors) const
{
    const COLORREF back = selected ? colors.highlight : colors.window;
    // The background is painted before the index is tested, so an item without a frame is still
    // cleared.
    dc.FillRect(item, back);
    if (index < 0 || index >= static_cast<int>(m_frames.size()))
        return;
    const AnimationFrame& frame = *m_frames[index];
    const CRect box(item.left + 5, item.top + 5, item.left + 5 + kThumbnail, item.top + 5 + kThumbnail);
    if (frame.m_pPicture && frame.m_pPicture->GetWidth() > 0 && frame.m_pPicture->GetHeight() > 0) {
        const CRect drawn = FittedRect(*frame.m_pPicture, box);
        dc.DrawPicture(*frame.m_pPicture, drawn);
        SunkenEdge(dc, drawn);
    } else {
        // A picture that did not open: a crossed box.
        dc.FillRect(box, RGB(255, 255, 255));
        const PenSpec oldPen = dc.SelectPen(PenSpec{RGB(128, 128, 128)});
        dc.MoveTo(CPoint(box.left, box.top));
        // The right and bottom edges of a rectangle lie just outside it, so the diagonals end one
        // pixel before them.
        dc.LineTo(CPoint(box.right - 1, box.bottom - 1));
        dc.MoveTo(CPoint(box.right - 1, box.top));
        dc.LineTo(CPoint(box.left, box.bottom - 1));
        dc.SelectPen(oldPen);
        SunkenEdge(dc, box);
    }
    const std::string duration = std::to_string(frame.m_nDuration);
    const COLORREF oldText = dc.SetTextColor(selected ? colors.highlightText : colors.windowText);
    const CSize size = dc.GetTextExtent(duration);
    // The text starts 6 pixels right of the thumbnail, which ends at 5 + 69 = 74, and is centred
    // in height: 16-pixel text in a 74-pixel item starts 29 pixels down.
    dc.TextOut(CPoint(item.left + 80, item.top + (item.Height() - size.cy) / 2), duration);
    dc.SetTextColor(oldText);
}

void CAnimationDlg::DrawPreview(CDeviceContext& dc, const CRect& area, COLORREF face) const
{
    // Clears the last picture even when nothing is drawn over it. A picture needs the preview
    // switched on, just one picked file and a picture that opened.
    dc.FillRect(area, face);
    if (!m_bPreview || m_files.size() != 1 || !m_pPreview || m_pPreview->GetWidth() <= 0 ||
        m_pPreview->GetHeight() <= 0)
        return;
    // The inset leaves room for the sunken edge, which lies one pixel outside the picture.
    const CRect inner(area.left + 2, area.top + 2, area.right - 2, area.bottom - 2);
    const CRect drawn = FittedRect(*m_pPreview, inner);
    dc.DrawPicture(*m_pPreview, drawn);
    SunkenEdge(dc, drawn);
}
