// Pictures for core tests, whose window picture library is not linked: a
// GIF file opens as a picture of the size its header gives; anything else
// is no picture.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/PictureCache.h"
#include "util/Picture.h"

class HeaderPicture : public CPicture {
public:
    HeaderPicture(int width, int height) : m_width(width), m_height(height) {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    const std::uint8_t* GetRgbaPixels() const override { return nullptr; }
    int GetBitsPerPixel() const override { return 8; }
    int GetColorCount() const override { return 2; }
    bool IsLoaded() const override { return true; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    int m_width;
    int m_height;
};

class GifHeaderOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int, const char*) override
    {
        std::ifstream in(path, std::ios::binary);
        unsigned char header[10] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
            std::string(header, header + 3) != "GIF")
            return nullptr;
        return std::make_unique<HeaderPicture>(header[6] | header[7] << 8, header[8] | header[9] << 8);
    }
};
