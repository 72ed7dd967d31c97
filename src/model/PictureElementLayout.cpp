// Opening a picture element's picture: the source resolved against the
// page, fetched when remote, else looked up in the view's style entries
// by its link relative to the view's page base.
#include "model/PictureElement.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "model/LayoutContext.h"

namespace {

bool IsNoBase(const std::string& base)
{
    return base.empty() || base == "\"\"";
}

} // namespace

void CPictureContainerElement::LoadPicture(CLayoutContext* view)
{
    // Under another theme a theme's picture name names another file (and
    // a name the last theme did not know may name one now).
    if (view && m_strThemeName.str() != view->m_options.m_themeName) {
        m_strThemeName = view->m_options.m_themeName;
        if (!m_strThemeFile.empty() || (m_bLoadAttempted && !m_pPicture)) {
            ReleasePicture();
            m_strThemeFile = {};
            m_strLoadedPath = {};
            m_bLocalCopy = false;
            m_bLoadAttempted = false;
        }
    }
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
            m_strThemeFile = picturePath;
            m_bLocalCopy = true;
        }
    }
    // A name that is no file's (a theme's picture) is looked for in the
    // view's theme entries: without a view, the first layout tries again.
    m_bLoadAttempted = m_pPicture || view || HasShortExtension(path);
}
