/*
 * Runs the dialog that makes a thumbnail file from a picture and inserts it in the page as a
 * linked image. The members hold the dialog's values, and UpdateData carries them to and from the
 * controls through DoDataExchange. A new original goes through TakeOriginal, which proposes the
 * thumbnail name, opens the picture and brings width and percentage into line. OpenOriginalPicture
 * keeps one open picture for the size lines, the preview and the final copy, and ReleasePicture
 * gives it back. OnOK checks the names in turn, writes the file and inserts the link.
 */
#include "wizards/InsertThumbnailDlg.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "commands/PictureLinkInserts.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/PictureFitting.h"
#include "util/QuoteText.h"
#include "util/RecentLists.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "wizards/ThumbnailNames.h"

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kText = RGB(0, 0, 0);

const char* const kUnknownSize = "Image Size: Unknown";
const char* const kUnknownFile = "File Size: Unknown";

// The folder of a path with its closing "/", and its file name.
std::string FolderOf(const std::string& path)
{
    // The "/" stays on the folder so that a file name can be appended directly; a path without one
    // gives an empty folder.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name whose file name has no "." gets ".jpg".
void AddJpgWhenNoExtension(std::string& path)
{
    // Only the file name is searched, so a dot in a folder does not count: "a.b/cat" becomes
    // "a.b/cat.jpg".
    if (!path.empty() && NameOf(path).find('.') == std::string::npos)
        path += ".jpg";
}

std::vector<std::string> SortedRecent(CAppHoldings::RecentListId id)
{
    std::vector<std::string> items;
    if (CAppHoldings* app = AppHoldings())
        items = RecentComboEntries(app->Recent(id).entries, true);
    // The list has to be sorted here because AddSortedItem finds its insertion place by binary
    // search.
    std::sort(items.begin(), items.end());
    return items;
}

void AddSortedItem(std::vector<std::string>& items, const std::string& text)
{
    // Empty text and exact duplicates are left out, so leaving the box repeatedly does not make
    // the list grow.
    if (text.empty() || std::find(items.begin(), items.end(), text) != items.end())
        return;
    items.insert(std::upper_bound(items.begin(), items.end(), text), text);
}

// The picture file an IMG shows: the file it was loaded from, else SRC
// resolved against the page's folder; empty for a picture fetched from the
// web or an IMG without SRC.
std::string PictureFileOf(CImageElement& image)
{
    if (image.m_nRemote)
        return {};
    const std::string src = StripQuotes(image.m_strSrc.str());
    if (src.empty() || IsWebAddress(src))
        return {};
    return ResolveLinkPath(src, StripQuotes(image.GetPageFolder()));
}

} // namespace

CInsertThumbnailDlg::CInsertThumbnailDlg(CCommandTarget* target)
    : m_strSizeLine(kUnknownFile), m_strDimensionLine(kUnknownSize), m_pTarget(target)
{
}

CInsertThumbnailDlg::~CInsertThumbnailDlg()
{
    ReleasePicture();
}

// Clearing the path with the pointer keeps the two in step: a path is held only while a picture is
// open. Calling this again is harmless, as the pointer is then null.
void CInsertThumbnailDlg::ReleasePicture()
{
    if (m_pPicture)
        if (CAppHoldings* app = AppHoldings())
            app->ReleasePicture(m_pPicture);
    m_pPicture = nullptr;
    m_strPicturePath.clear();
}

void CInsertThumbnailDlg::OnInitDialog()
{
    // Both lists are filled before the first UpdateData(false), which hands them to the combo
    // boxes.
    m_thumbnailItems = SortedRecent(CAppHoldings::RecentListId::ThumbnailName);
    m_originalItems = SortedRecent(CAppHoldings::RecentListId::OriginalImage);
    bool took = false;
    if (m_pTarget) {
        CPageTree* tree = m_pTarget->Tree();
        CElement* selected = tree ? tree->GetFirstSelected(&m_pTarget->View(), true) : nullptr;
        if (selected && selected->GetTagCode() == TAG_IMG) {
            const std::string file = PictureFileOf(*static_cast<CImageElement*>(selected));
            if (!file.empty()) {
                m_strOriginal = file;
                // Shows the selected image's file in its box first, since TakeOriginal may stop to
                // ask a question.
                UpdateData(false);
                TakeOriginal();
                took = true;
            }
        }
    }
    // TakeOriginal ends with its own UpdateData(false) on each path, so only a dialog that took no
    // image needs one here.
    if (!took)
        UpdateData(false);
    EnableSizeBoxes();
}

// Runs in both directions. The lists, the two size lines and the preview key only go out to the
// controls; the rest is also read back. The width must lie in 1 to 10000, while the percentage is
// only checked to be an integer.
void CInsertThumbnailDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        dx.Items(IDC_ITN_ORIGINAL, m_originalItems);
        dx.Items(IDC_ITN_THUMBNAIL, m_thumbnailItems);
    }
    dx.Text(IDC_ITN_ORIGINAL, m_strOriginal);
    dx.Text(IDC_ITN_THUMBNAIL, m_strThumbnail);
    DDX_CheckedInt(dx, IDC_ITN_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
    DDV_CheckedIntRange(dx, m_nWidth, 1, 10000, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_ITN_PERCENTAGE, m_nPercentage, IDS_ENTER_INTEGER);
    dx.Radio(IDC_ITN_SIZE_MODE, m_nSizeMode);
    dx.Check(IDC_ITN_PREVIEW_ON, m_bPreview);
    if (!dx.m_bSaveAndValidate) {
        dx.Text(IDC_ITN_FILE_SIZE, m_strSizeLine);
        dx.Text(IDC_ITN_IMAGE_SIZE, m_strDimensionLine);
        std::string key = PreviewKey();
        dx.Text(IDC_ITN_PREVIEW, key);
    }
}

// Joins the draw counter, the preview switch and the open picture's path, as in
// "3:on:/pics/cat.jpg". Raising the counter changes the key even when switch and path stay the
// same.
std::string CInsertThumbnailDlg::PreviewKey() const
{
    return std::to_string(m_nPreviewDraws) + (m_bPreview ? ":on:" : ":off:") + m_strPicturePath;
}

void CInsertThumbnailDlg::EnableSizeBoxes()
{
    // Only the box of the chosen mode can be edited; the other one shows the value computed from
    // it.
    EnableControl(IDC_ITN_WIDTH, m_nSizeMode == 0);
    EnableControl(IDC_ITN_PERCENTAGE, m_nSizeMode == 1);
}

void CInsertThumbnailDlg::OpenOriginalPicture()
{
    // The open picture is reused while the original's name is unchanged, which makes this cheap to
    // call from painting and from OnOK.
    if (m_pPicture && m_strPicturePath == m_strOriginal)
        return;
    ReleasePicture();
    if (m_strOriginal.empty())
        return;
    if (CAppHoldings* app = AppHoldings())
        m_pPicture = app->OpenPicture(m_strOriginal, -1, 0);
    // A picture that opened but did not load is given back, so the other methods need only test
    // the pointer for null. A failure is not remembered, and the next call tries again.
    if (m_pPicture && !m_pPicture->IsLoaded())
        ReleasePicture();
    if (m_pPicture)
        m_strPicturePath = m_strOriginal;
}

void CInsertThumbnailDlg::ShowPictureLines()
{
    if (!m_pPicture)
        return;
    m_strDimensionLine = "Image Size: " + std::to_string(m_pPicture->GetWidth()) + " x " +
                         std::to_string(m_pPicture->GetHeight());
    std::error_code error;
    // Whole kilobytes, rounded down: 2047 bytes show as 1 KB. When the size cannot be read, the
    // line tells the colour depth instead.
    const auto bytes = fs::file_size(m_strPicturePath, error);
    if (!error)
        m_strSizeLine = "File Size: " + std::to_string(bytes / 1024) + " KB";
    else if (m_pPicture->GetBitsPerPixel() > 8)
        m_strSizeLine = std::to_string(m_pPicture->GetBitsPerPixel()) + " Bits True Color (display)";
    else
        m_strSizeLine = "Number of Color: " + std::to_string(m_pPicture->GetColorCount()) + " (display)";
}

void CInsertThumbnailDlg::WidthFromPercentage()
{
    // Multiplying before dividing keeps the precision of the integer arithmetic: 25 percent of 640
    // gives 160, where 25 / 100 alone would be 0. Without an open picture the width stays as
    // typed.
    if (m_pPicture && m_pPicture->GetWidth() > 0)
        m_nWidth = m_pPicture->GetWidth() * m_nPercentage / 100;
}

void CInsertThumbnailDlg::PercentageFromWidth()
{
    // Fractions are dropped: a width of 100 for a picture 640 wide gives 15 percent. The width
    // test also prevents a division by zero.
    if (m_pPicture && m_pPicture->GetWidth() > 0)
        m_nPercentage = m_nWidth * 100 / m_pPicture->GetWidth();
}

// Takes over the name in m_strOriginal. The size lines are reset first, so each early return shows
// them as unknown and leaves the thumbnail name alone.
void CInsertThumbnailDlg::TakeOriginal()
{
    // Noted before the question is asked, so a name the user declined is not asked about again
    // when the box is left unchanged.
    m_strTaken = m_strOriginal;
    m_strDimensionLine = kUnknownSize;
    m_strSizeLine = kUnknownFile;
    if (m_strOriginal.empty()) {
        UpdateData(false);
        return;
    }
    const std::string name = NameOf(m_strOriginal);
    if (MayBeThumbnailName(name) &&
        GetPromptService().MessageBox(LoadStringOr(IDS_MAY_BE_THUMBNAIL,
                                                   "This file may already be a thumbnail "
                                                   "image. Do you want to continue?"),
                                      PromptButtons::YesNo, PromptIcon::Question) != IDYES) {
        UpdateData(false);
        return;
    }
    const std::string proposed = ProposedThumbnailPath(m_strOriginal, false);
    if (proposed.empty()) {
        UpdateData(false);
        return;
    }
    m_strThumbnail = proposed;
    OpenOriginalPicture();
    ShowPictureLines();
    // The value of the chosen mode is kept and the other one is recomputed for the new picture.
    if (m_nSizeMode == 1)
        WidthFromPercentage();
    else
        PercentageFromWidth();
    ++m_nPreviewDraws;
    UpdateData(false);
}

// Most cases read the controls first and stop when that fails, so bad input never reaches the
// calculations. Members changed here are written back with UpdateData(false).
int CInsertThumbnailDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_ITN_ORIGINAL:
        if (!UpdateData(true))
            return 0;
        // The name joins the list before either branch below sends the list to the control.
        AddSortedItem(m_originalItems, m_strOriginal);
        // Leaving the box without a change neither asks again nor replaces
        // a thumbnail name typed since.
        if (m_strOriginal != m_strTaken)
            TakeOriginal();
        else
            UpdateData(false);
        return 0;
    case IDC_ITN_THUMBNAIL:
        UpdateData(true);
        return 0;
    case IDC_ITN_WIDTH:
    case IDC_ITN_PERCENTAGE:
        if (!UpdateData(true))
            return 0;
        // The box just edited is the source and the other is recomputed from it.
        if (id == IDC_ITN_WIDTH)
            PercentageFromWidth();
        else
            WidthFromPercentage();
        UpdateData(false);
        return 0;
    case IDC_ITN_SIZE_MODE:
    case IDC_ITN_SIZE_MODE_PERCENTAGE:
        if (!UpdateData(true))
            return 0;
        // The mode is set from the button's id, whatever the exchange above read for the radio
        // group.
        m_nSizeMode = id == IDC_ITN_SIZE_MODE ? 0 : 1;
        EnableSizeBoxes();
        UpdateData(false);
        return 0;
    case IDC_ITN_PREVIEW_ON:
        if (!UpdateData(true))
            return 0;
        ++m_nPreviewDraws;
        UpdateData(false);
        return 0;
    case IDC_ITN_BROWSE_ORIGINAL:
        BrowseOriginal();
        return 0;
    case IDC_ITN_BROWSE_THUMBNAIL:
        BrowseThumbnail();
        return 0;
    case IDCANCEL:
        ReleasePicture();
        return IDCANCEL;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CInsertThumbnailDlg::BrowseOriginal()
{
    // The other boxes are read in first; otherwise the UpdateData(false) in TakeOriginal would
    // overwrite what was typed there.
    if (!UpdateData(true))
        return;
    FileNameRequest request;
    request.filterId = FILE_KIND_PICTURE;
    request.openDialog = true;
    request.usePictureDialog = true;
    std::error_code error;
    // When the box holds a folder, browsing starts in it; otherwise it starts in the folder part
    // of the file name.
    request.initialFolder = fs::is_directory(m_strOriginal, error) ? m_strOriginal : FolderOf(m_strOriginal);
    FileOrUrlResult choice;
    if (!GetFileNamePrompt().PromptForFileOrUrl(request, choice) || choice.address.empty())
        return;
    if (!IsImageFileName(choice.address)) {
        std::string upper = choice.address;
        // The character goes through unsigned char because toupper is undefined for negative
        // values.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        GetPromptService().MessageBox(upper + "\n" +
                                          LoadStringOr(IDS_INVALID_IMAGE_NAME, "Invalid image file name."),
                                      PromptButtons::OK, PromptIcon::Information);
        return;
    }
    m_strOriginal = choice.address;
    AddSortedItem(m_originalItems, m_strOriginal);
    // Called without comparing to m_strTaken, so picking the same file again proposes its
    // thumbnail name anew.
    TakeOriginal();
}

void CInsertThumbnailDlg::BrowseThumbnail()
{
    if (!UpdateData(true))
        return;
    FileNameRequest request;
    request.filterId = FILE_KIND_PICTURE;
    request.openDialog = true;
    request.usePictureDialog = true;
    request.initialFolder = FolderOf(m_strThumbnail);
    FileOrUrlResult choice;
    if (!GetFileNamePrompt().PromptForFileOrUrl(request, choice) || choice.address.empty())
        return;
    // The name is not checked here; OnOK tests its extension and asks before replacing a file.
    m_strThumbnail = choice.address;
    UpdateData(false);
}

// Tells why a name is refused and sets the focus to its box. It does not end the dialog's work
// itself: the caller returns 0 after it.
void CInsertThumbnailDlg::Refuse(const std::string& name, const std::string& text, int box)
{
    GetPromptService().MessageBox(name + "\n" + text, PromptButtons::OK, PromptIcon::Information);
    m_controls.focus = box;
}

int CInsertThumbnailDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    // An original typed and not taken yet (OK pressed while its box still
    // had the focus) is taken first, as leaving the box would.
    if (m_strOriginal != m_strTaken)
        TakeOriginal();
    // Completing the names comes before the checks, so "cat" is tested as "cat.jpg".
    AddJpgWhenNoExtension(m_strOriginal);
    AddJpgWhenNoExtension(m_strThumbnail);
    // A thumbnail name without a folder goes beside its original.
    if (!m_strThumbnail.empty() && m_strThumbnail.front() != '/')
        m_strThumbnail = FolderOf(m_strOriginal) + m_strThumbnail;
    // Shows the completed names, so a refusal below speaks of the text the user sees in the boxes.
    UpdateData(false);
    const std::string invalid = LoadStringOr(IDS_INVALID_IMAGE_NAME, "Invalid image file name.");
    if (!IsImageFileName(m_strOriginal)) {
        Refuse(m_strOriginal, invalid, IDC_ITN_ORIGINAL);
        return 0;
    }
    if (!FileExists(m_strOriginal, 0)) {
        Refuse(m_strOriginal, LoadStringOr(IDS_FILE_MISSING, "The file does not exist."), IDC_ITN_ORIGINAL);
        return 0;
    }
    if (m_strThumbnail.empty() || !IsImageFileName(m_strThumbnail)) {
        Refuse(m_strThumbnail, invalid, IDC_ITN_THUMBNAIL);
        return 0;
    }
    // Written over its original, the thumbnail would replace the picture.
    if (IsSameFilePath(m_strThumbnail, m_strOriginal)) {
        Refuse(m_strThumbnail,
               "The thumbnail would replace its original picture. Choose another thumbnail name.",
               IDC_ITN_THUMBNAIL);
        return 0;
    }
    if (FileExists(m_strThumbnail, 0)) {
        const std::string question =
            m_strThumbnail + "\n" +
            LoadStringOr(IDS_THUMBNAIL_FILE_EXISTS, "The file already exists.\nReplace existing file?");
        // No is the default answer, so an existing file is replaced only after an explicit Yes.
        if (GetPromptService().MessageBox(question, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) !=
            IDYES) {
            m_controls.focus = IDC_ITN_THUMBNAIL;
            return 0;
        }
    }
    // The name typed last may not have been taken yet (OK pressed while
    // its box still had the focus).
    OpenOriginalPicture();
    CAppHoldings* app = AppHoldings();
    if (m_pPicture && app && m_pPicture->GetWidth() > 0) {
        // The copy is scaled by percentage, so in width mode the percentage is worked out again
        // for the picture now open: 160 of 640 gives 25.
        if (m_nSizeMode == 0)
            m_nPercentage = m_nWidth * 100 / m_pPicture->GetWidth();
        std::string tempPath;
        // The resize is done on a copy, leaving the opened original as it is for the preview.
        std::unique_ptr<CPicture> copy(app->CopyPictureToTemp(*m_pPicture, tempPath));
        if (!copy)
            return 0;
        std::error_code error;
        if (!tempPath.empty())
            fs::remove(tempPath, error);
        // Only 1 to 99 percent shrinks the copy; with any other value it is saved at full size.
        // For 25 the factor is just under 0.25.
        if (m_nPercentage >= 1 && m_nPercentage <= 99)
            copy->Resize(static_cast<float>(m_nPercentage * 0.01 - 0.000001));
        app->SavePictureAs(m_strThumbnail, copy.get());
        copy.reset();
        if (!FileExists(m_strThumbnail, 0))
            return 0;
        // Without a target the file is written but nothing is inserted. The links are formed for
        // the page's folder, and the full file names are passed along beside them.
        if (m_pTarget) {
            const std::string folder = PageFolderOfView(m_pTarget->View());
            InsertLinkedImage(*m_pTarget, InsertedPictureLink(m_strThumbnail, folder),
                              InsertedPictureLink(m_strOriginal, folder), m_strThumbnail, m_strOriginal);
            m_pTarget->View().RequestInventoryRefresh();
        }
    }
    ReleasePicture();
    return IDOK;
}

// Draws the picture when the preview is on and the file opens; otherwise it falls through to the
// centred "No Preview" text. Painting may therefore be what opens the picture.
void CInsertThumbnailDlg::DrawPreview(CDeviceContext& dc, const CRect& rect)
{
    dc.FillRect(rect, kFace);
    if (m_bPreview) {
        OpenOriginalPicture();
        if (m_pPicture) {
            // The two-pixel margin keeps the picture clear of the frame, which is drawn after it.
            const CRect inside(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
            const int width = m_pPicture->GetWidth();
            const int height = m_pPicture->GetHeight();
            // A picture without a usable size cannot be fitted in proportion, so it fills the
            // inner area.
            dc.DrawPicture(*m_pPicture,
                           width > 0 && height > 0 ? FitPictureRect(width, height, inside) : inside);
            dc.Draw3dRect(rect, kShadow, kLight);
            return;
        }
    }
    dc.Draw3dRect(rect, kShadow, kLight);
    const std::string text = LoadStringOr(IDS_NO_PREVIEW, "No Preview");
    const CSize extent = dc.GetTextExtent(text);
    dc.SetTextColor(kText);
    dc.SetBkMode(BkMode::Transparent);
    // Half the space left over goes before the text: 60 wide in a box of 200 starts 70 from the
    // left.
    dc.TextOut(CPoint(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2),
               text);
}
