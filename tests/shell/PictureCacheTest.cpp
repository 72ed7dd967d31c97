// The picture cache over a counting opener: sharing by exact path,
// reference counts, closing after the last release, and the application's
// picture services with the placeholder picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "../model/FakePicture.h"
#include "../util/TempFolder.h"
#include "platform/PictureCache.h"
#include "shell/RazoruApp.h"
#include "util/Picture.h"

namespace {

// Counts pictures made and closed.
struct Counts {
    int opened = 0;
    int closed = 0;
};

class TestPicture : public FakePicture {
public:
    TestPicture(Counts& counts, std::string path) : FakePicture(path), m_counts(counts) {}
    ~TestPicture() override { ++m_counts.closed; }
    const std::uint8_t* GetRgbaPixels() const override { return m_pixel; }

private:
    Counts& m_counts;
    std::uint8_t m_pixel[4] = {255, 255, 255, 255};
};

// Reads any file whose content starts with "PIC"; remembers the last mode.
class TestOpener : public IPictureOpener {
public:
    TestOpener(Counts& counts, int depth = 24) : m_counts(counts), m_depth(depth) {}
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int mode, const char*) override
    {
        lastMode = mode;
        if (TempFolder::Read(path).rfind("PIC", 0) != 0)
            return nullptr;
        ++m_counts.opened;
        return std::make_unique<TestPicture>(m_counts, path);
    }
    int GetScreenDepth() const override { return m_depth; }
    int lastMode = -99;

private:
    Counts& m_counts;
    int m_depth;
};

struct PictureCacheTest : ::testing::Test {
    TempFolder folder;
    Counts counts;
    std::string a = folder.File("a.gif");
    void SetUp() override
    {
        TempFolder::Write(a, "PIC a");
        TempFolder::Write(folder.File("b.gif"), "PIC b");
        TempFolder::Write(folder.File("bad.gif"), "GIF89a garbage");
        std::filesystem::create_directory(folder.File("dir.gif"));
    }
};

} // namespace

TEST_F(PictureCacheTest, OnePicturePerPathClosedAfterLastRelease)
{
    CPictureCache cache(std::make_unique<TestOpener>(counts));
    CPicture* first = cache.OpenPicture(a);
    CPicture* second = cache.OpenPicture(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(counts.opened, 1);
    ASSERT_NE(cache.FindEntry(a), nullptr);
    EXPECT_EQ(cache.FindEntry(a)->GetRefCount(), 2);

    cache.ReleasePicture(first);
    EXPECT_EQ(counts.closed, 0) << "one user is left";
    EXPECT_EQ(cache.FindEntry(first)->GetRefCount(), 1);
    cache.ReleasePicture(second);
    EXPECT_EQ(counts.closed, 1);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.FindEntry(a), nullptr);

    // After the last release the file is read afresh.
    CPicture* again = cache.OpenPicture(a);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(counts.opened, 2);
    cache.ReleasePicture(again);
    EXPECT_EQ(counts.closed, 2);
}

TEST_F(PictureCacheTest, PathsThatGiveNoPictureOrTheirOwnEntry)
{
    CPictureCache cache(std::make_unique<TestOpener>(counts));
    CPicture* held = cache.OpenPicture(a);
    struct Row {
        std::string path;
        bool picture;
        const char* why;
    };
    const Row rows[] = {
        {"", false, "an empty path names nothing"},
        {folder.File("missing.gif"), false, "no such file"},
        {folder.File("dir.gif"), false, "a folder is no picture file"},
        {folder.File("bad.gif"), false, "the opener cannot read it"},
        {"a.gif", false, "a relative path is never read against the current folder"},
        {folder.File("A.GIF"), false, "case matters: no file of that name"},
        {folder.File("b.gif"), true, "another file gets its own entry"},
        {folder.Path() + "//a.gif", true, "the same file under another spelling is another entry"},
    };
    for (const Row& row : rows) {
        const int before = cache.GetCount();
        CPicture* picture = cache.OpenPicture(row.path);
        EXPECT_EQ(picture != nullptr, row.picture) << row.why;
        EXPECT_NE(picture, held) << row.why;
        EXPECT_EQ(cache.GetCount(), before + (row.picture ? 1 : 0)) << row.why;
    }
    EXPECT_EQ(cache.FindEntry(a)->GetRefCount(), 1) << "failed opens add no reference";
}

TEST_F(PictureCacheTest, ReleasingAnUncachedPictureClosesItAndNullIsIgnored)
{
    CPictureCache cache(std::make_unique<TestOpener>(counts));
    CPicture* cached = cache.OpenPicture(a);
    cache.ReleasePicture(nullptr);
    cache.ReleasePicture(new TestPicture(counts, "copy"));
    EXPECT_EQ(counts.closed, 1) << "the private copy is closed at once";
    EXPECT_EQ(cache.FindEntry(cached)->GetRefCount(), 1) << "the cached picture is untouched";
}

TEST_F(PictureCacheTest, DestroyingTheCacheClosesWhatIsStillHeld)
{
    {
        CPictureCache cache(std::make_unique<TestOpener>(counts));
        cache.OpenPicture(a);
        cache.OpenPicture(a);
        cache.OpenPicture(folder.File("b.gif"));
    }
    EXPECT_EQ(counts.opened, 2);
    EXPECT_EQ(counts.closed, 2);
}

TEST_F(PictureCacheTest, LibraryModeFromRequestAndScreenDepth)
{
    struct Row {
        int mode, depth, expected;
        const char* why;
    };
    const Row rows[] = {
        {0, 8, 0, "0 stays 0"},
        {1, 32, 1, "1 stays 1"},
        {-1, 8, 1, "a palette screen reads pictures in mode 1"},
        {-1, 4, 1, "fewer bits still count as a palette screen"},
        {-1, 16, 0, "a deeper screen reads them in mode 0"},
        {7, 24, 0, "any other value follows the screen"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ResolvePictureMode(row.mode, row.depth), row.expected) << row.why;
        Counts c;
        auto opener = std::make_unique<TestOpener>(c, row.depth);
        TestOpener* seen = opener.get();
        CPictureCache cache(std::move(opener));
        cache.OpenPicture(a, row.mode);
        EXPECT_EQ(seen->lastMode, row.expected) << row.why;
    }
}

TEST_F(PictureCacheTest, ApplicationSharesPicturesAndFallsBackToThePlaceholder)
{
    CRazoruApp app;
    EXPECT_EQ(app.OpenPicture(a), nullptr) << "without an opener there are no pictures";
    app.SetPictureOpener(std::make_unique<TestOpener>(counts));
    TempFolder program;
    TempFolder::Write(program.File("Dummy.bmp"), "PIC placeholder");
    app.m_strProgramFolder = program.Path() + "/";
    app.InitSettings();
    ASSERT_NE(app.m_pPlaceholderPicture, nullptr);
    EXPECT_EQ(app.m_pPlaceholderPicture->GetFileName(), program.File("Dummy.bmp"));

    CPicture* missing = app.OpenPicture(folder.File("missing.gif"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(app.PictureToDraw(missing), app.m_pPlaceholderPicture);

    CPicture* shown = app.OpenPictureFile(a.c_str(), -1, "-fast");
    EXPECT_EQ(app.OpenPicture(a), shown);
    EXPECT_EQ(app.PictureToDraw(shown), shown);
    app.ReleasePicture(shown);
    app.ReleasePicture(shown);
    EXPECT_EQ(counts.closed, 1);
    EXPECT_EQ(app.OpenPictureFile(nullptr, -1, nullptr), nullptr);
}
