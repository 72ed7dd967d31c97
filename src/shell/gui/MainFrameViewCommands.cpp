// The Format and Insert menus and the property items of the Edit menu.
// Their commands, and those that are only buttons or shortcuts (Bold,
// Bigger, ...), are routed with every page command (MainFrameEdit.cpp).
#include <wx/menu.h>

#include "commands/PageCommands.h"
#include "util/CommandIds.h"
#include <span>
#include "shell/gui/MainFrame.h"

namespace {

// One row of a menu table. AppendItems turns the rows into menu entries in table order, so moving
// a row moves the entry. In a separator row text and help are null and are not read.
struct MenuItem {
    int id;          // 0: a separator
    // An & marks the mnemonic, and a tab is followed by the shortcut, as in
    // "Hyper&link...\tCtrl+K", which wxWidgets makes an accelerator.
    const char* text;
    const char* help;
};

// Starts with a separator because the rows are added to an Edit menu that the caller passes in,
// and are set off from whatever stands there already.
const MenuItem kEditPropertyItems[] = {
    {0, nullptr, nullptr},
    {ID_PAGE_PROPERTIES, "Pa&ge Properties...", "Edit the page's title, background and colours"},
    {ID_SOURCE_PROPERTIES, "HTML Source P&roperties...", "Edit the HTML source view's colours"},
    {ID_OBJECT_PROPERTIES, "O&bject Properties...", "Get properties for the selected object"},
};

// Fills the top of Edit > Image; kSwapImageItems is appended straight after it, so Set Swap Image
// follows Thumbnail without a separator.
const MenuItem kImageItems[] = {
    {ID_FLIP_HORIZONTAL, "&Horizontal Flip", "Flip the selected image horizontally"},
    {ID_FLIP_VERTICAL, "&Vertical Flip", "Flip the selected image vertically"},
    {0, nullptr, nullptr},
    {ID_MAP_CIRCLE, "&Circle Map", "Circle Region"},
    {ID_MAP_RECTANGLE, "&Rectangle Map", "Rectangle Region"},
    {ID_MAP_POLYGON, "&Polygon Map", "Polygon Region"},
    {ID_SET_TRANSPARENT_COLOR, "&Set Transparent Color",
     "Make the colour clicked next in the picture transparent"},
    {ID_WRITE_TEXT_ON_IMAGE, "&Write Text to Image", "Write text on the picture"},
    {ID_CHANGE_TEXT_ON_IMAGE, "C&hange Text on Image", "Change the text written on the picture"},
    {ID_COMPOSE_IMAGE, "C&ompose Image", "Edit the picture in an image editor"},
    {ID_THUMBNAIL, "Thumb&nail on image...", "Make a thumbnail of the picture that links to it"},
};

const MenuItem kParagraphItems[] = {
    {ID_ALIGN_LEFT, "&Left", "Align Left"},
    {ID_ALIGN_CENTER, "&Center", "Align Center"},
    {ID_ALIGN_RIGHT, "&Right", "Align Right"},
    {0, nullptr, nullptr},
    {ID_PARAGRAPH_STYLE, "&Style...", "Choose the paragraph format"},
};

// The first row has to stay the one that belongs above the Paragraph submenu: BuildFormatMenu
// splits the table after it. The separator in the second row then comes right below that submenu.
const MenuItem kFormatItems[] = {
    {ID_TEXT_PROPERTIES, "&Text...", "Change the text's font, size, style and colours"},
    {0, nullptr, nullptr},
    {ID_INDENT_INCREASE, "&Increase Indent", "Increase Indent"},
    {ID_INDENT_DECREASE, "&Decrease Indent", "Decrease Indent"},
    {0, nullptr, nullptr},
    {ID_SAME_AS, "Same &As", "Apply another object's properties to the selected object(s)"},
};

// Format > Style Sheet, and Format > Theme... after it.
const MenuItem kStyleSheetItems[] = {
    {ID_STYLE_SHEET_DEFINE, "&Define...", "Define style sheet"},
    {ID_STYLE_SHEET_CUSTOMIZE, "&Customize...", "Edit style sheet"},
    {ID_APPLY_STYLE_SHEET, "&Apply...", "Apply defined style sheet for current node"},
    {0, nullptr, nullptr},
    {ID_STYLE_SHEET_IMPORT, "&Import...", "Import Style Sheet"},
    {ID_STYLE_SHEET_EXPORT, "&Export...", "Export Style Sheet"},
    {ID_STYLE_SHEET_LINKS, "&Links...", "Link the style sheet page"},
};
// Kept apart from kStyleSheetItems because the row goes into the Format menu itself, below the
// Style Sheet submenu, and not into that submenu.
const MenuItem kThemeItems[] = {
    {ID_FORMAT_THEME, "Th&eme...", "Set theme properties"},
};

// Holds only the plain items. The separator after Clip Art and the three submenus are added by
// BuildInsertMenu, so a separator at the end of this table would be doubled.
const MenuItem kInsertItems[] = {
    {ID_INSERT_HORIZONTAL_LINE, "&Horizontal Line", "Insert a horizontal line"},
    {ID_INSERT_MARQUEE, "Text &Marquee...", "Insert a text marquee"},
    {0, nullptr, nullptr},
    {ID_INSERT_IMAGE, "&Image...", "Insert a picture"},
    {ID_HYPERLINK, "Hyper&link...\tCtrl+K", "Insert or edit a hyperlink"},
    {ID_INSERT_ANCHOR, "&Anchor...", "Insert a named anchor (bookmark)"},
    {0, nullptr, nullptr},
    {ID_INSERT_DATE_TIME, "&Date and Time...", "Inserts today's Date and/or Time"},
    {ID_INSERT_SYMBOL, "S&ymbol...", "Insert a Symbol"},
    {ID_INSERT_META, "M&eta...", "Insert a Meta Tag"},
    {ID_INSERT_THUMBNAIL, "&Thumbnail...", "Insert thumbnail"},
    {ID_INSERT_CLIP_ART, "&Clip Art...", "Insert clip art"},
};

// Insert > Form.
const MenuItem kFormItems[] = {
    {ID_INSERT_LIST_BOX, "&List Box", "List Box"},
    {ID_INSERT_CHECK_BOX, "&Check Box", "Check Box"},
    {ID_INSERT_EDIT_BOX, "&Edit Box", "Edit Box"},
    {ID_INSERT_TEXT_AREA, "&Text Area", "Text Area"},
    {ID_INSERT_RADIO_BUTTON, "&Radio Button", "Radio Button"},
    {ID_INSERT_SUBMIT_BUTTON, "&Submit Button", "Submit Button"},
    {ID_INSERT_PUSH_BUTTON, "&Push Button", "Push Button"},
    {ID_INSERT_RESET_BUTTON, "R&eset Button", "Reset Button"},
};

// Insert > Components.
const MenuItem kComponentItems[] = {
    {ID_COMPONENT_NERVOUS_TEXT, "&Nervous text...", "Insert a Nervous Text"},
    {ID_COMPONENT_CLOCK, "&Clock...", "Insert a Clock"},
    {ID_COMPONENT_SWIRL_TEXT, "S&wirl Text...", "Insert a Swirling Text"},
    {ID_COMPONENT_ANIMATION, "&Animation...", "Insert an Animation"},
    {ID_COMPONENT_AUDIO_PLAYER, "A&udio Player...", "Insert an Audio Component"},
    {ID_COMPONENT_SCROLLER_TEXT, "&Scroller Text...", "Insert a Scroller Text"},
    {ID_COMPONENT_WORD_WHEEL, "W&ord Wheel...", "Insert a Word Wheel"},
    {0, nullptr, nullptr},
    {ID_COMPONENT_STATUS_BAR_CLOCK, "Status &Bar Clock", "Place a clock on status bar"},
    {ID_COMPONENT_LAST_MODIFIED, "&Last Modified Date", "Insert the Last Modified Time"},
    {0, nullptr, nullptr},
    {ID_COMPONENT_TEXT_DATABASE, "&Text Database...", "Insert a Text Database Navigator"},
    {ID_COMPONENT_SERVER_DATABASE, "Ser&ver Database...", "Insert a Server Database Navigator"},
};
// Insert > Advanced, Format's scripted effects and Edit > Image > Set
// Swap Image.
const MenuItem kAdvancedItems[] = {
    {ID_INSERT_SCRIPT, "&Script...", "Insert a script"},
    {ID_DHTML, "&Dhtml...", "Set dynamic HTML script"},
    {0, nullptr, nullptr},
    {ID_INSERT_APPLET, "&Applet...", "Insert new applet"},
    {ID_INSERT_PLUGIN, "&Plugin...", "Plugin objects"},
    {ID_INSERT_MOVIE, "&Movie...", "Movie"},
};
// The leading separator divides these rows from Same As, the last row of kFormatItems, which they
// follow.
const MenuItem kScriptEffectFormatItems[] = {
    {0, nullptr, nullptr},
    {ID_HIGHLIGHT_COLOR, "&Highlight Text...", "Change the text's colour while the mouse is over it"},
    {ID_PAGE_LOAD_EFFECT, "Page &Load Effect...", "Fly the text in when the page has loaded"},
};
const MenuItem kSwapImageItems[] = {
    {ID_SET_SWAP_IMAGE, "Set S&wap Image...", "Show another picture while the mouse is over the image"},
};

// The Table menu.
const MenuItem kTableItems[] = {
    {ID_INSERT_TABLE, "&Insert Table...", "Insert a table"},
    {0, nullptr, nullptr},
    {ID_TABLE_ADD_ROW_BEFORE, "Add Row &Before", "Add Row Before"},
    {ID_TABLE_ADD_ROW, "Add &Row After", "Add Row After"},
    {ID_TABLE_ADD_COLUMN_BEFORE, "Add Column Be&fore", "Add Column Before"},
    {ID_TABLE_ADD_COLUMN, "Add &Column After", "Add Column After"},
    {0, nullptr, nullptr},
    {ID_TABLE_SPLIT_COLUMNS, "&Split into Columns", "Split into Column"},
    {ID_TABLE_SPLIT_ROWS, "S&plit into Rows", "Split into Row"},
    {ID_TABLE_MERGE_CELLS, "&Merge Cells", "Merge Cells"},
    {0, nullptr, nullptr},
    {ID_TABLE_DELETE_ROW, "&Delete Row", "Delete Row"},
    {ID_TABLE_DELETE_COLUMN, "De&lete Column", "Delete Column"},
    {0, nullptr, nullptr},
    {ID_TABLE_PROPERTIES, "&Table Properties...", "Edit the table's properties"},
    {ID_CELL_PROPERTIES, "C&ell Properties...", "Edit the cells' properties"},
};

// Appends to what the menu already holds, so several tables can be run into one menu. The arrays
// convert to a span that carries their length, and a table can grow without a count to keep in
// step.
void AppendItems(wxMenu* menu, std::span<const MenuItem> items)
{
    for (const MenuItem& item : items) {
        // Zero is tested before the id is mapped, so no command with the id 0 could be listed in
        // these tables. Other ids go through WindowIdOf, the same mapping BindViewCommands uses
        // when it binds its handlers.
        if (item.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(WindowIdOf(item.id), wxString::FromUTF8(item.text), wxString::FromUTF8(item.help));
    }
}

} // namespace

// Adds to the caller's Edit menu instead of building one. The result is a separator, the three
// property items and then the Image submenu.
void CMainFrame::AppendPropertyItems(wxMenu* edit)
{
    AppendItems(edit, kEditPropertyItems);
    auto* image = new wxMenu;
    AppendItems(image, kImageItems);
    AppendItems(image, kSwapImageItems);
    // From here on the Edit menu owns the submenu and deletes it with itself; the same holds for
    // each submenu attached below.
    edit->AppendSubMenu(image, "&Image");
}

// Gives, in order: Text, Paragraph, a separator, the two indent items, a separator, Same As, a
// separator, the two effects, a separator, Style Sheet and Theme. The caller takes over the
// returned menu.
wxMenu* CMainFrame::BuildFormatMenu()
{
    auto* format = new wxMenu;
    // Of the six rows, first(1) takes Text alone; subspan(1) below takes the other five, so each
    // row is added once.
    AppendItems(format, std::span(kFormatItems).first(1));
    auto* paragraph = new wxMenu;
    AppendItems(paragraph, kParagraphItems);
    format->AppendSubMenu(paragraph, "&Paragraph");
    AppendItems(format, std::span(kFormatItems).subspan(1));
    AppendItems(format, kScriptEffectFormatItems);
    // Needed here because neither the effect rows before it nor the Style Sheet submenu after it
    // brings a separator.
    format->AppendSeparator();
    auto* styleSheet = new wxMenu;
    AppendItems(styleSheet, kStyleSheetItems);
    format->AppendSubMenu(styleSheet, "&Style Sheet");
    AppendItems(format, kThemeItems);
    return format;
}

// Puts the plain items first and the Form, Components and Advanced submenus below a separator.
// Each submenu is filled before it is attached, and the caller takes over the returned menu.
wxMenu* CMainFrame::BuildInsertMenu()
{
    auto* insert = new wxMenu;
    AppendItems(insert, kInsertItems);
    insert->AppendSeparator();
    auto* form = new wxMenu;
    AppendItems(form, kFormItems);
    insert->AppendSubMenu(form, "&Form");
    auto* components = new wxMenu;
    AppendItems(components, kComponentItems);
    insert->AppendSubMenu(components, "Com&ponents");
    auto* advanced = new wxMenu;
    AppendItems(advanced, kAdvancedItems);
    insert->AppendSubMenu(advanced, "Ad&vanced");
    return insert;
}

// The one menu here that comes from a single table without submenus, so kTableItems alone decides
// its order and separators. As with the other builders, the caller takes over the menu.
wxMenu* CMainFrame::BuildTableMenu()
{
    auto* table = new wxMenu;
    AppendItems(table, kTableItems);
    return table;
}
