// Saving a canvas at a colour depth: the message the user sees when the
// depth is refused, and none for a good save or a failed write (which the
// caller reports).
#include <gtest/gtest.h>

#include "../util/TempFolder.h"
#include "PromptScript.h"
#include "platform/CanvasSave.h"

#include <filesystem>

TEST(CanvasSave, RefusedDepthTellsTheUser)
{
    TempFolder folder;
    DibCanvas canvas;
    canvas.Create(2, 2, 24);
    const std::string path = folder.File("deep.bmp");
    {
        CPromptScript prompts;
        prompts.Expect("Error quantizing " + path, IDOK);
        EXPECT_EQ(SaveCanvasAtDepth(canvas, path, 16), CanvasSaveResult::BadDepth);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        CPromptScript prompts; // a good save asks nothing
        EXPECT_EQ(SaveCanvasAtDepth(canvas, path, 8), CanvasSaveResult::Saved);
        // A failed write is the caller's to report.
        EXPECT_EQ(SaveCanvasAtDepth(canvas, folder.File("no/folder.bmp"), 24), CanvasSaveResult::WriteFailed);
    }
}
