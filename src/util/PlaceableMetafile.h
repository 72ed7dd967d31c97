// Windows metafiles in the placeable form: a 22-byte placement header (key,
// box, units per inch, checksum) in front of a standard 16-bit metafile.
// The metafile itself is kept as its bytes; drawing it is the metafile
// player's work (platform/MetafilePlayer.h).
#pragma once

#include "util/DeviceContext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7u;
inline constexpr int kPlaceableHeaderSize = 22;
// The standard metafile header that follows the placement header.
inline constexpr int kMetafileHeaderSize = 18;

using PlaceableHeader = std::array<std::uint8_t, kPlaceableHeaderSize>;

// A 16-bit Windows metafile: its header and records, as stored in a file.
struct WindowsMetafile {
    std::vector<std::uint8_t> bytes;
};

// 1 when the file's first 22 bytes can be read and begin with the key; 0
// when it cannot be opened, is shorter or holds another key. The checksum
// is not tested.
int IsPlaceableMetafile(const std::string& path);

// Reads a placeable metafile: the box's width and height, x and y (always
// 0), the units per inch and, when asked for, the 22 header bytes. None
// when a header cannot be read, or the metafile's size (from its header)
// is shorter than that header or runs past the end of the file. The key is
// not checked here: callers test with IsPlaceableMetafile first.
std::optional<WindowsMetafile> ReadPlaceableMetafile(const std::string& path, int* width, int* height, int* x,
                                                     int* y, int* unitsPerInch,
                                                     PlaceableHeader* header = nullptr);

// Writes the metafile with a placement header for the box (left, top) of
// width by height units, 1000 units per inch. The file is replaced safely.
// 1, or 0 when the file cannot be written.
int WritePlaceableMetafile(const WindowsMetafile& metafile, const std::string& path, int width, int height,
                           int left, int top);
// Writes the metafile's bytes alone (no placement header). 1 or 0.
int WriteMetafileFile(const WindowsMetafile& metafile, const std::string& path);

// Exclusive-or of the header's first ten 16-bit little-endian words.
std::uint16_t PlaceableMetafileChecksum(std::span<const std::uint8_t, 20> words);

// Writes count bytes to the open file descriptor: more than 16384 bytes go
// in pieces of 16384 while more than one piece remains, then the rest at
// once.
// count on success, 0 on any short write.
std::size_t WriteFileChunked(int fd, const void* buffer, std::size_t count);

// Maps the header's box onto (0, 0, width, height) of the device context:
// logical (left, top) lands on device (0, 0) and the box's sides fill
// width and height. A header with an empty box leaves the context as it
// was.
void SetPlaceableMetafileMapping(CDeviceContext& dc, const PlaceableHeader& header, int width, int height);
