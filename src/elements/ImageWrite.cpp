// Writer of IMG: SRC made relative to the file written (or the picture's
// own file in a copy written elsewhere), the attributes in their order,
// and never a line end after the tag (white space beside a picture shows).
#include "elements/ImageElements.h"
#include "model/RazoruDoc.h"
#include "text/Source.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

namespace {

// The ALIGN keywords a picture lays out by; any other ALIGN is not written.
bool IsPictureAlignKeyword(const std::string& align)
{
    static constexpr const char* kWords[] = {"CENTER", "RIGHT",     "LEFT",   "TOP",       "TEXTTOP",
                                             "MIDDLE", "ABSMIDDLE", "BOTTOM", "ABSBOTTOM", "BASELINE"};
    std::string key = StripQuotes(align);
    UpperCaseName(key);
    for (const char* word : kWords)
        if (key == word)
            return true;
    return false;
}

} // namespace

void CImageElement::WriteSource(CElement& element, CSource& out, const AttributeRow& row)
{
    auto& image = static_cast<CImageElement&>(element);
    std::string value = StripQuotes(image.m_strSrc);
    if (value.empty())
        return;
    CRazoruDoc* doc = image.GetDocument();
    const bool selectionOnly = doc && doc->m_bWriteSelectionOnly;
    // A copy written elsewhere shows the changed picture from its own file.
    if (out.m_bDerivedCopy && image.m_nPictureModified && !image.m_strLocalPicture.empty())
        value = StripQuotes(image.m_strLocalPicture);
    // A theme's picture name is written as the file it stands for.
    if (!selectionOnly && !image.m_strThemeFile.empty())
        value = StripQuotes(image.m_strThemeFile);
    std::string written;
    if (image.m_nRelink) {
        written = WriteLinkValue(image, out, value);
    } else {
        // The page saver set SRC itself: written as it stands, once.
        image.m_nRelink = 1;
        written = "\"" + MakeFileUrl(value) + "\"";
    }
    out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
    out.AppendText(row.name, CSource::AttributeColor(), PIECE_MARKUP);
    out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
    out.AppendText(written, SOURCE_COLOR_VALUE, PIECE_TEXT);
}

void CImageElement::WriteHandler(CElement& element, CSource& out, const AttributeRow& row)
{
    auto& image = static_cast<CImageElement&>(element);
    const std::string& handler = CElementAttributes::Value(image, row);
    if (!handler.empty())
        CElementAttributes::WriteValue(out, row, image.WrittenHandler(out, handler));
}

int CImageElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (phase == WRITE_OPEN && !GetAlignText().empty() && !IsPictureAlignKeyword(GetAlignText()))
        SetAlignText({});
    // CLASS and STYLE are among its own rows.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, true);
}
