#include "util/InternedText.h"

#include <memory>
#include <mutex>
#include <unordered_set>

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct Store {
    std::mutex lock;
    // The strings live in nodes of their own, so their addresses never move.
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

Store& TheStore()
{
    static Store* store = new Store; // never destroyed: texts outlive static objects
    return *store;
}

} // namespace

const std::string& InternedText::Intern(std::string_view text)
{
    // The texts every record starts with are found without the lock.
    static const std::string& empty = [] () -> const std::string& {
        Store& s = TheStore();
        std::lock_guard<std::mutex> guard(s.lock);
        return *s.texts.emplace().first;
    }();
    if (text.empty())
        return empty;
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.texts.find(text);
    if (it == s.texts.end())
        it = s.texts.emplace(text).first;
    return *it;
}
