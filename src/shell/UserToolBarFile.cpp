/*
 * Turns the user toolbars into bytes and back, and keeps those bytes in a file. Writer and reader
 * pass the fields in the same fixed order with no tags between them, so a change in
 * EncodeUserToolBars needs the same change in ReadButton or ReadBar. A failed read drops the
 * toolbar being read and ends decoding, while the bars before it are kept. Saving an empty set
 * removes the file, and loading a missing file gives an empty set, so the two agree.
 */
#include "shell/UserToolBarFile.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "util/AtomicFile.h"
#include "util/Utf8.h"

namespace {

class CWriter {
public:
    // Shifting puts the lowest byte first whatever the machine's own byte order: 258 becomes 02 01
    // 00 00.
    void Int(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    void String(const std::string& text)
    {
        Int(static_cast<uint32_t>(text.size()));
        m_bytes += text;
    }
    std::string m_bytes;
};

// Reads item by item; every read fails once the bytes run short (and all
// later reads fail too).
class CReader {
public:
    explicit CReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Int(uint32_t& value)
    {
        // m_pos never passes the size, so this subtraction cannot wrap below zero.
        if (m_bytes.size() - m_pos < 4)
            return Fail();
        value = 0;
        // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended
        // and set all the higher bits.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        return true;
    }
    bool Int(int32_t& value)
    {
        uint32_t raw = 0;
        if (!Int(raw))
            return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    // A string whose length runs past the end, or that is not UTF-8, is
    // damage.
    bool String(std::string& text)
    {
        uint32_t length = 0;
        if (!Int(length))
            return false;
        // Compares with the bytes left and does not add length to m_pos, so even a length of
        // 0xFFFFFFFF cannot overflow its way past the check.
        if (length > m_bytes.size() - m_pos)
            return Fail();
        const std::string_view part = m_bytes.substr(m_pos, length);
        if (Utf8ValidPrefixEnd(part) != part.size())
            return Fail();
        text.assign(part);
        m_pos += length;
        return true;
    }

private:
    bool Fail()
    {
        // Jumping to the end leaves no bytes for another integer, and each string starts with one,
        // so later reads fail as well.
        m_pos = m_bytes.size();
        return false;
    }

    std::string_view m_bytes;
    size_t m_pos = 0;
};

// The && chain reads in file order and stops at the first failure; reordering the operands would
// change the file format.
bool ReadButton(CReader& in, UserToolButton& button)
{
    return in.Int(button.nCommand) && in.Int(button.nStyle) && in.Int(button.nImage) &&
           in.String(button.strText) && in.Int(button.nKitFlag1) && in.Int(button.nKitFlag2) &&
           in.Int(button.bShowText) && in.Int(button.bShowImage) && in.String(button.strImageSet);
}

bool ReadBar(CReader& in, UserToolBarRecord& bar, int32_t& showTooltips)
{
    int32_t buttonCount = 0;
    if (!in.String(bar.strName) || !in.Int(bar.nId) || !in.Int(buttonCount) || buttonCount < 0)
        return false;
    for (int32_t i = 0; i < buttonCount; ++i) {
        UserToolButton button;
        if (!ReadButton(in, button))
            return false;
        bar.buttons.push_back(std::move(button));
    }
    // The option follows the buttons, so a bar cut off just before it counts as incomplete.
    return in.Int(showTooltips);
}

} // namespace

std::string EncodeUserToolBars(const UserToolBarFile& file)
{
    CWriter out;
    out.Int(static_cast<uint32_t>(file.bars.size()));
    for (const UserToolBarRecord& bar : file.bars) {
        out.String(bar.strName);
        out.Int(static_cast<uint32_t>(bar.nId));
        out.Int(static_cast<uint32_t>(bar.buttons.size()));
        for (const UserToolButton& button : bar.buttons) {
            out.Int(static_cast<uint32_t>(button.nCommand));
            out.Int(button.nStyle);
            out.Int(static_cast<uint32_t>(button.nImage));
            out.String(button.strText);
            out.Int(static_cast<uint32_t>(button.nKitFlag1));
            out.Int(static_cast<uint32_t>(button.nKitFlag2));
            out.Int(static_cast<uint32_t>(button.bShowText));
            out.Int(static_cast<uint32_t>(button.bShowImage));
            out.String(button.strImageSet);
        }
        out.Int(static_cast<uint32_t>(file.nShowTooltips));
    }
    // A member is not moved implicitly on return, so without std::move the whole buffer would be
    // copied.
    return std::move(out.m_bytes);
}

UserToolBarFile DecodeUserToolBars(std::string_view bytes)
{
    UserToolBarFile file;
    CReader in(bytes);
    int32_t count = 0;
    if (!in.Int(count))
        return file;
    // A negative count runs no round, and one that is too large ends at the first bar that cannot
    // be read.
    for (int32_t i = 0; i < count; ++i) {
        UserToolBarRecord bar;
        int32_t showTooltips = 0;
        if (!ReadBar(in, bar, showTooltips))
            break;
        file.bars.push_back(std::move(bar));
        // Set only after a whole bar was read, so a damaged bar cannot change the option.
        file.nShowTooltips = showTooltips;
    }
    return file;
}

std::error_code SaveUserToolBarFile(const std::string& path, const UserToolBarFile& file)
{
    if (file.bars.empty()) {
        // A file that is already gone is the wanted result, so ENOENT counts as success.
        if (std::remove(path.c_str()) != 0 && errno != ENOENT)
            return {errno, std::generic_category()};
        return {};
    }
    return WriteFileAtomically(path, EncodeUserToolBars(file));
}

UserToolBarFile LoadUserToolBarFile(const std::string& path)
{
    std::string bytes;
    if (ReadWholeFile(path, bytes))
        return {};
    return DecodeUserToolBars(bytes);
}
