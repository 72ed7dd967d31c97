// Editing goldens: each tests/fixtures/editing/<case>.html holds a page with
// its keys on the first line (<!-- keys: TOKENS -->), optionally its layout
// width on the second (<!-- width: N -->, 800 when absent), and the caret
// (U+2038) or a selection (U+2039 ... U+203A) marked in its text. The page
// is opened in a view, the keys are pressed, and the page written
// afterwards, followed by a last line <!-- caret: DESC -->, must equal
// <case>.out byte for byte. VIVADOV_UPDATE_GOLDENS=1 rewrites the .out
// files instead (read each one before keeping it).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EditingSession.h"

namespace {

namespace fs = std::filesystem;

fs::path CaseFolder()
{
    return fs::path(VIVADOV_FIXTURES) / "editing";
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    if (fs::is_directory(CaseFolder()))
        for (const auto& entry : fs::directory_iterator(CaseFolder()))
            if (entry.path().extension() == ".html")
                names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The value of a header comment <!-- NAME: VALUE --> on a line of its
// own; false when the line is not one.
bool HeaderValue(const std::string& line, const std::string& name, std::string& value)
{
    const std::string open = "<!-- " + name + ":";
    const std::string close = "-->";
    std::string l = line;
    while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
        l.pop_back();
    if (l.rfind(open, 0) != 0 || l.size() < open.size() + close.size() ||
        l.compare(l.size() - close.size(), close.size(), close) != 0)
        return false;
    value = l.substr(open.size(), l.size() - open.size() - close.size());
    const size_t first = value.find_first_not_of(' ');
    const size_t last = value.find_last_not_of(' ');
    value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    return true;
}

// Takes the first line off text and returns it (without its line end).
std::string TakeLine(std::string& text)
{
    const size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    text = end == std::string::npos ? "" : text.substr(end + 1);
    return line;
}

class EditingGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(EditingGolden, PageAndCaretAfterTheKeys)
{
    const fs::path in = CaseFolder() / (GetParam() + ".html");
    const fs::path out = CaseFolder() / (GetParam() + ".out");
    std::string page = ReadAll(in);
    std::string keys;
    ASSERT_TRUE(HeaderValue(TakeLine(page), "keys", keys)) << in << ": line 1 must be <!-- keys: TOKENS -->";
    int width = 800;
    {
        std::string rest = page;
        std::string value;
        if (HeaderValue(TakeLine(rest), "width", value)) {
            width = std::atoi(value.c_str());
            ASSERT_GE(width, 20) << in << ": bad width";
            page = rest;
        }
    }

    editing::EditingSession session;
    ASSERT_TRUE(session.Open(page, width, in.string())) << session.error;
    ASSERT_TRUE(session.Press(keys)) << session.error;
    const std::string result = session.Written() + "<!-- caret: " + session.CaretDescription() + " -->\n";

    if (std::getenv("VIVADOV_UPDATE_GOLDENS")) {
        std::ofstream(out, std::ios::binary) << result;
        return;
    }
    ASSERT_TRUE(fs::exists(out)) << "missing " << out << " (VIVADOV_UPDATE_GOLDENS=1 writes it)";
    EXPECT_EQ(result, ReadAll(out)) << "keys: " << keys;
}

INSTANTIATE_TEST_SUITE_P(Cases, EditingGolden, ::testing::ValuesIn(CaseNames()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// The script reader: typed text, quotes inside it, named keys with their
// modifiers; an unknown key is refused.
TEST(EditingScript, ReadsTypedTextAndNamedKeys)
{
    std::vector<editing::ScriptKey> keys;
    std::string error;
    ASSERT_TRUE(editing::ParseKeyScript(R"("a\"é" Ctrl+Shift+Left Shift+Space Enter)", keys, error)) << error;
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_TRUE(keys[0].typed);
    EXPECT_EQ(keys[0].character, U'a');
    EXPECT_EQ(keys[1].character, U'"');
    EXPECT_EQ(keys[2].character, U'\u00E9');
    EXPECT_FALSE(keys[3].typed);
    EXPECT_EQ(keys[3].key, CInputView::KEY_LEFT);
    EXPECT_TRUE(keys[3].shift && keys[3].ctrl);
    EXPECT_EQ(keys[3].charCode, 0);
    EXPECT_EQ(keys[4].key, 32);
    EXPECT_TRUE(keys[4].shift && !keys[4].ctrl);
    EXPECT_EQ(keys[4].charCode, 32);
    EXPECT_EQ(keys[5].charCode, 13);
    EXPECT_FALSE(editing::ParseKeyScript("Shift+Lefty", keys, error));
    EXPECT_FALSE(editing::ParseKeyScript("\"open", keys, error));
}

// The marks become the caret and the selection, and leave the text.
TEST(EditingScript, MarksBecomeCaretAndSelection)
{
    {
        editing::EditingSession s;
        ASSERT_TRUE(s.Open("<html><body><p>ab\xE2\x80\xB8" "cd</p></body></html>", 800)) << s.error;
        EXPECT_EQ(s.CaretDescription(), "#text \"abcd\" offset 2");
        EXPECT_EQ(s.view.m_caret.m_caretX, 10 + 2 * 8) << "two characters of 8 pixels past the margin";
    }
    {
        editing::EditingSession s;
        ASSERT_TRUE(s.Open("<html><body><p>a\xE2\x80\xB9" "b<b>c\xE2\x80\xBA" "d</b></p></body></html>", 800))
            << s.error;
        // Selected text stands in runs of its own; the wrapper between the
        // ends is selected whole.
        EXPECT_EQ(s.SelectedText(), "b|<B>|c");
        EXPECT_EQ(s.CaretDescription(), "#text \"c\" offset 1");
    }
}

} // namespace
