/*
 * Checks the download-time arithmetic on fixed numbers, then measures pictures on disk. A speed
 * string becomes bytes per second, which the seconds and the estimate text are computed from; the
 * picture rows are built from real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "wizards/DownloadTime.h"

TEST(DownloadTime, SpeedsAndCells)
{
    // A byte counts as nine bits and the fraction is dropped: 56000 / 9 = 6222.2 gives 6222, and
    // the floor of 100 gives 11.
    struct Case {
        const char* speed;
        int bytes;
        const char* why;
    } cases[] = {
        {"56000", 6222, "the default"}, {"33600", 3733, "listed"},
        {"28800", 3200, "listed"},      {"50", 11, "below 100 counts as 100"},
        {"", 11, "no number at all"},   {"14400 bps", 1600, "the leading number only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesPerSecond(c.speed), c.bytes) << c.why;

    // A 12800-byte page without pictures at 28800.
    EXPECT_EQ(FormatSizeKb(12800), "12 KB");
    EXPECT_EQ(FormatSeconds(12800, BytesPerSecond("28800")), "4.00");
    EXPECT_EQ(FormatEstimate(12800, 3200), " Estimated download time:   4.00 seconds");
    EXPECT_EQ(PageRow("", 1).name, "This Page");
    EXPECT_EQ(PageRow("Home", 1).name, "Home");
}

TEST(DownloadTime, OnlyExistingLocalPicturesAreMeasuredEachTimeTheyAreShown)
{
    CTestFolder folder;
    WriteTestFile(folder / "a b.gif", std::string(2048, 'x'));
    const std::vector<std::string> paths = {folder / "a b.gif", "file://" + folder / "a%20b.gif",
                                            folder / "missing.gif", "http://127.0.0.1:9/x.gif"};
    const std::vector<DownloadRow> rows = MeasurePictures(paths);
    ASSERT_EQ(rows.size(), 2u) << "the same picture twice; missing and web pictures left out";
    EXPECT_EQ(rows[1].name, folder / "a b.gif") << "file URL dropped and percent-decoded";
    EXPECT_EQ(rows[0].type, "Image");
    // Two rows of 2048 bytes: a repeated picture counts twice.
    EXPECT_EQ(TotalSize(rows), 4096);
}
