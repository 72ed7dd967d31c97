// Rollover handlers of an image: the SwapImage call they make.
#include "elements/ImageElements.h"

std::string CImageElement::GetSwapSource(const std::string&)
{
    return {};
}

std::string CImageElement::WrittenHandler(const CSource&, const std::string& handler)
{
    return handler;
}
