#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utime.h>

#include "../util/TempFolder.h"
#include "site/UploadLog.h"
#include "util/SectionFile.h"

namespace {

void SetTime(const std::string& path, std::time_t time)
{
    utimbuf times{time, time};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

TEST(UploadLog, TimesAreUtcWithoutLeadingZeros)
{
    struct Case {
        std::time_t time;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {0, "1/1/1970 0:0:0", "every field one digit, hour 0"},
        {1767225599, "12/31/2025 23:59:59", "last second of a year, hours to 23"},
        {1772329505, "3/1/2026 1:45:5", "minute and second below 10 keep one digit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatUploadLogTime(c.time), c.text) << c.why;
}

TEST(UploadLog, KeysEscapeWhatTheLogFileCannotHold)
{
    struct Case {
        const char* path;
        const char* key;
        const char* why;
    };
    const Case cases[] = {
        {"/site/a.htm", "/site/a.htm", "a plain path is its own key"},
        {"/site/a=b.htm", "/site/a%3Db.htm", "'=' would end the key"},
        {"/site/100%.htm", "/site/100%25.htm", "'%' escapes the escapes"},
        {"/site/a%3Db.htm", "/site/a%253Db.htm", "an escape-like name stays apart from a name with '='"},
        {"/site/a\nb", "/site/a%0Ab", "a line end would start another entry"},
        {"/site/a\r", "/site/a%0D", "a carriage return too"},
        {"/site/a b.htm ", "/site/a b.htm%20", "a blank at the end would be trimmed away"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UploadLogKey(c.path), c.key) << c.why;
}

struct UploadLogSite : ::testing::Test {
    TempFolder tmp;
    std::string site;
    void SetUp() override
    {
        site = tmp.File("site");
        std::filesystem::create_directories(site + "/sub");
    }
    std::string Make(const std::string& name, std::time_t time = 1767225599)
    {
        const std::string path = site + "/" + name;
        TempFolder::Write(path, "x");
        SetTime(path, time);
        return path;
    }
};

// Every file kind the scan meets, logged under one address and read back
// through a second address and a log that was read before the change.
TEST_F(UploadLogSite, WrittenFilesCountAsUnchangedUntilTheirTimeChanges)
{
    const std::string plain = Make("index.htm");
    const std::string equals = Make("a=b.htm");
    const std::string percent = Make("100%.htm");
    const std::string deeper = Make("sub/pic.gif");
    const std::string never = Make("never.htm");
    const std::string address = "ftp://127.0.0.1:2121/www";

    EXPECT_EQ(NeedsUpload(site, address, plain), 1) << "no log yet";
    ASSERT_TRUE(WriteUploadLog(site, address, {plain, equals, percent, deeper, "", site + "/missing.htm"}));
    const std::string log = UploadLogPath(site);
    EXPECT_EQ(log, site + "/ornupload.log");

    CUploadLog read(site, address);
    for (const std::string& file : {plain, equals, percent, deeper})
        EXPECT_EQ(read.NeedsUpload(file), 0) << file;
    EXPECT_EQ(read.NeedsUpload(never), 1) << "never logged";
    EXPECT_EQ(read.NeedsUpload(log), 0) << "the log itself is never sent";
    EXPECT_EQ(read.NeedsUpload(site + "/missing.htm"), 1) << "a missing file was not logged";
    EXPECT_EQ(NeedsUpload(site, "127.0.0.1:2121/www", plain), 1)
        << "another form of the address is another section";
    EXPECT_EQ(NeedsUpload("", address, plain), 0) << "no site open";

    // A file saved again, even to an older time, counts as changed.
    SetTime(equals, 1767225600);
    SetTime(percent, 1000);
    EXPECT_EQ(read.NeedsUpload(equals), 1);
    EXPECT_EQ(read.NeedsUpload(percent), 1);
    EXPECT_EQ(read.NeedsUpload(plain), 0);

    // The names with '=' and '%' stand as single, readable entries.
    const auto entries = ReadSectionFileEntries(log, address);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].first, site + "/a%3Db.htm");
    EXPECT_EQ(entries[1].second, "12/31/2025 23:59:59");
    EXPECT_EQ(entries[2].first, site + "/100%25.htm");
}

TEST_F(UploadLogSite, RewritingKeepsOneLinePerFileAndSectionsApart)
{
    const std::string page = Make("index.htm");
    const std::string other = Make("other.htm");
    ASSERT_TRUE(WriteUploadLog(site, "ftp://a/", {page, other}));
    ASSERT_TRUE(WriteUploadLog(site, "ftp://b/", {page}));
    SetTime(page, 1772329505);
    ASSERT_TRUE(WriteUploadLog(site, "ftp://a/", {page, page}));
    const std::string text = TempFolder::Read(UploadLogPath(site));
    EXPECT_EQ(text, "[ftp://a/]\n" + page + "=3/1/2026 1:45:5\n" + other + "=12/31/2025 23:59:59\n" +
                        "[Last address]\nAddress=ftp://a/\n" + "[ftp://b/]\n" + page + "=12/31/2025 23:59:59\n");
}

// The log knows the address the site was last written to, without the
// log-in typed into it; none before the first write.
TEST_F(UploadLogSite, TheLastAddressIsTheOneLastWritten)
{
    const std::string page = Make("index.htm");
    EXPECT_EQ(LastLoggedAddress(site), "");
    ASSERT_TRUE(WriteUploadLog(site, "ftp://user:pw@a/www", {page}));
    EXPECT_EQ(LastLoggedAddress(site), "ftp://a/www");
    ASSERT_TRUE(WriteUploadLog(site, "b:2121/x", {page}));
    EXPECT_EQ(LastLoggedAddress(site), "b:2121/x");
    ASSERT_TRUE(WriteUploadLog(site, "ftp://a/www", {page}));
    EXPECT_EQ(LastLoggedAddress(site), "ftp://a/www");
    EXPECT_EQ(CUploadLog(site, "ftp://a/www").NeedsUpload(page), 0);
    EXPECT_EQ(LastLoggedAddress(""), "");
}

} // namespace
