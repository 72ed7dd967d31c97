// Little-endian 16- and 32-bit numbers in byte blocks (bitmap and metafile
// headers).
#pragma once

#include <cstdint>
#include <vector>

// Numbers are put together and taken apart byte by byte, low byte first, so the host's byte order
// and the alignment of p do not matter: bytes 34 12 (hex) read as 0x1234. The caller ensures that
// p has room for 2 or 4 bytes.
inline std::uint16_t ReadLE16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadLE32(const std::uint8_t* p)
{
    // The high half is widened before the shift, since 0x8000 << 16 would not fit a signed int.
    return static_cast<std::uint32_t>(ReadLE16(p)) | (static_cast<std::uint32_t>(ReadLE16(p + 2)) << 16);
}

inline void PutLE16(std::uint8_t* p, std::uint32_t value)
{
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

inline void PutLE32(std::uint8_t* p, std::uint32_t value)
{
    PutLE16(p, value & 0xFFFF);
    PutLE16(p + 2, value >> 16);
}

inline void AppendLE16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void AppendLE32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    AppendLE16(out, value & 0xFFFF);
    AppendLE16(out, value >> 16);
}
