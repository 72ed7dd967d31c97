// CRetrieveDoc: turns HTML text into the element tree of a page. A reader
// is made for one read and dropped after it. It reads a whole page (file
// bytes or a string) or more children into an existing element.
//
// The tokenizer reads text runs, tags, end tags and comments; every start
// tag goes to the element builder (ElementBuilder.cpp), which makes the
// element through the factory, links it and starts its content reader
// (elements/ContentReaders.h). Open elements are kept on an explicit stack
// of reading frames, one per element whose children are being read, so a
// deeply nested page never deepens the call stack.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/OpenElementList.h"
#include "html/TagLexer.h"
#include "model/Element.h"
#include "util/Geometry.h"
#include "util/PageDecoding.h"

class CRazoruDoc;
class CLayoutContext;
struct ContentReaderSpec;

class CRetrieveDoc {
public:
    explicit CRetrieveDoc(CRazoruDoc* owner);
    ~CRetrieveDoc();
    CRetrieveDoc(const CRetrieveDoc&) = delete;
    CRetrieveDoc& operator=(const CRetrieveDoc&) = delete;

    // Reads a page file's bytes: decodes them (byte-order mark, META
    // charset, UTF-8 validity, else Windows-1252; the encoding is kept on
    // the document), refuses binary data (0, nothing loaded), wraps plain
    // text as preformatted text, and builds the page. 1 when read.
    int ReadArchive(CLayoutContext* view, std::string_view bytes);
    // Reads a page from UTF-8 text (plain text is wrapped in it). 1 or 0.
    int ReadString(CLayoutContext* view, std::string& text);
    // Reads text as further children of an existing element.
    void ParseInto(std::string_view text, CElement* element);
    // Reads a fragment into the view's page beside element (null: the
    // element at point) and leaves what it built selected, the rest of the
    // page deselected. request 0 puts it before element, 1 after it, any
    // other value decides by point. The answer: where the fragment went, -1
    // before the element, 0 into it (a P or the BODY), 1 after it; 0 also
    // when the page has no skeleton.
    int InsertFragment(CLayoutContext* view, CElement* element, CPoint point, std::string_view text, int request);

    // The tokenizer: reads children of parent (null: the page's HEAD and
    // BODY by tag group) from pos until the content ends as the content
    // reader's arguments say. Always 1.
    int ParseContent(size_t& pos, std::string_view text, CElement* parent, const ContentReaderSpec* spec);

    // True when an end tag naming element (any case) follows pos.
    bool SkipToEndTag(size_t pos, std::string_view text, const CElement& element);
    // Whether c may start a text run.
    bool IsTextStart(unsigned char c) const;
    // The cell a TD start tag read below parent closes, or null.
    static CElement* FindOpenCell(std::string_view name, CElement* parent);
    // Wraps plain text as a page of one preformatted block.
    static void WrapPlainText(std::string& text);

    // The element builder (ElementBuilder.cpp): makes the element of row
    // under parent, or redirects reading, as the content model says.
    // name is the tag name as read, for the unknown-tag row.
    void BuildElement(size_t& pos, std::string_view text, const TagTableEntry& row,
                      std::vector<ParsedAttribute>& attributes, CElement* parent, const std::string* name);

    int GetLastBuiltCode() const { return m_nLastBuiltCode; }

    // While a whole page is read, the names and ids of the elements it
    // builds go into these lists (quotes stripped), so that the page's
    // name lists need no walk after the read. Null: not kept.
    void KeepNameLists(std::vector<std::string>* names, std::vector<std::string>* ids)
    {
        m_pNames = names;
        m_pIds = ids;
    }

    // The format elements and table cells this reader opened and no end tag
    // closed yet (emptied at the start and the end of every read).
    const COpenElementList& GetOpenElements() const { return m_openElements; }
    // The open-element list of the newest reader alive (the read in
    // progress), or null when there is none.
    static COpenElementList* ReadingOpenElements();

private:
    // One element whose children are being read.
    struct Frame {
        CElement* parent = nullptr;
        const ContentReaderSpec* spec = nullptr; // null: all tags, text allowed, no stop list
        bool preformatted = false;
        int finish = 0; // what to do when the frame ends (ElementBuilder.cpp)
    };
    enum FrameFinish { FINISH_NONE, FINISH_HEAD, FINISH_APPLET };

    void PushFrame(CElement* parent, const ContentReaderSpec* spec, int finish);
    void PopFrame();
    void RunLoop(size_t& pos, std::string_view text, size_t baseDepth);
    void ReadStartTag(size_t& pos, std::string_view text, Frame& frame);
    void ReadEndTag(size_t& pos, std::string_view text, Frame& frame);
    void ReadText(size_t& pos, std::string_view text, Frame& frame);
    bool IsFrameParent(const CElement* element, size_t baseDepth) const;
    // Marks element closed (its dirty word), and with it every element of
    // its subtree still read into; a format or cell leaves the open-element
    // list.
    void CloseElement(CElement* element);
    void MarkClosed(CElement* element);
    // Builds, for an end tag browsers read as a start (</br>, a stray </p>),
    // the empty element of code under parent.
    void BuildForEndTag(size_t& pos, std::string_view text, int code, CElement* parent);
    // Whether to is an ancestor of from.
    static bool IsBelow(const CElement* from, const CElement* to);
    // Whether the start tag name, read below parent, ends a P that encloses
    // parent through inline elements only.
    static bool EndsParagraphAbove(std::string_view name, const CElement* parent);
    // Whether an element of code or otherCode encloses parent through
    // inline elements only (parent itself counts).
    static bool EnclosedThroughInline(const CElement* parent, int code, int otherCode);
    // Whether the start tag name (LI, DT, DD), read below parent, ends an
    // item that encloses parent through inline elements only.
    static bool EndsListItemAbove(std::string_view name, const CElement* parent);
    // Whether a blank read as the next child of parent cannot show.
    bool IsHiddenBlank(const CElement* parent) const;
    int ReadPage(CLayoutContext* view, std::string_view text);
    // Clears the closed marks this read set; wholeTree clears every dirty
    // word of the page (reading into a page that was already there).
    void FinishRead(bool wholeTree);

    // Adds element's name and id to the kept name lists.
    void NoteNames(const CElement& element);

    // Builder parts (ElementBuilder.cpp).
    // Builds a text run of rows (its text row is moved into the run).
    // The formats a block ended are opened again first, unless reopen is
    // false.
    void BuildTextRun(std::vector<ParsedAttribute>& rows, CElement* parent, bool reopen = true);
    // Format repairs (FormatAdoption.cpp). The frame of element, or the
    // number of frames when it has none.
    size_t FrameOf(const CElement* element) const;
    // Frame k reads into element (a format element) from now on.
    void SetFrameParent(size_t k, CElement* element);
    // Counts a frame of element (a format element; others are not
    // counted) opened (change 1) or ended (change -1).
    void CountFormatFrame(const CElement* element, int change);
    // When a block is read inside format: takes the block out of the
    // format, to just after it, gives the block's content a copy of the
    // format and reads into that copy from now on; the copy, or null when
    // no block stands inside the format.
    CElement* AdoptAcrossBlock(CElement* format);
    // The end of format when blocks stand inside it: the repair, then the
    // copy's end. False when no block stands inside it.
    bool EndFormatAcrossBlocks(CElement* format);
    // Opens again, inside parent, the formats a browser opens again before
    // text or an inline element (see ReopenFormats in ElementBuilder.cpp);
    // the newest copy, or parent.
    CElement* ReopenFormats(CElement* parent);
    // Whether element (a format element) has its children read (it has a
    // frame and no end reached it).
    bool IsReadingInside(const CElement* element) const
    {
        return m_formatFrames.count(element) != 0 && !element->GetDirty();
    }
    void FinishFrame(const Frame& frame);
    void StartContentReader(size_t& pos, std::string_view text, CElement* element);

    CRazoruDoc* m_pDocument = nullptr;
    COpenElementList m_openElements;
    std::vector<size_t> m_reopen; // reused by ReopenFormats
    // The format elements with a reading frame, and how many (kept by
    // CountFormatFrame).
    std::unordered_map<const CElement*, int> m_formatFrames;
    CRetrieveDoc* m_pPreviousReader = nullptr; // the reader alive before this one
    CElement* m_pHtmlElement = nullptr;
    CElement* m_pHeadElement = nullptr;
    CElement* m_pBodyElement = nullptr;
    CTagLexer m_lexer;
    int m_nLastBuiltCode = TAG_BODY;
    CElement* m_pLastTextRun = nullptr;
    TagTableEntry m_textRunRow;       // the row every text run is made from
    std::vector<Frame> m_frames;
    std::vector<CElement*> m_closed; // elements marked closed by this read
    std::vector<ParsedAttribute> m_textRow; // the row of the text run being read
    // The name and attributes of the tag being read, kept between tags so
    // that their buffers are reused.
    std::string m_tagName;
    std::vector<ParsedAttribute> m_tagAttributes;
    size_t m_nBaseDepth = 0;
    bool m_bQuirks = true; // the page reads in quirks mode (no or an old document-type line)
    std::map<std::string, size_t> m_lastEndTag; // upper-cased name -> last "</name" position
    std::string_view m_cachedText;
    std::vector<std::string>* m_pNames = nullptr;
    std::vector<std::string>* m_pIds = nullptr;
};

// Tag names compare without regard to (ASCII) letter case.
bool SameTagName(std::string_view a, std::string_view b);

// Where the markup before a page's root ends: white space, comments, XML
// declarations and processing instructions ("<?...>") and the document-type
// line, in any order. The reader keeps text[0, end) as written.
size_t FindPrologueEnd(std::string_view text);
