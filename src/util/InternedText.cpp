#include "util/InternedText.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace {

// Texts by number, in blocks that never move: a number handed out always
// finds its text without a lock.
constexpr unsigned kBlockBits = 10;
constexpr unsigned kBlockSize = 1u << kBlockBits;
constexpr unsigned kBlocks = 4096; // room for four million texts
const std::string* g_blocks[kBlocks];

const std::string kEmpty;

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct Store {
    std::mutex lock;
    std::unordered_map<std::string, unsigned, TextHash, std::equal_to<>> numbers;
    unsigned next = 1;
};

Store& TheStore()
{
    static Store* store = new Store; // never destroyed: texts outlive static objects
    return *store;
}

} // namespace

unsigned InternedText::Intern(std::string_view text)
{
    if (text.empty())
        return 0;
    // Records copy the same few texts over and over: the last one this
    // thread interned is reused without the lock and the hash.
    thread_local unsigned last = 0;
    if (last && Text(last) == text)
        return last;
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.numbers.find(text);
    if (it == s.numbers.end()) {
        const unsigned n = s.next;
        const unsigned block = n >> kBlockBits;
        if (block >= kBlocks)
            throw std::length_error("too many interned texts");
        if (!g_blocks[block])
            g_blocks[block] = new std::string[kBlockSize];
        const_cast<std::string&>(g_blocks[block][n & (kBlockSize - 1)]) = std::string(text);
        ++s.next;
        it = s.numbers.emplace(std::string(text), n).first;
    }
    last = it->second;
    return last;
}

const std::string& InternedText::Text(unsigned number)
{
    return number ? g_blocks[number >> kBlockBits][number & (kBlockSize - 1)] : kEmpty;
}
