// A LINK to a style sheet on the web: reading the page never waits for it,
// and when it arrives from a server on 127.0.0.1 its rules are read and the
// page is laid out again.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "../../tools/PageRoundTrip.h"
#include "../../util/LoopbackHttpServer.h"
#include "../../util/TempFolder.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"
#include "view/InputView.h"
#include "PumpEvents.h"

using namespace std::chrono_literals;

namespace {

// Follows a linked sheet from the request to its arrival, or to the closing of its page. The
// constructor sets up the application before a test calls Read, which parses the page first and
// only then attaches the view. Both tests watch the view's m_needsLayout for a sheet's arrival and
// clear it before they pump events.
class HeadLinkWebSheetTest : public ::testing::Test {
protected:
    HeadLinkWebSheetTest()
    {
        InstallPictureServices(app);
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
        app.m_strLocalCopyFolder = folder.Path();
    }
    void Read(const std::string& url)
    {
        doc = MakeEmptyPage();
        doc->SetLocalPath("/nowhere/page.html");
        ASSERT_TRUE(ReadPageBytes(*doc, "<HTML><HEAD><LINK REL=stylesheet HREF=\"" + url +
                                            "\"></HEAD><BODY><P>x</P></BODY></HTML>"));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(doc->GetPageTree()->FindDescendantByTag(TAG_HTML, doc->GetPageTree()->GetRoot()));
    }
    // Searches the tree on each call, so Read must have set doc; null when there is no LINK or its
    // element is of another class.
    CLinkElement* Link() const
    {
        CTreeNode* n = doc->GetPageTree()->FindDescendantByTag(TAG_LINK, doc->GetPageTree()->GetRoot());
        return n ? dynamic_cast<CLinkElement*>(n->GetElement()) : nullptr;
    }

    // Members are destroyed in reverse order, so the document goes first, while the view, the
    // application and the folder still exist.
    TempFolder folder;
    CRazoruApp app;
    CInputView view;
    std::unique_ptr<CRazoruDoc> doc;
};

TEST_F(HeadLinkWebSheetTest, TheSheetIsReadWhenItArrives)
{
    std::promise<void> release;
    // A shared_future can be copied into the handler, which a plain future cannot.
    std::shared_future<void> released = release.get_future().share();
    LoopbackHttpServer server([released](const std::string&) {
        // The limit lets the handler return even when a failed assertion ends the test before the
        // promise is set.
        released.wait_for(5s);
        return LoopbackHttpServer::Response{200, "p { color: red }"};
    });
    Read(server.Url("/site.css"));
    CLinkElement* link = Link();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsFetchingSheet()) << "the read went on while the server waits";
    EXPECT_TRUE(link->GetText().empty());
    // Cleared here so that the wait below ends on a request made after this point, not on one left
    // from opening the page.
    view.m_pass.m_needsLayout = false;

    release.set_value();
    ASSERT_TRUE(PumpUntil([&] { return view.m_pass.m_needsLayout; })) << "the arrival asks for a new layout";
    EXPECT_FALSE(link->IsFetchingSheet());
    EXPECT_EQ(link->GetText(), "p { color: red }");
    EXPECT_EQ(link->m_styleRules.size(), 1u);
    EXPECT_EQ(link->m_nRemoteSheet, 1);
}

TEST_F(HeadLinkWebSheetTest, APageClosedWhileItsSheetIsOnTheWayIsNotReached)
{
    LoopbackHttpServer silent(nullptr);
    Read(silent.Url("/never.css"));
    ASSERT_NE(Link(), nullptr);
    EXPECT_TRUE(Link()->IsFetchingSheet());
    // The view lets go of the document before it is destroyed.
    view.SetDocument(nullptr);
    doc.reset();
    view.m_pass.m_needsLayout = false;
    // Success means the wait runs out with the flag still down.
    EXPECT_FALSE(PumpUntil([&] { return view.m_pass.m_needsLayout; }, 300ms));
}

} // namespace
