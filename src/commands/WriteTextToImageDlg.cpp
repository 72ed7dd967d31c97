/*
 * Lets the user enter text with font, colour and placement, then has it drawn on an image
 * element's picture. Run shows the dialog and acts only when OnOK has set m_bDrawText. It first
 * offers the whole dialog to m_runTextTool, and DrawTextFallback renders a new picture when that
 * runner is absent or returns false. Control values reach the members only through
 * UpdateData(true), so handlers call it before they read any member. NameForDrawnPicture supplies
 * the name under which the fallback asks for its picture.
 */
#include "commands/WriteTextToImageDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "commands/ColorPalette.h"
#include "commands/RudFontDialog.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "platform/DropListIndex.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The pixel height of the HTML font size (1 to 7) the font dialog offers
// for a picture font, and back: the nearest size.
constexpr int kPixelsPerInch = 96;

// Starts from size 3 and moves only to a strictly closer size, so a height as near to 3 as to
// another size stays at 3.
int SizeOfPixels(int pixels)
{
    int best = 3;
    for (int size = 1; size <= 7; ++size)
        if (std::abs(CRudFontDialog::SizeToPixels(size, kPixelsPerInch) - pixels) <
            std::abs(CRudFontDialog::SizeToPixels(best, kPixelsPerInch) - pixels))
            best = size;
    return best;
}

// SRC's quotes: one leading and one trailing double quote.
std::string WithoutOuterQuotes(std::string text)
{
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    // Tested for empty again because a text of one lone quote is already used up by the first
    // step.
    if (!text.empty() && text.back() == '"')
        text.pop_back();
    return text;
}

} // namespace

const std::vector<std::string>& CWriteTextToImageDlg::HorizontalTexts()
{
    static const std::vector<std::string> texts = {"Left", "Center", "Right"};
    return texts;
}

const std::vector<std::string>& CWriteTextToImageDlg::VerticalTexts()
{
    static const std::vector<std::string> texts = {"Top", "Center", "Bottom"};
    return texts;
}

CWriteTextToImageDlg::CWriteTextToImageDlg(CInputView* view, CImageElement* image)
    : m_pView(view), m_pImage(image)
{
}

void CWriteTextToImageDlg::OnInitDialog()
{
    // The indexes are public members a caller may set, so they are brought into the three-entry
    // range before UpdateData(false) shows them.
    m_nHorizontal = std::clamp(m_nHorizontal, 0, 2);
    m_nVertical = std::clamp(m_nVertical, 0, 2);
    EnableAlignment();
    UpdateData(false);
}

void CWriteTextToImageDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_WT_TEXT, m_strText);
    dx.Check(IDC_WT_CUSTOMIZE, m_bCustomizePosition);
    DDX_DropListIndex(dx, IDC_WT_HORIZONTAL, HorizontalTexts(), m_nHorizontal);
    DDX_DropListIndex(dx, IDC_WT_VERTICAL, VerticalTexts(), m_nVertical);
    DDX_ColorButton(dx, IDC_WT_COLOR, m_crColor);
    // On the way back from the controls, whatever index the lists yield is forced into 0 to 2, so
    // GetOverlay never passes on one outside that range.
    if (dx.m_bSaveAndValidate) {
        m_nHorizontal = std::clamp(m_nHorizontal, 0, 2);
        m_nVertical = std::clamp(m_nVertical, 0, 2);
    }
}

void CWriteTextToImageDlg::EnableAlignment()
{
    // The two alignment lists apply only while the position is not customized.
    EnableControl(IDC_WT_HORIZONTAL, !m_bCustomizePosition);
    EnableControl(IDC_WT_VERTICAL, !m_bCustomizePosition);
}

int CWriteTextToImageDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_WT_CUSTOMIZE:
        // EnableAlignment reads m_bCustomizePosition, which still holds the old state of the check
        // box until this exchange has run.
        if (UpdateData(true)) {
            EnableAlignment();
            UpdateData(false);
        }
        return 0;
    case IDC_WT_FONT:
        OnFont();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CWriteTextToImageDlg::OnFont()
{
    if (!UpdateData(true))
        return;
    // Until a font is chosen the dialog starts from the drawing's own.
    const int size = m_bFontChosen ? SizeOfPixels(m_font.pixelHeight) : 3;
    // The stored font keeps pixels and a weight while the font dialog works in HTML sizes and a
    // bold flag. The height therefore goes back through SizeOfPixels, and a weight from 700 up
    // counts as bold.
    CRudFontDialog font(m_bFontChosen ? m_font.face : std::string(), size,
                        m_bFontChosen && m_font.weight >= 700, m_bFontChosen && m_font.italic);
    if (font.DoModal() != IDOK)
        return;
    // Set only after the font dialog's OK, so cancelling keeps the earlier font or the drawing's
    // own.
    m_bFontChosen = 1;
    m_font.face = font.m_strFace;
    m_font.pixelHeight = CRudFontDialog::SizeToPixels(font.m_nSize, kPixelsPerInch);
    m_font.weight = font.m_bBold ? 700 : 400;
    m_font.italic = font.m_bItalic != 0;
}

int CWriteTextToImageDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    // Cleared first so that a result from an earlier OK cannot make Run draw again.
    m_bDrawText = false;
    // Empty text closes the dialog with nothing to draw, except in change mode, where the empty
    // text is still handed on.
    if (m_strText.empty() && !m_bChangeMode)
        return IDOK;
    // Drawing needs an image element that has a picture; without one OK still closes the dialog,
    // but Run does nothing more.
    m_bDrawText = m_pImage && m_pImage->m_pPicture;
    return IDOK;
}

OverlayText CWriteTextToImageDlg::GetOverlay() const
{
    OverlayText overlay;
    overlay.text = m_strText;
    // The font is copied only when one was chosen; otherwise overlay.font keeps its initial value
    // and hasFont tells the renderer so.
    overlay.hasFont = m_bFontChosen != 0;
    if (overlay.hasFont)
        overlay.font = m_font;
    overlay.horizontal = m_nHorizontal;
    overlay.vertical = m_nVertical;
    overlay.color = m_crColor;
    return overlay;
}

int CWriteTextToImageDlg::Run()
{
    const int answer = DoModal();
    if (answer != IDOK || !m_bDrawText)
        return answer;
    // The runner is tested before the call because invoking an empty std::function throws.
    if (m_runTextTool && m_runTextTool(*this))
        return answer;
    DrawTextFallback();
    return answer;
}

bool CWriteTextToImageDlg::DrawTextFallback()
{
    // Renders first and touches the element only once a picture exists, so each early return
    // leaves the document as it was.
    CAppHoldings* app = AppHoldings();
    CImageElement* image = m_pImage;
    if (!app || !image || !image->m_pPicture)
        return false;
    const CPicture* old = image->m_pPicture;
    // The picture as the page shows it.
    const int width = image->m_nWidth > 0 ? image->m_nWidth : old->GetWidth();
    // A width or height of zero or less on the element falls back to the picture's own, each
    // independently of the other.
    const int height = image->m_nHeight > 0 ? image->m_nHeight : old->GetHeight();
    OverlayText overlay;
    overlay.text = m_strText;
    overlay.horizontal = 0;
    overlay.vertical = 0;
    overlay.color = RGB(0, 0, 0);
    const std::string source = WithoutOuterQuotes(image->m_strSrc.str());
    const std::string name = NameForDrawnPicture(source);
    CPicture* made = app->RenderTextOnPicture(*old, width, height, overlay, name);
    if (!made)
        return false;
    CRazoruDoc* doc = m_pView ? m_pView->GetDocument() : image->GetDocument();
    // The undo step has to be recorded before the element changes below, or it would hold the new
    // state. It needs both a page tree and a view.
    if (CPageTree* tree = doc ? doc->GetPageTree() : nullptr; tree && m_pView)
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, image->GetParentElement(), 1);
    image->NoteChange();
    image->m_nPictureEdited = 1;
    image->m_nPictureModified = 1;
    // The picture's own file name wins over the requested one when it has any, and SRC values
    // carry quotes, hence QuotedText.
    image->AdoptPicture(made, QuotedText(made->GetFileName().empty() ? name : made->GetFileName()), true);
    image->m_strLocalPicture = StripQuotes(image->m_strSrc.str());
    if (m_pView) {
        m_pView->SetModified(true);
        m_pView->InvalidateElement(image, false, false, false);
    }
    return true;
}

std::string NameForDrawnPicture(const std::string& source)
{
    // For "/pics/cat.gif" the name starts at 6 and the dot is at 9, giving the stem "/pics/cat",
    // the extension "jpg" and the first candidate "/pics/cat_1.jpg".
    const size_t slash = source.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = source.find_last_of('.');
    // The dot must lie after the name's first character. In "/a.b/pic" it belongs to the folder,
    // so the result is "/a.b/pic_1", and a name such as ".hidden" counts as having no extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    const std::string stem = source.substr(0, hasExtension ? dot : source.size());
    std::string extension = hasExtension ? source.substr(dot + 1) : std::string();
    // Only the first letter decides the case, so "Gif" becomes "JPG".
    if (ascii::EqualsNoCase(extension, "gif"))
        extension = std::isupper(static_cast<unsigned char>(extension[0])) ? "JPG" : "jpg";
    // Only a source starting with a slash is checked on disk; any other, an empty one included,
    // returns at n = 1.
    const bool local = !source.empty() && source.front() == '/';
    for (int n = 1;; ++n) {
        std::string name = stem + "_" + std::to_string(n);
        if (!extension.empty())
            name += "." + extension;
        // If "/pics/cat_1.png" exists, "/pics/cat.png" goes on to "/pics/cat_2.png". Numbers are
        // appended, not counted up, so "cat_1.png" itself leads to "cat_1_1.png".
        if (!local || (name != source && !FileExists(name, 0)))
            return name;
    }
}
