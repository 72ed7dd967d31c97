// A page in a folder of its own with real pictures, opened in an editing
// session whose application opens them with the picture library; the
// picture dialogs run on it through a scripted dialog runner.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../../platform/TestFolder.h"
#include "../PageSessionTest.h"
#include "commands/PageCommands.h"
#include "elements/ImageElements.h"
#include "model/TreeNode.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "shell/gui/PicsOpener.h"

using Step = CScriptedDialogs::Step;

class ImageDialogTest : public ::testing::Test {
protected:
    // Pictures of the page's folder: p.png 40 x 30, c.gif 7 x 5.
    ImageDialogTest()
    {
        const std::filesystem::path fixtures(VIVADOV_FIXTURES);
        std::filesystem::copy_file(fixtures / "render" / "picture.png", folder / "p.png");
        std::filesystem::copy_file(fixtures / "pictures" / "corner.gif", folder / "c.gif");
    }
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
        const std::string unasked = prompts.Check();
        EXPECT_TRUE(unasked.empty()) << "prompt script not followed:\n" << unasked;
    }

    // Opens folder/index.htm holding body, laid out 800 wide.
    void Open(const std::string& body)
    {
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        InstallPictureServices(s->app);
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, folder / "index.htm")) << s->error;
    }
    CInputView& View() { return s->view; }
    size_t UndoSteps() { return View().GetUndoList()->size(); }

    // The n-th element with tag (0 the first).
    CElement* Find(int tag, int n = 0)
    {
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    CImageElement* Image(int n = 0) { return dynamic_cast<CImageElement*>(Find(TAG_IMG, n)); }

    // The body as written, without the page's frame around it.
    std::string Body()
    {
        const std::string page = s->Written();
        const size_t open = page.find("<body>");
        const size_t close = page.rfind("</body>");
        if (open == std::string::npos || close == std::string::npos)
            return page;
        std::string body = page.substr(open + 6, close - open - 6);
        while (!body.empty() && (body.front() == '\n' || body.front() == '\r'))
            body.erase(0, 1);
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
            body.pop_back();
        return body;
    }

    // Runs run and expects one undo step that Undo takes back to the same
    // bytes; the body written after run.
    std::string RunAndUndo(const std::function<void()>& run)
    {
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        run();
        s->Settle();
        const std::string after = Body();
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        OnEditUndo(View().CommandTarget());
        s->Settle();
        EXPECT_EQ(s->Written(), before) << "Undo gives the page back";
        return after;
    }
    // Runs run and expects no undo step and the same bytes.
    void RunUnchanged(const std::function<void()>& run)
    {
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        run();
        s->Settle();
        EXPECT_EQ(UndoSteps(), steps) << "no undo step";
        EXPECT_EQ(s->Written(), before);
    }

    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }

    CTestFolder folder;
    std::unique_ptr<editing::EditingSession> s;
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
};
