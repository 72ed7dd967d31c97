// Link upkeep on a fixture site: the page-file scanner as a table, the
// rename that rewrites every link to a file (page files and open pages),
// the delete that is refused while a page links to a file or into a
// folder, "L&inked Files" and Insert Files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "../tools/PageRoundTrip.h"
#include "../util/TempFolder.h"
#include "document/PageFileStamps.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "platform/ScriptedPrompts.h"
#include "shell/InventoryList.h"
#include "shell/InventoryReportSink.h"
#include "shell/RazoruApp.h"
#include "site/LinkUpkeep.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

namespace fs = std::filesystem;

namespace {

// The values the scanner finds for name in text, in order.
std::vector<std::string> Values(const std::string& text, const std::string& name, bool folder)
{
    std::vector<std::string> values;
    ScanPageLinks(text, name, folder, [&](size_t begin, size_t end) {
        values.push_back(text.substr(begin, end - begin));
        return true;
    });
    return values;
}

TEST(LinkUpkeepScanner, FindsLinkValuesAroundTheName)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* why;
        const char* text;
        const char* name;
        bool folder;
        V values;
    };
    const Case cases[] = {
        {"double-quoted value", "<img src=\"../a.gif\">", "a.gif", false, {"../a.gif"}},
        {"single-quoted value", "<img src='pics/a.gif'>", "a.gif", false, {"pics/a.gif"}},
        {"a bare value followed by a blank runs from the blank before the attribute",
         "<img src=a.gif alt=x>",
         "a.gif",
         false,
         {"src=a.gif"}},
        {"the name followed by another character is no link",
         "<img src=\"a.gifx\"><a href=a.gif>",
         "a.gif",
         false,
         {}},
        {"letter case counts", "<img src=\"A.GIF\">", "a.gif", false, {}},
        {"nothing follows the name at the end of the file", "<img src=\"a.gif", "a.gif", false, {}},
        {"the file's first character is never the opening", "\"a.gif\" and more", "a.gif", false, {}},
        {"no opening before the name", "a.gif\" more", "a.gif", false, {}},
        {"every occurrence is looked at",
         "<img src=\"a.gif\"><a href='x/a.gif'>",
         "a.gif",
         false,
         {"a.gif", "x/a.gif"}},
        {"a name within a longer name is a value of that name's link",
         "<img src=\"ba.gif\">",
         "a.gif",
         false,
         {"ba.gif"}},
        {"folder: '/' may follow, the value ends at the name",
         "<img src=\"img/x.gif\">",
         "img",
         true,
         {"img"}},
        {"folder: the nearest blank or quote opens",
         "<img src=\"../img/x.gif\"> <a href=x img\\y>",
         "img",
         true,
         {"../img", "img"}},
        {"folder: a longer folder name is passed over", "<img src=\"img2/y.gif\">", "img", true, {}},
        {"file: '/' after the name does not end a link", "<img src=\"img/x.gif\">", "img", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(c.text, c.name, c.folder), c.values) << c.why;
}

TEST(LinkUpkeepScanner, ResolvesValuesAgainstThePageFolder)
{
    struct Case {
        const char* why;
        const char* value;
        const char* resolved;
    };
    const Case cases[] = {
        {"relative", "a.gif", "/site/sub/a.gif"},
        {"up a folder", "../a.gif", "/site/a.gif"},
        {"a file URL stays absolute", "file:///site/a.gif", "/site/a.gif"},
        {"an absolute path stays absolute", "/site/a.gif", "/site/a.gif"},
        {"a web address never matches a file", "http://www.example.com/a.gif", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePageLink(c.value, "/site/sub"), c.resolved) << c.why;
}

// The site: a.gif at the top, pages at the top and in sub, a folder img
// with x.gif and a folder img2 with y.gif.
class LinkUpkeepSite : public ::testing::Test {
protected:
    LinkUpkeepSite()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
        fs::create_directories(site + "/sub");
        fs::create_directories(site + "/img");
        fs::create_directories(site + "/img2");
        fs::create_directories(site + "/empty");
        TempFolder::Write(site + "/a.gif", "GIF89a-a");
        TempFolder::Write(site + "/img/x.gif", "GIF89a-x");
        TempFolder::Write(site + "/img2/y.gif", "GIF89a-y");
        upkeep.m_trash = [this](const std::string& path, std::string*) {
            trashed.push_back(path);
            fs::remove_all(path);
            return true;
        };
    }
    ~LinkUpkeepSite() override { EXPECT_EQ(prompts.Check(), ""); }
    void Page(const std::string& relative, const std::string& text)
    {
        TempFolder::Write(site + "/" + relative, text);
    }
    std::string Text(const std::string& relative) const { return TempFolder::Read(site + "/" + relative); }
    // An open page read from its file in the site.
    CRazoruDoc& Open(const std::string& path)
    {
        docs.push_back(MakeEmptyPage());
        CRazoruDoc& doc = *docs.back();
        EXPECT_TRUE(doc.LoadPage(path, TempFolder::Read(path)));
        doc.SetPathName(path);
        // As the editor's open does: what the page saw of its file.
        StampPageFile(doc);
        return doc;
    }
    CElement* First(CRazoruDoc& doc, int tag)
    {
        CTreeNode* n = doc.GetPageTree()->FindDescendantByTag(tag, doc.GetPageTree()->GetRoot());
        return n ? n->GetElement() : nullptr;
    }

    // The open pages the shell would list, recording what it is told.
    struct RecordingPages : IOpenPages {
        std::vector<std::unique_ptr<CRazoruDoc>>* docs = nullptr;
        std::vector<std::string> renamed;
        std::vector<CRazoruDoc*> changed;
        std::vector<CRazoruDoc*> OpenPages() override
        {
            std::vector<CRazoruDoc*> out;
            for (auto& d : *docs)
                out.push_back(d.get());
            return out;
        }
        void PageFileRenamed(CRazoruDoc&, const std::string& newPath) override { renamed.push_back(newPath); }
        void PageLinksChanged(CRazoruDoc& doc) override { changed.push_back(&doc); }
    };

    CRazoruApp app;
    TempFolder tmp;
    std::string site = tmp.Path();
    CLinkUpkeep upkeep{site};
    std::vector<std::string> trashed;
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
    std::vector<std::unique_ptr<CRazoruDoc>> docs;
    RecordingPages open = [this] {
        RecordingPages o;
        o.docs = &docs;
        return o;
    }();
    COpenPagesScope openScope{open};
};

TEST_F(LinkUpkeepSite, RenameRewritesOnlyTheChangedLinks)
{
    const std::string sub =
        "<html><body>\n<p><img src=\"../a.gif\" alt=\"a.gif\"> <IMG SRC='../a.gif'>\n"
        "<img src=\"../A.GIF\"> <img src=a.gif alt=x> <img src=\"http://www.a.com/a.gif\">\n"
        "<a href=\"../img/x.gif\">x</a></p>\n</body></html>\n";
    Page("sub/page.htm", sub);
    Page("top.htm",
         "<img src=\"a.gif\"><img src=\"" + site + "/a.gif\"><img src=\"file://" + site + "/a.gif\">");
    Page("other.htm", "<img src=\"img/x.gif\">");
    const auto otherTime = fs::last_write_time(site + "/other.htm");

    EXPECT_EQ(upkeep.RenameEntry(site + "/a.gif", "b.gif", false), site + "/b.gif");
    EXPECT_FALSE(fs::exists(site + "/a.gif"));
    EXPECT_EQ(Text("b.gif"), "GIF89a-a");
    // Only the values that named the file change, delimiters kept; other
    // letter case, a bare value and a web address stay.
    std::string expected = sub;
    expected.replace(expected.find("../a.gif"), 8, "../b.gif");
    expected.replace(expected.find("'../a.gif'"), 10, "'../b.gif'");
    EXPECT_EQ(Text("sub/page.htm"), expected);
    // Absolute forms become the relative link the page writes.
    EXPECT_EQ(Text("top.htm"), "<img src=\"b.gif\"><img src=\"b.gif\"><img src=\"b.gif\">");
    // A page without such a link is not written.
    EXPECT_EQ(Text("other.htm"), "<img src=\"img/x.gif\">");
    EXPECT_EQ(fs::last_write_time(site + "/other.htm"), otherTime);
}

TEST_F(LinkUpkeepSite, ANewNameHoldingAQuoteIsWrittenSoThatEveryLinkStillReachesTheFile)
{
    Page("sub/page.htm", "<img src=\"../a.gif\" alt=\"pic\"><a href='../a.gif'>a</a>");
    CRazoruDoc& open = Open(site + "/sub/page.htm");
    // Each value of the page: whole inside its quotes, and naming the file
    // once read as a browser reads it (escapes decoded).
    const auto reaches = [&](const std::string& file) {
        const std::string text = Text("sub/page.htm");
        const size_t src = text.find("src=\"") + 5;
        const size_t href = text.find("href='") + 6;
        const std::string values[] = {text.substr(src, text.find('"', src) - src),
                                      text.substr(href, text.find('\'', href) - href)};
        for (const std::string& value : values)
            if (ResolveLinkPath(DecodePercentEscapes(value), site + "/sub") != site + "/" + file)
                return "'" + value + "' does not name " + file + " in " + text;
        return std::string();
    };
    ASSERT_EQ(upkeep.RenameEntry(site + "/a.gif", "mark\"x.gif", false), site + "/mark\"x.gif");
    EXPECT_EQ(Text("mark\"x.gif"), "GIF89a-a");
    EXPECT_EQ(Text("sub/page.htm"),
              "<img src=\"../mark%22x.gif\" alt=\"pic\"><a href='../mark%22x.gif'>a</a>");
    EXPECT_EQ(reaches("mark\"x.gif"), "");
    // The open page holds the link whole too: its attribute is not cut.
    auto* img = dynamic_cast<CImageElement*>(First(open, TAG_IMG));
    ASSERT_TRUE(img);
    EXPECT_EQ(StripQuotes(img->m_strSrc).find('"'), std::string::npos) << std::string(img->m_strSrc);
    EXPECT_EQ(DecodePercentEscapes(StripQuotes(img->m_strSrc)), site + "/mark\"x.gif");

    // The written links are found again: by the next rename, a single
    // quote and a "%" this time, and by the delete check.
    ASSERT_EQ(upkeep.RenameEntry(site + "/mark\"x.gif", "it's 100%.gif", false), site + "/it's 100%.gif");
    EXPECT_EQ(Text("sub/page.htm"),
              "<img src=\"../it%27s 100%25.gif\" alt=\"pic\"><a href='../it%27s 100%25.gif'>a</a>");
    EXPECT_EQ(reaches("it's 100%.gif"), "");
    prompts.Expect("referred by other files", IDOK);
    EXPECT_FALSE(upkeep.DeleteEntry(site + "/it's 100%.gif", false));
    ASSERT_EQ(upkeep.RenameEntry(site + "/it's 100%.gif", "plain.gif", false), site + "/plain.gif");
    EXPECT_EQ(Text("sub/page.htm"), "<img src=\"../plain.gif\" alt=\"pic\"><a href='../plain.gif'>a</a>");
}

TEST_F(LinkUpkeepSite, RenameRewritesEveryLinkingPageOfALargeSite)
{
    // Enough pages for the writes to run side by side.
    const int kCount = 60;
    for (int i = 0; i < kCount; ++i)
        Page((i % 2 ? "sub/p" : "p") + std::to_string(i) + ".htm",
             "<p>" + std::to_string(i) + "</p><img src=\"" + (i % 2 ? "../" : "") + "a.gif\">");
    ASSERT_EQ(upkeep.RenameEntry(site + "/a.gif", "b.gif", false), site + "/b.gif");
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(Text((i % 2 ? "sub/p" : "p") + std::to_string(i) + ".htm"),
                  "<p>" + std::to_string(i) + "</p><img src=\"" + (i % 2 ? "../" : "") + "b.gif\">")
            << i;
}

TEST_F(LinkUpkeepSite, RenameThatCannotBeDoneKeepsEverything)
{
    Page("page.htm", "<img src=\"a.gif\">");
    TempFolder::Write(site + "/taken.gif", "other");
    struct Case {
        const char* why;
        const char* label;
        const char* message; // shown, or null
    };
    const Case cases[] = {
        {"the name of an existing file", "taken.gif", nullptr},
        {"the name of an existing folder", "img", nullptr},
        {"the same name", "a.gif", nullptr},
        {"an empty label", "", nullptr},
        {"a label holding '/' would move the file", "img/a.gif", "contains invalid character"},
        {"'..' names the folder above", "..", "can not be used"},
        {"'.' names the folder itself", ".", "can not be used"},
    };
    for (const Case& c : cases) {
        if (c.message)
            prompts.Expect(c.message, IDOK);
        EXPECT_EQ(upkeep.RenameEntry(site + "/a.gif", c.label, false), "") << c.why;
        EXPECT_EQ(Text("a.gif"), "GIF89a-a") << c.why;
        EXPECT_EQ(Text("page.htm"), "<img src=\"a.gif\">") << c.why;
    }
    EXPECT_EQ(Text("taken.gif"), "other");
    EXPECT_EQ(upkeep.RenameEntry(site, "x", true), "") << "the site folder itself";
}

TEST_F(LinkUpkeepSite, AFolderIsRenamedWithTheLinksIntoIt)
{
    Page("page.htm", "<p>an img folder</p><img src=\"img/x.gif\"><a href=\"img2/y.gif\">y</a>");
    Page("img/in.htm", "<a href=\"../img/x.gif\">x</a><img src=\"x.gif\"><a href='../a.gif'>a</a>");
    Page("sub/deep.htm", "<img src=\"../img/x.gif\"> <img src='" + site + "/img/x.gif'>");
    CRazoruDoc& inside = Open(site + "/img/in.htm");
    CRazoruDoc& outside = Open(site + "/page.htm");

    // A name taken by another folder, or by a file, leaves everything.
    TempFolder::Write(site + "/taken", "file");
    for (const char* taken : {"img2", "taken"}) {
        EXPECT_EQ(upkeep.RenameEntry(site + "/img", taken, true), "") << taken;
        EXPECT_EQ(Text("img/x.gif"), "GIF89a-x") << taken;
        EXPECT_EQ(Text("page.htm"),
                  "<p>an img folder</p><img src=\"img/x.gif\"><a href=\"img2/y.gif\">y</a>");
    }

    ASSERT_EQ(upkeep.RenameEntry(site + "/img", "pics", true), site + "/pics");
    EXPECT_FALSE(fs::exists(site + "/img"));
    EXPECT_EQ(Text("pics/x.gif"), "GIF89a-x");
    // Links into the folder name the new one; a longer name (img2) and
    // the word in the text stay.
    EXPECT_EQ(Text("page.htm"), "<p>an img folder</p><img src=\"pics/x.gif\"><a href=\"img2/y.gif\">y</a>");
    EXPECT_EQ(Text("sub/deep.htm"), "<img src=\"../pics/x.gif\"> <img src='../pics/x.gif'>");
    // A page of the folder: its way back in through the folder's name
    // follows; its links to its neighbours and out of the folder stay.
    EXPECT_EQ(Text("pics/in.htm"),
              "<a href=\"../pics/x.gif\">x</a><img src=\"x.gif\"><a href='../a.gif'>a</a>");

    // The open pages: the one of the folder takes its new path, the other
    // one's picture names the new folder.
    EXPECT_EQ(inside.GetPathName(), site + "/pics/in.htm");
    EXPECT_EQ(open.renamed, (std::vector<std::string>{site + "/pics/in.htm"}));
    auto* img = dynamic_cast<CImageElement*>(First(outside, TAG_IMG));
    ASSERT_TRUE(img);
    EXPECT_EQ(StripQuotes(img->m_strSrc), site + "/pics/x.gif");
    EXPECT_FALSE(outside.IsModified()) << "its file was rewritten";

    EXPECT_EQ(upkeep.RenameEntry(site + "/empty", "fresh", true), site + "/fresh");
    EXPECT_TRUE(fs::is_directory(site + "/fresh"));
    EXPECT_FALSE(fs::exists(site + "/empty"));
}

TEST_F(LinkUpkeepSite, RenameReachesTheOpenPages)
{
    Page("sub/page.htm", "<html><body><img src=\"../a.gif\"><a href=\"../a.gif\">a</a></body></html>");
    Page("self.htm", "<html><body><a href=\"self.htm\">me</a></body></html>");
    // Outside the site: its file is not rewritten, so the page is marked
    // modified to keep the change.
    TempFolder elsewhere;
    const std::string outside = elsewhere.File("page.htm");
    TempFolder::Write(outside, "<html><body><img src=\"" + site + "/a.gif\"></body></html>");
    CRazoruDoc& inSite = Open(site + "/sub/page.htm");
    CRazoruDoc& away = Open(outside);
    CRazoruDoc& self = Open(site + "/self.htm");

    ASSERT_EQ(upkeep.RenameEntry(site + "/a.gif", "b.gif", false), site + "/b.gif");
    auto* img = dynamic_cast<CImageElement*>(First(inSite, TAG_IMG));
    auto* a = dynamic_cast<CAnchorElement*>(First(inSite, TAG_A));
    ASSERT_TRUE(img && a);
    // As the rewritten file reads: the page's pictures keep showing.
    EXPECT_EQ(StripQuotes(img->m_strSrc), site + "/b.gif");
    EXPECT_EQ(StripQuotes(a->m_strHref), site + "/b.gif");
    EXPECT_FALSE(inSite.IsModified()) << "its file was rewritten";
    // The program's own rewrite is no other program's change: neither a
    // reload offer nor a question before the next save.
    EXPECT_FALSE(PageFileChanged(inSite));
    auto* awayImg = dynamic_cast<CImageElement*>(First(away, TAG_IMG));
    ASSERT_TRUE(awayImg);
    EXPECT_EQ(StripQuotes(awayImg->m_strSrc), site + "/b.gif");
    EXPECT_TRUE(away.IsModified());
    EXPECT_EQ(open.changed, (std::vector<CRazoruDoc*>{&inSite, &away}));
    EXPECT_FALSE(self.IsModified());

    // Renaming an open page's own file: it takes the new path and title,
    // and its link to itself follows.
    ASSERT_EQ(upkeep.RenameEntry(site + "/self.htm", "me.htm", false), site + "/me.htm");
    EXPECT_EQ(self.GetPathName(), site + "/me.htm");
    EXPECT_EQ(self.GetTitle(), "me.htm");
    std::string local;
    self.GetPagePath(local, true);
    EXPECT_EQ(local, site + "/me.htm");
    EXPECT_EQ(open.renamed, (std::vector<std::string>{site + "/me.htm"}));
    EXPECT_EQ(Text("me.htm"), "<html><body><a href=\"me.htm\">me</a></body></html>");
    EXPECT_FALSE(self.IsModified());
    EXPECT_FALSE(PageFileChanged(self));
}

TEST_F(LinkUpkeepSite, DeleteIsRefusedWhilePagesLinkToTheFile)
{
    Page("sub/page.htm", "<img src=\"../a.gif\">");
    Page("self.htm", "<a href=\"self.htm\">me</a>");
    prompts.Expect("This file is referred by other files in this site!", IDOK);
    EXPECT_FALSE(upkeep.DeleteEntry(site + "/a.gif", false));
    EXPECT_TRUE(fs::exists(site + "/a.gif"));
    EXPECT_EQ(prompts.Shown().back().buttons, PromptButtons::OK);
    // A page's link to itself does not keep it.
    EXPECT_TRUE(upkeep.DeleteEntry(site + "/self.htm", false));
    // Once no page links to it, the file goes to the Trash.
    fs::remove(site + "/sub/page.htm");
    EXPECT_TRUE(upkeep.DeleteEntry(site + "/a.gif", false));
    EXPECT_EQ(trashed, (std::vector<std::string>{site + "/self.htm", site + "/a.gif"}));
}

TEST_F(LinkUpkeepSite, AnOpenPageLinkKeepsTheFile)
{
    Page("view.htm", "<html><body><img src=\"a.gif\"></body></html>");
    Open(site + "/view.htm");
    // The page's file no longer links to it; the open page still does.
    Page("view.htm", "<html><body></body></html>");
    prompts.Expect("referred by other files", IDOK);
    EXPECT_FALSE(upkeep.DeleteEntry(site + "/a.gif", false));
    EXPECT_TRUE(trashed.empty());
}

TEST_F(LinkUpkeepSite, FolderDeleteComparesWholeFolderNames)
{
    Page("two.htm", "<img src=\"img2/y.gif\">");
    Page("img/inside.htm", "<img src=\"x.gif\"><img src=\"../img/x.gif\">");
    Page("sub/in.htm", "<html><body><img src=\"../img2/y.gif\"></body></html>");
    // An open page linking only into img2 does not keep img either.
    Open(site + "/sub/in.htm");
    EXPECT_TRUE(upkeep.DeleteEntry(site + "/img", true))
        << "img2/y.gif names another folder; pages inside go too";
    EXPECT_EQ(trashed, (std::vector<std::string>{site + "/img"}));

    fs::create_directories(site + "/img");
    TempFolder::Write(site + "/img/x.gif", "x");
    Page("one.htm", "<p><img src=\"img/x.gif\"></p>");
    prompts.Expect("referred by other files", IDOK);
    EXPECT_FALSE(upkeep.DeleteEntry(site + "/img", true));
    EXPECT_TRUE(fs::exists(site + "/img/x.gif"));
}

TEST_F(LinkUpkeepSite, LinkedFilesListsTheLinkingPages)
{
    Page("self.htm", "<a href=\"self.htm\">me</a><img src=\"a.gif\">");
    Page("sub/page.htm", "<img src=\"../self.htm\">");
    Page("none.htm", "<a href=\"SELF.htm\">not me</a>");
    CInventory inventory;
    int shown = 0;
    CInventoryReportSink sink(inventory, [&] { ++shown; });
    CSiteReportSinkScope scope(sink);
    upkeep.ReportLinkedFiles(site + "/self.htm");
    using Row = std::array<std::string, 4>;
    std::vector<Row> rows = inventory.m_summaryRows;
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<Row>{{"self.htm", "1", "", "The file with links to self.htm"},
                                      {"sub/page.htm", "1", "", "The file with links to self.htm"}}));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(inventory.m_bSummaryShown);
}

TEST_F(LinkUpkeepSite, InsertFilesNeverOverwrites)
{
    TempFolder source;
    TempFolder::Write(source.File("new.htm"), "new page");
    TempFolder::Write(source.File("a.gif"), "another a.gif");
    TempFolder::Write(source.File("c.gif"), "c");
    fs::permissions(source.File("c.gif"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const int copied = InsertFilesIntoFolder(
        {source.File("new.htm"), source.File("a.gif"), source.File("missing.gif"), source.File("c.gif")},
        site + "/");
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(Text("new.htm"), "new page");
    EXPECT_EQ(Text("a.gif"), "GIF89a-a") << "the existing file stays untouched";
    EXPECT_EQ(Text("c.gif"), "c");
    EXPECT_EQ(fs::status(site + "/c.gif").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(site + "/missing.gif"));
}

} // namespace
