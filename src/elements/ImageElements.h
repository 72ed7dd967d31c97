// Pictures: the IMG element.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"
#include "util/Picture.h"

class CAreaElement;
class CLayoutContext;

class CImageElement : public CElementClass<CImageElement, CContainerElement> {
public:
    // A new picture: BORDER "0", SRC made relative when written, and the
    // document's paragraph alignment as its own.
    CImageElement(CRazoruDoc* owner, const TagTableEntry& row);
    CImageElement() = default;
    static std::span<const AttributeRow> OwnAttributes();
    // A read IMG keeps only what its tag held (no BORDER of its own).
    void ForgetCreationDefaults() override { m_strBorder = {}; }
    // The picture state goes with the attributes: an edited picture is
    // copied (a clone keeps it in memory, a copy in a temporary file), any
    // other picture is opened again at the next layout.
    std::unique_ptr<CElement> Clone(int newSerial) const override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // A copy of USEMAP (empty when none).
    std::string GetUseMap() const { return m_strUseMap; }

    LeanString m_strSrc;
    LeanString m_strUseMap;
    LeanString m_strAlt;
    LeanString m_strBorder;
    LeanString m_strWidth;
    LeanString m_strHeight;
    LeanString m_strHSpace;
    LeanString m_strVSpace;
    LeanString m_strLowSrc;
    LeanString m_strIsMap;
    LeanString m_strOnMouseOver;
    LeanString m_strOnMouseOut;
    LeanString m_strLocalPicture; // the file the picture was loaded from
    int m_nRemote = 0;             // nonzero when the picture was fetched
    int m_nPictureEdited = 0;
    // Recorded by layout: the 1-based line of the view's line table and
    // the serial of the element that starts it.
    int m_nLineIndex = 0;
    int m_nLineStartSerial = 0;
    int m_nResized = 0; // cleared after a resize
    // The view's theme the picture was opened under; a new theme opens
    // it again.
    std::string m_strThemeName;
    // SRC is made relative to the file written; the page saver clears it
    // once it has set SRC itself, and the next write sets it again.
    int m_nRelink = 1;
    // The paragraph alignment an inserted picture was given (internal
    // attribute): layout makes it the document's current one.
    LeanString m_strParagraphAlign;
    // The document's paragraph alignment before the image, set back after it.
    int m_nSavedAlignment = 0;
    // The loaded picture's own size.
    int m_nNaturalWidth = 0;
    int m_nNaturalHeight = 0;
    // The file the theme's picture list gave for SRC (written instead of
    // the name); empty when SRC names a file itself.
    std::string m_strThemeFile;

    // --- Picture, layout and drawing (ImageLayout.cpp) ---
    ~CImageElement() override;
    // Opens the picture of SRC once (resolved against the page's folder)
    // through the application's picture cache; a missing picture leaves
    // none, and the placeholder is shown. A web picture is fetched on a
    // worker: the placeholder shows until it arrives, then the page is laid
    // out again with it.
    void LoadPicture(CLayoutContext* view);
    // Makes picture (a reference the IMG takes over) its picture under
    // the new SRC source and releases the one shown before. With keepBase
    // the new picture has text drawn on it, and the picture from before
    // any text (the one shown so far when none is kept yet) stays kept;
    // otherwise that goes too. The next layout keeps the
    // picture rather than opening the new SRC's file, which a picture held
    // in memory until the page is saved does not have yet.
    void AdoptPicture(CPicture* picture, const std::string& source, bool keepBase);
    // Whether a web picture is on its way.
    bool IsFetchingPicture() const { return m_nPictureFetch != 0; }
    CPicture* GetPicture() const { return m_pPicture; }
    // Open phase: loads the picture, reads the sizes and places the box.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // Draws the picture (or the placeholder) and its border in the placed
    // box; a float draws in its float record's box, with an arrow at its
    // place in the text (ImageDraw.cpp).
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // The style box (box less the insets) painted, the picture drawn in it
    // and a 1-pixel black frame around box.
    void DrawSelectionFrame(CLayoutContext* view, CDeviceContext* dc, const CRect& box);
    void DrawSelectionFrame(CDeviceContext& dc, const CRect& rect) override;
    // Whether the placement code is a left or right float.
    bool IsFloat() const;
    // The colour of a picture's border: the link colour of the page the
    // view shows.
    static COLORREF FrameColor(const CLayoutContext& view);
    // Parsed by layout: the border, the size (-1: the picture's own) and
    // the spaces around it. The placement code (-1 inline, 3 to 6 vertical
    // codes, 7 and 8 floats) is the element's placement mark.
    int m_nBorder = 0;
    int m_nWidth = -1;
    int m_nHeight = -1;
    int m_nVSpace = 0;
    int m_nHSpace = 0;

    // --- Text drawn on the picture (ImageOverlay.cpp) ---
    // The overlay text and how it is drawn; an empty text draws nothing.
    OverlayText m_overlay;
    // The picture as loaded, kept while the current picture is a copy with
    // the overlay text on it (null when the two are one).
    CPicture* m_pBasePicture = nullptr;
    // The picture differs from its file (text drawn, converted, edited).
    int m_nPictureModified = 0;
    // Draws the overlay text on base and returns the new picture (named
    // after SRC), or null when none could be made.
    CPicture* RenderOverlay(CLayoutContext* view, const CPicture& base);
    // Draws the overlay text again after it changed, always starting from
    // the picture without text.
    void RedrawTextOnPicture(CLayoutContext* view);

    // --- Rollovers (ImageRollover.cpp) ---
    // The picture file a SwapImage handler swaps in (between its first ","
    // and its first ")", one pair of single quotes removed), or empty.
    static std::string GetSwapSource(const std::string& handler);
    // The handler as it is written to out: a SwapImage call regenerated
    // for the place written to, any other text as held. A page whose own
    // SwapImage script is not the editor's, or an image without NAME,
    // keeps the handler as held.
    std::string WrittenHandler(const CSource& out, const std::string& handler);
    // The editor's SwapImage script: eval of its first argument gets the
    // picture whose source becomes the second, so it serves both the
    // image's call SwapImage(ImageObj0,'b.gif') and a link's
    // SwapImage('document.ImageObj0','b.gif').
    static const std::string& SwapImageScript();
    // The handler value, in double quotes, that swaps the picture named
    // name (a link's form: through 'document.name') to file; quotes in
    // both are escaped for the script and the attribute.
    static std::string SwapImageHandler(const std::string& name, const std::string& file, bool linkForm);
    // A SwapImage file as written for out: in plain mode resolved against
    // element's page folder and then written as a link of the place
    // written to; in source mode as held.
    static std::string SwapFileForOutput(CElement& element, const CSource& out, const std::string& file);
    // True when the page of element has no SwapImage script or has the
    // editor's.
    static bool PageHasOwnSwapScript(CElement& element);
    // Prepares a rollover of this image to file ("\" become "/"): the
    // image gets a NAME unique in the page when it has none, the page the
    // SwapImage script when it has none; handler receives the image's
    // call. An empty file gives an empty handler and changes nothing.
    void MakeSwapImageCall(CLayoutContext* view, std::string& file, std::string& handler);

    // --- Hit tests of the mouse tools (ImageHitTest.cpp) ---
    // A hot spot's handle (through the image's map) or a float's resize
    // handle under point; with Ctrl held (the view's last mouse event) an
    // inline image answers none.
    int HitTestResizeHandle(CLayoutContext* view, CPoint point) override;
    int GetToolAtPoint(CLayoutContext* view, CPoint point, int flags) override;
    int WantsToolAtPoint(CLayoutContext* view, CPoint point, int flags) override;

    // --- The image's map (MapLayout.cpp) ---
    // Gives every AREA of the map USEMAP names the image's box and lays
    // their outlines out (drawn with dc when given).
    void LayoutMapAreas(CLayoutContext* view, CDeviceContext* dc);
    // The first AREA of the image's map that contains point, or null.
    CAreaElement* HitTestMapArea(CLayoutContext* view, CPoint point);
    // The AREA found by the last handle or tool hit test.
    CAreaElement* m_pLastHotSpot = nullptr;

    CPicture* m_pPicture = nullptr;
    bool m_bPictureLoaded = false;

private:
    // Drops the current and the base picture (and a fetch on its way).
    void ReleasePicture();
    // Makes an opened picture the current one (with the overlay text drawn
    // on a copy of it) and takes its natural size.
    void TakeOpenedPicture(CLayoutContext* view, CPicture* picture);
    // The placement code by ALIGN (an unknown ALIGN is cleared and the
    // paragraph's alignment used), also given to the view as the last one.
    int TakePlacement(CLayoutContext* view);
    // What a table cell measuring its content learns from the placed box.
    void FeedCellMeasure(CLayoutContext* view, const CRect& box, int penAdvance);
    // Own write rules of the SRC row and the handler rows.
    static void WriteSource(CElement& element, CSource& out, const AttributeRow& row);
    static void WriteHandler(CElement& element, CSource& out, const AttributeRow& row);
    // Set while Clone copies into a new element: an edited picture is then
    // copied in memory rather than to a temporary file.
    bool m_bCloning = false;
    LeanString m_strPicturePath; // what the picture was opened from
    int m_nPictureFetch = 0;      // the application's fetch number, 0: none
    void FetchWebPicture(const std::string& url);
};
