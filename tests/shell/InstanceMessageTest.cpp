#include <gtest/gtest.h>

#include "shell/InstanceMessage.h"

TEST(InstanceMessage, RoundTripAndRejects)
{
    for (const char* page : {"", "/home/u/a b.htm", "http://example.com/x.htm", "/tmp/café.htm"}) {
        auto back = DecodeInstanceRequest(EncodeInstanceRequest({page}));
        ASSERT_TRUE(back) << page;
        EXPECT_EQ(back->page, page);
    }
    struct {
        std::string text;
        const char* why;
    } rejects[] = {
        {"", "empty"},
        {"/tmp/a.htm", "no header"},
        {"VIVADOV-OPEN 2\n/a", "other version"},
        {"VIVADOV-OPEN 1\n/a\n/b", "a second line"},
        {std::string("VIVADOV-OPEN 1\n/a\0b", 19), "embedded NUL"},
    };
    for (const auto& r : rejects)
        EXPECT_FALSE(DecodeInstanceRequest(r.text)) << r.why;
}

TEST(InstanceMessage, PagePathsAndFolder)
{
    struct {
        const char* page;
        const char* cwd;
        const char* expected;
        const char* why;
    } cases[] = {
        {"page.htm", "/home/u", "/home/u/page.htm", "relative to the sender's folder"},
        {"./sub/p.htm", "/w/", "/w/sub/p.htm", "leading ./ dropped"},
        {"/abs/p.htm", "/w", "/abs/p.htm", "absolute stays"},
        {"http://h/p.htm", "/w", "http://h/p.htm", "web address stays"},
        {"", "/w", "", "no page"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePageForRequest(c.page, c.cwd), c.expected) << c.why;
    EXPECT_EQ(InstanceRuntimeFolder("/run/user/1", "/s"), "/run/user/1/vivadov");
    EXPECT_EQ(InstanceRuntimeFolder(nullptr, "/s"), "/s");
    EXPECT_EQ(InstanceRuntimeFolder("", "/s"), "/s");
    EXPECT_EQ(InstanceRuntimeFolder("rel", "/s"), "/s") << "a relative value is ignored";
}
