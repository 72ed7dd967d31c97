// The editing view of a document: the core object behind the page window.
// This is its starting point: the fields and services that the element
// classes call (its own format, zoom and scroll origin, page margins, the
// box collectors that line boxes feed, the style-entry table). Layout,
// painting, caret and editing join it in their own files.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/TextFormat.h"
#include "util/Geometry.h"

class CRazoruDoc;
class CElement;

class CInputView {
public:
    CInputView() = default;
    CInputView(const CInputView&) = delete;
    CInputView& operator=(const CInputView&) = delete;

    CRazoruDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CRazoruDoc* document) { m_pDocument = document; }

    // --- The view's own current format ----------------------------------
    TextFormat& CharFormat() { return m_charFormat; }
    const TextFormat& CharFormat() const { return m_charFormat; }
    void SetFaceName(const std::string& name) { m_charFormat.faceName = name; }
    // name itself, or the view's default face for "USE_DEFAULT".
    std::string ResolveFaceName(const std::string& name) const;
    const std::string& GetDefaultFace() const { return m_strDefaultFace; }
    void SetDefaultFace(const std::string& face) { m_strDefaultFace = face; }

    // --- Zoom -----------------------------------------------------------
    // Zoomed: zoom on and a scale factor other than 1.0.
    bool IsZoomed() const;
    void SetZoom(bool on, double scaleX, double scaleY);
    double GetScaleX() const { return m_fScaleX; }
    double GetScaleY() const { return m_fScaleY; }
    CPoint GetScrollOrigin() const { return m_ptScrollOrigin; }
    void SetScrollOrigin(CPoint origin) { m_ptScrollOrigin = origin; }

    // --- Page margins that grow the page bounds -------------------------
    int m_nPageMarginLeft = 0;
    int m_nPageMarginTop = 0;
    int m_nPageMarginRight = 0;
    int m_nPageMarginBottom = 0;

    // --- Collectors fed by line boxes -----------------------------------
    void RecordObjectBox(const CRect& box, int tagCode) { m_objectBoxes.emplace_back(box, tagCode); }
    void AddSelectionBox(const CRect& box) { m_selectionBoxes.push_back(box); }
    void UpdateElementBoxes(const CElement* element, const CRect& box)
    {
        m_elementBoxes.emplace_back(element, box);
    }
    const std::vector<std::pair<CRect, int>>& ObjectBoxes() const { return m_objectBoxes; }
    const std::vector<CRect>& SelectionBoxes() const { return m_selectionBoxes; }
    const std::vector<std::pair<const CElement*, CRect>>& ElementBoxes() const { return m_elementBoxes; }

    // --- Style entries and page base ------------------------------------
    // Adds an entry of the style-entry table (the key is upper-cased).
    void AddStyleEntry(const std::string& key, const std::string& first, const std::string& second);
    // Looks the key up, upper-cased, then by its part after the last
    // separator; true with the entry's two values when found.
    bool LookupStyleEntry(const std::string& key, std::string& first, std::string& second) const;
    // The base folder or URL of the page the view shows.
    const std::string& GetPageBase() const { return m_strPageBase; }
    void SetPageBase(const std::string& base) { m_strPageBase = base; }

    // --- Displayed page and panel refresh --------------------------------
    // The page node the view shows (the page's HTML node, or a frame's page
    // root); null until the page is set up.
    class CTreeNode* GetDisplayedRoot() const { return m_pDisplayedRoot; }
    void SetDisplayedRoot(class CTreeNode* node) { m_pDisplayedRoot = node; }
    class CTreeNode* m_pDisplayedRoot = nullptr;
    // Bit 0: refill the Inventory panel on the next paint.
    int m_nRefreshFlags = 0;

private:
    CRazoruDoc* m_pDocument = nullptr;
    TextFormat m_charFormat;
    std::string m_strDefaultFace = "Times New Roman";

    bool m_bZoom = false;
    double m_fScaleX = 1.0;
    double m_fScaleY = 1.0;
    CPoint m_ptScrollOrigin;

    std::vector<std::pair<CRect, int>> m_objectBoxes;
    std::vector<CRect> m_selectionBoxes;
    std::vector<std::pair<const CElement*, CRect>> m_elementBoxes;

    std::map<std::string, std::pair<std::string, std::string>> m_styleEntries;
    std::string m_strPageBase;

    // --- Writing HTML ---------------------------------------------------
public:
    // The caret's element; the page writer marks it in the source text.
    CElement* m_pCurrentElement = nullptr;
};
