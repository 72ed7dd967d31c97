// Saving a page with applets: the class files of the program's own
// components copied from a data folder of the test's own (small stand-in
// class files) into the folder the page goes to, the duplicate files
// question once per save, autosave copies that never ask, the files named
// by component parameters, and copies that page text must not steer. Also
// the once-per-run overwrite question the copies go through.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "../tools/PageRoundTrip.h"
#include "elements/ObjectElements.h"
#include "html/SaveDoc.h"
#include "model/TreeNode.h"
#include "platform/ComponentApplets.h"
#include "platform/OverwritePrompt.h"
#include "shell/RazoruApp.h"
#include "text/Source.h"
#include "util/FileSave.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace fs = std::filesystem;

namespace {

class AppletFiles : public ::testing::Test {
protected:
    AppletFiles()
    {
        app.m_strProgramFolder = folder / "program/";
        app.InitSettings();
        // The folders must exist before the files below are written into them.
        for (const char* dir : {"program/Applet", "site/img", "other", "run"})
            fs::create_directories(folder / dir);
        // Each file contains "class " and its own name. A test can thus tell which source a copy
        // came from, and the disk-full test knows class files by their first bytes.
        for (const char* name : {"VivadovWordWheel.class", "VivadovUtils.class", "VivadovWheelItem.class",
                                 "VivadovClock.class", "VivadovAnimate.class"})
            WriteTestFile(Applets(name), std::string("class ") + name);
        // Bait for the steering test: "../x.class" seen from the applet folder is this file.
        WriteTestFile(folder / "program/x.class", "outside the applet folder");
        WriteTestFile(folder / "site/img/pic.gif", "GIF89a");
        // Set after InitSettings, so this is the folder that stands during the tests.
        app.m_strTempFolder = folder / "run";
    }
    std::string Applets(const std::string& name) const { return folder / ("program/Applet/" + name); }
    // The page site/page.htm with body, opened as the editor opens it.
    std::unique_ptr<CRazoruDoc> Open(const std::string& body)
    {
        const std::string path = folder / "site/page.htm";
        const std::string bytes = "<html><body>" + body + "</body></html>";
        WriteTestFile(path, bytes);
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        EXPECT_TRUE(doc->LoadPage(path, bytes));
        return doc;
    }
    // Saves doc to target (a folder's file); the written page.
    static std::string Save(CRazoruDoc& doc, const std::string& target, bool copy = false)
    {
        // The saver is a temporary object, so nothing it remembers can carry over from one save to
        // the next.
        EXPECT_EQ(CSaveDoc(&doc).Save(nullptr, target, copy), 1);
        return ReadTestFile(target);
    }
    // Finds the n-th element with a tag, counted from 0 in document order.
    static CElement* Nth(CRazoruDoc& doc, int tag, int n = 0)
    {
        CTreeNode* root = doc.GetPageTree()->GetRoot();
        for (CTreeNode* node = root; node; node = CPageTree::NextInOrder(node, root))
            if (node->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    // The files of a folder, by name.
    std::set<std::string> Files(const std::string& dir) const
    {
        // A set makes the comparison independent of the order in which the directory is read.
        // Subfolders are listed too.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Declared before the application object, so the folder is destroyed after it.
    CTestFolder folder;
    CRazoruApp app;
};

TEST_F(AppletFiles, AWordWheelSavedIntoAnEmptyFolderTakesItsThreeFilesWithoutAsking)
{
    CPromptScript prompts; // nothing may be asked
    auto doc = Open("<applet code=\"VivadovWordWheel.class\" codebase=\"classes\" width=100 height=50></applet>");
    const std::string page = Save(*doc, folder / "other/page.htm");
    // The exact set also proves that no class file of another component came along. The page names
    // only the first of the three.
    EXPECT_EQ(Files("other"), (std::set<std::string>{"page.htm", "VivadovWordWheel.class", "VivadovUtils.class",
                                                     "VivadovWheelItem.class"}));
    EXPECT_EQ(ReadTestFile(folder / "other/VivadovWheelItem.class"), "class VivadovWheelItem.class");
    EXPECT_TRUE(CRazoruApp::IsSameFile(Applets("VivadovUtils.class"), folder / "other/VivadovUtils.class"))
        << "a copy keeps the time of its source";
    // The code base names the folder the class files went to: the page's.
    EXPECT_NE(page.find("codebase=\"./\""), std::string::npos) << page;
}

TEST_F(AppletFiles, ASecondSaveAsksOnceAndNoKeepsTheFilesAndTheCodeBase)
{
    // Two applets in one page, so that one answer has to serve both.
    const std::string body = "<applet code=\"VivadovClock.class\" codebase=\"classes\"></applet>"
                             "<applet code=\"VivadovWordWheel.class\" codebase=\"classes\"></applet>";
    {
        // This script ends with the block, so the prompts of the first save cannot be counted with
        // those of the second.
        CPromptScript prompts;
        auto first = Open(body);
        Save(*first, folder / "other/page.htm");
    }
    // A newer version in the applet folder does not replace the copies.
    WriteTestFile(Applets("VivadovClock.class"), "newer clock");
    CPromptScript prompts;
    // The clock is the first applet of the page and its file now differs from the copy, so the
    // question names that file.
    prompts.Expect("Overwrite [" + (folder / "other/VivadovClock.class") + "] with current version", IDNO);
    auto second = Open(body);
    const std::string page = Save(*second, folder / "other/page.htm");
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].caption, "Duplicate component files");
    EXPECT_EQ(prompts.Shown()[0].defaultAnswer, IDNO) << "Enter keeps the file there";
    EXPECT_EQ(ReadTestFile(folder / "other/VivadovClock.class"), "class VivadovClock.class");
    // With No, the code base goes on naming the folder it was read with, written from the new
    // place: from "other" that is "../site/classes".
    EXPECT_NE(page.find("codebase=\"../site/classes\""), std::string::npos) << page;
    // In memory the same code base is an absolute path without a scheme.
    EXPECT_EQ(StripQuotes(dynamic_cast<CAppletElement*>(Nth(*second, TAG_APPLET))->m_strCodeBase),
              folder / "site/classes");
    EXPECT_EQ(app.m_nDuplicateFiles, 0) << "the answer lasts one save";
}

TEST_F(AppletFiles, AnAbsoluteCodeOrArchiveIsWrittenRelativeToThePage)
{
    CPromptScript prompts;
    auto doc = Open("<applet code=\"" + (folder / "site/classes/A.class") + "\" archive=\"file://" +
                    (folder / "site/lib/a b.jar") +
                    "\"></applet><applet code=\"B.class\" archive=\"b.jar\"></applet>");
    std::string page = Save(*doc, folder / "site/page.htm");
    // The blank in the archive name is written as %20, and ARCHIVE comes before CODE whatever
    // their order in the source.
    EXPECT_NE(page.find("<applet archive=\"lib/a%20b.jar\" code=\"classes/A.class\">"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<applet archive=\"b.jar\" code=\"B.class\">"), std::string::npos)
        << "relative ones as read";
    // The same document saved to a sibling folder: the path to A.class now climbs one level and
    // goes down into "site".
    page = Save(*doc, folder / "other/page.htm");
    EXPECT_NE(page.find("code=\"../site/classes/A.class\""), std::string::npos) << page;
}

TEST_F(AppletFiles, AnAutosaveNeverAsksCopiesIntoTheRunsFolderAndEmptiesTheCodeBase)
{
    // An older copy with different content would raise the question on an ordinary save; here it
    // must be replaced silently.
    WriteTestFile(folder / "run/VivadovClock.class", "an older copy");
    CPromptScript prompts; // nothing may be asked
    auto doc = Open("<applet code=\"VivadovClock.class\" codebase=\"classes\" width=10 height=10></applet>");
    const std::string copy = Save(*doc, folder / "run/page copy.htm", true);
    EXPECT_EQ(ReadTestFile(folder / "run/VivadovClock.class"), "class VivadovClock.class");
    EXPECT_TRUE(fs::exists(folder / "run/VivadovUtils.class"));
    // The copy lies beside its class files, so it needs no CODEBASE at all.
    EXPECT_EQ(copy.find("codebase"), std::string::npos) << copy;
    // The page itself keeps its code base.
    EXPECT_EQ(StripQuotes(dynamic_cast<CAppletElement*>(Nth(*doc, TAG_APPLET))->m_strCodeBase),
              folder / "site/classes");
    // The page's own folder gains nothing from an autosave; "img" comes from the fixture.
    EXPECT_TRUE(Files("site") == (std::set<std::string>{"page.htm", "img"}));
}

TEST_F(AppletFiles, PageTextCannotSteerACopy)
{
    CPromptScript prompts; // a missing class file is not reported either
    // Five attempts: a path climbing out of the applet folder, the full path of a real class file,
    // a real name behind a subfolder, a name that does not exist, and a real component whose
    // picture parameters climb or name no file. Only the last applet's class files may be copied.
    auto doc = Open("<applet code=\"../x.class\" codebase=\"c\"></applet>"
                    "<applet code=\"" + Applets("VivadovClock.class") + "\"></applet>"
                    "<applet code=\"sub/VivadovClock.class\"></applet>"
                    "<applet code=\"Missing.class\" codebase=\"c\"></applet>"
                    "<applet code=\"VivadovAnimate.class\"><param name=image1 value=\"../../etc/passwd\">"
                    "<param name=image2 value=\"img/..\"></applet>");
    const std::string page = Save(*doc, folder / "other/page.htm");
    // Neither x.class, the clock nor anything named by the picture parameters has arrived.
    EXPECT_EQ(Files("other"), (std::set<std::string>{"page.htm", "VivadovAnimate.class", "VivadovUtils.class"}));
    EXPECT_NE(page.find("codebase=\"../site/c\""), std::string::npos) << "kept where nothing was copied: " << page;
}

TEST_F(AppletFiles, AnAnimationPictureIsHeldAbsoluteAndTakenAlongOnASaveElsewhere)
{
    auto doc = Open("<applet code=\"VivadovAnimate.class\"><param name=image1 value=\"img/pic.gif\">"
                    "<param name=Image1 value=\"img/pic.gif\"><param value=\"img/pic.gif\" name=image2></applet>"
                    "<object><param name=image1 value=\"img/pic.gif\"></object>");
    // Counts PARAM elements through the whole page, so 0 to 2 belong to the applet and 3 to the
    // OBJECT.
    auto value = [&](int n) { return static_cast<std::string>(dynamic_cast<CParamElement*>(Nth(*doc, TAG_PARAM, n))->m_strValue); };
    EXPECT_EQ(value(0), folder / "site/img/pic.gif");
    EXPECT_EQ(value(1), "img/pic.gif") << "Image1 names no component file";
    EXPECT_EQ(value(2), "img/pic.gif") << "VALUE before NAME is held as read";
    EXPECT_EQ(value(3), "img/pic.gif") << "an OBJECT's parameter is held as read";

    // The source view shows the file's address.
    CSource source(doc.get(), nullptr);
    // Output is collected between BeginOutput and EndOutput, and the text is complete only after
    // the latter succeeds.
    source.BeginOutput(false);
    int indent = -1, newLine = 0;
    doc->GetPageTree()->WriteSubtreeHtml(nullptr, source, doc->GetPageTree()->GetRoot(), 0, &indent, &newLine);
    std::string text;
    ASSERT_TRUE(source.EndOutput(text));
    EXPECT_NE(text.find("value=\"file://" + folder / "site/img/pic.gif\""), std::string::npos) << text;

    {
        CPromptScript prompts;
        // This save must come before the one elsewhere, which changes the held path to the copied
        // picture.
        const std::string inPlace = Save(*doc, folder / "site/page.htm");
        EXPECT_NE(inPlace.find("name=\"image1\" value=\"img/pic.gif\""), std::string::npos)
            << "a file the page reaches stays: " << inPlace;
    }
    CPromptScript prompts;
    const std::string page = Save(*doc, folder / "other/page.htm");
    EXPECT_EQ(ReadTestFile(folder / "other/pic.gif"), "GIF89a");
    EXPECT_NE(page.find("<param name=\"image1\" value=\"pic.gif\">"), std::string::npos) << page;
    // The differently cased parameter is not known as a file, so its text is left alone although
    // it no longer fits the new folder.
    EXPECT_NE(page.find("<param name=\"Image1\" value=\"img/pic.gif\">"), std::string::npos) << page;
    // The document now refers to the copy beside the saved page: "site/img/pic.gif" has become
    // "other/pic.gif".
    EXPECT_EQ(value(0), folder / "other/pic.gif");
}

TEST_F(AppletFiles, ACopyThatFailsIsReportedOnceAndThePageIsWritten)
{
    // The disk is full for the class files (their stand-ins start "class ").
    SaveWriteFunction() = [](int fd, const void* data, size_t size) -> ssize_t {
        // The size is tested first so that memcmp does not read past a shorter block.
        if (size >= 6 && std::memcmp(data, "class ", 6) == 0) {
            // Fails as write() does on a full disk: errno set and -1 returned. Other data goes to
            // the real call, which is why the page itself can be saved.
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
    CPromptScript prompts;
    prompts.Expect("could not be copied", IDOK);
    auto doc = Open("<applet code=\"VivadovClock.class\"></applet><applet code=\"VivadovWordWheel.class\"></applet>");
    const std::string page = Save(*doc, folder / "other/page.htm");
    // The hook is taken out before the checks, since a failing ASSERT leaves the test at once and
    // would pass the broken write on to later tests.
    SaveWriteFunction() = {};
    EXPECT_NE(page.find("<applet"), std::string::npos) << "the page is written";
    // Two applets and several failed files give one message, which lists them together.
    ASSERT_EQ(prompts.Shown().size(), 1u);
    for (const char* name : {"VivadovClock.class", "VivadovUtils.class", "VivadovWordWheel.class"})
        EXPECT_NE(prompts.Shown()[0].text.find(folder / ("other/" + std::string(name))), std::string::npos) << name;
    // A failed copy leaves no empty or partial class file behind.
    EXPECT_EQ(Files("other"), (std::set<std::string>{"page.htm"}));
}

// Answers the overwrite question from a script.
class CScriptedQuestion : public IOverwriteQuestion {
public:
    OverwriteAnswer AskOverwrite(const std::string& destination) override
    {
        asked.push_back(destination);
        return answer;
    }
    // Changed by the test before each step; it counts only if the question is really asked.
    OverwriteAnswer answer = OVERWRITE_NO;
    // Grows by one for each question, so its size tells whether a call asked.
    std::vector<std::string> asked;
};

TEST_F(AppletFiles, ConfirmOverwriteAsksOncePerDestinationInARun)
{
    CScriptedQuestion question;
    // The earlier question object is kept to be put back, because this one is local and must not
    // stay registered after the test.
    IOverwriteQuestion* previous = SetOverwriteQuestion(&question);
    const std::string a = folder / "site/a", b = folder / "other/b", c = folder / "other/c", d = folder / "other/d";
    WriteTestFile(a, "new");
    WriteTestFile(b, "old b");
    WriteTestFile(c, "old c");
    // The asked field is the total so far, not the number for one step.
    struct Step {
        const char* why;
        std::string destination;
        OverwriteAnswer answer;
        CopyOutcome outcome;
        size_t asked;
        const char* content;
    } steps[] = {
        {"a missing file is copied without a question", d, OVERWRITE_NO, CopyOutcome::Copied, 0, "new"},
        {"an identical file is left alone", d, OVERWRITE_NO, CopyOutcome::Skipped, 0, "new"},
        {"No leaves a different file", b, OVERWRITE_NO, CopyOutcome::Skipped, 1, "old b"},
        {"the same destination is not asked again", b, OVERWRITE_YES, CopyOutcome::Skipped, 1, "old b"},
        {"Yes to All replaces", c, OVERWRITE_YES_TO_ALL, CopyOutcome::Copied, 2, "new"},
    };
    // The order matters. The second step finds d identical because the first copied it, and the
    // fourth stays silent because the third already asked about b: its Yes is never fetched, the
    // total stays 1 and "old b" remains.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        question.answer = s.answer;
        EXPECT_EQ(CRazoruApp::ConfirmOverwrite(a, s.destination), s.outcome);
        EXPECT_EQ(question.asked.size(), s.asked);
        EXPECT_EQ(ReadTestFile(s.destination), s.content);
    }
    // Yes to All is remembered in the application, beyond the call that asked.
    EXPECT_EQ(app.m_bOverwriteAll, 1);
    SetOverwriteQuestion(previous);

    // Until a dialog is set, a Yes/No message box asks.
    const std::string e = folder / "other/e";
    WriteTestFile(e, "old e");
    CPromptScript prompts;
    prompts.Expect("already exists", IDNO);
    // Clears the Yes to All left by the steps above, which would otherwise replace the file
    // without a message box.
    app.m_bOverwriteAll = 0;
    EXPECT_EQ(CRazoruApp::ConfirmOverwrite(a, e), CopyOutcome::Skipped);
    EXPECT_EQ(ReadTestFile(e), "old e");
}

TEST(ComponentApplets, ClassFilesAndFileParameters)
{
    // The class name is matched without regard to case or surrounding quotes, and 0 accepts a
    // match with any component.
    EXPECT_TRUE(CRazoruApp::IsComponentApplet("\"vivadovclock.CLASS\"", 0));
    EXPECT_TRUE(CRazoruApp::IsComponentApplet("VivadovAudio.class", IDS_COMPONENT_AUDIO));
    // With an id given, only that component counts, even though the class belongs to another one.
    EXPECT_FALSE(CRazoruApp::IsComponentApplet("VivadovAudio.class", IDS_COMPONENT_CLOCK));
    EXPECT_FALSE(CRazoruApp::IsComponentApplet("RudClock", 0)) << "the name after the bar is no class file";
    EXPECT_FALSE(CRazoruApp::IsComponentApplet("VivadovClock.class", 61560)) << "an entry without a bar";
    // Unlike class names, parameter names are matched by case: "image7" is a file, "Image1" is
    // not. The same name also depends on the class, as "greeting" does for the audio and animation
    // applets.
    struct Case {
        const char* code;
        const char* name;
        bool file;
    } cases[] = {
        {"VivadovAnimate.class", "image7", true},   {"VivadovAnimate.class", "Image1", false},
        {"VivadovAnimate.class", "greeting", false}, {"VivadovAudio.class", "\"greeting\"", true},
        {"VivadovAudio.class", "looping", true},    {"VivadovAudio.class", "imageA", true},
        {"VivadovClock.class", "image1", false},    {"", "image1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRazoruApp::IsComponentFileParam(c.code, c.name), c.file) << c.code << " " << c.name;
    EXPECT_EQ(ComponentAppletLabel("VivadovWordWheel.class"), "Word Wheel");
    EXPECT_EQ(ComponentAppletLabel("VivadovAudio.class"), "Audio Player");
    // A class that is no component gets an empty label.
    EXPECT_EQ(ComponentAppletLabel("Other.class"), "");
}

} // namespace
