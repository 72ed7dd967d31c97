// The page's structure elements: HTML, HEAD, TITLE, META and BODY.
#pragma once

#include <string>

#include "elements/ElementClass.h"
#include "util/ColorRef.h"

// The page's root element; it keeps the page folder (the page's base path
// or URL) that file references resolve against. An empty text or two
// double quotes mean no base.
class CHtmlElement : public CElementClass<CHtmlElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void CopyFrom(const CElement& other) override;
    std::string GetPageBasePath() const override { return m_strFolder; }

    std::string m_strFolder;
};

class CHeadElement : public CElementClass<CHeadElement, CTagElement> {
public:
    using CElementClass::CElementClass;
};

// The title text is the element's text.
class CTitleElement : public CElementClass<CTitleElement, CElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
};

// CONTENT is the element's text.
class CMetaElement : public CElementClass<CMetaElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strHttpEquiv;
};

class CBodyElement : public CElementClass<CBodyElement, CPictureContainerElement> {
public:
    CBodyElement(CRazoruDoc* owner, const TagTableEntry& row);
    CBodyElement() = default;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strBgColor;
    std::string m_strText;
    std::string m_strLink;
    std::string m_strALink;
    std::string m_strVLink;
    std::string m_strTopMargin;
    std::string m_strLeftMargin;
    std::string m_strOnLoad;
    // Parsed colours (the application's page defaults until set).
    COLORREF m_crBackground = 0;
    COLORREF m_crText = 0;
    COLORREF m_crLink = 0;
    COLORREF m_crALink = 0;
    COLORREF m_crVLink = 0;
    COLORREF m_crSavedText = 0; // the document's text colour before the open phase
};
