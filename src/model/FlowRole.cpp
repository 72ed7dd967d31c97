/*
 * Sorts elements into flow roles by tag code, and tells from the element, its parent and that role
 * whether the blanks written inside it are kept. A known code is settled by the switch alone. The
 * tag name is consulted only for TAG_UNKNOWN, which is how elements without a code, such as
 * section, get a role. Nothing is stored, so each answer reflects the element's tag and parent at
 * the time of the call.
 */
#include "model/FlowRole.h"

#include <initializer_list>
#include <string_view>

#include "model/Element.h"
#include "model/TagTable.h"
#include "util/AsciiText.h"

namespace {

// The equal-size test turns the prefix comparison into a whole-name match that ignores case.
// Without it "colgroup" would already match "col".
bool NameIsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (std::string_view n : names)
        if (n.size() == name.size() && ascii::StartsWithNoCase(name, n))
            return true;
    return false;
}

// Elements the table has no code for, by name, as browsers lay them out.
FlowRole FlowRoleOfName(std::string_view name)
{
    if (NameIsOneOf(name, {"article", "aside", "details", "dialog", "dd", "figcaption", "figure", "footer",
                           "header", "hgroup", "main", "nav", "section", "summary", "search", "optgroup",
                           "option", "colgroup", "col", "tbody", "thead", "tfoot"}))
        return FlowRole::Block;
    if (NameIsOneOf(name, {"button", "iframe", "video", "audio", "canvas", "svg", "math", "meter", "progress",
                           "keygen", "output"}))
        return FlowRole::Atom;
    if (NameIsOneOf(name, {"template", "noembed", "param", "source", "track", "wbr", "datalist"}))
        return FlowRole::Hidden;
    // A name in none of the lists, custom elements included, flows with the text around it.
    return FlowRole::Inline;
}

} // namespace

FlowRole FlowRoleOf(const CElement& element)
{
    switch (element.GetTagCode()) {
    case TAG_HTML: case TAG_BODY: case TAG_P: case TAG_DIV: case TAG_H1: case TAG_H2: case TAG_H3: case TAG_H4:
    case TAG_H5: case TAG_H6: case TAG_UL: case TAG_OL: case TAG_DIR: case TAG_MENU: case TAG_LI: case TAG_DL:
    case TAG_DT: case TAG_DD: case TAG_TABLE: case TAG_CAPTION: case TAG_TR: case TAG_TD: case TAG_TH:
    case TAG_THEAD: case TAG_TBODY: case TAG_TFOOT: case TAG_BLOCKQUOTE: case TAG_CENTER: case TAG_PRE:
    case TAG_LISTING: case TAG_XMP: case TAG_ADDRESS: case TAG_FORM: case TAG_HR: case TAG_FIELDSET:
    case TAG_LEGEND: case TAG_FRAMESET: case TAG_FRAME: case TAG_ISINDEX:
        return FlowRole::Block;
    case TAG_BR:
        return FlowRole::LineBreak;
    case TAG_IMG: case TAG_INPUT: case TAG_SELECT: case TAG_TEXTAREA: case TAG_EMBED: case TAG_OBJECT:
    case TAG_APPLET: case TAG_MARQUEE:
        return FlowRole::Atom;
    case TAG_COMMENT: case TAG_HEAD: case TAG_TITLE: case TAG_META: case TAG_LINK: case TAG_BASE:
    case TAG_SCRIPT: case TAG_STYLE: case TAG_NOSCRIPT: case TAG_NOFRAMES: case TAG_SERVER_SCRIPT:
    case TAG_SERVER_TAG: case TAG_BGSOUND: case TAG_AREA: case TAG_PARAM: case TAG_DOCTYPE: case TAG_MAP:
    case TAG_COL: case TAG_COLGROUP: case TAG_NEXTID:
        return FlowRole::Hidden;
    case TAG_UNKNOWN:
        return FlowRoleOfName(element.GetTagName());
    // A code missing from the cases above ends up here and never reaches the name lists, so a new
    // block, atom or hidden tag code needs its own case.
    default:
        return FlowRole::Inline;
    }
}

bool KeepsBlanksInside(const CElement& element)
{
    const int code = element.GetTagCode();
    if (code == TAG_PRE || code == TAG_LISTING || code == TAG_XMP)
        return true;
    // (A TITLE holds its text alone, and writes the line break that
    // follows it with its start: what counts there is its parent's flow.)
    if (code == TAG_HEAD || code == TAG_HTML || code == TAG_SELECT || code == TAG_TITLE)
        return false;
    const CElement* parent = element.GetParentElement();
    if (!parent || parent->GetTagCode() == TAG_HEAD || parent->GetTagCode() == TAG_HTML)
        return false;
    // What stands in a SELECT is inside an atom.
    if (parent->GetTagCode() == TAG_SELECT)
        return true;
    // Only elements whose parent is not HEAD, HTML or SELECT get this far. An INPUT in a P is an
    // Atom and gives true, while a SPAN there gives false. SELECT is also an Atom and had to be
    // answered earlier.
    const FlowRole role = FlowRoleOf(element);
    return role == FlowRole::Atom || role == FlowRole::Hidden;
}
