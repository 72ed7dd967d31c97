// The windowed program's host of the wizards (wizards/WizardHost.h): the
// data and user folders, new page names and page documents of the
// document manager.
#pragma once

#include <functional>
#include <string>

#include "wizards/WizardHost.h"

class CFolders;
class CRazoruApp;
class wxDocManager;

class CAppWizardHost : public IWizardHost {
public:
    // openBlank makes a new blank page as the first File > New does.
    CAppWizardHost(CRazoruApp& app, const CFolders& folders, wxDocManager& manager,
                   std::function<void()> openBlank);

    std::string LayoutFolder() const override;
    std::string UserLayoutFolder() const override;
    std::string NextNewPageName() override;
    void OpenBlankPage() override;
    CInputView* OpenUntitledPage() override;
    CInputView* OpenPageDocument(const std::string& path) override;
    void ShowDocumentName(CInputView& view) override;
    std::string ClipArtFolder() const override;
    std::string ClipIndexFolder() const override;
    std::string UserClipIndexFolder() const override;

private:
    CRazoruApp& m_app;
    const CFolders& m_folders;
    wxDocManager& m_manager;
    std::function<void()> m_openBlank;
};
