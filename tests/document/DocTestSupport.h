// Test helpers for the document's file tests: a file dialog answered with
// a fixed path, environment variables set for one test, a launcher that
// runs programs for real, and a frame pane's page made in a test.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/FileNamePrompt.h"
#include "platform/ProgramLauncher.h"
#include "view/InputView.h"

extern char** environ;

// Starts programs for real and waits for them, so a test can read what
// they did.
class CWaitingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>& argv) override
    {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
            return false;
        int status = 0;
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool OpenInBrowser(const std::string&) override { return false; }
};

// Gives frame a pane (view) showing a page of one paragraph of text: an
// HTML node of its own below the tree's root, marked modified.
inline void ShowFramePage(CRazoruDoc& doc, CFrameElement& frame, CInputView& view, const std::string& text)
{
    CPageTree& tree = *doc.GetPageTree();
    CTreeNode* html = tree.AppendChild(tree.GetRoot(), CreateElementOfTag(&doc, TAG_HTML));
    CTreeNode* body = tree.AppendChild(html, CreateElementOfTag(&doc, TAG_BODY));
    CTreeNode* p = tree.AppendChild(body, CreateElementOfTag(&doc, TAG_P));
    auto run = CreateElementOfTag(&doc, TAG_TEXT);
    run->SetText(text);
    tree.AppendChild(p, std::move(run));
    view.SetDocument(&doc);
    view.SetDisplayedRoot(html);
    frame.m_pView = &view;
    doc.SetFrameViewModified(&view, true);
}

// Answers the file dialog with a fixed path (empty: cancels) and records
// what it was asked.
class CFixedFileName : public IFileNamePrompt {
public:
    explicit CFixedFileName(std::string answer) : m_answer(std::move(answer)), m_previous(SetFileNamePrompt(this)) {}
    ~CFixedFileName() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override
    {
        asked.push_back(request);
        path = m_answer;
        return !m_answer.empty();
    }
    std::vector<FileNameRequest> asked;

private:
    std::string m_answer;
    IFileNamePrompt* m_previous;
};

inline void SetEnv(const char* name, const std::string& value, std::string& saved)
{
    const char* v = std::getenv(name);
    saved = v ? std::string(1, '=') + v : "";
    setenv(name, value.c_str(), 1);
}

inline void RestoreEnv(const char* name, const std::string& saved)
{
    if (saved.empty())
        unsetenv(name);
    else
        setenv(name, saved.c_str() + 1, 1);
}
