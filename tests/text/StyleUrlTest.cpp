/*
 * Checks how links in background-image declarations are turned into file URLs for a base folder
 * and back into relative links, both in parsed declaration lists and in whole inline style values.
 * The first two tests feed tables of cases to a shared runner, which parses a block, rewrites it
 * in place and compares both the returned flag and the formatted text. The third chains the two
 * directions, so its absolute step must succeed before the relative one has a file URL to work on.
 * The last works on plain strings, where the outer quotes matter too.
 */
#include <gtest/gtest.h>

#include "text/CssValues.h"

namespace {

// Has no trailing '/', so joining a link to it needs one added; a separate row covers a base that
// already ends in one. The expected strings below spell this path out, so changing it means
// changing them too.
const char* const kSite = "/home/ann/site";

// Gets declarations by wrapping the block in a rule with the dummy selector x and taking the first
// rule parsed. When the parser yields no rule the list is empty, which avoids indexing an empty
// vector.
std::vector<StyleDeclaration> Declarations(const std::string& block)
{
    StyleRuleList rules;
    ParseStyleSheet("x{" + block + "}", rules);
    return rules.empty() ? std::vector<StyleDeclaration>{} : rules[0].declarations;
}

// One row: the rewriter's inputs, the flag it must return and the complete formatted block, braces
// included. The result is compared even when nothing is rewritten, so such rows also prove that
// the text was left alone.
struct UrlCase {
    const char* base;
    const char* block;
    bool rewritten;
    const char* result; // the declaration block afterwards
    const char* why;
};

// Takes the rewriter as a function pointer so that both directions get the same two checks; end is
// one past the last row.
void RunTable(bool (*rewrite)(const std::string&, std::vector<StyleDeclaration>&), const UrlCase* begin,
              const UrlCase* end)
{
    for (const UrlCase* c = begin; c != end; ++c) {
        // Parsed afresh for each row, because the rewriter edits the list in place and one row's
        // result must not reach the next.
        std::vector<StyleDeclaration> declarations = Declarations(c->block);
        // This call must come before the formatting below, which reads the edited list. The EXPECT
        // checks let the remaining rows run after a failure, with c->why telling which row it was.
        EXPECT_EQ(rewrite(c->base, declarations), c->rewritten) << c->why;
        EXPECT_EQ(FormatDeclarationBlock(declarations), c->result) << c->why;
    }
}

} // namespace

TEST(StyleUrls, MadeAbsoluteForEditing)
{
    // A rewritten link comes out in single quotes whatever quoting it had, while an untouched one
    // keeps its own form, as the unquoted web address shows. For '..', /home/ann/site plus
    // ../img/a.gif drops "site" and gives /home/ann/img/a.gif.
    const UrlCase cases[] = {
        {kSite, "background-image: url(pics/back.gif)", true,
         "{background-image: url('file:///home/ann/site/pics/back.gif')}",
         "a relative link becomes a file URL"},
        {"/home/ann/site/", "background-image: url(pics/back.gif)", true,
         "{background-image: url('file:///home/ann/site/pics/back.gif')}",
         "a base folder with its trailing '/'"},
        {kSite, "background-image: url(\"../img/a.gif\")", true,
         "{background-image: url('file:///home/ann/img/a.gif')}", "double quotes and '..'"},
        {kSite, "background-image: url(pics\\back.gif)", true,
         "{background-image: url('file:///home/ann/site/pics/back.gif')}", "'\\' read as '/'"},
        {kSite, "background-image: url('pics/café.gif')", true,
         "{background-image: url('file:///home/ann/site/pics/café.gif')}", "non-ASCII file name"},
        {kSite, "color: red; BACKGROUND-IMAGE: url(a.gif); x-custom: 1", true,
         "{color: red; BACKGROUND-IMAGE: url('file:///home/ann/site/a.gif'); x-custom: 1}",
         "the other declarations keep their places"},
        {kSite, "background-image: url('file:///home/ann/x.gif')", false,
         "{background-image: url('file:///home/ann/x.gif')}", "already a file URL"},
        {kSite, "background-image: url(http://example.com/a.gif)", false,
         "{background-image: url(http://example.com/a.gif)}", "a web address is not a local file"},
        {kSite, "background-image: url(C:\\web\\a.gif)", false, "{background-image: url(C:\\web\\a.gif)}",
         "a drive path from an old page is kept as written"},
        {"http://example.com/dir", "background-image: url(a.gif)", false, "{background-image: url(a.gif)}",
         "a page from the web has no local folder to resolve against"},
        {kSite, "color: red", false, "{color: red}", "no background image: nothing rewritten"},
        {"", "background-image: url(a.gif)", false, "{background-image: url(a.gif)}", "no base folder"},
    };
    RunTable(MakeStyleUrlsAbsolute, std::begin(cases), std::end(cases));
}

TEST(StyleUrls, MadeRelativeOnSave)
{
    // The relative link climbs from the base to the deepest shared folder and then descends. From
    // /home/ann/site/deep/er to /home/ann/site/a.gif the shared folder is /home/ann/site, two
    // levels up, hence ../../a.gif. In the upper-case row the C++ escapes halve, so the parser
    // sees FILE:\\\home\ann\site\a.gif.
    const UrlCase cases[] = {
        {kSite, "background-image: url('file:///home/ann/site/pics/a.gif')", true,
         "{background-image: url('pics/a.gif')}", "saved in the same folder"},
        {"/home/ann/other", "background-image: url('file:///home/ann/site/pics/a.gif')", true,
         "{background-image: url('../site/pics/a.gif')}", "saved into another folder"},
        {"/home/ann/site/deep/er", "background-image: url(file:///home/ann/site/a.gif)", true,
         "{background-image: url('../../a.gif')}", "a file URL without quotes"},
        {kSite, "background-image: url('file:///home/ann/site/pics/café.gif')", true,
         "{background-image: url('pics/café.gif')}", "non-ASCII file name"},
        {kSite, "background-image: url('FILE:\\\\\\home\\ann\\site\\a.gif')", true,
         "{background-image: url('a.gif')}", "backslashes and upper case"},
        {kSite, "background-image: url('file:///C:/web/a.gif')", false,
         "{background-image: url('file:///C:/web/a.gif')}", "a drive path has no relative form"},
        {kSite, "background-image: url(pics/a.gif)", false, "{background-image: url(pics/a.gif)}",
         "not a file URL"},
        {kSite, "background-image: url(http://example.com/a.gif)", false,
         "{background-image: url(http://example.com/a.gif)}", "a web address stays"},
        {"", "background-image: url('file:///home/ann/site/a.gif')", false,
         "{background-image: url('file:///home/ann/site/a.gif')}", "no base folder"},
    };
    RunTable(MakeStyleUrlsRelative, std::begin(cases), std::end(cases));
}

// Made absolute while editing, then relative on save: into the same folder
// the link comes back as written (in the url('') form), into another one it
// still names the same file.
TEST(StyleUrls, AbsoluteThenRelativeNamesTheSameFile)
{
    // Here saved is just the link; the url('') wrapping and the braces are added when comparing.
    struct Case {
        const char* link;
        const char* saveFolder;
        const char* saved;
        const char* why;
    };
    // The absolute step resolves every link against kSite; saveFolder matters just for the way
    // back. From /srv/www two steps up reach the root, so the saved link then spells out the whole
    // path home/ann/site/pics/a.gif.
    const Case cases[] = {
        {"pics/a.gif", kSite, "pics/a.gif", "same folder"},
        {"../shared/日本語.png", kSite, "../shared/日本語.png", "'..' and a non-ASCII name"},
        {"pics/café.gif", "/home/ann/site/sub", "../pics/café.gif", "one folder down"},
        {"pics/a.gif", "/srv/www", "../../home/ann/site/pics/a.gif", "a folder elsewhere on the disk"},
    };
    for (const Case& c : cases) {
        std::vector<StyleDeclaration> declarations =
            Declarations(std::string("background-image: url(") + c.link + ")");
        // ASSERT rather than EXPECT, since the later steps need the file URL. A failure here
        // leaves the whole test, so the rows after it do not run.
        ASSERT_TRUE(MakeStyleUrlsAbsolute(kSite, declarations)) << c.why;
        // False means nothing was rewritten: the link is a file URL by now and must not be
        // resolved against the folder again.
        EXPECT_FALSE(MakeStyleUrlsAbsolute(kSite, declarations))
            << c.why << ": a second pass changes nothing";
        ASSERT_TRUE(MakeStyleUrlsRelative(c.saveFolder, declarations)) << c.why;
        EXPECT_EQ(FormatDeclarationBlock(declarations),
                  std::string("{background-image: url('") + c.saved + "')}")
            << c.why;
    }
}

TEST(StyleUrls, InlineStyleValues)
{
    // The value is a whole style attribute, with or without its outer quotes, and those quotes are
    // part of what is compared.
    struct Case {
        bool absolute; // which direction
        const char* base;
        const char* value;
        bool rewritten;
        const char* result;
        const char* why;
    };
    // A rewritten value comes back in double quotes, even if it had single ones or none, which
    // leaves the single quotes in url('') free to sit inside. An unchanged value keeps its exact
    // form, unquoted included. The 'Times' row ends in a quote but does not start with one, so
    // that quote belongs to the font name and must not be stripped as an outer one.
    const Case cases[] = {
        {true, kSite, "\"background-image: url(pics/a.gif); color: red\"", true,
         "\"background-image: url('file:///home/ann/site/pics/a.gif'); color: red\"",
         "quoted value made absolute"},
        {false, "/home/ann/other", "background-image: url('file:///home/ann/site/pics/a.gif'); color: red",
         true, "\"background-image: url('../site/pics/a.gif'); color: red\"", "an unquoted value made relative"},
        {false, kSite, "background-image: url('file:///home/ann/site/a.gif'); font-family: 'Times'", true,
         "\"background-image: url('a.gif'); font-family: 'Times'\"", "a value ending in a quote keeps it"},
        {true, kSite, "'font-family: 日本語; background-image: url(café.gif)'", true,
         "\"font-family: 日本語; background-image: url('file:///home/ann/site/café.gif')\"",
         "non-ASCII text survives"},
        {true, kSite, "\"color:red\"", false, "\"color:red\"",
         "nothing to rewrite: the value stays as written"},
        {false, kSite, "background-image: url(a.gif)", false, "background-image: url(a.gif)",
         "already relative"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, since the functions rewrite their argument in place.
        std::string value = c.value;
        const bool rewritten = c.absolute ? MakeInlineStyleUrlsAbsolute(c.base, value)
                                          : MakeInlineStyleUrlsRelative(c.base, value);
        EXPECT_EQ(rewritten, c.rewritten) << c.why;
        EXPECT_EQ(value, c.result) << c.why;
    }
}
