/*
 * Runs two dialogs: one edits an image's source, size, spacing, alignment, ALT and drawn text, the
 * other shows a linked picture. In the first, OnInitDialog fills the members and keeps copies of
 * the values first shown, and the field handlers update the members and m_bChanged. OnOK settles
 * which picture is used before ApplyToImage writes the differences to the element as one undo
 * step. Pictures opened through AppHoldings are references the dialog must release, unless the
 * element adopts them. Both dialogs draw their picture through FittedRect, after HasPixels has
 * ruled out empty ones.
 */
#include "commands/ImagePropertiesDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "commands/AlignKeyword.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/DropListIndex.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/DeviceContext.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/InputView.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(245, 245, 245);

// The alignment codes the list's entries 1 to 5 write (AlignKeyword).
constexpr int kAlignCodes[] = {0, 6, 4, 5, 1, 2};

// Rounds up, so a computed side with a fraction gets the whole next pixel: 66.67 becomes 67.
int CeilInt(double value)
{
    return static_cast<int>(std::ceil(value));
}

// A number attribute's value as a whole number (quotes removed); fallback
// for an empty or non-numeric value.
int NumberOf(const std::string& text, int fallback)
{
    // Only the first character is tested, so "50%" gives 50, while a value that starts with a sign
    // or a letter gives the fallback.
    const std::string value = StripQuotes(text);
    if (value.empty() || value[0] < '0' || value[0] > '9')
        return fallback;
    return std::atoi(value.c_str());
}

std::string Format(const std::string& pattern, int value)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern.c_str(), value);
    return text;
}

// Puts value in place of the first %s by cutting the string, not through printf, so a percent sign
// in a file name is copied as it stands. A pattern without %s comes back unchanged.
std::string FormatText(const std::string& pattern, const std::string& value)
{
    const size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// The picture scaled by the smaller of the two side ratios and centred in
// area.
CRect FittedRect(const CPicture& picture, const CRect& area)
{
    // Both picture sides must be above zero, which the callers check with HasPixels. A 200 x 100
    // picture in a 100 x 100 area gets scale 0.5, so it is drawn 100 x 50, 25 pixels below the
    // area's top. Smaller pictures are enlarged the same way.
    const double scale = std::min(static_cast<double>(area.Width()) / picture.GetWidth(),
                                  static_cast<double>(area.Height()) / picture.GetHeight());
    const int width = static_cast<int>(picture.GetWidth() * scale);
    const int height = static_cast<int>(picture.GetHeight() * scale);
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

// ISMAP is no attribute of the table: a read page keeps it among the
// element's kept attributes, one the dialog sets is the IMG's own.
bool IsServerMapAttribute(const ParsedAttribute& attribute)
{
    return ascii::EqualsNoCase(attribute.name, "ISMAP");
}

// Looks in both places the flag can be: the IMG's own field and the attributes kept from a read
// page.
bool HasServerMap(const CImageElement& image)
{
    const auto& kept = image.GetKeptAttributes();
    return !image.m_strIsMap.empty() || std::any_of(kept.begin(), kept.end(), IsServerMapAttribute);
}

// Setting the flag goes through SetAttributes. Clearing it has to empty the IMG's own field and
// also take ISMAP out of the kept attributes, or HasServerMap would still find it there.
void SetServerMap(CImageElement& image, bool on)
{
    if (on) {
        const ParsedAttribute flag{ATTR_ISMAP, "ISMAP", ""};
        image.SetAttributes({&flag, 1});
        return;
    }
    image.NoteChange();
    image.m_strIsMap = {};
    std::vector<ParsedAttribute> others;
    for (const ParsedAttribute& attribute : image.GetKeptAttributes())
        if (!IsServerMapAttribute(attribute))
            others.push_back(attribute);
    // Equal sizes mean no ISMAP was among the kept attributes, so the list need not be rebuilt.
    if (others.size() == image.GetKeptAttributes().size())
        return;
    // The kept attributes can only be dropped as a whole, so the others were copied first and are
    // handed back afterwards.
    image.DropKeptAttributes();
    if (!others.empty())
        image.SetAttributes(others);
}

// Accepts null. Besides a missing picture it rules out zero sides, which FittedRect would divide
// by.
bool HasPixels(const CPicture* picture)
{
    return picture && picture->GetWidth() > 0 && picture->GetHeight() > 0;
}

} // namespace

// --- Image Properties ----------------------------------------------------------

const std::vector<std::string>& CImagePropertiesDlg::AlignTexts()
{
    // The position in this list is the value of m_nAlign. Its order has to match kAlignCodes and
    // the indexes in AlignIndexOf.
    static const std::vector<std::string> texts = {"None", "Top", "Middle", "Bottom", "Left", "Right"};
    return texts;
}

// Maps an ALIGN value to its list entry, ignoring quotes and case. Several words share an entry:
// TOP and TEXTTOP both give 1, and BASELINE gives 3 like BOTTOM. An unknown word gives -1, which
// InitFromImage replaces with an entry to show.
int CImagePropertiesDlg::AlignIndexOf(const std::string& align)
{
    const std::string value = StripQuotes(align);
    const struct {
        const char* word;
        int index;
    } kWords[] = {{"LEFT", 4},     {"RIGHT", 5},     {"TOP", 1},    {"TEXTTOP", 1},
                  {"MIDDLE", 2},   {"ABSMIDDLE", 2}, {"BOTTOM", 3}, {"ABSBOTTOM", 3},
                  {"BASELINE", 3}, {"CENTER", 0},    {"", 0}};
    for (const auto& word : kWords)
        if (ascii::EqualsNoCase(value, word.word))
            return word.index;
    return -1;
}

// Turns SRC into the text for the image field: first a file URL, then, when the page folder is
// known, a link relative to that folder. Without a folder the first form is shown.
std::string CImagePropertiesDlg::DisplayedImageText(CImageElement& image)
{
    std::string text = MakeFileUrl(StripQuotes(image.m_strSrc.str()));
    const std::string folder = StripQuotes(image.GetPageFolder());
    if (!text.empty() && !folder.empty())
        text = MakeRelativeLink(folder, ResolveLinkPath(text, folder));
    return text;
}

CImagePropertiesDlg::CImagePropertiesDlg(CImageElement* image, CInputView* view, const std::string& imageText)
    : m_pImage(image), m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view),
      m_strImageText(imageText)
{
}

// Gives back the pictures the dialog still holds. ApplyToImage clears m_pChosenPicture once the
// element has adopted it, so one still set here was not handed over.
CImagePropertiesDlg::~CImagePropertiesDlg()
{
    CAppHoldings* app = AppHoldings();
    if (!app)
        return;
    const auto kept = [this](const CPicture* picture) {
        return m_pImage && (picture == m_pImage->m_pPicture || picture == m_pImage->m_pBasePicture);
    };
    // The element's picture is the IMG's own reference: only a chooser
    // without an element opened one of its own.
    if (m_pChosenPicture && !kept(m_pChosenPicture))
        app->ReleasePicture(m_pChosenPicture);
    if (!m_pImage && m_pElementPicture && m_pElementPicture != m_pChosenPicture)
        app->ReleasePicture(m_pElementPicture);
}

// Works with or without an element. Without one, the picture is opened from the text given to the
// constructor, and the fields that only make sense for an existing IMG are disabled.
void CImagePropertiesDlg::OnInitDialog()
{
    if (m_pImage) {
        InitFromImage();
    } else {
        if (!m_strImageText.empty() && AppHoldings()) {
            m_pElementPicture = AppHoldings()->OpenPicture(StripQuotes(m_strImageText));
            if (HasPixels(m_pElementPicture)) {
                m_bShowPreview = 1;
                ++m_nPreviewGeneration;
                m_nOriginalWidth = m_nNewWidth = m_pElementPicture->GetWidth();
                m_nOriginalHeight = m_nNewHeight = m_pElementPicture->GetHeight();
            }
        }
        for (int id :
             {IDC_IP_FUNCTION, IDC_IP_FUNCTION_SUBMIT, IDC_IP_BORDER, IDC_IP_HSPACE, IDC_IP_ORIGINAL_HEIGHT,
              IDC_IP_ORIGINAL_WIDTH, IDC_IP_SERVER_MAP, IDC_IP_VSPACE, IDC_IP_ALT, IDC_IP_ALIGN})
            EnableControl(id, false);
    }
    m_strImageTextShown = m_strImageText;
    m_bPreserveAspect = 0;
    // The aspect box starts ticked when the new width is less than 2 pixels from what the original
    // ratio gives. With an original of 300 x 200, a size of 100 x 67 gives 1.5 * 67 = 100.5,
    // rounded up to 101, so it counts as kept; 120 x 67 does not.
    if (m_nOriginalHeight > 0 &&
        std::abs(CeilInt(m_nNewWidth) -
                 CeilInt(static_cast<double>(m_nOriginalWidth) / m_nOriginalHeight * m_nNewHeight)) < 2)
        m_bPreserveAspect = 1;
    if (m_pImage && HasPixels(m_pElementPicture))
        SetDepthText(*m_pElementPicture, false);
    // Taken after the initial size is settled. ApplyToImage compares against these two to tell
    // whether the user changed a side.
    m_nWidthShown = m_nNewWidth;
    m_nHeightShown = m_nNewHeight;
    UpdateData(false);
}

// Copies the element's state into the members. The second half stores what was shown, so that
// ApplyToImage can leave attributes alone that the user did not touch.
void CImagePropertiesDlg::InitFromImage()
{
    CImageElement& image = *m_pImage;
    CPicture* picture = image.m_pPicture;
    m_nBorder = std::max(image.m_nBorder, 0);
    // The size as laid out: the picture's own where WIDTH or HEIGHT is
    // not given.
    m_nCurrentHeight = image.m_nHeight >= 0 ? image.m_nHeight : (picture ? picture->GetHeight() : 0);
    m_nCurrentWidth = image.m_nWidth >= 0 ? image.m_nWidth : (picture ? picture->GetWidth() : 0);
    // The laid-out size stands in as the original size here, so the ratio has a basis even without
    // a usable picture. A picture with pixels replaces it below.
    m_nNewHeight = m_nOriginalHeight = m_nCurrentHeight;
    m_nNewWidth = m_nOriginalWidth = m_nCurrentWidth;
    // The attribute's own text goes first and the element's number is the fallback; a negative
    // result is shown as 0. HSPACE="8" gives 8, and a non-numeric value with m_nHSpace at -1 gives
    // 0.
    m_nHSpace = std::max(NumberOf(image.m_strHSpace.str(), image.m_nHSpace), 0);
    m_nVSpace = std::max(NumberOf(image.m_strVSpace.str(), image.m_nVSpace), 0);
    m_nBorder = std::max(NumberOf(image.m_strBorder.str(), m_nBorder), 0);
    m_strImageText = DisplayedImageText(image);
    m_bServerMap = HasServerMap(image) ? 1 : 0;
    if (HasPixels(picture)) {
        m_nOriginalWidth = picture->GetWidth();
        m_nOriginalHeight = picture->GetHeight();
    }
    m_strAlt = UserTextOfValue(image.m_strAlt.str());
    m_bPutText = image.m_overlay.text.empty() ? 0 : 1;
    m_bShowPreview = picture ? 1 : 0;
    m_pElementPicture = picture;
    ++m_nPreviewGeneration;
    m_nAlign = AlignIndexOf(image.GetAlignText());
    if (m_nAlign < 0) {
        // A word the list lacks stays in the IMG until the list is
        // changed; the list shows the paragraph's alignment.
        const int alignment = m_pDocument ? m_pDocument->GetAlignment() : ALIGN_LEFT;
        // Entry 5 is Right, 0 is None and 4 is Left. The substitute is also stored as
        // m_nAlignShown, so OK does not write it over the unknown word.
        m_nAlign = alignment == ALIGN_RIGHT ? 5 : alignment == ALIGN_CENTER ? 0 : 4;
    }
    m_nAlignShown = m_nAlign;
    m_bServerMapShown = m_bServerMap;
    m_bPutTextShown = m_bPutText;
    m_strAltShown = m_strAlt;
    m_nBorderShown = m_nBorder;
    m_nHSpaceShown = m_nHSpace;
    m_nVSpaceShown = m_nVSpace;
}

// Above 8 bits per pixel the depth is shown, otherwise the number of colours. After Browse the
// fixed wording is used, else the one from the string table.
void CImagePropertiesDlg::SetDepthText(const CPicture& picture, bool browsed)
{
    if (picture.GetBitsPerPixel() > 8)
        m_strDepth = Format("%d Bits True Color (display)", picture.GetBitsPerPixel());
    else if (browsed)
        m_strDepth = Format("Number of Color: %d (display)", picture.GetColorCount());
    else
        m_strDepth = Format(LoadStringOr(IDS_IMAGE_COLOR_COUNT, "Number of color: %d (display)"),
                            picture.GetColorCount());
}

// Serves both directions: UpdateData(true) reads the fields into the members and UpdateData(false)
// writes them back. A handler therefore reads first, changes members, then writes.
void CImagePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CheckedInt(dx, IDC_IP_BORDER, m_nBorder, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_IP_NEW_HEIGHT, m_nNewHeight, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_IP_HSPACE, m_nHSpace, IDS_ENTER_INTEGER);
    dx.Text(IDC_IP_IMAGE, m_strImageText);
    DDX_CheckedInt(dx, IDC_IP_ORIGINAL_HEIGHT, m_nOriginalHeight, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_IP_ORIGINAL_WIDTH, m_nOriginalWidth, IDS_ENTER_INTEGER);
    dx.Check(IDC_IP_SERVER_MAP, m_bServerMap);
    DDX_CheckedInt(dx, IDC_IP_VSPACE, m_nVSpace, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_IP_NEW_WIDTH, m_nNewWidth, IDS_ENTER_INTEGER);
    dx.Text(IDC_IP_ALT, m_strAlt);
    DDX_CheckedInt(dx, IDC_IP_CURRENT_HEIGHT, m_nCurrentHeight, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_IP_CURRENT_WIDTH, m_nCurrentWidth, IDS_ENTER_INTEGER);
    dx.Check(IDC_IP_PRESERVE, m_bPreserveAspect);
    DDX_DropListIndex(dx, IDC_IP_ALIGN, AlignTexts(), m_nAlign);
    dx.Check(IDC_IP_PUT_TEXT, m_bPutText);
    // Shown only: the colour depth and, for the window's preview, a value
    // that changes whenever the picture is to be drawn again.
    std::string depth = m_strDepth;
    // A local copy is exchanged, so reading the dialog back cannot alter m_strDepth. The
    // generation counter below is treated the same way.
    dx.Text(IDC_IP_DEPTH, depth);
    std::string generation = std::to_string(m_nPreviewGeneration);
    dx.Text(IDC_IP_PREVIEW, generation);
}

// Routes the control messages. Changes to the image text, ALT and the put-text box have no case
// here; they are noticed when OnOK reads the fields and they differ from the values shown.
int CImagePropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_IP_BROWSE:
        OnBrowse();
        return 0;
    case IDC_IP_NEW_HEIGHT:
        OnNewHeight();
        return 0;
    case IDC_IP_NEW_WIDTH:
        OnNewWidth();
        return 0;
    case IDC_IP_PRESERVE:
        OnPreserve();
        return 0;
    case IDC_IP_ORIGINAL_SIZE:
        OnOriginalSize();
        return 0;
    case IDC_IP_BORDER:
    case IDC_IP_HSPACE:
    case IDC_IP_VSPACE:
    case IDC_IP_ALIGN:
    case IDC_IP_SERVER_MAP:
        // m_bChanged opens the part of ApplyToImage that writes size, spacing, border, alignment
        // and the server map flag. It stays as it was when the fields could not be read.
        if (UpdateData(true))
            m_bChanged = 1;
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

// The height leads and, with the aspect box ticked, the width follows. For an original of 300 x
// 200, height 67 gives 1.5 * 67 = 100.5, so width 101. Neither side goes below 1.
void CImagePropertiesDlg::OnNewHeight()
{
    if (!UpdateData(true))
        return;
    m_bChanged = 1;
    m_nNewHeight = std::max(m_nNewHeight, 1);
    if (m_bPreserveAspect && m_nOriginalHeight > 0)
        m_nNewWidth =
            std::max(CeilInt(static_cast<double>(m_nOriginalWidth) / m_nOriginalHeight * m_nNewHeight), 1);
    UpdateData(false);
}

// The counterpart of OnNewHeight, with the width leading. For an original of 300 x 200, width 100
// gives 66.67, so height 67. Both directions round up, so entering 67 as the height then gives
// width 101, not 100.
void CImagePropertiesDlg::OnNewWidth()
{
    if (!UpdateData(true))
        return;
    m_bChanged = 1;
    m_nNewWidth = std::max(m_nNewWidth, 1);
    // The original width must be above zero as well, because here the ratio is the divisor.
    if (m_bPreserveAspect && m_nOriginalHeight > 0 && m_nOriginalWidth > 0)
        m_nNewHeight =
            std::max(CeilInt(m_nNewWidth / (static_cast<double>(m_nOriginalWidth) / m_nOriginalHeight)), 1);
    UpdateData(false);
}

// Keeps the larger side and computes the other; equal sides keep the width. With an original of
// 300 x 200, a size of 50 x 100 becomes 150 x 100, and 100 x 100 becomes 100 x 67. An unknown
// original size only gets the minimum of 1 applied.
void CImagePropertiesDlg::FitToRatio()
{
    m_nNewWidth = std::max(m_nNewWidth, 1);
    m_nNewHeight = std::max(m_nNewHeight, 1);
    if (m_nOriginalWidth <= 0 || m_nOriginalHeight <= 0)
        return;
    const double ratio = static_cast<double>(m_nOriginalWidth) / m_nOriginalHeight;
    if (m_nNewWidth < m_nNewHeight)
        m_nNewWidth = CeilInt(ratio * m_nNewHeight);
    else
        m_nNewHeight = CeilInt(m_nNewWidth / ratio);
}

// Ticking the box brings the present size into the ratio at once; clearing it leaves the size
// alone.
void CImagePropertiesDlg::OnPreserve()
{
    if (!UpdateData(true))
        return;
    m_bChanged = 1;
    if (m_bPreserveAspect)
        FitToRatio();
    UpdateData(false);
}

// A size that already equals the original does not set m_bChanged, so the button alone then causes
// no size to be written.
void CImagePropertiesDlg::OnOriginalSize()
{
    if (m_nNewWidth != m_nOriginalWidth || m_nNewHeight != m_nOriginalHeight) {
        m_nNewWidth = m_nOriginalWidth;
        m_nNewHeight = m_nOriginalHeight;
        m_bChanged = 1;
        UpdateData(false);
    }
}

// Takes over the caller's reference to picture and releases the one chosen before.
// m_pElementPicture is left alone, since it may belong to the IMG. The raised generation makes the
// window draw the preview again.
void CImagePropertiesDlg::TakeChosenPicture(CPicture* picture)
{
    if (m_pChosenPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pChosenPicture);
    m_pChosenPicture = picture;
    m_bShowPreview = 1;
    ++m_nPreviewGeneration;
}

// Reads the fields first, so that what was typed elsewhere survives the UpdateData(false) at the
// end. A cancelled file prompt changes nothing more.
void CImagePropertiesDlg::OnBrowse()
{
    if (!UpdateData(true))
        return;
    std::string path;
    if (!PromptForFileToOpen(FILE_KIND_PICTURE, path))
        return;
    m_strImageText = path;
    CPicture* picture = AppHoldings() ? AppHoldings()->OpenPicture(path) : nullptr;
    if (HasPixels(picture)) {
        TakeChosenPicture(picture);
        // The picture is already open, so OnOK does not load one from the text field.
        m_bBrowsed = true;
        // A browsed picture sets the new size as well as the original one. TryLoadTypedPicture
        // keeps the new size and at most fits it to the ratio.
        m_nOriginalWidth = m_nNewWidth = picture->GetWidth();
        m_nOriginalHeight = m_nNewHeight = picture->GetHeight();
        // The ALT text and server map flag of the previous picture are not carried over to the
        // chosen one.
        m_strAlt.clear();
        m_bServerMap = 0;
        m_bChanged = 1;
        SetDepthText(*picture, true);
    } else if (picture && AppHoldings()) {
        // An opened picture without pixels is not taken over, so its reference is given back here.
        AppHoldings()->ReleasePicture(picture);
    }
    UpdateData(false);
}

// Opens the picture named in the image field, resolved against the page's folder. It returns false
// for an empty field, a failed fetch or a picture without pixels, and in those cases leaves the
// dialog's members as they were.
bool CImagePropertiesDlg::TryLoadTypedPicture()
{
    CAppHoldings* app = AppHoldings();
    if (!app || m_strImageText.empty())
        return false;
    std::string folder;
    if (m_pView)
        if (CTreeNode* root = m_pView->GetDisplayedRoot(); root && root->GetElement())
            folder = StripQuotes(root->GetElement()->GetPageFolder());
    const std::string path = ResolveLinkPath(m_strImageText, folder);
    std::string localCopy;
    if (!app->FetchRemoteFile(path, localCopy))
        return false;
    // An empty localCopy after a successful fetch means no copy was made, so the resolved path
    // itself is opened.
    const std::string local = localCopy.empty() ? path : localCopy;
    CPicture* picture = app->OpenPicture(local);
    if (!HasPixels(picture)) {
        if (picture)
            app->ReleasePicture(picture);
        return false;
    }
    // The field takes the path that was opened, and ApplyToImage later builds SRC from this text.
    m_strImageText = local;
    TakeChosenPicture(picture);
    m_nOriginalWidth = picture->GetWidth();
    m_nOriginalHeight = picture->GetHeight();
    if (m_bPreserveAspect)
        FitToRatio();
    UpdateData(false);
    return true;
}

// Returning 0 keeps the dialog open and IDOK ends it. Both questions come before ApplyToImage, so
// answering No leaves the element untouched. The warning about unsaved edits also comes before any
// load, so a No there opens no picture.
int CImagePropertiesDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    // Only a changed image field (or a picture chosen with Browse) changes
    // the picture and SRC.
    const bool newPicture = !m_pImage || ImageTextChanged() || m_bBrowsed;
    // Asked only when an edited picture would be replaced; changing just the size or ALT keeps it.
    // No is the default answer.
    if (m_pImage && newPicture && m_pImage->m_nPictureEdited) {
        const std::string question = LoadStringOr(
            IDS_IMAGE_NOT_SAVED,
            "The image has not been saved. If continuing, the modified image will be lost. Continue?");
        if (GetPromptService().MessageBox(question, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) !=
            IDYES)
            return 0;
    }
    if (newPicture && !m_bBrowsed && !TryLoadTypedPicture()) {
        std::string first;
        std::string second;
        // A text that LookupStyleEntry finds is accepted without a question although no picture
        // could be loaded, and so is an empty field.
        const bool known = m_pView && m_pView->LookupStyleEntry(m_strImageText, first, second);
        if (!known && !m_strImageText.empty()) {
            const std::string text =
                FormatText(LoadStringOr(IDS_IMAGE_FILE_NOT_FOUND,
                                        "Image file '%s' not found!\nDo you want to continue?"),
                           m_strImageText);
            if (GetPromptService().MessageBox(text, PromptButtons::YesNo, PromptIcon::Question) != IDYES)
                return 0;
        }
    }
    if (m_pImage)
        ApplyToImage(newPicture);
    return IDOK;
}

// Writes the dialog's values to the element. The order matters: the undo step is recorded before
// anything changes, the picture is replaced before text is drawn on it, and the layout is
// requested last.
void CImagePropertiesDlg::ApplyToImage(bool replacePicture)
{
    CImageElement& image = *m_pImage;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (tree && m_pView)
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, image.GetParentElement(), 1);
    image.NoteChange();
    if (replacePicture) {
        if (m_pChosenPicture)
            image.m_nRemote = 0;
        const std::string source = QuoteUserText(m_strImageText);
        if (m_pChosenPicture) {
            image.AdoptPicture(m_pChosenPicture, source, false);
            // The element now holds the reference. Clearing the member keeps the destructor from
            // treating the picture as its own.
            m_pChosenPicture = nullptr;
        } else {
            // The next layout opens SRC's picture (or none when it is not
            // found) in place of the one shown so far.
            const ParsedAttribute src{ATTR_SRC, "SRC", source};
            image.SetAttributes({&src, 1});
        }
        image.m_strLocalPicture = m_strImageText;
        image.m_nPictureEdited = 0;
        m_bChanged = 1;
    }
    if (m_strAlt != m_strAltShown) {
        const ParsedAttribute alt{ATTR_ALT, "ALT", KeepOrQuoteUserText(image.m_strAlt.str(), m_strAlt)};
        image.SetAttributes({&alt, 1});
    }
    // The drawn text is the ALT text, so it is redone when the box was switched, when ALT changed
    // while the box is ticked, or when a new picture came in that does not carry the text yet.
    if (m_bPutText != m_bPutTextShown || (m_bPutText && m_strAlt != m_strAltShown) ||
        (m_bPutText && replacePicture)) {
        image.m_overlay.text = m_bPutText ? m_strAlt : std::string();
        if (m_bPutText) {
            image.RedrawTextOnPicture(m_pView);
        } else if (image.m_pBasePicture && image.m_pBasePicture != image.m_pPicture) {
            // The picture without the text is shown again.
            image.AdoptPicture(image.m_pBasePicture, image.m_strSrc.str(), false);
        }
    }
    if (m_bChanged) {
        // The sizes in the dialog are without the box, so the box widths of both sides are added
        // to a changed width or height. A value the user left alone is passed as -1: with width
        // 200 shown and a box of 2 on each side, 150 becomes 154 and 200 becomes -1.
        const BoxSides& box = image.GetBoxWidths();
        const auto changedOr = [](int value, int shown, int extra) {
            return value == shown ? -1 : value + extra;
        };
        if (m_pDocument)
            m_pDocument->SetElementSize(&image, changedOr(m_nNewWidth, m_nWidthShown, box.left + box.right),
                                        changedOr(m_nNewHeight, m_nHeightShown, box.top + box.bottom),
                                        changedOr(m_nVSpace, m_nVSpaceShown, 0),
                                        changedOr(m_nHSpace, m_nHSpaceShown, 0),
                                        changedOr(m_nBorder, m_nBorderShown, 0));
        // ALIGN as the list gives it; a value the list has no entry for,
        // or one it spells another way, stays while the list is unchanged.
        std::vector<ParsedAttribute> rows;
        // The range test keeps the index inside kAlignCodes and sends None to an empty value.
        // Entry 4, Left, takes code 1, whose keyword is then written in quotes.
        if (m_nAlign != m_nAlignShown) {
            const std::string align = m_nAlign > 0 && m_nAlign < 6
                                          ? QuotedText(AlignKeyword(kAlignCodes[m_nAlign]))
                                          : std::string();
            rows.push_back({ATTR_ALIGN, "ALIGN", align});
        }
        if (!rows.empty())
            image.SetAttributes(rows);
        if (m_bServerMap != m_bServerMapShown)
            SetServerMap(image, m_bServerMap != 0);
    }
    // Done even when only ALT or the drawn text changed, because m_bChanged does not guard this
    // part.
    if (m_pView) {
        m_pView->m_pass.m_needsLayout = true;
        m_pView->SetModified(true);
        if (tree)
            if (CTreeNode* body = CPageTree::FindDescendantWithTags(tree->GetRoot(), TAG_BODY))
                tree->InvalidateSubtree(body, false);
        m_pView->InvalidateElement(nullptr, false, true, true);
    }
}

// The picture chosen in the dialog goes before the element's. Null means there is nothing to draw,
// including a picture without pixels.
CPicture* CImagePropertiesDlg::PreviewPicture() const
{
    if (!m_bShowPreview)
        return nullptr;
    CPicture* picture = m_pChosenPicture ? m_pChosenPicture : m_pElementPicture;
    return HasPixels(picture) ? picture : nullptr;
}

// The frames are drawn after the picture, so that a picture filling the whole area does not cover
// them. The second frame lies one pixel inside the first.
void CImagePropertiesDlg::DrawPreview(CDeviceContext& dc, const CRect& rect) const
{
    dc.FillRect(rect, kWhite);
    if (CPicture* picture = PreviewPicture())
        dc.DrawPicture(*picture, FittedRect(*picture, rect));
    CRect frame = rect;
    dc.Draw3dRect(frame, kBlack, kLightGrey);
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(frame, kBlack, kLightGrey);
}

int RunImagePropertiesDlg(CInputView& view, CImageElement* image)
{
    CImagePropertiesDlg dialog(image, &view);
    return dialog.DoModal();
}

// --- Image Link ----------------------------------------------------------------

ImageLinkPlaces PlaceImageLinkControls(const CRect& client, const CSize& okSize, int nameBottom)
{
    // Example: a 400 x 300 client at 0,0, an OK button of 80 x 24 and nameBottom 30. The picture
    // gets left 10, top 45, right 390 and bottom 290 - 36 = 254; OK gets left 160, top 270, right
    // 240 and bottom 294.
    ImageLinkPlaces places;
    const int h = okSize.cy;
    const int w = okSize.cx;
    CRect area = client;
    area.DeflateRect(10, 10);
    area.top = static_cast<int>(nameBottom * 1.5);
    area.bottom = std::max(static_cast<int>(area.bottom - 1.5 * h), area.top + 30);
    // Too little height returns with shown still unset. With a client height of 100 in the same
    // example, the area is held at its minimum of 30, and 100 - 45 = 55 is less than 30 + 24 + 20
    // = 74.
    if (client.Height() - area.top < area.Height() + h + 20)
        return places;
    places.shown = true;
    places.picture = area;
    if (w > 0 && h > 0) {
        const int bottom = static_cast<int>(client.bottom - 0.25 * h);
        const int left = static_cast<int>((client.right + client.left - w) * 0.5);
        places.ok = CRect(left, bottom - h, left + w, bottom);
    }
    return places;
}

CImageLinkDlg::CImageLinkDlg(const std::string& path) : m_strName(path) {}

CImageLinkDlg::~CImageLinkDlg()
{
    if (m_pPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pPicture);
}

// Opens the picture once; a repeated call keeps the one already held. If the fetch fails
// m_pPicture stays null, and the dialog shows the name without a picture.
void CImageLinkDlg::OnInitDialog()
{
    CAppHoldings* app = AppHoldings();
    std::string localCopy;
    if (app && !m_pPicture && app->FetchRemoteFile(m_strName, localCopy))
        m_pPicture = app->OpenPicture(localCopy.empty() ? m_strName : localCopy);
    UpdateData(false);
}

void CImageLinkDlg::DoDataExchange(CDataExchange& dx)
{
    // The name is for display, so a copy is exchanged and m_strName keeps the path the dialog was
    // made with.
    std::string name = m_strName;
    dx.Text(IDC_IL_NAME, name);
}

void CImageLinkDlg::DrawPicture(CDeviceContext& dc, const CRect& rect) const
{
    if (!HasPixels(m_pPicture))
        return;
    // Leaves a 2 pixel margin around the picture. A rectangle too small for it becomes empty, and
    // nothing is drawn.
    CRect area = rect;
    area.DeflateRect(2, 2);
    if (!area.IsRectEmpty())
        dc.DrawPicture(*m_pPicture, FittedRect(*m_pPicture, area));
}

int RunImageLinkDlg(const std::string& path)
{
    CImageLinkDlg dialog(path);
    return dialog.DoModal();
}
