// The Site tab over an in-memory tree on a fixture site: filling, filters
// and order, opening folders again, the right-click menu of each kind,
// rename and delete with the link upkeep, New Folder, Insert Files, the
// reports into the Inventory's list, opening and dragging files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "../util/TempFolder.h"
#include "MemoryTreeControl.h"
#include "platform/ScriptedPrompts.h"
#include "shell/InventoryList.h"
#include "shell/InventoryReportSink.h"
#include "shell/RazoruApp.h"
#include "site/SiteFileTree.h"
#include "site/SitePanelTabs.h"
#include "site/SiteTreeRules.h"
#include "util/CommandIds.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a temporary site on disk, an in-memory tree control and a CSiteFileTree whose
// hooks write into the fixture's own fields. A test drives the tree through RunCommand,
// OnEndLabelEdit, ContextMenu and the like, then compares the control, the files and the recorded
// calls. The links between the files matter to many tests: index.htm points to sub/page.htm and
// img/logo.gif, and sub/page.htm points up to a.gif and notes.txt. Nothing points to Zed.HTML or
// the folder empty.
class SiteFileTreeTest : public ::testing::Test {
protected:
    SiteFileTreeTest()
    {
        // The program folder is set before InitSettings so that the settings start with it in
        // place.
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
        // This makes img as well, since create_directories creates the missing parents.
        fs::create_directories(site + "/img/deep");
        fs::create_directories(site + "/empty");
        fs::create_directories(site + "/sub");
        Write("index.htm",
              "<html><body><a href=\"sub/page.htm\">sub</a><img src=\"img/logo.gif\"></body></html>");
        Write("Zed.HTML", "<html><body></body></html>");
        Write("notes.txt", "notes");
        Write("a.gif", "GIF89a");
        Write("img/logo.gif", "GIF89a");
        Write("img/deep/far.png", "png");
        Write("sub/page.htm",
              "<html><body>\n<p><img src=\"../a.gif\" alt=\"a\"> <a href='../notes.txt'>n</a></p>\n"
              "</body></html>\n");
        // The site folder and the filter live in the fixture and not in the tree, so a test can
        // change them between two commands and the next refresh picks up the new value.
        tree.m_getSiteFolder = [this] { return siteFolder; };
        tree.m_clearSiteFolder = [this] { siteFolder.clear(); };
        tree.m_getFilter = [this] { return filter; };
        tree.m_setFilter = [this](int value) { filter = value; };
        tree.m_updateActiveDocument = [this] { return pageActive; };
        tree.m_showSiteTab = [this] { ++siteTabShown; };
        tree.m_openDocument = [this](const std::string& path) { opened.push_back(path); };
        tree.m_openWith = [this](const std::string& path) { openedWith.push_back(path); };
        // No label editor opens here. The hook notes which item would be edited, and a test plays
        // the user's typing by calling OnEndLabelEdit itself.
        tree.m_editLabel = [this](TreeItemHandle item) { editing = item; };
        // The path is really removed, so checks on the disk and on the tree agree after a delete,
        // and the list keeps the order of the calls.
        tree.m_trash = [this](const std::string& path, std::string*) {
            trashed.push_back(path);
            fs::remove_all(path);
            return true;
        };
    }
    // Runs at the end of each test, so a complaint of the prompt script fails the test that caused
    // it.
    ~SiteFileTreeTest() override { EXPECT_EQ(prompts.Check(), ""); }

    void Write(const std::string& relative, const std::string& text)
    {
        TempFolder::Write(site + "/" + relative, text);
    }
    std::string Text(const std::string& relative) const { return TempFolder::Read(site + "/" + relative); }
    // The item at a path of labels below the root ("img/deep").
    TreeItemHandle Item(const std::string& relative) const
    {
        TreeItemHandle item = tree.Root();
        size_t start = 0;
        while (item && start <= relative.size()) {
            const size_t slash = relative.find('/', start);
            const std::string name =
                relative.substr(start, slash == std::string::npos ? slash : slash - start);
            item = mem.Find(item, name);
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return item;
    }
    // The labels of the direct children, in the order shown. An empty path means the root here,
    // which Item cannot express.
    std::vector<std::string> Labels(const std::string& relative) const
    {
        return mem.Labels(relative.empty() ? tree.Root() : Item(relative));
    }

    CRazoruApp app;
    TempFolder tmp;
    // Members are built in the order they are declared: site takes its value from tmp, promptScope
    // refers to prompts and tree refers to mem, so each has to stay below the one it needs.
    std::string site = tmp.Path();
    // Starts equal to site but changes on its own. Tests point it elsewhere or let the tree clear
    // it, while site still names the real folder for file checks.
    std::string siteFolder = site;
    int filter = kSiteAllFiles;
    bool pageActive = true;
    int siteTabShown = 0;
    std::vector<std::string> opened, openedWith, trashed;
    TreeItemHandle editing = nullptr;
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
    CMemoryTreeControl mem;
    CSiteFileTree tree{mem};
};

TEST_F(SiteFileTreeTest, FillsFoldersFirstEachKindByNameTwoLevelsDeep)
{
    // The site's upload log is no file of the site; a file of that name
    // further down is.
    Write("ornupload.log", "[ftp://host/]\n");
    Write("img/deep/ornupload.log", "text");
    tree.RefreshSiteTree();
    TreeItemHandle root = tree.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(mem.GetItemText(root), site);
    EXPECT_EQ(mem.GetItemImage(root), SitePanelIcon::kSiteRoot);
    EXPECT_TRUE(mem.IsExpanded(root));
    EXPECT_EQ(siteTabShown, 1);
    // The order is folders, pages, pictures, then the rest. Within a kind upper and lower case do
    // not count: by bytes "Zed.HTML" would come before "index.htm".
    EXPECT_EQ(Labels(""), (std::vector<std::string>{"empty", "img", "sub", "index.htm", "Zed.HTML", "a.gif",
                                                    "notes.txt"}));
    using namespace SitePanelIcon;
    const std::pair<const char*, int> icons[] = {
        {"empty", kFolder},  {"img", kFolder},          {"index.htm", kPage},      {"Zed.HTML", kPage},
        {"a.gif", kPicture}, {"notes.txt", kOtherFile}, {"img/logo.gif", kPicture}};
    for (const auto& [path, icon] : icons)
        EXPECT_EQ(mem.GetItemImage(Item(path)), icon) << path;
    // Every folder shown carries its own entries; deeper ones wait until
    // their parent opens.
    EXPECT_EQ(Labels("img"), (std::vector<std::string>{"deep", "logo.gif"}));
    // The folder does hold far.png and a log file. It looks empty because a refresh reads the root
    // and the folders right below it, and deep lies one level further down.
    EXPECT_TRUE(Labels("img/deep").empty());
    EXPECT_EQ(tree.GetItemPath(Item("img/deep")), site + "/img/deep");
    EXPECT_EQ(tree.GetItemPath(root), site);

    // Opening img reads it afresh, a level further down.
    tree.OnItemExpanding(Item("img"));
    EXPECT_EQ(Labels("img/deep"), (std::vector<std::string>{"far.png", "ornupload.log"}));
    EXPECT_TRUE(mem.IsExpanded(Item("img")));
    // Opening it again shows what came meanwhile.
    Write("img/added.jpg", "jpg");
    tree.OnItemExpanding(Item("img"));
    // The new picture is sorted in by name after the folder, not added at the end.
    EXPECT_EQ(Labels("img"), (std::vector<std::string>{"deep", "added.jpg", "logo.gif"}));
}

// Each view command has to store its filter through m_setFilter and fill the tree again in one go.
// Folders stay even when nothing in them passes the filter, as the folder empty shows.
TEST_F(SiteFileTreeTest, FiltersKeepEveryFolder)
{
    struct Case {
        int command;
        int filter;
        std::vector<std::string> top;
    };
    // The fixture starts with kSiteAllFiles, so that case comes last, where it has to change the
    // filter back from pages.
    const Case cases[] = {
        {ID_SITE_REFRESH_IMAGES, kSitePicturesOnly, {"empty", "img", "sub", "a.gif"}},
        {ID_SITE_REFRESH_HTML, kSitePagesOnly, {"empty", "img", "sub", "index.htm", "Zed.HTML"}},
        {ID_SITE_REFRESH_ALL,
         kSiteAllFiles,
         {"empty", "img", "sub", "index.htm", "Zed.HTML", "a.gif", "notes.txt"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(tree.RunCommand(c.command));
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(Labels(""), c.top) << c.command;
    }
    // Refresh keeps the filter and shows files made meanwhile.
    filter = kSitePicturesOnly;
    // One file passes the pictures filter and one does not, so the refresh has to show new.gif and
    // still hide new.htm.
    Write("new.gif", "GIF89a");
    Write("new.htm", "page");
    EXPECT_TRUE(tree.RunCommand(ID_SITE_REFRESH));
    EXPECT_EQ(filter, kSitePicturesOnly);
    EXPECT_EQ(Labels(""), (std::vector<std::string>{"empty", "img", "sub", "a.gif", "new.gif"}));
}

TEST_F(SiteFileTreeTest, AFolderThatCannotBeEnteredShowsNoSiteAndIsForgotten)
{
    // Three ways to fail: no folder set, a path that does not exist, and a path that names a file.
    // Each has to end in the single root line and an emptied site folder.
    for (const std::string& folder : {std::string(), site + "/missing", site + "/notes.txt"}) {
        siteFolder = folder;
        tree.RefreshSiteTree();
        EXPECT_EQ(mem.Dump(), "No site is selected") << folder;
        EXPECT_EQ(mem.GetItemImage(tree.Root()), SitePanelIcon::kSiteRoot);
        EXPECT_EQ(siteFolder, "") << folder;
    }
    // The successful refresh in the first test raises this count to 1, while three failed ones
    // leave it at 0, so the tab is not brought forward without a site.
    EXPECT_EQ(siteTabShown, 0);
    // With no site the menu offers only Open Site.
    EXPECT_EQ(tree.ContextMenu(tree.Root()), (std::vector<SiteMenuEntry>{{ID_OPEN_SITE, "&Open Site"}}));
    // A closing "/" on the site folder is not doubled in paths.
    siteFolder = site + "/";
    tree.RefreshSiteTree();
    EXPECT_EQ(mem.GetItemText(tree.Root()), site);
    EXPECT_EQ(tree.GetItemPath(Item("sub/page.htm")), site + "/sub/page.htm");
}

// Each menu is put together from the shared head, a middle that depends on the kind of item, the
// shared tail and an end that the root alone fills. An empty entry stands between two groups.
TEST_F(SiteFileTreeTest, TheMenuHoldsTheItemsOfTheKind)
{
    tree.RefreshSiteTree();
    const std::vector<SiteMenuEntry> head = {{ID_SITE_REFRESH, "&Refresh"},
                                             {ID_SITE_REFRESH_ALL, "View &All File Types"},
                                             {ID_SITE_REFRESH_HTML, "View &Html Files Only"},
                                             {ID_SITE_REFRESH_IMAGES, "View &Image Files Only"},
                                             {},
                                             {ID_SITE_REPORT, "Site Re&port"}};
    const std::vector<SiteMenuEntry> tail = {
        {}, {ID_SITE_RENAME, "&Rename"},         {ID_SITE_DELETE, "&Delete"},
        {}, {ID_SITE_NEW_FOLDER, "New &Folder"}, {ID_SITE_COPY_FILES, "&Insert Files"}};
    struct Case {
        const char* item;
        std::vector<SiteMenuEntry> middle, end;
    };
    // A page has both link reports, Open and Open With. Pictures and other files lack the report
    // on links inside the file and Open, and a folder has no middle part at all.
    const Case cases[] = {
        {"index.htm",
         {{ID_SITE_REPORT_LINKS, "Report &Links In File"},
          {ID_SITE_REPORT_LINKERS, "L&inked Files"},
          {},
          {ID_SITE_OPEN_DOCUMENT, "&Open"},
          {ID_SITE_OPEN_WITH, "Open &With"}},
         {}},
        {"a.gif", {{ID_SITE_REPORT_LINKERS, "L&inked Files"}, {}, {ID_SITE_OPEN_WITH, "Open &With"}}, {}},
        {"notes.txt", {{ID_SITE_REPORT_LINKERS, "L&inked Files"}, {}, {ID_SITE_OPEN_WITH, "Open &With"}}, {}},
        {"img", {}, {}},
        {"", {}, {{}, {ID_UPLOAD_SITE, "&Upload Site"}, {ID_OPEN_SITE, "&Open Site"}}},
    };
    for (const Case& c : cases) {
        // The empty string stands for the root, because Item("") would look for a child without a
        // label.
        TreeItemHandle item = *c.item ? Item(c.item) : tree.Root();
        std::vector<SiteMenuEntry> expected = head;
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
        expected.insert(expected.end(), c.end.begin(), c.end.end());
        EXPECT_EQ(tree.ContextMenu(item), expected) << c.item;
        // The selection matters beyond the display: the tests of the commands select an item first
        // and then call RunCommand, which gets no item of its own.
        EXPECT_EQ(mem.GetSelection(), item) << "the item under the pointer is selected";
    }
    EXPECT_TRUE(tree.ContextMenu(nullptr).empty()) << "nothing under the pointer: no menu";
}

TEST_F(SiteFileTreeTest, RenamingAPictureRewritesOnlyItsLinks)
{
    tree.RefreshSiteTree();
    // Both pages are read before the rename, so the later comparison covers their whole text and
    // would also show a change outside the link.
    const std::string before = Text("sub/page.htm");
    const std::string index = Text("index.htm");
    tree.OnEndLabelEdit(Item("a.gif"), "b.gif");
    ASSERT_NE(Item("b.gif"), nullptr) << mem.Dump();
    EXPECT_EQ(Item("a.gif"), nullptr);
    EXPECT_FALSE(fs::exists(site + "/a.gif"));
    EXPECT_EQ(Text("b.gif"), "GIF89a");
    std::string expected = before;
    // The old address is 8 characters long and so is the new one. The expected page differs from
    // the old one in that single address and keeps its quotes, line breaks and the other link.
    expected.replace(expected.find("../a.gif"), 8, "../b.gif");
    EXPECT_EQ(Text("sub/page.htm"), expected);
    EXPECT_EQ(Text("index.htm"), index);

    // A rename that cannot be done leaves the name, the files and the
    // links as they were; a name with a separator is refused with a
    // message.
    struct Case {
        const char* label;
        const char* message;
    };
    // In order: a name another file has, an empty name, the name it already has, and a name with a
    // separator. The first three are turned down without a message.
    const Case cases[] = {{"index.htm", nullptr}, {"", nullptr}, {"b.gif", nullptr}, {"x/y.gif", "x/y.gif"}};
    for (const Case& c : cases) {
        // The answer has to be queued before the edit ends, because the message comes up inside
        // OnEndLabelEdit.
        if (c.message)
            prompts.Expect(c.message, IDOK);
        tree.OnEndLabelEdit(Item("b.gif"), c.label);
        EXPECT_NE(Item("b.gif"), nullptr) << c.label;
        EXPECT_EQ(Text("b.gif"), "GIF89a") << c.label;
        EXPECT_EQ(Text("sub/page.htm"), expected) << c.label;
    }
    EXPECT_EQ(Text("index.htm"), index);
    // A name with a separator must not create a folder on the way.
    EXPECT_FALSE(fs::exists(site + "/x"));
    // The root keeps its text.
    tree.OnEndLabelEdit(tree.Root(), "other");
    EXPECT_EQ(mem.GetItemText(tree.Root()), site);
}

TEST_F(SiteFileTreeTest, AFolderTakesANewNameWithItsContentAndLinks)
{
    tree.RefreshSiteTree();
    // The page links to a file inside the folder, not to the folder itself, so the rename has to
    // change the front part of "img/logo.gif" and keep the rest.
    tree.OnEndLabelEdit(Item("img"), "pictures");
    EXPECT_EQ(Item("img"), nullptr) << mem.Dump();
    ASSERT_NE(Item("pictures"), nullptr) << mem.Dump();
    EXPECT_EQ(Labels("pictures"), (std::vector<std::string>{"deep", "logo.gif"}));
    // Paths of items further down follow the new name too, without a refresh by the test.
    EXPECT_EQ(tree.GetItemPath(Item("pictures/deep")), site + "/pictures/deep");
    EXPECT_EQ(Text("pictures/deep/far.png"), "png");
    EXPECT_EQ(Text("index.htm"),
              "<html><body><a href=\"sub/page.htm\">sub</a><img src=\"pictures/logo.gif\"></body></html>");
    // A folder without files and without links to it takes the same path.
    tree.OnEndLabelEdit(Item("empty"), "blank");
    EXPECT_NE(Item("blank"), nullptr);
    EXPECT_TRUE(fs::is_directory(site + "/blank"));
    EXPECT_FALSE(fs::exists(site + "/empty"));
}

TEST_F(SiteFileTreeTest, DeleteIsRefusedWhileAPageLinksToTheFile)
{
    tree.RefreshSiteTree();
    for (const char* linked : {"a.gif", "img"}) {
        mem.SelectItem(Item(linked));
        prompts.Expect("This file is referred by other files in this site!", IDOK);
        EXPECT_TRUE(tree.RunCommand(ID_SITE_DELETE));
        EXPECT_NE(Item(linked), nullptr) << linked;
        EXPECT_TRUE(fs::exists(site + "/" + linked)) << linked;
    }
    EXPECT_TRUE(trashed.empty());
    // Nothing links to Zed.HTML or the empty folder: they go to the Trash
    // and leave the tree.
    for (const char* free : {"Zed.HTML", "empty"}) {
        mem.SelectItem(Item(free));
        tree.RunCommand(ID_SITE_DELETE);
        EXPECT_EQ(Item(free), nullptr) << free;
    }
    // Full paths arrive at the hook, in the order of the deletes, and the refused ones have left
    // no entry.
    EXPECT_EQ(trashed, (std::vector<std::string>{site + "/Zed.HTML", site + "/empty"}));
    // The root is never deleted.
    mem.SelectItem(tree.Root());
    tree.RunCommand(ID_SITE_DELETE);
    EXPECT_NE(tree.Root(), nullptr);
    EXPECT_EQ(trashed.size(), 2u);
}

TEST_F(SiteFileTreeTest, NewFolderSkipsNamesTakenByFilesAndFolders)
{
    // The number counts up from 0 until the name is free. NewFold0 is a folder and NewFold1 a
    // plain file, and both block their name, so NewFold2 is the first one left.
    fs::create_directories(site + "/sub/NewFold0");
    TempFolder::Write(site + "/sub/NewFold1", "a file");
    tree.RefreshSiteTree();
    // A file item of sub: the folder is made beside it.
    mem.SelectItem(Item("sub/page.htm"));
    tree.RunCommand(ID_SITE_NEW_FOLDER);
    EXPECT_TRUE(fs::is_directory(site + "/sub/NewFold2"));
    TreeItemHandle made = Item("sub/NewFold2");
    ASSERT_NE(made, nullptr) << mem.Dump();
    EXPECT_EQ(mem.GetItemImage(made), SitePanelIcon::kFolder);
    EXPECT_EQ(mem.GetSelection(), made);
    EXPECT_EQ(editing, made) << "the user names it at once";
    // Naming it is a folder rename.
    tree.OnEndLabelEdit(made, "photos");
    EXPECT_TRUE(fs::is_directory(site + "/sub/photos"));
    EXPECT_NE(Item("sub/photos"), nullptr);

    // The root: the site folder itself.
    mem.SelectItem(tree.Root());
    tree.RunCommand(ID_SITE_NEW_FOLDER);
    // The count starts again at 0, since NewFold0 exists in sub but not in the site folder itself.
    EXPECT_TRUE(fs::is_directory(site + "/NewFold0"));
    EXPECT_NE(Item("NewFold0"), nullptr);
}

TEST_F(SiteFileTreeTest, InsertFilesNeverOverwritesAndShowsTheNewFiles)
{
    TempFolder source;
    TempFolder::Write(source.File("logo.gif"), "another logo");
    TempFolder::Write(source.File("fresh.htm"), "fresh");
    std::vector<std::string> chosen = {source.File("logo.gif"), source.File("fresh.htm")};
    // The lambda holds chosen by reference, so clearing the list further down acts as a cancelled
    // file dialog.
    tree.m_chooseFiles = [&] { return chosen; };
    tree.RefreshSiteTree();
    // With a file selected, the copies go into the folder that holds it, here img.
    mem.SelectItem(Item("img/logo.gif"));
    tree.RunCommand(ID_SITE_COPY_FILES);
    // logo.gif exists in img already, so its old content stays, while fresh.htm from the same
    // choice is still copied.
    EXPECT_EQ(Text("img/logo.gif"), "GIF89a");
    EXPECT_EQ(Text("img/fresh.htm"), "fresh");
    EXPECT_EQ(Labels("img"), (std::vector<std::string>{"deep", "fresh.htm", "logo.gif"}));
    // Cancelled: nothing happens.
    chosen.clear();
    mem.SelectItem(tree.Root());
    tree.RunCommand(ID_SITE_COPY_FILES);
    EXPECT_FALSE(fs::exists(site + "/fresh.htm"));
}

TEST_F(SiteFileTreeTest, ReportsFillTheInventoryList)
{
    CInventory inventory;
    int shown = 0;
    CInventoryReportSink sink(inventory, [&] { ++shown; });
    // While the scope lives, the tree's reports go to this sink. It is declared after the sink and
    // so ends before it.
    CSiteReportSinkScope scope(sink);
    tree.RefreshSiteTree();
    using Row = std::array<std::string, 4>;

    EXPECT_TRUE(tree.RunCommand(ID_SITE_REPORT));
    ASSERT_EQ(inventory.m_summaryRows.size(), 7u);
    // The files of every sub-folder count.
    EXPECT_EQ(inventory.m_summaryRows[0], (Row{"All files", "7", "0KB", "All files in the current site"}));
    EXPECT_EQ(inventory.m_summaryRows[1][1], "3");
    // Two links are counted, sub/page.htm from index.htm and ../notes.txt from sub/page.htm. The
    // two pictures shown by IMG tags are not hyperlinks here.
    EXPECT_EQ(inventory.m_summaryRows[3],
              (Row{"Total hyperlinks", "2", "", "Total hyperlinks in the current site"}));
    EXPECT_EQ(inventory.m_summaryRows[4][1], "2") << "sub/page.htm exists, and ../notes.txt from sub/";
    EXPECT_EQ(shown, 1);

    // The pages linking to a.gif.
    mem.SelectItem(Item("a.gif"));
    EXPECT_TRUE(tree.RunCommand(ID_SITE_REPORT_LINKERS));
    // A report replaces the rows of the one before it. The linking page is named relative to the
    // site folder.
    EXPECT_EQ(inventory.m_summaryRows,
              (std::vector<Row>{{"sub/page.htm", "1", "", "The file with links to a.gif"}}));

    // The links of one page.
    mem.SelectItem(Item("sub/page.htm"));
    EXPECT_TRUE(tree.RunCommand(ID_SITE_REPORT_LINKS));
    // Here the target is a full path, resolved from the folder of the page: "../notes.txt" seen
    // from sub. The picture on the same page is not listed.
    EXPECT_EQ(inventory.m_summaryRows,
              (std::vector<Row>{{site + "/notes.txt", "1", "", "Good Local Hyperlink"}}));
    EXPECT_EQ(shown, 3);

    // Without a site the site report leaves the list as it was.
    siteFolder.clear();
    EXPECT_TRUE(tree.RunCommand(ID_SITE_REPORT));
    // The one row is left from the report on sub/page.htm. The command still counts as handled.
    EXPECT_EQ(inventory.m_summaryRows.size(), 1u);
}

TEST_F(SiteFileTreeTest, PagesOpenAndFilesDragIntoThePage)
{
    tree.RefreshSiteTree();
    EXPECT_TRUE(tree.OpenItem(Item("sub/page.htm")));
    for (const char* other : {"a.gif", "notes.txt", "img"})
        EXPECT_FALSE(tree.OpenItem(Item(other))) << other;
    mem.SelectItem(Item("index.htm"));
    tree.RunCommand(ID_SITE_OPEN_DOCUMENT);
    // The list holds the page from OpenItem and the one from the command, so the three refused
    // items did not reach the hook.
    EXPECT_EQ(opened, (std::vector<std::string>{site + "/sub/page.htm", site + "/index.htm"}));
    mem.SelectItem(Item("a.gif"));
    tree.RunCommand(ID_SITE_OPEN_WITH);
    EXPECT_EQ(openedWith, (std::vector<std::string>{site + "/a.gif"}));

    // Label editing starts for a file or folder, never the root.
    mem.SelectItem(tree.Root());
    tree.RunCommand(ID_SITE_RENAME);
    EXPECT_EQ(editing, nullptr);
    mem.SelectItem(Item("img"));
    tree.RunCommand(ID_SITE_RENAME);
    EXPECT_EQ(editing, Item("img"));

    // The double quotes in this name would end the HREF value early, so they have to come out as
    // &quot; in the address and in the visible text. The tree was filled before the file existed
    // and needs another refresh.
    Write("say\"hi\".txt", "q");
    tree.RefreshSiteTree();
    struct Case {
        const char* item;
        std::string html;
    };
    // Pictures become an IMG tag and other files a link with the file name as its text, both with
    // the full path. Folders and the root give nothing to drop.
    const Case cases[] = {
        {"notes.txt", "<A HREF=\"" + site + "/notes.txt\">notes.txt</A>"},
        {"a.gif", "<IMG SRC=\"" + site + "/a.gif\">"},
        {"say\"hi\".txt", "<A HREF=\"" + site + "/say&quot;hi&quot;.txt\">say&quot;hi&quot;.txt</A>"},
        {"img", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        TreeItemHandle item = *c.item ? Item(c.item) : tree.Root();
        EXPECT_EQ(tree.DragHtml(item), c.html) << c.item;
        EXPECT_EQ(mem.GetSelection(), item) << "the dragged item is selected";
    }
    // DragHtml learns through m_updateActiveDocument whether a page is there to take the drop.
    pageActive = false;
    EXPECT_EQ(tree.DragHtml(Item("a.gif")), "") << "no page to drop into";
}

} // namespace
