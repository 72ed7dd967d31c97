/*
 * Carries out the commands that insert dates, scripts and symbols into a page, and those that
 * reopen a component or save a picture. The three date and clock inserts take one of two routes:
 * in source mode they type text into the source editor and stop, otherwise they build elements in
 * the page tree. On the tree route a RAZADI element encloses the inserted content, and the
 * component commands later find that content by looking for the enclosing RAZADI. Tree changes are
 * followed by the modified mark, a layout request and a redraw. The OnUpdate functions at the end
 * decide when such commands are enabled.
 */
#include "commands/InsertCommands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "commands/ComponentCommands.h"
#include "commands/ComponentDlg.h"
#include "commands/PageCommands.h"
#include "commands/PictureLinkInserts.h"
#include "commands/SharedDialogs.h"
#include "commands/SourceEditor.h"
#include "commands/SymbolParamDlgs.h"
#include "elements/ComponentElements.h"
#include "elements/ElementClass.h"
#include "elements/ImageElements.h"
#include "elements/ObjectElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "document/RazoruDocPaths.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/ComponentApplets.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/Clock.h"
#include "util/FileSave.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewCommandMemory.h"

namespace {

// The label before the last-modified date.
constexpr const char* kLastModifiedLabel = "This page was last updated on: ";
// The call the BODY's OnLoad makes to start the status-bar clock.
constexpr const char* kStartClockCall = "startClock()";
// The save dialog's flags: the folder must exist, no read-only box.
constexpr long kSaveImageFlags = 0x800 | 0x4;

// The two data-bound component kinds.
constexpr char kDelimitedDatabaseType[] = "DELIMITED DATABASE";
constexpr char kDsnDatabaseType[] = "DSN DATABASE";

// Holds the one opener for the program, null until SetDatabaseComponentOpener assigns through the
// returned reference.
DatabaseComponentOpener& DatabaseOpener()
{
    static DatabaseComponentOpener opener = nullptr;
    return opener;
}

CommandUi EnabledIf(bool enabled)
{
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

void TypeIntoSource(CCommandTarget& target, const std::string& text)
{
    // Without a source editor on the view the text is dropped.
    if (CSourceEditor* editor = SourceEditorOf(target.View()))
        editor->InsertText(text);
}

// A text run holding text in the document's character format.
std::unique_ptr<CElement> NewTextRun(CCommandTarget& target, const std::string& text)
{
    TextFormat format;
    target.Document()->GetCharFormat(format);
    return target.View().MakeTextRun(text, format, false);
}

// Makes run (holding the chosen date) component's last child and the
// current element with the caret after its text; false when it could not
// be linked.
bool PutDateRun(CCommandTarget& target, CElement& component, const std::string& text)
{
    std::unique_ptr<CElement> made = NewTextRun(target, text);
    // The plain pointer is taken before the move, because ownership passes to the tree while the
    // run is still needed for the caret and as current element.
    CElement* run = made.get();
    if (!run || !target.Document()->AppendChild(&component, std::move(made)))
        return false;
    component.MarkEditedInside();
    CPageTree::SetCaretAtEdge(run, 2);
    target.View().SetCurrentElement(run, true);
    return true;
}

// Moves element into a new RAZADI put in its place, with the attributes
// rows; the RAZADI, or null.
CElement* WrapInComponent(CCommandTarget& target, CElement& element, const std::vector<ParsedAttribute>& rows)
{
    CRazoruDoc& doc = *target.Document();
    std::unique_ptr<CElement> made = CreateElementOfTag(&doc, TAG_RAZADI);
    CElement* component = made.get();
    if (!component)
        return nullptr;
    // The status-bar clock passes no rows, and its RAZADI then gets no attributes here.
    if (!rows.empty())
        component->SetAttributes(rows);
    // The RAZADI must be in the tree before the move, since its node is the destination. It goes
    // in right behind the element, which keeps the content at its place in the page once the
    // element has moved inside.
    CTreeNode* node = doc.InsertAfter(&element, std::move(made));
    if (!node)
        return nullptr;
    target.Tree()->MoveNodes(node, element.GetTreeNode(), element.GetTreeNode(), nullptr, false);
    component->MarkEditedInside();
    return component;
}

// The extension of a file name: from its last "." on, empty when there is
// none or the name starts with it.
std::string ExtensionOf(const std::string& path)
{
    // The folder part is cut off first so that a dot in a folder name is not taken:
    // "site.old/readme" gives an empty extension, while "pics/a.b.gif" gives ".gif".
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

// The DATE TIME component's run of Component Properties.
void ReplaceDateText(CCommandTarget& target, CElement& component)
{
    CDateTimeDlg dialog;
    if (target.Dialogs().RunModal(dialog) != IDOK || dialog.m_strDateTime.empty())
        return;
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    // Recorded before the old text is deleted, so the step still holds it.
    target.RecordUndo(UNDO_ACTION_BLOCK, &component);
    // The current element may be one of the children about to be deleted, so the component takes
    // that role first.
    view.SetCurrentElement(&component, false);
    // Asks for the first child anew each round, so no pointer to a deleted node is followed.
    while (CTreeNode* child = component.GetTreeNode()->GetFirstChild())
        tree->DeleteNode(child, &view);
    PutDateRun(target, component, dialog.m_strDateTime);
    target.SetModified(true);
    if (CTreeNode* root = view.GetDisplayedRoot())
        tree->InvalidateSubtree(root, true);
    view.m_pass.m_needsLayout = true;
    target.InvalidateElement(nullptr, true, true, false);
}

// An applet component's own command, run on applet.
void ReopenAppletComponent(CCommandTarget& target, CAppletElement& applet)
{
    const std::string code = StripQuotes(applet.m_strCode.str());
    // The pointer is set just while the matching kind's command runs, and is cleared below whether
    // or not a kind matched. A value left behind would still name this applet when a later command
    // runs.
    target.CommandMemory().m_pComponentBeingEdited = &applet;
    for (const ComponentKind& kind : ComponentKinds())
        if (IsComponentApplet(code, kind.stringId)) {
            RunComponentCommand(target, kind.command);
            break;
        }
    target.CommandMemory().m_pComponentBeingEdited = nullptr;
}

} // namespace

std::string LastModifiedDateText(const std::tm& time)
{
    // tm counts months from 0 and years from 1900: month 2, day 4, year 124 gives "3/4/2024",
    // without leading zeros.
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d", time.tm_mon + 1, time.tm_mday, time.tm_year + 1900);
    return text;
}

std::string StatusBarClockScript()
{
    // Each startClock call writes the date to the status bar and sets a timer to call itself again
    // after 250 milliseconds. The first call has to come from outside the script, which is the
    // OnLoad text the insert command sets. The HTML comment around the code hides it from browsers
    // that do not run scripts.
    return "<!-- Set a clock and put it in status bar.\r\n\r\n"
           "var timerID = null;\r\n"
           "var timerRunning = false\r\n"
           "var speed = 250\r\n\r\n"
           "function stopclock () {\r\n"
           "  if(timerRunning)\r\n"
           "    clearTimeout(timerID);\r\n"
           "  timerRunning = false;\r\n"
           "}\r\n"
           "function startClock() {\r\n"
           "  stopclock();\r\n"
           "  window.status = new Date();\r\n"
           "  timerID= window.setTimeout(\"startClock()\", speed);\r\n"
           "}\r\n"
           "//-->\r\n";
}

void OnInsertDateTime(CCommandTarget& target)
{
    CDateTimeDlg dialog;
    if (target.Dialogs().RunModal(dialog) != IDOK || dialog.m_strDateTime.empty())
        return;
    const std::string text = dialog.m_strDateTime;
    if (target.InSourceMode()) {
        TypeIntoSource(target, text);
        return;
    }
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return;
    CElement* current = target.CurrentElement();
    CElement* parent = current ? current->GetParentElement() : nullptr;
    CElement* grandparent = parent ? parent->GetParentElement() : nullptr;
    CTreeNode* root = view.GetDisplayedRoot();
    // The element two levels up holds every change when the page has it;
    // otherwise (a page to build, an element near the root) the whole page
    // is the step.
    bool built = false;
    // Remembers whether this command added a step. On failure only that step may be discarded;
    // otherwise an earlier one of the user's would be lost.
    bool recorded = false;
    if (current && current->GetTreeNode() && root && root != tree->GetRoot() && grandparent) {
        recorded = target.RecordUndo(UNDO_ACTION_BLOCK, grandparent);
    } else {
        recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        if (!target.BodyElement()) {
            if (!doc->BuildPageSkeleton(&view, false)) {
                if (recorded)
                    target.DiscardNewestUndo();
                return;
            }
            // From here on the page has changed, so the undo step must stay even when the
            // component cannot be inserted below.
            built = true;
        }
        // An element without a grandparent (the page's HTML) is no place
        // for text either: the BODY takes it.
        if (!current || !current->GetTreeNode() || !grandparent)
            view.SetCurrentElement(target.BodyElement(), true);
    }
    // Read again because the branch above may have made the BODY the current element.
    current = target.CurrentElement();
    // An element that can hold paragraphs takes the component as its last child; elsewhere the
    // caret decides the place.
    const int place =
        current && CPageTree::IsParagraphHostTag(current->GetTagCode()) ? PLACE_LAST_CHILD : PLACE_BY_CARET;
    CElement* component = view.InsertNewElement(nullptr, TAG_RAZADI, place, false);
    if (!component) {
        // No text goes in without its component.
        if (recorded && !built)
            target.DiscardNewestUndo();
        return;
    }
    // The TYPE written here is what OnComponentProperties compares later to reopen the date
    // dialog.
    component->SetAttributes(
        std::vector<ParsedAttribute>{{ATTR_TYPE, kComponentTypeName, QuotedText(kDateTimeComponentType)}});
    int atStart = 0;
    if (tree->FindLinkAtEdge(component, &atStart, true))
        view.RequestInventoryRefresh();
    if (!PutDateRun(target, *component, text))
        return;
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    tree->InvalidateParagraph(component, true);
    target.InvalidateElement(target.CurrentElement(), false, true, true);
}

void OnInsertStatusBarClock(CCommandTarget& target)
{
    const std::string script = StatusBarClockScript();
    if (target.InSourceMode()) {
        TypeIntoSource(target, script);
        return;
    }
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    if (!doc || !target.Tree())
        return;
    CElement* inserted = doc->InsertScriptComponent(&view, script, std::string());
    // The script by itself just defines functions; the BODY's OnLoad is what sets the clock going.
    if (auto* body = dynamic_cast<CBodyElement*>(target.BodyElement())) {
        body->NoteChange();
        body->m_strOnLoad = QuotedText(kStartClockCall);
    }
    // A null result or an element of another class fails this cast, and no component is then put
    // around it.
    if (auto* scriptElement = dynamic_cast<CScriptElement*>(inserted)) {
        if (CElement* component = WrapInComponent(target, *scriptElement, {}))
            view.SetCurrentElement(component, true);
        // Kept on the script element as well, with the same text as the BODY's OnLoad, whether or
        // not the wrapping succeeded.
        scriptElement->m_strLoadCall = QuotedText(kStartClockCall);
    }
    target.SetModified(true);
    if (CElement* current = target.CurrentElement())
        target.Tree()->InvalidateParagraph(current, true);
    view.m_pass.m_needsLayout = true;
    target.InvalidateClientArea();
}

void OnInsertLastModifiedDate(CCommandTarget& target)
{
    const std::string date = LastModifiedDateText(CurrentLocalTime());
    if (target.InSourceMode()) {
        // This shorter script writes lastModified whole, with its time, while the one inserted
        // into the tree cuts the time off.
        TypeIntoSource(target, std::string("<P>") + kLastModifiedLabel +
                                   "<SCRIPT LANGUAGE=\"JavaScript\">\n" + "<!-- -->" + date + "\n<!--\n" +
                                   "document.write(document.lastModified)\n" + "// -->\n</SCRIPT></P>");
        return;
    }
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    if (!doc || !target.Tree())
        return;
    // Each line ends in CR LF, as the script editor writes them.
    const std::string script = "<!-- -->" + date + "\r\n<!--\r\n" +
                               "var dmodifiedDate = document.lastModified\r\n" +
                               "ind = dmodifiedDate.indexOf(\" \")\r\n" + "if (ind > 0)\r\n" +
                               "  document.write(dmodifiedDate.substring(0, ind))\r\n" + "else \r\n" +
                               "  document.write(dmodifiedDate)\r\n" + "// -->\r\n";
    doc->InsertScriptComponent(&view, script, kLastModifiedLabel);
    CElement* current = target.CurrentElement();
    // The script is looked for right behind the current element. When something else is there, it
    // stays without a RAZADI, but the page is still marked modified and redrawn.
    CTreeNode* next = current && current->GetTreeNode() ? current->GetTreeNode()->GetNextSibling() : nullptr;
    if (next && next->GetTagCode() == TAG_SCRIPT) {
        WrapInComponent(
            target, *next->GetElement(),
            {{ATTR_NAME, "NAME", QuotedText("Date")}, {ATTR_BORDER, "BORDER", QuotedText("Show")}});
        target.Tree()->InvalidateParagraph(current, true);
    }
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    target.InvalidateClientArea();
}

void OnInsertSymbol(CCommandTarget& target)
{
    CSymbolDlg dialog(&target.View());
    // The dialog works on the view it was given, so its answer is not used.
    target.Dialogs().RunModal(dialog);
}

void OnComponentProperties(CCommandTarget& target)
{
    CElement* current = target.CurrentElement();
    static constexpr int kComponentTags[] = {TAG_RAZADI};
    auto* component =
        current ? dynamic_cast<CBotElement*>(current->FindEnclosing(kComponentTags, true)) : nullptr;
    if (!component || !target.Tree())
        return;
    // An applet inside a component is handled by its own kind's command, and the component's TYPE
    // is not looked at.
    if (current->GetTagCode() == TAG_APPLET) {
        if (auto* applet = dynamic_cast<CAppletElement*>(current))
            ReopenAppletComponent(target, *applet);
        return;
    }
    // Quotes and letter case are levelled before comparing, so a TYPE of "Dsn Database" matches
    // DSN DATABASE.
    std::string type = StripQuotes(component->GetKeptAttribute(kComponentTypeName));
    for (char& c : type)
        c = ascii::ToUpper(c);
    if (type == kDateTimeComponentType) {
        ReplaceDateText(target, *component);
    } else if ((type == kDelimitedDatabaseType || type == kDsnDatabaseType) && DatabaseOpener()) {
        DatabaseOpener()(target, *component, type == kDelimitedDatabaseType);
        if (CTreeNode* root = target.View().GetDisplayedRoot())
            target.Tree()->InvalidateSubtree(root, true);
        target.InvalidateElement(nullptr, true, true, true);
    }
}

void SetDatabaseComponentOpener(DatabaseComponentOpener opener)
{
    // Passing null turns the database branch of OnComponentProperties off again.
    DatabaseOpener() = opener;
}

void OnSaveImageAs(CCommandTarget& target)
{
    auto* image = dynamic_cast<CImageElement*>(target.CurrentElement());
    if (!image || image->GetTagCode() != TAG_IMG)
        return;
    CInputView& view = target.View();
    const std::string src = StripQuotes(image->m_strSrc.str());
    // One backslash anywhere in SRC makes the backslash the separator, otherwise it is the slash.
    // Both "pics\a.gif" and "pics/a.gif" propose "a.gif", and a SRC with no separator is proposed
    // whole.
    const size_t cut = src.find_last_of(src.find('\\') != std::string::npos ? "\\" : "/");
    FileNameRequest request;
    request.title = "Save As";
    request.proposedName = cut == std::string::npos ? src : src.substr(cut + 1);
    request.filterId = FILE_KIND_PICTURE;
    request.extraFlags = kSaveImageFlags;
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(request, path) || path.empty())
        return;
    const std::string folder = PageFolderOfView(view);
    // Copying the file is enough only when the format stays and the picture is unchanged. Going
    // from ".gif" to ".jpg" needs the picture written anew, while ".GIF" and ".gif" count as the
    // same kind.
    const bool sameKind = ascii::EqualsNoCase(ExtensionOf(path), ExtensionOf(request.proposedName));
    const bool changed = (image->m_nPictureModified || image->m_nPictureEdited) && image->GetPicture();
    bool saved = false;
    if (sameKind && !changed) {
        std::string from = image->m_strLocalPicture.str();
        // The local copy is preferred; when it is empty or just a pair of quotes, SRC is resolved
        // against the page's folder.
        from = from.empty() || from == "\"\"" ? ResolveLinkPath(src, folder) : StripQuotes(from);
        std::error_code error;
        // Choosing the picture's own file counts as saved without copying it onto itself. The
        // error argument keeps a missing file from throwing: the comparison is then false and the
        // copy is tried. A zero from CopyFileWhole is taken as success.
        saved = std::filesystem::equivalent(from, path, error) || !CopyFileWhole(from, path);
    } else {
        CAppHoldings* app = AppHoldings();
        saved = app && image->GetPicture() && app->SavePictureAs(path, image->GetPicture()) != 0;
        // The flag is cleared only after a successful save, so a failed one leaves the picture
        // marked as modified.
        if (saved)
            image->m_nPictureModified = 0;
    }
    if (!saved) {
        GetPromptService().MessageBox(
            docfile::FormatText(LoadStringOr(IDS_CANNOT_SAVE_FILE, "Cannot save to the file '%s'."), path),
            PromptButtons::OK, PromptIcon::Error);
        // Leaves before SRC or the local path is touched, so the element still points to its
        // earlier file.
        return;
    }
    // SRC changes only when the file chosen is another one.
    std::error_code error;
    const std::string shown = ResolveLinkPath(src, folder);
    // The texts are compared first, then the files themselves, which catches two spellings of one
    // path. When they match, SRC keeps its wording and no undo step is made.
    if (shown != path && !std::filesystem::equivalent(shown, path, error)) {
        const std::string link = InsertedPictureLink(path, folder);
        target.RecordUndo(UNDO_ACTION_BLOCK, image->GetParentElement());
        image->NoteChange();
        image->SetAttributes(std::vector<ParsedAttribute>{{ATTR_SRC, "SRC", QuotedText(link)}});
        target.SetModified(true);
    }
    // Set even when SRC stays as it is, so the next save of an unchanged picture copies from the
    // file just written.
    image->m_strLocalPicture = path;
}

CommandUi OnUpdateInsertWithSourceForm(CCommandTarget& target)
{
    // In source mode the insert is enabled unless a preview is shown; outside it the common page
    // rule decides.
    if (target.InSourceMode())
        return EnabledIf(!target.InPreviewMode());
    return OnUpdatePageModeCommand(target);
}

CommandUi OnUpdateComponentProperties(CCommandTarget& target)
{
    CommandUi ui = OnUpdatePageModeCommand(target);
    static constexpr int kComponentTags[] = {TAG_RAZADI};
    CElement* current = target.CurrentElement();
    // The page rule's answer is only narrowed here, never widened. The search is the one
    // OnComponentProperties makes, so the command is not offered where no RAZADI encloses the
    // current element.
    if (ui.state == CommandState::Enable && (!current || !current->FindEnclosing(kComponentTags, true)))
        ui.state = CommandState::Disable;
    return ui;
}

CommandUi OnUpdateSaveImageAs(CCommandTarget& target)
{
    CommandUi ui = OnUpdatePageModeCommand(target);
    const CElement* current = target.CurrentElement();
    // Narrows the page rule in the same way, with the IMG test that OnSaveImageAs starts with.
    if (ui.state == CommandState::Enable && (!current || current->GetTagCode() != TAG_IMG))
        ui.state = CommandState::Disable;
    return ui;
}
