// The system clipboard as other programs see it: what a copy offers is
// read by xclip as text and as "text/html"; what xclip offers is read back,
// the HTML's bytes as they were written (a UTF-16 document too). One test:
// the display's clipboard is shared by every test running on it.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/gui/WxClipboard.h"

namespace {

// Runs an xclip command (stdin: input, when given) while this program
// answers the clipboard requests it makes; its output.
std::string RunXclip(const std::string& arguments, const std::string* input = nullptr)
{
    const std::string command = "xclip -selection clipboard " + arguments + " 2>/dev/null";
    std::string output;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        if (FILE* pipe = popen(command.c_str(), input ? "w" : "r")) {
            if (input) {
                fwrite(input->data(), 1, input->size(), pipe);
            } else {
                char buffer[4096];
                size_t n;
                while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                    output.append(buffer, n);
            }
            pclose(pipe);
        }
        done = true;
    });
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (!done) {
        loop.YieldFor(wxEVT_CATEGORY_ALL);
        wxMilliSleep(2);
    }
    worker.join();
    return output;
}

// Waits (up to 5 s) until xclip's offer is on the clipboard.
bool WaitForOffer(CWxClipboard& clipboard, bool html)
{
    for (int i = 0; i < 500; ++i) {
        if (html ? clipboard.HasHtml() : clipboard.HasText())
            return true;
        wxMilliSleep(10);
    }
    return false;
}

TEST(WxClipboard, OtherProgramsReadWhatIsOfferedAndOfferWhatIsRead)
{
    CWxClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    EXPECT_FALSE(clipboard.Open()) << "one copy or paste at a time";
    clipboard.Close();
    EXPECT_FALSE(clipboard.Offer("not open", nullptr));
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e & <b>";
    const std::string html = "<!DOCTYPE><HTML><BODY><!--StartFragment --><b>Gr\xC3\xBC\xC3\x9F" "e</b>"
                             "<!--EndFragment --></BODY></HTML>";
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.Offer(text, &html));
    clipboard.Close();
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_TRUE(clipboard.HasHtml());
    struct Read {
        const char* target;
        const std::string& expected;
    };
    for (const Read& read : {Read{"UTF8_STRING", text}, Read{"text/plain", text},
                             Read{"text/plain;charset=utf-8", text}, Read{"text/html", html}})
        EXPECT_EQ(RunXclip(std::string("-o -t ") + read.target), read.expected) << read.target;

    // Text alone: no HTML is offered.
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.Offer("plain", nullptr));
    clipboard.Close();
    EXPECT_FALSE(clipboard.HasHtml());
    EXPECT_EQ(RunXclip("-o -t UTF8_STRING"), "plain");

    // Another program's HTML, as UTF-16 with a byte-order mark: the bytes
    // come back untouched for the paste to decode.
    const std::string utf16("\xFF\xFE<\0b\0>\0\xE9\0<\0/\0b\0>\0", 18);
    RunXclip("-i -t text/html", &utf16);
    ASSERT_TRUE(WaitForOffer(clipboard, true));
    ASSERT_TRUE(clipboard.Open());
    std::string bytes;
    EXPECT_TRUE(clipboard.GetHtml(&bytes));
    EXPECT_EQ(bytes, utf16);
    clipboard.Close();

    // Another program's text.
    const std::string other = "na\xC3\xAFve text";
    RunXclip("-i -t UTF8_STRING", &other);
    ASSERT_TRUE(WaitForOffer(clipboard, false));
    EXPECT_FALSE(clipboard.HasHtml());
    ASSERT_TRUE(clipboard.Open());
    std::string read;
    EXPECT_TRUE(clipboard.GetText(&read));
    EXPECT_EQ(read, other);
    std::string none;
    EXPECT_FALSE(clipboard.GetHtml(&none));
    // Taking the clipboard back ends xclip's offer.
    EXPECT_TRUE(clipboard.Offer("", nullptr));
    clipboard.Close();
}

} // namespace
