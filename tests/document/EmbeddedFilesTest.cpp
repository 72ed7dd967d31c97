// The embedded files of a saved page: which files are collected, the
// names they get beside the page, the copies and the relinking, and copy
// saves that change links only in the text they write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST_F(EmbeddedFilesTest, CopyingFilesAsksBeforeOverwriting)
{
    Open("<img src=\"pics/a.gif\"><img src=\"pics/b.gif\">");
    WriteTestFile(other / "a.gif", "older a");
    const struct {
        int answer;
        bool result;
        const char* aAfter;
        bool bCopied;
        const char* why;
    } rows[] = {
        {OVERWRITE_CANCEL, false, "older a", false, "Cancel stops at the first clash"},
        {OVERWRITE_NO, true, "older a", true, "No keeps the file there and goes on"},
        {OVERWRITE_YES, true, "picture a", true, "Yes overwrites"},
    };
    for (const auto& row : rows) {
        doc = std::make_unique<CRazoruDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        WriteTestFile(other / "a.gif", "older a");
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
        EXPECT_EQ(asked, std::vector<std::string>{other / "a.gif"}) << row.why;
        EXPECT_EQ(ReadTestFile(other / "a.gif"), row.aAfter) << row.why;
        EXPECT_EQ(fs::exists(other / "b.gif"), row.bCopied) << row.why;
        if (row.result) {
            // The page now points at the files beside its new path.
            const auto images = All<CImageElement>();
            EXPECT_EQ(CRazoruApp::StripQuotes(images.at(0)->m_strSrc), other / "a.gif") << row.why;
            EXPECT_EQ(CRazoruApp::StripQuotes(images.at(1)->m_strSrc), other / "b.gif") << row.why;
        }
    }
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

    std::vector<std::string> offered;
    CSaveDoc::s_EmbeddedFilesDialog = [&](CEmbeddedFiles& files) {
        for (const EmbeddedFileEntry& entry : files.GetEntries())
            offered.push_back(entry.name + " <- " + entry.source);
        return files.SaveAndRelinkFiles(nullptr) ? IDOK : IDCANCEL;
    };
    CSaveDoc saver(doc.get());
    const int saved = saver.Save(nullptr, other / "page.htm", false);
    CSaveDoc::s_EmbeddedFilesDialog = nullptr;
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(offered, std::vector<std::string>{"logo.gif <- " + site / "pics/fetched.gif"})
        << "named as on the site, not as its local copy";
    EXPECT_EQ(ReadTestFile(other / "logo.gif"), "fetched picture");
    const std::string written = ReadTestFile(other / "page.htm");
    EXPECT_NE(written.find("src=\"logo.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("href=\"http://example.org/dir/more.htm\""), std::string::npos) << written;
}
