// The embedded files of a saved page: which files are collected, the
// names they get beside the page, the copies and the relinking, and copy
// saves that change links only in the text they write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "../model/FakePicture.h"
#include "../model/ModelFixture.h"
#include "../platform/TestFolder.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "html/SaveDoc.h"
#include "platform/Prompt.h"
#include "model/TreeNode.h"
#include "platform/PictureCache.h"
#include "document/EmbeddedFiles.h"
#include "document/SavedLinks.h"

namespace fs = std::filesystem;

namespace {

// A picture that writes a small file when saved.
class SavingPicture : public FakePicture {
public:
    using FakePicture::FakePicture;

protected:
    int DoSavePictureAs(const std::string& path, std::int16_t, PictureError*) override
    {
        std::ofstream(path, std::ios::binary) << "edited picture";
        return 1;
    }
};

class SavingOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int, const char*) override
    {
        return std::make_unique<SavingPicture>(path);
    }
};

} // namespace

class EmbeddedFilesTest : public ModelTest {
protected:
    // site/index.htm with pictures in site/pics.
    void Open(const std::string& body)
    {
        fs::create_directories(site / "pics");
        WriteTestFile(site / "pics/a.gif", "picture a");
        WriteTestFile(site / "pics/b.gif", "picture b");
        WriteTestFile(site / "index.htm", "<html><body>" + body + "</body></html>");
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
    }

    std::vector<CElement*> References()
    {
        std::vector<CElement*> list;
        doc->GetPageTree()->CollectFileReferences(list, doc->GetPageTree()->GetRoot());
        return list;
    }

    template <typename T> std::vector<T*> All()
    {
        std::vector<T*> found;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* e = dynamic_cast<T*>(n->GetElement()))
                found.push_back(e);
        return found;
    }

    // Saves the page to target as the user does, the Save Embedded Files
    // dialog taking its files at once: the save's result and each file
    // offered, as "name <- source".
    struct SavedWithFiles {
        int saved = 0;
        std::vector<std::string> offered;
        bool modifiedImages = false;
    };
    SavedWithFiles SaveOfferingFiles(const std::string& target)
    {
        SavedWithFiles result;
        CSaveDoc::s_EmbeddedFilesDialog = [&result](CEmbeddedFiles& files) {
            result.modifiedImages = files.IsModifiedImagesMode();
            for (const EmbeddedFileEntry& entry : files.GetEntries())
                result.offered.push_back(entry.name + " <- " + entry.source);
            return files.SaveAndRelinkFiles(nullptr) ? IDOK : IDCANCEL;
        };
        CSaveDoc saver(doc.get());
        result.saved = saver.Save(nullptr, target, false);
        CSaveDoc::s_EmbeddedFilesDialog = nullptr;
        return result;
    }

    CTestFolder site;
    CTestFolder other;
};

TEST_F(EmbeddedFilesTest, OneEntryPerFileAndNoneForProgramsOrMissingFiles)
{
    Open("<img src=\"pics/a.gif\"><img src=\"pics/a.gif\"><img src=\"setup.exe\"><img src=\"gone.gif\">"
         "<img src=\"http://example.org/w.gif\"><table background=\"pics/b.gif\"><tr><td>x</td></tr></table>");
    CEmbeddedFiles files;
    files.SetSaveContext(doc.get(), other / "page.htm", References());
    files.CollectEmbeddedFiles();
    const auto& entries = files.GetEntries();
    ASSERT_EQ(entries.size(), 2u) << "a.gif once, b.gif; no program, missing file or web picture";
    EXPECT_EQ(entries[0].source, site / "pics/a.gif");
    EXPECT_EQ(entries[0].name, "a.gif");
    EXPECT_EQ(entries[0].folder, other.Path());
    EXPECT_EQ(entries[1].source, site / "pics/b.gif");
    EXPECT_EQ(entries[1].name, "b.gif");
}

TEST_F(EmbeddedFilesTest, NamesAvoidEntriesAndFilesOfTheTargetFolder)
{
    Open("");
    WriteTestFile(other / "taken.gif", "x");
    CEmbeddedFiles files;
    files.SetSaveContext(doc.get(), other / "page.htm", {});
    files.GetEntries().push_back({"", "/x/pic.gif", "pic.gif", other.Path()});
    files.GetEntries().push_back({"", "/y/pic.gif", "pic0.gif", other.Path()});
    const struct {
        const char* name;
        const char* unique;
        const char* why;
    } rows[] = {
        {"free.gif", "free.gif", "a free name stays"},
        {"pic.gif", "pic1.gif", "pic.gif and pic0.gif are entries already"},
        {"taken.gif", "taken0.gif", "a file of the target folder has the name"},
        {"README", "README", "no extension: the name stays"},
        {"Pic.gif", "Pic.gif", "names compare exactly"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(files.MakeUniqueName(row.name), row.unique) << row.why;
}

TEST_F(EmbeddedFilesTest, ACopySaveSavesAChangedPictureBesideItAndLeavesThePageAlone)
{
    app.SetPictureOpener(std::make_unique<SavingOpener>());
    Open("<p><img src=\"pics/a.gif\"> <a href=\"next.htm\">next</a></p>");
    CImageElement* img = All<CImageElement>().at(0);
    img->m_strLocalPicture = site / "pics/a.gif";
    img->m_nPictureEdited = 1;
    ASSERT_NE(app.OpenPictureFile(img->m_strLocalPicture.c_str(), -1, nullptr), nullptr);
    WriteTestFile(other / "a.gif", "someone else's picture");
    const std::string src = img->m_strSrc;
    const std::string href = All<CAnchorElement>().at(0)->m_strHref;

    CSaveDoc saver(doc.get());
    ASSERT_EQ(saver.Save(nullptr, other / "copy.htm", true), 1);
    const std::string written = ReadTestFile(other / "copy.htm");
    EXPECT_EQ(ReadTestFile(other / "a0.gif"), "edited picture") << "saved under a name of its own";
    EXPECT_EQ(ReadTestFile(other / "a.gif"), "someone else's picture");
    EXPECT_NE(written.find("a0.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("href=\"file://" + site / "next.htm\""), std::string::npos)
        << "a relative page link still names the page's neighbour: " << written;
    // The page being edited is as it was.
    EXPECT_EQ(img->m_strSrc, src);
    EXPECT_EQ(img->m_nPictureEdited, 1);
    EXPECT_EQ(All<CAnchorElement>().at(0)->m_strHref, href);
    EXPECT_EQ(ReadTestFile(site / "pics/a.gif"), "picture a");
}

// A different file at a target asks before it is overwritten; No keeps it
// and the page keeps pointing at its own picture. A file with the same
// bytes is taken as the copy without a question.
TEST_F(EmbeddedFilesTest, CopyingFilesAsksBeforeOverwritingADifferentFile)
{
    Open("<img src=\"pics/a.gif\"><img src=\"pics/b.gif\">");
    const struct {
        const char* there; // a.gif in the target folder before
        int answer;
        bool result;
        bool asked;
        const char* aAfter;
        bool bCopied;
        bool aLinkedThere; // the first IMG points at the target's a.gif
        const char* why;
    } rows[] = {
        {"older a", OVERWRITE_CANCEL, false, true, "older a", false, false, "Cancel stops at the first clash"},
        {"older a", OVERWRITE_NO, true, true, "older a", true, false,
         "No keeps the file there, goes on and leaves the IMG with its own picture"},
        {"older a", OVERWRITE_YES, true, true, "picture a", true, true, "Yes overwrites"},
        {"picture a", OVERWRITE_CANCEL, true, false, "picture a", true, true, "the same bytes ask nothing"},
    };
    for (const auto& row : rows) {
        doc = std::make_unique<CRazoruDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        WriteTestFile(other / "a.gif", row.there);
        fs::remove(other / "b.gif");
        CEmbeddedFiles files;
        files.SetSaveContext(doc.get(), other / "page.htm", References());
        files.CollectEmbeddedFiles();
        std::vector<std::string> asked;
        EXPECT_EQ(files.SaveAndRelinkFiles([&](const std::string& target) {
            asked.push_back(target);
            return row.answer;
        }),
                  row.result)
            << row.why;
        EXPECT_EQ(asked, row.asked ? std::vector<std::string>{other / "a.gif"} : std::vector<std::string>{})
            << row.why;
        EXPECT_EQ(ReadTestFile(other / "a.gif"), row.aAfter) << row.why;
        EXPECT_EQ(fs::exists(other / "b.gif"), row.bCopied) << row.why;
        if (row.result) {
            const auto images = All<CImageElement>();
            EXPECT_EQ(CRazoruApp::StripQuotes(images.at(0)->m_strSrc),
                      row.aLinkedThere ? other / "a.gif" : site / "pics/a.gif")
                << row.why;
            EXPECT_EQ(CRazoruApp::StripQuotes(images.at(1)->m_strSrc), other / "b.gif") << row.why;
        }
    }
}

// Two different pictures of one file name never end up in one file: the
// second gets a name of its own when the files are collected, and again
// when the dialog's rows were renamed alike.
TEST_F(EmbeddedFilesTest, DifferentFilesOfOneNameKeepFilesOfTheirOwn)
{
    fs::create_directories(site / "a");
    fs::create_directories(site / "b");
    WriteTestFile(site / "a/logo.gif", "logo a");
    WriteTestFile(site / "b/logo.gif", "logo b");
    WriteTestFile(site / "index.htm",
                  "<html><body><img src=\"a/logo.gif\"><img src=\"b/logo.gif\"><img src=\"a/logo.gif\">"
                  "</body></html>");
    for (const bool renamedAlike : {false, true}) {
        SCOPED_TRACE(renamedAlike ? "renamed alike in the dialog" : "as collected");
        fs::remove(other / "logo.gif");
        fs::remove(other / "logo0.gif");
        doc = std::make_unique<CRazoruDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        CEmbeddedFiles files;
        files.SetSaveContext(doc.get(), other / "page.htm", References());
        files.CollectEmbeddedFiles();
        auto& entries = files.GetEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, "logo.gif");
        EXPECT_EQ(entries[1].name, "logo0.gif");
        if (renamedAlike)
            entries[1].name = "logo.gif";
        std::vector<std::string> asked;
        EXPECT_TRUE(files.SaveAndRelinkFiles([&](const std::string& target) {
            asked.push_back(target);
            return OVERWRITE_YES;
        }));
        EXPECT_TRUE(asked.empty()) << asked.front();
        EXPECT_EQ(ReadTestFile(other / "logo.gif"), "logo a");
        EXPECT_EQ(ReadTestFile(other / "logo0.gif"), "logo b");
        const auto images = All<CImageElement>();
        EXPECT_EQ(CRazoruApp::StripQuotes(images.at(0)->m_strSrc), other / "logo.gif");
        EXPECT_EQ(CRazoruApp::StripQuotes(images.at(1)->m_strSrc), other / "logo0.gif");
        EXPECT_EQ(CRazoruApp::StripQuotes(images.at(2)->m_strSrc), other / "logo.gif");
    }
}

// A link that holds a picture only in memory (an edited picture a
// thumbnail now stands for) has it saved beside the page, under a name of
// its own, and names the saved file; the file it named is left alone.
TEST_F(EmbeddedFilesTest, APictureALinkHoldsOnlyInMemoryIsSavedBesideThePage)
{
    app.SetPictureOpener(std::make_unique<SavingOpener>());
    Open("<p><a href=\"pics/a.gif\"><img src=\"pics/b.gif\"></a></p>");
    CAnchorElement* a = All<CAnchorElement>().at(0);
    a->m_pLinkedPicture = app.OpenPicture(site / "pics/a.gif");
    ASSERT_NE(a->m_pLinkedPicture, nullptr);
    WriteTestFile(site / "a.gif", "another picture");
    const SavedWithFiles save = SaveOfferingFiles(site / "index.htm");
    ASSERT_EQ(save.saved, 1);
    EXPECT_TRUE(save.modifiedImages);
    EXPECT_EQ(save.offered, std::vector<std::string>{"a0.gif <- " + site / "pics/a.gif"});
    EXPECT_EQ(ReadTestFile(site / "a0.gif"), "edited picture");
    EXPECT_EQ(ReadTestFile(site / "pics/a.gif"), "picture a") << "the file the link named stays";
    EXPECT_EQ(ReadTestFile(site / "a.gif"), "another picture");
    const std::string written = ReadTestFile(site / "index.htm");
    EXPECT_NE(written.find("href=\"a0.gif\""), std::string::npos) << written;
    EXPECT_EQ(a->m_pLinkedPicture, nullptr) << "the link no longer holds the picture";
}

// A page from the web saved locally takes its style sheet along: the local
// copy of the sheet goes beside the page, and the sheet's own addresses
// go on naming its pictures on the web.
TEST_F(EmbeddedFilesTest, AStyleSheetFromTheWebGoesBesideThePage)
{
    fs::create_directories(site / "cache");
    WriteTestFile(site / "cache/fetch1_site.css", "body { background: url(img/bg.png) }\n.x { color: red }");
    const std::string bytes =
        "<html><head><link rel=\"stylesheet\" href=\"css/site.css\"></head><body><p>x</p></body></html>";
    ASSERT_TRUE(doc->LoadPage(site / "download.htm", bytes, "http://example.org/dir/page.htm"));
    CLinkElement* link = All<CLinkElement>().at(0);
    EXPECT_EQ(CRazoruApp::StripQuotes(link->m_strHref), "http://example.org/dir/css/site.css");
    // As the fetch does when the sheet's copy arrives.
    ASSERT_TRUE(link->ReadSheetFile(site / "cache/fetch1_site.css"));
    link->m_nRemoteSheet = 1;
    const SavedWithFiles save = SaveOfferingFiles(other / "page.htm");
    ASSERT_EQ(save.saved, 1);
    EXPECT_EQ(save.offered, std::vector<std::string>{"site.css <- " + site / "cache/fetch1_site.css"});
    EXPECT_EQ(ReadTestFile(other / "site.css"),
              "body { background: url(http://example.org/dir/css/img/bg.png) }\n.x { color: red }");
    const std::string written = ReadTestFile(other / "page.htm");
    EXPECT_NE(written.find("<link rel=\"stylesheet\" href=\"site.css\">"), std::string::npos) << written;
    EXPECT_EQ(link->m_nRemoteSheet, 0);
}

// Saved onto another file system (the desktop's counterpart of another
// drive: a stick, another disk), a page offers every file it refers to;
// saved into another folder of its own file system it offers none, its
// links being rebased to reach the same files.
TEST_F(EmbeddedFilesTest, APageSavedOntoAnotherFileSystemOffersItsFiles)
{
    struct stat shm {
    }, tmp{};
    if (stat("/dev/shm", &shm) != 0 || stat(site.Path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev ||
        access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to save onto";
    std::string drive = "/dev/shm/vivadov-test-XXXXXX";
    ASSERT_NE(mkdtemp(drive.data()), nullptr);
    Open("<img src=\"pics/a.gif\">");
    const SavedWithFiles nearby = SaveOfferingFiles(other / "page.htm");
    const SavedWithFiles away = SaveOfferingFiles(drive + "/page.htm");
    const std::string written = away.saved ? ReadTestFile(drive + "/page.htm") : std::string();
    const bool copied = fs::exists(drive + "/a.gif");
    std::error_code ec;
    fs::remove_all(drive, ec);
    ASSERT_EQ(nearby.saved, 1);
    ASSERT_EQ(away.saved, 1);
    EXPECT_TRUE(nearby.offered.empty());
    EXPECT_EQ(away.offered, std::vector<std::string>{"a.gif <- " + site / "pics/a.gif"});
    EXPECT_TRUE(copied);
    EXPECT_NE(written.find("src=\"a.gif\""), std::string::npos) << written;
}

// Pictures the page shows from the program's own folders (a clip, a
// picture of the data folder) go beside the page when the user saves it:
// a published page must not name the program's folder. A name another file
// holds there is not taken; the page's own pictures stay where they are;
// the editor's copies of the page (autosave) copy nothing.
TEST_F(EmbeddedFilesTest, PicturesFromTheProgramsFoldersAreCopiedBesideTheSavedPage)
{
    CTestFolder data;
    fs::create_directories(data / "ClipArt/Arrows");
    WriteTestFile(data / "ClipArt/Arrows/left arrow.png", "left arrow");
    WriteTestFile(data / "ClipArt/Arrows/up arrow.png", "up arrow");
    fs::permissions(data / "ClipArt/Arrows/up arrow.png", fs::perms::owner_read | fs::perms::group_read);
    const std::string programFolder = app.m_strProgramFolder;
    app.m_strProgramFolder = data.Path() + "/";
    Open("<p><img src=\"file://" + data / "ClipArt/Arrows/left arrow.png" + "\"> <img src=\"pics/a.gif\"></p>" +
         "<table background=\"file://" + data / "ClipArt/Arrows/up arrow.png" + "\"><tr><td>x</td></tr></table>");
    WriteTestFile(other / "left arrow.png", "someone else's picture");
    CSaveDoc saver(doc.get());
    ASSERT_EQ(saver.Save(nullptr, other / "copy.htm", true), 1);
    EXPECT_FALSE(fs::exists(other / "up arrow.png")) << "a copy of the page copies nothing";
    ASSERT_EQ(saver.Save(nullptr, other / "page.htm", false), 1);
    ASSERT_EQ(saver.Save(nullptr, other / "page.htm", false), 1);
    app.m_strProgramFolder = programFolder;
    EXPECT_EQ(ReadTestFile(other / "left arrow0.png"), "left arrow");
    EXPECT_EQ(ReadTestFile(other / "left arrow.png"), "someone else's picture");
    EXPECT_EQ(ReadTestFile(other / "up arrow.png"), "up arrow");
    EXPECT_NE(fs::status(other / "up arrow.png").permissions() & fs::perms::owner_write, fs::perms::none)
        << "the copy of a read-only clip is the user's to change";
    EXPECT_FALSE(fs::exists(other / "left arrow1.png")) << "a second save finds its copies";
    EXPECT_FALSE(fs::exists(other / "a.gif")) << "the page's own pictures stay";
    const std::string written = ReadTestFile(other / "page.htm");
    EXPECT_EQ(written.find(data.Path()), std::string::npos) << written;
    EXPECT_NE(written.find("arrow0.png\""), std::string::npos) << written;
    EXPECT_NE(written.find("up%20arrow.png\""), std::string::npos) << written;
    EXPECT_EQ(ReadTestFile(data / "ClipArt/Arrows/left arrow.png"), "left arrow");
}

TEST_F(EmbeddedFilesTest, TemporaryLinksGoBackInReverseOrder)
{
    std::string a = "one", b = "x";
    {
        CTemporaryLinks changes;
        changes.Set(a, "two");
        changes.Set(a, "three");
        changes.Set(b, "y", [&b](std::string v) { b = std::move(v); });
        EXPECT_EQ(a, "three");
        EXPECT_EQ(b, "y");
    }
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "x");
    CTemporaryLinks kept;
    kept.Set(a, "kept");
    kept.Keep();
    kept.Restore();
    EXPECT_EQ(a, "kept");
}

TEST_F(EmbeddedFilesTest, APageFromTheWebSavedLocallyOffersItsFilesAndTakesThemAlong)
{
    // The local copy of a web page whose picture was fetched too.
    fs::create_directories(site / "pics");
    WriteTestFile(site / "pics/fetched.gif", "fetched picture");
    const std::string copy = site / "download.htm";
    const std::string bytes = "<html><body><p><img src=\"pics/logo.gif\"><a href=\"more.htm\">more</a></p></body></html>";
    ASSERT_TRUE(doc->LoadPage(copy, bytes, "http://example.org/dir/page.htm"));
    EXPECT_FALSE(doc->CanSaveInPlace()) << "Save asks for a name";
    CImageElement* img = All<CImageElement>().at(0);
    EXPECT_EQ(CRazoruApp::StripQuotes(img->m_strSrc), "http://example.org/dir/pics/logo.gif")
        << "links name places on the site";
    img->m_strLocalPicture = site / "pics/fetched.gif";

    const SavedWithFiles save = SaveOfferingFiles(other / "page.htm");
    ASSERT_EQ(save.saved, 1);
    EXPECT_EQ(save.offered, std::vector<std::string>{"logo.gif <- " + site / "pics/fetched.gif"})
        << "named as on the site, not as its local copy";
    EXPECT_EQ(ReadTestFile(other / "logo.gif"), "fetched picture");
    const std::string written = ReadTestFile(other / "page.htm");
    EXPECT_NE(written.find("src=\"logo.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("href=\"http://example.org/dir/more.htm\""), std::string::npos) << written;
}
