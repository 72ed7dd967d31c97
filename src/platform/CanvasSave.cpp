/*
 * Passes the canvas to WriteCanvasAtDepth and shows an error box for its two quantizing results,
 * handing back the result unchanged.
 */
#include "platform/CanvasSave.h"

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

CanvasSaveResult SaveCanvasAtDepth(const DibCanvas& canvas, const std::string& path, int bits)
{
    const CanvasSaveResult result = WriteCanvasAtDepth(canvas, path, bits);
    if (result == CanvasSaveResult::BadDepth || result == CanvasSaveResult::QuantizeFailed) {
        std::string text = LoadStringOr(IDS_ERROR_QUANTIZING, "Error quantizing %s");
        // Only the first %s becomes the path; a text without one is shown as it stands.
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, path);
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Error);
    }
    return result;
}
