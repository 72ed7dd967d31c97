// A frameset page opened from a folder of pages with its panes built for
// an 800 by 600 client area, for the commands that work in frame panes:
// the FRAMEs, the text of a pane's page and the frameset page as a save
// writes it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../model/ModelFixture.h"
#include "../platform/TestFolder.h"
#include "commands/FramesetPanes.h"
#include "elements/FrameElements.h"
#include "html/SaveDoc.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

class FramePanesTest : public ModelTest {
protected:
    ~FramePanesTest() override
    {
        panes.reset();
        if (doc)
            doc->AttachView(nullptr);
    }

    // Writes the pages (name -> bytes) and index.htm, opens it and builds
    // its panes; false when nothing was split.
    bool OpenFrameset(const std::string& index, const std::map<std::string, std::string>& pages)
    {
        for (const auto& [name, bytes] : pages)
            WriteTestFile(site / name, bytes);
        WriteTestFile(site / "index.htm", index);
        doc->AttachView(&main);
        main.SetDocument(doc.get());
        if (!doc->OnOpenDocument(site / "index.htm"))
            return false;
        panes = std::make_unique<CFramesetPanes>(*doc, main);
        return panes->Build(800, 600);
    }

    // The frameset page as a save writes it.
    std::string Written()
    {
        const std::string path = site / "written.htm";
        CSaveDoc saver(doc.get());
        EXPECT_TRUE(saver.Save(&main, path, true));
        return ReadTestFile(path);
    }

    // The text of the page a pane shows.
    static std::string TextOf(const CInputView* pane)
    {
        std::string text;
        CTreeNode* root = pane ? pane->GetDisplayedRoot() : nullptr;
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (n->GetElement() && n->GetElement()->IsTextRun())
                text += n->GetElement()->GetText();
        return text;
    }

    // The FRAMEs of the tree in document order.
    std::vector<CFrameElement*> Frames()
    {
        std::vector<CFrameElement*> frames;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* frame = dynamic_cast<CFrameElement*>(n->GetElement()))
                frames.push_back(frame);
        return frames;
    }

    static std::string PageOf(const std::string& text)
    {
        return "<html><body><p>" + text + "</p></body></html>";
    }

    CTestFolder site;
    CInputView main;
    std::unique_ptr<CFramesetPanes> panes;
};
