/*
 * Draws a page file into a device context by loading it into a temporary document and attaching a
 * temporary view. The steps depend on each other: locations before parsing, fonts and theme before
 * layout, layout before painting. Both objects are gone when the call returns.
 */
#include "shell/FilePreview.h"

#include <memory>

#include "commands/ThemeCommands.h"
#include "html/RetrieveDoc.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "shell/RazoruApp.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"
#include "view/InputView.h"

bool IsPreviewPageName(const std::string& path)
{
    // The mark may stand anywhere in the path, so "a.html.bak" counts as a page too.
    const std::string upper = AsciiUpper(path);
    for (const char* mark : {".HTML", ".HTM", ".ASP", ".ORNHTM"})
        if (upper.find(mark) != std::string::npos)
            return true;
    return false;
}

CSize PagePreviewSize(const CRect& rect)
{
    if (rect.Width() < 1 || rect.Height() < 1)
        return kPageSnapshotSize;
    return rect.Size();
}

bool RenderPageFile(CRazoruApp& app, const std::string& path, CSize size, CDeviceContext& dc,
                    const std::string& themeName)
{
    if (!IsPreviewPageName(path))
        return false;
    std::string bytes;
    // ReadWholeFile returns a nonzero value on failure, so a true result here means the file was
    // not read.
    if (ReadWholeFile(path, bytes) || bytes.empty())
        return false;
    CInputView view; // outlives the page, which knows it
    auto doc = std::make_unique<CRazoruDoc>();
    doc->CreatePageTree(std::make_unique<CElement>());
    // The page's folder resolves its relative links (pictures).
    doc->SetPathName(path);
    doc->SetLocalPath(path);
    doc->m_strBaseLocation = CRazoruDoc::BaseLocationOf(path);
    if (CRetrieveDoc(doc.get()).ReadArchive(nullptr, bytes) != 1)
        return false;
    CTreeNode* html = doc->GetHtmlNode();
    if (!html)
        return false;
    view.SetFontCache(&app.GetFontCache());
    doc->AttachView(&view);
    view.SetDisplayedRoot(html);
    if (!themeName.empty()) {
        // Set before layout, since a theme can change what is measured.
        view.m_options.m_themeName = themeName;
        ApplyTheme(view, themeName);
    }
    view.LayoutPage(dc, size, 0, 0);
    view.PaintPage(dc, CRect(CPoint(0, 0), size));
    // Detached while both still exist; after this the document is destroyed first, as it was
    // declared after the view.
    doc->AttachView(nullptr);
    return true;
}
