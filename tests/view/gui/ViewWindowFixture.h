// A view's window in a frame, over the painting test's page, with the
// off-screen bitmap read back as an image.
#pragma once

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstring>

#include "../PaintFixture.h"
#include "platform/gui/WxDeviceContext.h"
#include "view/gui/InputViewWindow.h"

// Gives painting tests a real CInputViewWindow of 300 by 200 inside a larger frame. A test paints
// the window, takes a Snapshot of its off-screen bitmap and compares whole images or single
// pixels.
class ViewWindowTest : public PaintPageTest {
protected:
    ViewWindowTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(400, 300));
        window = new CInputViewWindow(frame, view);
        window->SetSize(0, 0, 300, 200);
    }
    ~ViewWindowTest() override { frame->Destroy(); }

    wxImage Snapshot() const { return window->GetOffscreenBitmap().ConvertToImage(); }
    static bool SameBytes(const wxImage& a, const wxImage& b)
    {
        // The sizes are compared first because memcmp reads width * height * 3 bytes, one each for
        // red, green and blue, from both images.
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
    }
    static COLORREF Pixel(const wxImage& image, int x, int y)
    {
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    wxFrame* frame = nullptr;
    CInputViewWindow* window = nullptr;
};
