// Text drawn on an image's picture.
#include "elements/ImageElements.h"

CPicture* CImageElement::RenderOverlay(CInputView*, const CPicture&)
{
    return nullptr;
}

void CImageElement::RedrawTextOnPicture(CInputView*) {}
