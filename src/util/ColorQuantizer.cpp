/*
 * Reduces a picture's colours and writes it as an uncompressed BMP file. WriteCanvasAtDepth picks
 * the path: 1 bit goes through error-diffusion dithering, 4 and 8 bits through the octree and then
 * a nearest-entry match for each pixel, 24 and 32 bits straight to the writer. The octree has to
 * see the whole picture before its colour table is read, since later pixels still merge leaves and
 * shift averages. The header and the canvas given to WriteBmpFile must agree in size, and in depth
 * unless true colour is converted. Row 0 of a canvas is the bottom line of the picture.
 */
#include "util/ColorQuantizer.h"

#include "util/AtomicFile.h"
#include "util/LittleEndian.h"

#include <cstring>

// A leaf keeps sums rather than an average, so leaves can be merged by plain addition without
// rounding; Collect divides once at the end. The children are owned by their parent, while next
// only links nodes that the tree owns already.
struct OctreeQuantizer::Node {
    bool leaf = false;
    std::uint32_t pixelCount = 0;
    std::uint32_t redSum = 0;
    std::uint32_t greenSum = 0;
    std::uint32_t blueSum = 0;
    std::array<Node*, 8> children{};
    Node* next = nullptr; // the next reducible node of the same level
};

// The clamp to 1..8 keeps the shift 7 - level in AddColor from going negative. m_reducible is
// sized from m_colorBits, so m_colorBits has to be declared before it in the class.
OctreeQuantizer::OctreeQuantizer(int maxColors, int colorBits)
    : m_maxColors(maxColors), m_colorBits(colorBits < 1   ? 1
                                          : colorBits > 8 ? 8
                                                          : colorBits),
      m_reducible(static_cast<std::size_t>(m_colorBits) + 1, nullptr)
{
}

OctreeQuantizer::~OctreeQuantizer()
{
    DeleteTree(m_root);
}

// Does not touch the m_reducible lists, so outside the destructor it may only be given leaves,
// which are in no list.
void OctreeQuantizer::DeleteTree(Node* node)
{
    if (!node)
        return;
    for (Node* child : node->children)
        DeleteTree(child);
    delete node;
}

// Walks from the root, one bit of each channel per level, creating missing nodes on the way. It
// stops at the first leaf, which after a reduction may lie above level m_colorBits, so a call adds
// at most one leaf.
void OctreeQuantizer::AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    Node** slot = &m_root;
    for (int level = 0;; ++level) {
        if (!*slot) {
            Node* node = new Node;
            if (level == m_colorBits) {
                node->leaf = true;
                ++m_leafCount;
            } else {
                // New inner nodes go to the head of their level's list, so ReduceTree takes the
                // youngest node of a level first.
                node->next = m_reducible[static_cast<std::size_t>(level)];
                m_reducible[static_cast<std::size_t>(level)] = node;
            }
            *slot = node;
        }
        Node* node = *slot;
        if (node->leaf) {
            ++node->pixelCount;
            node->redSum += red;
            node->greenSum += green;
            node->blueSum += blue;
            return;
        }
        const int shift = 7 - level;
        // The top bits choose the child first: red 255, green 0, blue 128 gives binary 101, child
        // 5, at level 0 and binary 100, child 4, at level 1.
        const int index = (((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) | ((blue >> shift) & 1);
        slot = &node->children[static_cast<std::size_t>(index)];
    }
}

// Folds the children of one inner node into it and makes it a leaf. Returns false when no inner
// node is left, which ends the loop in ProcessImage even if the limit is below 1.
bool OctreeQuantizer::ReduceTree()
{
    // The deepest level that has inner nodes is taken, so the children of the chosen node are all
    // leaves and their sums are complete.
    int level = m_colorBits - 1;
    while (level > 0 && !m_reducible[static_cast<std::size_t>(level)])
        --level;
    Node* node = m_reducible[static_cast<std::size_t>(level)];
    if (!node)
        return false;
    // Unlinked before it turns into a leaf; left in the list, it would be picked again.
    m_reducible[static_cast<std::size_t>(level)] = node->next;
    int children = 0;
    for (Node*& child : node->children) {
        if (!child)
            continue;
        node->pixelCount += child->pixelCount;
        node->redSum += child->redSum;
        node->greenSum += child->greenSum;
        node->blueSum += child->blueSum;
        DeleteTree(child);
        child = nullptr;
        ++children;
    }
    node->leaf = true;
    // The children go and the node itself becomes one leaf: five children lower the count by 4, a
    // single child leaves it unchanged.
    m_leafCount -= children - 1;
    return true;
}

// Returns 1 when the picture was read, 0 for an empty canvas or a depth not listed here.
int OctreeQuantizer::ProcessImage(const DibCanvas& canvas)
{
    const int bits = canvas.GetBitsPerPixel();
    if (canvas.IsEmpty() || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return 0;
    for (int row = 0; row < canvas.GetHeight(); ++row) {
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            const COLORREF color = canvas.GetPixelColor(x, row);
            AddColor(static_cast<std::uint8_t>(GetRValue(color)), static_cast<std::uint8_t>(GetGValue(color)),
                     static_cast<std::uint8_t>(GetBValue(color)));
            // Reducing after each pixel keeps the tree small. It takes a loop because folding a
            // node with one child frees no leaf.
            while (m_leafCount > m_maxColors && ReduceTree()) {
            }
        }
    }
    return 1;
}

// Visits the leaves in child order, which fixes the order of the colour table. Each entry is the
// mean colour of the pixels that ended in that leaf.
void OctreeQuantizer::Collect(const Node* node, std::vector<RgbQuad>& entries) const
{
    if (!node)
        return;
    if (node->leaf) {
        const std::uint32_t count = node->pixelCount ? node->pixelCount : 1;
        entries.push_back({static_cast<std::uint8_t>(node->blueSum / count),
                           static_cast<std::uint8_t>(node->greenSum / count),
                           static_cast<std::uint8_t>(node->redSum / count), 0});
        return;
    }
    for (const Node* child : node->children)
        Collect(child, entries);
}

std::vector<RgbQuad> OctreeQuantizer::GetColorTable() const
{
    std::vector<RgbQuad> entries;
    Collect(m_root, entries);
    return entries;
}

// Writes one entry per leaf and checks no bound: the caller's array must have room for them all.
void OctreeQuantizer::GetColorTable(RgbQuad* entries) const
{
    const std::vector<RgbQuad> table = GetColorTable();
    std::copy(table.begin(), table.end(), entries);
}

// Compares squared distances, so no root is needed. On a tie the lower index wins, and a count of
// 0 gives 0. With black and white as entries, grey 100 gives 30000 against 72075 and picks black.
int FindNearestColor(const RgbQuad* entries, int count, int red, int green, int blue)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const long dr = entries[i].red - red;
        const long dg = entries[i].green - green;
        const long db = entries[i].blue - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Callers learn of failure from out being empty. Each pixel is compared with the whole table, so
// the time grows with pixels times count.
void BuildIndexedCanvas(const DibCanvas& source, const RgbQuad* entries, int count, int bits, DibCanvas& out)
{
    out.Release();
    if (source.IsEmpty() || (bits != 1 && bits != 4 && bits != 8))
        return;
    out.Create(source.GetWidth(), source.GetHeight(), bits);
    if (out.IsEmpty())
        return;
    out.SetColorTable(entries, count);
    for (int row = 0; row < source.GetHeight(); ++row) {
        for (int x = 0; x < source.GetWidth(); ++x) {
            const COLORREF color = source.GetPixelColor(x, row);
            out.SetPixelIndex(
                x, row,
                FindNearestColor(entries, count, GetRValue(color), GetGValue(color), GetBValue(color)));
        }
    }
}

// Spreads the rounding error of each pixel over its unvisited neighbours (7/16 right, 3/16, 5/16
// and 1/16 below), so that areas keep their average brightness. Returns null for an empty canvas
// or when the result cannot be created.
std::unique_ptr<DibCanvas> DitherToMonochrome(const DibCanvas& canvas)
{
    if (canvas.IsEmpty())
        return nullptr;
    const int width = canvas.GetWidth();
    const int height = canvas.GetHeight();
    auto result = std::make_unique<DibCanvas>();
    result->Create(width, height, 1);
    if (result->IsEmpty())
        return nullptr;
    const RgbQuad table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    result->SetColorTable(table, 2);
    // The errors carried into this row and into the next one.
    std::vector<int> current(static_cast<std::size_t>(width), 0);
    std::vector<int> below(static_cast<std::size_t>(width), 0);
    for (int y = 0; y < height; ++y) {
        // y counts from the top of the picture, rows from the bottom; the errors thus travel
        // downwards as seen.
        const int row = height - 1 - y;
        const bool lastRow = y == height - 1;
        std::fill(below.begin(), below.end(), 0);
        for (int x = 0; x < width; ++x) {
            const COLORREF color = canvas.GetPixelColor(x, row);
            // The weights add up to 100, so grey stays within 0..255.
            const int grey = (59 * GetGValue(color) + 30 * GetRValue(color) + 11 * GetBValue(color)) / 100;
            const int v = grey + current[static_cast<std::size_t>(x)];
            bool white = false;
            int error = 0;
            // Values carried outside 0..255 drop their error, which keeps it within -126..128. For
            // v = 200 the pixel turns white with error -55: -24 goes right, -10, -17 and -3 go
            // below, each cut towards zero.
            if (v >= 256) {
                white = true;
            } else if (v >= 129) {
                white = true;
                error = v - 255;
            } else if (v >= 0) {
                error = v;
            }
            result->SetPixelIndex(x, row, white ? 1 : 0);
            if (x + 1 < width)
                current[static_cast<std::size_t>(x) + 1] += error * 7 / 16;
            if (!lastRow) {
                if (x > 0)
                    below[static_cast<std::size_t>(x) - 1] += error * 3 / 16;
                below[static_cast<std::size_t>(x)] += error * 5 / 16;
                if (x + 1 < width)
                    below[static_cast<std::size_t>(x) + 1] += error * 1 / 16;
            }
        }
        // The errors gathered for the next row become the current ones; the old buffer is cleared
        // at the start of the next pass.
        std::swap(current, below);
    }
    return result;
}

// With colors at -1 the table size follows from the depth: 2, 16 or 256 entries for 1, 4 or 8
// bits, none from 24 bits on.
BmpInfoHeader MakeBmpInfoHeader(const DibCanvas& canvas, int bits, int colors)
{
    BmpInfoHeader header;
    header.width = canvas.GetWidth();
    header.height = canvas.GetHeight();
    header.bitCount = bits;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes. 64-bit
    // arithmetic keeps the product from overflowing.
    const std::uint64_t rowBytes =
        (static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(header.width) + 31) / 32 * 4;
    header.imageSize = static_cast<std::uint32_t>(rowBytes * static_cast<std::uint64_t>(header.height));
    const int rounded = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 16;
    header.colorsUsed = bits < 24 ? 1 << rounded : 0;
    if (colors != -1)
        header.colorsUsed = colors;
    return header;
}

// Returns 1 when the file was written, else 0. The whole file is built in memory and handed over
// in one write.
int WriteBmpFile(const std::string& path, const BmpInfoHeader& header, const DibCanvas& canvas)
{
    const int bits = header.bitCount;
    if (canvas.IsEmpty() || header.width != canvas.GetWidth() || header.height != canvas.GetHeight())
        return 0;
    // The pixels in the header's form: the canvas's own rows, or true
    // colour converted between 24 and 32 bits.
    const bool same = bits == canvas.GetBitsPerPixel();
    // An indexed canvas is not expanded to true colour; that request is refused.
    const bool trueColor = (bits == 24 || bits == 32) && canvas.GetBitsPerPixel() >= 16;
    if (!same && !trueColor)
        return 0;
    const std::vector<RgbQuad> table = canvas.GetColorTable();
    // The header may not promise more entries than the canvas has, as the loop below reads that
    // many; above 8 bits it must promise none.
    if (header.colorsUsed < 0 || static_cast<std::size_t>(header.colorsUsed) > (bits <= 8 ? table.size() : 0))
        return 0;
    const std::uint32_t tableBytes = static_cast<std::uint32_t>(header.colorsUsed) * 4;
    // The pixels start after the 14-byte file header, the 40-byte info header and the table: 1078
    // for 256 colours.
    const std::uint32_t offset = kBmpFileHeaderSize + 40 + tableBytes;
    std::vector<std::uint8_t> file;
    file.reserve(offset + header.imageSize);
    AppendLE16(file, kBmpSignature);
    AppendLE32(file, offset + header.imageSize);
    AppendLE16(file, 0);
    AppendLE16(file, 0);
    AppendLE32(file, offset);
    AppendLE32(file, 40);
    AppendLE32(file, static_cast<std::uint32_t>(header.width));
    AppendLE32(file, static_cast<std::uint32_t>(header.height));
    AppendLE16(file, static_cast<std::uint32_t>(header.planes));
    AppendLE16(file, static_cast<std::uint32_t>(bits));
    AppendLE32(file, 0);
    AppendLE32(file, header.imageSize);
    AppendLE32(file, 0);
    AppendLE32(file, 0);
    AppendLE32(file, static_cast<std::uint32_t>(header.colorsUsed));
    AppendLE32(file, 0);
    for (int i = 0; i < header.colorsUsed; ++i)
        file.insert(file.end(),
                    {table[static_cast<std::size_t>(i)].blue, table[static_cast<std::size_t>(i)].green,
                     table[static_cast<std::size_t>(i)].red, 0});
    const std::size_t rowBytes =
        header.height > 0 ? header.imageSize / static_cast<std::uint32_t>(header.height) : 0;
    for (int row = 0; row < header.height; ++row) {
        const std::size_t start = file.size();
        if (same) {
            const std::uint8_t* from = canvas.GetRow(row);
            file.insert(file.end(), from,
                        from +
                            std::min<std::size_t>(rowBytes, static_cast<std::size_t>(canvas.GetRowBytes())));
        } else {
            for (int x = 0; x < header.width; ++x) {
                const COLORREF color = canvas.GetPixelColor(x, row);
                file.insert(file.end(), {static_cast<std::uint8_t>(GetBValue(color)),
                                         static_cast<std::uint8_t>(GetGValue(color)),
                                         static_cast<std::uint8_t>(GetRValue(color))});
                if (bits == 32)
                    file.push_back(0);
            }
        }
        // Pads or cuts each row to exactly rowBytes, so the pixel data matches the image size in
        // the header.
        file.resize(start + rowBytes, 0);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    return WriteFileAtomically(path, bytes) ? 0 : 1;
}

// Positions outside the picture are ignored. The buffer is stored bottom row first, with the
// leftmost pixel in the high bit: at width 40 and height 10, x = 10, y = 2 is bit 0x20 of byte 7 *
// 8 + 1 = 57.
void SetMonochromeBit(std::uint8_t* buffer, int width, int height, int x, int y, bool on)
{
    if (!buffer || x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    std::uint8_t& byte =
        buffer[static_cast<std::size_t>(height - 1 - y) * rowBytes + static_cast<std::size_t>(x) / 8];
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit);
}

// An empty canvas gives QuantizeFailed up to 8 bits, but WriteFailed at 24 and 32, where only the
// writer checks it.
CanvasSaveResult WriteCanvasAtDepth(const DibCanvas& canvas, const std::string& path, int bits)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return CanvasSaveResult::BadDepth;
    if (bits == 1) {
        const std::unique_ptr<DibCanvas> mono = DitherToMonochrome(canvas);
        if (!mono)
            return CanvasSaveResult::QuantizeFailed;
        return WriteBmpFile(path, MakeBmpInfoHeader(*mono, 1, -1), *mono) ? CanvasSaveResult::Saved
                                                                          : CanvasSaveResult::WriteFailed;
    }
    if (bits == 4 || bits == 8) {
        OctreeQuantizer quantizer(1 << bits, 8);
        if (!quantizer.ProcessImage(canvas))
            return CanvasSaveResult::QuantizeFailed;
        const std::vector<RgbQuad> table = quantizer.GetColorTable();
        DibCanvas indexed;
        BuildIndexedCanvas(canvas, table.data(), static_cast<int>(table.size()), bits, indexed);
        if (indexed.IsEmpty())
            return CanvasSaveResult::QuantizeFailed;
        // The real number of entries is passed instead of -1, because the octree may end with
        // fewer than 16 or 256 colours.
        return WriteBmpFile(path, MakeBmpInfoHeader(indexed, bits, static_cast<int>(table.size())), indexed)
                   ? CanvasSaveResult::Saved
                   : CanvasSaveResult::WriteFailed;
    }
    return WriteBmpFile(path, MakeBmpInfoHeader(canvas, bits, -1), canvas) ? CanvasSaveResult::Saved
                                                                           : CanvasSaveResult::WriteFailed;
}
