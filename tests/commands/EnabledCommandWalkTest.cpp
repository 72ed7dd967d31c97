// Every command of the page command table that its update handler enables
// must do something: change the page, the selection or the caret, the
// view (its mode, scrolling, the typing format, a posted command, the
// clipboard, a mouse tool it starts) or open a dialog or a message. A command with nothing behind
// it must be greyed instead. Each command runs on fresh copies of a few
// small pages; it must act on at least one page where it is enabled.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "PageSessionTest.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/Clipboard.h"
#include "platform/FileNamePrompt.h"
#include "util/ServiceSlot.h"
#include "platform/PictureCache.h"
#include "platform/Prompt.h"
#include "platform/ScriptedDialogs.h"
#include "util/Picture.h"

namespace {

// Counts the file dialogs a command opens and cancels each.
class CountingFileNames : public IFileNamePrompt {
public:
    bool PromptForFileName(const FileNameRequest&, std::string&) override
    {
        ++shown;
        return false;
    }
    bool PromptForFileOrUrl(const FileNameRequest&, FileOrUrlResult&) override
    {
        ++shown;
        return false;
    }
    int shown = 0;
};

// Counts the messages it is asked to show and dismisses each.
class CountingPrompts : public IPromptService {
public:
    int MessageBox(const std::string&, PromptButtons buttons, PromptIcon, const std::string&, int) override
    {
        ++shown;
        return PromptDismissAnswer(buttons);
    }
    int shown = 0;
};

// A loaded picture of its own for every image, so that the picture
// commands have something to change.
class TestPicture : public CPicture {
public:
    int GetWidth() const override { return 4; }
    int GetHeight() const override { return 4; }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    const std::uint8_t* GetRgbaPixels() const override { return m_pixels; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 1; }
    int FlipVert() override { return 1; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    std::uint8_t m_pixels[64] = {};
};

class TestPictureOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string&, int, const char*) override
    {
        return std::make_unique<TestPicture>();
    }
    std::unique_ptr<CPicture> CopyPicture(const CPicture&) override { return std::make_unique<TestPicture>(); }
};

// The pages the commands run on: a styled quote with a heading whose text
// is partly selected, a plain paragraph with the caret inside a word, and
// a selected picture.
const char* const kPages[] = {
    "<blockquote class=\"q\"><h2>caf\xE2\x80\xB9\xC3\xA9 bo\xE2\x80\xBAld</h2></blockquote><p>tail</p>",
    "<p>one two\xE2\x80\xB8three</p><p>four</p>",
    "<p>x\xE2\x80\xB9<img src=\"a.gif\">\xE2\x80\xBAy</p>",
};

class EnabledCommandWalk : public PageSessionTest {
protected:
    void OpenPage(const std::string& body)
    {
        std::ofstream(folder / "a.gif") << "GIF";
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        s->app.SetPictureOpener(std::make_unique<TestPictureOpener>());
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, folder / "page.html")) << s->error;
        s->Settle();
        s->doc->SetModified(false);
    }
    // What a command may change, as one string.
    std::string Snapshot()
    {
        CInputView& view = View();
        const CRazoruDoc& doc = *s->doc;
        std::ostringstream out;
        out << "page: " << s->Written() << (doc.IsModified() ? " (modified)" : "") << "\nselection: " << view.Clipboard().GetSelectionText() << "\ncaret: ";
        if (const CElement* current = view.GetCurrentElement())
            out << current << " at " << current->GetCaretOffset();
        out << "\nmode: " << view.m_screen.m_viewMode << "\nscrolls: " << s->window.scrolls.size()
            << "\nposted: " << s->window.commands.size() << "\ntyping: " << doc.GetBold() << doc.GetItalic()
            << doc.GetUnderline() << doc.GetStrikeOut() << doc.GetSubscript() << doc.GetSuperscript() << ' '
            << doc.GetFontSize() << ' ' << doc.GetAlignment() << ' ' << doc.GetTextColor()
            << "\nclipboard: " << clipboard.m_text << '|'
            << clipboard.m_html
            // A mouse tool or tracking mode the command started.
            << "\nmouse: " << (view.Mouse().ActiveTool() != nullptr) << ' ' << view.m_caret.m_trackingCommand;
        return out.str();
    }

    CTestFolder folder;
    CMemoryClipboard clipboard;
    CClipboardScope clipboardScope{clipboard};
};

TEST_F(EnabledCommandWalk, EveryEnabledCommandChangesSomethingOrOpensADialog)
{
    for (const PageCommand& command : PageCommands()) {
        bool enabledSomewhere = false;
        bool acted = false;
        for (const char* page : kPages) {
            ASSERT_NO_FATAL_FAILURE(OpenPage(page));
            CCommandTarget& target = View().CommandTarget();
            if (PageCommandState(target, command).state == CommandState::Disable)
                continue;
            enabledSomewhere = true;
            CScriptedDialogs dialogs;
            CDialogRunnerScope dialogScope(dialogs);
            CountingPrompts prompts;
            CPromptServiceScope promptScope(prompts);
            CountingFileNames fileNames;
            ServiceScope<IFileNamePrompt, SetFileNamePrompt> fileNameScope(fileNames);
            const std::string before = Snapshot();
            ASSERT_TRUE(RunPageCommand(target, command)) << command.id;
            s->Settle();
            if (Snapshot() != before || !dialogs.ShownDialogs().empty() || prompts.shown > 0 ||
                fileNames.shown > 0) {
                acted = true;
                break;
            }
        }
        EXPECT_TRUE(!enabledSomewhere || acted) << "command " << command.id << " is enabled but does nothing";
    }
}

TEST_F(EnabledCommandWalk, CommandsWithoutAHandlerOrADialogAreGreyed)
{
    // The Property bar's Frame outside a frameset; Form Property outside a
    // form.
    struct Case {
        const char* body;
        int currentTag; // 0: the caret as marked
        std::vector<int> greyed;
    };
    const Case cases[] = {
        {"<table><tr><td>c\xE2\x80\xB8"
         "ell</td></tr></table>",
         0,
         {30047}},
        {"<p>para</p>", TAG_P, {30242}},
    };
    for (const Case& c : cases) {
        Open(c.body);
        s->Settle();
        if (c.currentTag) {
            CTreeNode* node = s->doc->GetPageTree()->FindDescendantByTag(c.currentTag, s->Root());
            ASSERT_NE(node, nullptr) << c.body;
            View().SetCurrentElement(node->GetElement(), true);
        }
        CCommandTarget& target = View().CommandTarget();
        for (int id : c.greyed) {
            const PageCommand* command = FindPageCommand(id);
            ASSERT_NE(command, nullptr) << id;
            EXPECT_EQ(PageCommandState(target, *command).state, CommandState::Disable) << id << " on " << c.body;
            EXPECT_FALSE(RunPageCommand(target, *command)) << id << " on " << c.body;
        }
    }
}

} // namespace
