#include "text/Source.h"

#include <new>
#include <stdexcept>

#include "text/EntityEncoding.h"
#include "util/AppHoldings.h"
#include "util/Utf8.h"

namespace {

constexpr size_t kInitialCapacity = 0x4000;
constexpr size_t kGrowthSlack = 4096;

} // namespace

CSource::CSource(CRazoruDoc* document, CLayoutContext* view) : m_pDocument(document), m_pView(view) {}

void CSource::BeginOutput(bool plain)
{
    m_buffer.clear();
    m_bFailed = false;
    try {
        m_buffer.reserve(kInitialCapacity);
        m_nCapacity = kInitialCapacity;
    } catch (const std::bad_alloc&) {
        m_nCapacity = 0;
        m_bFailed = true;
    }
    m_bActive = true;
    m_bPlainMode = plain;
    m_bCurrentElement = false;
    m_nCaretOffset = -1;
    m_runs.clear();
    m_indentMarks.clear();
    ResetCountBeforeCurrent();
}

namespace {

// A NUL read past the bytes the check for binary files looks at (in an
// attribute, a comment, a script) is written as the replacement character
// browsers read there, so that the page saved opens again.
void ReplaceNulCharacters(std::string& text)
{
    size_t nul = text.find('\0');
    if (nul == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size() + 16);
    size_t from = 0;
    for (; nul != std::string::npos; nul = text.find('\0', from)) {
        out.append(text, from, nul - from);
        out += "\xEF\xBF\xBD";
        from = nul + 1;
    }
    out.append(text, from);
    text = std::move(out);
}

} // namespace

bool CSource::EndOutput(std::string& text)
{
    const bool ok = m_bActive && !m_bFailed;
    if (m_bPlainMode)
        ReplaceNulCharacters(m_buffer);
    // UTF-8 output (and source mode) hands the buffer over without a copy.
    if (m_bPlainMode && m_spelling.encoding != TextEncoding::Utf8)
        text = EncodeFromUtf8(m_buffer, m_spelling.encoding);
    else
        text = std::move(m_buffer);
    m_buffer = std::string();
    m_nCapacity = 0;
    m_bActive = false;
    m_bPlainMode = false;
    m_bDerivedCopy = false;
    return ok;
}

void CSource::ReserveBuffer(size_t bytes)
{
    try {
        m_buffer.reserve(bytes);
        // Source mode: about one colour run for every four bytes of HTML,
        // so that the runs of a large page are not copied while they grow.
        if (!m_bPlainMode && m_bActive)
            m_runs.reserve(bytes / 4);
    } catch (const std::bad_alloc&) {
        // The buffer grows as pieces come instead.
    } catch (const std::length_error&) {
    }
}

bool CSource::FitsLimit(size_t used, size_t pieceSize, size_t& capacity) const
{
    // Always keep one free byte for the terminating zero of the text.
    capacity = m_nCapacity;
    if (used + pieceSize >= capacity) {
        capacity = used + pieceSize + kGrowthSlack;
        if (capacity > m_nBufferLimit)
            return false;
    }
    return true;
}

bool CSource::Store(std::string_view piece)
{
    size_t capacity = 0;
    if (!FitsLimit(m_buffer.size(), piece.size(), capacity))
        return false;
    // m_nCapacity is the buffer's size as the limit sees it; the string
    // underneath grows by doubling, so a long page is copied a few times,
    // not once per slack.
    try {
        m_buffer.append(piece);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_nCapacity = capacity;
    return true;
}

void CSource::NoteCurrentElement()
{
    if (m_bCurrentElement && !m_bCurrentReached) {
        m_bCurrentReached = true;
        m_nCountBeforeCurrent = m_buffer.size();
    }
}

void CSource::AppendPiece(std::string_view text, int color, int kind)
{
    if (!m_bActive) {
        m_bFailed = true;
        return;
    }
    NoteCurrentElement();
    if (!m_bPlainMode && color == SOURCE_COLOR_NONE && text == kCaretMarker) {
        m_nCaretOffset = static_cast<long>(m_buffer.size());
        return;
    }
    const size_t start = m_buffer.size();
    if (!Store(text)) {
        m_bFailed = true;
        return;
    }
    if (kind == PIECE_MARKUP)
        LowerCaseFrom(start);
    if (!m_bPlainMode && !text.empty())
        m_runs.push_back({start, text.size(), color});
}

void CSource::AppendEncodedText(std::string_view text, int color)
{
    // Encoded text that comes out as the caret marker must be taken for it.
    if (color == SOURCE_COLOR_NONE || !m_bActive) {
        std::string encoded;
        AppendCharacterEntities(text, m_spelling, encoded);
        AppendText(encoded, color, PIECE_TEXT);
        return;
    }
    NoteCurrentElement();
    const size_t start = m_buffer.size();
    try {
        AppendCharacterEntities(text, m_spelling, m_buffer);
    } catch (const std::bad_alloc&) {
        m_buffer.resize(start);
        m_bFailed = true;
        return;
    }
    const size_t length = m_buffer.size() - start;
    size_t capacity = 0;
    if (!FitsLimit(start, length, capacity)) {
        m_buffer.resize(start);
        m_bFailed = true;
        return;
    }
    m_nCapacity = capacity;
    if (!m_bPlainMode && length != 0)
        m_runs.push_back({start, length, color});
}

void CSource::SetParagraphIndent(int twips)
{
    if (m_bPlainMode || twips < 0)
        return;
    const size_t offset = m_buffer.size();
    if (!m_indentMarks.empty() && m_indentMarks.back().offset == offset)
        m_indentMarks.back().twips = twips;
    else
        m_indentMarks.push_back({offset, twips});
}

int CSource::NormalColor()
{
    return AppHoldings() ? AppHoldings()->m_nNormalColorIndex : 0;
}

int CSource::AttributeColor()
{
    return AppHoldings() ? AppHoldings()->m_nAttributeColorIndex : 4;
}

int CSource::CommentColor()
{
    return AppHoldings() ? AppHoldings()->m_nCommentColorIndex : 8;
}

int CSource::TagColor()
{
    return AppHoldings() ? AppHoldings()->m_nTagColorIndex : 1;
}

int CSource::BackgroundColor()
{
    return AppHoldings() ? AppHoldings()->m_nBackgroundColorIndex : 11;
}
