#include "model/PictureElement.h"

#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "view/InputView.h"

namespace {

bool IsNoBase(const std::string& base)
{
    return base.empty() || base == "\"\"";
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

CPictureContainerElement::~CPictureContainerElement()
{
    ReleasePicture();
}

void CPictureContainerElement::ReleasePicture()
{
    if (m_pPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pPicture);
    m_pPicture = nullptr;
}

void CPictureContainerElement::CopyFrom(const CElement& other)
{
    if (const auto* p = dynamic_cast<const CPictureContainerElement*>(&other)) {
        m_strPictureSource = p->m_strPictureSource;
        m_strLoadedPath = p->m_strLoadedPath;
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

void CPictureContainerElement::LoadPicture(CInputView* view)
{
    if (m_bLoadAttempted || m_pPicture || !GetTreeNode() || !AppHoldings())
        return;
    if (m_strPictureSource.empty())
        return;
    CAppHoldings& app = *AppHoldings();
    const std::string source = StripQuotes(m_strPictureSource);
    const std::string path = ResolveLinkPath(source, PageBase());
    if (HasShortExtension(path)) {
        if (!app.m_bDrawingPreview) {
            std::string localCopy;
            if (app.FetchRemoteFile(path, localCopy)) {
                m_bLocalCopy = !localCopy.empty();
                m_strLoadedPath = m_bLocalCopy ? localCopy : path;
                m_pPicture = app.OpenPicture(m_strLoadedPath, -1, 0);
            }
        } else {
            // A preview never fetches: the source is opened as it stands.
            m_pPicture = app.OpenPicture(source, -1, 0);
        }
    }
    if (!m_pPicture && view) {
        std::string key = source;
        const std::string& viewBase = view->GetPageBase();
        if (!IsNoBase(viewBase))
            key = MakeRelativeLink(viewBase, source);
        std::string picturePath;
        std::string second;
        if (view->LookupStyleEntry(key, picturePath, second)) {
            m_pPicture = app.OpenPicture(picturePath, -1, 0);
            m_strLoadedPath = picturePath;
            m_bLocalCopy = true;
        }
    }
    m_bLoadAttempted = true;
}

void CPictureContainerElement::SetPictureSource(const std::string& source)
{
    std::string unquoted = StripQuotes(source);
    if (!unquoted.empty() && unquoted.find(':') == std::string::npos && GetTreeNode()) {
        // A path that starts with "/" names its root already; setting a
        // stored source again leaves it as it is.
        const std::string base = PageBase();
        if (!base.empty() && unquoted[0] != '/')
            unquoted = MakeAbsoluteLink(base, unquoted);
        m_strPictureSource = Quoted(unquoted);
    } else {
        m_strPictureSource = source;
    }
    // A local file URL is kept as its path.
    const std::string stored = StripQuotes(m_strPictureSource);
    std::string prefix = stored.substr(0, 7);
    UpperCaseName(prefix);
    if (ClassifyLink(m_strPictureSource) == LINK_LOCAL_FILE && prefix == "FILE://")
        m_strPictureSource = Quoted(stored.substr(7));
    ReleasePicture();
    m_bLoadAttempted = false;
    LoadPicture(nullptr);
}
