// The New Page Wizard's sheet and its page builder.
#include "wizards/NewPageWizard.h"

#include <fstream>

#include "commands/FramesetPanes.h"
#include "commands/PageCommands.h"
#include "commands/ThemeCommands.h"
#include "elements/FrameElements.h"
#include "elements/ObjectElements.h"
#include "elements/PageElements.h"
#include "elements/PhraseElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "util/AppHoldings.h"
#include "util/QuoteText.h"
#include "view/InputView.h"
#include "wizards/WizardHost.h"

namespace {

// The frame, counted in document order, that takes the heading block in
// each frame style (index: style number).
constexpr int kHeadingFrame[9] = {-1, 1, 0, 0, 1, 1, 1, 0, 1};

// The BODY among the children of the view's top element, or null.
CElement* BodyOf(CInputView& view)
{
    // Only direct children of the top element are looked at. A frameset page has no BODY there and
    // yields null, which callers must expect.
    CTreeNode* top = view.GetDisplayedRoot();
    for (CTreeNode* child = top ? top->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (CElement* element = child->GetElement(); element && element->GetTagCode() == TAG_BODY)
            return element;
    return nullptr;
}

// The HEAD: the first child of the view's top element, or null.
CElement* HeadOf(CInputView& view)
{
    // Only the very first child counts: a HEAD that stands behind another node is treated as
    // missing.
    CTreeNode* top = view.GetDisplayedRoot();
    CTreeNode* first = top ? top->GetFirstChild() : nullptr;
    CElement* head = first ? first->GetElement() : nullptr;
    return head && head->GetTagCode() == TAG_HEAD ? head : nullptr;
}

// A readable picture file.
bool PictureOpens(const std::string& path)
{
    if (path.empty())
        return false;
    // With the holdings at hand the file must really open as a picture, and the reference is given
    // back at once because only the answer is wanted. Without them the test is weaker: any file
    // that can be opened for reading passes.
    if (CAppHoldings* holdings = AppHoldings()) {
        CPicture* picture = holdings->OpenPicture(path, -1, 0);
        if (!picture)
            return false;
        holdings->ReleasePicture(picture);
        return true;
    }
    return std::ifstream(path, std::ios::binary).good();
}

// A comment's text that no "--" inside can end early.
std::string CommentText(const std::string& text)
{
    std::string safe;
    for (const char c : text) {
        // The check looks at the output built so far, not at the input, so that runs of any length
        // are broken up: "a--b" becomes "a- -b", and "---" becomes "- - -".
        if (c == '-' && !safe.empty() && safe.back() == '-')
            safe += ' ';
        safe += c;
    }
    return safe;
}

// The FRAME elements of the tree below node in document order (a FRAME
// is not descended into).
void CollectFrames(CTreeNode* node, std::vector<CFrameElement*>& frames)
{
    // The list is added to, not cleared, which lets the recursion share one vector. Its order
    // matters, because SetUpFrames pairs frames with settings by position.
    for (CTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
        if (auto* frame = dynamic_cast<CFrameElement*>(child->GetElement())) {
            frames.push_back(frame);
            continue;
        }
        CollectFrames(child, frames);
    }
}

PageProperties PropertiesOf(const PageColors& colors)
{
    // Only the colours are filled in; title, background image and repaint are left to the caller.
    PageProperties properties;
    properties.backgroundColor = colors.background;
    properties.textColor = colors.text;
    properties.linkColor = colors.link;
    properties.activeLinkColor = colors.activeLink;
    properties.visitedLinkColor = colors.visitedLink;
    return properties;
}

} // namespace

CRazoruWizSheet::CRazoruWizSheet(NewPageWizardSetup setup) : CWizardSheetCore(IDD), m_setup(std::move(setup))
{
    // The order of these calls is the order of the wizard's steps. The pages are members of the
    // sheet, so BuildPage can read the answers straight from their fields.
    AddPage(m_page1);
    AddPage(m_page2);
    AddPage(m_page3);
    AddPage(m_page4);
    AddPage(m_page5);
    AddPage(m_page6);
}

// Adds a META element for each filled-in field and then the comment, all at the end of the HEAD.
// The document is not tested here; BuildPage has done so before the call.
void CRazoruWizSheet::AddHeadElements(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    const std::pair<const char*, const std::string*> rows[] = {{"Author", &m_page6.m_strAuthor},
                                                               {"Description", &m_page6.m_strDescription},
                                                               {"Keywords", &m_page6.m_strKeywords}};
    // A page without its HEAD gets its skeleton first (a frameset page,
    // which has no BODY, keeps its own).
    const auto head = [&]() -> CElement* {
        // Looked up only when there is something to write, so a page with all fields empty gets no
        // skeleton from here. The second lookup can still give null, which the callers test.
        if (!HeadOf(view))
            doc->BuildPageSkeleton(&view, false);
        return HeadOf(view);
    };
    for (const auto& [name, text] : rows) {
        if (text->empty())
            continue;
        CElement* parent = head();
        std::unique_ptr<CElement> meta = CreateElementOfTag(doc, TAG_META);
        // This leaves the whole function, not just the row: without a HEAD or a new element the
        // comment is not written either.
        if (!parent || !meta)
            return;
        // With only the keywords filled in, one META results, with NAME "Keywords" and the typed
        // text as CONTENT. Typed text goes through QuoteUserText, the fixed names through
        // QuotedText.
        const ParsedAttribute attributes[] = {{ATTR_NAME, "NAME", QuotedText(name)},
                                              {ATTR_CONTENT, "CONTENT", QuoteUserText(*text)}};
        meta->SetAttributes(attributes);
        doc->AppendChild(parent, std::move(meta));
    }
    if (!m_page6.m_strComments.empty()) {
        CElement* parent = head();
        std::unique_ptr<CElement> comment = CreateElementOfTag(doc, TAG_COMMENT);
        if (!parent || !comment)
            return;
        comment->SetText(CommentText(m_page6.m_strComments));
        doc->AppendChild(parent, std::move(comment));
    }
}

// Puts a centred paragraph at the top of the BODY and nests the heading inside it, from the
// outside in: FONT, B, I, then the text, applet or picture. The paragraph is made even when there
// is no heading to put in. Without a document or a BODY nothing happens.
void CRazoruWizSheet::InsertHeading(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CElement* body = BodyOf(view);
    if (!doc || !body)
        return;
    // The first and last child are noted before anything is inserted. They mark what the BODY held
    // beforehand, which the font step below has to tell apart from the new paragraph.
    CTreeNode* firstNode = body->GetTreeNode()->GetFirstChild();
    CElement* first = firstNode ? firstNode->GetElement() : nullptr;
    CTreeNode* lastNode = body->GetTreeNode()->GetLastChild();

    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_P);
    made->SetAlignText("CENTER");
    // InsertBefore needs an element to stand in front of, so an empty BODY takes the paragraph by
    // AppendChild.
    CTreeNode* pNode =
        first ? doc->InsertBefore(first, std::move(made)) : doc->AppendChild(body, std::move(made));
    if (!pNode)
        return;
    CElement* paragraph = pNode->GetElement();
    // The innermost element made so far. Each formatting step moves it inwards, and the heading's
    // content is finally appended to it.
    CElement* holder = paragraph;

    const int tag = m_page2.HeadingTag();
    const std::string& headingText = m_page2.m_strHeadingText;
    // The H1 is first placed behind the paragraph, and the paragraph is then moved into it. From
    // here on the paragraph's parent may be the H1 and not the BODY, which the font step checks.
    // With an empty text the plain paragraph stays as it is.
    if (tag == TAG_H1 && !headingText.empty()) {
        std::unique_ptr<CElement> heading = CreateElementOfTag(doc, TAG_H1);
        heading->SetAlignText("\"CENTER\"");
        if (CTreeNode* hNode = doc->InsertAfter(paragraph, std::move(heading)))
            doc->GetPageTree()->MoveNodes(hNode, pNode, pNode, nullptr, true);
    }

    if (m_page1.m_nCustomFont) {
        const std::string& face = m_page1.m_strFace;
        const std::string& size = m_page1.m_strSize;
        // Builds a new FONT on each call, because every element is handed over to the tree and
        // cannot be used twice. The SIZE attribute is left out when no size was chosen.
        const auto makeFont = [&]() {
            std::unique_ptr<CElement> font = CreateElementOfTag(doc, TAG_FONT);
            std::vector<ParsedAttribute> rows = {{ATTR_FACE, "FACE", QuoteUserText(face)}};
            if (!size.empty())
                rows.push_back({ATTR_SIZE, "SIZE", QuoteUserText(size)});
            font->SetAttributes(rows);
            return font;
        };
        // A size alone makes no FONT: without a face the whole step is skipped, and only bold and
        // italic remain.
        if (!face.empty()) {
            CTreeNode* fontNode = doc->AppendChild(paragraph, makeFont());
            // Every element the BODY held gets a FONT of its own around it.
            CElement* lastWrapped = nullptr;
            if (first) {
                // The elements are collected before the first one is wrapped, since wrapping
                // changes the sibling links this loop follows. A BODY that held a P and a TABLE
                // ends up with two FONT elements, one around each.
                std::vector<CElement*> held;
                for (CTreeNode* node = firstNode; node; node = node->GetNextSibling()) {
                    held.push_back(node->GetElement());
                    if (node == lastNode)
                        break;
                }
                for (CElement* element : held)
                    if (CTreeNode* wrap = doc->WrapElement(element, makeFont()))
                        lastWrapped = wrap->GetElement();
            }
            // The extra paragraph goes behind the last wrapped element; if nothing was wrapped,
            // behind the H1 or, without one, behind the new paragraph.
            CElement* after = lastWrapped ? lastWrapped : paragraph;
            // When the heading became an H1, the new paragraph follows the H1.
            if (!lastWrapped && paragraph->GetTreeNode()->GetParent() != body->GetTreeNode())
                after = paragraph->GetTreeNode()->GetParent()->GetElement();
            std::unique_ptr<CElement> typing = CreateElementOfTag(doc, TAG_P);
            // The extra paragraph holds only an empty FONT, which carries the chosen face on below
            // the existing content.
            if (CTreeNode* typingNode = doc->InsertAfter(after, std::move(typing)))
                doc->AppendChild(typingNode->GetElement(), makeFont());
            if (fontNode)
                holder = fontNode->GetElement();
        }
        if (m_page1.m_bBold)
            if (CTreeNode* bold = doc->AppendChild(holder, CreateElementOfTag(doc, TAG_B)))
                holder = bold->GetElement();
        if (m_page1.m_bItalic)
            if (CTreeNode* italic = doc->AppendChild(holder, CreateElementOfTag(doc, TAG_I)))
                holder = italic->GetElement();
    }

    // The same condition as for the H1 above, tested again here because the text can be added only
    // once the innermost holder is known.
    if (tag == TAG_H1 && !headingText.empty()) {
        std::unique_ptr<CElement> run = CreateElementOfTag(doc, TAG_TEXT);
        run->SetText(headingText);
        doc->AppendChild(holder, std::move(run));
    } else if (tag == TAG_APPLET && m_page2.m_applet) {
        const CRazoruWizPage2::HeadingApplet& source = *m_page2.m_applet;
        std::unique_ptr<CElement> applet = CreateElementOfTag(doc, TAG_APPLET);
        std::vector<ParsedAttribute> rows = {{ATTR_CODEBASE, "CODEBASE", QuotedText(m_setup.appletFolder)},
                                             {ATTR_CODE, "CODE", QuotedText(source.code)}};
        if (!source.name.empty())
            rows.push_back({ATTR_NAME, "NAME", QuotedText(source.name)});
        if (!source.width.empty())
            rows.push_back({ATTR_WIDTH, "WIDTH", QuotedText(source.width)});
        if (!source.height.empty())
            rows.push_back({ATTR_HEIGHT, "HEIGHT", QuotedText(source.height)});
        applet->SetAttributes(rows);
        // The PARAM elements are appended to the applet's element in the tree, so the applet has
        // to be placed first; if that fails they are left out.
        if (CTreeNode* appletNode = doc->AppendChild(holder, std::move(applet)))
            for (const auto& [name, value] : source.params) {
                std::unique_ptr<CElement> param = CreateElementOfTag(doc, TAG_PARAM);
                const ParsedAttribute paramRows[] = {{ATTR_NAME, "NAME", QuotedText(name)},
                                                     {ATTR_VALUE, "VALUE", QuotedText(value)}};
                param->SetAttributes(paramRows);
                doc->AppendChild(appletNode->GetElement(), std::move(param));
            }
    } else if (tag == TAG_IMG && !m_page2.m_strHeadingImage.empty()) {
        std::unique_ptr<CElement> image = CreateElementOfTag(doc, TAG_IMG);
        const ParsedAttribute rows[] = {{ATTR_SRC, "SRC", QuoteUserText(m_page2.m_strHeadingImage)}};
        image->SetAttributes(rows);
        doc->AppendChild(holder, std::move(image));
    }
}

// Walks through the frames and their settings side by side and fills each pane according to its
// setting's kind. The style must be a valid index of kHeadingFrame, so it has to lie between 0 and
// 8; BuildPage calls this only for styles above 0.
void CRazoruWizSheet::SetUpFrames(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CFramesetPanes* panes = CFramesetPanes::Of(doc);
    CPageTree* tree = doc->GetPageTree();
    const int style = m_page3.m_nStyle;
    // The page settings shared by the frames of kind 1: the wizard's colours, its title if there
    // is one, and the background picture if it opens.
    PageProperties page = PropertiesOf(m_page1.m_colors);
    if (!m_page1.m_strTitle.empty())
        page.title = m_page1.m_strTitle;
    if (m_page2.m_bBackground && PictureOpens(m_page2.m_strBackgroundImage))
        page.backgroundImage = m_page2.m_strBackgroundImage;
    page.repaint = true;
    std::vector<CFrameElement*> frames;
    if (tree)
        CollectFrames(tree->GetRoot(), frames);
    size_t record = 0;
    int frameIndex = 0;
    for (CFrameElement* frame : frames) {
        // With fewer settings than frames, the remaining frames are left as they are.
        if (record >= m_page5.m_settings.size())
            break;
        CInputView* pane = panes ? panes->PaneOfFrame(frame) : nullptr;
        if (!pane)
            continue;
        // A frame without a pane was skipped above and uses up neither a setting nor a heading
        // position, so both counters run in step.
        const SubFrameSetting& setting = m_page5.m_settings[record++];
        // Style 1 has the value 1 in the table, so the second frame with a pane gets the heading;
        // style 2 has 0 and uses the first. The counter must advance for every kind, or the later
        // positions would shift.
        const bool heading = frameIndex++ == kHeadingFrame[style];
        IFramesetWindows* windows = panes->Windows();
        switch (setting.kind) {
        case 1:
        case 2: {
            if (heading) {
                if (windows)
                    windows->ShowEmptyFrameButtons(*pane, false);
                // The skeleton has to come first, because InsertHeading does nothing in a page
                // without a BODY.
                pane->GetDocument()->BuildPageSkeleton(pane, false);
                InsertHeading(*pane);
            }
            PageProperties own = page;
            // Kind 2 brings its own colours and takes over only the title, so the shared
            // background picture does not reach this frame.
            if (setting.kind == 2) {
                own = PropertiesOf(setting.colors);
                own.title = page.title;
                own.repaint = true;
            }
            ApplyPageProperties(pane->CommandTarget(), own);
            pane->SetModified(true);
            break;
        }
        case 3:
            if (windows)
                windows->ShowEmptyFrameButtons(*pane, false);
            // The pane counts as modified only when a file was named and its page could be loaded.
            if (!setting.file.empty() && LoadFramePage(*pane, setting.file))
                pane->SetModified(true);
            break;
        default:
            break;
        }
    }
}

// Opens the starting page, a frame template, the theme's sample or an untitled page, and then
// fills it from the wizard's answers. A frame style takes precedence over a theme. Pages with
// frame settings branch off to SetUpFrames and return early; the others get their properties,
// heading and caret here.
void CRazoruWizSheet::BuildPage()
{
    IWizardHost& host = GetWizardHost();
    const int style = m_page3.m_nStyle;
    CInputView* view = nullptr;
    if (style > 0) {
        // A style beyond the end of the template list gives an empty name. It ends in the same
        // warning as a template that does not open, and no page is built.
        const std::string file = static_cast<size_t>(style) < m_setup.frameTemplates.size()
                                     ? m_setup.frameTemplates[static_cast<size_t>(style)]
                                     : std::string();
        view = file.empty() ? nullptr : host.OpenPageDocument(file);
        if (!view) {
            GetPromptService().MessageBox("The frame template \"" + file + "\" could not be opened.",
                                          PromptButtons::OK, PromptIcon::Warning);
            return;
        }
    } else if (const std::string theme = m_page4.ChosenTheme(); !theme.empty()) {
        view = host.OpenPageDocument(m_setup.themeSamplePage);
        CRazoruDoc* doc = view ? view->GetDocument() : nullptr;
        CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
        // The sample must have an element below its root before the theme is applied; otherwise
        // the building stops here without a message.
        if (!tree || !tree->GetRoot() || !tree->GetRoot()->GetFirstChild())
            return;
        view->m_options.m_themeName = theme;
        ApplyTheme(*view, theme);
    } else {
        view = host.OpenUntitledPage();
    }
    if (!view || !view->GetDocument())
        return;
    // Set only once a view with a document exists, so the early returns above leave it untouched.
    // RunNewPageWizard hands it to its caller after Finish.
    m_pResultView = view;
    CRazoruDoc* doc = view->GetDocument();
    doc->SetTitle(m_page1.m_strTitle);

    CPageTree* tree = doc->GetPageTree();
    CTreeNode* top = tree ? tree->GetRoot() : nullptr;
    CTreeNode* html = top ? top->GetFirstChild() : nullptr;
    // The skeleton is built only when the top element is missing or has no first child with an
    // element. This comes before the head elements, which need a HEAD to go into.
    if (!html || !html->GetFirstChild() || !html->GetFirstChild()->GetElement()) {
        doc->BuildPageSkeleton(view, false);
        if (CElement* body = BodyOf(*view))
            view->SetCurrentElement(body, false);
    }
    AddHeadElements(*view);

    // A frame style without any settings does not come in here and goes on along the ordinary path
    // below.
    if (style > 0 && !m_page5.m_settings.empty()) {
        SetUpFrames(*view);
        const std::string name = host.NextNewPageName();
        // The document was opened from the template's file, so both paths are replaced by the new
        // name and the file flag is cleared before the name is shown.
        doc->SetPathName(name);
        doc->SetLocalPath(name);
        doc->m_bHasFile = false;
        host.ShowDocumentName(*view);
        return;
    }

    PageProperties page = PropertiesOf(m_page1.m_colors);
    if (!m_page1.m_strTitle.empty())
        page.title = m_page1.m_strTitle;
    if (m_page2.m_bBackground && PictureOpens(m_page2.m_strBackgroundImage))
        page.backgroundImage = m_page2.m_strBackgroundImage;
    ApplyPageProperties(view->CommandTarget(), page);
    InsertHeading(*view);
    view->SetModified(true);
    // Runs after InsertHeading, so that the search for the caret's place already sees the new
    // heading. When no fitting node is found, the current element stays as it was.
    if (CElement* body = BodyOf(*view))
        if (CTreeNode* first = tree->FirstDescendantWithFlags(body->GetTreeNode(), 2))
            if (CElement* element = CPageTree::SetCaretAtEdge(first->GetElement(), 1))
                view->SetCurrentElement(element, false);
    // A page made from the theme's sample page is a new page too: its
    // first save asks for a name and never writes over the sample.
    doc->BecomeNewPage("Untitled");
    host.ShowDocumentName(*view);
}

// Runs the wizard on a local sheet, so the answers have to be copied out before it returns. Any
// outcome other than Finish is reported as IDCANCEL with a null result; the result pointer itself
// may be null.
int RunNewPageWizard(const NewPageWizardSetup& setup, int& showAtStartup, CInputView** result)
{
    CRazoruWizSheet sheet(setup);
    sheet.m_page1.m_bShowAtStartup = showAtStartup ? 1 : 0;
    const int answer = sheet.DoModal();
    // The box counts on Cancel as on Finish; the page read it when it was
    // left, and the sheet's controls hold it when it was not.
    const auto box = sheet.m_controls.text.find(IDC_TIP_OF_DAY_SHOW_AT_STARTUP);
    // The control's text takes precedence over the page's field: "1" gives 1, any other text gives
    // 0. Only when the sheet holds no text for the box does the field decide.
    showAtStartup =
        box != sheet.m_controls.text.end() ? (box->second == "1" ? 1 : 0) : sheet.m_page1.m_bShowAtStartup;
    if (result)
        *result = answer == ID_WIZFINISH ? sheet.m_pResultView : nullptr;
    return answer == ID_WIZFINISH ? int(ID_WIZFINISH) : int(IDCANCEL);
}
