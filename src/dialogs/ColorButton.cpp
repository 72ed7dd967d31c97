// The colour button of the dialogs: for now the swatch button, its value
// carried as a colour reference.
#include "dialogs/ColorButton.h"

#include <wx/colour.h>

#include "commands/ColorPalette.h"
#include "dialogs/SwatchButton.h"
#include "util/ColorRef.h"

DialogLayout::CustomControl ColorButtonControl()
{
    DialogLayout::CustomControl swatch = SwatchButtonControl();
    DialogLayout::CustomControl control;
    control.create = swatch.create;
    control.get = [get = swatch.get](const wxWindow& window) {
        const wxColour colour(wxString::FromUTF8(get(window)));
        return ColorButtonText(colour.IsOk() ? RGB(colour.Red(), colour.Green(), colour.Blue()) : 0x00FFFFFF);
    };
    control.set = [set = swatch.set](wxWindow& window, const std::string& value) {
        const COLORREF color = ColorButtonValue(value);
        const wxColour colour(GetRValue(color), GetGValue(color), GetBValue(color));
        set(window, colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string());
    };
    return control;
}
