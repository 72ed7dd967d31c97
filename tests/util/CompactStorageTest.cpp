// The compact storage behind large page trees: the object pool, lean and
// interned strings, lists with their first item in place.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "util/FirstInlineList.h"
#include "util/InternedText.h"
#include "util/LeanString.h"
#include "util/ObjectPool.h"

namespace {

struct Base {
    VIVADOV_POOLED_ALLOCATION
    virtual ~Base() = default;
    int word = 1;
};

struct Derived : Base {
    char payload[200] = {};
};

} // namespace

TEST(ObjectPool, BlocksAreDistinctReusedAndCounted)
{
    const size_t before = ObjectPool::BytesInUse();
    std::vector<void*> blocks;
    std::set<char*> starts;
    for (size_t size : {8u, 24u, 100u, 1024u, 1025u, 5000u}) {
        for (int i = 0; i < 50; ++i) {
            void* b = ObjectPool::Allocate(size);
            std::memset(b, 0x5A, size); // the whole block is ours (ASan checks it in fuzz builds)
            blocks.push_back(b);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(void*), 0u) << size;
            EXPECT_TRUE(starts.insert(static_cast<char*>(b)).second) << "a block handed out twice, size " << size;
        }
    }
    EXPECT_GT(ObjectPool::BytesInUse(), before);
    size_t i = 0;
    for (size_t size : {8u, 24u, 100u, 1024u, 1025u, 5000u})
        for (int k = 0; k < 50; ++k)
            ObjectPool::Free(blocks[i++], size);
    EXPECT_EQ(ObjectPool::BytesInUse(), before) << "every block given back";

    void* again = ObjectPool::Allocate(100);
    EXPECT_TRUE(starts.count(static_cast<char*>(again))) << "a freed block of the size is reused";
    ObjectPool::Free(again, 100);
}

TEST(ObjectPool, BlocksOverSeveralSlabsNeverOverlap)
{
    // More than two slabs' worth of blocks of sizes that leave a rest at
    // each slab's end (the rest goes to a free list and is handed out
    // again). Each block is filled with a mark of its own; a block that
    // overlapped another would lose its mark.
    const size_t before = ObjectPool::BytesInUse();
    struct Block {
        unsigned char* start;
        size_t size;
    };
    std::vector<Block> blocks;
    size_t total = 0;
    for (size_t i = 0; total < 5 * 1024 * 1024; ++i) {
        const size_t size = 8 + (i * 104) % 1017;
        auto* b = static_cast<unsigned char*>(ObjectPool::Allocate(size));
        std::memset(b, static_cast<int>(i % 251), size);
        blocks.push_back({b, size});
        total += size;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        ASSERT_EQ(reinterpret_cast<uintptr_t>(b.start) % alignof(void*), 0u);
        for (size_t k = 0; k < b.size; ++k)
            ASSERT_EQ(b.start[k], i % 251) << "block " << i << " of " << b.size << " bytes was overwritten at " << k;
    }
    for (const Block& b : blocks)
        ObjectPool::Free(b.start, b.size);
    EXPECT_EQ(ObjectPool::BytesInUse(), before) << "every block given back";
}

TEST(ObjectPool, DeleteThroughBaseGivesBackTheDerivedSize)
{
    const size_t before = ObjectPool::BytesInUse();
    {
        std::unique_ptr<Base> p = std::make_unique<Derived>();
        EXPECT_GE(ObjectPool::BytesInUse() - before, sizeof(Derived));
    }
    EXPECT_EQ(ObjectPool::BytesInUse(), before);
}

TEST(LeanString, BehavesAsAString)
{
    LeanString s;
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.str(), "");
    s = "\"page.html\"";
    const std::string& view = s;
    EXPECT_EQ(view, "\"page.html\"");
    EXPECT_EQ(s.size(), 11u);
    LeanString copy = s;
    copy += "#top";
    EXPECT_EQ(s, "\"page.html\"") << "a copy is deep";
    EXPECT_EQ(copy, "\"page.html\"#top");
    EXPECT_EQ("x" + s, "x\"page.html\"");

    // Edit hands out a string that stays put while the value changes, also
    // when it becomes empty (callers keep it to change it later).
    std::string& edit = s.Edit();
    s = std::string();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(&s.Edit(), &edit);
    edit = "new";
    EXPECT_EQ(s, "new");
}

TEST(InternedText, EqualTextsShareOneCopyAcrossThreads)
{
    InternedText a("Verdana");
    InternedText b(std::string("Verd") + "ana");
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == InternedText("verdana")) << "letter case counts";
    EXPECT_TRUE(InternedText() == InternedText(""));

    const std::string* other = nullptr;
    std::thread t([&] { other = &InternedText("Verdana").str(); });
    t.join();
    EXPECT_EQ(other, &a.str());
}

TEST(FirstInlineList, ReadsAsAVectorAcrossTheInlineItem)
{
    // Fills of 0, 1 (in place only) and several items (out of line too),
    // each refilled after a clear, copied, and the copy changed alone.
    for (const std::vector<int>& items : {std::vector<int>{}, {7}, {1, 2, 3, 4, 5, 6, 7}}) {
        FirstInlineList<int> list;
        for (int pass = 0; pass < 2; ++pass) {
            list.clear();
            EXPECT_TRUE(list.empty());
            for (int v : items)
                list.push_back(v + pass);
            std::vector<int> expected = items;
            for (int& v : expected)
                v += pass;
            EXPECT_EQ(list, expected) << "pass " << pass;
            EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
        }
        FirstInlineList<int> copy = list;
        EXPECT_EQ(copy.size(), items.size());
        if (!items.empty()) {
            copy[items.size() - 1] = -1;
            EXPECT_EQ(list.back(), items.back() + 1) << "a copy owns its items";
            EXPECT_EQ(copy.at(items.size() - 1), -1);
        }
        EXPECT_THROW(list.at(items.size()), std::out_of_range);
        const FirstInlineList<int>& same = copy;
        copy = same; // assigning a list to itself keeps its items
        EXPECT_EQ(copy.size(), items.size());
    }
}
