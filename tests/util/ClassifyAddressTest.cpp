/*
 * Checks how a typed address is sorted into a web address, an existing local file or neither, and
 * which file names count as web pictures. The first check looks at the disk, so a real file is
 * made for it; the second goes by the name alone.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "util/UrlHelpers.h"

TEST(ClassifyAddressTest, WebAddressesLocalFilesAndNothing)
{
    TempFolder folder;
    const std::string file = folder.Path() + "/classify-café.htm";
    // The unnamed stream is destroyed at the end of this statement, so the file is closed and on
    // disk before any address is classified.
    std::ofstream(file) << "<p>x</p>";
    struct Row {
        std::string text;
        // Expected result: 0 for nothing usable, 1 for a web address, 4 for an existing local
        // file.
        int kind;
        const char* why;
    } rows[] = {
        {"", 0, "empty"},
        {file, 4, "an existing file, even with a non-ASCII name"},
        {"/no/such/dir/page.htm", 0, "a missing local file: no server in it"},
        {"http://127.0.0.1:8000/docs/a.htm", 1, "server, port and path"},
        {"HTTP://Example.com/x.gif", 1, "scheme in any case"},
        {"https://example.com/", 1, "HTTPS is fetched as well"},
        {"http://example.com", 1, "no path: the server's root"},
        {"www.example.com/a.htm", 1, "no scheme: read as http"},
        {"http://", 0, "the field's starting text: no server"},
        {"http://host:abc/x", 0, "a port that is no number"},
        {"ftp://host/x", 0, "another service is not fetched here"},
        {"http://user:pw@host/x", 1, "login before the server"},
        {"http://日本語.example/ページ", 1, "non-ASCII server and path"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ClassifyAddress(r.text), r.kind) << r.text << ": " << r.why;
}

TEST(ClassifyAddressTest, IsWebImageFileName)
{
    // None of these files exist. ".gif" is long enough at four characters but has nothing before
    // its dot, so it is refused, while "a.giff" passes because only the start of the extension is
    // compared.
    struct Row {
        const char* name;
        bool web;
        const char* why;
    } rows[] = {
        {"a.gif", true, "GIF"},
        {"photo.JPEG", true, "upper case JPEG"},
        {"x.jpg", true, "JPG"},
        {"pic.bmp", true, "BMP"},
        {"a.giff", true, "the extension only has to begin with GIF"},
        {"pic.png", false, "PNG is not among the web pictures kept"},
        {".gif", false, "the only dot is the first character"},
        {"gif", false, "fewer than four characters"},
        {"page.htm", false, "a page"},
        {"café.jpg", true, "non-ASCII name"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsWebImageFileName(r.name), r.web) << r.name << ": " << r.why;
}
