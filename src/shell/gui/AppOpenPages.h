// The open pages of the document manager, for the site panel's link
// upkeep: the page documents, a renamed page's new name in its window and
// the recent files, and a fresh layout of a page whose links changed.
#pragma once

#include "site/LinkUpkeep.h"

class wxDocManager;

class CAppOpenPages : public IOpenPages {
public:
    explicit CAppOpenPages(wxDocManager& manager) : m_manager(manager) {}
    std::vector<CRazoruDoc*> OpenPages() override;
    void PageFileRenamed(CRazoruDoc& doc, const std::string& newPath) override;
    void PageLinksChanged(CRazoruDoc& doc) override;

private:
    wxDocManager& m_manager;
};
