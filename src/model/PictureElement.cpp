/*
 * Keeps a picture element's source text in a settled form and looks after its one reference into
 * the shared picture cache. A new source or a copy from another element first gives the old
 * reference back and clears the attempt flag, because LoadPicture does nothing while either
 * stands. SetPictureSource then loads at once, while CopyFrom leaves the load to a later call.
 */
#include "model/PictureElement.h"

#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

CPictureContainerElement::~CPictureContainerElement()
{
    ReleasePicture();
}

void CPictureContainerElement::ReleasePicture()
{
    // The pointer is cleared even when there is no cache to return it to, so a second call, such
    // as the destructor's, releases nothing twice.
    if (m_pPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pPicture);
    m_pPicture = nullptr;
}

void CPictureContainerElement::CopyFrom(const CElement& other)
{
    if (const auto* p = dynamic_cast<const CPictureContainerElement*>(&other)) {
        m_strPictureSource = p->m_strPictureSource;
        m_strLoadedPath = p->m_strLoadedPath;
        m_strThemeFile = p->m_strThemeFile;
        m_bLocalCopy = p->m_bLocalCopy;
    }
    ReleasePicture();
    m_bLoadAttempted = false;
    CContainerElement::CopyFrom(other);
}

std::string CPictureContainerElement::PageBase()
{
    return GetPageFolder();
}

void CPictureContainerElement::SetPictureSource(const std::string& source)
{
    std::string unquoted = StripQuotes(source);
    // A source with a colon, an empty one, or one set before the element is in a tree is stored as
    // given, quotes or their absence included.
    if (!unquoted.empty() && unquoted.find(':') == std::string::npos && GetTreeNode()) {
        // A path that starts with "/" names its root already; setting a
        // stored source again leaves it as it is.
        const std::string base = PageBase();
        if (!base.empty() && unquoted[0] != '/')
            unquoted = MakeAbsoluteLink(base, unquoted);
        m_strPictureSource = QuotedText(unquoted);
    } else {
        m_strPictureSource = source;
    }
    // A local file URL is kept as its path.
    const std::string stored = StripQuotes(m_strPictureSource);
    std::string prefix = stored.substr(0, 7);
    UpperCaseName(prefix);
    if (ClassifyLink(m_strPictureSource) == LINK_LOCAL_FILE && prefix == "FILE://")
        m_strPictureSource = QuotedText(stored.substr(7));
    ReleasePicture();
    m_strThemeFile = {};
    m_bLoadAttempted = false;
    LoadPicture(nullptr);
}
