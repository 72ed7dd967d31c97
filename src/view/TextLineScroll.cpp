#include "view/TextLineScroll.h"

#include <cmath>

#include "util/DeviceContext.h"
#include "view/InputView.h"

int PlainTextLineHeight(CInputView& view)
{
    // Without a measuring context: the line of a 16-pixel font.
    constexpr int kFallbackLine = 18;
    CDeviceContext* dc = view.GetMeasuringDC();
    if (!dc)
        return kFallbackLine;
    TextFormat plain;
    int slot = -1;
    int companion = 0;
    const FontSpec previous = view.SelectFormatFont(*dc, plain, &slot, &companion);
    const int height = dc->GetTextExtent("Ag").cy;
    dc->SelectFont(previous);
    return height > 0 ? height : kFallbackLine;
}

bool ScrollByTextLines(CInputView& view, int lines, bool horizontal)
{
    if (!view.WindowLink() || lines == 0)
        return false;
    // A page mapped onto the scroll range through a scale moves as many
    // page pixels, at least one scroll unit.
    const double scale = horizontal ? view.m_screen.m_scrollScaleX : view.m_screen.m_scrollScaleY;
    const double pixels = static_cast<double>(lines) * PlainTextLineHeight(view);
    int units = static_cast<int>(std::lround(scale > 1.0 ? pixels / scale : pixels));
    if (units == 0)
        units = lines > 0 ? 1 : -1;
    return view.OnScrollBy(horizontal ? CSize(units, 0) : CSize(0, units), true);
}
