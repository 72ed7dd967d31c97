// The style editor: a sheet of six pages that edits one CSS rule held in
// a StyleRecord, with a preview of the rule beside the pages.
#pragma once

#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"
#include "text/StyleRecord.h"
#include "util/StringIds.h"

class CInputView;
class IPreviewBrowser;
class StylesheetNamePage;
class AlignStylePage;
class BorderStylePage;
class ColorStylePage;
class FontStylePage;
class TextStylePage;

// The sheet's core. Its pages all work on the caller's record: every
// change a page makes is written into it at once and the preview page is
// written again. The window makes the preview browser and hands it over.
class CStyleEditorSheet : public CPropertySheetCore {
public:
    // What the window and test scripts know the sheet by.
    static constexpr int IDD = IDS_STYLE_SHEET_CAPTION;
    // The preview's file name in the run's temporary folder.
    static constexpr const char* kPreviewFileName = "stylePreview.htm";

    // page: the view whose page's HEAD the Name page searches for a rule
    // of the chosen name, and whose folder the Colors page's Browse makes
    // links relative to (null: none).
    CStyleEditorSheet(StyleRecord& record, CInputView* page, int firstPage = 0);

    void OnInitDialog() override;

    // Writes the preview page of the record and has the browser show it;
    // false when no file could be written (no temporary folder).
    bool UpdatePreview();
    // The preview page's text: the record as the rule of class "UnKnown"
    // and a paragraph of that class.
    std::string PreviewText() const;
    // The Alignment, Borders, Colors, Font and Text pages load their
    // controls again from the record.
    void ReloadPages();
    // A page wrote a change into the record.
    void NoteChanged() { m_bChanged = 1; }

    void SetPreviewBrowser(IPreviewBrowser* browser) { m_pBrowser = browser; }
    // The folder of the page (with its closing "/"), "" without one.
    std::string PageFolder() const;

    StylesheetNamePage& NamePage() const { return *m_pNamePage; }
    AlignStylePage& AlignPage() const { return *m_pAlignPage; }
    BorderStylePage& BorderPage() const { return *m_pBorderPage; }
    ColorStylePage& ColorPage() const { return *m_pColorPage; }
    FontStylePage& FontPage() const { return *m_pFontPage; }
    TextStylePage& TextPage() const { return *m_pTextPage; }

    // The tab order of the pages.
    enum Tab : int { kNameTab, kAlignTab, kBorderTab, kColorTab, kFontTab, kTextTab };

    StyleRecord* m_pRecord;
    CInputView* m_pPage;
    // Where the preview goes (the run's temporary folder's
    // kPreviewFileName; "" writes none).
    std::string m_strPreviewPath;
    // The rule's selector: set by callers that edit an existing rule, and
    // what the Name page chose when it was left or accepted.
    std::string m_strSelectorName;
    // Leaving the Name page with the name of one of the page's rules
    // adopts that rule (or asks, once a property was changed).
    int m_bDuplicateCheck = 0;
    // A page wrote a change into the record.
    int m_bChanged = 0;
    // The record as the Name page adopted it from a rule of the page (the
    // values the pages then showed without the user choosing them).
    bool m_bAdopted = false;
    StyleRecord m_adopted;
    // The font families the Font page offers (the window fills them).
    std::vector<std::string> m_fontFamilies;

private:
    StylesheetNamePage* m_pNamePage = nullptr;
    AlignStylePage* m_pAlignPage = nullptr;
    BorderStylePage* m_pBorderPage = nullptr;
    ColorStylePage* m_pColorPage = nullptr;
    FontStylePage* m_pFontPage = nullptr;
    TextStylePage* m_pTextPage = nullptr;
    IPreviewBrowser* m_pBrowser = nullptr;
};

// Runs the style editor (caption "Style Sheet", first page Name) on
// record, which the pages change as the user edits. selectorName: in, the
// rule's selector (empty for a new rule); out, the name the Name page
// left. duplicateCheck: leaving the Name page with the name of a rule of
// page (the view whose HEAD is searched; null: none) shows that rule's
// properties, or asks before a changed rule takes it. True on OK, with
// the record holding the properties the user set (values shown from an
// adopted rule and left as they were are not set); after Cancel the
// record is as it was.
bool RunStyleEditor(StyleRecord& record, std::string& selectorName, bool duplicateCheck, CInputView* page);
