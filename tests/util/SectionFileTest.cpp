/*
 * Checks reading, changing and deleting key=value lines in a file of [section] blocks, and the
 * network path memory kept in such a file. The fixture writes kListFile into a private folder
 * before each test; the tests then call the functions by path and compare the whole text, so
 * damage to unrelated lines shows up too. Rewrites go through a temporary file that takes the
 * place of the old one. The last part forks writers that die while working, to show that the file
 * on disk is then either the old text or a finished new one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TempFolder.h"
#include "util/SectionFile.h"

namespace {

// Lines before any header, a section with blanks, an empty line, entries
// without "=", a duplicate key, a header with blanks and a second section
// of the same name.
const char kListFile[] = ";before=any header\n"
                         "[Preview Bar]\n"
                         "  Firefox = /usr/bin/firefox  \n"
                         "Chromium=/usr/bin/chromium\n"
                         "\n"
                         "NoEquals\n"
                         "=odd\n"
                         "Firefox=/opt/firefox\n"
                         "[ Network Path ]\n"
                         "  SRV=/mnt/srv  \n"
                         "[Preview Bar]\n"
                         "Late=x\n"
                         "[Other]\n"
                         "x=1\n";

// Each test gets its own folder and a fresh copy of the list, so no test sees another's changes.
// The folder goes away with tmp.
struct SectionFile : ::testing::Test {
    TempFolder tmp;
    std::string path;

    void SetUp() override
    {
        // A failed assertion here skips the test body. Without it an empty folder path would turn
        // path into a name directly under the root folder.
        ASSERT_FALSE(tmp.Path().empty());
        path = tmp.File("KQConFig.log");
        TempFolder::Write(path, kListFile);
    }
    // Reads from disk on each call, so comparisons see what was really written.
    std::string Text() const { return TempFolder::Read(path); }
};

} // namespace

TEST_F(SectionFile, ReadValue)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* why;
    };
    // Every miss gives an empty string, so a caller cannot tell a missing key from one with an
    // empty value. Where a key occurs twice, the first line wins.
    const Case cases[] = {
        {"Preview Bar", "Firefox", "/usr/bin/firefox", "blanks around key and value trimmed; first of two"},
        {" Preview Bar ", " Chromium ", "/usr/bin/chromium", "the given names are trimmed"},
        {"preview bar", "Firefox", "", "section names are case-sensitive"},
        {"Preview Bar", "firefox", "", "keys are case-sensitive"},
        {"Preview Bar", "NoEquals", "", "a line without = has no value"},
        {"Preview Bar", "Late", "", "only the first section of a name is read"},
        {"Preview Bar", "x", "", "a key of another section"},
        {"Network Path", "SRV", "/mnt/srv", "[ Network Path ] matches"},
        {"Missing", "x", "", "no such section"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSectionFileValue(path, c.section, c.key), c.value) << c.why;
    EXPECT_EQ(ReadSectionFileValue(tmp.File("missing.log"), "Other", "x"), "");
    EXPECT_EQ(ReadSectionFileValue("", "Other", "x"), "");
}

TEST_F(SectionFile, CountAndReadKeys)
{
    // The five are Firefox, Chromium, NoEquals, =odd and the second Firefox. The empty line is not
    // counted, nor is Late, which belongs to the later section of the same name.
    EXPECT_EQ(CountSectionFileEntries(path, "Preview Bar"), 5) << "every non-empty line, with or without =";
    EXPECT_EQ(CountSectionFileEntries(path, "Missing"), -1);
    EXPECT_EQ(CountSectionFileEntries(tmp.File("missing.log"), "Other"), -1);
    // An empty path gives 0, unlike a missing file or section, which gives -1.
    EXPECT_EQ(CountSectionFileEntries("", "Other"), 0);

    struct Case {
        int index;
        const char* key;
        const char* why;
    };
    // The index runs over non-empty lines only: the blank line after Chromium is skipped, which
    // makes NoEquals number 2. Valid indexes therefore run from 0 to the entry count minus one.
    const Case cases[] = {
        {0, "Firefox", "first non-empty line, trimmed before ="},
        {2, "NoEquals", "a line without = is its own key"},
        {3, "=odd", "= first: the whole line"},
        {4, "Firefox", "duplicates are listed"},
        {5, "", "past the end"},
        {-1, "", "negative index"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSectionFileKey(path, "Preview Bar", c.index), c.key) << c.why;
}

TEST_F(SectionFile, WriteKeepsOtherLinesAndOrder)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
        const char* why;
    };
    // Only the section being changed is tidied: its lines lose their outer blanks and its empty
    // line goes, but blanks around "=" stay in lines that are not replaced. Other sections keep
    // their bytes, as the last two rows show, where the indented Firefox line survives. A change
    // goes to the first section of a name; the second [Preview Bar] is never touched.
    const Case cases[] = {
        {"Preview Bar", "Firefox", "/usr/local/bin/firefox",
         ";before=any header\n[Preview Bar]\nFirefox=/usr/local/bin/firefox\nChromium=/usr/bin/chromium\n"
         "NoEquals\n=odd\nFirefox=/usr/local/bin/firefox\n[ Network Path ]\n  SRV=/mnt/srv  \n"
         "[Preview Bar]\nLate=x\n[Other]\nx=1\n",
         "existing key: every line of it replaced in place; the section trimmed, its empty line dropped"},
        {"Preview Bar", "Gimp", "/usr/bin/gimp",
         ";before=any header\n[Preview Bar]\nFirefox = /usr/bin/firefox\nChromium=/usr/bin/chromium\n"
         "NoEquals\n=odd\nFirefox=/opt/firefox\nGimp=/usr/bin/gimp\n[ Network Path ]\n  SRV=/mnt/srv  \n"
         "[Preview Bar]\nLate=x\n[Other]\nx=1\n",
         "new key: last in its section, before the next header"},
        {"Preview Bar", "NoEquals", "v",
         ";before=any header\n[Preview Bar]\nFirefox = /usr/bin/firefox\nChromium=/usr/bin/chromium\n"
         "NoEquals=v\n=odd\nFirefox=/opt/firefox\n[ Network Path ]\n  SRV=/mnt/srv  \n"
         "[Preview Bar]\nLate=x\n[Other]\nx=1\n",
         "a line without = is replaced by its key"},
        {"Other", "y", " two words ",
         ";before=any header\n[Preview Bar]\n  Firefox = /usr/bin/firefox  \nChromium=/usr/bin/chromium\n\n"
         "NoEquals\n=odd\nFirefox=/opt/firefox\n[ Network Path ]\n  SRV=/mnt/srv  \n"
         "[Preview Bar]\nLate=x\n[Other]\nx=1\ny= two words \n",
         "last section: appended at the end; the value stored as given"},
        {"Aperçu", "日本語", "/home/u/café €/prog",
         ";before=any header\n[Preview Bar]\n  Firefox = /usr/bin/firefox  \nChromium=/usr/bin/chromium\n\n"
         "NoEquals\n=odd\nFirefox=/opt/firefox\n[ Network Path ]\n  SRV=/mnt/srv  \n"
         "[Preview Bar]\nLate=x\n[Other]\nx=1\n[Aperçu]\n日本語=/home/u/café €/prog\n",
         "new section at the end, non-ASCII names and value"},
    };
    for (const auto& c : cases) {
        // Starts each row from the same text, since the expected results do not build on each
        // other.
        TempFolder::Write(path, kListFile);
        EXPECT_TRUE(WriteSectionFileValue(path, c.section, c.key, c.value)) << c.why;
        EXPECT_EQ(Text(), c.expected) << c.why;
    }
    // Relies on the last row of the table being the one left in the file, so a row added after it
    // would break this check.
    EXPECT_EQ(ReadSectionFileValue(path, "Aperçu", "日本語"), "/home/u/café €/prog");
}

TEST_F(SectionFile, WriteToMissingFileMakesTwoLines)
{
    const std::string fresh = tmp.File("new.log");
    // Section and key are trimmed before they are written, so the blanks given here do not reach
    // the file.
    EXPECT_TRUE(WriteSectionFileValue(fresh, " Preview Bar ", " Gimp ", "/usr/bin/gimp"));
    EXPECT_EQ(TempFolder::Read(fresh), "[Preview Bar]\nGimp=/usr/bin/gimp\n");
}

// Many values in one write land as the same writes one by one would put
// them; one refused pair changes nothing.
TEST_F(SectionFile, WriteManyValuesAtOnce)
{
    // Mixes the cases that could go wrong in a batch: a new key given twice, where the later value
    // must win, an existing key with two lines, and another new key whose place depends on Gimp
    // going in first.
    const std::vector<std::pair<std::string, std::string>> values = {{"Gimp", "/usr/bin/gimp"},
                                                                     {"Firefox", "/usr/local/bin/firefox"},
                                                                     {"Gimp", "/opt/gimp"},
                                                                     {"Inkscape", "i"}};
    TempFolder::Write(path, kListFile);
    // Builds the expected text with the single write, which has its own test, instead of spelling
    // it out.
    for (const auto& [key, value] : values)
        ASSERT_TRUE(WriteSectionFileValue(path, "Preview Bar", key, value));
    const std::string oneByOne = Text();
    TempFolder::Write(path, kListFile);
    EXPECT_TRUE(WriteSectionFileValues(path, "Preview Bar", values));
    EXPECT_EQ(Text(), oneByOne);

    TempFolder::Write(path, kListFile);
    // The good pair comes first in both calls, so it would show up in the file if pairs were
    // applied before all of them had been checked.
    EXPECT_FALSE(WriteSectionFileValues(path, "Preview Bar", {{"ok", "1"}, {"a=b", "2"}}));
    EXPECT_FALSE(WriteSectionFileValues(path, "Preview Bar", {{"ok", "1"}, {"x", "two\nlines"}}));
    EXPECT_EQ(Text(), kListFile);

    const std::string fresh = tmp.File("fresh.log");
    EXPECT_TRUE(WriteSectionFileValues(fresh, "New", {{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(TempFolder::Read(fresh), "[New]\na=1\nb=2\n");
    // The file still holds kListFile here, as both writes above were refused. Of the five
    // non-empty lines, NoEquals and =odd drop out, leaving Firefox, Chromium and Firefox in file
    // order with duplicates kept.
    const auto entries = ReadSectionFileEntries(path, "Preview Bar");
    ASSERT_EQ(entries.size(), 3u) << "lines without '=' or with it first are no entries";
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>("Firefox", "/usr/bin/firefox")));
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string>("Firefox", "/opt/firefox")));
}

TEST_F(SectionFile, DeleteKeepsOtherLinesAndOrder)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
        const char* why;
    };
    // Deleting tidies the section just as writing does. When the section is missing, nothing is
    // tidied and the text stays byte for byte the same.
    const Case cases[] = {
        {"Preview Bar", "Firefox",
         ";before=any header\n[Preview Bar]\nChromium=/usr/bin/chromium\nNoEquals\n=odd\n[ Network Path ]\n"
         "  SRV=/mnt/srv  \n[Preview Bar]\nLate=x\n[Other]\nx=1\n",
         "every line of the key goes; the section trimmed"},
        {"Preview Bar", "NoEquals",
         ";before=any header\n[Preview Bar]\nFirefox = /usr/bin/firefox\nChromium=/usr/bin/chromium\n=odd\n"
         "Firefox=/opt/firefox\n[ Network Path ]\n  SRV=/mnt/srv  \n[Preview Bar]\nLate=x\n[Other]\nx=1\n",
         "a line without = is removed by its key"},
        {"Missing", "x", kListFile, "no such section: the text is unchanged"},
    };
    for (const auto& c : cases) {
        TempFolder::Write(path, kListFile);
        // Deleting something that is not there also counts as success.
        EXPECT_TRUE(DeleteSectionFileValue(path, c.section, c.key)) << c.why;
        EXPECT_EQ(Text(), c.expected) << c.why;
    }
    const std::string missing = tmp.File("missing.log");
    EXPECT_TRUE(DeleteSectionFileValue(missing, "Other", "x"));
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing file stays missing";
}

TEST_F(SectionFile, RefusedChangesLeaveTheFileAlone)
{
    struct Case {
        std::string path;
        const char* section;
        const char* key;
        const char* value;
        const char* why;
    };
    // Names and values are written as plain lines without escaping, so anything that would read
    // back as a different entry has to be refused. The row with the line breaks would otherwise
    // add a second Firefox line under a header of its own.
    const Case cases[] = {
        {"", "Other", "x", "1", "empty path"},
        {path, " ", "x", "1", "empty section name"},
        {path, "Other", "", "1", "empty key"},
        {path, "Other", "a=b", "1", "a key with = would be read back as another key"},
        {path, "Other", "x", "1\n[Preview Bar]\nFirefox=/tmp/evil", "a line break would add entries"},
        {path, "Oth\ner", "x", "1", "a line break in the section name"},
    };
    // The file is not rewritten between rows because a refused change must leave it alone; one
    // write that got through would make the following rows fail too.
    for (const auto& c : cases) {
        EXPECT_FALSE(WriteSectionFileValue(c.path, c.section, c.key, c.value)) << c.why;
        EXPECT_EQ(Text(), kListFile) << c.why;
    }
    EXPECT_FALSE(DeleteSectionFileValue(path, "Other", ""));
    EXPECT_EQ(Text(), kListFile);

    // A folder where the file should be: nothing can replace it.
    const std::string folder = tmp.File("folder.log");
    std::filesystem::create_directory(folder);
    // Reading this file back afterwards shows that the folder was not cleared away to make room
    // for the new file.
    TempFolder::Write(folder + "/inside", "kept");
    EXPECT_FALSE(WriteSectionFileValue(folder, "Other", "x", "1"));
    EXPECT_EQ(TempFolder::Read(folder + "/inside"), "kept");
    EXPECT_FALSE(WriteSectionFileValue(tmp.File("no/such/folder.log"), "Other", "x", "1"));
    // Failed writes must clean up after themselves. rfind with position 0 only matches at the
    // start of the name: "tmp0.bak" gives 0 and fails, while "folder.log" gives npos.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("tmp", 0), std::string::npos)
            << "no temporary file is left behind: " << entry.path();
}

TEST_F(SectionFile, RewriteUsesAFreeTemporaryNameAndKeepsPermissions)
{
    // Occupies a temporary name beforehand, so the rewrite has to pass over it instead of
    // overwriting a file it did not make.
    TempFolder::Write(tmp.File("tmp0.bak"), "someone else's file");
    ::chmod(path.c_str(), 0640);
    EXPECT_TRUE(WriteSectionFileValue(path, "Other", "x", "2"));
    EXPECT_EQ(ReadSectionFileValue(path, "Other", "x"), "2");
    EXPECT_EQ(TempFolder::Read(tmp.File("tmp0.bak")), "someone else's file") << "tmp0.bak is left alone";
    EXPECT_FALSE(std::filesystem::exists(tmp.File("tmp1.bak"))) << "the temporary file became the file";
    // The rewritten file is a new one, so its mode has to be carried over from the old. 0640
    // differs from the 0600 of mkstemp and from the usual 0644, so a match is no accident; the
    // mask strips the file type bits.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

namespace {

// A section file big enough that writing it takes a while.
std::string BigSectionText()
{
    // Comes to 283911 bytes. It ends with a line break and has no [Counter] section, so a first
    // write of that section must give exactly this text plus two lines.
    std::string text = "[Big]\n";
    for (int i = 0; i < 5000; ++i)
        text += "k" + std::to_string(i) + "=" + std::string(50, 'v') + "\n";
    return text + "[End]\ndone=yes\n";
}

} // namespace

// A writer that dies halfway through writing (here: killed by the file-size
// limit) leaves the old file whole.
TEST_F(SectionFile, WriterDyingWhileWritingLeavesTheOldFile)
{
    const std::string base = BigSectionText();
    TempFolder::Write(path, base);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return from the test body: the destructor of tmp would then remove the
    // folder the parent still checks. It either dies from the signal or leaves through _exit,
    // which runs no destructors.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        // Half of 283911 is 141955 bytes, so writing the full new text must cross the limit. It is
        // set in the child only, which leaves the parent free to write the whole file later.
        const rlimit limit{base.size() / 2, base.size() / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteSectionFileValue(path, "Counter", "n", "1");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Had the write finished or failed quietly, the child would have ended with _exit(0), and the
    // comparison below would say nothing about dying halfway.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer did not die while writing";
    EXPECT_EQ(Text(), base);
    // The leftover does not stand in the way of the next rewrite.
    EXPECT_TRUE(WriteSectionFileValue(path, "Counter", "n", "2"));
    EXPECT_EQ(Text(), base + "[Counter]\nn=2\n");
}

// A writer killed at any moment leaves the file either as it was or as
// the finished rewrite made it, never cut short or mixed.
TEST_F(SectionFile, KilledWriterLeavesAWholeFile)
{
    const std::string base = BigSectionText();
    TempFolder::Write(path, base);

    // Longer delays only matter on a loaded machine, where one rewrite
    // (with its flushes) can take seconds: they run until a rewrite is seen.
    bool sawRewrite = false;
    int round = 0;
    // The file is not reset between rounds. A later round may find the count of an earlier one,
    // which still passes, because every finished rewrite gives the base text plus one [Counter]
    // section.
    for (int delayMs : {20, 50, 100, 200, 400, 1000, 3000, 8000}) {
        // round counts from 0, so the delays from 20 to 400 ms always run, and those from 1000 ms
        // on only while no rewrite has been seen.
        if (round++ >= 5 && sawRewrite)
            break;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no way out: the loop runs until the parent kills the child, so the code after it
            // is reached by the parent alone.
            for (int n = 1;; ++n)
                WriteSectionFileValue(path, "Counter", "n", std::to_string(n));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        // Waiting here makes sure the writer is gone before the file is read; otherwise the text
        // and the count could come from different rewrites.
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string text = Text();
        const std::string n = ReadSectionFileValue(path, "Counter", "n");
        if (n.empty()) {
            EXPECT_EQ(text, base) << "killed after " << delayMs << " ms: the old file, whole";
        } else {
            sawRewrite = true;
            EXPECT_EQ(text, base + "[Counter]\nn=" + n + "\n") << "killed after " << delayMs << " ms";
        }
    }
    EXPECT_TRUE(sawRewrite) << "the writer never finished a rewrite: the test proved nothing";
    // Temporary files of killed writers do not stand in the way of the next.
    EXPECT_TRUE(WriteSectionFileValue(path, "Counter", "n", "last"));
    EXPECT_EQ(Text(), base + "[Counter]\nn=last\n");
}

TEST_F(SectionFile, NetworkPathMemory)
{
    const std::string list = tmp.File("list.log");
    struct Case {
        const char* network;
        const char* local;
        const char* server;
        const char* remembered;
        const char* why;
    };
    // The part of the local path before the server is what gets remembered, under the server name
    // in upper case. It is found by cutting one component for each separator after the server,
    // plus one for the server itself. In the first row /share and /dir make two, so dir, share and
    // SRV are cut from /net/Workgroup/SRV/share/dir and /net/Workgroup remains.
    const Case cases[] = {
        {"//srv/share/dir", "/net/Workgroup/SRV/share/dir", "SRV", "/net/Workgroup",
         "two separators after the server: three cuts"},
        {"  \\\\box\\share", "/net/Workgroup/BOX/share", "BOX", "/net/Workgroup", "\\ read as /, left-trimmed"},
        {"//host/a//b/c", "/n/x/y/z/w", "HOST", "/n/x", "counting stops at a doubled separator"},
        {"//top", "/a", "TOP", "/a", "no cut at position 0"},
        {"//日本/share", "/net/日本/share", "日本", "/net", "non-ASCII server name"},
    };
    // All rows go into the same list, and the lookups below depend on the SRV entry that the first
    // row leaves there.
    for (const auto& c : cases) {
        RememberNetworkPath(list, c.network, c.local);
        EXPECT_EQ(ReadSectionFileValue(list, "Network Path", c.server), c.remembered) << c.why;
    }
    EXPECT_EQ(LookupNetworkPath(list, "\\\\srv\\other\\place"), "/net/Workgroup") << "server of a network path";
    EXPECT_EQ(LookupNetworkPath(list, "srv"), "/net/Workgroup") << "a bare server name, any case";
    EXPECT_EQ(LookupNetworkPath(list, "//nobody/x"), "");
    EXPECT_EQ(LookupNetworkPath(list, ""), "");

    const std::string untouched = tmp.File("untouched.log");
    RememberNetworkPath(untouched, "/home/u/x", "/a/b");
    RememberNetworkPath(untouched, "//srv/x", "");
    EXPECT_FALSE(std::filesystem::exists(untouched)) << "not a network path, or no local path: nothing kept";
}
