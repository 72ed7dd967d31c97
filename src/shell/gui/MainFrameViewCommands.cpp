// The Format and Insert menus and the property items of the Edit menu.
// Their commands, and those that are only buttons or shortcuts (Bold,
// Bigger, ...), are routed with every page command (MainFrameEdit.cpp).
#include <wx/menu.h>

#include "commands/PageCommands.h"
#include "util/CommandIds.h"
#include <span>
#include "shell/gui/MainFrame.h"

namespace {

struct MenuItem {
    int id;          // 0: a separator
    const char* text;
    const char* help;
};

const MenuItem kEditPropertyItems[] = {
    {0, nullptr, nullptr},
    {ID_PAGE_PROPERTIES, "Pa&ge Properties...", "Edit the page's title, background and colours"},
    {ID_SOURCE_PROPERTIES, "HTML Source P&roperties...", "Edit the HTML source view's colours"},
    {ID_OBJECT_PROPERTIES, "O&bject Properties...", "Get properties for the selected object"},
};

const MenuItem kImageItems[] = {
    {ID_FLIP_HORIZONTAL, "&Horizontal Flip", "Flip the selected image horizontally"},
    {ID_FLIP_VERTICAL, "&Vertical Flip", "Flip the selected image vertically"},
};

const MenuItem kParagraphItems[] = {
    {ID_ALIGN_LEFT, "&Left", "Align Left"},
    {ID_ALIGN_CENTER, "&Center", "Align Center"},
    {ID_ALIGN_RIGHT, "&Right", "Align Right"},
    {0, nullptr, nullptr},
    {ID_PARAGRAPH_STYLE, "&Style...", "Choose the paragraph format"},
};

const MenuItem kFormatItems[] = {
    {ID_TEXT_PROPERTIES, "&Text...", "Change the text's font, size, style and colours"},
    {0, nullptr, nullptr},
    {ID_INDENT_INCREASE, "&Increase Indent", "Increase Indent"},
    {ID_INDENT_DECREASE, "&Decrease Indent", "Decrease Indent"},
    {0, nullptr, nullptr},
    {ID_SAME_AS, "Same &As", "Apply another object's properties to the selected object(s)"},
};

const MenuItem kInsertItems[] = {
    {ID_INSERT_HORIZONTAL_LINE, "&Horizontal Line", "Insert a horizontal line"},
    {ID_INSERT_MARQUEE, "Text &Marquee...", "Insert a text marquee"},
};

void AppendItems(wxMenu* menu, std::span<const MenuItem> items)
{
    for (const MenuItem& item : items) {
        if (item.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(WindowIdOf(item.id), wxString::FromUTF8(item.text), wxString::FromUTF8(item.help));
    }
}

} // namespace

void CMainFrame::AppendPropertyItems(wxMenu* edit)
{
    AppendItems(edit, kEditPropertyItems);
    auto* image = new wxMenu;
    AppendItems(image, kImageItems);
    edit->AppendSubMenu(image, "&Image");
}

wxMenu* CMainFrame::BuildFormatMenu()
{
    auto* format = new wxMenu;
    AppendItems(format, std::span(kFormatItems).first(1));
    auto* paragraph = new wxMenu;
    AppendItems(paragraph, kParagraphItems);
    format->AppendSubMenu(paragraph, "&Paragraph");
    AppendItems(format, std::span(kFormatItems).subspan(1));
    return format;
}

wxMenu* CMainFrame::BuildInsertMenu()
{
    auto* insert = new wxMenu;
    AppendItems(insert, kInsertItems);
    return insert;
}
