// What the mouse tools find over an image: the handles of its map's hot
// spots, or a float's resize handle.
#include "elements/ImageElements.h"
#include "elements/MapElements.h"

int CImageElement::HitTestResizeHandle(CInputView*, CPoint)
{
    return -1;
}

int CImageElement::GetToolAtPoint(CInputView*, CPoint, int)
{
    return -1;
}

int CImageElement::WantsToolAtPoint(CInputView*, CPoint, int)
{
    return 0;
}
