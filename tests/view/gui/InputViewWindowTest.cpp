// The view's window painting into its off-screen bitmap: partial repaints
// line up with a full one, a selection comes and goes without a trace,
// repaint requests gather into one paint.
#include "ViewWindowFixture.h"

namespace {

// Checks what the window leaves in its off-screen bitmap by comparing snapshots and single pixels.
// The usual path is to lay a run out, paint the whole bitmap with PaintOffscreen, change some
// state, and let PaintDamage repaint only the area gathered since. A snapshot taken before the
// change is then the reference, often byte for byte. The constructor swaps the view's element
// drawing for DrawBodyRuns; a test that needs the page's own drawing walk sets that pointer back
// to null.
class InputViewWindowTest : public ViewWindowTest {
protected:
    InputViewWindowTest() { view.m_screen.m_pDrawElements = &PaintPageTest::DrawBodyRuns; }
    // Spoils the bitmap so that only what is repainted afterwards is right.
    void Scribble()
    {
        wxBitmap bitmap = window->GetOffscreenBitmap();
        wxMemoryDC mem(bitmap);
        mem.SetBackground(*wxGREEN_BRUSH);
        mem.Clear();
    }
    // Lays the run out with the window's own fonts.
    void LayOutWithWindowFonts(CElement& run)
    {
        // Nothing is drawn here; the bitmap only gives the device context something to measure
        // text on, so its size does not matter.
        wxBitmap scratch(10, 10, 24);
        wxMemoryDC mem(scratch);
        CWxDeviceContext dc(mem);
        LayOut(dc, run, 280);
        // Laid out here: a resize of the window must not lay it out anew.
        view.m_pass.m_needsLayout = false;
    }

    // A laid-out page whose last line ends at bottom.
    void SetPageBottom(int bottom)
    {
        // The height goes straight into the line table, so no content is needed, and
        // UpdateScrollSizes then has the window take it up.
        view.m_lineTable.m_pageBottom = bottom;
        view.m_lineTable.m_drawnBounds = CRect(10, 10, 200, bottom);
        window->UpdateScrollSizes();
    }
};

} // namespace

TEST_F(InputViewWindowTest, OffscreenBitmapIsTheClientPlusThirty)
{
    // The second size differs by one pixel in height and the third is smaller both ways, so a
    // bitmap that only grows, or is rounded up, fails.
    for (wxSize size : {wxSize(300, 200), wxSize(300, 201), wxSize(250, 180)}) {
        window->SetSize(0, 0, size.x, size.y);
        window->PaintOffscreen();
        const wxSize client = window->GetClientSize();
        EXPECT_EQ(window->GetOffscreenBitmap().GetWidth(), client.x + 30);
        EXPECT_EQ(window->GetOffscreenBitmap().GetHeight(), client.y + 30) << "follows a resize";
    }
}

TEST_F(InputViewWindowTest, PartialRepaintsEqualAFullRepaint)
{
    SetBodyPicture(RgbaPicture::Marked(16, 16, RGB(0, 0, 255), RGB(255, 0, 0)));
    AddRun("tiles under text");
    LayOutWithWindowFonts(*view.FindBodyElement()->GetTreeNode()->GetFirstChild()->GetElement());
    window->PaintOffscreen();
    const wxImage full = Snapshot();
    // 32 is 2 x 16 and 48 is 3 x 16, so this pixel is a tile's marked corner, and the one right of
    // it is plain blue.
    EXPECT_EQ(Pixel(full, 32, 48), RGB(255, 0, 0)) << "a tile starts on the page's 16-pixel grid";
    EXPECT_EQ(Pixel(full, 33, 48), RGB(0, 0, 255));

    // With the old pixels gone, a spot that none of the three repaints covers stays green and
    // fails the comparison.
    Scribble();
    const wxSize client = window->GetClientSize();
    // Two areas whose corners are off the tile grid.
    window->RequestRepaint(CRect(0, 0, 37, client.y));
    // Painted before the next request, because waiting requests merge into one rectangle and the
    // three areas would become a single full repaint.
    window->PaintDamage();
    window->RequestRepaint(CRect(37, 0, client.x, 23));
    window->PaintDamage();
    window->RequestRepaint(CRect(37, 23, client.x, client.y));
    window->PaintDamage();
    const wxImage parts = Snapshot();
    // Only the client area is compared: the bitmap is 30 pixels larger each way, and that margin
    // was scribbled over but not asked to be repainted.
    EXPECT_TRUE(SameBytes(full.GetSubImage(wxRect(0, 0, client.x, client.y)),
                          parts.GetSubImage(wxRect(0, 0, client.x, client.y))))
        << "tiles line up across separate repaints";
}

TEST_F(InputViewWindowTest, RepaintRequestsGatherIntoOnePaint)
{
    window->PaintOffscreen();
    // Read after the full paint, so the count covers only what the requests below cause.
    const int before = window->GetPaintCount();
    window->RequestRepaint(CRect(10, 10, 20, 20));
    window->RequestRepaint(CRect(50, 40, 60, 45));
    window->RequestRepaint(CRect(-50, -50, -10, -10)); // off the window: ignored
    // The damage is the bounding box of the requests: left and top are the smallest, 10 and 10,
    // right and bottom the largest, 60 and 45. The space between the two areas is painted too.
    EXPECT_EQ(window->GetDamage(), CRect(10, 10, 60, 45));
    EXPECT_EQ(window->PaintDamage(), CRect(10, 10, 60, 45));
    EXPECT_EQ(window->GetPaintCount(), before + 1) << "one paint for all requests";
    EXPECT_TRUE(window->PaintDamage().IsRectEmpty()) << "nothing left to paint";
    EXPECT_EQ(window->GetPaintCount(), before + 1);
}

TEST_F(InputViewWindowTest, SelectionPaintedThenClearedLeavesNoTrace)
{
    body->m_crBackground = RGB(255, 255, 224);
    CElement* run = AddRun("select some of this text");
    run->Format().textColor = RGB(0, 0, 128);
    LayOutWithWindowFonts(*run);
    window->PaintOffscreen();
    const wxImage before = Snapshot();

    run->SetSelected(true);
    // Offset 7 is the "s" of "some" and 14 the blank after "of", so unselected text stays on both
    // sides of the band.
    run->Selection().startOffset = 7;
    run->Selection().endOffset = 14;
    wxBitmap scratch(10, 10, 24);
    wxMemoryDC mem(scratch);
    CWxDeviceContext measure(mem);
    // The bands follow from the selection, so it has to be set before they are measured.
    const std::vector<CRect> bands = view.SelectionBands(measure, *run);
    ASSERT_EQ(bands.size(), 1u);
    window->RequestRepaint(bands[0]);
    window->PaintDamage();
    const wxImage selected = Snapshot();
    EXPECT_FALSE(SameBytes(before, selected)) << "the highlight shows";
    EXPECT_EQ(Pixel(selected, bands[0].left + 1, bands[0].top), RGB(0, 0, 128)) << "text colour behind";
    EXPECT_EQ(Pixel(before, bands[0].left + 1, bands[0].top), RGB(255, 255, 224));

    run->SetSelected(false);
    // The selected flag is already off here; repainting earlier would draw the highlight again.
    view.RepaintLinesNow(*run, 0, run->GetLineCount() - 1);
    window->PaintDamage();
    EXPECT_TRUE(SameBytes(before, Snapshot())) << "cleared by repainting, byte for byte";
}

TEST_F(InputViewWindowTest, TallPageScrollsToItsEnd)
{
    SetPageBottom(40000);
    int w = 0;
    int h = 0;
    window->GetVirtualSize(&w, &h);
    EXPECT_LE(h, CInputView::kScrollLimit + 40) << "the scroll range stays within the limit";
    window->Scroll(0, h);
    const CPoint origin = window->GetPageOrigin();
    // The origin plus the client height is the lowest page position in sight. The check uses page
    // coordinates because the capped scroll range need not equal the page's height.
    EXPECT_GE(origin.y + window->GetClientSize().y, 40000 + 2 * view.m_lineTable.m_flowTop)
        << "the last position shows the end";
    window->PaintOffscreen();
    EXPECT_TRUE(window->GetDamage().IsRectEmpty());
}

TEST_F(InputViewWindowTest, AShortPageCannotBeScrolledDown)
{
    // Its virtual height is four windows with the bar disabled: Ctrl+End
    // and Select to End scroll to the limit, which must stay at the top.
    SetPageBottom(40);
    const CViewWindowLink::ScrollState state = window->GetScrollState();
    EXPECT_FALSE(state.verticalBar);
    EXPECT_EQ(state.limit.y, 0);
}

TEST_F(InputViewWindowTest, AWindowLaysOutItsPageAndDrawsItsElementsWhenAsked)
{
    view.m_screen.m_pDrawElements = nullptr; // the page's own drawing walk
    body->m_crBackground = RGB(255, 255, 255);
    CElement* run = AddRun("WWWWWWWW");
    doc->SetTextColor(RGB(0, 0, 200));
    // Set by hand so that the paint itself has to run the layout.
    view.m_pass.m_needsLayout = true;
    window->PaintOffscreen();
    EXPECT_FALSE(view.m_pass.m_needsLayout) << "the paint laid the page out first";
    ASSERT_GT(run->GetLineCount(), 0);
    const CRect box = run->GetLineRect(&view, 0, false);
    EXPECT_EQ(box.left, view.m_lineTable.m_flowLeft);
    const wxImage image = Snapshot();
    int blue = 0;
    // Only exact matches count, so smoothed glyph edges do not; the wide letters leave enough
    // solid pixels.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (Pixel(image, x, y) == RGB(0, 0, 200))
                ++blue;
    EXPECT_GT(blue, 20) << "the run is drawn in its colour where layout put it";
}

TEST_F(InputViewWindowTest, PaneHighlightToggledTwiceLeavesTheBitmapAsItWas)
{
    body->m_crBackground = RGB(255, 255, 224);
    window->PaintOffscreen();
    const wxImage before = Snapshot();
    view.Pane().TogglePaneHighlight(true);
    window->PaintDamage();
    const wxImage shown = Snapshot();
    const wxSize client = window->GetClientSize();
    // The frames cover pixels 1 to 5 from each edge. At the far side client.x - 2 mirrors 1 and
    // client.y - 6 mirrors 5, while 0 and 6 below lie just outside the band.
    for (wxPoint p : {wxPoint(1, 1), wxPoint(5, 5), wxPoint(client.x - 2, client.y / 2), wxPoint(100, client.y - 6)})
        EXPECT_EQ(Pixel(shown, p.x, p.y), RGB(0, 0x78, 0)) << "a frame at " << p.x << "," << p.y;
    EXPECT_EQ(Pixel(shown, 0, 0), RGB(255, 255, 224)) << "the outermost pixel stays the page's";
    EXPECT_EQ(Pixel(shown, 6, 6), RGB(255, 255, 224)) << "five frames deep";
    view.Pane().TogglePaneHighlight(true);
    window->PaintDamage();
    EXPECT_TRUE(SameBytes(before, Snapshot())) << "toggled twice: byte for byte as before";
}

TEST_F(InputViewWindowTest, ScrollingToTheShownPositionAnswersFalse)
{
    // The steps depend on their order, each starting from the position the one before left. From
    // 100, a move by -1000 would reach -900 and stops at 0; it still answers true because the page
    // moved.
    SetPageBottom(2000);
    window->Scroll(0, 100);
    EXPECT_FALSE(view.OnScrollBy(CSize(0, 0), true)) << "already shown";
    EXPECT_FALSE(view.OnScrollBy(CSize(50, 0), true)) << "no horizontal scroll bar";
    EXPECT_TRUE(view.OnScrollBy(CSize(0, -1000), false)) << "would move: answered without scrolling";
    EXPECT_EQ(window->GetPageOrigin(), CPoint(0, 100));
    EXPECT_TRUE(view.OnScrollBy(CSize(0, -1000), true));
    EXPECT_EQ(window->GetPageOrigin(), CPoint(0, 0)) << "clamped at the top";
    EXPECT_FALSE(view.OnScrollBy(CSize(0, -5), true)) << "nothing above the top";
    EXPECT_TRUE(view.OnScrollBy(CSize(0, 100000), true));
    EXPECT_FALSE(view.OnScrollBy(CSize(0, 10), true)) << "nothing below the end";
}

TEST_F(InputViewWindowTest, CaretIsABarOverTheScreenCopyThatGoesWithTheFocus)
{
    CElement* run = AddRun("caret here");
    LayOutWithWindowFonts(*run);
    window->PaintOffscreen();
    const wxImage before = Snapshot();
    doc->AttachView(&view);
    view.SetCurrentElement(run, false);
    run->SetCaret(0, 0, 0);
    const CRect piece = run->GetLineRect(&view, 0, false);
    // No click or key has placed the caret, so its position is set by hand before the focus shows
    // it.
    view.m_caret.m_caretX = piece.left;
    view.m_caret.m_caretY = piece.top;
    view.Pane().OnSetFocus();
    EXPECT_TRUE(window->IsCaretShown());
    EXPECT_EQ(window->GetDrawnCaretBox(), CRect(piece.left, piece.top, piece.left + 2, piece.bottom - 2))
        << "a 2-pixel bar at the run's start, as high as its line less 2";
    // A full repaint while the caret is showing, since a caret drawn into the page would appear in
    // this snapshot.
    window->PaintOffscreen();
    EXPECT_TRUE(SameBytes(before, Snapshot())) << "the off-screen page never holds the caret";
    view.Pane().OnKillFocus();
    EXPECT_FALSE(window->IsCaretShown()) << "gone with the focus";
    EXPECT_TRUE(window->GetDrawnCaretBox().IsRectEmpty());
    // Undoes the attachment made above, so the document does not keep the view past this test.
    doc->AttachView(nullptr);
}

TEST_F(InputViewWindowTest, ClearingTheSelectionRepaintsItAway)
{
    body->m_crBackground = RGB(255, 255, 224);
    CElement* run = AddRun("select a word here");
    run->Format().textColor = RGB(0, 0, 128);
    LayOutWithWindowFonts(*run);
    window->PaintOffscreen();
    const wxImage before = Snapshot();
    run->SetSelected(true);
    run->Selection().startOffset = 7; // "word"
    run->Selection().endOffset = 11;
    window->PaintOffscreen();
    EXPECT_FALSE(SameBytes(before, Snapshot())) << "the word is highlighted";
    // Any real point will do; it lets the reset to -100000 be seen.
    view.m_caret.m_selectionAnchor = CPoint(20, 20);
    view.ClearSelection();
    EXPECT_FALSE(run->IsSelected());
    EXPECT_EQ(view.m_caret.m_selectionAnchor, CPoint(-100000, -100000));
    // The test requests no repaint itself, so the highlight goes only if ClearSelection has marked
    // its area as damaged.
    window->PaintDamage();
    EXPECT_TRUE(SameBytes(before, Snapshot())) << "cleared: byte for byte as before";
}

TEST_F(InputViewWindowTest, AnEditingWindowRegistersItsFormatsAndTakesItsTheme)
{
    EXPECT_EQ(window->GetRudFormat().GetId(), "RUD_FORMAT");
    EXPECT_EQ(window->GetRudIdFormat().GetId(), "RUD_IDFORMAT");
    int themed = 0;
    // Installed before the second window is made, because the theme is applied during
    // construction.
    view.Pane().State().m_ApplyThemeHook = [&](CInputView&) { ++themed; };
    auto* second = new CInputViewWindow(frame, view);
    EXPECT_EQ(themed, 1) << "a new editing window applies the theme";
    second->Destroy();
    // The second window shared this view, so the view's links are pointed back at the window that
    // lives on.
    view.m_screen.m_pWindowLink = window;
    view.m_caret.m_pCaretHost = window;
    view.SetMeasuringDC(nullptr);
}
