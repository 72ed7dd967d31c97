// Site link-structure files (".tre"): a tree of item texts and images in
// a little-endian stream. An item list is a 32-bit count followed, per
// item, by its text (an archive string), its 32-bit image and its own
// children's list. An archive string is its length then its bytes, no
// terminator: one length byte below 255; else the byte 255 and a 16-bit
// length below 0xFFFE; else the byte 255, the 16-bit 0xFFFF and a 32-bit
// length. Texts are kept as the bytes they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/TreeControl.h"

// Appends a 32-bit integer, little-endian.
void AppendTreeFileInt32(std::string& out, std::uint32_t value);
// Appends an archive string.
void AppendTreeFileString(std::string& out, std::string_view text);

// The stream of the whole tree: the top level's list, depth first in the
// tree's order; each item's text from textOf (empty: the control's label).
std::string StoreSiteLinkTree(const ITreeControl& tree,
                              const std::function<std::string(TreeItemHandle)>& textOf = {});

enum class TreeFileError {
    None,
    // The stream ends inside an item list.
    Truncated,
    // A negative count, an image other than 0, 1 or 2, or a length form
    // the stream never writes.
    NotATreeFile,
    // More items than a tree takes: nothing was loaded.
    TooManyItems,
    // Read whole, but the repeated pages were merged only in part.
    MergedInPart,
};

// Makes one item read from a stream under parent (null: the top level)
// and returns it (null: the item could not be made; its children are
// still read and dropped).
using AddTreeFileItem =
    std::function<TreeItemHandle(TreeItemHandle parent, const std::string& text, int image)>;

// Reads one item list from bytes under parent, calling add for each item
// in stream order (a parent before its children). On an error the items
// made so far stay made. Bytes after the list are ignored.
TreeFileError ReadSiteLinkTree(std::string_view bytes, TreeItemHandle parent, const AddTreeFileItem& add);
