// Embedded objects: APPLET with its PARAMs, OBJECT, EMBED (plug-ins and
// movies) and BGSOUND.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"
#include "util/ColorRef.h"

class CAppletElement : public CElementClass<CAppletElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strCode; // quotes removed
    LeanString m_strCodeBase;
    LeanString m_strArchive;
    LeanString m_strAlt;
    LeanString m_strWidth;
    LeanString m_strHeight;
    LeanString m_strHSpace;
    LeanString m_strVSpace;
    // Set by the reader after the applet's content (not copied): the
    // folder of its class files, used as CODEBASE when it has none, and 1
    // when the class files are known to be there.
    LeanString m_strDefaultCodeBase;
    int m_nDefaultCodeBase = 0;
    // Working state of layout (not copied).
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    CElement* m_pComponent = nullptr;
};

class CParamElement : public CElementClass<CParamElement, CElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    // Attributes without a row are kept as read.
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strValue; // quotes removed
    int m_nReadFromPage = 0; // set by the reader; not copied
};

// The box of OBJECT and EMBED.
struct ObjectBox {
    int boxWidth = 0;
    int boxHeight = 0;
    int placement = 0;
};

class CObjectElement : public CElementClass<CObjectElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSrc;
    LeanString m_strWidth;
    LeanString m_strHeight;
    ObjectBox m_box;
};

enum EmbedKind : int {
    EMBED_PLUGIN = 0,
    EMBED_MOVIE = 1,
};

class CEmbedElement : public CElementClass<CEmbedElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSrc;
    LeanString m_strWidth;
    LeanString m_strHeight;
    ObjectBox m_box;
    int m_nKind = EMBED_PLUGIN;
};

class CBgSoundElement : public CElementClass<CBgSoundElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSrc;
    LeanString m_strLoop;
};
