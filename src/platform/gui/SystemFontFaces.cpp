#include "platform/gui/SystemFontFaces.h"

#include <fontconfig/fontconfig.h>

bool CSystemFontFaces::HasFamily(const std::string& family)
{
    const auto known = m_known.find(family);
    if (known != m_known.end())
        return known->second;
    // Only a font of this very family counts, not the substitute that
    // matching would give for a missing one.
    bool found = false;
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr)) {
            if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
                found = set->nfont > 0;
                FcFontSetDestroy(set);
            }
            FcObjectSetDestroy(objects);
        }
        FcPatternDestroy(pattern);
    }
    m_known.emplace(family, found);
    return found;
}

void UseSystemFontFaces()
{
    static CSystemFontFaces faces;
    SetFontFaces(&faces);
}
