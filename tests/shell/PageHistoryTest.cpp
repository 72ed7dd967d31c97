// The page history of Back and Next: recording, removing, walking, and
// when the commands may run.
#include <gtest/gtest.h>

#include <array>

#include "model/RazoruDoc.h"
#include "shell/PageHistory.h"
#include "shell/RazoruApp.h"
#include "view/InputView.h"

TEST(PageHistory, RecordsRemovesAndWalks)
{
    std::array<CRazoruDoc, 3> docs;
    CPageHistory history;
    EXPECT_EQ(history.Add(&docs[0]), 1);
    EXPECT_EQ(history.Add(&docs[1]), 2);
    EXPECT_EQ(history.Add(&docs[0]), 0); // already recorded: its index
    EXPECT_EQ(history.Add(&docs[2]), 3);
    EXPECT_EQ(history.Neighbour(&docs[1], false), &docs[0]);
    EXPECT_EQ(history.Neighbour(&docs[1], true), &docs[2]);
    EXPECT_EQ(history.Neighbour(&docs[0], false), nullptr);
    EXPECT_EQ(history.Neighbour(&docs[2], true), nullptr);
    history.Remove(&docs[1]);
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(history.Find(&docs[1]), -1);
    EXPECT_EQ(history.Neighbour(&docs[0], true), &docs[2]);
}

// With 29 documents recorded a further one takes the uncounted last slot.
TEST(PageHistory, HoldsTwentyNineCountedDocuments)
{
    std::array<CRazoruDoc, 31> docs;
    CPageHistory history;
    for (int i = 0; i < 29; ++i)
        history.Add(&docs[i]);
    EXPECT_EQ(history.Add(&docs[29]), 29);
    EXPECT_EQ(history.Count(), 29);
    EXPECT_EQ(history.Find(&docs[29]), -1);
    EXPECT_EQ(history.Add(&docs[30]), 29);
    EXPECT_EQ(history.Neighbour(&docs[28], true), nullptr);
}

// Back and Next run for a page view in page mode that has a document that
// way; the application's walk gives the document its own path again.
TEST(PageHistory, BackAndNext)
{
    CRazoruApp app;
    CRazoruDoc first;
    CRazoruDoc second;
    first.SetPathName("/tmp/café.htm");
    second.SetPathName("/tmp/日本語.htm");
    second.SetRemoteAddress("http://example.com/x.htm");
    CInputView view;
    app.AddToHistory(&first);
    app.AddToHistory(&second);
    EXPECT_TRUE(app.m_history.CanStep(second, &view, false));
    EXPECT_FALSE(app.m_history.CanStep(second, &view, true));
    EXPECT_TRUE(app.m_history.CanStep(first, &view, true));
    EXPECT_FALSE(app.m_history.CanStep(first, &view, false));
    view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_SOURCE;
    EXPECT_FALSE(app.m_history.CanStep(second, &view, false));
    view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_PAGE;
    view.Pane().State().m_bFramePane = true;
    EXPECT_FALSE(app.m_history.CanStep(second, &view, false));
    view.Pane().State().m_bFramePane = false;
    // A preview's browser goes its own way.
    CRazoruDoc preview;
    preview.m_bPreviewDocument = true;
    EXPECT_FALSE(app.m_history.CanStep(preview, &view, false));
    view.OnBrowserCommandStateChange(2, true);
    EXPECT_TRUE(app.m_history.CanStep(preview, &view, false));

    EXPECT_EQ(app.NavigateHistory(&first, true), &second);
    std::string address;
    second.GetPagePath(address, false);
    EXPECT_TRUE(address.empty());
    std::string local;
    second.GetPagePath(local, true);
    EXPECT_EQ(local, "/tmp/日本語.htm");
    EXPECT_EQ(app.NavigateHistory(&second, true), nullptr);
}
