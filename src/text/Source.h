// CSource: the single sink for generated HTML. Every element writer appends
// its output piece by piece with AppendText during one output cycle
// (BeginOutput ... EndOutput). In plain mode the pieces form the HTML text
// of a file, the clipboard or a copy; in source mode the same text comes
// with a colour role for every piece, the caret position of the view's
// current element and the indentation of nested levels, which the source
// view applies as styles.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/EntityEncoding.h"
#include "util/CommandIds.h"
#include "util/Geometry.h"

class CRazoruDoc;
class CLayoutContext;
class CElement;

// The two phases of every walk over elements: before the children (open)
// and after them (close).
inline constexpr int WRITE_OPEN = 100;
inline constexpr int WRITE_CLOSE = 101;

// Fixed colour roles (indices into the source view's colour table). The
// normal, attribute, comment, tag and background roles are application
// settings; CSource::NormalColor() and its companions read them.
enum SourceColor : int {
    SOURCE_COLOR_NONE = -1, // no colour of its own (the caret marker)
    SOURCE_COLOR_EQUALS = 5,
    SOURCE_COLOR_VALUE = 7,
    SOURCE_COLOR_UNKNOWN = 9, // names the tag and attribute tables do not know
    SOURCE_COLOR_COORDS = 10, // image-map coordinates
    // The two colours of the source editor's lexer (commands/SourceEditor.h)
    // that are not table entries: grey RGB(128,128,128) for comments and script content,
    // green RGB(0,128,0) for the delimiters of server blocks.
    SOURCE_COLOR_GREY = 228,
    SOURCE_COLOR_GREEN = 229,
};

// The kind of a piece: markup words (tag names, attribute names, keyword
// values) are written in lower case.
enum SourcePieceKind : int {
    PIECE_MARKUP = 1,
    PIECE_TEXT = -1,
};

// Written by the writer of the view's current element in source mode; the
// source text keeps no marker, CSource records its position instead.
inline constexpr char kCaretMarker[] = "<CURRENT>";

// One piece of source text and its colour role (byte offsets).
struct SourceRun {
    size_t start = 0;
    size_t length = 0;
    int color = SOURCE_COLOR_NONE;
    friend bool operator==(const SourceRun&, const SourceRun&) = default;
};

// From offset on (the line holding it), source lines are indented by twips.
struct SourceIndentMark {
    size_t offset = 0;
    int twips = 0;
    friend bool operator==(const SourceIndentMark&, const SourceIndentMark&) = default;
};

class CSource {
public:
    // document and view: whose page is written (the buffer itself needs
    // neither; the writers' callers read them back).
    CSource(CRazoruDoc* document, CLayoutContext* view);
    CSource(const CSource&) = delete;
    CSource& operator=(const CSource&) = delete;

    CRazoruDoc* GetDocument() const { return m_pDocument; }
    CLayoutContext* GetView() const { return m_pView; }

    // --- Output cycle ---------------------------------------------------
    // Starts a cycle: an empty buffer of 16384 bytes, the mode, and the
    // caret, runs and counters reset. The derived-copy flag, target path
    // and target encoding are set by the caller after this.
    void BeginOutput(bool plain);
    // Ends the cycle: text receives the whole output (in plain mode in the
    // target encoding, in source mode UTF-8, matching the runs) and the
    // buffer, mode and derived-copy flag are given up. False when a piece
    // could not be stored: the text is then incomplete and must not be
    // taken for the page.
    bool EndOutput(std::string& text);
    // Makes room for about bytes of output in the buffer underneath, so
    // that a page whose size is known is not copied while the buffer grows
    // (the limit and GetCapacity are not changed). A hint: failing to make
    // room changes nothing.
    void ReserveBuffer(size_t bytes);
    bool IsOutputActive() const { return m_bActive; }
    bool IsPlainMode() const { return m_bPlainMode; }
    // True once a piece of this cycle could not be stored.
    bool HasFailed() const { return m_bFailed; }

    // Appends one piece: color is a colour-table index or -1, kind
    // PIECE_MARKUP (lower-cased) or PIECE_TEXT. A piece appended outside a
    // cycle, or one the buffer cannot take, fails the cycle.
    void AppendText(std::string_view text, int color, int kind)
    {
        // Plain mode, past the current element, room in the buffer and
        // under the limit: the piece goes straight in (as AppendPiece
        // would put it).
        const size_t end = m_buffer.size() + text.size();
        if (m_bPlainMode && m_bActive && (!m_bCurrentElement || m_bCurrentReached) && end < m_nCapacity &&
            end <= m_buffer.capacity()) {
            const size_t start = m_buffer.size();
            m_buffer.append(text);
            if (kind == PIECE_MARKUP)
                LowerCaseFrom(start);
            return;
        }
        AppendPiece(text, color, kind);
    }
    // Appends text with its characters spelled as the page spells them
    // (AppendCharacterEntities with m_spelling) as one PIECE_TEXT piece.
    void AppendEncodedText(std::string_view text, int color);
    // Source mode: the lines from here on are indented by twips (plain
    // mode ignores it).
    void SetParagraphIndent(int twips);

    // The most bytes the buffer may hold (the default has no limit other
    // than memory); a piece that would pass it fails the cycle.
    void SetBufferLimit(size_t bytes) { m_nBufferLimit = bytes; }
    size_t GetCapacity() const { return m_nCapacity; }
    size_t GetUsed() const { return m_buffer.size(); }

    // --- What the writers read ------------------------------------------
    // Set while a page is written as a copy (autosave, preview, frame
    // page, printing) or a frameset pane shows its source.
    bool m_bDerivedCopy = false;
    // The file being saved; writers that make links relative read it.
    std::string m_strTargetPath;
    // How the page's text is spelled: the encoding of a plain-mode result
    // (the encoding the page was read in) and the references it was read
    // with.
    PageSpelling m_spelling;
    // Set by the tree walk while the view's current element is written.
    bool m_bCurrentElement = false;
    // The paragraph alignment the writers are in (ALIGN_LEFT, 1, at the
    // start); CENTER and left-out paragraphs and text runs change it while
    // they are written, the document's own alignment is left alone.
    int m_nAlignment = 1;
    // Set while the content of a FORM is written: fields inside write no
    // paragraph of their own.
    bool m_bFormOutput = false;
    // Set while the content of a TABLE, FORM or component is written:
    // elements left out of a selection's output keep the alignment.
    bool m_bAlignmentHold = false;
    // Set while an OPTION's content is written.
    bool m_bInOption = false;

    // The element the tree walk is writing and whether the reader keeps the
    // white space where a line break after the tag being written would go
    // (in a PRE, an atom's content ...: no line break is written there), so
    // that its writer need not look up the tree; null outside a walk.
    void SetWalkElement(const CElement* element, bool insidePre)
    {
        m_pWalkElement = element;
        m_bWalkInsidePre = insidePre;
    }
    // Whether white space is kept after the walk's element's tag; unknown
    // (false) for any other element.
    bool KnowsInsidePre(const CElement* element, bool& insidePre) const
    {
        insidePre = m_bWalkInsidePre;
        return element == m_pWalkElement && element;
    }
    // Forgets the walk's element when the walk ends.
    class WalkGuard {
    public:
        explicit WalkGuard(CSource& out)
            : m_out(out), m_saved(out.m_pWalkElement), m_savedPre(out.m_bWalkInsidePre)
        {
        }
        ~WalkGuard() { m_out.SetWalkElement(m_saved, m_savedPre); }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        CSource& m_out;
        const CElement* m_saved;
        bool m_savedPre;
    };

    // --- Source mode results (valid after EndOutput) --------------------
    const std::vector<SourceRun>& GetRuns() const { return m_runs; }
    const std::vector<SourceIndentMark>& GetIndentMarks() const { return m_indentMarks; }
    // The byte offset of the caret marker, or -1 when none was written.
    long GetCaretOffset() const { return m_nCaretOffset; }
    // The bytes written before the current element was reached (the caret
    // falls back to it when there is no marker).
    size_t GetCountBeforeCurrent() const { return m_nCountBeforeCurrent; }
    void ResetCountBeforeCurrent()
    {
        m_nCountBeforeCurrent = 0;
        m_bCurrentReached = false;
    }

    // --- Colour roles of the application's settings ---------------------
    static int NormalColor();
    static int AttributeColor();
    static int CommentColor();
    static int TagColor();
    static int BackgroundColor();

private:
    void AppendPiece(std::string_view text, int color, int kind);
    // Markup words are written in lower case.
    void LowerCaseFrom(size_t start)
    {
        for (size_t i = start; i < m_buffer.size(); ++i)
            if (m_buffer[i] >= 'A' && m_buffer[i] <= 'Z')
                m_buffer[i] = static_cast<char>(m_buffer[i] - 'A' + 'a');
    }
    bool Store(std::string_view piece);
    // False when a piece of pieceSize bytes after used bytes passes the
    // buffer limit; otherwise the capacity the buffer has with it.
    bool FitsLimit(size_t used, size_t pieceSize, size_t& capacity) const;
    // Notes the position of the view's current element before its first piece.
    void NoteCurrentElement();

    CRazoruDoc* m_pDocument;
    CLayoutContext* m_pView;

    std::string m_buffer;
    size_t m_nCapacity = 0;
    size_t m_nBufferLimit = static_cast<size_t>(-1);
    bool m_bActive = false;
    bool m_bPlainMode = false;
    bool m_bFailed = false;

    const CElement* m_pWalkElement = nullptr;
    bool m_bWalkInsidePre = false;
    bool m_bCurrentReached = false;
    size_t m_nCountBeforeCurrent = 0;
    long m_nCaretOffset = -1;
    std::vector<SourceRun> m_runs;
    std::vector<SourceIndentMark> m_indentMarks;
};
