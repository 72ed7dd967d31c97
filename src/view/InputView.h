// The editing view of a document: the core object behind the page window.
// It implements the layout context (model/LayoutContext.h documents the
// overrides), keeps its own state in records, and owns its parts by family
// (mouse, keys, typing, deletion, clipboard, drags, printing, pane).
// Commands are not members: they live in the command table.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ElementStyle.h"
#include "model/InsertPlace.h"
#include "model/LayoutContext.h"
#include "model/TextFormat.h"
#include "model/UndoStep.h"
#include "util/CommandIds.h"
#include "util/Geometry.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/FontCache.h"
#include "model/LineRecord.h"
#include "model/ViewCaretState.h"
#include "model/ViewLayoutPass.h"
#include "model/ViewPartialLayout.h"
#include "model/ViewLineTable.h"
#include "view/ViewClipboard.h"
#include "view/ViewDeletion.h"
#include "view/ViewDragDrop.h"
#include "view/ViewKeys.h"
#include "view/ViewMouse.h"
#include "model/ViewPageOptions.h"
#include "view/ViewPane.h"
#include "view/ViewPrinting.h"
#include "view/ViewCommandMemory.h"
#include "view/ViewTyping.h"
#include "view/ViewScreenState.h"
#include "view/SourcePane.h"

class CRazoruDoc;
class CElement;
class CTreeNode;
class CDeviceContext;
class CViewTool;
class CSource;

// The view implements the layout context (model/LayoutContext.h): the
// records and fields element layout reads live there, and the view
// overrides its layout and drawing services.
class CInputView final : public CLayoutContext {
public:
    CInputView();
    ~CInputView() override;
    CInputView(const CInputView&) = delete;
    CInputView& operator=(const CInputView&) = delete;

    using CViewWindowLink = ::CViewWindowLink;

    // --- The view's state, by concern -----------------------------------
    ViewScreenState m_screen;
    // What the page commands keep between calls (outside the view through
    // CCommandTarget::CommandMemory()).
    ViewCommandMemory m_commandMemory;

    // --- View state, line table, text-run layout and format fonts -------
    // (InputViewState.cpp, InputViewLines.cpp, InputViewWrap.cpp,
    // InputViewBreaks.cpp, FormatFonts.cpp, FontCache.cpp)
public:
    // View modes.
    enum {
        VIEWMODE_SOURCE = ViewScreenState::VIEWMODE_SOURCE,
        VIEWMODE_PAGE = ViewScreenState::VIEWMODE_PAGE
    };
    // The view's window (null without one); whether it shows the page's
    // source or the browser preview instead of the page.
    CViewWindowLink* WindowLink() const { return m_screen.m_pWindowLink; }
    bool InSourceMode() const { return m_screen.m_viewMode == VIEWMODE_SOURCE; }
    bool InPreviewMode() const { return m_screen.m_previewMode; }
    void SetSourceMode(bool source) { m_screen.m_viewMode = source ? VIEWMODE_SOURCE : VIEWMODE_PAGE; }
    // Answers and clears a request to rebuild the page's element inventory.
    bool TakeInventoryRefresh();

    // The size handler's layout part: true (and needsLayout set) when the
    // size differs from the last size any view saw, or the window was
    // maximised (type 2).
    bool OnSize(int type, int cx, int cy);
    // The preview browser's navigation state (command 1 forward, 2 back).
    void OnBrowserCommandStateChange(int command, bool enable);
    bool CanBrowserGoForward() const { return m_browserCanGoForward; }
    bool CanBrowserGoBack() const { return m_browserCanGoBack; }
    void ResetTextFormat(TextFormat* format) override;

    // --- Line table ---
    // Empties the table and starts the first line at the margins.
    void ResetLineTable() override;
    int EndLine(CElement* element, int reserved, int layoutPass, int nextLeft, int gap, const CRect* include,
                int flags) override;
    void AppendPendingLine();
    void SetLineRect(const CRect& box, int index);
    void InsertLineRect(const CRect& box, int index);
    LineRecord GetLineRecord() const;
    // Page margins and line spacing (the layout rectangle follows them).
    void SetPageMargins(int left, int top);

    // --- Format fonts ---
    // The font description of a format; current is true for the current
    // format (whose preformatted flag chooses the fixed-pitch face).
    FontSpec DescribeFormatFont(const TextFormat& format, bool current) const override;
    // Cuts a face list as font descriptions keep it.
    static std::string CutFaceName(const std::string& face);
    FontSpec SelectCurrentFormatFont(CDeviceContext& dc, int* slot, int* textHeight);
    FontSpec SelectFormatFont(CDeviceContext& dc, TextFormat& format, int* slot, int* textHeight);
    // The advances of the font in a slot (the run's width table).
    CFontAdvances* GetCharWidths(int slot) { return FontCacheRef().GetAdvances(slot); }
    // The font cache is shared: the application's, or one of the view's own
    // until one is given.
    void SetFontCache(CFontCache* cache) { m_pFontCache = cache; }
    CFontCache& FontCacheRef();
    const FontSpec& GetCurrentFont() const { return m_currentFont; }

    // --- Text-run layout ---
    // Lays a run's text out at the pen (m_lineBox.right on the line
    // m_lineBox), storing its pieces in the run and closing lines in the
    // table; returns the width and height covered. font overrides the
    // current format's font.
    CSize LayoutTextRun(const std::string& text, bool preformatted, CDeviceContext* dc, CElement* run, int pass,
                        const FontSpec* font) override;
    // The part of text that fits in width (text keeps the rest): cut at the
    // last space that fits; a first word wider than width is taken whole.
    std::string FitTextByExtent(CDeviceContext& dc, std::string& text, int width);
    std::string TakeFittingWords(CDeviceContext& dc, std::string& text, int width, CFontAdvances& widths,
                                 int* sum);
    // Where text is cut by those rules: the piece is text[0, pieceEnd) and
    // the rest starts at restStart (past a space the cut was made at).
    struct FitCut {
        size_t pieceEnd = 0;
        size_t restStart = 0;
    };
    static FitCut FindFittingCut(CDeviceContext& dc, std::string_view text, int width, CFontAdvances& widths);
    // The same with the current width table, or the font's own widths.
    FitCut FindFittingCut(CDeviceContext& dc, std::string_view text, int width);
    // Preformatted text split into lines with tabs expanded to 8-column
    // stops; CR LF, LF CR, CR and LF each end one line; a text ending in a
    // break gets an empty last line. Offsets are where each line starts.
    struct PreLine {
        std::string text;  // tabs expanded
        size_t start = 0;  // offset in the run's text
        size_t length = 0; // bytes of the run's text (break excluded)
    };
    static std::vector<PreLine> SplitPreformatted(const std::string& text);
    // How many times a run was measured and broken afresh (not reused).
    int GetRunMeasureCount() const { return m_pass.m_nRunMeasureCount; }

private:
    // Where a run started: the line box and layout rectangle.
    struct RunStart {
        CRect lineBox;
        CRect layoutRect;
    };
    CSize LayoutFlowingText(const std::string& text, CDeviceContext& dc, CElement* run, int fontHeight);
    CSize LayoutPreformattedText(const std::string& text, CDeviceContext& dc, CElement* run, int fontHeight);
    // The stored-layout walk: draws a run's pieces as they were placed.
    CSize DrawStoredPieces(CDeviceContext& dc, CElement* run, int fontHeight, bool preformatted);
    bool TryReuseRun(CElement* run, CSize& result);
    void StoreRunKeys(CElement* run, const std::string& text, const RunStart& start, CSize result, int pieceCount,
                      bool startOnNewLine);
    // Closes the line for a run that goes on below (insert mode).
    void ContinueOnNewLine(CElement* run, int keepFlags, int gap);
    // Writes the line box into the current record and keeps the line open.
    void StoreCurrentLine();
    int CurrentAlignment() const;
    // The object-alignment code that places text on the current line.
    int LineAlignCode(const TextFormat& format, int* keepFlags) const;
    int TextTopOnLine(int code, int fontHeight) const;
    int TextWidth(CDeviceContext& dc, std::string_view text);
    // The widest blank-separated word of text.
    int WidestWord(CDeviceContext& dc, std::string_view text);
    // While a table cell measures its content: piece (what cannot break)
    // widens the cell's minimum, and the pen moves over the whole text,
    // which widens the content's extent.
    void MeasureTextInCell(int piece, int whole, int height);
    void WidenContent(const CRect& piece);
    void EnsureLineIndex(int index);

    bool m_browserCanGoForward = false;
    bool m_browserCanGoBack = false;
    // The document's format when the page the view shows was first laid
    // out: every layout starts from it, not from the format the caret's
    // text has since given the document.
    TextFormat m_layoutBaseFormat;
    const CTreeNode* m_pLayoutBaseRoot = nullptr;

    CSize m_lastSize{-1, -1};
    FontSpec m_currentFont;
    CFontCache* m_pFontCache = nullptr;
    std::unique_ptr<CFontCache> m_pOwnFontCache;
    int m_nDpiY = 96;
public:
    // --- Layout walks (InputViewBlockLines.cpp) --------------------------
    // Closes the current line when it holds something (bottom below top):
    // its record takes the whole line box and the next line starts below
    // it, spacing further down than the line gap. flags carries the keep
    // flags of EndLine. True when a line was closed.
    bool CloseBlockLine(CElement* element, int spacing, int flags) override;
    // --- Page painting ----------------------------------------------------
    // (InputViewPaint.cpp, InputViewBoxes.cpp, InputViewRuns.cpp;
    // model/DrawPrimitives.cpp)
public:
    void InvalidatePageRect(const CRect& pageArea) override;
    // Marks the page for repainting from the line at a page point down.
    void InvalidateViewBelow(CPoint pagePoint);

    // Scroll totals of a laid-out page and the scale that maps a page
    // taller or wider than the scroll range onto it.
    struct ScrollSizes {
        int totalWidth = 0;
        int totalHeight = 0;
        int pageWidth = 0;
        int pageHeight = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        bool verticalBarEnabled = true; // false: shown but inert, view at the top
    };
    static constexpr int kScrollLimit = 32000;
    // hScrollPos: the horizontal scroll position; hBarHeight: the height of
    // a horizontal scroll bar.
    static ScrollSizes ComputeScrollSizes(int pageBottom, int drawnRight, int flowLeft, int flowTop, CSize client,
                                          int hScrollPos, int hBarHeight);
    // Applies ComputeScrollSizes to this view's page (sets the scales).
    ScrollSizes UpdateScrollSizes(CSize client, int hScrollPos, int hBarHeight);
    // The scroll position for a page position, and back.
    int PageToScrollY(int pageY) const;
    int ScrollToPageY(int scrollY) const;
    // The off-screen bitmap's size for a client area.
    static CSize OffscreenSizeFor(CSize client);

    // Paints an area of the page (logical units): background, the page's
    // elements from their stored layout, then the selection.
    void PaintPage(CDeviceContext& dc, const CRect& area);
    // Paints the page background over area (the DC's clip box when area
    // is empty); tiles line up with the page origin.
    void PaintBackground(CDeviceContext& dc, const CRect& area);
    // Tiles a picture from rect's top-left. first and last, when inside
    // the rectangle, cut off the top-left and bottom-right notches of an
    // inline element spanning lines; (-10000, -10000) means none.
    void DrawPicture(CDeviceContext& dc, const CPictureSource* picture, const CRect& rect, CPoint first,
                     CPoint last, bool clip) override;
    class CBodyElement* FindBodyElement() const override;
    // The colour behind the page when no BODY gives one.
    COLORREF DefaultBackColor() const;
    // Draws the page's elements over an area (the drawing walk).
    using DrawElementsFn = ViewScreenState::DrawElementsFn;
    void DrawPageElements(CDeviceContext& dc, const CRect& area);

    CRect PlaceRule(const std::string& align, int height, int width) override;
    // A marquee's box in the current line: its width (a percentage of the
    // layout width when negative, at most the layout width) and height (at
    // least 4/3 of the font height) with its style's box edges and its
    // spaces around them. dc may be null (the font is then not measured).
    CRect PlaceMarqueeBox(CDeviceContext* dc, class CMarqueeElement& marquee) override;
    void DrawMarqueeBox(CDeviceContext& dc, COLORREF background, const CRect& rect, int hspace, int vspace,
                        const std::string& text) override;
    CRect DrawTableBox(const class CTableElement& table, const CRect& rect, int border, CDeviceContext* dc) override;
    CRect TracePolyline(const int* xs, const int* ys, int count, CDeviceContext* dc) override;
    CRect TraceCircle(int cx, int radius, int cy, CDeviceContext* dc) override;
    void DrawPictureOverBackground(CDeviceContext& dc, const CRect& rect, const CPictureSource& picture);
    // A placed picture from its stored box: the picture (the placeholder
    // for a missing one, 20 by 20) and a border of nested frames.
    void DrawPlacedPicture(CDeviceContext& dc, const CPictureSource* picture, const CRect& box, int hspace,
                           int vspace, int border, COLORREF borderColor) override;

    // Text runs: their laid-out pieces and the selection highlight.
    void DrawRunPieces(CDeviceContext& dc, CElement& run) override;
    std::vector<CRect> SelectionBands(CDeviceContext& dc, CElement& run) override;
    // Paints the selected characters highlighted (text colour behind,
    // inverse colour in front).
    void DrawTextRunSelection(CDeviceContext& dc, CElement& run);
    void DrawTextRun(CDeviceContext& dc, CElement& run, int first, int end);
    // Highlight of a selected element that is not a text run.
    void DrawElementSelection(CDeviceContext& dc, CElement& element);
    void DrawSelection(CDeviceContext& dc) override;
    // What a paint draws of the selection: the highlight and the handles of
    // a single selected object.
    void PaintSelection(CDeviceContext& dc);
    CRect RepaintLinesNow(CElement& run, int firstLine, int lastLine) override;
    static COLORREF InverseColor(COLORREF color);

    // Lays the whole page out with dc for a window whose client area is
    // client (the document's current format is kept), clears needsLayout
    // and answers the scroll sizes of the laid-out page. When the view
    // asked for it (m_partial.layOutShownFirst), a whole layout stops at
    // the first block below shownBottom (a page position, -1: none) and the
    // next layout lays out the rest.
    ScrollSizes LayoutPage(CDeviceContext& dc, CSize client, int hScrollPos, int hBarHeight, int shownBottom = -1);
    // Places a picture-shaped inline object of width by height (plus the
    // border on each side) on the current line by its object-alignment
    // code and returns its box; floats (codes 7 and 8) take a place of
    // 1 + 2 x border in the line and a float record beside it (a right
    // float out at the enclosing cell's edge when no float narrows it).
    // The picture starts the next line when it and the word glued to it do
    // not fit beside what the line holds, and moves with the paragraph's
    // alignment, which is recorded with the element. In the stored-layout
    // walk the picture (or the placeholder) and its border are drawn at
    // storedBox instead, in borderColor.
    CRect PlacePicture(CElement* element, int width, int height, int vspace, int hspace, int border,
                       const CPictureSource* picture, CDeviceContext* dc, const CRect& storedBox, int alignCode,
                       COLORREF borderColor) override;
    // --- Current element, caret and selection services ------------------
    // (InputViewCurrent.cpp, InputViewCaret.cpp, InputViewCaretStops.cpp,
    // InputViewScroll.cpp)
public:
    CElement* GetCurrentElement() const { return m_caret.m_pCurrentElement; }
    // Makes element current; with updateFormat, a text run's format (or,
    // after a caret move, a laid-out object's) becomes the document's.
    void SetCurrentElement(CElement* element, bool updateFormat) override;
    void UpdateCaret(int mode, int height) override;
    // Marks element (or the whole page) for layout and repaints the window;
    // the answer of an immediate update, else false.
    bool InvalidateElement(CElement* element, bool wholePage, bool clearSelection, bool updateNow);
    // Something the page shows arrived after reading (a web picture, a web
    // style sheet): the whole page is laid out again and repainted.
    void LayOutAgainForArrival() override;
    void ClearSelection();
    // The next and the previous caret stop: 0 with *element replaced, 1
    // when there is none (*element left as it was).
    int NextCaretElement(CElement** element, int mode) override;
    int PrevCaretElement(CElement** element, int stepCode) override;
    // Moves the caret off a BR (and past a preformatted line break) to the
    // next (forward) or previous caret stop.
    void MoveCaretPastBreak(bool forward);
    // Splits the current text run at its caret; *atStart is 1 when the
    // caret was at the run's very start.
    CElement* SplitTextRunAtCaret(CElement* element, int* atStart);
    // The caret at the element's start (mode 1), end (2), or its stored
    // position (any other mode).
    void PlaceCaretInElement(CElement* element, int mode);
    // Makes sure there is a current element and recomputes the caret.
    void ResolveCaretElement();
    // The hit-test mode of the caret services: laid-out elements (2) and
    // blocks (8).
    static constexpr int kCaretHitMode = 10;
    // Makes a new element of tagCode and links it at the caret (where: an
    // InsertPlace, relative to the current element). The current element stays current. Null when
    // the page skeleton cannot be built.
    CElement* InsertNewElement(CElement* makeCurrent, int tagCode, int where, bool relayout);
    // A new text run holding text, with format, laid out on a line.
    std::unique_ptr<CElement> MakeTextRun(const std::string& text, const TextFormat& format, bool placeholder);
    // Appends to parent a no-break space the editor keeps for the caret
    // (implied: written only once typed into), in format; returns it (null
    // when it cannot be made).
    CElement* AppendCaretBlank(CElement* parent, const TextFormat& format) override;
    // Moves point into the nearest line box of the element under it, which
    // becomes current with the caret at the moved point; returns that point.
    CPoint PlaceCaretNearPoint(CPoint point);
    // Scrolls the window so that the caret shows; key is the key that moved
    // the caret (the KEY_ codes below; 0 for any other cause).
    enum CaretKey : int { KEY_BACK = 8, KEY_TAB = 9, KEY_RETURN = 13, KEY_SHIFT = 16, KEY_CONTROL = 17,
                          KEY_ESCAPE = 27, KEY_PAGE_UP = 33, KEY_PAGE_DOWN = 34, KEY_END = 35, KEY_HOME = 36,
                          KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_INSERT = 45,
                          KEY_DELETE = 46 };
    void ScrollCaretIntoView(int key);
    // True from an auto-repeated key-down until the next key-up: the
    // command-state updates skip their work meanwhile.
    bool IsKeyRepeatPending() const { return m_caret.m_keyRepeating; }
    void TrackKeyRepeat(bool keyDown, bool autoRepeat);
    // Moves the caret to the element under a point of a drag.
    void PlaceCaretAtDropPoint(CPoint point);
    // The page point shown at the client area's top-left corner, at a
    // scroll position (scroll units) or where the window is now.
    CPoint PageOriginAt(CPoint scrollPosition) const;
    CPoint GetPageOrigin() const;
    // Asks the window to repaint its whole client area.
    void InvalidateClientArea();

    // --- Window, focus and modification (view/ViewPane.h; OnScrollBy in
    // InputViewScroll.cpp)
    // Called after every edit (CViewPane::SetModified).
    bool SetModified(bool modified) { return m_pane.SetModified(modified); }
    void RebuildNameLists() { m_pane.RebuildNameLists(); }
    // Scrolls by delta (scroll units) within the scroll range; false when
    // nothing would move. doScroll false only answers.
    bool OnScrollBy(CSize delta, bool doScroll);
    // The scroll scales that map the laid-out page onto the scroll range,
    // as a return from source mode sets them; true when either is not 1.
    bool SetScrollScalesForPage();
    // The BODY child of the view's root; null on an empty page.
    CElement* GetPaneBodyElement() const;

private:
    // The pane's FRAME shows no page yet (its caret stays hidden).
    bool IsFrameOfViewEmpty() const;
    // The height of "A" in element's font (the current format's when null).
    int LetterHeight(CElement* element);
    // Scrolls by delta (scroll units) within the window's range: the new
    // position, or the old one when a direction has no bar.
    CPoint ClampedScrollPosition(CSize delta) const;

public:
    // --- Layout services for elements and style metrics ------------------
    // (InputViewFloats.cpp, InputViewObjects.cpp, InputViewStyle.cpp)
    int LeftFloatEdge(int x, int y, CElement* element, int height) const override;
    int RightFloatEdge(int x, int y, CElement* element, int height) const override;
    CRect GetFreeLineRect() const override;
    int GetAvailableWidth() const override;
    void GrowPageExtent(const CRect& rect);
    void GrowContentExtent(const CRect& box, int tagCode);
    // Adds the element's float record to list, or moves its existing one.
    void StoreFloat(std::vector<FloatRecord>& list, CElement* element, const CRect& box);
    CElement* FindFloatAtPoint(int x, int y) const;
    void ClearFloats();
    void DrawFloatSelections(CDeviceContext& dc);
    // Grows the line to the piece's height and answers the piece's y for
    // the vertical kind (4 middle, 6 top, else the line bottom).
    int AlignPieceVertically(int kind, int pieceHeight, int offset);
    CRect PlaceAlignedObject(CElement* element, int width, int height, int reserved, CDeviceContext* dc,
                             const CRect* storedBox, int border) override;
    void BreakForBlock(CElement* element, int phase) override;
    void SetLayoutRect(const CRect& rect) override;
    // The width and height of the inline content that follows element
    // (from element itself when startAtElement) and can share its line,
    // within room; size holds the start values and receives the sums.
    // True when nothing (of positive width) can follow.
    bool MeasureTextUpToBreak(CDeviceContext* dc, CElement* element, int room, CSize& size, bool startAtElement);

    // Style metrics (InputViewStyle.cpp): a CSS length in pixels for dc and
    // format; box metrics of a style record; an element's STYLE text.
    int CssLengthToPixels(const std::string& text, CDeviceContext* dc, const TextFormat& format);
    void ComputeBoxMetrics(const class StyleRecord* record, struct ElementStyle* style, CDeviceContext* dc,
                           const TextFormat& format, bool onlyMissing);
    bool ComputeInlineBoxMetrics(const std::string& styleText, struct ElementStyle* style, CDeviceContext* dc,
                                 const TextFormat& format);
    void SetDefaultFaceName(const std::string& face) { SetDefaultFace(face); }
    // Sets font's face to the first face of a comma-separated list that
    // canCreate accepts, cut to 31 characters; "Times New Roman" when none.
    static void CreateFontFromFaceList(FontSpec& font, const std::string& faceList,
                                       const std::function<bool(const std::string&)>& canCreate);

    // The width of the text glued to the end of element: the following
    // runs' text up to the first break opportunity (a blank or a line end),
    // which shares the element's line wherever it goes. 0 without a DC.
    int GluedTextWidth(CDeviceContext* dc, CElement* element);

private:
    // The edge of the left (or right) floats met by the span at y; a float
    // of skip itself is passed over (a float being placed again must not
    // push itself aside).
    int FloatEdge(bool left, int y, const CElement* element, int height, const CElement* skip) const;
    // Steps shared by the placement of objects and of pictures, for an
    // object outerWidth wide at the pen on the current line between
    // leftLimit and rightLimit (self: the float being placed again).
    // The width the paragraph's alignment moves: what precedes the object
    // on its line, the object and the text after it that fits in room.
    int ObjectAdvance(CDeviceContext* dc, CElement* element, int outerWidth, int room, int leftLimit,
                      const CElement* self);
    // x of a right float width wide whose record starts at top: at the
    // span's right, or at the enclosing cell's right edge (outside a cell,
    // the content's) when no right float narrowed the span and that edge
    // lies beyond it; always left of a right float it meets.
    int RightFloatX(CElement* element, int width, int rightLimit, bool loweredByFloat, int top,
                    const CElement* self);
    // x moved by the paragraph alignment recorded with element (right or
    // centre) within the free room at y, when the advance fits in it.
    int ShiftForParagraph(CElement* element, int x, int advance, int outerWidth, bool floating, int leftLimit,
                          int rightLimit, int y, const CElement* self);
    // Puts line index of element on the current aligned line with its
    // shift, and moves the pieces already there to that shift.
    void AlignWithLine(CElement* element, int index, int shift);
    // Selects the font a text run is measured in.
    void SelectRunFont(CDeviceContext& dc, const CElement& run);
    // Ends a non-empty line (its record takes the whole line box) with the
    // next pen at x; an empty line only moves down by a positive spacing.
    void BreakBlockLine(CElement* owner, int x, int spacing, int flags);

    // --- Caret placement after moves and layouts (InputViewCaret.cpp; the
    // keys and caret movement are view/ViewKeys.h) ------------------------
public:
    // The caret point and height from the current element's caret position
    // (a text run: its column on its caret line; another element: before
    // or after it).
    void PlaceCaretAtStoredPosition();
    // After a layout: a caret in a table cell follows its text, which the
    // table may have moved while settling its columns.
    void FollowCaretAfterLayout();

private:
    // Selection services of the keys and the mouse (InputViewSelectionRuns.cpp).
    // The element and caret offset under the selection anchor.
    std::pair<CElement*, int> ElementAtAnchor();
    // After the selection marks changed: selected text goes into runs of
    // its own (the caret's run keeps the caret on its text) and the page is
    // laid out again.
    void RefreshSelectionRuns();

public:

    // --- Character format of the selection (InputViewFormatChange.cpp) ----
    // Applies a character-format change to the selected text runs.
    void ApplyTextFormatChange(const TextFormatChange* change);

    // What a command's update handler gives its item (view/CommandTarget.h).
    using CommandState = ::CommandState;
    using CommandUi = ::CommandUi;
    // The target the page commands (commands/PageCommands.h) work on.
    CCommandTarget& CommandTarget();
    using IEditCommandQueries = ::IEditCommandQueries;

    // --- Undo lists (InputViewUndoCommands.cpp) ---------------------------
    // The lists the view uses: a frame pane of a frameset page records in
    // its FRAME's lists, any other view in its own.
    UndoList* GetUndoList();
    UndoList* GetRedoList();
    // Removes and frees the newest step of the undo list (none: nothing).
    void DiscardNewestUndo();

    // Key-state bits of drags and mouse handlers.
    enum MouseKeyState { MOUSE_LEFT = 0x1, MOUSE_RIGHT = 0x2, MOUSE_SHIFT = 0x4, MOUSE_CTRL = 0x8 };

    // --- The view's parts by family (docs/ARCHITECTURE.md, "The editing
    // view's state"): the mouse, the keys and caret movement, drags and
    // drops, printing, the view as a pane of its frame, typing, deletion
    // and the clipboard ---------------------------------------------------
    CViewMouse& Mouse() { return m_mouse; }
    const CViewMouse& Mouse() const { return m_mouse; }
    CViewKeys& Keys() { return m_keys; }
    CViewDragDrop& DragDrop() { return m_dragDrop; }
    CViewPrinting& Printing() { return m_printing; }
    const CViewPrinting& Printing() const { return m_printing; }
    CViewPane& Pane() { return m_pane; }
    const CViewPane& Pane() const { return m_pane; }
    CViewTyping& Typing() { return m_typing; }
    // Types one character at the caret as a key would: in source mode into
    // the source editor, else through the character handler (its undo
    // step, relayout and repaint).
    void TypeCharacter(char32_t character);
    CViewDeletion& Deletion() { return m_deletion; }
    CViewClipboard& Clipboard() { return m_clipboard; }
    // A tick of a timer the view started through its window link.
    void OnTimer(int id);
    void CancelTracking() { m_mouse.CancelTracking(); }
    // The layout context's window and mouse questions.
    int WindowClientHeight() const override;
    bool MouseCtrlHeld() const override;
    CPoint& AreaMapOrigin() override;
    bool SelectionHandlesSuppressed() const override;
    void RequestInventoryRefresh() override;

    // --- Face names (InputView.cpp) -----------------------------------------
    void SetFormatFaceName(const std::string& face);
    void CopyFormatFaceName(const char* text);
    // A face name this long or longer keeps one character less.
    static constexpr size_t kFaceNameLimit = 30;

    // --- HTML source mode (commands/SourceModeSwitch.cpp) --------------------
    // The view's source editor, made on the first switch to source mode
    // (a CSourceEditor; SourceEditorOf in commands/SourceEditor.h).
    ISourcePane* GetSourcePane() const { return m_pSourcePane.get(); }
    void SetSourcePane(std::unique_ptr<ISourcePane> pane) { m_pSourcePane = std::move(pane); }
    // A page loaded straight into source mode: the pane shows the file's
    // own bytes (decoded to UTF-8), coloured.
    void ShowSourcePane(std::string_view fileText);
    // Parses the pane's text into the page and puts the caret where the
    // text caret was: 1 when the caret was placed from the marker.
    int ApplySourceText();

    // The paint pass's page colour and background picture (InputViewPaint.cpp).
    COLORREF PageBackColor() const;
    const class CPicture* PageBackPicture();

private:
    friend class CViewMouse;
    friend class CViewKeys;
    friend class CViewDragDrop;
    friend class CViewClipboard;
    friend class CViewCommandTarget;
    CViewMouse m_mouse{*this};
    CViewKeys m_keys{*this};
    CViewDragDrop m_dragDrop{*this};
    CViewPrinting m_printing{*this};
    CViewPane m_pane{*this};
    CViewTyping m_typing{*this};
    CViewDeletion m_deletion{*this};
    CViewClipboard m_clipboard{*this};
    std::unique_ptr<CCommandTarget> m_pCommandTarget;
    std::unique_ptr<ISourcePane> m_pSourcePane;
    UndoList m_undoList;
    UndoList m_redoList;
};

// The view behind a layout context handed down to a lower floor and back:
// the editing view is the one implementation of the context.
inline CInputView* ViewOfContext(CLayoutContext* context)
{
    return static_cast<CInputView*>(context);
}
