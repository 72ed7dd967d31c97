/*
 * Fills the table by walking three blocks of six rows and twelve columns, behind the twelve
 * defaults.
 */
#include "shell/SourceColorTable.h"

SourceColorTable BuildSourceColorTable(const COLORREF (&defaults)[12])
{
    static const int kGreens[12] = {255, 204, 153, 102, 51, 0, 0, 51, 102, 153, 204, 255};
    static const int kUp[6] = {0, 51, 102, 153, 204, 255};
    static const int kDown[6] = {255, 204, 153, 102, 51, 0};
    struct Block {
        int red1, red2;
        const int* blues;
    };
    static const Block kBlocks[3] = {{255, 204, kUp}, {153, 102, kDown}, {51, 0, kUp}};

    SourceColorTable table{};
    for (int i = 0; i < 12; ++i)
        table[i] = defaults[i];
    int n = 12;
    for (const Block& block : kBlocks)
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 12; ++col) {
                // Entry 30 is block 0, row 1, column 6: red 204, green 0, blue 51. The last, 227,
                // is red 0, green 255, blue 255.
                const int red = col < 6 ? block.red1 : block.red2;
                table[n++] = PALETTERGB(red, kGreens[col], block.blues[row]);
            }
    return table;
}
