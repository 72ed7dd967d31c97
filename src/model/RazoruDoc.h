// The document of one page: owner of its element tree, the counter that
// hands out element serial numbers and the page's current format. This is
// the core starting point of the document; its file lifecycle, editing
// operations and commands join it in their own files.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "model/PageReadFacts.h"
#include "model/PageTree.h"
#include "model/TextFormat.h"
#include "util/CommandIds.h"
#include "util/PageDecoding.h"
#include "text/ReferenceForms.h"
#include "util/StringIds.h"
#include "util/TextEncoding.h"
#include "util/ColorRef.h"
#include "util/Geometry.h"
#include "util/RecentLists.h"

class CInputView;
class CLayoutContext;
struct FormControlRecord;
class CFrameElement;
class ContextMenuModel;
struct UndoStep;
using UndoList = std::list<UndoStep>;

class CRazoruDoc {
public:
    // Takes the page defaults (size, colours, alignment) from the
    // application object when there is one.
    CRazoruDoc();
    ~CRazoruDoc();
    CRazoruDoc(const CRazoruDoc&) = delete;
    CRazoruDoc& operator=(const CRazoruDoc&) = delete;

    // --- Serial numbers -------------------------------------------------
    // The current counter value, then the counter moves on.
    int TakeNextSerial() { return m_nNextSerial++; }
    // Gives the last serial back (a clone that keeps its source's serial).
    void GiveBackSerial() { --m_nNextSerial; }
    int GetNextSerial() const { return m_nNextSerial; }

    // --- Tree and view --------------------------------------------------
    CPageTree* GetPageTree() const { return m_pPageTree.get(); }
    // Makes the page's tree with root as its root element.
    CPageTree* CreatePageTree(std::unique_ptr<CElement> root);
    // The attached editing view (null when none); the view's own format
    // is then the current format.
    CInputView* GetInputView() const { return m_pEditView; }
    // The same view as element layout sees it.
    CLayoutContext* GetLayoutContext() const { return m_pEditContext; }
    void AttachView(CInputView* view); // document/RazoruDocViews.cpp

    // --- Current format -------------------------------------------------
    // Each getter answers the attached view's field when a view is
    // attached, else the document's; each setter writes the view's field
    // when a view is attached and always the document's.
    int GetFontSize() const;
    void SetFontSize(int size);
    COLORREF GetTextColor() const;
    void SetTextColor(COLORREF color);
    COLORREF GetBackColor() const;
    void SetBackColor(COLORREF color);
    bool GetBold() const;
    void SetBold(bool on);
    bool GetItalic() const;
    void SetItalic(bool on);
    bool GetEmphasis() const;
    void SetEmphasis(bool on);
    bool GetTeletype() const;
    void SetTeletype(bool on);
    bool GetUnderline() const;
    void SetUnderline(bool on);
    bool GetStrikeOut() const;
    void SetStrikeOut(bool on);
    bool GetStrong() const;
    void SetStrong(bool on);
    bool GetSubscript() const;
    void SetSubscript(bool on);
    bool GetSuperscript() const;
    void SetSuperscript(bool on);
    bool GetBlink() const;
    void SetBlink(bool on);
    int GetAlignment() const;
    void SetAlignment(int alignment);
    bool GetPreformatted() const;
    void SetPreformatted(bool on);
    bool GetLink() const;
    void SetLink(bool on);
    // A link drawn without its underline.
    bool GetPlainLink() const;
    void SetPlainLink(bool on);
    bool GetHeading() const;
    void SetHeading(bool on);

    // The whole current format. With a view attached: the view's whole
    // format, keeping out's two font-slot words. Without: the document's
    // fields, leaving out's default-colour flags, background colour and
    // font-slot words as they were.
    void GetCharFormat(TextFormat& out) const;
    // With a view attached: the view's format only. Without: the document's
    // fields (not link, heading or background).
    void SetCharFormat(const TextFormat& format);
    // True when format equals the current format in the fields that make
    // the format toolbar's state.
    bool IsCurrentCharFormat(const TextFormat& format) const;
    // The face name, as stored (raw) or resolved.
    void GetFaceName(std::string& out, bool raw) const;
    // name itself, or the application's default font name for "USE_DEFAULT".
    std::string ResolveFaceName(const std::string& name) const;
    // Passes the name to the attached view and stores it in the document.
    void SetFaceName(const std::string& name);

    // --- Location -------------------------------------------------------
    // The local file path (local true) or the remote address.
    void GetPagePath(std::string& out, bool local) const;
    // Stores the local path and empties the remote address.
    void SetLocalPath(const std::string& path);
    void SetRemoteAddress(const std::string& address) { m_strRemoteAddress = address; }

    // --- Page bounds that line boxes widen ------------------------------
    bool m_bTrackBounds = false;           // line boxes widen the page bounds
    bool m_bTrackImageBounds = false;      // pictures widen them too
    bool m_bRecordObjectBoxes = false;     // hand line boxes to the view's object collector
    bool m_bCollectSelectionBoxes = false; // hand line boxes to the view's selection collector
    CRect m_rcPageBounds{-1, -1, -1, -1};  // left -1 until the first box

    // --- Element editing (RazoruDocEdit.cpp) ------------------------------
    // Each links element beside or under an element already in the page and
    // returns the new node; null when the reference has no node.
    CTreeNode* AppendChild(CElement* parent, std::unique_ptr<CElement> element);
    CTreeNode* InsertBefore(CElement* reference, std::unique_ptr<CElement> element);
    CTreeNode* InsertAfter(CElement* reference, std::unique_ptr<CElement> element);
    // element takes reference's place and reference becomes its only child.
    CTreeNode* WrapElement(CElement* reference, std::unique_ptr<CElement> element);
    // Links element under parent: where PLACE_AFTER last, else first. 1 when linked.
    int AttachNode(CElement* parent, std::unique_ptr<CElement> element, int where);
    // Through the view (document/RazoruDocViews.cpp):
    // Finds or builds the page's HTML, HEAD (with the generator META while
    // the generator flag is set) and BODY. 0 when the HTML cannot be made.
    int BuildPageSkeleton(CLayoutContext* view, bool force);
    // Elements of a kind in document order below the view's displayed page:
    // 0 selected, 1 inside a link, 2 MAP named name, 3 IMG using map name,
    // 4 A. The first one, or the first one after `after` (null when `after`
    // is not itself a match).
    CElement* FindFirstOfKind(CLayoutContext* view, int kind, const std::string& name);
    CElement* FindNextOfKind(CLayoutContext* view, CElement* after, int kind, const std::string& name);
    CElement* WalkElementsOfKind(CTreeNode* node, CElement* after, bool& passed, int kind,
                                 const std::string& name);
    // The whole-number distance of two points.
    static int PointDistance(int x1, int y1, int x2, int y2);
    // Sets WIDTH, HEIGHT, VSPACE, HSPACE and BORDER (each unless -1).
    void SetElementSize(CElement* element, int width, int height, int vspace, int hspace, int border);
    // Sets an HR's WIDTH (0 or less: a percentage of -width), SIZE and
    // ALIGN (each when given) and its NOSHADE text.
    void SetRuleAttributes(CElement* rule, int width, int size, int noshade, const std::string& align);
    // Gives a text run the character format as format attribute rows (only
    // when no change record is given).
    void ApplyTextFormatToRun(CElement* run, const TextFormatChange* change, const TextFormat* format);

    // --- Caret point, hit tests and object resizing ----------------------
    // (document/RazoruDocCaret.cpp, RazoruDocHotSpots.cpp, RazoruDocResize.cpp)
    // The element at a view point (null on an empty page): the page tree's
    // point search with the same arguments.
    CElement* HitTestElement(CInputView* view, CPoint point, int flags, bool nearest, int selectAll = 0,
                             bool wholeRows = false);
    CElement* ElementAtPoint(CInputView* view, CPoint point, int flags, bool nearest = false);
    // Width and height of the first count characters of text in the
    // element's font (a text run) or the current format's font; a negative
    // count gives width 0 and the font's height.
    CSize MeasureText(const std::string& text, CElement* element, int count, CInputView* view);
    // The caret point after count characters of the element's first line.
    CPoint CaretPointInFirstLine(CInputView* view, int count, CElement* element, bool flag);
    // Puts the element's caret at the text position nearest to point and
    // answers the caret point (page units); sets the view's caret height
    // and makes the element current.
    CPoint ComputeCaretPoint(CInputView* view, CPoint point, CElement* element, CDeviceContext& dc);
    CPoint ComputeCaretPointInView(CInputView* view, CPoint point, CElement* element);
    CElement* GetOwningFormOrTable(CElement* element);
    bool FindElementNamed(CInputView* view, int kind, const std::string& name, CElement** found);
    bool HitTestMapArea(CInputView* view, CPoint point, CElement** found);
    static std::string GetAreaCoords(CElement* area);
    // True when a point is outside a polygon's edges and vertices and inside
    // it; the arrays get the first corner again when the polygon is open.
    static bool PointInPolygon(std::vector<int>& xs, std::vector<int>& ys, int count, CPoint point);
    // Whether the point is on an element's hot spot: a line box or float
    // box, or the circle or polygon of an AREA's COORDS (image origin added).
    static bool IsHotSpotAt(CInputView* view, CElement* element, CPoint point);
    // The resize handle of the one selected object under point: 0 none,
    // 2-5 corners (top-left, top-right, bottom-right, bottom-left), 6-9
    // edges (top, right, bottom, left), 10 the frame (move).
    int HitTestSelectedObject(CInputView* view, CPoint point, CElement** found);
    void ResizeObjectToRect(CInputView* view, CElement* element, const CRect& rect, int handleCommand);

    // --- Image maps (elements/Map*.cpp, document/RazoruDocAreaCoords.cpp) ---
    // Numbers the names of new maps; 0 for a new document, never lowered.
    int m_nMapCounter = 0;
    // --- Form fields (model/RazoruDocForms.cpp) ---------------------------
    // Each registers a field's control of its kind (the text field, check
    // box or radio button, push button or list command) in control: the
    // first registration takes the id ID_FORM_FIELD_WINDOW_FIRST + the form-control counter and
    // the counter moves on; a field registered before keeps its id, so
    // that ids do not run away over many layouts.
    int m_nFormControlCounter = 0;
    static constexpr int kFormControlIdBase = ID_FORM_FIELD_WINDOW_FIRST;
    void PlaceTextField(FormControlRecord& control);
    void PlaceCheckField(FormControlRecord& control, int kind);
    void PlaceButtonField(FormControlRecord& control, int kind);
    void PlaceSelectField(FormControlRecord& control);
    // The average character width, in characters of a text field: a new
    // edit box is this many characters wide (SIZE) and takes twenty times
    // as many (MAXLENGTH); the edit-box dialog starts from the same values.
    static constexpr int kDefaultAverageCharWidth = 20;
    int GetAverageCharWidth() const { return m_nAverageCharWidth; }
    void SetAverageCharWidth(int width) { m_nAverageCharWidth = width; }
    // Set while an image's hot spots trace their outlines.
    bool m_bDrawingAreaOutline = false;
    // A hot spot dragged by a handle of the image-map tools (commands ID_AREA_HANDLE_FIRST
    // to ID_AREA_HANDLE_SHIFT_LAST: corners, then edges) to rect: its shape is scaled about the
    // opposite corner or edge and written as its COORDS, and its box
    // follows.
    void RewriteAreaCoords(CInputView* view, CElement* area, const CRect& rect, int handleCommand);
    // Scales the points away from anchor by how far the moving point went
    // from oldPoint to newPoint, x and y apart; a coordinate the moving
    // point had in common with the anchor stays.
    static void ScalePoints(std::vector<int>& xs, std::vector<int>& ys, CPoint anchor, CPoint oldPoint,
                            CPoint newPoint);

    // --- Selection marks of objects (model/RazoruDocSelectionDraw.cpp) ---
    // Draws the frame and handles of one selected element, from the state
    // (nothing inverted): a frame of its box and solid handle squares. It
    // is taken away by repainting SelectionMarkArea.
    void DrawSelectionMark(CDeviceContext& dc, CLayoutContext* view, CElement* element);
    // The element's box: its float box when it floats, else the union of
    // its line boxes.
    static CRect SelectionMarkBox(CLayoutContext* view, CElement* element);
    // The handle points of a box: two for an INPUT that is not an image
    // input (left and right middles) and for a SELECT (top and bottom
    // middles), else eight (corners and edge middles).
    static std::vector<CPoint> SelectionHandlePoints(const CElement& element, const CRect& box);
    // Every pixel a selection mark or highlight of the element may cover.
    static CRect SelectionMarkArea(CLayoutContext* view, CElement* element);
    // A handle square reaches this far from its point on each side.
    static constexpr int kHandleReach = 3;
    // The square of the handle at point.
    static CRect HandleSquare(CPoint at)
    {
        return CRect(at.x - kHandleReach, at.y - kHandleReach, at.x + kHandleReach, at.y + kHandleReach);
    }
    // kind 2: gets a selection frame (not FORM, P, TABLE, TD, TH, TR, text
    // runs, LISTING); kind 1: any tag but DIR, OL, UL, TD, TH and TR.
    static bool IsMarkableTag(int tagCode, int kind);

    // The top element (the tree's root element), the page's HEAD and BODY,
    // and the flag that asks for the generator META on a new page.
    CElement* GetTopElement() const;
    CElement* GetHeadElement() const { return m_pHeadElement; }
    CElement* GetBodyElement() const { return m_pBodyElement; }
    bool m_bNeedGenerator = false;
    CElement* m_pHeadElement = nullptr;
    CElement* m_pBodyElement = nullptr;
    // Shows a message of the editing operations (the GUI puts it in a
    // message box); unset, the message is dropped.
    std::function<void(const std::string& text)> m_MessageHook;

    // --- Reading pages (html/RetrieveDoc.cpp) ---------------------------
    // The encoding the page file was read in (a save writes it back in it),
    // whether it began with a byte-order mark, and its document-type line:
    // everything that stood before the page's root, byte for byte as read
    // (an XML declaration, processing instructions, comments and the
    // DOCTYPE, with the white space between them, up to the last one's
    // ">"). A save writes it back in front of the page as it stands.
    PageEncoding m_readEncoding = PageEncoding::Utf8; // as read; the save uses m_pageEncoding
    bool m_bPageByteOrderMark = false;
    // A byte-order mark or a META charset named the encoding, so browsers
    // read the page in it (without one they take Windows-1252).
    bool m_bPageEncodingDeclared = false;
    // The references the page's characters were written with; a save
    // spells them the same way.
    CReferenceForms m_referenceForms;
    std::string m_strDocTypeLine;
    // The length of the page's text as read: room the saver makes for the
    // written page up front (a hint only; 0 before a page is read).
    size_t m_nReadPageBytes = 0;
    // The writer ends its lines with "\r\n" when most lines of the page's
    // file did (or none ended), else with "\n", as a new page does.
    bool m_bCrLfLineEnds = false;
    // The read facts above as one record, and back: a frame page keeps its
    // own while the frameset page's stay the document's.
    PageReadFacts GetReadFacts() const;
    void SetReadFacts(const PageReadFacts& facts);

private:
    std::unique_ptr<CElement> MakeSkeletonElement(int tagCode);
    // The folder of the page's file with a trailing "/"; empty when none
    // (a file of the program's data folder counts as none).
    std::string PageFolderText() const;

    template <typename T, typename Get> T GetFormatField(Get viewField, const T& docField) const;
    template <typename T, typename Set> void SetFormatField(Set viewField, T& docField, T value);

    int m_nNextSerial = 1;
    std::unique_ptr<CPageTree> m_pPageTree;
    CInputView* m_pEditView = nullptr;
    CLayoutContext* m_pEditContext = nullptr;
    // The attached view's current format and default face (set with the
    // view by AttachView), so that the current format needs no view code.
    TextFormat* m_pEditFormat = nullptr;
    const std::string* m_pEditDefaultFace = nullptr;

    std::string m_strLocalPath;
    std::string m_strRemoteAddress;

    // The document's copy of the current format.
    int m_nFontSize = 3;
    bool m_bBold = false;
    COLORREF m_crText = PALETTERGB(0, 0, 0);
    COLORREF m_crBack = PALETTERGB(255, 255, 255);
    bool m_bPreformatted = false;
    int m_nAlignment = ALIGN_LEFT;
    std::string m_strFaceName = kUseDefaultFace;
    bool m_bItalic = false;
    bool m_bEmphasis = false;
    bool m_bTeletype = false;
    bool m_bUnderline = false;
    bool m_bStrike = false;
    bool m_bStrong = false;
    bool m_bSubscript = false;
    bool m_bSuperscript = false;
    bool m_bBlink = false;
    bool m_bLink = false;
    bool m_bPlainLink = false;
    bool m_bHeading = false;

    // --- Writing HTML ---------------------------------------------------
public:
    bool m_bWriteSelectionOnly = false; // only the selected elements are written
    bool m_bCompanionWrite = false;     // a write that leaves the current alignment alone
    bool m_bFrameset = false;           // the page is a frameset page (no BODY tags written)
    // The frameset page's own view while its frames show (set by its page
    // frame): the page is saved from it, whichever pane is attached.
    CInputView* m_pFramesetPageView = nullptr;

    // --- Layout walks ---------------------------------------------------
public:
    // Set while a whole-page layout runs: text runs take the current format
    // as their own and record their lines.
    bool m_bLayoutPass = false;
    // --- File lifecycle: opening, saving, copies, mail (RazoruDocFile.cpp)
public:
    // The document's file name as the windows show it, and its title (the
    // file name without folder).
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }
    bool IsModified() const { return m_bModified; }
    // Marks or clears the modified state; marking it arms the autosave.
    // Nothing changes while the application loads pages in the background.
    void SetModified(bool modified);

    // The folder or web address a page location's relative links resolve
    // against, ending in its separator.
    static std::string BaseLocationOf(const std::string& location);
    // A "file:" URL as its local path; other paths come back trimmed.
    static std::string StripFileScheme(const std::string& path);

    // File > Save: in place when the page has a file of its own, else Save
    // As. True when the page was saved.
    bool OnFileSave();
    // File > Save As: asks for a name (file-name prompt service), then
    // saves there. A failed save leaves the page's path and name as they
    // were.
    bool OnFileSaveAs();
    // File > Save All: as Save, without asking about frames.
    bool OnFileSaveAll();
    // File > Save Frameset Page: asks for a name and writes the frameset
    // page there; the document keeps its own path and modified state.
    bool OnFileSaveFrameset();
    bool m_bSavingFrameset = false; // set while Save Frameset Page writes
    // True when Save can write the page's own file: one it was read from
    // or saved to, never a file of the program's data folder.
    bool CanSaveInPlace() const;
    // The page was read from a file of the program's (a theme's sample
    // page, a layout): it becomes a new page named `name`, with no file of
    // its own, so that its first save asks where to write it. Its links
    // still resolve against the folder it was read from until then.
    void BecomeNewPage(const std::string& name);
    // Copies an existing file at path to its ".BAK" name (when the
    // application's backup option is on) and records the copy for the
    // run; the copy's path, or empty when none was made.
    std::string MakeBackup(const std::string& path);
    // The ".BAK" name of path: the file name followed by ".BAK"
    // ("page.htm" -> "page.htm.BAK"), so that pages differing only in their
    // extension never share a copy; empty for a file name without extension.
    static std::string BackupNameOf(const std::string& path);
    // "%s frame %d.htm" from the page's file title and the frame-file
    // counter, which moves on.
    std::string MakeFrameFileName();
    // The user's documents folder ($XDG_DOCUMENTS_DIR, else $HOME).
    static std::string GetMyDocumentsFolder();

    // Autosave: writes the page's copy into the run's temporary folder and
    // records it in the run log while the page has unsaved changes.
    void AutoSave();
    // Deletes the copy and its log line; the autosave is disarmed.
    void DiscardAutoSave();
    // The page name the autosave copy and its log line are made for.
    std::string AutoSavePageName() const;

    // A file that shows the page: its own file when unmodified, else a
    // fresh "Vivadov%d.htm" copy in the run's temporary folder. Empty (after
    // the message) when the copy could not be written.
    std::string SavePreviewCopy();

    // File > Send File: the page (a copy when it is modified or has no file)
    // and the pages of its frames as attachments of a new mail, through
    // xdg-email. False when nothing was started.
    bool OnFileSendMail();
    // The page files of the page's FRAMEs, without duplicates: a frame
    // whose pane shows a page has it saved into the run's folder first
    // (CFrameElement::SaveFramePage); another gives its local page file.
    std::vector<std::string> CollectFramePageFiles();

    std::string m_strBaseLocation;     // folder or address of the page, with its separator
    // While a frame's page is read into its pane: that page's folder (with
    // "/"), against which its links resolve instead of the frameset page's.
    std::string m_strFramePageFolder;
    bool m_bHasFile = false;           // the page was read from or written to a file of its own
    bool m_bAutoSavePending = false;   // armed by SetModified, cleared by DiscardAutoSave
    int m_nFrameFileCounter = 1;       // numbers new frame pages

    // --- Frames' undo lists and frame page copies (RazoruDocFrames.cpp) ---
    // A new undo or redo list of a FRAME's pane; the document keeps it
    // and frees it with itself.
    UndoList* NewFrameUndoList();
    // Saves the page frame's pane shows into the run's temporary folder,
    // under the name the frame first got there: SRC's file name while no
    // file in the folder has it, else a made-up one ("<title> frame
    // N.htm"). path: the file written (empty
    // when the save failed, after message IDS_FILE_IN_USE); name: the name a copy of
    // the frameset page refers to it by. With record, the pair (SRC or
    // name, file address) goes to the saved-frame lists. False when the
    // frame has no pane showing a page (nothing is saved).
    bool SaveFramePageCopy(CFrameElement& frame, std::string& path, std::string& name, bool record);
    // The frame pages copies saved, as pairs of SRC and "file://" address:
    // of panes with and without unsaved changes, and of made-up names.
    std::vector<std::string> m_savedModifiedFrames;
    std::vector<std::string> m_savedUnchangedFrames;
    std::vector<std::string> m_generatedFrameNames;

private:
    // Owns the FRAMEs' lists (UndoStep is complete only where they are
    // made and freed).
    struct FrameUndoLists {
        FrameUndoLists();
        ~FrameUndoLists();
        std::list<UndoList> lists;
    } m_frameUndoLists;

public:
    bool m_bPreviewDocument = false;   // this document is a preview copy
    TextEncoding m_pageEncoding = TextEncoding::Utf8; // the encoding the page is saved in
    // Rebuilds the page from a source-mode view's text before a save (set
    // by the view while in source mode); false when the text could not be
    // applied, which stops the save.
    std::function<bool()> m_ApplySourceTextHook;
    // The browser pane that shows the live preview of the source editor's
    // text (null: the page has none showing).
    class ISourcePreviewPane* m_pPreviewPane = nullptr;
    // View > Preview (shell/gui/MainFrameCommands.cpp): set on the page and
    // on its preview copy's document while the preview shows; each links
    // to the other.
    bool m_bPreviewShown = false;
    CRazoruDoc* m_pPreviewLink = nullptr;

    // --- Opening pages (RazoruDocOpen.cpp) --------------------------------
    // Makes the empty page's tree (its root node) when the document has
    // none yet. False when it could not be made.
    bool InitDocument();
    // Opens the page file at path ("file:" URLs name their local file):
    // reads it whole and hands it to LoadPage. A file that cannot be read
    // gets a message naming it; either way a failure leaves the document
    // as it was. True when the page was loaded.
    bool OnOpenDocument(const std::string& path);
    // Reads a page's bytes into a fresh tree through CRetrieveDoc (the
    // encoding it was written in is kept for the save) as the page at
    // location, a local file. With remoteAddress the file is the local copy
    // of that web page: its links resolve against the address and Save asks
    // for a name. Binary data is refused with "Invalid HTML file format."
    // and nothing is loaded. True when loaded; the page is then unmodified.
    bool LoadPage(const std::string& location, std::string_view bytes, const std::string& remoteAddress = {});
    // The page's HTML node (the node a view shows for the page); null
    // before a page is read or built.
    CTreeNode* GetHtmlNode() const;

    // --- Frame pages (RazoruDocFrames.cpp) --------------------------------
    // The pages shown in the panes of a frameset page: each FRAME's pane
    // view shows its page and keeps whether that page has unsaved changes.
    void SetFrameViewModified(CInputView* view, bool modified);
    bool IsFrameViewModified(CInputView* view) const;
    // Forgets a pane view that is going away.
    void ForgetFrameView(CInputView* view);
    // Walks the FRAMESET at or below node: puts split frames' FRAMESETs in
    // their FRAMEs' places and saves modified frame pages. With ask and
    // askingAllowed the user is asked once ("Do you want to save modified
    // frames in container(%s)?"); No saves none, Cancel answers false.
    // saveFrames: save without asking. saveAs: each page asks for a name.
    bool SaveFramePages(CTreeNode* node, bool& saveFrames, bool& ask, bool askingAllowed, bool saveAs);
    // Saves the page of one pane view (null: the editing view) to name,
    // asking for a name when it has none (always when forced). A name made
    // for a new frame page is "%s frame %d.htm". false when cancelled or
    // when the write failed (after "Cannot save to the file '%s'.").
    bool SaveFrameFile(CInputView* view, std::string& name, bool forced);
    // Before a modified page closes: discards its autosave copy and asks
    // about its modified frame pages; false when the user cancelled.
    bool SaveModifiedFrames();
    // A pane view's page saved to its own file, or under a new name.
    bool SaveFramePage(CInputView* view, bool saveAs);
    // The FRAME whose pane is view, or null.
    CElement* FindFrameOfView(CInputView* view) const;

private:
    // Writes the page to path with the page's own view; shows the failure
    // message unless quiet. True on success.
    bool WritePage(const std::string& path, bool copy, bool quiet);
    // Save's writing part: the autosave copy goes, a source-mode view's
    // text is applied, the old file is backed up and the page written.
    bool SavePageInPlace();
    bool ApplySourceText() { return !m_ApplySourceTextHook || m_ApplySourceTextHook(); }
    std::vector<CInputView*> m_modifiedFrameViews; // pane views with unsaved changes
    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
    static int NextDocumentNumber();
    int m_nDocumentNumber = NextDocumentNumber(); // tells untitled pages apart in the run log
    // --- Page notices (elements/PageLayout.cpp) ---------------------------
public:
    // Notices a loaded page gives the user (the redirect notice of a
    // REFRESH META). Layout only queues them, once per page; the window
    // shows and empties the queue after layout, never from inside it.
    std::vector<std::string> m_pageNotices;
    bool m_bRedirectNoticeQueued = false;
    bool m_bCorruptNoticeQueued = false; // a row or cell found outside its table
    // Shows the queued notices through the prompt service and empties the
    // queue first, so a notice is never shown twice (the window calls it
    // when idle, where a message box may run its own event loop).
    void ShowPageNotices();

    // --- Page defaults (BASEFONT overwrites them) -------------------------
public:
    // The page's default font size, text colour and face name; they start
    // as the application's page defaults.
    int GetDefaultFontSize() const { return m_nDefaultFontSize; }
    void SetDefaultFontSize(int size) { m_nDefaultFontSize = size; }
    COLORREF GetDefaultTextColor() const { return m_crDefaultText; }
    void SetDefaultTextColor(COLORREF color) { m_crDefaultText = color; }
    const std::string& GetDefaultFace() const { return m_strDefaultFace; }
    void SetDefaultFace(const std::string& face) { m_strDefaultFace = face; }
    // The alignment texts a table cell without ALIGN or VALIGN shows in the
    // Cell Properties dialog ("LEFT" and "CENTER").
    std::string GetDefaultCellAlign() const { return m_strDefaultCellAlign; }
    std::string GetDefaultCellVAlign() const { return m_strDefaultCellVAlign; }
    // Whether the current text colour is the page's default colour (the
    // view's flag when a view is attached, as the other format fields).
    bool GetDefaultTextColorFlag() const;
    void SetDefaultTextColorFlag(bool on);

    // The names of the page's anchors, the latest first, which the
    // hyperlink dialog offers as bookmarks; the index AddRecentEntry gave
    // the last one added.
    RecentStringList m_anchorNames;
    int m_nAnchorNameIndex = 0;
    // Filled by the Inventory (view/PageTreeInventory.cpp): the NAMEs of
    // the page's named anchors, at most 29.
    std::vector<std::string> m_inventoryAnchors;

    // --- Page commands (document/RazoruDocPageCommands.cpp, RazoruDocContextMenu.cpp)
public:
    // The right-click menu of the page view (element: the element under
    // the caret; flag: a selection exists) or of the source editor
    // (element null; flag: a text selection exists).
    ContextMenuModel BuildContextMenu(CElement* element, CInputView* view, bool flag);
    // Builds the menu and shows it through the context-menu host.
    void ShowContextMenu(CElement* element, CInputView* view, CPoint screenPoint, bool flag);
    // ID_REDRAW: every view of the page gets the page's root when it has none
    // and is repainted (nothing in source mode).
    void OnRedrawViews(CInputView* view);
    // ID_SHOW_CURRENT_ELEMENT: the current element's tag name, "ID - %d" for one without a
    // name, "No CurrentNode" without a view or current element.
    std::string DescribeCurrentElement(CInputView* view) const;
    void OnShowCurrentElement(CInputView* view);
    // The list commands (ID_LIST_NUMBERED to ID_LIST_SQUARE): records the list style and runs the list command.
    void OnListStyle(CInputView* view, int command);
    // A new list of the last list command's kind and TYPE at the caret,
    // with one item holding a placeholder run; the list, or null.
    CElement* InsertList(CInputView* view);
    // The state a command shows: enabled, checked and (when not empty) the
    // menu text.
    struct PageCommandState {
        bool enabled = true;
        bool checked = false;
        std::string text;
    };
    PageCommandState GetListStyleState(CInputView* view, int command) const;
    // ID_EDIT_MODE: switches between page and source mode (posted to the view).
    void OnEditMode(CInputView* view);
    PageCommandState GetEditModeState(CInputView* view) const;
    // The view command a frame or find command is forwarded as (ID_FRAME_SAVE ->
    // ID_VIEW_FRAME_SAVE ...), 0 for other commands; posts it to view.
    static int ForwardedViewCommand(int command);
    bool ForwardToView(CInputView* view, int command);
    // Loads the page source names into a frame view: 0 loaded (or only
    // resolved), 1 not loaded, 2 the user chose to create the missing file.
    int LoadPage(CInputView* view, CElement* frame, const std::string& source, int value, bool resolveOnly);
    // Where LoadPage looks for a frame's page source: resolved against the
    // view's page base (the document's base when the view has none, or
    // with no view); empty for an empty source or the placeholder.
    std::string FramePageLocation(const CInputView* view, const std::string& source) const;
    // The answer (IDOK: create, IDCANCEL: leave the frame empty) to the
    // question about frame pages that are missing, while one holds for
    // every frame loaded (the panes of a page open ask once); 0: LoadPage
    // asks for each missing page and keeps no answer.
    int m_nMissingFramePageAnswer = 0;
    // Set while the panes are built: LoadPage keeps the answer it gets.
    bool m_bKeepMissingFramePageAnswer = false;
    // Inserts a table at the caret (model: a table whose attributes and
    // width it copies); the table, or null.
    CElement* InsertTable(CInputView* view, int columns, int rows, const std::string& caption, bool bottom,
                          CElement* model);
    // Inserts a SCRIPT holding script (after a run of visibleText when
    // given) at the caret, in one undo step; the SCRIPT, or null.
    CElement* InsertScriptComponent(CInputView* view, const std::string& script, const std::string& visibleText);
    // The element of the view's page with serial, or null.
    CElement* FindElementBySerial(CInputView* view, int serial) const;
    // HR and TABLE.
    static bool IsRuleOrTable(int tagCode);
    // The list style last chosen (index of the list-style table).
    int m_nListStyle = 0;
    // The run's last list command, shared by every page.
    static inline int s_nLastListCommand = ID_LIST_DISC;

private:
    int m_nDefaultFontSize = 3;
    COLORREF m_crDefaultText = PALETTERGB(0, 0, 0);
    std::string m_strDefaultFace;
    bool m_bDefaultTextColor = true;
    std::string m_strDefaultCellAlign = "LEFT";
    std::string m_strDefaultCellVAlign = "CENTER";
    int m_nAverageCharWidth = kDefaultAverageCharWidth;
};
