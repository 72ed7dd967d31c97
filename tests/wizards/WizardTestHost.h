// A wizard host for tests: folders of the test's own, counted blank pages,
// and page documents read into real documents and views without windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "../tools/PageRoundTrip.h"
#include "view/InputView.h"
#include "wizards/WizardHost.h"

class CTestWizardHost : public IWizardHost {
public:
    struct OpenedPage {
        std::unique_ptr<CRazoruDoc> doc;
        std::unique_ptr<CInputView> view;
    };

    ~CTestWizardHost() override
    {
        for (OpenedPage& page : pages) {
            page.doc->AttachView(nullptr);
            page.view->SetDocument(nullptr);
        }
    }

    std::string LayoutFolder() const override { return layoutFolder; }
    std::string UserLayoutFolder() const override { return userFolder; }
    std::string NextNewPageName() override { return "new page " + std::to_string(nextPage++) + ".htm"; }
    void OpenBlankPage() override { ++blankPages; }
    CInputView* OpenPageDocument(const std::string& path) override
    {
        opened.push_back(path);
        return OpenBytes(path, ReadTestFile(path));
    }
    CInputView* OpenUntitledPage() override
    {
        ++untitledPages;
        CInputView* view = OpenBytes(NextNewPageName(), untitledPage);
        if (view)
            view->GetDocument()->m_bHasFile = false;
        return view;
    }
    CInputView* OpenBytes(const std::string& path, const std::string& bytes)
    {
        if (bytes.empty())
            return nullptr;
        OpenedPage page{MakeEmptyPage(), std::make_unique<CInputView>()};
        // A page file opens as the program opens one (its folder, a
        // frameset page's mark); a new page's text is read as it stands.
        if (path.starts_with('/')) {
            if (!page.doc->LoadPage(path, bytes))
                return nullptr;
        } else {
            page.doc->SetPathName(path);
            page.doc->SetLocalPath(path);
            page.doc->m_bHasFile = true;
            if (!ReadPageBytes(*page.doc, bytes))
                return nullptr;
        }
        page.doc->AttachView(page.view.get());
        page.view->SetDocument(page.doc.get());
        page.view->SetDisplayedRoot(page.doc->GetHtmlNode());
        pages.push_back(std::move(page));
        return pages.back().view.get();
    }
    void ShowDocumentName(CInputView&) override { ++namesShown; }

    std::string layoutFolder, userFolder;
    int blankPages = 0;
    int untitledPages = 0;
    // What a new blank page holds.
    std::string untitledPage = "<html><head><title></title></head><body><p></p></body></html>";
    int namesShown = 0;
    int nextPage = 1;
    std::vector<std::string> opened;
    std::vector<OpenedPage> pages;
};
