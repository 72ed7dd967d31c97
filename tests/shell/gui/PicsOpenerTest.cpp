// The application's picture services over the real picture library: shared
// pictures of the fixture files, the placeholder from the data folder, and
// a web picture fetched on a worker that comes back through CallAfter.
#include <gtest/gtest.h>

#include <wx/app.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "../../util/LoopbackHttpServer.h"
#include "../../util/TempFolder.h"
#include "platform/ScriptedPrompts.h"
#include "platform/gui/Pics.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"
#include "../../view/gui/PumpEvents.h"

using namespace std::chrono_literals;

namespace {

// Ends in a slash so that a bare file name can be appended. Each test makes its own CRazoruApp and
// calls InstallPictureServices before it opens a picture, so the picture cache starts empty every
// time.
const std::string kPictures = std::string(VIVADOV_FIXTURES) + "/pictures/";

} // namespace

TEST(PicsOpener, FixturePicturesAreSharedAndClosedAfterTheLastRelease)
{
    CRazoruApp app;
    InstallPictureServices(app);
    for (const char* name : {"corner.bmp", "corner.gif", "corner.jpg", "corner.pcx", "corner.png",
                             "corner.tga", "corner.tif"}) {
        const std::string path = kPictures + name;
        CPicture* first = app.OpenPicture(path);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_NE(dynamic_cast<CPics*>(first), nullptr) << name;
        EXPECT_EQ(first->GetWidth(), 7) << name;
        EXPECT_EQ(first->GetHeight(), 5) << name;
        // The second open returns the same object and counts as a second user, so two releases are
        // needed: the users go from 1 to 2, back to 1 and then to 0.
        EXPECT_EQ(app.OpenPicture(path), first) << name;
        app.ReleasePicture(first);
        EXPECT_NE(app.GetPictureCache()->FindEntry(path), nullptr) << name << ": one user left";
        app.ReleasePicture(first);
        // The cache is asked by path because the pointer must not be used after the last release.
        EXPECT_EQ(app.GetPictureCache()->FindEntry(path), nullptr) << name << ": closed";
    }
    EXPECT_EQ(app.GetPictureCache()->GetCount(), 0);
    // A file that cannot be read gives null and leaves no entry in the cache, so there is nothing
    // to release.
    EXPECT_EQ(app.OpenPicture(kPictures + "corrupt.gif"), nullptr);
    EXPECT_EQ(app.GetPictureCache()->GetCount(), 0);
}

TEST(PicsOpener, MissingPicturesShowThePlaceholderFromTheDataFolder)
{
    CRazoruApp app;
    InstallPictureServices(app);
    // The data folder is set, with its closing slash, before InitSettings, after which the
    // placeholder must be there.
    app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
    app.m_strProgramFolder += '/';
    app.InitSettings();
    ASSERT_NE(app.m_pPlaceholderPicture, nullptr);
    EXPECT_GT(app.m_pPlaceholderPicture->GetWidth(), 0);
    CPicture* missing = app.OpenPicture(kPictures + "nothere.gif");
    EXPECT_EQ(missing, nullptr);
    // OpenPicture reports the missing file as null; the placeholder is put in only when a picture
    // to draw is asked for.
    EXPECT_EQ(app.PictureToDraw(missing), app.m_pPlaceholderPicture);
}

TEST(PicsOpener, WebPictureArrivesThroughTheEventQueue)
{
    std::promise<void> release;
    // A shared future can be copied into the server's handler, which holds back the answer until
    // the test sets the promise.
    std::shared_future<void> released = release.get_future().share();
    const std::string png = TempFolder::Read(kPictures + "corner.png");
    LoopbackHttpServer server([released, png](const std::string&) {
        // The limit of 5 seconds lets the handler finish even if the test stops before it sets the
        // promise.
        released.wait_for(5s);
        return LoopbackHttpServer::Response{200, png};
    });
    TempFolder folder;
    CRazoruApp app;
    InstallPictureServices(app);
    bool arrived = false;
    CPicture* picture = nullptr;
    const int fetch = app.FetchRemotePicture(server.Url("/corner.png"), folder.Path(),
                                             [&](CPicture* p, const std::string&) {
                                                 arrived = true;
                                                 picture = p;
                                             });
    ASSERT_NE(fetch, 0);
    // The answer is still held back here, so a fetch that waited for it could not have returned
    // this quickly.
    EXPECT_FALSE(arrived) << "the call does not wait for the server";
    release.set_value();
    // The callback runs while events are being handled, so the test has to pump them; merely
    // waiting would never set the flag.
    ASSERT_TRUE(PumpUntil([&] { return arrived; }));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 7);
    // The picture handed to the callback counts as in use, and the receiver has to release it
    // before the cache is empty again.
    app.ReleasePicture(picture);
    EXPECT_EQ(app.GetPictureCache()->GetCount(), 0);

    // A cancelled fetch never reports, even with its answer on the way.
    LoopbackHttpServer silent(nullptr);
    bool late = false;
    const int slow = app.FetchRemotePicture(silent.Url("/slow.png"), folder.Path(),
                                            [&](CPicture*, const std::string&) { late = true; });
    app.CancelPictureFetch(slow);
    // Here the wait is meant to run out: events are pumped for the full 300 ms and the callback
    // must stay silent.
    EXPECT_FALSE(PumpUntil([&] { return late; }, 300ms));
}

TEST(PicsOpener, SavingIntoAMissingFolderAsksFirst)
{
    CRazoruApp app;
    InstallPictureServices(app);
    TempFolder folder;
    CPicture* picture = app.OpenPicture(kPictures + "corner.png");
    ASSERT_NE(picture, nullptr);
    // Two folder levels are missing, new and new/deeper, so Yes has to create both.
    const std::string target = folder.File("new/deeper/copy.gif");
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);

    // The text must match the program's message as it stands. The shorter text used for the second
    // question shows that its beginning is enough.
    prompts.Expect("The directory doe not exist. Do you want to create it?", IDNO);
    EXPECT_EQ(app.SavePictureAs(target, picture), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("new"))) << "No makes no folder";

    prompts.Expect("The directory doe not exist", IDYES);
    EXPECT_EQ(app.SavePictureAs(target, picture), 1);
    EXPECT_EQ(app.SavePictureAs(folder.File("plain.bmp"), picture), 1) << "an existing folder asks nothing";
    EXPECT_EQ(prompts.Check(), "");
    // Without a picture the result is 0, the same as after a refused folder.
    EXPECT_EQ(app.SavePictureAs(target, nullptr), 0);

    // Opening the copy shows that a readable picture was written, beyond the 1 that was returned.
    CPicture* saved = app.OpenPicture(target);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetWidth(), 7);
    app.ReleasePicture(saved);
    app.ReleasePicture(picture);
}
