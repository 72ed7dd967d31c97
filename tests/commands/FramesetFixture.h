// A frameset page opened from a folder of pages, with its main view and its
// panes built for an 800 by 600 client area; helpers that describe the
// panes, the text of a pane's page and the page as a save writes it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../model/ModelFixture.h"
#include "../platform/TestFolder.h"
#include "commands/FramesetPanes.h"
#include "elements/FrameElements.h"
#include "html/SaveDoc.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"
#include "platform/FileNamePrompt.h"
#include "view/InputView.h"

// Answers the file-or-address dialog with a fixed choice (empty: cancels).
class CFixedPageChoice : public IFileNamePrompt {
public:
    explicit CFixedPageChoice(std::string answer)
        : m_answer(std::move(answer)), m_previous(SetFileNamePrompt(this))
    {
    }
    ~CFixedPageChoice() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest&, std::string&) override { return false; }
    bool PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result) override
    {
        ++asked;
        title = request.title;
        result.address = m_answer;
        return !m_answer.empty();
    }
    int asked = 0;
    std::string title;

private:
    std::string m_answer;
    IFileNamePrompt* m_previous;
};

// The windows of the panes as a recording.
class CRecordingFramesetWindows : public IFramesetWindows {
public:
    void RebuildWindows() override { ++rebuilds; }
    void FocusPane(CInputView& pane) override { focused = &pane; }
    void ShowEmptyFrameButtons(CInputView& pane, bool show) override { buttons[&pane] = show; }
    bool PaneRect(const CInputView&, CRect&) const override { return false; }
    int rebuilds = 0;
    CInputView* focused = nullptr;
    std::map<const CInputView*, bool> buttons;
};

class FramesetTest : public ModelTest {
protected:
    ~FramesetTest() override
    {
        panes.reset();
        if (doc)
            doc->AttachView(nullptr);
    }

    // Writes the pages (name -> bytes) and opens index.htm; its panes are
    // built for 800 by 600.
    void Open(const std::string& index, const std::map<std::string, std::string>& pages = {})
    {
        for (const auto& [name, bytes] : pages)
            WriteTestFile(site / name, bytes);
        WriteTestFile(site / "index.htm", index);
        doc->AttachView(&main);
        main.SetDocument(doc.get());
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        panes = std::make_unique<CFramesetPanes>(*doc, main);
        panes->SetWindows(&windows);
        built = panes->Build(800, 600);
    }

    // A new document for the next Open.
    void Reset()
    {
        panes.reset();
        doc->AttachView(nullptr);
        main.SetDocument(nullptr);
        main.SetDisplayedRoot(nullptr);
        doc = std::make_unique<CRazoruDoc>();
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

    // The splits as text: rows(...) or cols(...) with each cell's size and
    // what it shows: the text of its pane's page ("" for an empty page)
    // or a nested split.
    static std::string Shape(const FramesetSplit* split)
    {
        if (!split)
            return "none";
        std::string text = split->rows ? "rows(" : "cols(";
        for (size_t i = 0; i < split->cells.size(); ++i) {
            const FramesetCell& cell = split->cells[i];
            if (i)
                text += " ";
            text += std::to_string(split->sizes[i]) + ":";
            text += cell.nested ? Shape(cell.nested.get()) : "'" + TextOf(cell.pane) + "'";
        }
        return text + ")";
    }

    // Appends a paragraph of text to the page of a pane, as typing would.
    void Type(CInputView* pane, const std::string& text)
    {
        ASSERT_NE(pane, nullptr);
        CPageTree& tree = *doc->GetPageTree();
        CTreeNode* body = nullptr;
        for (CTreeNode* n = pane->GetDisplayedRoot()->GetFirstChild(); n; n = n->GetNextSibling())
            if (n->GetTagCode() == TAG_BODY)
                body = n;
        ASSERT_NE(body, nullptr);
        CTreeNode* p = tree.AppendChild(body, CreateElementOfTag(doc.get(), TAG_P));
        auto run = CreateElementOfTag(doc.get(), TAG_TEXT);
        run->SetText(text);
        tree.AppendChild(p, std::move(run));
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

    CTestFolder site;
    CInputView main;
    CRecordingFramesetWindows windows;
    std::unique_ptr<CFramesetPanes> panes;
    bool built = false;
};

// A page of one paragraph.
inline std::string PageOf(const std::string& text)
{
    return "<html><body><p>" + text + "</p></body></html>";
}
