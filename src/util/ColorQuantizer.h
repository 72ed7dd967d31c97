// Saving a picture canvas as a BMP file at a chosen colour depth: an octree
// colour quantizer gives 4- and 8-bit files their palette and every pixel
// takes its nearest palette entry; 1-bit files are made by Floyd-Steinberg
// error diffusion to black and white. The entry point that asks the user
// nothing is WriteCanvasAtDepth; SaveCanvasAtDepth (platform/CanvasSave.h)
// adds the message.
#pragma once

#include "util/DibCanvas.h"
#include "util/DibFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OctreeQuantizer {
public:
    // A tree of colorBits levels (8 here) that keeps at most maxColors leaves.
    OctreeQuantizer(int maxColors, int colorBits);
    ~OctreeQuantizer();
    OctreeQuantizer(const OctreeQuantizer&) = delete;
    OctreeQuantizer& operator=(const OctreeQuantizer&) = delete;

    // Adds every pixel of the canvas. 1, or 0 for an empty canvas or a
    // depth it does not read (it reads 1, 4, 8, 16, 24 and 32 bits).
    int ProcessImage(const DibCanvas& canvas);
    int GetColorCount() const { return m_leafCount; }
    // One entry per leaf, depth first, children in index order.
    void GetColorTable(RgbQuad* entries) const;
    std::vector<RgbQuad> GetColorTable() const;

private:
    struct Node;
    void AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Merges the children of the newest node of the deepest level that has
    // any; false when no node is left to merge.
    bool ReduceTree();
    void DeleteTree(Node* node);
    void Collect(const Node* node, std::vector<RgbQuad>& entries) const;

    Node* m_root = nullptr;
    int m_leafCount = 0;
    int m_maxColors;
    int m_colorBits;
    std::vector<Node*> m_reducible; // per level, the most recent node first
};

// The entry nearest to the colour (smallest sum of squared differences);
// the first of equally near ones. 0 when count is 0.
int FindNearestColor(const RgbQuad* entries, int count, int red, int green, int blue);

// A canvas of the source's size at bits (1, 4 or 8) with the entries as its
// colour table, every pixel the index of the entry nearest to the source
// pixel's colour. out is empty when it cannot be made.
void BuildIndexedCanvas(const DibCanvas& source, const RgbQuad* entries, int count, int bits, DibCanvas& out);

// A 1-bit canvas (black 0, white 1) of the canvas by Floyd-Steinberg error
// diffusion of grey (59 green + 30 red + 11 blue) / 100, top row first; a
// grey of 128 or less (with the errors carried to it) is black. Null for
// an empty canvas.
std::unique_ptr<DibCanvas> DitherToMonochrome(const DibCanvas& canvas);

// The 40-byte info header of a BMP file of the canvas at bits per pixel.
struct BmpInfoHeader {
    int width = 0;
    int height = 0;
    int planes = 1;
    int bitCount = 0;
    std::uint32_t imageSize = 0;
    int colorsUsed = 0;
};
// colors -1 takes 2^bits (bits rounded up to 1, 4, 8 or 16) below 24 bits
// and none above.
BmpInfoHeader MakeBmpInfoHeader(const DibCanvas& canvas, int bits, int colors);
// Writes the canvas as a BMP file with that header: pixels converted to
// the header's depth where the canvas has another true-colour depth, the
// colour table the canvas's first colorsUsed entries. The file is
// replaced safely. 1, or 0 when the canvas has no pixels in that form or
// the file cannot be written.
int WriteBmpFile(const std::string& path, const BmpInfoHeader& header, const DibCanvas& canvas);

// Sets (on) or clears pixel (x, y), y counted from the top, in a bottom-up
// 1-bit buffer of rows of ((width + 31) / 32) * 4 bytes.
void SetMonochromeBit(std::uint8_t* buffer, int width, int height, int x, int y, bool on);

// How WriteCanvasAtDepth ended.
enum class CanvasSaveResult {
    Saved,
    BadDepth,       // a depth other than 1, 4, 8, 24 and 32: nothing written
    QuantizeFailed, // the canvas could not be quantized: nothing written
    WriteFailed,    // the file could not be written; any old file is unchanged
};
// The canvas as a BMP file of bits per pixel: 1 dithered, 4 and 8 with an
// octree palette of at most 2^bits colours, 24 and 32 as they are.
CanvasSaveResult WriteCanvasAtDepth(const DibCanvas& canvas, const std::string& path, int bits);
