/*
 * Turns tag and attribute names into numeric codes, and tag codes back into their rows. The
 * written tables are copied into CTagTables at construction, sorted by name, then indexed by row
 * position: hash slots for names, and a direct array for a range of tag codes. Because the indexes
 * hold positions, sorting must be finished before indexing, and the rows must not move afterwards.
 * Lookups go through those indexes, apart from a row-by-row scan for tag codes outside the indexed
 * range. The tag searches hand out pointers into the tables, so such a pointer is good only while
 * the tables exist.
 */
#include "model/TagTable.h"

#include <algorithm>
#include <cstdint>

#include "util/AppHoldings.h"

namespace {

// The tag rows in the order in which they are written before sorting.
const TagTableEntry kTagRows[] = {
    {"!DOCTYPE", 5000, 11, 2, 0},    // 0
    {"HTML", 5043, 1, 8, 16},        // 1
    {"FRAME", 5032, 11, 0, 3},       // 2
    {"FRAMESET", 5031, 11, 1, 4},    // 3
    {"NOFRAMES", 5060, 11, 1, 3},    // 4
    {"!--", 5018, 11, 2, 1},         // 5
    {"HEAD", 5041, 2, 8, 23},        // 6
    {"TITLE", 5100, 12, 9, 10},      // 7
    {"ISINDEX", 5047, 12, 2, 10},    // 8
    {"META", 5054, 12, 2, 14},       // 9
    {"LINK", 5051, 12, 2, 14},       // 10
    {"BASE", 5003, 12, 2, 15},       // 11
    {"SCRIPT", 5072, 12, 1, 8},      // 12
    {"NOSCRIPT", 5140, 12, 1, 8},    // 13
    {"STYLE", 5111, 12, 1, 8},       // 14
    {"%", 5144, 12, 1, 8},           // 15
    {"BODY", 5009, 3, 0, 12},        // 16
    {"H1", 5033, 13, 1, 9},          // 17
    {"H2", 5034, 13, 1, 9},          // 18
    {"H3", 5035, 13, 1, 9},          // 19
    {"H4", 5036, 13, 1, 9},          // 20
    {"H5", 5037, 13, 1, 9},          // 21
    {"H6", 5040, 13, 1, 9},          // 22
    {"UL", 5106, 13, 1, 27},         // 23
    {"OL", 5061, 13, 1, 26},         // 24
    {"DIR", 5021, 13, 1, 12},        // 25
    {"MENU", 5055, 13, 1, 11},       // 26
    {"DL", 5023, 13, 1, 11},         // 27
    {"P", 5063, 13, 0, 38},          // 28
    {"PRE", 5070, 13, 1, 10},        // 29
    {"LISTING", 5114, 13, 1, 13},    // 30
    {"BLOCKQUOTE", 5008, 13, 1, 13}, // 31
    {"ADDRESS", 5001, 13, 1, 3},     // 32
    {"DIV", 5025, 13, 1, 5},         // 33
    {"SPAN", 5132, 13, 1, 5},        // 34
    {"CENTER", 5013, 13, 1, 37},     // 35
    {"FORM", 5030, 13, 1, 5},        // 36
    {"HR", 5042, 13, 2, 19},         // 37
    {"TABLE", 5094, 13, 1, 5},       // 38
    {"FIELDSET", 5146, 13, 1, 5},    // 39
    {"EM", 5026, 13, 1, 9},          // 40
    {"STRONG", 5083, 13, 1, 9},      // 41
    {"DFN", 5020, 13, 1, 9},         // 42
    {"CODE", 5015, 13, 1, 9},        // 43
    {"SAMP", 5071, 13, 1, 9},        // 44
    {"XMP", 5145, 13, 1, 9},         // 45
    {"KBD", 5050, 13, 1, 9},         // 46
    {"VAR", 5108, 13, 1, 9},         // 47
    {"CITE", 5014, 13, 1, 9},        // 48
    {"NOTE", 5115, 13, 1, 9},        // 49
    {"TT", 5103, 13, 1, 9},          // 50
    {"I", 5044, 13, 1, 32},          // 51
    {"B", 5010, 13, 1, 31},          // 52
    {"U", 5105, 13, 1, 33},          // 53
    {"STRIKE", 5082, 13, 1, 34},     // 54
    {"S", 5082, 13, 1, 34},          // 55
    {"BIG", 5005, 13, 1, 29},        // 56
    {"SMALL", 5080, 13, 1, 30},      // 57
    {"SUB", 5091, 13, 1, 36},        // 58
    {"SUP", 5092, 13, 1, 35},        // 59
    {"BLINK", 5118, 13, 1, 9},       // 60
    {"DEL", 5134, 13, 1, 9},         // 61
    {"INS", 5133, 13, 1, 9},         // 62
    {"ACRONYM", 5135, 13, 1, 9},     // 63
    {"A", 5002, 13, 1, 28},          // 64
    {"BASEFONT", 5004, 13, 2, 14},   // 65
    {"IMG", 5045, 13, 2, 20},        // 66
    {"APPLET", 5019, 13, 1, 12},     // 67
    {"FONT", 5027, 13, 1, 9},        // 68
    {"BR", 5011, 13, 2, 2},          // 69
    {"NOBR", 5057, 13, 1, 11},       // 70
    {"MAP", 5028, 13, 1, 14},        // 71
    {"EMBED", 5116, 13, 2, 10},      // 72
    {"NEXTID", 5056, 13, 1, 9},      // 73
    {"AREA", 5112, 13, 2, 24},       // 74
    {"INPUT", 5046, 13, 2, 10},      // 75
    {"SELECT", 5073, 13, 1, 10},     // 76
    {"TEXTAREA", 5093, 13, 1, 18},   // 77
    {"LABEL", 5138, 13, 1, 9},       // 78
    {"LEGEND", 5139, 13, 1, 9},      // 79
    {"OPTION", 5062, 13, 0, 8},      // 80
    {"CAPTION", 5012, 13, 1, 8},     // 81
    {"TD", 5096, 13, 0, 3},          // 82
    {"TH", 5097, 13, 0, 3},          // 83
    {"TR", 5098, 13, 0, 4},          // 84
    {"COL", 5136, 13, 0, 4},         // 85
    {"COLGROUP", 5137, 13, 0, 4},    // 86
    {"THEAD", 5141, 13, 0, 4},       // 87
    {"TBODY", 5142, 13, 0, 4},       // 88
    {"TFOOT", 5143, 13, 0, 4},       // 89
    {"DD", 5022, 13, 0, 13},         // 90
    {"DT", 5024, 13, 0, 13},         // 91
    {"LI", 5052, 13, 0, 6},          // 92
    {"PARAM", 5113, 13, 2, 6},       // 93
    {"MARQUEE", 5053, 13, 1, 21},    // 94
    {"RAZADI", 5117, 13, 1, 21},     // 95
    {"OBJECT", 5119, 13, 1, 21},     // 96
    {"BGSOUND", 5006, 13, 2, 21},    // 97
    {"", 5110, 13, 12, 15},          // 98
    {"%", 5074, 12, 2, 8},           // 99
    {"123456789", 5130, 13, 1, 1},   // 100
};

// The attribute rows in the order in which they are written before sorting.
// "ONLOAD" stands twice with the same code.
const AttributeTableEntry kAttributeRows[] = {
    {"ACTION", 1001},           // 0
    {"ALINK", 1003},            // 1
    {"ALIGN", 1002},            // 2
    {"ALT", 1004},              // 3
    {"BACKGROUND", 1005},       // 4
    {"BGCOLOR", 1006},          // 5
    {"BORDER", 1007},           // 6
    {"BORDERCOLOR", 1074},      // 7
    {"BORDERCOLORDARK", 1059},  // 8
    {"BORDERCOLORLIGHT", 1060}, // 9
    {"CAPTION", 1061},          // 10
    {"CELLSPACING", 1008},      // 11
    {"CELLPADDING", 1009},      // 12
    {"CHECKED", 1010},          // 13
    {"CLEAR", 1011},            // 14
    {"COLOR", 1012},            // 15
    {"COLS", 1013},             // 16
    {"COLSPAN", 1014},          // 17
    {"CONTENT", 1016},          // 18
    {"COORDS", 1017},           // 19
    {"ENCTYPE", 1018},          // 20
    {"FACE", 1019},             // 21
    {"HEIGHT", 1020},           // 22
    {"HREF", 1021},             // 23
    {"HSPACE", 1022},           // 24
    {"HTTP-EQUIV", 1023},       // 25
    {"LINK", 1025},             // 26
    {"LOWSRC", 1026},           // 27
    {"MARGINHEIGHT", 1027},     // 28
    {"MARGINWIDTH", 1028},      // 29
    {"MAXLENGTH", 1029},        // 30
    {"METHOD", 1030},           // 31
    {"MULTIPLE", 1031},         // 32
    {"NAME", 1032},             // 33
    {"NOHREF", 1033},           // 34
    {"NOSHADE", 1035},          // 35
    {"NORESIZE", 1034},         // 36
    {"NOWRAP", 1036},           // 37
    {"PROMPT", 1037},           // 38
    {"REL", 1038},              // 39
    {"REV", 1039},              // 40
    {"ROWS", 1040},             // 41
    {"ROWSPAN", 1041},          // 42
    {"SCROLLING", 1042},        // 43
    {"SELECTED", 1043},         // 44
    {"SHAPE", 1044},            // 45
    {"SIZE", 1045},             // 46
    {"SRC", 1046},              // 47
    {"START", 1047},            // 48
    {"STYLE", 1048},            // 49
    {"TABLE", 1062},            // 50
    {"TARGET", 5095},           // 51
    {"TEXT", 1049},             // 52
    {"TEXTAREA", 5093},         // 53
    {"TITLE", 1050},            // 54
    {"TYPE", 1051},             // 55
    {"URN", 5107},              // 56
    {"USEMAP", 1052},           // 57
    {"VALUE", 1054},            // 58
    {"VALIGN", 1053},           // 59
    {"VERSION", 1055},          // 60
    {"VLINK", 1056},            // 61
    {"VSPACE", 1057},           // 62
    {"WIDTH", 1058},            // 63
    {"CODEBASE", 1063},         // 64
    {"CODE", 1064},             // 65
    {"COMPACT", 1015},          // 66
    {"BEHAVIOR", 1065},         // 67
    {"DIRECTION", 1066},        // 68
    {"SCROLLAMOUNT", 1067},     // 69
    {"SCROLLDELAY", 1068},      // 70
    {"LOOP", 1069},             // 71
    {"FRAMEBORDER", 1070},      // 72
    {"FRAMESPACING", 1071},     // 73
    {"ARCHIVE", 1072},          // 74
    {"ONLOAD", 1073},           // 75
    {"LANGUAGE", 1092},         // 76
    {"ID", 1093},               // 77
    {"CLASS", 1095},            // 78
    {"ONABORT", 1076},          // 79
    {"ONAFTERUPDATE", 1077},    // 80
    {"ONBEFOREUPDATE", 1078},   // 81
    {"ONBLUR", 1079},           // 82
    {"ONCLICK", 1080},          // 83
    {"ONDBLCLICK", 1081},       // 84
    {"ONERROR", 1082},          // 85
    {"ONFOCUS", 1083},          // 86
    {"ONHELP", 1084},           // 87
    {"ONLOAD", 1073},           // 88
    {"ONMOUSEDOWN", 1086},      // 89
    {"ONMOUSEMOVE", 1087},      // 90
    {"ONMOUSEOUT", 1088},       // 91
    {"ONMOUSEOVER", 1089},      // 92
    {"ONMOUSEUP", 1090},        // 93
    {"ONREADYSTATE", 1091},     // 94
};

// Mixed-case names with codes 1 to 16. Unlike tags and attributes they are neither sorted nor
// hashed, so the tables keep them in this order.
const EventNameEntry kEventNames[] = {
    {"OnAbort", 1},     {"OnAfterUpdate", 2}, {"OnBeforeUpdate", 3}, {"OnBlur", 4},
    {"OnClick", 5},     {"OnDblClick", 6},    {"OnError", 7},        {"OnFocus", 8},
    {"OnHelp", 9},      {"OnLoad", 10},       {"OnMouseDown", 11},   {"OnMouseMove", 12},
    {"OnMouseOut", 13}, {"OnMouseOver", 14},  {"OnMouseUp", 15},     {"OnReadyStateChange", 16},
};

// Changes only ASCII a to z, whatever the locale; other bytes pass through, so a multi-byte
// character keeps its bytes.
unsigned char UpperByte(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Orders two names by their upper-cased bytes taken as unsigned values, so bytes from 0x80 up come
// after ASCII. The result is 0 only for names of equal length that differ at most in ASCII letter
// case.
int CompareUpper(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = UpperByte(a[i]);
        unsigned char y = UpperByte(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The shared bytes all match, so length decides: "S" comes before "STRIKE".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The hash of a name as the tables compare it (letter case ignored).
size_t NameHash(std::string_view name)
{
    // FNV-1a in 32 bits, where overflow simply wraps. Folding case with the same UpperByte as
    // CompareUpper keeps names that compare equal on the same starting slot; without it "table"
    // would miss "TABLE".
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ UpperByte(c)) * 16777619u;
    return h;
}

// Puts rows [0, count) into the hash slots; of rows whose names compare
// equal only the first keeps a slot, as a search answers the first.
template <typename Row>
void FillNameSlots(std::vector<unsigned short>& slots, const std::vector<Row>& rows, int count, size_t size)
{
    // 0 marks a free slot, which is why rows are stored as position plus one: row 0 is stored as
    // 1.
    slots.assign(size, 0);
    for (int i = 0; i < count; ++i) {
        // Linear probing. The mask replaces a remainder, so size must be a power of two: with 8
        // slots, hash 13 starts at slot 5, and slot 7 is followed by slot 0. There must be more
        // slots than distinct names, or a search for an absent name would circle forever.
        for (size_t s = NameHash(rows[i].name) & (size - 1);; s = (s + 1) & (size - 1)) {
            if (slots[s] == 0) {
                slots[s] = static_cast<unsigned short>(i + 1);
                break;
            }
            // An earlier row already holds this name. The "%" row with code 5144 stays ahead of
            // the one with 5074 after the stable sort, so the name answers 5144, and 5074 is
            // reached by code alone.
            if (CompareUpper(rows[slots[s] - 1].name, rows[i].name) == 0)
                break;
        }
    }
}

// Walks the same path as FillNameSlots, so hash, mask and step must stay identical in both. The
// slots must have been filled first.
template <typename Row>
const Row* FindInNameSlots(const std::vector<unsigned short>& slots, const std::vector<Row>& rows,
                           std::string_view name)
{
    const size_t size = slots.size();
    for (size_t s = NameHash(name) & (size - 1);; s = (s + 1) & (size - 1)) {
        // A free slot proves the name absent: slots are not emptied after filling, so the row
        // would have been put here before any later slot.
        if (slots[s] == 0)
            return nullptr;
        const Row& row = rows[slots[s] - 1];
        // The size test cheaply passes over a different name on the same path before any bytes are
        // compared.
        if (row.name.size() == name.size() && CompareUpper(row.name, name) == 0)
            return &row;
    }
}

} // namespace

int TagNameCompare(std::string_view a, std::string_view b)
{
    return CompareUpper(a, b);
}

// The same ordering as for tags, which lets both tables share one hash and one search.
int AttributeNameCompare(std::string_view a, std::string_view b)
{
    return CompareUpper(a, b);
}

// Works in place and keeps the length, since each byte becomes one byte.
void UpperCaseName(std::string& name)
{
    for (char& c : name)
        c = static_cast<char>(UpperByte(c));
}

// The order of steps matters: count, sort, add the terminator, and index last, because IndexRows
// records positions in the sorted rows.
CTagTables::CTagTables()
{
    // Tag rows: all written rows, then the terminator. Every row but the
    // last (the unknown-tag row) is sorted and searched by name. The sort is
    // stable so rows with equal names keep their written order.
    m_tags.assign(std::begin(kTagRows), std::end(kTagRows));
    // 101 written rows give 100. The row left out, code 5130, stays at position 100 and is found
    // by code but not by name.
    m_nTagSearchCount = static_cast<int>(m_tags.size()) - 1;
    std::stable_sort(
        m_tags.begin(), m_tags.begin() + m_nTagSearchCount,
        [](const TagTableEntry& a, const TagTableEntry& b) { return TagNameCompare(a.name, b.name) < 0; });
    // Added after the sort so that it stays last; the loops over codes stop at its code 0.
    m_tags.push_back(TagTableEntry{});

    m_events.assign(std::begin(kEventNames), std::end(kEventNames));
    m_events.push_back(EventNameEntry{});

    m_attributes.assign(std::begin(kAttributeRows), std::end(kAttributeRows));
    // Taken before the terminator is added, so that row gets no name slot.
    m_nAttributeCount = static_cast<int>(m_attributes.size());
    // The two "ONLOAD" rows end up side by side and only the first gets a slot; both carry 1073,
    // so the answer is the same either way.
    std::stable_sort(m_attributes.begin(), m_attributes.end(),
                     [](const AttributeTableEntry& a, const AttributeTableEntry& b) {
                         return AttributeNameCompare(a.name, b.name) < 0;
                     });
    m_attributes.push_back(AttributeTableEntry{});
    IndexRows();
}

// Needs both tables sorted and both counts set. The name slots cover only the counted rows, while
// the code array considers each tag row up to the terminator, including the one left out of the
// name search.
void CTagTables::IndexRows()
{
    FillNameSlots(m_tagSlots, m_tags, m_nTagSearchCount, kNameSlots);
    FillNameSlots(m_attributeSlots, m_attributes, m_nAttributeCount, kNameSlots);
    // Entry n stands for code kFirstIndexedCode + n and holds a row position plus one; 0 means no
    // row has that code.
    m_tagOfCode.assign(kIndexedCodes, 0);
    for (size_t i = 0; i < m_tags.size() && m_tags[i].code != 0; ++i) {
        const int at = m_tags[i].code - kFirstIndexedCode;
        // The first row in sorted order keeps a shared code: 5082 belongs to both "S" and
        // "STRIKE", so it answers "S". Codes outside the range are left to the scan in
        // FindTagByCode.
        if (at >= 0 && at < kIndexedCodes && m_tagOfCode[at] == 0)
            m_tagOfCode[at] = static_cast<unsigned short>(i + 1);
    }
}

const TagTableEntry* CTagTables::FindTagByCode(int code) const
{
    const int at = code - kFirstIndexedCode;
    // Within the range the array is complete, so a 0 entry is a final miss and needs no scan.
    if (at >= 0 && at < kIndexedCodes)
        return m_tagOfCode[at] ? &m_tags[m_tagOfCode[at] - 1] : nullptr;
    for (const TagTableEntry& row : m_tags) {
        // Tested before the match, so a search for code 0 finds nothing instead of returning the
        // terminator.
        if (row.code == 0)
            break;
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

// Changes the caller's string: "table" is left as "TABLE" even when no row is found. The search
// ignores case anyway, so the upper-casing matters only to the caller.
const TagTableEntry* CTagTables::FindTagByName(std::string& name) const
{
    UpperCaseName(name);
    return FindTagByAnyCaseName(name);
}

// Upper-cases the caller's string as FindTagByName does; an unknown name gives 0.
int CTagTables::FindAttributeCode(std::string& name) const
{
    UpperCaseName(name);
    return FindAttributeCodeAnyCase(name);
}

// Leaves the name untouched, so it suits text that must keep its case. Null means no searchable
// row has the name.
const TagTableEntry* CTagTables::FindTagByAnyCaseName(std::string_view name) const
{
    return FindInNameSlots(m_tagSlots, m_tags, name);
}

int CTagTables::FindAttributeCodeAnyCase(std::string_view name) const
{
    const AttributeTableEntry* row = FindInNameSlots(m_attributeSlots, m_attributes, name);
    // 0 can mean "not found" because no written row uses it. A code alone does not tell the table:
    // "TEXTAREA" is 5093 both as a tag and as an attribute.
    return row ? row->code : 0;
}

// The list ends at its first 0 or at the end of the span, whichever comes first, so entries behind
// a 0 are ignored. Code 0 is in no list, and an empty list gives false.
bool IsTagInList(int code, std::span<const int> list)
{
    for (int c : list) {
        if (c == 0)
            break;
        if (c == code)
            return true;
    }
    return false;
}

// Writes to out only on success; after false it still holds what the caller put there. Null tables
// are accepted, so the result of AppTagTables can be passed straight in.
bool LookupTagRow(const CTagTables* tables, int code, TagTableEntry& out)
{
    if (!tables || code == 0)
        return false;
    const TagTableEntry* row = tables->FindTagByCode(code);
    if (!row)
        return false;
    out = *row;
    return true;
}

// Gives null while there are no application holdings, so callers must check before using the
// tables directly.
const CTagTables* AppTagTables()
{
    const CAppHoldings* app = AppHoldings();
    return app ? app->GetTagTables() : nullptr;
}
