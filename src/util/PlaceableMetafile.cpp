/*
 * Reads and writes metafiles with a placeable header in front, which holds the picture's bounds,
 * its units per inch and a checksum. Reading checks the sizes against the file before it hands
 * anything out. Both writers pass their bytes through WriteChunkedFile, which replaces the target
 * atomically and writes in pieces through WriteFileChunked. A header that was read can later be
 * given to SetPlaceableMetafileMapping to fit the metafile's coordinates to a size in device
 * units.
 */
#include "util/PlaceableMetafile.h"

#include "util/AtomicFile.h"
#include "util/LittleEndian.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace {

// Reads up to count bytes from the start of the file; fewer when it is
// shorter, none when it cannot be opened.
std::vector<std::uint8_t> ReadPrefix(std::ifstream& in, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A file shorter than count leaves the stream in a failed state, but gcount still tells how
    // many bytes arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The bytes written through WriteFileChunked, so that a short write fails
// the safe replacement as any write error does.
std::error_code WriteChunkedFile(const std::string& path, std::string_view bytes)
{
    return WriteFileAtomically(path, bytes, [](int fd, const void* data, size_t size) -> ssize_t {
        // Cleared first, because a short write sets no errno; a value still 0 after a failure is
        // then reported as EIO rather than as an older, unrelated error.
        errno = 0;
        if (WriteFileChunked(fd, data, size) == size)
            return static_cast<ssize_t>(size);
        if (errno == 0)
            errno = EIO;
        return -1;
    });
}

} // namespace

int IsPlaceableMetafile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    const std::vector<std::uint8_t> head = ReadPrefix(in, kPlaceableHeaderSize);
    // The size is tested first, so the key is not read from a shorter buffer.
    return head.size() == kPlaceableHeaderSize && ReadLE32(head.data()) == kPlaceableMetafileKey ? 1 : 0;
}

std::optional<WindowsMetafile> ReadPlaceableMetafile(const std::string& path, int* width, int* height, int* x,
                                                     int* y, int* unitsPerInch, PlaceableHeader* header)
{
    // Opened at the end so that tellg gives the file size, which bounds the size the metafile
    // claims for itself.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    const std::vector<std::uint8_t> placement = ReadPrefix(in, kPlaceableHeaderSize + kMetafileHeaderSize);
    if (placement.size() < kPlaceableHeaderSize + kMetafileHeaderSize)
        return std::nullopt;
    // The metafile header's size counts 16-bit words, the header included.
    const std::uint64_t metafileBytes = static_cast<std::uint64_t>(ReadLE32(placement.data() + 28)) * 2;
    // This comes before the resize, so a false size cannot ask for more memory than the file has
    // bytes. The subtraction cannot go negative, as both headers have been read.
    if (metafileBytes < kMetafileHeaderSize ||
        metafileBytes > static_cast<std::uint64_t>(fileSize - kPlaceableHeaderSize))
        return std::nullopt;
    WindowsMetafile metafile;
    metafile.bytes.resize(static_cast<std::size_t>(metafileBytes));
    // The first read went past the metafile's own header, which belongs to the bytes returned, so
    // the position goes back to just after the placeable header.
    in.seekg(kPlaceableHeaderSize);
    in.read(reinterpret_cast<char*>(metafile.bytes.data()), static_cast<std::streamsize>(metafileBytes));
    if (static_cast<std::uint64_t>(in.gcount()) != metafileBytes)
        return std::nullopt;
    // The bounds are signed 16-bit values: a stored FFF6 is -10, and with a right edge of 90 the
    // width is 100.
    const auto coordinate = [&](int offset) {
        return static_cast<int>(static_cast<std::int16_t>(ReadLE16(&placement[offset])));
    };
    // The results are written only once all checks have passed, so a failed read leaves the
    // caller's variables as they were; null pointers are skipped.
    if (width)
        *width = coordinate(10) - coordinate(6);
    if (height)
        *height = coordinate(12) - coordinate(8);
    if (x)
        *x = 0;
    if (y)
        *y = 0;
    if (unitsPerInch)
        *unitsPerInch = ReadLE16(&placement[14]);
    if (header)
        std::memcpy(header->data(), placement.data(), kPlaceableHeaderSize);
    return metafile;
}

int WritePlaceableMetafile(const WindowsMetafile& metafile, const std::string& path, int width, int height,
                           int left, int top)
{
    // Zeroed at the start, so the bytes not set below are 0 both in the file and in the checksum.
    PlaceableHeader header{};
    PutLE32(&header[0], kPlaceableMetafileKey);
    PutLE16(&header[4], 0);
    PutLE16(&header[6], static_cast<std::uint32_t>(left));
    PutLE16(&header[8], static_cast<std::uint32_t>(top));
    PutLE16(&header[10], static_cast<std::uint32_t>(left + width));
    PutLE16(&header[12], static_cast<std::uint32_t>(top + height));
    PutLE16(&header[14], 1000);
    // Has to follow the other fields, since it covers the first 20 bytes; it is stored right
    // behind them.
    PutLE16(&header[20], PlaceableMetafileChecksum(std::span<const std::uint8_t, 20>(header.data(), 20)));
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    bytes.append(reinterpret_cast<const char*>(metafile.bytes.data()), metafile.bytes.size());
    // A set error_code tests true, so success returns 0 and failure 1, unlike IsPlaceableMetafile,
    // where 1 means yes.
    return WriteChunkedFile(path, bytes) ? 0 : 1;
}

int WriteMetafileFile(const WindowsMetafile& metafile, const std::string& path)
{
    const std::string_view bytes(reinterpret_cast<const char*>(metafile.bytes.data()), metafile.bytes.size());
    return WriteChunkedFile(path, bytes) ? 0 : 1;
}

std::uint16_t PlaceableMetafileChecksum(std::span<const std::uint8_t, 20> words)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < words.size(); i += 2)
        sum ^= ReadLE16(&words[i]);
    return sum;
}

// Returns count when everything was written and 0 on any failure, even if earlier pieces reached
// the file. A count of 0 also returns 0, which the comparison in WriteChunkedFile takes as
// success.
std::size_t WriteFileChunked(int fd, const void* buffer, std::size_t count)
{
    constexpr std::size_t kPiece = 16384;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t done = 0;
    if (count > kPiece) {
        // The strict comparison leaves the last piece, even a full one, to the write below: 40000
        // bytes go out as 16384, 16384 and 7232.
        while (count - done > kPiece) {
            if (::write(fd, bytes + done, kPiece) != static_cast<ssize_t>(kPiece))
                return 0;
            done += kPiece;
        }
    }
    const std::size_t rest = count - done;
    if (rest > 0 && ::write(fd, bytes + done, rest) != static_cast<ssize_t>(rest))
        return 0;
    return count;
}

void SetPlaceableMetafileMapping(CDeviceContext& dc, const PlaceableHeader& header, int width, int height)
{
    const int left = static_cast<std::int16_t>(ReadLE16(&header[6]));
    const int top = static_cast<std::int16_t>(ReadLE16(&header[8]));
    const int right = static_cast<std::int16_t>(ReadLE16(&header[10]));
    const int bottom = static_cast<std::int16_t>(ReadLE16(&header[12]));
    // Empty bounds would divide by zero below; the context then keeps the mapping it had.
    if (right == left || bottom == top)
        return;
    const double sx = static_cast<double>(width) / (right - left);
    const double sy = static_cast<double>(height) / (bottom - top);
    dc.SetScale(sx, sy);
    // The origin offsets the scaled left and top edges: bounds from -10 to 90 on a width of 200
    // give a scale of 2 and an origin of 20, so that -10 * 2 + 20 = 0.
    dc.SetOrigin(CPoint(static_cast<int>(std::lround(-left * sx)), static_cast<int>(std::lround(-top * sy))));
}
