// Writers of the anchor and the head links.
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "text/Source.h"
#include "util/QuoteText.h"

// Both WriteHtml methods here leave the whole tag to WriteWithAttributes; the anchor's own work is
// in WrittenHandler, which falls back to the held handler text whenever a swap call cannot be
// rebuilt.
int CAnchorElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

std::string CAnchorElement::WrittenHandler(const CSource& out, int which)
{
    const std::string held = which == 0 ? m_strOnMouseOver : m_strOnMouseOut;
    const std::string file = CPageTree::GetSwapImageSource(this, which);
    if (file.empty())
        return held;
    auto* image = dynamic_cast<CImageElement*>(CPageTree::SwapImageOf(GetTreeNode()));
    const std::string name = image ? StripQuotes(image->GetName()) : std::string();
    // The rebuilt call refers to its picture by name, so a link without an image, an image with an
    // empty NAME or a page without its own swap script keeps the held text.
    if (name.empty() || !CImageElement::PageHasOwnSwapScript(*this))
        return held;
    return CImageElement::SwapImageHandler(name, CImageElement::SwapFileForOutput(*this, out, file), true);
}

int CBaseHrefElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
