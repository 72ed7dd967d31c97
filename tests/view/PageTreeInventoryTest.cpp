// The Inventory's rows of a page: one table of element kinds, the anchor
// names kept for the document, and the file time's text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include "../platform/TestFolder.h"
#include "PageFixture.h"
#include "platform/ReportList.h"
#include "view/PageTreeInventory.h"

namespace {

// Feeds small HTML bodies through the page reader and checks the rows that
// CPageTree::FillInventorySubtree makes from the resulting tree. Rows reads a body, fills a
// RecordedRows list from the tree's root and hands the collected rows back; Cells then turns a row
// into one string that a table case can spell out. The anchor names are checked on the document,
// since they are kept there and not in the rows. The file time test needs no page and formats the
// time of an open file directly.
class RecordedRows : public IReportList {
public:
    void AddRow(ReportRow row) override { rows.push_back(std::move(row)); }
    std::vector<ReportRow> rows;
};

class PageTreeInventoryTest : public PageTest {
protected:
    // The list is local, so each call returns the rows of its own body alone, in the order the
    // tree walk added them.
    std::vector<ReportRow> Rows(const std::string& body)
    {
        Read(body);
        RecordedRows list;
        // The application lives through the whole test while Rows runs once per table case, so
        // this list is emptied to keep one case from influencing the next.
        app.m_promptedFiles.clear();
        CPageTree::FillInventorySubtree(list, doc->GetPageTree()->GetRoot(), &view);
        return list.rows;
    }
    CTestFolder folder;
};

// Each text is followed by a bar and the check mark comes last, so an empty cell shows as two bars
// together: a web link without a time reads "Hyperlink||N/A|-".
std::string Cells(const ReportRow& r)
{
    std::string out;
    for (const std::string& t : r.texts)
        out += t + "|";
    return out + (r.checked ? "checked" : "-");
}

TEST_F(PageTreeInventoryTest, RowsPerElementKind)
{
    // Five bytes, so the size cell must read 5. The link writes é as %C3%A9 and adds #top; finding
    // the size therefore means both were resolved for the lookup, while the name and URL cells
    // keep the link's spelling.
    WriteTestFile(folder / "café.txt", "12345");
    struct Case {
        const char* why;
        std::string body;
        std::string row; // name|url|size|type|modified|location|check, modified left out when "*"
    };
    const Case cases[] = {
        {"a web link has no size and no place", "<a href=\"http://example.com/a/page.htm\">x</a>",
         "page.htm|http://example.com/a/page.htm|N/A|Hyperlink||N/A|-"},
        {"a missing local file link is broken", "<a href=\"file:///no/such/missing.htm\">x</a>",
         "missing.htm|/no/such/missing.htm|N/A|Hyperlink||Local (broken)|-"},
        {"a link to a file that exists is local, with its size",
         "<a href=\"file://" + folder.Path() + "/caf%C3%A9.txt#top\">x</a>",
         "caf%C3%A9.txt#top|" + folder.Path() + "/caf%C3%A9.txt#top|5|Hyperlink|*|Local|-"},
        {"an image map's area is a link too", "<map name=\"m\"><area href=\"http://example.com/日本語.htm\"></map>",
         "日本語.htm|http://example.com/日本語.htm|N/A|Hyperlink||N/A|-"},
        {"a bookmark link", "<a href=\"#top\" name=\"top\">x</a>", "#top|#top|N/A|Hyperlink||N/A|-"},
        {"a missing EMBED shows size 0 and is checked", "<embed src=\"/no/such/clip.mid\">",
         "clip.mid|/no/such/clip.mid|0|Embed Object|N/A|Local|checked"},
        {"a script's function names its row", "<script language=\"JavaScript\">function go() {}</script>",
         "go()|N/A|N/A|JavaScript|N/A|N/A|-"},
        {"a script without function shows its language",
         "<script language=\"vbscript\">x = 1</script>", "Script|N/A|N/A|VBSCRIPT|N/A|N/A|-"},
        {"a form without NAME or ACTION", "<form><input type=\"text\"></form>", "Form|N/A|N/A|Form|N/A|N/A|-"},
        {"a named form with its action", "<form name=\"f\" action=\"go.cgi\"></form>",
         "f|go.cgi|N/A|Form|N/A|N/A|-"},
        {"an applet's class file", "<applet code=\"My.class\" codebase=\"/no/such\" name=\"m\"></applet>",
         "m|/no/such/My.class|N/A|Applet|N/A|/no/such/My.class|checked"},
    };
    for (const Case& c : cases) {
        const std::vector<ReportRow> rows = Rows(c.body);
        ASSERT_FALSE(rows.empty()) << c.why;
        // Just the first row is compared; a body that gives further rows still passes.
        std::string got = Cells(rows[0]);
        std::string want = c.row;
        // The file was written a moment ago, so its time cannot be spelled out in the table. It
        // has to be non-empty, and is then replaced by the star before comparing.
        if (want.find("|*|") != std::string::npos) {
            EXPECT_FALSE(rows[0].texts[4].empty()) << c.why;
            got.replace(got.find(rows[0].texts[4]), rows[0].texts[4].size(), "*");
        }
        EXPECT_EQ(got, want) << c.why;
    }
}

TEST_F(PageTreeInventoryTest, ImagesRowEachOneAppletsAndParamsOncePerPath)
{
    const std::string pic = folder / "日本語.gif";
    WriteTestFile(pic, "GIF89a");
    const std::vector<ReportRow> rows =
        Rows("<img src=\"file://" + pic + "\"><img src=\"file://" + pic + "\">"
             "<applet code=\"VivadovAnimate.class\" codebase=\"" + folder.Path() + "\">"
             "<param name=\"image1\" value=\"" + pic + "\"><param name=\"image2\" value=\"" + pic + "\">"
             "<param name=\"speed\" value=\"3\"></applet>"
             "<applet code=\"VivadovAnimate.class\" codebase=\"" + folder.Path() + "\"></applet>");
    // Type before name, so one list shows both the order of the rows and which repeats were left
    // out.
    std::vector<std::string> kinds;
    for (const ReportRow& r : rows)
        kinds.push_back(r.texts[3] + ":" + r.texts[0]);
    // Both IMGs keep a row although they show one file. The second applet names the same class and
    // image2 the same path as image1, so neither adds a row, and speed, whose value is 3 and not a
    // file, gives none.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Image:日本語.gif", "Image:日本語.gif", "Applet:",
                                               "Class File:VivadovUtils", "Applet Parameter:image1"}));
    // The six bytes of "GIF89a" written above.
    EXPECT_EQ(rows[0].texts[2], "6");
    EXPECT_EQ(rows[0].texts[5], "Local");
    EXPECT_FALSE(rows[0].checked);
    EXPECT_EQ(rows[4].texts[5], "Local");
}

TEST_F(PageTreeInventoryTest, AtMost29AnchorNamesAreKept)
{
    std::string body;
    for (int i = 1; i <= 30; ++i)
        body += "<a name=\"n" + std::to_string(i) + "\">x</a>";
    const std::vector<ReportRow> rows = Rows(body);
    EXPECT_TRUE(rows.empty());
    // Of n1 to n30 the last is dropped, so the names already kept stay and later ones are ignored.
    // The size is asserted because front and back need a list that is not empty.
    ASSERT_EQ(doc->m_inventoryAnchors.size(), 29u);
    EXPECT_EQ(doc->m_inventoryAnchors.front(), "n1");
    EXPECT_EQ(doc->m_inventoryAnchors.back(), "n29");
}

TEST_F(PageTreeInventoryTest, FileTimeIsTheFileSystemsUtcTime)
{
    const std::string path = folder / "t.txt";
    WriteTestFile(path, "x");
    // Access and modification time get the same value, set after the write because writing would
    // move the modification time again.
    const struct timeval times[2] = {{981173106, 0}, {981173106, 0}}; // 2001-02-03 04:05:06 UTC
    ASSERT_EQ(utimes(path.c_str(), times), 0);
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::string text;
    FormatFileWriteTime(fd, text);
    ::close(fd);
    // Month, day, hour, minute and second carry no leading zeros. A conversion to local time would
    // show another hour wherever the zone is not UTC.
    EXPECT_EQ(text, "2001,2,3 4:5:6");
}

} // namespace
