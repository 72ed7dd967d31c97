// Picture files to and from wxImage: which format a name asks for, reading
// a file's bytes, writing an image in a format, and reading a packed
// device-independent bitmap (header, colour table and rows in one block).
// Used by the picture library (Pics.h).
#pragma once

#include "util/ColorRef.h"

#include <wx/image.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The format a file name's extension names (case ignored): bmp/dib, gif,
// jpg/jpeg/jpe, pcx, tga, tif/tiff, png. wxBITMAP_TYPE_INVALID for any other
// name, and for a name without an extension.
wxBitmapType PictureTypeForName(const std::string& name);

// Reads a picture from a file's bytes, recognised by its content (a JPEG
// named .gif still opens). TGA files carry no signature, so they are tried
// only when bTgaName says the file is named *.tga. Returns false and leaves
// image untouched when no format reads the bytes. Logs nothing.
bool DecodePicture(std::span<const std::uint8_t> bytes, bool bTgaName, wxImage& image);

// Encodes image in the given format (one PictureTypeForName gives) into
// bytes. transparent, when given, becomes the transparent colour of a GIF or
// PNG; without it the image's own transparent colour is dropped from them
// (alpha channels are kept where the format has one). GIF files get an
// exact colour table when the image has at most 256 colours, else a
// reduced one. Returns false when the encoder fails. Logs nothing.
bool EncodePicture(wxImage image, wxBitmapType type, std::optional<COLORREF> transparent,
                   std::string& bytes);

// Reads a packed DIB (12-, 40-, 108- or 124-byte header). Returns false for
// a block that is too short or not a DIB. Logs nothing.
bool DecodePackedDib(std::span<const std::uint8_t> dib, wxImage& image);
