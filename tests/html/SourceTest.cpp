// The output buffer: plain and source mode, colour roles, caret position,
// indentation, lower-cased markup words, buffer growth and failed writes.
#include <algorithm>

#include "WriterTestSupport.h"
#include "view/InputView.h"

namespace {

// An outline that Build turns into a page: deeper indentation means a child, a quoted line is
// text, and name=value pairs after a tag are its attributes. The text holds a bare <, so the
// output must spell it &lt;.
constexpr char kSmallPage[] = R"(HTML
  BODY
    P class=intro align=center
      "a<b"
      BR
    !-- note
)";

TEST_F(WriterTest, SourceModeGivesPlainTextRolesAndCaret)
{
    Build(kSmallPage);
    CInputView view;
    // Set before both writes, so that the plain text and the source text are made with the same
    // current element.
    view.m_caret.m_pCurrentElement = Nth(3); // the text run "a<b"
    const std::string plain = WritePlain(&view);

    CSource out(doc.get(), &view);
    // False asks for source mode, which records colour runs and indent marks beside the text; true
    // asks for plain mode, which leaves both empty.
    out.BeginOutput(false);
    doc->GetPageTree()->WriteSourceRtf(&view, nullptr, out);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    EXPECT_EQ(text, plain) << "source text is the plain text without the marker";
    EXPECT_EQ(plain.find("<CURRENT>"), std::string::npos);
    // The caret offset counts bytes of the written text and points at the start of the current
    // element's text, so the search uses the encoded spelling.
    EXPECT_EQ(out.GetCaretOffset(), static_cast<long>(text.find("a&lt;b")));
    EXPECT_EQ(out.GetCountBeforeCurrent(), text.find("a&lt;b"));

    // Every byte lies in exactly one run, in order.
    std::vector<std::pair<std::string, int>> pieces;
    // The end of the run before. Each run has to start exactly there and the last has to end at
    // the text's size, which rules out gaps and overlaps.
    size_t next = 0;
    for (const SourceRun& run : out.GetRuns()) {
        EXPECT_EQ(run.start, next);
        next = run.start + run.length;
        pieces.emplace_back(text.substr(run.start, run.length), run.color);
    }
    EXPECT_EQ(next, text.size());

    // The default colour numbers for four roles; the table below gives the others as plain
    // numbers. The two attributes of the P differ: class has colour 4 and a quoted value, align
    // has colour 9 and an unquoted one.
    const int tag = 1, normal = 0, attribute = 4, comment = 8;
    // Line ends stand only between block tags, as pieces of their own.
    const std::vector<std::pair<std::string, int>> expected = {
        {"<", tag},         {"html", normal},   {">", tag},         {"\r\n", tag},   {"<", tag},
        {"body", normal},   {">", tag},         {"\r\n", tag},     {"<", tag},       {"p", normal},
        {" ", normal},      {"class", attribute}, {"=", 5},          {"\"intro\"", 7}, {" ", normal},
        {"align", 9},       {"=", 5},           {"center", 7},      {">", tag},       {"a&lt;b", normal},
        {"<", tag},         {"br", normal},     {">", tag},         {"</", tag},      {"p", normal},
        {">", tag},         {"<", tag},         {"!", tag},         {"--", comment},  {"note", comment},
        {"--", comment},    {">", tag},         {"</", tag},        {"body", normal}, {">", tag},
        {"\r\n", tag},     {"</", tag},        {"html", normal},   {">", tag},       {"\r\n", tag},
    };
    EXPECT_EQ(pieces, expected);
}

TEST_F(WriterTest, SourceModeFollowsTheColourSettings)
{
    Build("HTML\n");
    // Values unlike the defaults 1 and 0, set before the output begins. Run 0 is the opening < and
    // takes the tag colour; run 1 is the name html and takes the normal colour.
    tables.holdings.m_nTagColorIndex = 30;
    tables.holdings.m_nNormalColorIndex = 40;
    CSource out(doc.get(), nullptr);
    out.BeginOutput(false);
    doc->GetPageTree()->WriteSourceRtf(nullptr, nullptr, out);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    ASSERT_EQ(out.GetRuns().size(), 7u);
    EXPECT_EQ(out.GetRuns()[0].color, 30);
    EXPECT_EQ(out.GetRuns()[1].color, 40);
    EXPECT_EQ(out.GetCaretOffset(), -1) << "no view, no caret";
}

TEST_F(WriterTest, SourceModeIndentsNestedLevels)
{
    Build("HTML\n  BODY\n    P\n      \"a\"\n");
    CSource out(doc.get(), nullptr);
    out.BeginOutput(false);
    doc->GetPageTree()->WriteSourceRtf(nullptr, nullptr, out);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    // Gives the offset of a piece's first occurrence. Searching for "<body>" does not hit
    // "</body>", so start and end tags get their own marks. The indent grows by 360 a level: 0 for
    // html, 360 for body, 720 for p.
    auto at = [&](const char* piece) { return text.find(piece); };
    // Only lines are indented: the P's text and end tag stay on its line.
    const std::vector<SourceIndentMark> expected = {
        {0, 0}, {at("<body>"), 360}, {at("<p>"), 720}, {at("</body>"), 360}, {at("</html>"), 0}};
    EXPECT_EQ(out.GetIndentMarks(), expected);
}

TEST_F(WriterTest, PlainModeHasNoRunsOrIndents)
{
    Build(kSmallPage);
    CSource out(doc.get(), nullptr);
    out.BeginOutput(true);
    doc->GetPageTree()->WriteSourceRtf(nullptr, nullptr, out);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    EXPECT_TRUE(out.GetRuns().empty());
    EXPECT_TRUE(out.GetIndentMarks().empty());
    // EndOutput closes the cycle that BeginOutput opened.
    EXPECT_FALSE(out.IsOutputActive());
}

TEST_F(WriterTest, MarkupPiecesAreLowerCased)
{
    struct Row {
        const char* piece;
        int kind;
        const char* stored;
        const char* why;
    };
    // In UTF-8 the É is two bytes, both above 127. They must pass through untouched while the
    // ASCII letters COLE after it become cole.
    const Row rows[] = {
        {"TABLE", PIECE_MARKUP, "table", "markup word"},
        {"Hello WORLD", PIECE_TEXT, "Hello WORLD", "text keeps its case"},
        {"ÉCOLE", PIECE_MARKUP, "École", "only ASCII letters change; UTF-8 stays whole"},
    };
    for (const Row& row : rows) {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        out.AppendText(row.piece, 0, row.kind);
        std::string text;
        ASSERT_TRUE(out.EndOutput(text));
        EXPECT_EQ(text, row.stored) << row.why;
    }
}

// The buffer starts at 16384 bytes and grows when the used bytes plus the new piece reach its
// capacity, to that sum plus 4096. In the last row the first piece makes it 24096, and the 10
// bytes after it fit without more growth.
TEST_F(WriterTest, BufferGrowsByNeedPlusSlackAndKeepsRoomForTerminator)
{
    struct Row {
        size_t first, second, capacity;
        const char* why;
    };
    const Row rows[] = {
        {16383, 0, 16384, "one byte left: no growth"},
        {16383, 1, 16384 + 4096, "a piece that fills the buffer exactly grows it"},
        {16384, 0, 16384 + 4096, "a piece as large as the buffer grows it at once"},
        {20000, 10, 20000 + 4096, "growth is the needed size plus 4096"},
    };
    for (const Row& row : rows) {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        out.AppendText(std::string(row.first, 'x'), 0, PIECE_TEXT);
        out.AppendText(std::string(row.second, 'y'), 0, PIECE_TEXT);
        EXPECT_EQ(out.GetCapacity(), row.capacity) << row.why;
        // Strictly less: one byte has to stay free for the terminator even when a piece would fill
        // the buffer exactly.
        EXPECT_LT(out.GetUsed(), out.GetCapacity()) << row.why;
        std::string text;
        EXPECT_TRUE(out.EndOutput(text));
        EXPECT_EQ(text.size(), row.first + row.second);
    }
}

TEST_F(WriterTest, APieceThatCannotBeStoredFailsTheWrite)
{
    Build(kSmallPage);
    CSource out(doc.get(), nullptr);
    out.BeginOutput(true);
    // The limit matters only when the buffer has to grow. It lies below the starting size, so any
    // growth is refused while small pieces still fit.
    out.SetBufferLimit(40);
    out.AppendText(std::string(16384, 'x'), 0, PIECE_TEXT); // needs to grow past the limit
    // This piece would fit by itself, but it must not clear the failure of the one before.
    out.AppendText("tail", 0, PIECE_TEXT);
    EXPECT_TRUE(out.HasFailed());
    std::string text;
    EXPECT_FALSE(out.EndOutput(text)) << "a dropped piece must not look like a complete page";

    // The same object can be used again: a new cycle clears the failure and drops the old text.
    out.BeginOutput(true);
    EXPECT_FALSE(out.HasFailed()) << "each cycle starts clean";
    out.AppendText("ok", 0, PIECE_TEXT);
    EXPECT_TRUE(out.EndOutput(text));
    EXPECT_EQ(text, "ok");

    // Appending after EndOutput, with no new BeginOutput, counts as a failure.
    out.AppendText("late", 0, PIECE_TEXT); // outside a cycle
    EXPECT_TRUE(out.HasFailed());
}

TEST_F(WriterTest, EncodedTextCountsItsEncodedSize)
{
    // 200 markup characters fit the first buffer as they stand, but not
    // once each is spelled as a four-letter entity.
    const std::string markup(200, '<');
    struct Row {
        // The largest size_t stands for no limit. The limit applies to the new capacity with its
        // slack: 16800 bytes would pass under 20000, but the 20896 asked for do not.
        size_t limit;
        bool fails;
        const char* why;
    };
    const Row rows[] = {
        {static_cast<size_t>(-1), false, "without a limit the buffer grows by the encoded size plus 4096"},
        {20000, true, "the encoded piece passes the limit: nothing of it stays"},
    };
    for (const Row& row : rows) {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        out.SetBufferLimit(row.limit);
        out.AppendText(std::string(16000, 'x'), 0, PIECE_TEXT);
        out.AppendEncodedText(markup, 0);
        EXPECT_EQ(out.HasFailed(), row.fails) << row.why;
        // Each < becomes the four bytes of &lt;, so 200 of them add 800 to the 16000 already
        // there. Unencoded, the sum of 16200 would have fitted into 16384. After a failure both
        // the used size and the capacity stay as they were.
        EXPECT_EQ(out.GetUsed(), row.fails ? 16000u : 16800u) << row.why;
        EXPECT_EQ(out.GetCapacity(), row.fails ? 16384u : 16800u + 4096) << row.why;
    }
}

TEST_F(WriterTest, PlainModeEncodesForThePageEncoding)
{
    CSource out(doc.get(), nullptr);
    out.BeginOutput(true);
    // Chosen before the first piece is appended, since the pieces are to be written in this
    // encoding.
    out.m_spelling.encoding = TextEncoding::Windows1252;
    out.AppendText("caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5", 0, PIECE_TEXT);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    // The input is UTF-8. In Windows-1252 é is the byte E9 and the euro sign the byte 80; 日
    // (U+65E5, decimal 26085) has no byte there and becomes a numeric reference.
    EXPECT_EQ(text, "caf\xE9 \x80 &#26085;");
}

} // namespace
