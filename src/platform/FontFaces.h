// The font families the system has, and the face that a face list (a FONT
// FACE or a CSS font-family) comes to: its first name that is there, the
// generic families and the common faces of other systems standing for the
// faces that browsers on this system use for them.
#pragma once

#include <string>
#include <string_view>

#include "util/ServiceSlot.h"

class IFontFaces {
public:
    virtual ~IFontFaces() = default;
    // True when a family of this name is installed.
    virtual bool HasFamily(const std::string& family) = 0;
};

// Until the program sets the system's faces, every family counts as
// installed, so a list comes to its first name.
class CAnyFontFaces : public IFontFaces {
public:
    bool HasFamily(const std::string&) override { return true; }
};

// The faces in use; SetFontFaces makes one current (null restores the
// default) and returns the previous one.
IFontFaces& GetFontFaces();
IFontFaces* SetFontFaces(IFontFaces* faces);
using CFontFacesScope = ServiceScope<IFontFaces, SetFontFaces>;

struct FaceChoice {
    std::string face;              // empty when no name of the list is there
    bool genericMonospace = false; // the list is the generic monospace family alone
};

// The face a comma-separated list of names comes to (quotes and blanks
// around each name dropped).
FaceChoice ChooseFace(std::string_view list);
