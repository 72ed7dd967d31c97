// What every concrete element class shares: construction from the owner
// document and a tag-table row, and a Clone that makes an object of the
// class itself. A class derives from CElementClass<ItSelf, Base>, where Base
// is one of the root classes (CElement, CTagElement, CContainerElement,
// CPictureContainerElement), and adds its own fields; the attributes among
// them are rows of its OwnAttributes table (model/AttributeRows.h), which
// SetAttributes, CopyFrom and the writer go through.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <type_traits>

#include "model/AttributeRows.h"
#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PictureElement.h"
#include "model/TagElement.h"

// A copy of row with its tag code replaced (P, FRAME and FRAMESET keep
// their own code whatever row they are built from).
TagTableEntry WithTagCode(const TagTableEntry& row, int code);

// The text a flag attribute without a value (NOSHADE, NORESIZE, ISMAP)
// stores when given.
extern const std::string kFlagSet;

// True for the tags laid out as one box: P, HR, BR, NOBR and the
// object-like elements (APPLET, EMBED, OBJECT, IMG, INPUT, SELECT,
// TEXTAREA, MARQUEE).
bool IsOneBoxTag(int code);

// The index of the first keyword that value starts like: one pair of
// quotes removed, at most 20 characters, compared without regard to case
// over the shorter of the two lengths. -1 when value is empty or matches
// none.
int MatchKeywordPrefix(const std::string& value, std::span<const char* const> keywords);

// The page folder kept by the nearest HTML element at or above element;
// empty when there is none, or it is empty or two double quotes.
std::string PageFolderOf(CElement& element);

// How a file reference (IMG and BGSOUND SRC, APPLET CODEBASE) is stored
// when it is set. v is value without its quotes. When v is not empty,
// holds no ":" and element is linked into a page tree, v is made absolute
// against the page folder (when there is one) and stored in double
// quotes; with needFolder, a page without a folder keeps value as given.
// Otherwise the result is value, or v when stripWhenKept. With
// dropFileScheme, a local-file value that starts "FILE://" (any case)
// loses those seven characters and is stored in double quotes.
struct FileReferenceRule {
    bool needFolder = false;
    bool stripWhenKept = false;
    bool dropFileScheme = true;
};
std::string StoreFileReference(CElement& element, const std::string& value, FileReferenceRule rule);

class CSource;

// A link as written to the page: without quotes, made relative to the
// folder of the file being written (out's target path, else the page
// folder) unless a derived copy or only the selection is written, when a
// local path becomes a "file://" address instead; "\\" becomes "/" and, in
// plain mode, blanks are escaped. Returned in quotes that suit its content.
std::string WriteLinkValue(CElement& element, const CSource& out, const std::string& value);
// " NAME=" and the link as WriteLinkValue gives it; nothing when value is
// empty without its quotes.
void WriteLinkAttribute(CElement& element, CSource& out, std::string_view name, const std::string& value);

template <typename Derived, typename Base> class CElementClass : public Base {
public:
    // An unlinked element for owner's page; takes the next serial number
    // from the owner's counter (owner null: serial 0).
    // Elements laid out as one box start with layout flags 2.
    CElementClass(CRazoruDoc* owner, const TagTableEntry& row) : Base(owner, row)
    {
        if (IsOneBoxTag(row.code))
            this->SetLayoutFlags(LAYOUT_LAID_OUT);
    }
    CElementClass() = default;

    // The class's own attribute rows (model/AttributeRows.h), in the order
    // they are written; a class with attributes of its own declares its
    // own OwnAttributes. kOtherAttributes says where the attributes without
    // a row of the class go: containers to CLASS, STYLE and the root's
    // rows, other classes to the root's rows; both keep the rest.
    static std::span<const AttributeRow> OwnAttributes() { return {}; }
    static constexpr OtherAttributes kOtherAttributes =
        std::is_base_of_v<CContainerElement, Base> ? OtherAttributes::Container : OtherAttributes::Root;

    std::span<const AttributeRow> GetAttributeRows() const override { return Derived::OwnAttributes(); }

    void SetAttributes(std::span<const ParsedAttribute> rows) override
    {
        CElementAttributes::Take(*this, Derived::OwnAttributes(), Derived::kOtherAttributes, rows);
    }
    // Copies the values of the class's rows (those of its own fields only
    // when other is of the class), then the base's fields. Classes with
    // working state to copy add it and call this.
    void CopyFrom(const CElement& other) override
    {
        const std::span<const AttributeRow> rows = Derived::OwnAttributes();
        if (!rows.empty())
            CElementAttributes::Copy(*this, other, dynamic_cast<const Derived*>(&other) != nullptr, rows);
        Base::CopyFrom(other);
    }

    std::unique_ptr<CElement> Clone(int newSerial) const override
    {
        return this->template CloneAs<Derived>(newSerial);
    }

protected:
    // The writer of a class with attributes of its own: the start tag with
    // its rows' attributes first, then CLASS, STYLE and the kept
    // attributes (containers) or the kept attributes (other classes); the
    // end tag at the close phase unless the tag has none. A class whose
    // rows place CLASS and STYLE themselves (styleInOwnRows) adds only the
    // kept attributes after its rows.
    int WriteWithAttributes(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine,
                            bool styleInOwnRows = false)
    {
        if (this->FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
            return 1;
        if (phase == 100)
            this->WriteStartTag(out, tagCode, depth, indent, newLine, [this, styleInOwnRows](CSource& o) {
                WriteOwnAttributes(o);
                if (styleInOwnRows)
                    this->WriteKeptAttributes(o);
                else
                    WriteOtherAttributes(o);
            });
        else
            this->WriteEndTag(out, tagCode, depth, indent, newLine);
        return 1;
    }
    // The attributes of the class's rows, in row order.
    void WriteOwnAttributes(CSource& out) { CElementAttributes::Write(*this, out, Derived::OwnAttributes()); }
    // CLASS, STYLE and the kept attributes, or the kept attributes alone.
    void WriteOtherAttributes(CSource& out)
    {
        if constexpr (std::is_base_of_v<CContainerElement, Base>)
            this->WriteStyleAttributes(out, 100);
        else
            this->WriteKeptAttributes(out);
    }
};

// Attribute codes the element classes take into fields of their own.
enum ElementAttributeCode : int {
    ATTR_ACTION = 1001,
    ATTR_ALIGN = 1002,
    ATTR_ALINK = 1003,
    ATTR_ALT = 1004,
    ATTR_BACKGROUND = 1005,
    ATTR_BGCOLOR = 1006,
    ATTR_BORDER = 1007,
    ATTR_CELLSPACING = 1008,
    ATTR_CELLPADDING = 1009,
    ATTR_CHECKED = 1010,
    ATTR_CLEAR = 1011,
    ATTR_COLOR = 1012,
    ATTR_COLS = 1013,
    ATTR_COLSPAN = 1014,
    ATTR_COMPACT = 1015,
    ATTR_ENCTYPE = 1018,
    ATTR_FACE = 1019,
    ATTR_HEIGHT = 1020,
    ATTR_HSPACE = 1022,
    ATTR_HTTP_EQUIV = 1023,
    ATTR_ISMAP = 1024, // not in the attribute table: only callers that pass it
    ATTR_LINK = 1025,
    ATTR_LOWSRC = 1026,
    ATTR_MARGINHEIGHT = 1027,
    ATTR_MARGINWIDTH = 1028,
    ATTR_MAXLENGTH = 1029,
    ATTR_METHOD = 1030,
    ATTR_MULTIPLE = 1031,
    ATTR_NAME = 1032,
    ATTR_NOHREF = 1033,
    ATTR_NORESIZE = 1034,
    ATTR_NOSHADE = 1035,
    ATTR_NOWRAP = 1036,
    ATTR_PROMPT = 1037,
    ATTR_REL = 1038,
    ATTR_REV = 1039,
    ATTR_ROWS = 1040,
    ATTR_ROWSPAN = 1041,
    ATTR_SCROLLING = 1042,
    ATTR_SELECTED = 1043,
    ATTR_SHAPE = 1044,
    ATTR_SIZE = 1045,
    ATTR_START = 1047,
    ATTR_TEXT = 1049,
    ATTR_TITLE = 1050,
    ATTR_TYPE = 1051,
    ATTR_USEMAP = 1052,
    ATTR_VALIGN = 1053,
    ATTR_VALUE = 1054,
    ATTR_VERSION = 1055,
    ATTR_VLINK = 1056,
    ATTR_VSPACE = 1057,
    ATTR_WIDTH = 1058,
    ATTR_BORDERCOLORDARK = 1059,
    ATTR_BORDERCOLORLIGHT = 1060,
    ATTR_CAPTION_TEXT = 1061,
    ATTR_TABLE_TEXT = 1062,
    ATTR_CODEBASE = 1063,
    ATTR_CODE = 1064,
    ATTR_BEHAVIOR = 1065,
    ATTR_DIRECTION = 1066,
    ATTR_SCROLLAMOUNT = 1067,
    ATTR_SCROLLDELAY = 1068,
    ATTR_LOOP = 1069,
    ATTR_FRAMEBORDER = 1070,
    ATTR_FRAMESPACING = 1071,
    ATTR_ARCHIVE = 1072,
    ATTR_BORDERCOLOR = 1074,
    ATTR_ONMOUSEOUT = 1088,
    ATTR_ONMOUSEOVER = 1089,
    ATTR_LANGUAGE = 1092,
    ATTR_ID = 1093,
};
