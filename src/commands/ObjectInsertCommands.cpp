/*
 * Puts APPLET and EMBED elements into the page and opens the property dialogs of existing ones.
 * Each insert command first gathers its values from a dialog or a file prompt, then passes a
 * callback to InsertObjectAtCaret, which links the new element, runs the callback on it and sees
 * to the paragraph around it. In source mode the commands type markup into the source editor
 * instead and leave the element tree alone. Undo is recorded before the tree is first touched, and
 * the step is dropped again when no element could be placed.
 */
#include "commands/ObjectInsertCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "commands/AlignKeyword.h"
#include "commands/AppletPropertiesDlg.h"
#include "commands/ComponentDlg.h"
#include "commands/ImageSmallDlgs.h"
#include "commands/InsertCommands.h"
#include "commands/PageCommands.h"
#include "commands/PictureLinkInserts.h"
#include "commands/SourceEditor.h"
#include "elements/ElementClass.h"
#include "elements/ObjectElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "util/QuoteText.h"
#include "view/InputView.h"
#include "view/ViewDeletion.h"

namespace {

// What source mode types for Insert > Advanced > Applet.
constexpr const char* kAppletSnippet = "<APPLET CODEBASE=\"\" CODE=\"\" HEIGHT=200 WIDTH=200></APPLET>";

// The file dialogs' filters (string ids) of a plug-in and of a movie.
constexpr unsigned kPluginFilter = 140;
constexpr unsigned kMovieFilter = 142;
// The open dialog's flags: overwrite prompt, no read-only box.
constexpr long kPluginDialogFlags = 0x2 | 0x4;

void TypeIntoSource(CCommandTarget& target, const std::string& text)
{
    // Without a source editor the text is dropped silently.
    if (CSourceEditor* editor = SourceEditorOf(target.View()))
        editor->InsertText(text);
}

// The page-mode rule, then the current element's tag.
CommandUi PageModeOnTag(CCommandTarget& target, int tag)
{
    CommandUi ui = OnUpdatePageModeCommand(target);
    // Only an enabled answer is narrowed down by the tag. Any other state the page-mode rule gives
    // is passed on unchanged.
    if (ui.state == CommandState::Enable) {
        const CElement* current = target.CurrentElement();
        if (!current || current->GetTagCode() != tag)
            ui.state = CommandState::Disable;
    }
    return ui;
}

// Links made next to current as the caret says: inside a paragraph host,
// before or after current, a text run split at a caret inside it.
CTreeNode* LinkAtCaret(CCommandTarget& target, CElement& current, std::unique_ptr<CElement> made)
{
    CRazoruDoc& doc = *target.Document();
    if (CPageTree::IsParagraphHostTag(current.GetTagCode()))
        return doc.AppendChild(&current, std::move(made));
    // For a run "abcd" of four characters, offset 0 puts the element before the run, offset 2
    // splits it, and offset 4 fails the size test and reaches the last return, which puts the
    // element after the run. An element that is not text also uses the last return: 0 means
    // before, anything else after.
    const int offset = current.GetCaretOffset();
    if (current.IsTextRun() && offset < static_cast<int>(current.GetText().size())) {
        if (offset <= 0)
            return doc.InsertBefore(&current, std::move(made));
        // The split has to come first: current then ends at the caret, and inserting after it
        // lands between the two halves.
        target.Tree()->SplitTextAtSelection(current.GetTreeNode(), true);
        return doc.InsertAfter(&current, std::move(made));
    }
    return offset != 0 ? doc.InsertAfter(&current, std::move(made))
                       : doc.InsertBefore(&current, std::move(made));
}

// The chosen file of Insert Plugin or Movie as the EMBED's SRC: relative
// to the page's folder when it lies there.
bool ChooseEmbedFile(CCommandTarget& target, unsigned filter, std::string& link)
{
    FileNameRequest request;
    request.filterId = filter;
    request.openDialog = true;
    request.extraFlags = kPluginDialogFlags;
    std::string path;
    // A cancelled prompt and an empty path both count as no choice, so the caller stops before any
    // undo step is recorded.
    if (!GetFileNamePrompt().PromptForFileName(request, path) || path.empty())
        return false;
    link = InsertedPictureLink(path, PageFolderOfView(target.View()));
    return !link.empty();
}

void InsertEmbed(CCommandTarget& target, bool movie)
{
    std::string link;
    // The file is asked for before the mode is tested, so source mode and page mode share the same
    // prompt and the same form of link.
    if (!ChooseEmbedFile(target, movie ? kMovieFilter : kPluginFilter, link))
        return;
    if (target.InSourceMode()) {
        // Plug-in and movie give the same text here; the movie kind is set only on an element made
        // in page mode.
        TypeIntoSource(target, "<EMBED SRC=\"" + link + "\" HEIGHT=50 WIDTH=100>");
        return;
    }
    CElement* made = InsertObjectAtCaret(target, TAG_EMBED, [&](CElement& element) {
        element.SetAttributes(std::vector<ParsedAttribute>{{ATTR_SRC, "SRC", QuotedText(link)},
                                                           {ATTR_WIDTH, "WIDTH", QuotedNumber(100)},
                                                           {ATTR_HEIGHT, "HEIGHT", QuotedNumber(50)}});
    });
    // The cast also gives null when nothing was placed, so a failed insert needs no test of its
    // own.
    if (auto* embed = dynamic_cast<CEmbedElement*>(made); embed && movie)
        embed->m_nKind = EMBED_MOVIE;
}

} // namespace

// The order of the steps matters: record undo, delete the selection, make sure there is a BODY and
// a current element, link, set the values, then settle the paragraph. Every failure after the undo
// step leaves through giveUp.
CElement* InsertObjectAtCaret(CCommandTarget& target, int tag, const std::function<void(CElement&)>& set)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return nullptr;
    // The result is kept because giveUp may discard the newest step only if this call added it;
    // otherwise it would throw away the step of an earlier command.
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    auto giveUp = [&]() -> CElement* {
        if (recorded)
            target.DiscardNewestUndo();
        return nullptr;
    };
    CElement* current = target.CurrentElement();
    if (current && current->IsSelected()) {
        view.Deletion().DeleteSelection(false);
        // The deletion may have removed the element that was current, so the old pointer must not
        // be used any more and the view is asked again.
        current = target.CurrentElement();
    }
    if (!target.BodyElement() && !doc->BuildPageSkeleton(&view, false))
        return giveUp();
    // An element without a tree node cannot serve as a place to insert, so the BODY takes over. It
    // may have been built only a moment ago by the skeleton call above.
    if (!current || !current->GetTreeNode()) {
        current = target.BodyElement();
        if (!current)
            return giveUp();
        view.SetCurrentElement(current, true);
    }
    std::unique_ptr<CElement> made = CreateElementOfTag(doc, tag);
    // The plain pointer is taken before the move, since made is empty once LinkAtCaret has
    // received it.
    CElement* element = made.get();
    if (!element || !LinkAtCaret(target, *current, std::move(made)))
        return giveUp();
    set(*element);
    element->MarkEditedInside();

    static constexpr int kBlockHosts[] = {TAG_P, TAG_TH, TAG_TD, TAG_LI};
    // The nearest of these four tags decides what follows. An implied P is split around the
    // element, a written P is left as it is, and a cell, a list item or no host at all gets a new
    // P.
    CElement* host = element->FindEnclosing(kBlockHosts, true);
    if (host && host->GetTagCode() == TAG_P && host->IsImplied() && host->GetParentElement()) {
        // The P the editor keeps around loose text is not written: the
        // element gets one of its own between the text before and after it.
        const int serial = host->GetSerial();
        // Lifting the element out divides the implied P. With loose text "ab" and the caret
        // between the letters, the result is an implied P with "a", a P with the element, and an
        // implied P with "b". The serial read beforehand is what identifies the side copies
        // afterwards, and the host has to be looked up again because the element now stands in a
        // different P.
        tree->LiftNode(host->GetParentElement()->GetTreeNode(), element->GetTreeNode());
        host = element->FindEnclosing(kBlockHosts, true);
        if (host && host->GetTagCode() == TAG_P && host->GetTreeNode()) {
            // Clearing the implied mark is what makes this P part of the written page.
            host->SetImplied(false);
            host->MarkEditedInside();
            // The copies that took the text on either side stay the
            // editor's own.
            for (CTreeNode* side :
                 {host->GetTreeNode()->GetPrevSibling(), host->GetTreeNode()->GetNextSibling()})
                if (side && side->GetElement() && side->GetElement()->GetSerial() == serial)
                    side->GetElement()->SetImplied(true);
        }
    } else if (!host || host->GetTagCode() != TAG_P) {
        std::unique_ptr<CElement> paragraph = CreateElementOfTag(doc, TAG_P);
        CElement* p = paragraph.get();
        // The empty P is linked first, just before the element, so that there is a node to move
        // into. The element's node is given as both first and last of the range, so nothing but
        // the element moves.
        if (CTreeNode* node = p ? doc->InsertBefore(element, std::move(paragraph)) : nullptr) {
            tree->MoveNodes(node, element->GetTreeNode(), element->GetTreeNode(), nullptr, false);
            p->MarkEditedInside();
        }
    }
    // A run that only kept an empty block visible gives its place.
    if (current != element && current->IsTextRun() && current->IsPlaceholder() && current->GetTreeNode())
        tree->DeleteNode(current->GetTreeNode(), &view);

    // The element becomes current only after the placeholder is gone, so the view does not keep
    // the deleted run as its current element.
    view.SetCurrentElement(element, true);
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    tree->InvalidateParagraph(element, true);
    target.InvalidateElement(element, false, true, false);
    view.RequestInventoryRefresh();
    return element;
}

void OnInsertApplet(CCommandTarget& target)
{
    if (target.InSourceMode()) {
        TypeIntoSource(target, kAppletSnippet);
        return;
    }
    // No applet is passed, because none exists yet; the element is created only after the dialog
    // has been confirmed.
    CAppletPropertiesDlg dialog(nullptr, &target.View());
    if (target.Dialogs().RunModal(dialog) != IDOK)
        return;
    InsertObjectAtCaret(target, TAG_APPLET, [&](CElement& applet) {
        std::vector<ParsedAttribute> rows;
        // Empty texts are left out, so an applet without a name gets no NAME at all. The numbers
        // below are written even when they are 0.
        auto text = [&](int code, const char* name, const std::string& value) {
            if (!value.empty())
                rows.push_back({code, name, QuoteUserText(value)});
        };
        text(ATTR_CODE, "CODE", dialog.m_strCode);
        text(ATTR_CODEBASE, "CODEBASE", dialog.m_strCodeBase);
        text(ATTR_ALT, "ALT", dialog.m_strAlt);
        text(ATTR_ARCHIVE, "ARCHIVE", dialog.m_strArchive);
        text(ATTR_NAME, "NAME", dialog.m_strName);
        rows.push_back({ATTR_HEIGHT, "HEIGHT", QuotedNumber(dialog.m_nHeight)});
        rows.push_back({ATTR_WIDTH, "WIDTH", QuotedNumber(dialog.m_nWidth)});
        rows.push_back({ATTR_HSPACE, "HSPACE", QuotedNumber(dialog.m_nHSpace)});
        rows.push_back({ATTR_VSPACE, "VSPACE", QuotedNumber(dialog.m_nVSpace)});
        // Code 0 stands for no alignment and writes no ALIGN.
        if (const int code = AlignCodeOfIndex(dialog.m_nAlign))
            rows.push_back({ATTR_ALIGN, "ALIGN", QuotedText(AlignKeyword(code))});
        applet.SetAttributes(rows);
    });
}

void OnInsertPlugin(CCommandTarget& target)
{
    InsertEmbed(target, false);
}

void OnInsertMovie(CCommandTarget& target)
{
    InsertEmbed(target, true);
}

void OnAppletProperties(CCommandTarget& target)
{
    // The cast gives null for a missing current element as well as for one of another class, so
    // both cases end here.
    auto* applet = dynamic_cast<CAppletElement*>(target.CurrentElement());
    if (!applet || applet->GetTagCode() != TAG_APPLET)
        return;
    if (RunAppletPropertiesDlg(target.View(), applet) == IDOK && target.Tree())
        target.Tree()->InvalidateParagraph(applet, true);
}

void OnPluginProperties(CCommandTarget& target)
{
    auto* embed = dynamic_cast<CEmbedElement*>(target.CurrentElement());
    if (!embed || embed->GetTagCode() != TAG_EMBED)
        return;
    // The tree is asked for again after the dialog, and only a confirmed dialog leads to a redraw.
    if (RunPluginDlg(target.View(), embed) == IDOK && target.Tree())
        target.Tree()->InvalidateParagraph(embed, true);
}

CommandUi OnUpdateAppletProperties(CCommandTarget& target)
{
    return PageModeOnTag(target, TAG_APPLET);
}

CommandUi OnUpdatePluginProperties(CCommandTarget& target)
{
    return PageModeOnTag(target, TAG_EMBED);
}
