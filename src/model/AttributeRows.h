// Attribute rows: each element class declares the attributes it knows once,
// as a table of rows, and reads, copies and writes them through the three
// operations here. A row names the attribute's code, its written spelling,
// the kind of value it holds, where the value lives and how it is read and
// written. The rows are constant arrays (a class's static AttributeRows());
// the row order is the order the attributes are written in.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "model/Element.h"
#include "util/LeanString.h"

class CSource;

// The kind of value an attribute holds.
enum class AttributeValue : unsigned char {
    Text,
    Number,
    Length, // a number of pixels or a percentage
    Colour,
    Flag, // given by its name alone
    Keyword,
    Link,
};

// Where a row's value lives.
enum class AttributeHome : unsigned char {
    Field,   // a text field of the class (text)
    Count,   // an int field of the class: a flag, 1 when given
    Switch,  // a bool field of the class: a flag, true when given
    Name,    // the element's name, alignment text, ID or text (the root
    Align,   // element's fields, copied by the root except the ID)
    Id,
    Content,
    Picture, // the picture source of a picture container (copied with the picture)
    None,    // no field: the row's own read rule does all
};

// How a row's value is taken from a tag.
enum class AttributeRead : unsigned char {
    AsGiven,       // as read, quotes and letter case kept
    WithoutQuotes, // StripQuotes of the value as read
    Own,           // the row's read rule
    Never,         // not read from a tag (an attribute with this name is kept)
};

// How a row's value is written.
enum class AttributeWrite : unsigned char {
    WhenSet,      // " NAME=value" as held, when the value is not empty
    Quoted,       // " NAME=" and the value in quotes that suit it, when not empty
    QuotedIfBare, // the same, when the value without its quotes is not empty
    Link,         // " NAME=" and the link as the written file refers to it, when set
    Flag,         // " NAME" alone, when set
    Own,          // the row's write rule
    Never,        // not written from the row
};

struct AttributeRow {
    // Own rules: reading takes the attribute as read; writing gets the row
    // for its spelling.
    using ReadRule = void (*)(CElement& element, const ParsedAttribute& attribute);
    using WriteRule = void (*)(CElement& element, CSource& out, const AttributeRow& row);

    int code = 0;          // the attribute code the reader gives it
    std::string_view name; // as written
    AttributeValue value = AttributeValue::Text;
    AttributeHome home = AttributeHome::Field;
    AttributeRead read = AttributeRead::AsGiven;
    AttributeWrite write = AttributeWrite::WhenSet;
    bool markup = false; // the value is written as markup (the lower-case option lowers it)
    bool copied = true;  // copies of the element take the value
    LeanString CElement::*text = nullptr;
    int CElement::*count = nullptr;
    bool CElement::*on = nullptr;
    ReadRule readRule = nullptr;
    WriteRule writeRule = nullptr;

    constexpr AttributeRow() = default;
    // A row whose value is a field of the element class T.
    template <typename T>
    constexpr AttributeRow(int c, std::string_view n, AttributeValue v, LeanString T::*field)
        : code(c), name(n), value(v), home(AttributeHome::Field), text(static_cast<LeanString CElement::*>(field))
    {
    }
    template <typename T>
    constexpr AttributeRow(int c, std::string_view n, AttributeValue v, int T::*field)
        : code(c), name(n), value(v), home(AttributeHome::Count), write(AttributeWrite::Flag),
          count(static_cast<int CElement::*>(field))
    {
    }
    template <typename T>
    constexpr AttributeRow(int c, std::string_view n, AttributeValue v, bool T::*field)
        : code(c), name(n), value(v), home(AttributeHome::Switch), write(AttributeWrite::Flag),
          on(static_cast<bool CElement::*>(field))
    {
    }
    // A row whose value lives in one of the root's fields (or nowhere).
    constexpr AttributeRow(int c, std::string_view n, AttributeValue v, AttributeHome h)
        : code(c), name(n), value(v), home(h)
    {
    }

    // Modifiers for the rows' declarations.
    constexpr AttributeRow Written(AttributeWrite w) const
    {
        AttributeRow r = *this;
        r.write = w;
        return r;
    }
    constexpr AttributeRow WrittenBy(WriteRule rule) const
    {
        AttributeRow r = Written(AttributeWrite::Own);
        r.writeRule = rule;
        return r;
    }
    constexpr AttributeRow ReadBy(ReadRule rule) const
    {
        AttributeRow r = *this;
        r.read = AttributeRead::Own;
        r.readRule = rule;
        return r;
    }
    constexpr AttributeRow Read(AttributeRead how) const
    {
        AttributeRow r = *this;
        r.read = how;
        return r;
    }
    constexpr AttributeRow Markup() const
    {
        AttributeRow r = *this;
        r.markup = true;
        return r;
    }
    constexpr AttributeRow NotCopied() const
    {
        AttributeRow r = *this;
        r.copied = false;
        return r;
    }
};

// The rows of a, then those of b, as one table (for classes that share
// some of their rows).
template <std::size_t N, std::size_t M>
constexpr std::array<AttributeRow, N + M> JoinAttributeRows(const AttributeRow (&a)[N], const AttributeRow (&b)[M])
{
    std::array<AttributeRow, N + M> rows;
    for (std::size_t i = 0; i < N; ++i)
        rows[i] = a[i];
    for (std::size_t i = 0; i < M; ++i)
        rows[N + i] = b[i];
    return rows;
}

// What a class does with an attribute none of its rows takes: the
// container's rows (CLASS and STYLE) then the root's, the root's rows, or
// keeping it as read.
enum class OtherAttributes : unsigned char { Container, Root, Keep };

class CElementAttributes {
public:
    // Takes each attribute into the row of rows with its code; one without
    // a row goes the way others says, ending in the element's kept list.
    static void Take(CElement& element, std::span<const AttributeRow> rows, OtherAttributes others,
                     std::span<const ParsedAttribute> attributes);
    // Copies the value of each copied row from source: the class's own
    // fields only when source is of the class (sameClass); of the root's
    // fields only the ID, which the root's copy leaves out.
    static void Copy(CElement& element, const CElement& source, bool sameClass, std::span<const AttributeRow> rows);
    // The row of rows that reads code; null when none does.
    static const AttributeRow* Find(std::span<const AttributeRow> rows, int code);
    // Writes every row in order, as its write rule says.
    static void Write(CElement& element, CSource& out, std::span<const AttributeRow> rows);

    // The value a row holds (a flag: "1" when set, else empty).
    static const std::string& Value(const CElement& element, const AttributeRow& row);
    // Writes a row's attribute with value in its rule's form: own rules
    // write through these.
    static void WriteValue(CSource& out, const AttributeRow& row, std::string_view value);
    static void WriteQuoted(CSource& out, const AttributeRow& row, const std::string& value);
    static void WriteFlag(CSource& out, const AttributeRow& row);

private:
    // Takes attribute into its row of rows; false when no row reads it.
    static bool TakeOne(CElement& element, std::span<const AttributeRow> rows, const ParsedAttribute& attribute);
};
