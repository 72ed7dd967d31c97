// A picture for model tests that only knows its file name and size (no
// pixels), so picture bookkeeping can be tested without the picture library.
#pragma once

#include <cstdint>
#include <string>

#include "util/Picture.h"

class FakePicture : public CPicture {
public:
    explicit FakePicture(const std::string& path, int side = 1) : FakePicture(path, side, side) {}
    FakePicture(const std::string& path, int width, int height) : m_width(width), m_height(height)
    {
        m_strFileName = path;
    }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    const std::uint8_t* GetRgbaPixels() const override { return nullptr; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    int m_width;
    int m_height;
};
