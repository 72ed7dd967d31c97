// A page's web picture: layout never waits for it, the placeholder shows
// until it arrives from a server on 127.0.0.1, and then the page is laid
// out again with the picture's own size.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "../../tools/PageRoundTrip.h"
#include "../../util/LoopbackHttpServer.h"
#include "../../util/TempFolder.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"
#include "view/InputView.h"
#include "PumpEvents.h"

using namespace std::chrono_literals;

namespace {

// Loads a page with one IMG into a view without a window and follows the picture's fetch through
// the view's m_needsLayout flag. LoadAndLayOut parses the page, attaches the view and lays it out
// once, which starts the fetch. The tests then pump events until the arrival raises the flag, or
// until a time limit shows that nothing arrived. A second LayOut picks up the new size.
class WebPictureTest : public ::testing::Test {
protected:
    WebPictureTest()
    {
        InstallPictureServices(app);
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
        app.m_strLocalCopyFolder = folder.Path();
    }

    // A page holding one IMG whose SRC is url, laid out.
    void LoadAndLayOut(const std::string& url)
    {
        doc = MakeEmptyPage();
        doc->SetLocalPath("/nowhere/page.html");
        std::string page = "<HTML><BODY><P><IMG SRC=\"";
        page += url;
        page += "\"></P></BODY></HTML>";
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(ReadPageBytes(*doc, page));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(doc->GetPageTree()->FindDescendantByTag(TAG_HTML, doc->GetPageTree()->GetRoot()));
        LayOut();
    }
    void LayOut()
    {
        // The bitmap only provides a device context to measure with; the page is laid out for the
        // 400 by 300 passed below, not for 16 by 16.
        wxBitmap scratch(16, 16, 24);
        wxMemoryDC mem(scratch);
        CWxDeviceContext dc(mem);
        view.LayoutPage(dc, CSize(400, 300), 0, 0);
    }
    CImageElement* Image() const
    {
        CTreeNode* n = doc->GetPageTree()->FindDescendantByTag(TAG_IMG, doc->GetPageTree()->GetRoot());
        return n ? dynamic_cast<CImageElement*>(n->GetElement()) : nullptr;
    }

    TempFolder folder;
    CRazoruApp app;
    CInputView view;
    // Declared last and so destroyed first, while the view and the app still exist.
    std::unique_ptr<CRazoruDoc> doc;
};

TEST_F(WebPictureTest, LayoutShowsThePlaceholderUntilThePictureArrives)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::string picturePath = VIVADOV_FIXTURES;
    picturePath += "/render/picture.png";
    const std::string png = TempFolder::Read(picturePath);
    LoopbackHttpServer server([released, png](const std::string&) {
        // Holds the answer back until the test sets the promise, so the placeholder checks cannot
        // race with the arrival. The five seconds keep a failed test from hanging the server.
        released.wait_for(5s);
        return LoopbackHttpServer::Response{200, png};
    });
    LoadAndLayOut(server.Url("/picture.png"));
    CImageElement* image = Image();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsFetchingPicture()) << "layout went on while the server waits";
    EXPECT_EQ(image->GetLineRect(&view, 0, false).Size(), CSize(22, 22)) << "the framed placeholder";
    // Cleared by the first layout, so the flag seen later can only come from the picture.
    EXPECT_FALSE(view.m_pass.m_needsLayout);

    release.set_value();
    ASSERT_TRUE(PumpUntil([&] { return view.m_pass.m_needsLayout; })) << "the arrival asks for a new layout";
    EXPECT_FALSE(image->IsFetchingPicture());
    ASSERT_NE(image->GetPicture(), nullptr);
    // The arrival only raises the flag; the line keeps its old size until the page is laid out
    // again.
    LayOut();
    EXPECT_EQ(image->GetLineRect(&view, 0, false).Size(), CSize(40, 30));
}

TEST_F(WebPictureTest, APageClosedWhileItsPictureIsOnTheWayIsNotReached)
{
    LoopbackHttpServer silent(nullptr);
    LoadAndLayOut(silent.Url("/never.png"));
    ASSERT_NE(Image(), nullptr);
    EXPECT_TRUE(Image()->IsFetchingPicture());
    // The view lets go of the document before the document is freed.
    view.SetDocument(nullptr);
    doc.reset(); // the element goes, and its fetch with it
    // Cleared by hand so that a late arrival would be noticed below, where running out the 300 ms
    // is the expected result.
    view.m_pass.m_needsLayout = false;
    EXPECT_FALSE(PumpUntil([&] { return view.m_pass.m_needsLayout; }, 300ms));
}

} // namespace
