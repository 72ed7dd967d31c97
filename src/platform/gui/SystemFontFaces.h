// The installed font families as fontconfig lists them, made the faces
// that layout chooses from.
#pragma once

#include <map>
#include <string>

#include "platform/FontFaces.h"

class CSystemFontFaces : public IFontFaces {
public:
    bool HasFamily(const std::string& family) override;

private:
    std::map<std::string, bool> m_known;
};

// Makes the system's faces current for the rest of the run.
void UseSystemFontFaces();
