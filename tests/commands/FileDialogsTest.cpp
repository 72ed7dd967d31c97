// The picture and file-or-address dialogs' halves against a host of the
// test's own: what they keep, read and ask of the running program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/FileDialogs.h"
#include "platform/ProgramLauncher.h"

namespace {

// Records the addresses handed to the browser, in order, and reports success. A test compares the
// whole list, so an extra request fails as surely as a missing one; a RunProgram call leaves no
// trace.
class RecordingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>&) override { return true; }
    bool OpenInBrowser(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Keeps what the dialogs store; a fetch is recorded and fails.
class TestHost : public IFileDialogHost {
public:
    bool IsPicturePreviewOn() const override { return picturePreview; }
    void SetPicturePreviewOn(bool on) override { picturePreview = on; }
    bool IsFilePreviewOn() const override { return filePreview; }
    void SetFilePreviewOn(bool on) override { filePreview = on; }
    bool FetchForDialog(FileOrUrlResult& entry, bool) override
    {
        fetched.push_back(entry.address);
        return false;
    }
    void StoreDialogResult(const FileOrUrlResult& chosen) override { stored = chosen; }
    RecentStringList& LinkedAddresses() override { return linked; }
    int GetLinkedSelection() const override { return linkedSelection; }
    void SetLinkedSelection(int index) override { linkedSelection = index; }
    // With hasLauncher false this returns null, which is how a dialog learns that there is no
    // browser to ask.
    IProgramLauncher* GetProgramLauncher() const override { return hasLauncher ? &launcher : nullptr; }

    bool picturePreview = false;
    bool filePreview = false;
    std::vector<std::string> fetched;
    FileOrUrlResult stored;
    RecentStringList linked{};
    int linkedSelection = 0;
    bool hasLauncher = true;
    // Mutable because GetProgramLauncher is const yet hands out a pointer through which
    // OpenInBrowser adds to the list.
    mutable RecordingLauncher launcher;
};

} // namespace

TEST(FileDialogHalvesTest, PicturePreviewWaitsForTheSelectionToRest)
{
    TestHost host;
    CImgOpenDlg dialog(host);
    // Set after the dialog is constructed, so the test passes only if the dialog takes the setting
    // from the host in OnInitDialog or later, not in its constructor.
    host.picturePreview = true;
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.IsPreviewOn());
    EXPECT_EQ(dialog.m_strUrl, "http://");
    // Three pictures in quick succession: each restarts the timer; when it
    // runs out only the last one, still selected, is drawn.
    EXPECT_TRUE(dialog.OnSelectionChange("/p/a.gif"));
    EXPECT_TRUE(dialog.OnSelectionChange("/p/b.gif"));
    EXPECT_TRUE(dialog.OnSelectionChange("/p/日本語.jpg"));
    // The timer handler receives the selection of the moment and answers true only when it equals
    // the one that started the timer. Running out also ends the timer, hence IsTimerOn is false
    // below.
    EXPECT_TRUE(dialog.OnPreviewTimer("/p/日本語.jpg"));
    EXPECT_EQ(dialog.PreviewPath("/p/日本語.jpg"), "/p/日本語.jpg");
    EXPECT_FALSE(dialog.IsTimerOn());
    // The same selection again starts nothing; a timer that finds another
    // selection draws nothing.
    EXPECT_FALSE(dialog.OnSelectionChange("/p/日本語.jpg"));
    // A timer that finds /p/d.gif does not make that the remembered selection: /p/c.gif still
    // counts as unchanged in the next call and starts nothing.
    EXPECT_TRUE(dialog.OnSelectionChange("/p/c.gif"));
    EXPECT_FALSE(dialog.OnPreviewTimer("/p/d.gif"));
    EXPECT_FALSE(dialog.OnSelectionChange("/p/c.gif"));
    EXPECT_TRUE(dialog.OnSelectionChange("/P/C.GIF")) << "letter case matters in names";
    // The box off stops the timer; on again schedules the selection anew.
    EXPECT_FALSE(dialog.OnPreviewBox(false, "/p/c.gif"));
    EXPECT_FALSE(dialog.IsTimerOn());
    EXPECT_FALSE(host.picturePreview);
    EXPECT_TRUE(dialog.OnPreviewBox(true, "/p/c.gif"));
    EXPECT_TRUE(host.picturePreview);
    EXPECT_TRUE(dialog.OnFolderChange(true)) << "Enter in the address field";
    EXPECT_FALSE(dialog.OnFolderChange(false));
    EXPECT_EQ(CImgOpenDlg::SizeText(100, 50), "50 X 100") << "height first";
    EXPECT_TRUE(host.fetched.empty()) << "a local selection is never fetched";
}

TEST(FileDialogHalvesTest, FileOrUrlDialogBrowsesPreviewsAndKeepsTheSelectionInRange)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vivadov-browse 日本語 a.htm";
    std::ofstream(file) << "<p>x</p>";
    const std::string path = file.string();
    struct BrowseRow {
        std::string address;
        std::string selected;
        bool hasLauncher;
        std::vector<std::string> opened;
        const char* why;
    } browseRows[] = {
        {"http://example.com/ü.htm", "/site/a.htm", true, {"http://example.com/ü.htm"}, "the address wins"},
        {"", path, true, {"file://" + path}, "a selected path as a file address"},
        {"www.example.com/a.htm",
         "",
         true,
         {"http://www.example.com/a.htm"},
         "a web address without its scheme"},
        {"", "/site/missing.htm", true, {}, "a file that is not there"},
        {"-x", "", true, {}, "no address: never an option of the opener"},
        {"javascript:alert(1)", "", true, {}, "a script"},
        {"", "", true, {}, "nothing to show"},
        {"http://example.com/", "", false, {}, "no browser to ask"},
    };
    // Each row gets a host of its own, so the launcher's list starts empty and holds just what
    // this one OnBrowse opened. An empty expected list means the browser was not asked at all.
    for (const BrowseRow& r : browseRows) {
        TestHost host;
        host.hasLauncher = r.hasLauncher;
        CRazoruFileDialog dialog(host, FILE_KIND_PAGE);
        dialog.OnBrowse(r.address, r.selected);
        EXPECT_EQ(host.launcher.opened, r.opened) << r.why;
    }
    // Removed only after the loop, since the second row needs the file on disk.
    std::filesystem::remove(file);

    struct PreviewRow {
        unsigned kind;
        const char* selected;
        CRazoruFileDialog::PreviewAs how;
        bool rectKept;
        const char* why;
    } previewRows[] = {
        {FILE_KIND_LINK, "/p/a.gif", CRazoruFileDialog::PreviewAs::Picture, true, "a web picture among link targets"},
        {FILE_KIND_LINK, "/p/a.htm", CRazoruFileDialog::PreviewAs::Page, true, "another link target"},
        {FILE_KIND_PAGE, "/p/a.gif", CRazoruFileDialog::PreviewAs::Page, false, "pages draw into the whole area"},
        {FILE_KIND_PAGE, "", CRazoruFileDialog::PreviewAs::Nothing, true, "nothing selected"},
    };
    for (const PreviewRow& r : previewRows) {
        TestHost host;
        CRazoruFileDialog dialog(host, r.kind);
        // HowToPreview may change this rectangle as well as choose the kind of preview, so it is
        // given a recognisable value first. Of these rows only a page shown by the page dialog
        // changes it; the link dialog keeps it even for a page.
        dialog.m_rcPreview = CRect(1, 2, 30, 40);
        EXPECT_EQ(dialog.HowToPreview(r.selected), r.how) << r.why;
        EXPECT_EQ(dialog.m_rcPreview == CRect(1, 2, 30, 40), r.rectKept) << r.why;
    }

    // "Enable &Preview" is the host's; the remembered index is brought into
    // the list's range and kept there.
    TestHost host;
    CRazoruFileDialog dialog(host, FILE_KIND_LINK);
    dialog.OnPreviewBox(true);
    EXPECT_TRUE(host.filePreview);
    EXPECT_TRUE(dialog.IsPreviewOn());
    // Two of the slots are filled, and OnInitDialog below returns exactly two entries: the slots
    // left empty do not reach the list.
    host.linked[0] = "http://a.example/";
    host.linked[1] = "http://b.example/";
    struct SelectionRow {
        int remembered;
        int selected;
        int kept;
    } selectionRows[] = {{-3, 0, 0}, {1, 1, 1}, {7, 1, 2}};
    // The selected index and the stored one have different upper limits. With two entries a
    // remembered 7 selects 1, the last entry, but is stored back as 2, the number of entries; -3
    // becomes 0 in both.
    for (const SelectionRow& r : selectionRows) {
        host.linkedSelection = r.remembered;
        // A value that no row expects, so an OnInitDialog that left its out parameter alone would
        // fail.
        int selected = -2;
        EXPECT_EQ(dialog.OnInitDialog(selected).size(), 2u);
        EXPECT_EQ(selected, r.selected) << r.remembered;
        EXPECT_EQ(host.linkedSelection, r.kept) << r.remembered;
    }
}
