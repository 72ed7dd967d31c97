// Site link-structure files (".tre").
#include "site/SiteLinkTreeFile.h"

#include <utility>
#include <vector>

namespace {

// As a first byte, 255 is not a length but says that a 16-bit one follows, so the single byte
// covers 0 to 254. 0xFFFF in turn announces a 32-bit length.
constexpr std::uint8_t kLongByte = 255;
constexpr std::uint16_t kLongWord = 0xFFFF;
// Below this a 16-bit length is written; 0xFFFE is a form this stream
// never writes.
constexpr std::uint32_t kWordLimit = 0xFFFE;

void AppendInt16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

int ChildCount(const ITreeControl& tree, TreeItemHandle parent)
{
    int count = 0;
    for (TreeItemHandle child = tree.GetFirstChild(parent); child; child = tree.GetNextSibling(child))
        ++count;
    return count;
}

// Reads the stream's fields front to back; every read fails once the
// bytes run out.
class CReader {
public:
    explicit CReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Bytes(size_t count, std::string_view& out)
    {
        // Subtracting keeps the test right for large counts, where m_pos + count could wrap. The
        // difference cannot go below zero, because m_pos moves only after this test passes.
        if (m_bytes.size() - m_pos < count)
            return false;
        out = m_bytes.substr(m_pos, count);
        m_pos += count;
        return true;
    }
    bool Unsigned(size_t size, std::uint32_t& value)
    {
        std::string_view raw;
        if (!Bytes(size, raw))
            return false;
        value = 0;
        // The lowest byte comes first in the stream, so the loop starts at the last one: 2C 01
        // gives 0x01, then 0x012C, which is 300.
        for (size_t i = size; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(raw[i]);
        return true;
    }
    bool Int32(std::int32_t& value)
    {
        std::uint32_t raw = 0;
        if (!Unsigned(4, raw))
            return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    TreeFileError String(std::string& text)
    {
        std::uint32_t length = 0;
        if (!Unsigned(1, length))
            return TreeFileError::Truncated;
        if (length == kLongByte) {
            if (!Unsigned(2, length))
                return TreeFileError::Truncated;
            if (length == kLongWord) {
                if (!Unsigned(4, length))
                    return TreeFileError::Truncated;
            } else if (length == kWordLimit) {
                return TreeFileError::NotATreeFile;
            }
        }
        std::string_view raw;
        // The length is checked against the bytes left before text grows, so a huge length in a
        // short stream gives Truncated and no large allocation.
        if (!Bytes(length, raw))
            return TreeFileError::Truncated;
        text.assign(raw);
        return TreeFileError::None;
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

} // namespace

void AppendTreeFileInt32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendTreeFileString(std::string& out, std::string_view text)
{
    const size_t length = text.size();
    if (length < kLongByte) {
        out += static_cast<char>(length);
    } else {
        out += static_cast<char>(kLongByte);
        // Length 254 is written as FE, 255 as FF FF 00, 65533 as FF FD FF and 65534 as FF FF FF FE
        // FF 00 00.
        if (length < kWordLimit) {
            AppendInt16(out, static_cast<std::uint16_t>(length));
        } else {
            AppendInt16(out, kLongWord);
            AppendTreeFileInt32(out, static_cast<std::uint32_t>(length));
        }
    }
    out.append(text);
}

std::string StoreSiteLinkTree(const ITreeControl& tree,
                              const std::function<std::string(TreeItemHandle)>& textOf)
{
    std::string out;
    // Counts go ahead of their items, so textOf must not add or remove items during the walk. For
    // A holding B, then C, the order is 2, A, 1, B, 0, C, 0, with an image after each text.
    AppendTreeFileInt32(out, static_cast<std::uint32_t>(ChildCount(tree, nullptr)));
    // The next item to write at each open level; a walk without recursion,
    // so that a deep tree cannot exhaust the stack.
    std::vector<TreeItemHandle> pending{tree.GetFirstChild(nullptr)};
    while (!pending.empty()) {
        const TreeItemHandle item = pending.back();
        if (!item) {
            pending.pop_back();
            continue;
        }
        // Step this level on before the children are pushed, as back() is the child level
        // afterwards. A leaf pushes null, which the next turn pops.
        pending.back() = tree.GetNextSibling(item);
        AppendTreeFileString(out, textOf ? textOf(item) : tree.GetItemText(item));
        AppendTreeFileInt32(out, static_cast<std::uint32_t>(tree.GetItemImage(item)));
        AppendTreeFileInt32(out, static_cast<std::uint32_t>(ChildCount(tree, item)));
        pending.push_back(tree.GetFirstChild(item));
    }
    return out;
}

TreeFileError ReadSiteLinkTree(std::string_view bytes, TreeItemHandle parent, const AddTreeFileItem& add)
{
    CReader reader(bytes);
    std::int32_t count = 0;
    if (!reader.Int32(count))
        return TreeFileError::Truncated;
    if (count < 0)
        return TreeFileError::NotATreeFile;
    // Each open list: the item its entries go under and how many remain.
    std::vector<std::pair<TreeItemHandle, std::int32_t>> open{{parent, count}};
    while (!open.empty()) {
        if (open.back().second == 0) {
            open.pop_back();
            continue;
        }
        --open.back().second;
        std::string text;
        if (const TreeFileError error = reader.String(text); error != TreeFileError::None)
            return error;
        std::int32_t image = 0;
        if (!reader.Int32(image))
            return TreeFileError::Truncated;
        // Checked before add, so no item is made with an image out of range. A bad child count is
        // found only after its item was made.
        if (image < 0 || image > 2)
            return TreeFileError::NotATreeFile;
        // An item left out (no parent to hold it) still has its children
        // read, so that the stream stays in step.
        const TreeItemHandle under = open.back().first;
        // A null parent is valid only in the outermost list, where it means the top level; deeper
        // down it means the item above was left out.
        const TreeItemHandle item = under || open.size() == 1 ? add(under, text, image) : nullptr;
        if (!reader.Int32(count))
            return TreeFileError::Truncated;
        if (count < 0)
            return TreeFileError::NotATreeFile;
        // No memory is reserved from count. An item takes at least nine bytes (length, image,
        // count), so an oversized count runs out of stream first.
        open.emplace_back(item, count);
    }
    return TreeFileError::None;
}
