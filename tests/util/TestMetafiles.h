// Small Windows metafiles made record by record for tests: a metafile that
// fills one rectangle of its window with a solid colour.
#pragma once

#include "util/ColorRef.h"
#include "util/Geometry.h"
#include "util/LittleEndian.h"
#include "util/PlaceableMetafile.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace test_metafiles {

// One record: its size in 16-bit words, the function number, the parameters.
inline std::vector<std::uint8_t> Record(int function, std::initializer_list<int> parameters)
{
    std::vector<std::uint8_t> bytes;
    AppendLE32(bytes, static_cast<std::uint32_t>(3 + parameters.size()));
    AppendLE16(bytes, static_cast<std::uint32_t>(function));
    for (const int p : parameters)
        AppendLE16(bytes, static_cast<std::uint32_t>(p));
    return bytes;
}

// A metafile whose window is (left, top) and width by height, with
// (fillLeft, fillTop, fillRight, fillBottom) filled with color and no
// outline.
inline WindowsMetafile FilledRectangle(int left, int top, int width, int height, CRect fill, COLORREF color)
{
    std::vector<std::vector<std::uint8_t>> records = {
        Record(0x020B, {top, left}),     // SetWindowOrg (y, x)
        Record(0x020C, {height, width}), // SetWindowExt (y, x)
        Record(0x02FA, {5, 0, 0, 0, 0}), // CreatePenIndirect: null pen
        Record(0x012D, {0}),             // SelectObject
        Record(0x02FC,
               {0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16), 0}), // solid brush
        Record(0x012D, {1}),                                                             // SelectObject
        Record(0x041B, {fill.bottom, fill.right, fill.top, fill.left}),                  // Rectangle
        Record(0x0000, {}),                                                              // end of file
    };
    std::vector<std::uint8_t> body;
    std::size_t largest = 0;
    for (const auto& record : records) {
        body.insert(body.end(), record.begin(), record.end());
        largest = std::max(largest, record.size() / 2);
    }
    WindowsMetafile metafile;
    auto& bytes = metafile.bytes;
    AppendLE16(bytes, 1);     // in memory
    AppendLE16(bytes, 9);     // header words
    AppendLE16(bytes, 0x300); // version
    AppendLE32(bytes, static_cast<std::uint32_t>((kMetafileHeaderSize + body.size()) / 2));
    AppendLE16(bytes, 2); // objects
    AppendLE32(bytes, static_cast<std::uint32_t>(largest));
    AppendLE16(bytes, 0);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return metafile;
}

} // namespace test_metafiles
