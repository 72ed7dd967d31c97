// CElement: the root class of every element object of a page. It carries
// the tag identity taken from a tag-table row, the character format, the
// text of text runs and comments, the attributes its class does not know,
// selection and caret state, the line tables that layout fills, and a link
// to the element's tree node.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "util/FirstInlineList.h"
#include "util/Geometry.h"
#include "util/LazyRecord.h"
#include "util/ObjectPool.h"

class CRazoruDoc;
class CLayoutContext;
class CTreeNode;
class CPageTree;
class CDeviceContext;
struct AttributeRow;

// An attribute as read from a tag or made by the program. The value keeps
// the quotes and letter case it came with; values the editor generates are
// stored in double quotes.
struct ParsedAttribute {
    int code = 0;
    std::string name;
    std::string value;
    friend bool operator==(const ParsedAttribute&, const ParsedAttribute&) = default;
};

// A selection or caret range inside an element: columns and offsets on
// lines of the element's line table; -1 when there is none.
struct ElementRange {
    int startColumn = -1;
    int startOffset = -1;
    int startLine = -1;
    int endColumn = -1;
    int endOffset = -1;
    int endLine = -1;
    // The offsets in text order (a range may be given end first).
    std::pair<int, int> OrderedOffsets() const
    {
        return startOffset <= endOffset ? std::pair{startOffset, endOffset} : std::pair{endOffset, startOffset};
    }
    friend bool operator==(const ElementRange&, const ElementRange&) = default;
};

// Layout flag values.
enum ElementLayoutFlags : int {
    LAYOUT_LAID_OUT = 2, // laid out on a line
    LAYOUT_SKIPPED = 4,
    LAYOUT_PROPAGATE = 8, // with LAYOUT_LAID_OUT: relayout marks reach ancestors
};

class CElement {
public:
    // An unlinked element for owner's page built from a tag row: it takes
    // the next serial number from the owner's counter and the owner's
    // current format. owner may be null (serial 0, default format).
    CElement(CRazoruDoc* owner, const TagTableEntry& row);
    // An element with no owner and no tag.
    CElement();
    virtual ~CElement();
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;
    VIVADOV_POOLED_ALLOCATION

    // --- Virtual operations (every element class answers these) --------
    // Records whether the element lies inside a link (the nearest A's HREF).
    virtual void UpdateLinkState();
    // Takes the attributes the class knows into its fields and keeps every
    // other attribute, in arrival order.
    virtual void SetAttributes(std::span<const ParsedAttribute> rows);
    // The root's attribute rows (model/AttributeRows.h): CONTENT and the
    // internal format codes that reach every element class.
    static std::span<const AttributeRow> OwnAttributes();
    // The rows of the element's own class (its OwnAttributes), for code
    // that holds an element of any class (property dialogs, checks).
    virtual std::span<const AttributeRow> GetAttributeRows() const { return OwnAttributes(); }
    // Copies other's fields into this element (not its tree position,
    // ID, second alignment text, line tables, selected flag).
    virtual void CopyFrom(const CElement& other);
    virtual int IsContainer() const { return 0; }
    // False for an element that shows its content in a box of its own (a
    // MARQUEE shows its content's text): the layout, drawing, hit-test and
    // caret walks pass over the content, which is still written.
    virtual bool LaysOutContent() const { return true; }
    // Stores the box of one laid-out line (widening the page bounds as the
    // document asks).
    virtual void SetLineRect(CLayoutContext* view, int line, const CRect& box, bool force);
    // The stored box of a line; empty outside 0 .. count - 1.
    virtual CRect GetLineRect(CLayoutContext* view, int line, bool inner) const;
    // A new element of the same class for the same owner with this one's
    // fields. newSerial 1 gives the copy a serial of its own; any other
    // value keeps this element's serial (the owner's counter is given back).
    virtual std::unique_ptr<CElement> Clone(int newSerial) const;
    // Sets the dirty word here and on the whole subtree. The subtree is
    // walked in a loop (no recursion per level); each element below takes
    // its mark through MarkDirtyStep, and a class whose dirty mark stays on
    // its own element (cells, links, fonts, phrases) overrides both so the
    // walk does not descend below it.
    virtual void MarkDirtyDeep(CElement* argument);
    // Marks this element during a dirty walk; true lets the walk descend.
    virtual bool MarkDirtyStep(CElement* argument);
    // The resize handle under a point (-1: none), the mouse tool an object
    // offers at a point (-1: none) and whether it wants one (asked first).
    // Picture, applet, plug-in, object and map-area classes answer these.
    virtual int HitTestResizeHandle(CLayoutContext*, CPoint) { return -1; }
    virtual int GetToolAtPoint(CLayoutContext*, CPoint, int) { return -1; }
    virtual int WantsToolAtPoint(CLayoutContext*, CPoint, int) { return 0; }
    // Copies the character format, both alignment texts and the link target.
    virtual void CopyFormatFrom(const CElement& other);
    // Frames rect in black.
    virtual void DrawSelectionFrame(CDeviceContext& dc, const CRect& rect);

    // The HREF an A element holds (as read, with its quotes); other classes
    // have none.
    virtual std::string GetHref() const { return {}; }
    // The page's base path or URL that the page's HTML element keeps;
    // other classes have none.
    virtual std::string GetPageBasePath() const { return {}; }
    // The base folder or address of the page this element is in (its HTML
    // element's), or empty when the page has none (an empty text or two
    // double quotes mean no base).
    std::string GetPageFolder() const;

    // --- Identity -------------------------------------------------------
    int GetSerial() const { return m_nSerial; }
    void SetSerial(int serial) { m_nSerial = serial; }
    CRazoruDoc* GetDocument() const { return m_pDocument; }
    // Moves the element to another document (a page taken over by a frame pane).
    void SetDocument(CRazoruDoc* document) { m_pDocument = document; }
    int GetTagCode() const { return m_nTagCode; }
    int GetGroup() const { return m_nGroup; }
    int GetKind() const { return m_nKind; }
    void GetTagName(std::string& out) const { out = GetTagName(); }
    const std::string& GetTagName() const;
    bool IsTextRun() const { return m_nTagCode == TAG_TEXT; }
    // True when the element's code is in the list (null or empty: false).
    bool IsTagIn(std::span<const int> list) const;

    // --- Tree links -----------------------------------------------------
    // The element's node; null while unlinked. Only the tree sets it.
    CTreeNode* GetTreeNode() const { return m_pTreeNode; }
    CElement* GetParentElement() const;
    // The element this one was cloned from by the subtree helpers; kept for
    // identity only (never dereferenced: the source may be gone).
    const CElement* GetCloneSource() const { return Marks()->cloneSource; }
    void SetCloneSource(const CElement* source) { Marks()->cloneSource = source; }
    // The nearest element (this one first when includeSelf) whose code is
    // in the list, and the code it matched; null when none.
    CElement* FindEnclosing(std::span<const int> list, bool includeSelf, int* matchedCode = nullptr);
    // This element or the nearest ancestor whose tag name equals name,
    // ignoring case; null when none.
    CElement* FindEnclosingByName(std::string_view name);
    // The number of children that are FRAME or FRAMESET.
    int CountFrameChildren() const;

    // --- Content and attributes ----------------------------------------
    // Tells the page's open undo step that the element is about to change,
    // so that the step keeps its fields first (once per step).
    void NoteChange() const;
    // Takes back fields an undo step kept: content, attributes, format,
    // caret and the editor's marks; layout data stays.
    void RestoreUndoFields(const CElement& saved);
    const std::string& GetText() const { return m_strText; }
    void SetText(std::string text)
    {
        NoteChange();
        m_strText = std::move(text);
    }
    const std::vector<ParsedAttribute>& GetKeptAttributes() const { return *std::as_const(Kept()); }
    // Forgets every kept attribute (they went to another element).
    void DropKeptAttributes()
    {
        NoteChange();
        Kept().Reset();
    }
    const std::string& GetAlignText() const { return Cold()->align; }
    void SetAlignText(std::string text)
    {
        NoteChange();
        Cold()->align = std::move(text);
    }
    const std::string& GetSecondAlignText() const { return Cold()->align2; }
    void SetSecondAlignText(std::string text)
    {
        NoteChange();
        Cold()->align2 = std::move(text);
    }
    const std::string& GetName() const { return Cold()->name; }
    void SetName(std::string name)
    {
        NoteChange();
        Cold()->name = std::move(name);
    }
    const std::string& GetId() const { return Cold()->id; }
    void SetId(std::string id)
    {
        NoteChange();
        Cold()->id = std::move(id);
    }
    const std::string& GetExtraText() const { return Cold()->extra; }
    void SetExtraText(std::string text)
    {
        NoteChange();
        Cold()->extra = std::move(text);
    }

    // --- Format ---------------------------------------------------------
    TextFormat& Format() { return m_format; }
    const TextFormat& Format() const { return m_format; }
    // Re-takes the owner document's current format into the element.
    void TakeDocumentFormat();
    // A change record of the element: only the text flag set, the element's
    // text and its whole format.
    void MakeStateRecord(TextFormatChange& out) const;
    // Applies every flagged field of record; without the text flag and
    // with emptyText the text becomes empty.
    void ApplyStateRecord(const TextFormatChange& record, bool emptyText);
    bool AreWidthsValid() const { return m_bWidthsValid; }
    void SetWidthsValid(bool valid) { m_bWidthsValid = valid; }
    int GetLayoutAlignment() const { return m_nLayoutAlignment; }
    void SetLayoutAlignment(int alignment) { m_nLayoutAlignment = alignment; }

    // --- Link state -----------------------------------------------------
    bool IsLinkText() const { return m_bLinkText; }
    // The HREF (without quotes) of the link the text lies in; empty when
    // the element is no link text. Looked up when asked: a large page has
    // many link runs, and a copy on each would cost a record per run.
    std::string GetLinkTarget() const;

    // --- State words ----------------------------------------------------
    int GetLayoutFlags() const { return m_nLayoutFlags; }
    void SetLayoutFlags(int flags) { m_nLayoutFlags = flags; }
    bool NeedsRelayout() const { return m_bRelayout; }
    void SetRelayout(bool relayout) { m_bRelayout = relayout; }
    int GetWriteState() const { return m_nWriteState; }
    void SetWriteState(int state) { m_nWriteState = state; }
    int GetDirty() const { return m_nDirty; }
    void SetDirty(int dirty) { m_nDirty = dirty; }
    bool IsLayoutOff() const { return m_bLayoutOff; }
    void SetLayoutOff(bool off) { m_bLayoutOff = off; }
    // Set while the main frame holds this element as its current object.
    bool IsCurrentObject() const { return m_bCurrentObject; }
    void SetCurrentObject(bool current) { m_bCurrentObject = current; }
    const CRect& GetBounds() const { return Cold()->bounds; }
    void SetBounds(const CRect& box) { Cold()->bounds = box; }
    const CRect& GetHandleBox() const { return Cold()->handleBox; }
    void SetHandleBox(const CRect& box) { Cold()->handleBox = box; }
    int GetStartLine() const { return Marks()->startLine; }
    int GetEndLine() const { return Marks()->endLine; }
    void SetStartLine(int line) { Marks()->startLine = line; }
    void SetEndLine(int line) { Marks()->endLine = line; }

    // Marks each ancestor for relayout, upward, up to the first one already
    // marked; only for a linked element laid out on a line (flags 2 or 8).
    void PropagateDirtyToAncestors();
    // False when the nearest TD, TH, P or LI at or above the element is a P.
    bool IsOutsideParagraph() const;

    // An element the editor added on its own while reading or laying out
    // the page (a FORM around a field, a P around loose text, cells for
    // missing columns ...): its tags are not written, its content is. It
    // becomes a written element when the user edits inside it.
    bool IsImplied() const { return m_bImplied; }
    void SetImplied(bool implied)
    {
        NoteChange();
        m_bImplied = implied;
    }
    // The user edits inside the element: it and the implied elements
    // around it become written ones.
    void MarkEditedInside();
    // An element read from a page's tag keeps what the tag held: the
    // reader marks it, and it gives up the defaults a class gives the
    // elements the editor creates (they would be written as attributes the
    // page never had).
    bool IsFromPage() const { return m_bFromPage; }
    void MarkFromPage()
    {
        m_bFromPage = true;
        ForgetCreationDefaults();
    }
    virtual void ForgetCreationDefaults() {}
    // Only the mark: for copies that already hold the fields of an element
    // read from a page.
    void SetFromPage(bool fromPage)
    {
        NoteChange();
        m_bFromPage = fromPage;
    }

    // --- Selection ------------------------------------------------------
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected)
    {
        if (m_bSelected != selected)
            NoteSelectionChange();
        m_bSelected = selected;
    }
    // Writable access to a selected element's range counts as a change.
    ElementRange& Selection()
    {
        if (m_bSelected)
            NoteSelectionChange();
        return Cold()->selection;
    }
    const ElementRange& Selection() const { return Cold()->selection; }
    ElementRange& SavedSelection() { return Cold()->savedSelection; }
    const ElementRange& SavedSelection() const { return Cold()->savedSelection; }
    // flag 0 clears the selected mark; otherwise selects the whole element.
    void SelectWhole(int flag);
    // The selected mark put aside with the saved selection (also the record
    // of what the screen shows as selected).
    bool IsSavedSelected() const { return m_bSavedSelected; }
    void SetSavedSelected(bool saved) { m_bSavedSelected = saved; }
    // The visited mark of the walks that return each element once.
    // A mark is set when it carries the current round of marks, so that
    // clearing every mark is starting a new round (CPageTree::ClearVisitedMarks).
    bool IsVisited() const { return Marks()->visitedRound == s_nVisitedRound; }
    void SetVisited(bool visited) { Marks()->visitedRound = visited ? s_nVisitedRound : 0; }
    static inline unsigned long s_nVisitedRound = 1;
    // Counts the changes that can alter which element is the first selected
    // one of a page: a selected mark set or cleared, a selected element's
    // range written, a node linked or unlinked anywhere. An answer kept
    // with the count it was found at holds while the count stays.
    static unsigned long SelectionChanges() { return s_nSelectionChanges; }
    static void NoteSelectionChange() { ++s_nSelectionChanges; }
    // Independent bits a command sets to flag elements for a later pass
    // (reading makes no record; clearing an element without one is free).
    // A text run whose text (one blank or one no-break space) only holds
    // the caret's place on an empty line; the first typed character
    // replaces it.
    bool IsPlaceholder() const { return m_bPlaceholder; }
    void SetPlaceholder(bool placeholder)
    {
        NoteChange();
        m_bPlaceholder = placeholder;
    }
    // Set on a phrase or FONT element that the layout-time clean-up is to
    // dissolve (its children stay).
    bool HasRemovalMark() const { return m_bRemovalMark; }
    void SetRemovalMark(bool mark) { m_bRemovalMark = mark; }
    // Set during a partial relayout on the elements before its start: they
    // keep the lines of the previous layout.
    bool KeepsLayout() const { return m_bKeepLayout; }
    void SetKeepLayout(bool keep) { m_bKeepLayout = keep; }
    int GetMarkWord() const { return Cold()->markWord; }
    void SetMarkWord(int word)
    {
        if (word != 0 || std::as_const(*this).Cold().IsMade())
            Cold()->markWord = static_cast<std::uint16_t>(word);
    }

    // --- Caret and text runs (ElementText.cpp) --------------------------
    int GetCaretColumn() const { return Cold()->caretColumn; }
    int GetCaretOffset() const { return Cold()->caretOffset; }
    int GetCaretLine() const { return Cold()->caretLine; }
    void SetCaret(int column, int offset, int line)
    {
        ColdFields& c = *Cold();
        c.caretColumn = column;
        c.caretOffset = offset;
        c.caretLine = line;
    }
    // The text offset of a caret column on the caret line (-1: the caret
    // column); with store the result becomes the caret offset.
    int ColumnToOffset(int column, bool store);
    // The column of a text offset on its line (-1: the caret offset); with
    // store the caret column and line follow.
    int PrevCharOffset(int offset, bool store);
    // For a preformatted run, an offset corrected next to a line break;
    // -1 when no correction applies.
    int AdjustOffsetAtLineBreak(int offset) const;
    // Inserts (insert true) or overwrites the character at a caret column,
    // or deletes the character there when ch is 0. Returns where the caret
    // stands after the edit: past the typed character, or at the deletion.
    int InsertTypedChar(char32_t ch, int column, bool insert);
    // The caret line's text with tabs as 4 spaces (preformatted), the text
    // from the caret line cut to its length (wrapped), else the whole text.
    void GetTextTabsExpanded(std::string& out) const;
    // Appends the length of one laid-out line (an empty line adds nothing).
    void AppendLineLength(const std::string& line);
    const FirstInlineList<int>& GetLineLengths() const { return Marks()->lineLengths; }
    int GetLineLengthCapacity() const { return Marks()->lineLengthCapacity; }
    void ClearLineLengths()
    {
        if (std::as_const(*this).Marks().IsMade())
            Marks()->lineLengths.clear();
    }
    int GetLineCount() const { return Marks()->lineCount; }
    int GetLineCapacity() const { return Marks()->lineCapacity; }
    // Sets the line count to 0.
    void ClearLines()
    {
        if (std::as_const(*this).Marks().IsMade())
            Marks()->lineCount = 0;
    }
    // Widens the document's page bounds with a box (scaled when zoomed)
    // without storing a line.
    void AddToDocumentBounds(CLayoutContext* view, const CRect& box, bool force);
    // Makes this element a like piece of source: tag, alignment text, kept
    // attributes, text and format.
    void CopyRunFrom(const CElement& source);
    // Clones every child (recursively) under destination's node, in order;
    // tree null means the owner document's tree.
    void CloneChildrenInto(CElement* destination, CPageTree* tree, int newSerial) const;
    // The same, always with new serial numbers, not descending into
    // children whose tag is in stopList.
    void CloneChildrenExcept(CElement* destination, std::span<const int> stopList, CPageTree* tree,
                             int newSerial) const;

    // --- Text-run layout keys -----------------------------------------
    // One placed piece of a run: the line top under it, and where its text
    // lies in the run's text.
    struct RunPiece {
        int lineTop = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // What a run's last layout started from and produced, one set for each
    // layout walk; a run whose keys still match is not broken again. Each
    // set is made when a walk first lays the run out (most elements are
    // never text runs, and a page just read has laid out nothing).
    struct RunLayoutKeys {
        bool valid = false;
        bool startOnNewLine = false;
        signed char alignment = ALIGN_LEFT;
        int pen = 0;          // pen x at the start
        int layoutLeft = 0;   // left and right of the view's layout rectangle
        int layoutRight = 0;
        int pieceCount = 0;
        CSize result;
        TextFormat format;
        // The text the run had, told by its length and hash instead of a
        // copy (a run's text can be megabytes, and every run has keys).
        std::uint32_t textLength = 0;
        std::size_t textHash = 0;
        FirstInlineList<RunPiece> pieces; // the painting walk's pieces
        VIVADOV_POOLED_ALLOCATION
    };
protected:
    // The clone pattern every class follows with its own class T: a new T
    // for the same owner from this element's tag row, filled by CopyFrom,
    // with its serial settled as Clone describes. Null when the tag code
    // has no row.
    template <typename T> std::unique_ptr<CElement> CloneAs(int newSerial) const
    {
        TagTableEntry row;
        if (!GetCloneRow(row))
            return nullptr;
        return FinishClone(std::make_unique<T>(m_pDocument, row), newSerial);
    }
    bool GetCloneRow(TagTableEntry& row) const;
    std::unique_ptr<CElement> FinishClone(std::unique_ptr<CElement> copy, int newSerial) const;

    // The tree this element's node belongs to, given or the owner's.
    CPageTree* ResolveTree(CPageTree* tree) const;
    // Takes the fields of a tag row.
    void TakeTagRow(const TagTableEntry& row);
    // Keeps an attribute the class does not take (internal format codes
    // are dropped: they only carry values to classes that know them).
    void KeepAttribute(const ParsedAttribute& row);
    // Widens the document's page bounds with box when the element's kind
    // and the force flag allow it.
    void WidenDocumentBounds(CLayoutContext* view, const CRect& box, bool force);

private:
    friend class CPageTree;
    friend class CTreeNode;
    friend class CElementAttributes;
    void SetTreeNode(CTreeNode* node) { m_pTreeNode = node; }

    bool IsPreformatted() const { return m_format.preformatted; }
    bool IsFirstParagraphOfCell() const;
    int LineStart(int line) const;
    int LineEnd(int line) const;
    int ColumnsOf(int start, int end) const;
    size_t BalanceSpacesAfterInsert(size_t offset, size_t length);
    size_t BalanceSpacesBeforeDelete(size_t offset) const;
    size_t DeleteInPreformatted(size_t offset);
    bool ExpandTabAt(size_t offset);
    void CloneChildren(CElement* destination, std::span<const int> stopList, CPageTree* tree, int newSerial,
                       bool exceptMode, std::vector<const CElement*>& made) const;

    // (Fields are ordered so that the words and flags pack tightly: a page
    // of a few megabytes holds hundreds of thousands of elements.)
    CRazoruDoc* m_pDocument = nullptr;
    int m_nSerial = 0;
    int m_nTagCode = 0;
    short m_nGroup = 0;
    short m_nKind = 0;

    // State words.
    short m_nWriteState = 0; // set aside and cleared while the element writes itself
    short m_nDirty = 0;
    signed char m_nLayoutFlags = LAYOUT_SKIPPED;
    signed char m_nLayoutAlignment = ALIGN_LEFT;
    bool m_bRelayout : 1 = false;
    bool m_bCurrentObject : 1 = false;
    bool m_bLayoutOff : 1 = false;
    bool m_bSelected : 1 = false;
    static inline unsigned long s_nSelectionChanges = 0;
    bool m_bSavedSelected : 1 = false;
    bool m_bLinkText : 1 = false;
    bool m_bWidthsValid : 1 = false;
    bool m_bOpenWritten : 1 = false;  // open tag written during a selection-only write
    bool m_bCloseWritten : 1 = false; // close tag written during a selection-only write
    bool m_bImplied : 1 = false;      // added by the editor for its own use, not written
    bool m_bFromPage : 1 = false;     // read from a page's tag
    bool m_bPlaceholder : 1 = false;  // a text run that only holds the caret's place
    bool m_bRemovalMark : 1 = false;  // the layout-time clean-up dissolves the element
    bool m_bKeepLayout : 1 = false;   // a partial relayout keeps the element's lines
    // Tag identity: the name's slot in the shared pool of the names the
    // tables know (0: no name), or kOwnTagName for an unknown tag, whose
    // name is in the element's cold fields.
    unsigned short m_nTagName = 0;
    static constexpr unsigned short kOwnTagName = 0xFFFF;
    short m_nSourceIndent = 0; // the source indent of the element's line

    // Content.
    std::string m_strText;

    // The fields a page just read seldom sets: boxes, names, selection,
    // caret, link target and the line tables that layout fills. They are
    // kept out of line (see LazyRecord) so the tree of a large page stays
    // small.
    struct ColdFields {
        CRect bounds;
        CRect handleBox;
        std::string extra;
        std::string align;
        std::string align2;
        std::string name;
        std::string id;
        std::string ownTagName; // an unknown tag's name
        ElementRange selection;
        ElementRange savedSelection;
        int caretColumn = 0;
        int caretOffset = 0;
        int caretLine = 0;
        std::uint16_t markWord = 0;
        VIVADOV_POOLED_ALLOCATION
    };
    // Points the element's name at the shared pool (a tag the tables know)
    // or at its own copy (an unknown tag).
    void SetTagName(const std::string& name, bool known);

    // Format. The character advances of the element's font live in the
    // view's per-font cache (keyed by the format's font slot); the element
    // only knows whether its slot is still valid.
    TextFormat m_format;

    CTreeNode* m_pTreeNode = nullptr;

    // --- Writing HTML (ElementWrite.cpp) --------------------------------
public:
    // Writes the element as HTML through out: its start tag at phase
    // WRITE_OPEN (before its children), its end tag at WRITE_CLOSE (after
    // them). indent points to the current source indent (-1 in plain mode)
    // and newLine to the new-line flag, both shared by the whole walk. The
    // root writer serves text runs, comments and other plain elements.
    // Returns 1. (CSource is the output buffer of text/Source.h.)
    virtual int WriteHtml(class CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine);
    // While only the selection is written: writes the unselected format
    // element around this one for this phase (opened once before the first
    // selected piece inside it, closed after the last one).
    void WriteThroughEnclosing(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine);
    // The selected part of a text run (the whole text when not selected);
    // nothing for other elements.
    void GetSelectedText(std::string& out) const;
    // The source indent one level in (-1, plain output, stays -1); the
    // element remembers it.
    void IndentSourceIn(int* indent);
    // Source mode: the element's remembered indent becomes the current one
    // and the lines from here on are indented by it.
    void WriteSourceIndent(CSource& out, int* indent);
    // The indent one level out.
    static int IndentSourceOut(int indent);
    // True when the element or an ancestor is PRE.
    bool IsInsidePre() const;
    bool IsOpenWritten() const { return m_bOpenWritten; }
    bool IsCloseWritten() const { return m_bCloseWritten; }
    void SetOpenWritten(bool written) { m_bOpenWritten = written; }
    void SetCloseWritten(bool written) { m_bCloseWritten = written; }
    int GetSourceIndent() const { return m_nSourceIndent; }
    // True while the document writes only the selection and this element
    // is not selected: its writer writes nothing.
    bool IsLeftOutOfWrite() const;

protected:
    // The parts element writers are built from. WriteStartTag writes the
    // open phase of a tag: the unselected enclosing format element when
    // only the selection is written, the line's indent, "<", the tag name,
    // what writeAttributes appends, and the tag end. WriteEndTag writes the
    // close phase: "</", the name and the tag end, unless the tag's kind
    // has no end tag; then the enclosing format element's close.
    void WriteStartTag(CSource& out, int tagCode, int depth, int* indent, int* newLine,
                       const std::function<void(CSource&)>& writeAttributes);
    void WriteEndTag(CSource& out, int tagCode, int depth, int* indent, int* newLine);
    // True when the element is left out of this write (IsLeftOutOfWrite);
    // at its close phase it still closes a start tag that was written
    // around selected pieces inside it and not closed yet.
    bool FinishLeftOutWrite(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine);
    // Before a start tag or a text: when the new-line flag is set and a
    // line end cannot show here (TakesLineBreak), ends the line and indents
    // one level in; the element remembers the current indent and the flag
    // is cleared.
    void BeginSourceLine(CSource& out, int* indent, int* newLine);
    // Before an end tag: the indent saved at the start tag becomes the
    // current one; when the new-line flag is set and a line end cannot show
    // inside the element, the end tag starts a line at that indent. The
    // flag is cleared.
    void BeginSourceCloseLine(CSource& out, int* indent, int* newLine);
    // True when white space beside the element's tags shows in no browser
    // when the other neighbour is such a tag too: inner is the side facing
    // its content (after the start tag, before the end tag), else the side
    // facing its siblings. Text runs and inline elements take none.
    bool TakesLineBreak(bool inner) const;
    // True for a text run of white space alone in HEAD, directly in HTML or
    // before it: it is not written.
    bool IsBlankBetweenStructure() const;
    // The tag name: the normal colour for a tag the tables know, colour 9
    // for an unknown one.
    void WriteTagName(CSource& out) const;
    // ">"; outside PRE the new-line flag is set when a line end may follow
    // the tag of this phase (TakesLineBreak), and the next tag writes it.
    void WriteTagEnd(CSource& out, int* newLine, int phase) const;
    // Every kept attribute in arrival order: " name=value" with the value
    // as stored, or a nameless attribute's value alone.
    void WriteKeptAttributes(CSource& out) const;
    // The value without one pair of quotes, wrapped in quotes that cannot
    // clash with its content.
    static std::string QuoteAttributeValue(const std::string& value);

private:
    void WriteRootTagText(CSource& out, int* indent, int* newLine);

protected:
    // The writer of an element whose content is raw text kept as read
    // (SCRIPT, STYLE, TEXTAREA ...): "<", the name, writeAttributes, ">"
    // with no line end, then text as held (entities encoded when encode is
    // set); the close phase writes "</name>" and the line end. Nothing is
    // added between the tags, so the text reads back the same.
    int WriteRawContent(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine,
                        const std::function<void(CSource&)>& writeAttributes, const std::string& text,
                        bool encode);
    // --- Layout (ElementLayout.cpp) -------------------------------------
public:
    // Lays the element out into view's lines: phase LAYOUT_OPEN before its
    // children, LAYOUT_CLOSE after them. dc is the walk's device context
    // (null when the walk measures nothing); depth is the element's depth
    // in the walk; removeRequest, given only at the close phase of a full
    // layout, may be set to 1 to ask the walk to remove the element.
    // Returns the width advance and the height the element took; (0, 0)
    // when it placed nothing. The root's layout places text runs and
    // nothing else.
    virtual CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                         int* removeRequest);
    // The document's format as it was before a run laid out alone made its
    // own format current; put back at the close phase.
    const TextFormat& GetSavedLayoutFormat() const { return *Marks()->savedLayoutFormat; }

    // --- Layout services, hit tests and geometry walks ------------------
public:
    // What the layout, paint and hit-test walks keep on an element. The
    // record is made when a walk first writes to it, so a tree that is only
    // read and written (saving, publishing, link reports) never pays for it.
    struct LayoutMarks {
        // Placement of an object in its line: 1 LEFT, 2 RIGHT, 3 CENTER,
        // 4 MIDDLE, 5 BOTTOM, 6 TOP, 7 left float, 8 right float; 0 unset.
        signed char placement = 0;
        // The alignment of the paragraph the element belongs to (2 right,
        // 3 center, else left).
        signed char paragraphAlign = 0;
        // Set when the element's layout is skipped (an empty P or CENTER).
        bool skipLayout = false;
        // A FORM: whether its layout broke the line before it.
        bool brokeBefore = false;
        // (The words below are ordered so that the record packs without
        // holes: every element of a laid-out page has one.)
        // The view line current at the open and at the close phase.
        int openPhaseLine = -1;
        int closePhaseLine = -1;
        // The line range of the close phase (the own range is the start and
        // end line above); -1 when unset.
        int closeFirstLine = -1;
        int closeLastLine = -1;
        // Value of a change waiting to be laid out; 0 when none.
        int pendingChange = 0;
        // The element's vertical position word, moved with its boxes.
        int verticalLayout = 0;
        // The line range and the number of line boxes layout stored (the
        // capacity counts are bookkeeping; a box never stored reads empty).
        int startLine = -1;
        int endLine = -1;
        int lineCount = 0;
        int lineCapacity = 5;
        int lineLengthCapacity = 5;
        // Visited by a walk that returns each element once: the round of
        // marks it was visited in (0 never).
        unsigned long visitedRound = 0;
        // The LI that holds a P, found in the measuring pass.
        CElement* enclosingItem = nullptr;
        // The element this one was cloned from by the subtree helpers; kept
        // for identity only (never dereferenced: the source may be gone).
        const CElement* cloneSource = nullptr;
        // The text-run layout keys of the painting and the measuring walk.
        LazyRecord<RunLayoutKeys> paintKeys;
        LazyRecord<RunLayoutKeys> measureKeys;
        // The boxes layout stored, one per line: the first in place (most
        // elements take one line), the others out of line; a text run's
        // line lengths and the format saved while it is laid out alone (out
        // of line: only such a run needs it).
        LazyRecord<std::vector<CRect>> moreLineRects;
        LazyRecord<TextFormat> savedLayoutFormat;
        CRect firstLineRect;
        FirstInlineList<int> lineLengths;
        VIVADOV_POOLED_ALLOCATION
    };
    // The layout marks, made when first written (reading them on a const
    // element without them gives the defaults).
    LazyRecord<LayoutMarks>& Marks() { return m_marks; }
    const LazyRecord<LayoutMarks>& Marks() const { return m_marks; }

private:
    // The element's out-of-line records behind one pointer: a tree just
    // read has almost none of them.
    // What the tree keeps for the element's node (see CTreeNode).
    struct NodeExtras {
        int savedParentSerial = 0;
        int savedPrevSerial = 0;
        void* htmlTreeItem = nullptr;
    };
    struct SideRecords {
        NodeExtras nodeExtras;
        LazyRecord<ColdFields> cold;
        LazyRecord<std::vector<ParsedAttribute>> kept; // attributes the class does not know
        VIVADOV_POOLED_ALLOCATION
    };
    LazyRecord<SideRecords> m_side;
    // The layout marks have a pointer of their own: every element on a
    // laid-out page has them, most without any side record.
    LazyRecord<LayoutMarks> m_marks;
    LazyRecord<ColdFields>& Cold() { return m_side->cold; }
    const LazyRecord<ColdFields>& Cold() const { return std::as_const(m_side)->cold; }
    LazyRecord<std::vector<ParsedAttribute>>& Kept() { return m_side->kept; }
    const LazyRecord<std::vector<ParsedAttribute>>& Kept() const { return std::as_const(m_side)->kept; }

public:

    // --- Drawing (ElementDraw.cpp) --------------------------------------
public:
    // Draws the element where its last layout put it: phase LAYOUT_OPEN
    // before its children, LAYOUT_CLOSE after them. The root draws a text
    // run's laid-out pieces in the run's font and colour (at the open phase,
    // when the run has text and was not skipped) and nothing else.
    virtual void Draw(CLayoutContext* view, CDeviceContext& dc, int phase);
};

// The two phases of every layout walk.
inline constexpr int LAYOUT_OPEN = 100;
inline constexpr int LAYOUT_CLOSE = 101;
