// The right-click menu of the page view and of the source editor: which
// items the element under the caret, the view's mode and the page offer.
#include "elements/FormElements.h"
#include "elements/ObjectElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/Clipboard.h"
#include "platform/ContextMenu.h"
#include "platform/ComponentApplets.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

namespace {

// A null view counts as not being in source mode, so callers can pass the view they were given
// without testing it first.
bool InSourceMode(const CInputView* view)
{
    return view && view->InSourceMode();
}

// A clipboard that cannot be opened is reported as holding no text, so a failure here never stops
// the menu from being built.
bool ClipboardHoldsText()
{
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return false;
    // The answer is kept in a local so that Close runs before the return; a successful Open must
    // be paired with a Close on every path out of here.
    const bool text = clipboard.HasText();
    clipboard.Close();
    return text;
}

// Neither the selection nor the clipboard is looked at: the three items go in the same way for the
// page view and the source editor.
void AddEditItems(ContextMenuModel& menu)
{
    menu.AddItem("C&ut", ID_EDIT_CUT);
    menu.AddItem("&Copy", ID_EDIT_COPY);
    menu.AddItem("&Paste", ID_EDIT_PASTE);
}

// The "&Table" submenu and the separator after it. The row and column
// commands come greyed: their update handlers enable them.
void AddTableGroup(ContextMenuModel& menu)
{
    // The reference points at the submenu, not at menu: the items go into table, while the closing
    // separator goes into menu itself. The submenu is filled before menu is added to again.
    ContextMenuModel& table = menu.AddSubmenu("&Table");
    table.AddItem("&Table Properties", ID_TABLE_PROPERTIES);
    table.AddItem("C&ell Properties", ID_CELL_PROPERTIES);
    static const std::pair<const char*, int> kGreyed[] = {
        {"&Add a Row", ID_TABLE_ADD_ROW},          {"A&dd a Column", ID_TABLE_ADD_COLUMN},     {"Delete a &Row", ID_TABLE_DELETE_ROW},
        {"Delete a &Column", ID_TABLE_DELETE_COLUMN},    {"&Merge Cells", ID_TABLE_MERGE_CELLS},      {"&Split into Columns", ID_TABLE_SPLIT_COLUMNS},
        {"S&plit into Rows", ID_TABLE_SPLIT_ROWS},
    };
    // The false is what greys the item; the two property items above are added without it.
    for (const auto& [text, command] : kGreyed)
        table.AddItem(text, command, false);
    menu.AddSeparator();
}

// An APPLET that is the applet of a component: inside a RAZADI wrapper and
// of one of the program's component applet classes.
bool IsComponentsApplet(CElement* element)
{
    auto* applet = dynamic_cast<CAppletElement*>(element);
    // Only the direct parent counts here. An APPLET nested deeper inside a RAZADI is treated as an
    // ordinary applet and keeps its own properties item.
    CElement* parent = element->GetParentElement();
    // The null tests must stay in front: the cast gives null for an element of another class, and
    // an element at the top has no parent to ask for a tag.
    return applet && parent && parent->GetTagCode() == TAG_RAZADI &&
           IsComponentApplet(std::string(applet->m_strCode));
}

// Picks one properties item by the kind of the input. Types other than buttons and boxes fall
// through to the edit box item.
void AddInputItems(ContextMenuModel& menu, CElement* element)
{
    auto* input = dynamic_cast<CInputElement*>(element);
    // An element that is not a CInputElement is handled as a text field, so it still gets an item
    // instead of a null access.
    const int type = input ? input->GetTypeIndex() : CInputElement::TYPE_TEXT;
    if (type == CInputElement::TYPE_SUBMIT || type == CInputElement::TYPE_RESET)
        menu.AddItem("Button Properties", ID_BUTTON_PROPERTIES);
    else if (type == CInputElement::TYPE_CHECKBOX || type == CInputElement::TYPE_RADIO)
        menu.AddItem("Box Properties", ID_BOX_PROPERTIES);
    else
        menu.AddItem("&Edit Properties", ID_EDIT_BOX_PROPERTIES);
    menu.AddSeparator();
}

// The hyperlink stays at the top level, as for links and text runs; the commands that work on the
// picture itself go into a submenu, with flips and map shapes below its separator.
void AddImageItems(ContextMenuModel& menu)
{
    menu.AddItem("&Hyperlink", ID_HYPERLINK);
    menu.AddSeparator();
    ContextMenuModel& image = menu.AddSubmenu("&Image");
    static const std::pair<const char*, int> kImageItems[] = {
        {"&Image Properties", ID_IMAGE_PROPERTIES}, {"Thumb&nail", ID_THUMBNAIL},          {"&Set Transparent Color", ID_SET_TRANSPARENT_COLOR},
        {"&Write Text to Image", ID_WRITE_TEXT_ON_IMAGE}, {"C&hange Text on Image", ID_CHANGE_TEXT_ON_IMAGE}, {"&Set Swap Image", ID_SET_SWAP_IMAGE},
        {"Save &Image As", ID_SAVE_IMAGE_AS},
    };
    for (const auto& [text, command] : kImageItems)
        image.AddItem(text, command);
    image.AddSeparator();
    static const std::pair<const char*, int> kMapItems[] = {
        {"&Horizontal Flip", ID_FLIP_HORIZONTAL}, {"&Vertical Flip", ID_FLIP_VERTICAL},   {"&Circle Map", ID_MAP_CIRCLE},
        {"&Rectangle Map", ID_MAP_RECTANGLE},   {"&Polygon Map", ID_MAP_POLYGON},
    };
    for (const auto& [text, command] : kMapItems)
        image.AddItem(text, command);
}

// The element's own items, by its tag.
void AddElementItems(ContextMenuModel& menu, CElement* element, CInputView* view)
{
    switch (element->GetTagCode()) {
    case TAG_A:
    case TAG_AREA:
        menu.AddItem("&Hyperlink", ID_HYPERLINK);
        menu.AddSeparator();
        break;
    case TAG_APPLET:
        // A component's applet gets no item here. Its direct parent is a RAZADI, so
        // BuildContextMenu adds Component Properties for it further down.
        if (!IsComponentsApplet(element))
            menu.AddItem("&Applet Properties", ID_APPLET_PROPERTIES);
        break;
    case TAG_HR:
        menu.AddItem("Line Properties", ID_LINE_PROPERTIES);
        break;
    case TAG_IMG:
        AddImageItems(menu);
        break;
    case TAG_INPUT:
        AddInputItems(menu, element);
        break;
    case TAG_LI:
    case TAG_OL:
    case TAG_UL:
        menu.AddItem("&List Properties", ID_LIST_PROPERTIES);
        break;
    case TAG_MARQUEE:
        menu.AddItem("&Text Properties", ID_TEXT_PROPERTIES);
        menu.AddSeparator();
        menu.AddItem("&Marquee Properties", ID_MARQUEE_PROPERTIES);
        break;
    case TAG_SCRIPT:
        menu.AddItem("&Script Properties", ID_SCRIPT_PROPERTIES);
        break;
    case TAG_SELECT:
        menu.AddItem("&Select Properties", ID_SELECT_PROPERTIES);
        break;
    case TAG_TEXTAREA:
        menu.AddItem("Text&Area Properties", ID_TEXT_AREA_PROPERTIES);
        break;
    case TAG_TABLE:
    case TAG_TD:
    case TAG_TH:
    case TAG_TR: {
        // A TABLE stands for itself; a cell or row looks for its table among its ancestors and may
        // find none, hence the null test below.
        CElement* table = element->GetTagCode() == TAG_TABLE ? element
                                                              : CPageTree::FindAncestorWithTags(element, TAG_TABLE);
        // Building the menu has a side effect here: the view remembers the table clicked. The
        // repaint is asked for only when that table changes, and not in source mode, where the
        // page is not what is shown.
        if (view && table && view->m_caret.m_pClickedTable != table) {
            view->m_caret.m_pClickedTable = table;
            if (!InSourceMode(view))
                view->InvalidateClientArea();
        }
        AddTableGroup(menu);
        break;
    }
    case TAG_EMBED: {
        auto* embed = dynamic_cast<CEmbedElement*>(element);
        // Only the label depends on the kind; both send the same command. A failed cast gives the
        // plugin label.
        menu.AddItem(embed && embed->m_nKind == EMBED_MOVIE ? "&Movie Properties" : "&Plugin Properties", ID_PLUGIN_PROPERTIES);
        break;
    }
    default:
        // Tags without a case of their own end here; those that are not text runs add nothing.
        if (element->IsTextRun()) {
            menu.AddItem("&Hyperlink", ID_HYPERLINK);
            menu.AddItem("High&light Color", ID_HIGHLIGHT_COLOR);
            menu.AddSeparator();
            menu.AddItem("&Text Properties", ID_TEXT_PROPERTIES);
        }
        break;
    }
}

// The items of a frameset page's frames.
void AddFrameItems(ContextMenuModel& menu, CRazoruDoc& doc, CInputView* view)
{
    // Makes the clicked view the document's input view before the frame is looked up. Like the
    // clicked table, this changes state while the menu is being built.
    if (view && doc.GetInputView() != view)
        doc.AttachView(view);
    // A frame shown as source is saved with the plain file commands; otherwise the submenu uses
    // the separate frame commands. A null view also takes the submenu.
    if (view && doc.FindFrameOfView(view) && InSourceMode(view)) {
        menu.AddItem("View display result", ID_EDIT_MODE);
        menu.AddItem("Save &Frame", ID_FILE_SAVE);
        menu.AddItem("Save Frame &As ...", ID_FILE_SAVE_AS);
    } else {
        ContextMenuModel& frame = menu.AddSubmenu("Frame");
        static const std::pair<const char*, int> kFrameItems[] = {
            {"Frame Properties", ID_FRAME_PROPERTIES},         {"Frameset Properties", ID_FRAMESET_PROPERTIES},
            {"View Base File Source", ID_FRAMESET_SOURCE},    {"View Current Source", ID_EDIT_MODE},
            {"Save &Frame", ID_FRAME_SAVE},              {"Save Frame &As ...", ID_FRAME_SAVE_AS},
            {"Set Frame Source", ID_FRAME_SET_SOURCE},         {"Add A New Row In Frame", ID_FRAME_ADD_ROW},
            {"Add A New Column In Frame", ID_FRAME_ADD_COLUMN}, {"Delete Current Frame", ID_FRAME_DELETE},
        };
        for (const auto& [text, command] : kFrameItems)
            frame.AddItem(text, command);
    }
    menu.AddSeparator();
}

} // namespace

// Builds the menu from top to bottom, so the order of the blocks is the order of the items. Both
// element and view may be null. The flag only swaps the editing block near the top; the items of
// the element, its table, form and component are added either way.
ContextMenuModel CRazoruDoc::BuildContextMenu(CElement* element, CInputView* view, bool flag)
{
    ContextMenuModel menu;
    const bool source = InSourceMode(view);
    if (ClipboardHoldsText())
        menu.AddSeparator();
    // The menu's Save saves the page (a Save As item that says "Save"
    // would ask for a new name).
    if (view && view->GetDisplayedRoot())
        menu.AddItem("&Save", ID_FILE_SAVE);
    // One branch at most runs. An element without the flag gets the full editing block; source
    // mode otherwise gets only the edit items, even with the flag set; the flag in the page view
    // adds a hyperlink item. With no element and no flag, the page view gets none of these.
    if (element && !flag) {
        AddEditItems(menu);
        menu.AddSeparator();
        if (view && view->m_caret.m_pLinkElement)
            menu.AddItem("Link to &File", ID_FOLLOW_LINK);
        // Source mode leaves these out; the same ID_EDIT_MODE command is offered near the end
        // under the label for going back to the page.
        if (!source) {
            menu.AddItem("&View HTML Source\tCtrl+E", ID_EDIT_MODE);
            menu.AddItem("&Apply Style Sheet...", ID_APPLY_STYLE_SHEET);
            menu.AddItem("&Clear Style Sheet", ID_CLEAR_STYLE_SHEET);
            menu.AddSeparator();
        }
    } else if (source) {
        AddEditItems(menu);
    } else if (flag) {
        menu.AddItem("&Hyperlink", ID_HYPERLINK);
        AddEditItems(menu);
        menu.AddSeparator();
    }
    if (element) {
        AddElementItems(menu, element, view);
        const int tag = element->GetTagCode();
        if (tag != TAG_TABLE && tag != TAG_TD && tag != TAG_TH) {
            // The holder found decides how much is offered. Text inside a TD finds the TD and gets
            // the whole Table submenu, since there is a cell for the row and column commands; an
            // element whose holder is the TABLE itself gets just the two property items.
            CElement* holder = CPageTree::FindAncestorWithTags(element, TAG_TABLE, TAG_TD, TAG_TH);
            if (holder && holder->GetTagCode() != TAG_TABLE) {
                AddTableGroup(menu);
            } else if (holder) {
                menu.AddItem("&Table Properties", ID_TABLE_PROPERTIES);
                menu.AddItem("C&ell Properties", ID_CELL_PROPERTIES);
            }
        }
        if (CPageTree::FindAncestorWithTags(element, TAG_FORM))
            menu.AddItem("&Form Property", ID_FORM_PROPERTIES);
        if (CPageTree::FindAncestorWithTags(element, TAG_RAZADI))
            menu.AddItem("&Component Properties", ID_COMPONENT_PROPERTIES);
    }
    if (m_bFrameset)
        AddFrameItems(menu, *this, view);
    if (source) {
        menu.AddItem("&View Page\tCtrl+E", ID_EDIT_MODE);
        menu.AddItem("&HTML Source Properties", ID_SOURCE_PROPERTIES);
    } else {
        menu.AddItem("&Dhtml Properties", ID_DHTML);
        menu.AddItem("Pa&ge Properties", ID_PAGE_PROPERTIES);
    }
    return menu;
}

void CRazoruDoc::ShowContextMenu(CElement* element, CInputView* view, CPoint screenPoint, bool flag)
{
    // The model is complete before the host sees it, so the clicked table and the attached view
    // are already set while the menu is open, even if the user picks nothing.
    const ContextMenuModel menu = BuildContextMenu(element, view, flag);
    GetContextMenuHost().ShowContextMenu(menu, screenPoint);
}
