// The image side of a client-side image map: the AREA hot spots placed
// over the image's box and the one under a point.
#include "elements/ImageElements.h"
#include "elements/MapElements.h"

void CImageElement::LayoutMapAreas(CInputView*, CDeviceContext*) {}

CAreaElement* CImageElement::HitTestMapArea(CInputView*, CPoint)
{
    return nullptr;
}
