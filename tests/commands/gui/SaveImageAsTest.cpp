// Save Image As on a page's picture, with real picture files: the same
// extension copies the file byte for byte, another converts the picture;
// either way SRC names the new file in one undo step.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <filesystem>
#include <memory>

#include "../../document/DocTestSupport.h"
#include "../../util/TempFolder.h"
#include "../../view/EditingSession.h"
#include "commands/PageCommands.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "platform/ScriptedPrompts.h"
#include "platform/gui/Pics.h"
#include "shell/gui/PicsOpener.h"
#include "util/CommandIds.h"

namespace fs = std::filesystem;

namespace {

// Saves a two-colour picture of 40 x 20 to path.
void WritePicture(const std::string& path)
{
    wxBitmap bitmap(40, 20, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(0, 0, 20, 20);
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.DrawRectangle(20, 0, 20, 20);
    // The picture is taken from the DC, so the bitmap has to be selected and both halves drawn
    // before this call.
    auto made = CPics::NewPicture(dc, CRect(0, 0, 40, 20), path);
    // A failed ASSERT leaves only this function; the fixture's constructor would carry on, and the
    // failure is still recorded.
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->SavePictureAs(path), 1) << path;
}

// The fixture keeps the page and its picture in one folder and has a second folder beside it for
// targets outside the page's own. Each Open builds a fresh session, so undo steps and the modified
// flag count from that page alone.
class SaveImageAs : public ::testing::Test {
protected:
    SaveImageAs()
    {
        fs::create_directory(pageFolder);
        fs::create_directory(otherFolder);
        WritePicture(pageFolder + "/pic.png");
    }
    // The destructor's body runs before the members are destroyed, so the prompt service is
    // cleared while prompts still exists.
    ~SaveImageAs() override { SetPromptService(nullptr); }

    void Open(const std::string& body)
    {
        // The element belongs to the old session, so the pointer is dropped first. The reset then
        // ends that session before the next one is built; a plain assignment would have both alive
        // for a moment.
        image = nullptr;
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // Comes before the page is opened, since the IMG is expected to have its picture loaded
        // straight afterwards.
        InstallPictureServices(s->app);
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, pageFolder + "/page.html"))
            << s->error;
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetTagCode() == TAG_IMG) {
                image = static_cast<CImageElement*>(n->GetElement());
                break;
            }
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->m_pPicture, nullptr) << "the picture loads";
        s->view.SetCurrentElement(image, true);
        // Starts from an unmodified page, so that a later IsModified tells of the command alone.
        s->doc->SetModified(false);
    }
    void Run(int id)
    {
        ASSERT_TRUE(RunPageCommand(s->view.CommandTarget(), *FindPageCommand(id)));
        s->Settle();
    }
    size_t UndoSteps() { return s->view.GetUndoList()->size(); }

    TempFolder folder;
    // Initialised from folder, so it has to stay declared after it; members are built in
    // declaration order.
    const std::string pageFolder = folder.File("site");
    const std::string otherFolder = folder.File("other");
    std::unique_ptr<editing::EditingSession> s;
    CImageElement* image = nullptr;
    CScriptedPrompts prompts;
};

} // namespace

TEST_F(SaveImageAs, TheSameExtensionCopiesAnotherConverts)
{
    // copy.PNG counts as the same extension as pic.png, so the case is ignored and the bytes are
    // copied. In the second row the folder's own dot must not be taken for the extension. The
    // third target lies outside the page's folder, so SRC becomes a file URL instead of a relative
    // path.
    const struct {
        std::string chosen;
        std::string src;   // the SRC written afterwards
        std::string magic; // the saved file's first bytes
        bool sameBytes;
    } rows[] = {
        {pageFolder + "/copy.PNG", "copy.PNG", "\x89PNG", true},
        {pageFolder + "/sub.dir/pic.gif", "sub.dir/pic.gif", "GIF8", false},
        {otherFolder + "/pic.jpg", "file://" + otherFolder + "/pic.jpg", "\xFF\xD8\xFF", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        fs::create_directories(fs::path(row.chosen).parent_path());
        Open("<p>café <img src=\"pic.png\"> 日本</p>");
        const std::string before = s->Written();
        // Made anew in each round, so asked holds only this round's request.
        CFixedFileName file(row.chosen);
        Run(ID_SAVE_IMAGE_AS);
        ASSERT_EQ(file.asked.size(), 1u);
        EXPECT_EQ(file.asked[0].proposedName, "pic.png");
        EXPECT_FALSE(file.asked[0].openDialog);
        const std::string saved = TempFolder::Read(row.chosen);
        EXPECT_EQ(saved.substr(0, row.magic.size()), row.magic);
        if (row.sameBytes) {
            EXPECT_EQ(saved, TempFolder::Read(pageFolder + "/pic.png")) << "copied byte for byte";
        }
        EXPECT_NE(s->Written().find("<img src=\"" + row.src + "\""), std::string::npos) << s->Written();
        // Checked before Undo runs, while the one step for the new SRC is still the list's whole
        // content.
        EXPECT_EQ(UndoSteps(), 1u);
        EXPECT_TRUE(s->doc->IsModified());
        Run(ID_EDIT_UNDO);
        EXPECT_EQ(s->Written(), before) << "Undo gives the old SRC back";
    }
}

TEST_F(SaveImageAs, CancelOrTheSameFileLeavesThePageAsItWas)
{
    Open("<p><img src=\"pic.png\"></p>");
    const std::string before = s->Written();
    const std::string bytes = TempFolder::Read(pageFolder + "/pic.png");
    // Both answers run on the same open page, so a change made by the first would also show in the
    // second. The empty answer plays Cancel; the other names the picture's own file, which must
    // keep its bytes.
    for (const std::string& answer : {std::string(), pageFolder + "/pic.png"}) {
        CFixedFileName file(answer);
        Run(ID_SAVE_IMAGE_AS);
        EXPECT_EQ(s->Written(), before);
        EXPECT_EQ(UndoSteps(), 0u);
        EXPECT_FALSE(s->doc->IsModified());
        EXPECT_EQ(TempFolder::Read(pageFolder + "/pic.png"), bytes);
    }
}
