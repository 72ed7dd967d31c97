/*
 * Edits one style rule through a modal sheet whose pages share the caller's record. Page changes
 * go straight into that record, and the sheet then renders it as a small HTML file and points the
 * browser, if it was given one, at that file. RunStyleEditor wraps the run: it copies the record
 * first, puts the copy back on Cancel, and on OK takes out values that merely came along with an
 * adopted rule.
 */
#include "commands/StyleEditorSheet.h"

#include <initializer_list>
#include <memory>

#include "commands/PictureLinkInserts.h"
#include "commands/StyleNamePage.h"
#include "commands/StylePages.h"
#include "platform/PreviewBrowser.h"
#include "text/StyleRecord.h"
#include "util/AppHoldings.h"
#include "util/AtomicFile.h"
#include "util/UrlHelpers.h"

CStyleEditorSheet::CStyleEditorSheet(StyleRecord& record, CInputView* page, int firstPage)
    : CPropertySheetCore(IDD, firstPage), m_pRecord(&record), m_pPage(page)
{
    // The raw pointers must be taken before the moves below, which leave these unique_ptrs empty.
    auto name = std::make_unique<StylesheetNamePage>(*this);
    auto align = std::make_unique<AlignStylePage>(*this);
    auto border = std::make_unique<BorderStylePage>(*this);
    auto color = std::make_unique<ColorStylePage>(*this);
    auto font = std::make_unique<FontStylePage>(*this);
    auto text = std::make_unique<TextStylePage>(*this);
    m_pNamePage = name.get();
    m_pAlignPage = align.get();
    m_pBorderPage = border.get();
    m_pColorPage = color.get();
    m_pFontPage = font.get();
    m_pTextPage = text.get();
    // The order of these calls has to match the Tab enum.
    AddPage(std::move(name));
    AddPage(std::move(align));
    AddPage(std::move(border));
    AddPage(std::move(color));
    AddPage(std::move(font));
    AddPage(std::move(text));
    // Without a temporary folder the path stays empty, and UpdatePreview then returns false.
    if (const CAppHoldings* app = AppHoldings(); app && !app->m_strTempFolder.empty()) {
        m_strPreviewPath = app->m_strTempFolder;
        if (m_strPreviewPath.back() != '/')
            m_strPreviewPath += '/';
        m_strPreviewPath += kPreviewFileName;
    }
}

void CStyleEditorSheet::OnInitDialog()
{
    CPropertySheetCore::OnInitDialog();
    UpdatePreview();
}

std::string CStyleEditorSheet::PageFolder() const
{
    return m_pPage ? PageFolderOfView(*m_pPage) : std::string();
}

std::string CStyleEditorSheet::PreviewText() const
{
    std::vector<StyleDeclaration> declarations;
    if (m_pRecord)
        StoreStyleRecord(*m_pRecord, declarations);
    // A relative background picture is found from the page's folder.
    const std::string folder = PageFolder();
    const std::string base = folder.empty() ? std::string() : "<BASE HREF=\"" + MakeFileUrl(folder) + "\">";
    return std::string("<HTML><HEAD>") + kPreviewNoScriptMeta + base + "<STYLE>.UnKnown" +
           EscapeStyleEnd(FormatDeclarationBlock(declarations)) +
           "</STYLE></HEAD><BODY><P CLASS=UnKnown>Style Sheet Preview</P></BODY></HTML>";
}

bool CStyleEditorSheet::UpdatePreview()
{
    // WriteFileAtomically yields a true value on failure, so the browser is only sent to a file
    // that was written.
    if (m_strPreviewPath.empty() || WriteFileAtomically(m_strPreviewPath, PreviewText()))
        return false;
    if (m_pBrowser)
        m_pBrowser->Navigate(m_strPreviewPath);
    return true;
}

void CStyleEditorSheet::ReloadPages()
{
    // The Name page is left out: it calls this itself while it is being left.
    for (CStylePropertyPage* page : std::initializer_list<CStylePropertyPage*>{
             m_pAlignPage, m_pBorderPage, m_pColorPage, m_pFontPage, m_pTextPage}) {
        page->Load();
        FromPage(*page);
    }
}

bool RunStyleEditor(StyleRecord& record, std::string& selectorName, bool duplicateCheck, CInputView* page)
{
    // Needed twice: for Cancel, and to tell adopted values from the caller's own. If adoption
    // brought color "red" into an empty slot, an untouched "red" is cleared after OK, while "blue"
    // chosen instead stays.
    const StyleRecord before = record;
    CStyleEditorSheet sheet(record, page);
    sheet.m_strSelectorName = selectorName;
    sheet.m_bDuplicateCheck = duplicateCheck ? 1 : 0;
    if (sheet.DoModal() != IDOK) {
        record = before;
        return false;
    }
    selectorName = sheet.m_strSelectorName;
    // The rule adopted stays where it is: the new one holds what changed.
    if (sheet.m_bAdopted)
        for (size_t slot = 0; slot < kStyleSlotCount; ++slot)
            if (record.slots[slot] == sheet.m_adopted.slots[slot] && before.slots[slot].empty())
                record.slots[slot].clear();
    return true;
}
