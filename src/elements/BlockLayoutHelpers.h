// What the block layouts share: the empty-line height, the reading of
// ALIGN texts and the format and alignment a block puts in force for their
// content. The breaks before and after blocks are the view's
// (CLayoutContext::BreakForBlock).
#pragma once

#include <string>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace blocklayout {

// An empty line that a block closes is this tall.
inline constexpr int kEmptyLineHeight = 20;
// BLOCKQUOTE's indent from each side.
inline constexpr int kBlockIndent = 40;
// A layout rectangle edge this far out is unbounded.
inline constexpr int kUnbounded = 100000;

inline std::string UpperText(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = ascii::ToUpper(c);
    return out;
}

inline bool LineHoldsSomething(const CLayoutContext& view)
{
    return view.m_lineTable.m_lineBox.bottom > view.m_lineTable.m_lineBox.top;
}

inline void MakeEmptyLineTall(CLayoutContext& view)
{
    if (!LineHoldsSomething(view))
        view.m_lineTable.m_lineBox.bottom = view.m_lineTable.m_lineBox.top + kEmptyLineHeight;
}

// The alignment an ALIGN text asks for (quoted or not, any case); current
// for an empty or unknown value.
inline int AlignmentOfText(const std::string& text, int current)
{
    const std::string value = UpperText(StripQuotes(text));
    if (value == "CENTER")
        return ALIGN_CENTER;
    if (value == "RIGHT")
        return ALIGN_RIGHT;
    if (value == "LEFT")
        return ALIGN_LEFT;
    return current;
}

// Saves the document's alignment in saved and puts in force the one the
// ALIGN text asks for (the saved one for an empty or unknown value);
// answers the alignment now in force.
inline int OpenAlignment(CRazoruDoc& doc, int& saved, const std::string& alignText)
{
    saved = doc.GetAlignment();
    const int alignment = AlignmentOfText(alignText, saved);
    doc.SetAlignment(alignment);
    return alignment;
}

// Saves the document's character format in saved and switches the text of
// the block to the given italic setting and font size.
inline void OpenBlockFormat(CRazoruDoc& doc, TextFormat& saved, bool italic, int fontSize)
{
    doc.GetCharFormat(saved);
    doc.SetItalic(italic);
    doc.SetFontSize(fontSize);
}

} // namespace blocklayout
