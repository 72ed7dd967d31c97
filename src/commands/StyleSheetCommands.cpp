/*
 * Changes the style text in a page's HEAD and moves it between the page and files. Define, Import
 * and Links follow one order: ask the user first, so that a cancel leaves the page alone, then
 * record an undo step, make sure there is a HEAD, find or make the element, and end with
 * FinishStyleSheetChange. The step is recorded before EnsurePageHead because that call may already
 * alter the page. If the element cannot be had, the step is discarded again, but only when one was
 * recorded, since otherwise an older step would be lost.
 */
#include "commands/StyleSheetCommands.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "commands/ApplyStyleSheetDlg.h"
#include "commands/PageCommands.h"
#include "commands/PageStyleSheets.h"
#include "commands/PictureLinkInserts.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StyleSheetEntriesDlg.h"
#include "document/RazoruDocPaths.h"
#include "elements/ElementClass.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "elements/StyleSheetFiles.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "text/StyleRecord.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/HtmlScan.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The file dialogs' flags: the file (or the folder) must exist, and the
// read-only box is hidden.
constexpr long kOpenSheetFlags = 0x1004;
// Neither flag asks about replacing an existing file, so OnStyleSheetExport puts that question
// itself.
constexpr long kSaveSheetFlags = 0x804;
// Import's message for a file that gave no style text (until it has a
// name among the string ids).

// The sheet file the user chooses for Import and Links; empty when none.
std::string ChooseSheetToOpen()
{
    FileNameRequest request;
    request.title = LoadStringOr(IDS_IMPORT_STYLE_SHEET_TITLE, "Import Hyper Text Style Sheet");
    request.filterId = IDS_STYLE_SHEET_FILTER;
    request.openDialog = true;
    request.extraFlags = kOpenSheetFlags;
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(request, path))
        return {};
    return path;
}

// Text of nothing but blanks and line ends counts as blank, and so does an empty string.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The first free "StyleSheet" + n for a rule appended to text: no such
// name occurs anywhere in it yet.
std::string FreeRuleNameIn(const std::string& text)
{
    // This is a plain substring search, so a longer number hides a shorter one: in a text with
    // StyleSheet0 and StyleSheet12, the 1 is passed over as part of 12 and the result is
    // StyleSheet2. A number may be skipped, but a used name is not returned.
    for (int n = 0;; ++n)
        if (text.find(StyleSheetRuleName(n)) == std::string::npos)
            return StyleSheetRuleName(n);
}

} // namespace

void OnStyleSheetDefine(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (!target.Document())
        return;
    StyleRecord record;
    std::string name;
    if (!RunStyleEditor(record, name, true, &view))
        return;
    std::vector<StyleDeclaration> declarations;
    StoreStyleRecord(record, declarations);
    const std::string block = FormatDeclarationBlock(declarations);
    // An editor closed without any property set gives an empty block. Leaving here keeps the page
    // and its undo steps unchanged.
    if (block == "{}")
        return;
    // One step covers the skeleton a bare page gets and the rule.
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CElement* head = EnsurePageHead(view);
    if (!head) {
        if (recorded)
            target.DiscardNewestUndo();
        return;
    }
    // The name is looked for in the existing text only when the user gave none. A typed name is
    // used as it stands, without a dot put before it.
    if (CStyleElement* style = FirstStyleElement(head)) {
        const std::string text = style->GetText();
        const std::string rule = (name.empty() ? "." + FreeRuleNameIn(text) : name) + block;
        SetStyleSheetText(*style, text + "\n" + rule);
    } else if (CStyleElement* made = AppendStyleElement(view, *head)) {
        SetStyleSheetText(*made, (name.empty() ? "." + StyleSheetRuleName(0) : name) + block);
    }
    FinishStyleSheetChange(target);
}

void OnStyleSheetCustomize(CCommandTarget& target)
{
    CStyleSheetEntriesDlg dialog(&target.View(), target.Document());
    dialog.DoModal();
}

void OnStyleSheetApply(CCommandTarget& target)
{
    CApplyStyleSheetDlg dialog(&target.View(), target.Document());
    dialog.DoModal();
}

bool ReadImportedStyleText(const std::string& path, std::string& text)
{
    // Cleared first, so the early failures below return with no text left over from the caller.
    text.clear();
    std::error_code ec;
    // The overload with an error code does not throw: a missing path or a folder simply gives
    // false.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    if (GetFileKind(path) == kFilePage) {
        std::string page;
        // ReadWholeFile returns something that tests true on failure, hence the plain test here
        // and the negation at the end.
        if (ReadWholeFile(path, page))
            return false;
        // A page that was read counts as success even if no style text came out of it.
        // ImportStyleSheet catches that case with IsBlank.
        text = ExtractTagContent(page.data(), page.size(), "STYLE", false);
        return true;
    }
    // A sheet is read as a linked one is (cut at the same length, with a
    // notice), and a few bytes are a sheet too.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest possible value, which would pass the size test
    // below, so the error must be checked first.
    if (ec)
        return false;
    if (size >= kSmallestSheetBytes)
        return ReadStyleSheetFile(path, text);
    return !ReadWholeFile(path, text);
}

bool ImportStyleSheet(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (!target.Document())
        return false;
    const std::string path = ChooseSheetToOpen();
    if (path.empty())
        return false;
    std::string text;
    // Reading and the blank test both come before RecordUndo, so a useless file gives a message
    // but no undo step and no new HEAD or STYLE.
    if (!ReadImportedStyleText(path, text) || IsBlank(text)) {
        GetPromptService().MessageBox(
            docfile::FormatText(LoadStringOr(IDS_NO_STYLE_SHEET_READ, "No style sheet could be read from %s."),
                                path),
            PromptButtons::OK, PromptIcon::Warning);
        return false;
    }
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CElement* head = EnsurePageHead(view);
    CStyleElement* style = FirstStyleElement(head);
    if (!style && head)
        style = AppendStyleElement(view, *head);
    if (!style) {
        if (recorded)
            target.DiscardNewestUndo();
        return false;
    }
    SetStyleSheetText(*style, style->GetText() + text);
    FinishStyleSheetChange(target);
    return recorded;
}

void OnStyleSheetImport(CCommandTarget& target)
{
    ImportStyleSheet(target);
}

void OnStyleSheetExport(CCommandTarget& target)
{
    CStyleElement* style = FirstStyleElement(PageHeadOf(target.View()));
    if (!style)
        return;
    FileNameRequest request;
    request.title = LoadStringOr(IDS_EXPORT_STYLE_SHEET_TITLE, "Export Hyper Text Style Sheet As");
    request.filterId = IDS_STYLE_SHEET_FILTER;
    request.extraFlags = kSaveSheetFlags;
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(request, path) || path.empty())
        return;
    std::error_code ec;
    // If the check itself fails, the file counts as absent and the write below reports any
    // trouble.
    if (std::filesystem::exists(path, ec)) {
        const std::string question = docfile::FormatText(
            LoadStringOr(IDS_FILE_EXISTS_REPLACE,
                         " %s already exists.\n Would you like to replace it with current file?"),
            path);
        // Any answer other than Yes leaves the existing file as it is.
        if (GetPromptService().MessageBox(question, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) !=
            IDYES)
            return;
    }
    // As with ReadWholeFile, a result that tests true means failure.
    if (WriteFileAtomically(path, style->GetText()))
        GetPromptService().MessageBox(
            docfile::FormatText(LoadStringOr(IDS_CANNOT_SAVE_FILE, "Cannot save to the file '%s'."), path),
            PromptButtons::OK, PromptIcon::Error);
}

CommandUi OnUpdateStyleSheetExport(CCommandTarget& target)
{
    // While a key repeat is pending the command's state is left alone and the page is not
    // searched.
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    const bool hasStyle = FirstStyleElement(PageHeadOf(target.View())) != nullptr;
    return {hasStyle ? CommandState::Enable : CommandState::Disable, -1};
}

void OnStyleSheetLinks(CCommandTarget& target)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    if (!doc)
        return;
    const std::string path = ChooseSheetToOpen();
    if (path.empty())
        return;
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CElement* head = EnsurePageHead(view);
    std::unique_ptr<CElement> made = head ? CreateElementOfTag(doc, TAG_LINK) : nullptr;
    // The plain pointer is kept because AppendChild takes over ownership and leaves made empty. It
    // is used further down only after the append has succeeded.
    CElement* link = made.get();
    if (!link || !doc->AppendChild(head, std::move(made))) {
        if (recorded)
            target.DiscardNewestUndo();
        return;
    }
    // In its place first, so that a relative HREF reads its sheet from the
    // page's folder.
    const std::string href = InsertedPictureLink(path, PageFolderOfView(view));
    const ParsedAttribute rows[] = {
        {ATTR_REL, "REL", "\"stylesheet\""},
        {ATTR_HREF, "HREF", "\"" + href + "\""},
    };
    // The quotes are part of the attribute values handed over here, so href itself is built
    // without them.
    link->SetAttributes(rows);
    FinishStyleSheetChange(target);
}
