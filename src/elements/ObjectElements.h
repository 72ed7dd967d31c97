// Embedded objects: APPLET with its PARAMs, OBJECT, EMBED (plug-ins and
// movies), BGSOUND and MARQUEE.
#pragma once

#include <string>

#include "elements/ElementClass.h"
#include "util/ColorRef.h"

class CAppletElement : public CElementClass<CAppletElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strCode; // quotes removed
    std::string m_strCodeBase;
    std::string m_strArchive;
    std::string m_strAlt;
    std::string m_strWidth;
    std::string m_strHeight;
    std::string m_strHSpace;
    std::string m_strVSpace;
    // Set by the reader after the applet's content (not copied): the
    // folder of its class files, used as CODEBASE when it has none, and 1
    // when the class files are known to be there.
    std::string m_strDefaultCodeBase;
    int m_nDefaultCodeBase = 0;
    // Working state of layout (not copied).
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    CElement* m_pComponent = nullptr;
};

class CParamElement : public CElementClass<CParamElement, CElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strValue; // quotes removed
    int m_nReadFromPage = 0; // set by the reader; not copied
};

// The box of OBJECT and EMBED.
struct ObjectBox {
    std::string width;
    std::string height;
    int boxWidth = 0;
    int boxHeight = 0;
    int placement = 0;
    // Takes ALIGN (into the element's ALIGN text), HEIGHT, WIDTH and SRC;
    // false for any other attribute.
    bool Take(CElement& element, std::string& src, const ParsedAttribute& row);
};

class CObjectElement : public CElementClass<CObjectElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strSrc;
    ObjectBox m_box;
};

enum EmbedKind : int {
    EMBED_PLUGIN = 0,
    EMBED_MOVIE = 1,
};

class CEmbedElement : public CElementClass<CEmbedElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strSrc;
    ObjectBox m_box;
    int m_nKind = EMBED_PLUGIN;
};

class CBgSoundElement : public CElementClass<CBgSoundElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strSrc;
    std::string m_strLoop;
};

class CMarqueeElement : public CElementClass<CMarqueeElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // Attribute texts. BEHAVIOR and DIRECTION are upper-cased (emptied
    // when they name no known value); MARQUEE_ALIGN holds "TOP", "MIDDLE"
    // or "BOTTOM" in double quotes.
    std::string m_strBgColor;
    std::string m_strBehavior;
    std::string m_strDirection;
    std::string m_strScrollAmount;
    std::string m_strScrollDelay;
    std::string m_strHeight;
    std::string m_strWidth;
    std::string m_strHSpace;
    std::string m_strVSpace;
    std::string m_strLoop;
    std::string m_strAlign;
    // Values read from them: -1 when absent unless noted.
    COLORREF m_crBackground = 0x02FFFFFF;
    int m_nBehavior = -1;  // SCROLL 0, SLIDE 1, ALTERNATE 2
    int m_nDirection = -1; // LEFT 0, RIGHT 1
    int m_nScrollAmount = -1;
    int m_nScrollDelay = -1;
    int m_nHeight = 30;  // negative for a percentage
    int m_nWidth = 120;  // negative for a percentage
    int m_nHSpace = 0;
    int m_nVSpace = 0;
    int m_nAlign = -1; // TOP 0, MIDDLE 1, BOTTOM 2
    // Spacing and inner size set by layout and resizing.
    int m_nInnerWidth = 0;
    int m_nInnerHeight = 0;
};
