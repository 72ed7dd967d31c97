// Page previews drawn by the editing view into a device context.
#include <gtest/gtest.h>

#include <algorithm>

#include "../util/TempFolder.h"
#include "shell/FilePreview.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"

namespace {

class FilePreviewTest : public ::testing::Test {
protected:
    FilePreviewTest()
    {
        // The folder gets a closing slash and is set before InitSettings runs; keep that order.
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }
    CRazoruApp app;
    TempFolder folder;
};

} // namespace

TEST_F(FilePreviewTest, PagesAreRecognisedByName)
{
    // These files need not exist, since the name alone decides. Case is ignored, and "/a/htm"
    // fails because it has no dot before the letters.
    for (const char* page : {"/a/b.htm", "/a/B.HTML", "/a/x.asp", "/a/t.ORNHTM", "/a/日本語.htm"})
        EXPECT_TRUE(IsPreviewPageName(page)) << page;
    for (const char* other : {"/a/b.gif", "/a/readme.txt", "/a/htm"})
        EXPECT_FALSE(IsPreviewPageName(other)) << other;
}

TEST_F(FilePreviewTest, AnAreaWithoutSizeIsLaidOutAtSnapshotSize)
{
    // If either side is zero, both are replaced: a height of 300 with no width still gives 500 by
    // 750.
    EXPECT_EQ(PagePreviewSize(CRect(0, 0, 0, 300)), CSize(500, 750));
    EXPECT_EQ(PagePreviewSize(CRect(0, 0, 300, 0)), CSize(500, 750));
    // A real area keeps its own size, taken from its edges: 210 - 10 = 200 and 120 - 20 = 100. Its
    // position is dropped.
    EXPECT_EQ(PagePreviewSize(CRect(10, 20, 210, 120)), CSize(200, 100));
}

TEST_F(FilePreviewTest, APageIsPaintedAndAnEmptyFileIsNot)
{
    const std::string page = folder.File("café.htm");
    TempFolder::Write(page, "<html><body bgcolor=\"#3366CC\"><p>日本語 preview</p></body></html>");
    CFixedMetricsDC dc(kPageSnapshotSize);
    ASSERT_TRUE(RenderPageFile(app, page, kPageSnapshotSize, dc));
    const auto& records = dc.GetRecords();
    // Looks for the word inside a record, so the test does not depend on how the line is split
    // into text runs.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const DrawRecord& r) {
        return r.kind == DrawKind::Text && r.text.find("日本語") != std::string::npos;
    })) << "the page's text is painted";
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const DrawRecord& r) {
        // The mask drops the top byte and compares the colour alone. RGB puts red in the lowest
        // byte, so the value sought is 0xCC6633.
        return r.kind == DrawKind::FillRect && (r.color & 0xFFFFFF) == RGB(0x33, 0x66, 0xCC);
    })) << "the page's background is painted";

    const std::string empty = folder.File("empty.htm");
    TempFolder::Write(empty, "");
    const std::string text = folder.File("notes.txt");
    TempFolder::Write(text, "<p>not named as a page</p>");
    // Three refusals: a page without content, content without a page name, and no file. A fresh
    // device context for each shows that nothing was painted before the refusal.
    for (const std::string& path : {empty, text, folder.File("missing.htm")}) {
        CFixedMetricsDC none(kPageSnapshotSize);
        EXPECT_FALSE(RenderPageFile(app, path, kPageSnapshotSize, none)) << path;
        EXPECT_TRUE(none.GetRecords().empty()) << path;
    }
}
