// Placeable metafiles: the placement header as written and read back, the
// key and checksum rules, files that are too short or claim more bytes than
// they hold, chunked writes and the mapping of the box onto a device.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestMetafiles.h"
#include "util/FixedMetricsDC.h"
#include "util/LittleEndian.h"
#include "util/PlaceableMetafile.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

// Gives the bytes the same type as TempFolder::Read, so both can be compared and joined; zero
// bytes are kept.
std::string Bytes(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A placement header of key, box and units, with the given checksum.
std::string Placement(std::uint32_t key, int left, int top, int right, int bottom, int inch, int checksum)
{
    // The fields add up to 22 bytes: key 4, a zero word 2, box and units 10, a zero 4, checksum 2.
    // The checksum is stored as given, so a test can write a wrong one.
    std::vector<std::uint8_t> header;
    AppendLE32(header, key);
    AppendLE16(header, 0);
    for (const int v : {left, top, right, bottom, inch})
        AppendLE16(header, static_cast<std::uint32_t>(v));
    AppendLE32(header, 0);
    AppendLE16(header, static_cast<std::uint32_t>(checksum));
    return Bytes(header);
}

// Shared by the tests and const; those that need damaged bytes change a copy.
const WindowsMetafile kRedBox =
    test_metafiles::FilledRectangle(0, 0, 100, 50, CRect(0, 0, 50, 50), RGB(255, 0, 0));

} // namespace

TEST(PlaceableMetafile, WrittenBoxReadsBackAsItsSize)
{
    TempFolder folder;
    const std::string path = folder.File("box.wmf");
    // Size 100 x 50 at position 10, 20, so the stored right edge is 10 + 100 = 110 and the bottom
    // 20 + 50 = 70.
    ASSERT_EQ(WritePlaceableMetafile(kRedBox, path, 100, 50, 10, 20), 1);

    const std::string file = TempFolder::Read(path);
    // Has to hold before the fixed offsets below are read through the pointer.
    ASSERT_EQ(file.size(), kPlaceableHeaderSize + kRedBox.bytes.size());
    const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
    EXPECT_EQ(ReadLE32(b), kPlaceableMetafileKey);
    EXPECT_EQ(ReadLE16(b + 4), 0);
    EXPECT_EQ(ReadLE16(b + 6), 10);
    EXPECT_EQ(ReadLE16(b + 8), 20);
    EXPECT_EQ(ReadLE16(b + 10), 110);
    EXPECT_EQ(ReadLE16(b + 12), 70);
    EXPECT_EQ(ReadLE16(b + 14), 1000);
    EXPECT_EQ(ReadLE32(b + 16), 0u);
    // The checksum covers the 20 bytes in front of it, not itself.
    EXPECT_EQ(ReadLE16(b + 20), PlaceableMetafileChecksum(std::span<const std::uint8_t, 20>(b, 20)));
    EXPECT_EQ(file.substr(kPlaceableHeaderSize), Bytes(kRedBox.bytes));

    // Starting at -1 shows that each output is really written. The position comes back as 0, 0
    // although 10, 20 was stored: the reader reports the box as a size, and the true position is
    // found only in the raw header.
    int width = -1, height = -1, x = -1, y = -1, inch = -1;
    PlaceableHeader header{};
    const auto read = ReadPlaceableMetafile(path, &width, &height, &x, &y, &inch, &header);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, kRedBox.bytes);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(inch, 1000);
    EXPECT_EQ(std::string(header.begin(), header.end()), file.substr(0, kPlaceableHeaderSize));

    // The metafile alone, without the placement header.
    const std::string bare = folder.File("bare.wmf");
    ASSERT_EQ(WriteMetafileFile(kRedBox, bare), 1);
    EXPECT_EQ(TempFolder::Read(bare), Bytes(kRedBox.bytes));
    // A folder that does not exist makes the write return 0.
    EXPECT_EQ(WritePlaceableMetafile(kRedBox, folder.File("no/such/folder.wmf"), 100, 50, 0, 0), 0);
}

TEST(PlaceableMetafile, ChecksumOfTheKeyAloneIs5711)
{
    // The checksum is the XOR of ten 16-bit words. Only the key's two words are nonzero here, and
    // 0xCDD7 ^ 0x9AC6 = 0x5711.
    std::uint8_t words[20] = {};
    PutLE32(words, kPlaceableMetafileKey);
    EXPECT_EQ(PlaceableMetafileChecksum(std::span<const std::uint8_t, 20>(words, 20)), 0x5711);
}

TEST(PlaceableMetafile, RecognisedByKeyAndLengthOnly)
{
    TempFolder folder;
    const std::string good = Placement(kPlaceableMetafileKey, 0, 0, 100, 50, 1000, 0x1234); // wrong checksum
    // Recognition looks at the placement header alone, so 22 bytes with no metafile behind them
    // still count. Reading is stricter, as the next test shows.
    struct Case {
        const char* name;
        std::string content;
        int expected;
    } cases[] = {
        {"wrong checksum is accepted", good + Bytes(kRedBox.bytes), 1},
        {"22 bytes are enough", good, 1},
        {"21 bytes are no metafile", good.substr(0, 21), 0},
        {"another key", Placement(0x9AC6CDD8u, 0, 0, 100, 50, 1000, 0) + Bytes(kRedBox.bytes), 0},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File("case.wmf");
        TempFolder::Write(path, c.content);
        EXPECT_EQ(IsPlaceableMetafile(path), c.expected) << c.name;
    }
    EXPECT_EQ(IsPlaceableMetafile(folder.File("missing.wmf")), 0);

    // The reader does not check the checksum either.
    const std::string path = folder.File("checksum.wmf");
    TempFolder::Write(path, good + Bytes(kRedBox.bytes));
    int width = 0, height = 0;
    // Outputs the caller does not want may be null, and the raw header can be left out.
    EXPECT_TRUE(ReadPlaceableMetafile(path, &width, &height, nullptr, nullptr, nullptr));
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
}

TEST(PlaceableMetafile, MetafileSizeMustLieInsideTheFile)
{
    TempFolder folder;
    const std::string placement = Placement(kPlaceableMetafileKey, 0, 0, 100, 50, 1000, 0);
    std::vector<std::uint8_t> longer = kRedBox.bytes;
    // The size field at offset 6 counts 16-bit words, so adding one claims two bytes past the end
    // of the file.
    PutLE32(longer.data() + 6, ReadLE32(longer.data() + 6) + 1); // one word more than the file holds
    std::vector<std::uint8_t> shorter = kRedBox.bytes;
    // A metafile header takes 18 bytes, so a size of 8 words, 16 bytes, cannot even cover it.
    PutLE32(shorter.data() + 6, 8); // 16 bytes: less than its own header
    struct Case {
        const char* name;
        std::string content;
        bool readable;
    } cases[] = {
        {"size as written", placement + Bytes(kRedBox.bytes), true},
        {"trailing bytes beyond the size are ignored", placement + Bytes(kRedBox.bytes) + "xx", true},
        {"size passes the end of the file", placement + Bytes(longer), false},
        {"size shorter than the header", placement + Bytes(shorter), false},
        {"no metafile header", placement + "abc", false},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File("size.wmf");
        TempFolder::Write(path, c.content);
        const auto read = ReadPlaceableMetafile(path, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(read.has_value(), c.readable) << c.name;
        if (read) {
            // Also proves that the extra xx is cut off: the result ends at the stated size, not at
            // the end of the file.
            EXPECT_EQ(read->bytes, kRedBox.bytes) << c.name;
        }
    }
}

TEST(PlaceableMetafile, ChunkedWritesGiveTheWholeCount)
{
    TempFolder folder;
    // 16384 and 16385 lie on either side of a block boundary, and 40000 is two such blocks plus
    // 7232 bytes, so a count that reports only the last piece would show.
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{10}, std::size_t{16384}, std::size_t{16385}, std::size_t{40000}}) {
        std::string data(count, '\0');
        // The value wraps at 256, and as 7 is odd, 256 bytes in a row all differ; a shifted byte
        // therefore shows up in the comparison.
        for (std::size_t i = 0; i < count; ++i)
            data[i] = static_cast<char>(i * 7);
        const std::string path = folder.File("chunks.bin");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(WriteFileChunked(fd, data.data(), count), count);
        ::close(fd);
        EXPECT_EQ(TempFolder::Read(path), data) << count;
    }
    // A file that takes no bytes: 0.
    const int fd = ::open(folder.File("chunks.bin").c_str(), O_RDONLY);
    // The descriptor is open for reading only, so the write fails, and the result is a count of 0
    // rather than an error value.
    EXPECT_EQ(WriteFileChunked(fd, "abc", 3), 0u);
    ::close(fd);
}

TEST(PlaceableMetafile, MappingPutsTheBoxOnTheDevice)
{
    PlaceableHeader header{};
    const std::string bytes = Placement(kPlaceableMetafileKey, 10, 20, 110, 70, 1000, 0);
    // The string is exactly as long as the header array; a longer one would run past its end.
    std::copy(bytes.begin(), bytes.end(), header.begin());
    CFixedMetricsDC dc;
    // The box is 100 x 50 and the device area 200 x 100, a factor of 2 each way. The point 60, 45
    // lies 50 and 25 inside the box's corner at 10, 20 and so lands on 100, 50.
    SetPlaceableMetafileMapping(dc, header, 200, 100);
    EXPECT_EQ(dc.LPtoDP(CPoint(10, 20)), CPoint(0, 0));
    EXPECT_EQ(dc.LPtoDP(CPoint(110, 70)), CPoint(200, 100));
    EXPECT_EQ(dc.LPtoDP(CPoint(60, 45)), CPoint(100, 50));
}
