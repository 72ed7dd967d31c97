// The right-click menu of the page view and of the source editor: which
// items the element under the caret, the view's mode and the page offer.
#include "elements/FormElements.h"
#include "elements/ObjectElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/Clipboard.h"
#include "platform/ContextMenu.h"
#include "platform/ComponentApplets.h"
#include "view/InputView.h"

namespace {

// Commands of the menu's items.
enum : int {
    CMD_SAVE = 57603,
    CMD_SAVE_AS = 57604,
    CMD_CUT = 57635,
    CMD_COPY = 57634,
    CMD_PASTE = 57637,
    CMD_LINK_TO_FILE = 30110,
    CMD_EDIT_MODE = 30069,
    CMD_APPLY_STYLE_SHEET = 1619,
    CMD_CLEAR_STYLE_SHEET = 30122,
    CMD_HYPERLINK = 30060,
    CMD_TABLE_PROPERTIES = 30043,
    CMD_CELL_PROPERTIES = 30050,
    CMD_FORM_PROPERTY = 30242,
    CMD_COMPONENT_PROPERTIES = 30312,
    CMD_SOURCE_PROPERTIES = 30046,
    CMD_DHTML_PROPERTIES = 30353,
    CMD_PAGE_PROPERTIES = 30042,
};

bool InSourceMode(const CInputView* view)
{
    return view && view->m_screen.m_viewMode == ViewScreenState::VIEWMODE_SOURCE;
}

bool ClipboardHoldsText()
{
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return false;
    const bool text = clipboard.HasText();
    clipboard.Close();
    return text;
}

void AddEditItems(ContextMenuModel& menu)
{
    menu.AddItem("C&ut", CMD_CUT);
    menu.AddItem("&Copy", CMD_COPY);
    menu.AddItem("&Paste", CMD_PASTE);
}

// The "&Table" submenu and the separator after it. The row and column
// commands come greyed: their update handlers enable them.
void AddTableGroup(ContextMenuModel& menu)
{
    ContextMenuModel& table = menu.AddSubmenu("&Table");
    table.AddItem("&Table Properties", CMD_TABLE_PROPERTIES);
    table.AddItem("C&ell Properties", CMD_CELL_PROPERTIES);
    static const std::pair<const char*, int> kGreyed[] = {
        {"&Add a Row", 30048},          {"A&dd a Column", 30049},     {"Delete a &Row", 30051},
        {"Delete a &Column", 30052},    {"&Merge Cells", 30315},      {"&Split into Columns", 30355},
        {"S&plit into Rows", 30356},
    };
    for (const auto& [text, command] : kGreyed)
        table.AddItem(text, command, false);
    menu.AddSeparator();
}

// An APPLET that is the applet of a component: inside a RAZADI wrapper and
// of one of the program's component applet classes.
bool IsComponentsApplet(CElement* element)
{
    auto* applet = dynamic_cast<CAppletElement*>(element);
    CElement* parent = element->GetParentElement();
    return applet && parent && parent->GetTagCode() == TAG_RAZADI &&
           IsComponentApplet(std::string(applet->m_strCode));
}

void AddInputItems(ContextMenuModel& menu, CElement* element)
{
    auto* input = dynamic_cast<CInputElement*>(element);
    const int type = input ? input->GetTypeIndex() : CInputElement::TYPE_TEXT;
    if (type == CInputElement::TYPE_SUBMIT || type == CInputElement::TYPE_RESET)
        menu.AddItem("Button Properties", 30071);
    else if (type == CInputElement::TYPE_CHECKBOX || type == CInputElement::TYPE_RADIO)
        menu.AddItem("Box Properties", 30070);
    else
        menu.AddItem("&Edit Properties", 30072);
    menu.AddSeparator();
}

void AddImageItems(ContextMenuModel& menu)
{
    menu.AddItem("&Hyperlink", CMD_HYPERLINK);
    menu.AddSeparator();
    ContextMenuModel& image = menu.AddSubmenu("&Image");
    static const std::pair<const char*, int> kImageItems[] = {
        {"&Image Properties", 30040}, {"Thumb&nail", 30258},          {"&Set Transparent Color", 30243},
        {"&Write Text to Image", 30268}, {"C&hange Text on Image", 30278}, {"&Set Swap Image", 30435},
        {"Save &Image As", 30254},
    };
    for (const auto& [text, command] : kImageItems)
        image.AddItem(text, command);
    image.AddSeparator();
    static const std::pair<const char*, int> kMapItems[] = {
        {"&Horizontal Flip", 30064}, {"&Vertical Flip", 30065},   {"&Circle Map", 30061},
        {"&Rectangle Map", 30062},   {"&Polygon Map", 30063},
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
        menu.AddItem("&Hyperlink", CMD_HYPERLINK);
        menu.AddSeparator();
        break;
    case TAG_APPLET:
        if (!IsComponentsApplet(element))
            menu.AddItem("&Applet Properties", 30265);
        break;
    case TAG_HR:
        menu.AddItem("Line Properties", 30044);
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
        menu.AddItem("&List Properties", 30100);
        break;
    case TAG_MARQUEE:
        menu.AddItem("&Text Properties", 30045);
        menu.AddSeparator();
        menu.AddItem("&Marquee Properties", 30106);
        break;
    case TAG_SCRIPT:
        menu.AddItem("&Script Properties", 30191);
        break;
    case TAG_SELECT:
        menu.AddItem("&Select Properties", 30073);
        break;
    case TAG_TEXTAREA:
        menu.AddItem("Text&Area Properties", 30041);
        break;
    case TAG_TABLE:
    case TAG_TD:
    case TAG_TH:
    case TAG_TR: {
        CElement* table = element->GetTagCode() == TAG_TABLE ? element
                                                              : CPageTree::FindAncestorWithTags(element, TAG_TABLE);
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
        menu.AddItem(embed && embed->m_nKind == EMBED_MOVIE ? "&Movie Properties" : "&Plugin Properties", 30264);
        break;
    }
    default:
        if (element->IsTextRun()) {
            menu.AddItem("&Hyperlink", CMD_HYPERLINK);
            menu.AddItem("High&light Color", 30436);
            menu.AddSeparator();
            menu.AddItem("&Text Properties", 30045);
        }
        break;
    }
}

// The items of a frameset page's frames.
void AddFrameItems(ContextMenuModel& menu, CRazoruDoc& doc, CInputView* view)
{
    if (view && doc.GetInputView() != view)
        doc.AttachView(view);
    if (view && doc.FindFrameOfView(view) && InSourceMode(view)) {
        menu.AddItem("View display result", CMD_EDIT_MODE);
        menu.AddItem("Save &Frame", CMD_SAVE);
        menu.AddItem("Save Frame &As ...", CMD_SAVE_AS);
    } else {
        ContextMenuModel& frame = menu.AddSubmenu("Frame");
        static const std::pair<const char*, int> kFrameItems[] = {
            {"Frame Properties", 30047},         {"Frameset Properties", 30288},
            {"View Base File Source", 30103},    {"View Current Source", CMD_EDIT_MODE},
            {"Save &Frame", 30104},              {"Save Frame &As ...", 30155},
            {"Set Frame Source", 30131},         {"Add A New Row In Frame", 30130},
            {"Add A New Column In Frame", 30129}, {"Delete Current Frame", 30132},
        };
        for (const auto& [text, command] : kFrameItems)
            frame.AddItem(text, command);
    }
    menu.AddSeparator();
}

} // namespace

ContextMenuModel CRazoruDoc::BuildContextMenu(CElement* element, CInputView* view, bool flag)
{
    ContextMenuModel menu;
    const bool source = InSourceMode(view);
    if (ClipboardHoldsText())
        menu.AddSeparator();
    // The menu's Save saves the page (a Save As item that says "Save"
    // would ask for a new name).
    if (view && view->GetDisplayedRoot())
        menu.AddItem("&Save", CMD_SAVE);
    if (element && !flag) {
        AddEditItems(menu);
        menu.AddSeparator();
        if (view && view->m_caret.m_pLinkElement)
            menu.AddItem("Link to &File", CMD_LINK_TO_FILE);
        if (!source) {
            menu.AddItem("&View HTML Source\tCtrl+E", CMD_EDIT_MODE);
            menu.AddItem("&Apply Style Sheet...", CMD_APPLY_STYLE_SHEET);
            menu.AddItem("&Clear Style Sheet", CMD_CLEAR_STYLE_SHEET);
            menu.AddSeparator();
        }
    } else if (source) {
        AddEditItems(menu);
    } else if (flag) {
        menu.AddItem("&Hyperlink", CMD_HYPERLINK);
        AddEditItems(menu);
        menu.AddSeparator();
    }
    if (element) {
        AddElementItems(menu, element, view);
        const int tag = element->GetTagCode();
        if (tag != TAG_TABLE && tag != TAG_TD && tag != TAG_TH) {
            CElement* holder = CPageTree::FindAncestorWithTags(element, TAG_TABLE, TAG_TD, TAG_TH);
            if (holder && holder->GetTagCode() != TAG_TABLE) {
                AddTableGroup(menu);
            } else if (holder) {
                menu.AddItem("&Table Properties", CMD_TABLE_PROPERTIES);
                menu.AddItem("C&ell Properties", CMD_CELL_PROPERTIES);
            }
        }
        if (CPageTree::FindAncestorWithTags(element, TAG_FORM))
            menu.AddItem("&Form Property", CMD_FORM_PROPERTY);
        if (CPageTree::FindAncestorWithTags(element, TAG_RAZADI))
            menu.AddItem("&Component Properties", CMD_COMPONENT_PROPERTIES);
    }
    if (m_bFrameset)
        AddFrameItems(menu, *this, view);
    if (source) {
        menu.AddItem("&View Page\tCtrl+E", CMD_EDIT_MODE);
        menu.AddItem("&HTML Source Properties", CMD_SOURCE_PROPERTIES);
    } else {
        menu.AddItem("&Dhtml Properties", CMD_DHTML_PROPERTIES);
        menu.AddItem("Pa&ge Properties", CMD_PAGE_PROPERTIES);
    }
    return menu;
}

void CRazoruDoc::ShowContextMenu(CElement* element, CInputView* view, CPoint screenPoint, bool flag)
{
    const ContextMenuModel menu = BuildContextMenu(element, view, flag);
    GetContextMenuHost().ShowContextMenu(menu, screenPoint);
}
