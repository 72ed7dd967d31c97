// The HTML reader's entry points and tokenizer.
#include "html/RetrieveDoc.h"

#include <algorithm>

#include "elements/ContentReaders.h"
#include "elements/PageElements.h"
#include "html/DocumentMode.h"
#include "html/ReadHelpers.h"
#include "html/WhiteSpaceFlow.h"
#include "model/AttributeValues.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/HtmlScan.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace {

// Whether text read into parent would stand right after a blank: the run
// built last is parent's last child and ends with one (only markup that
// builds nothing, such as "</>", stood between). Its white space then
// collapses into that blank, as it would had nothing stood between, so
// that the page written reads back as it was.
bool FollowsBlank(const CElement* lastRun, const CElement* parent)
{
    return lastRun && parent && parent->GetTreeNode() && lastRun->GetTreeNode() &&
           parent->GetTreeNode()->GetLastChild() == lastRun->GetTreeNode() && !lastRun->GetText().empty() &&
           lastRun->GetText().back() == ' ';
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsTableTag(int code)
{
    return code == TAG_TABLE || code == TAG_TR || code == TAG_TD || code == TAG_TH;
}

// The newest reader alive.
CRetrieveDoc* s_pNewestReader = nullptr;

// Clears the dirty words the reading left on a subtree (without recursion).
void ClearDirtyWords(CTreeNode* top)
{
    for (CTreeNode* node = top; node;) {
        if (node->GetElement())
            node->GetElement()->SetDirty(0);
        if (node->GetFirstChild()) {
            node = node->GetFirstChild();
            continue;
        }
        while (node && node != top && !node->GetNextSibling())
            node = node->GetParent();
        node = (node && node != top) ? node->GetNextSibling() : nullptr;
    }
}

// True when most of text's line ends are "\r\n", or when it has none:
// the page is written back with the line ends it came with.
bool MostLinesEndWithCrLf(std::string_view text)
{
    size_t crlf = 0;
    size_t lf = 0;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++(at > 0 && text[at - 1] == '\r' ? crlf : lf);
    return crlf >= lf;
}

} // namespace

bool SameTagName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii::StartsWithNoCase(a, b);
}

size_t FindPrologueEnd(std::string_view text)
{
    size_t end = 0;
    size_t at = 0;
    for (;;) {
        while (at < text.size() && IsBlank(static_cast<unsigned char>(text[at])))
            ++at;
        std::string_view rest = text.substr(at);
        size_t close = std::string_view::npos;
        if (rest.starts_with("<!--")) {
            close = rest.find("-->", 4);
            close = close == std::string_view::npos ? close : close + 3;
        } else if (rest.starts_with("<?")) {
            close = rest.find('>', 2);
            close = close == std::string_view::npos ? close : close + 1;
        } else if (ascii::StartsWithNoCase(rest, "<!DOCTYPE")) {
            close = rest.find('>', 9);
            close = close == std::string_view::npos ? close : close + 1;
        }
        if (close == std::string_view::npos)
            return end;
        at += close;
        end = at;
    }
}

CRetrieveDoc::CRetrieveDoc(CRazoruDoc* owner)
    : m_pDocument(owner), m_pPreviousReader(s_pNewestReader), m_lexer(AppTagTables())
{
    s_pNewestReader = this;
    const CTagTables* tables = AppTagTables();
    const TagTableEntry* textRow = tables ? tables->FindTagByCode(TAG_TEXT) : nullptr;
    m_textRunRow = textRow ? *textRow : TagTableEntry{"", TAG_TEXT, GROUP_BODY_CONTENT, KIND_TEXT, 0};
    m_textRunRow.kind = KIND_TEXT;
}

CRetrieveDoc::~CRetrieveDoc()
{
    if (s_pNewestReader == this)
        s_pNewestReader = m_pPreviousReader;
}

COpenElementList* CRetrieveDoc::ReadingOpenElements()
{
    return s_pNewestReader ? &s_pNewestReader->m_openElements : nullptr;
}

void CRetrieveDoc::WrapPlainText(std::string& text)
{
    // The text's own "<" and "&" stay text.
    std::string escaped;
    escaped.reserve(text.size() + 40);
    for (char c : text) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    text = "<HTML><P><PRE>" + escaped + "</PRE></P></HTML>";
}

int CRetrieveDoc::ReadArchive(CLayoutContext* view, std::string_view bytes)
{
    m_openElements.Clear();
    const DecodedPage page = DecodePageBytes(bytes);
    if (page.binary) {
        GetPromptService().MessageBox(LoadString(IDS_INVALID_HTML), PromptButtons::OK, PromptIcon::Error);
        return 0;
    }
    if (m_pDocument) {
        m_pDocument->m_bNeedGenerator = false;
        m_pDocument->m_readEncoding = page.encoding;
        // A page is saved in the encoding it was read in; UTF-16 pages are
        // saved as UTF-8, which has no writer of its own here.
        m_pDocument->m_pageEncoding =
            page.encoding == PageEncoding::Windows1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
        m_pDocument->m_bPageByteOrderMark = page.byteOrderMark;
        m_pDocument->m_bPageEncodingDeclared = page.declared;
    }
    const std::string_view text = page.Text();
    if (m_pDocument)
        m_pDocument->m_bCrLfLineEnds = MostLinesEndWithCrLf(text);
    // A UTF-8 page that does not say so keeps its own characters as they
    // stand; the forms learn them all.
    if (m_pDocument)
        m_pDocument->m_referenceForms =
            CReferenceForms::Learn(text, page.encoding != PageEncoding::Windows1252 && !page.declared);
    if (GetBufferTextKind(text.data(), text.size()) == TEXT_PLAIN) {
        std::string wrapped(text);
        WrapPlainText(wrapped);
        return ReadPage(view, wrapped);
    }
    return ReadPage(view, text);
}

int CRetrieveDoc::ReadString(CLayoutContext* view, std::string& text)
{
    const int kind = GetTextKind(text);
    if (kind == TEXT_BINARY)
        return 0;
    if (kind == TEXT_PLAIN)
        WrapPlainText(text);
    return ReadPage(view, text);
}

int CRetrieveDoc::ReadPage(CLayoutContext* view, std::string_view text)
{
    m_openElements.Clear();
    if (!m_pDocument || !m_pDocument->GetPageTree() || !m_pDocument->BuildPageSkeleton(view, true))
        return 0;
    m_pDocument->m_nReadPageBytes = text.size();

    // What stands before the root (an XML declaration, processing
    // instructions, comments, the document-type line) is kept as written.
    size_t pos = FindPrologueEnd(text);
    m_pDocument->m_strDocTypeLine = std::string(text.substr(0, pos));
    m_bQuirks = DocumentModeOf(m_pDocument->m_strDocTypeLine) == DocumentMode::Quirks;
    m_pHeadElement = m_pDocument->GetHeadElement();
    m_pBodyElement = m_pDocument->GetBodyElement();
    m_pHtmlElement = m_pHeadElement ? m_pHeadElement->GetParentElement() : nullptr;
    // The HTML element a window keeps (its source read back) holds the
    // attributes of the text read, not those it had before as well.
    if (std::vector<ParsedAttribute>* kept = m_pHtmlElement ? KeptAttributesToEdit(*m_pHtmlElement) : nullptr)
        kept->clear();
    m_nLastBuiltCode = TAG_BODY;
    m_pLastTextRun = nullptr;
    ParseContent(pos, text, nullptr, nullptr);
    FinishRead(false);
    // The page's own HTML, HEAD and BODY took their attributes while read.
    for (const CElement* e : {m_pHtmlElement, m_pHeadElement, m_pBodyElement})
        if (e)
            NoteNames(*e);
    if (m_pHtmlElement && m_pHtmlElement->GetTreeNode()) {
        DropHiddenWhiteSpace(*m_pDocument->GetPageTree(), m_pHtmlElement->GetTreeNode());
        // A rollover's picture is named, and the page given the script,
        // as the page is read: inside the undo step of a read that is one.
        m_pDocument->GetPageTree()->PrepareRollovers(view, m_pHtmlElement->GetTreeNode());
    }
    return 1;
}

void CRetrieveDoc::ParseInto(std::string_view text, CElement* element)
{
    if (!element)
        return;
    m_pHeadElement = m_pDocument ? m_pDocument->GetHeadElement() : nullptr;
    m_pBodyElement = m_pDocument ? m_pDocument->GetBodyElement() : nullptr;
    m_bQuirks = !m_pDocument || DocumentModeOf(m_pDocument->m_strDocTypeLine) == DocumentMode::Quirks;
    size_t pos = 0;
    ParseContent(pos, text, element, nullptr);
    FinishRead(true);
    if (m_pDocument && m_pDocument->GetPageTree() && element->GetTreeNode())
        DropHiddenWhiteSpace(*m_pDocument->GetPageTree(), element->GetTreeNode());
}

void CRetrieveDoc::NoteNames(const CElement& element)
{
    if (m_pNames && !element.GetName().empty())
        m_pNames->push_back(StripQuotes(element.GetName()));
    if (m_pIds && !element.GetId().empty())
        m_pIds->push_back(StripQuotes(element.GetId()));
}

void CRetrieveDoc::FinishRead(bool wholeTree)
{
    m_openElements.Clear();
    // Nothing is removed from the tree while reading, so every element
    // marked closed is still there.
    for (CElement* e : m_closed)
        e->SetDirty(0);
    m_closed.clear();
    if (wholeTree && m_pDocument && m_pDocument->GetPageTree())
        ClearDirtyWords(m_pDocument->GetPageTree()->GetRoot());
}

bool CRetrieveDoc::IsTextStart(unsigned char c) const
{
    return c != 26;
}

CElement* CRetrieveDoc::FindOpenCell(std::string_view name, CElement* parent)
{
    if (!parent || !SameTagName(name, "TD"))
        return nullptr;
    static const int list[] = {TAG_TD, TAG_TR, TAG_TABLE, 0};
    CElement* above = parent->GetParentElement();
    CElement* found = above ? above->FindEnclosing(list, true) : nullptr;
    return found && found->GetTagCode() == TAG_TD ? found : nullptr;
}

bool CRetrieveDoc::SkipToEndTag(size_t pos, std::string_view text, const CElement& element)
{
    // The last end tag of each name is found once per text, so that many
    // elements of one name cost one scan.
    if (m_cachedText.data() != text.data() || m_cachedText.size() != text.size()) {
        m_lastEndTag.clear();
        m_cachedText = text;
    }
    std::string key = element.GetTagName();
    UpperCaseName(key);
    auto it = m_lastEndTag.find(key);
    if (it == m_lastEndTag.end()) {
        size_t last = std::string_view::npos;
        for (size_t at = text.find("</"); at != std::string_view::npos; at = text.find("</", at + 2)) {
            size_t p = at + 2;
            while (p < text.size() && IsBlank(static_cast<unsigned char>(text[p])))
                ++p;
            const size_t close = text.find('>', p);
            if (close == std::string_view::npos)
                break;
            if (SameTagName(text.substr(p, close - p), key))
                last = at;
        }
        it = m_lastEndTag.emplace(key, last).first;
    }
    return it->second != std::string_view::npos && it->second >= pos;
}

void CRetrieveDoc::PushFrame(CElement* parent, const ContentReaderSpec* spec, int finish)
{
    static const int pre[] = {TAG_PRE, 0};
    Frame frame;
    frame.parent = parent;
    frame.spec = spec;
    // An element read as a child of the frame above knows its PRE from
    // that frame without a walk to the root.
    const Frame* above = m_frames.empty() ? nullptr : &m_frames.back();
    if (!parent)
        frame.preformatted = false;
    else if (above && above->parent && parent->GetParentElement() == above->parent)
        frame.preformatted = above->preformatted || parent->GetTagCode() == TAG_PRE;
    else
        frame.preformatted = parent->FindEnclosing(pre, true);
    frame.finish = finish;
    CountFormatFrame(parent, 1);
    m_frames.push_back(frame);
}

void CRetrieveDoc::PopFrame()
{
    const Frame frame = m_frames.back();
    m_frames.pop_back();
    CountFormatFrame(frame.parent, -1);
    FinishFrame(frame);
}

bool CRetrieveDoc::IsFrameParent(const CElement* element, size_t baseDepth) const
{
    // Newest first: the element looked for is nearly always near the top.
    for (size_t i = m_frames.size(); i > baseDepth; --i)
        if (m_frames[i - 1].parent == element)
            return true;
    return false;
}

int CRetrieveDoc::ParseContent(size_t& pos, std::string_view text, CElement* parent, const ContentReaderSpec* spec)
{
    const size_t baseDepth = m_frames.size();
    const size_t savedBase = m_nBaseDepth;
    m_nBaseDepth = baseDepth;
    PushFrame(parent, spec, FINISH_NONE);
    RunLoop(pos, text, baseDepth);
    m_nBaseDepth = savedBase;
    return 1;
}

void CRetrieveDoc::RunLoop(size_t& pos, std::string_view text, size_t baseDepth)
{
    while (m_frames.size() > baseDepth) {
        Frame& frame = m_frames.back();
        if (pos >= text.size() || (frame.parent && frame.parent->GetDirty())) {
            PopFrame();
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (c != '<')
            ReadText(pos, text, frame);
        else if (next == '/')
            ReadEndTag(pos, text, frame);
        else
            ReadStartTag(pos, text, frame);
    }
}

void CRetrieveDoc::ReadText(size_t& pos, std::string_view text, Frame& frame)
{
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (!IsTextStart(c)) {
        ++pos;
        return;
    }
    if (frame.spec && !frame.spec->acceptsText) {
        if (IsBlank(c) || c == '\f') {
            ++pos;
            return;
        }
        PopFrame();
        return;
    }
    // One row reused for every text run of the read.
    m_textRow.resize(1);
    const size_t start = pos;
    if (ReadTextToken(pos, text, m_textRow[0], frame.preformatted)) {
        if (!frame.preformatted && m_textRow[0].value == " ") {
            // White space opens the formats again, as in browsers, even
            // where it shows nothing itself.
            CElement* parent = ReopenFormats(frame.parent ? frame.parent : m_pBodyElement);
            if (IsHiddenBlank(parent) || FollowsBlank(m_pLastTextRun, parent))
                return;
            BuildTextRun(m_textRow, parent);
            return;
        }
        if (!frame.preformatted && !m_textRow[0].value.empty() && m_textRow[0].value.front() == ' ' &&
            FollowsBlank(m_pLastTextRun, frame.parent))
            m_textRow[0].value.erase(0, 1);
        // The line end right after "<pre>" is no content to browsers: it
        // stays directly in the PRE, before any format opened again.
        std::string& value = m_textRow[0].value;
        CElement* parent = frame.parent;
        if (frame.preformatted && parent && parent->GetTagCode() == TAG_PRE && parent->GetTreeNode() &&
            !parent->GetTreeNode()->GetFirstChild() && m_openElements.HoldsFormats()) {
            const size_t end = value.rfind("\r\n", 0) == 0 ? 2 : value.rfind('\n', 0) == 0 ? 1 : 0;
            if (end > 0 && end < value.size()) {
                std::vector<ParsedAttribute> lineEnd(1);
                lineEnd[0] = {ATTR_CONTENT, {}, value.substr(0, end)};
                BuildTextRun(lineEnd, parent, false);
                value.erase(0, end);
            }
        }
        BuildTextRun(m_textRow, parent);
    } else if (pos == start) {
        ++pos;
    }
}

bool CRetrieveDoc::EndsParagraphAbove(std::string_view name, const CElement* parent)
{
    // A block start tag read inside inline elements (B, FONT, SPAN ...)
    // that stand in a P ends them and the P, as in browsers: the P's own
    // reader then meets the tag in its stop list. The walk ends at the
    // first element that is not inline.
    if (!parent || parent->GetTagCode() == TAG_P || FlowRoleOf(*parent) != FlowRole::Inline)
        return false;
    static const ContentReaderSpec& paragraph = ContentReaderOf(TAG_P);
    if (std::none_of(paragraph.stop.begin(), paragraph.stop.end(),
                     [name](const std::string& stop) { return SameTagName(stop, name); }))
        return false;
    return EnclosedThroughInline(parent, TAG_P, TAG_P);
}

bool CRetrieveDoc::EnclosedThroughInline(const CElement* parent, int code, int otherCode)
{
    for (const CElement* e = parent; e; e = e->GetParentElement()) {
        if (e->GetTagCode() == code || e->GetTagCode() == otherCode)
            return true;
        if (FlowRoleOf(*e) != FlowRole::Inline)
            return false;
    }
    return false;
}

bool CRetrieveDoc::EndsListItemAbove(std::string_view name, const CElement* parent)
{
    // A list item (or a DT or DD) started inside inline elements (a link,
    // a format) that stand in an open item ends them and that item, as in
    // browsers; elsewhere it is read where it stands.
    const bool item = SameTagName(name, "LI");
    if (!item && !SameTagName(name, "DT") && !SameTagName(name, "DD"))
        return false;
    if (!parent || FlowRoleOf(*parent) != FlowRole::Inline)
        return false;
    return item ? EnclosedThroughInline(parent, TAG_LI, TAG_LI) : EnclosedThroughInline(parent, TAG_DT, TAG_DD);
}

bool CRetrieveDoc::IsHiddenBlank(const CElement* parent) const
{
    // White space alone where a browser shows none for sure: at the start
    // of a block, after a block, or after a blank. Other white space is
    // kept for now and settled after the read (DropHiddenWhiteSpace).
    if (!parent)
        parent = m_pBodyElement;
    const CTreeNode* node = parent ? parent->GetTreeNode() : nullptr;
    if (!node)
        return true;
    const FlowRole parentRole = FlowRoleOf(*parent);
    if (parentRole == FlowRole::Hidden)
        return true; // white space in HEAD and the like never shows
    const CTreeNode* last = node->GetLastChild();
    if (!last)
        return parentRole == FlowRole::Block;
    const CElement* e = last->GetElement();
    if (!e)
        return false;
    if (e->IsTextRun())
        return !e->GetText().empty() && e->GetText().back() == ' ';
    const FlowRole role = FlowRoleOf(*e);
    return role == FlowRole::Block || role == FlowRole::LineBreak;
}

void CRetrieveDoc::ReadEndTag(size_t& pos, std::string_view text, Frame& frame)
{
    // As browsers read "</": at the very end it is text; "</>" is nothing;
    // "</" and a letter is an end tag whose name runs to a blank, "/" or
    // ">" (attributes written in it are read and ignored); "</" and any
    // other character starts markup that runs to the next ">" and shows
    // nothing. An end tag or markup the text ends in is dropped.
    const size_t lt = pos;
    const size_t p = lt + 2;
    if (p >= text.size()) {
        std::vector<ParsedAttribute> row(1);
        row[0] = {ATTR_CONTENT, {}, std::string(text.substr(lt))};
        if (frame.spec && !frame.spec->acceptsText) {
            PopFrame();
            return;
        }
        pos = text.size();
        BuildTextRun(row, frame.parent);
        return;
    }
    if (!ascii::IsAlpha(text[p])) {
        const size_t gt = text.find('>', p);
        pos = gt == std::string_view::npos ? text.size() : gt + 1;
        return;
    }
    size_t after = p;
    if (!m_lexer.ReadTagNameAndAttributes(after, text, m_tagName, m_tagAttributes)) {
        pos = text.size();
        return;
    }
    pos = after;
    const std::string_view name = m_tagName;
    if (!frame.parent)
        return;
    // "</body>" and "</html>" end nothing: browsers read what follows them
    // into the elements still open.
    if (SameTagName(name, "BODY") || SameTagName(name, "HTML"))
        return;
    // "</br>" is a line break to browsers.
    if (SameTagName(name, "BR")) {
        BuildForEndTag(pos, text, TAG_BR, frame.parent);
        return;
    }
    CElement* found = nullptr;
    // The end of a format ends its newest copy on the open-element list; a
    // copy no longer read into only leaves the list, as in browsers.
    if (const CTagTables* tables = AppTagTables())
        if (const TagTableEntry* row = tables->FindTagByAnyCaseName(name);
            row && IsFormatTag(row->code))
            if (CElement* listed = m_openElements.FindOpenElement(row->code)) {
                if (!IsReadingInside(listed)) {
                    m_openElements.Remove(listed);
                    return;
                }
                found = listed;
            }
    if (!found) {
        found = frame.parent->FindEnclosingByName(name);
        // The end tag of an inline element reaches it only through inline
        // elements: a block, cell or field between keeps it open, as in
        // browsers.
        if (found && FlowRoleOf(*found) == FlowRole::Inline)
            for (const CElement* e = frame.parent; e && e != found; e = e->GetParentElement())
                if (FlowRoleOf(*e) != FlowRole::Inline)
                    return;
    }
    if (!found && SameTagName(name, "P")) {
        // A "</p>" with no paragraph open makes an empty one, as in
        // browsers: it is kept, so the saved page reads the same. It
        // stands where a "<p>" would: an element a P ends (a FONT) ends
        // first, or the P written inside it would read back outside it.
        if (frame.spec)
            for (const std::string& stop : frame.spec->stop)
                if (SameTagName(stop, "P")) {
                    pos = lt;
                    PopFrame();
                    return;
                }
        BuildForEndTag(pos, text, TAG_P, frame.parent);
        return;
    }
    if (!found) {
        m_openElements.CloseOpenElement(name);
        return;
    }
    // A cell or table stands between: an end tag of an element outside it
    // is ignored, as in browsers. An end tag of table structure (TABLE, a
    // row, a cell) closes the cells and rows inside it on the way.
    const int foundCode = found->GetTagCode();
    const bool tableEnd = IsTableTag(foundCode) || foundCode == TAG_THEAD || foundCode == TAG_TBODY ||
                          foundCode == TAG_TFOOT;
    for (CElement* e = frame.parent; e && e != found; e = e->GetParentElement())
        if (tableEnd ? e->GetTagCode() == TAG_TABLE : IsTableTag(e->GetTagCode()))
            return;
    // A format with a block inside: the block leaves it, as in browsers.
    if (IsFormatTag(foundCode) && EndFormatAcrossBlocks(found))
        return;
    CloseElement(found);
    PopFrame();
}

void CRetrieveDoc::BuildForEndTag(size_t& pos, std::string_view text, int code, CElement* parent)
{
    const CTagTables* tables = AppTagTables();
    const TagTableEntry* row = tables ? tables->FindTagByCode(code) : nullptr;
    if (!row)
        return;
    const size_t depth = m_frames.size();
    m_tagAttributes.clear(); // the end tag's attributes are not the element's
    BuildElement(pos, text, *row, m_tagAttributes, parent, nullptr);
    // The element ends at once (formats opened again before it stay open).
    if (m_frames.size() > depth && m_frames.back().parent && m_frames.back().parent->GetTagCode() == code)
        PopFrame();
}

void CRetrieveDoc::MarkClosed(CElement* element)
{
    if (element->GetDirty())
        return;
    element->SetDirty(1);
    m_closed.push_back(element);
}

bool CRetrieveDoc::IsBelow(const CElement* from, const CElement* to)
{
    const CTreeNode* node = from->GetTreeNode();
    for (node = node ? node->GetParent() : nullptr; node; node = node->GetParent())
        if (node->GetElement() == to)
            return true;
    return false;
}

void CRetrieveDoc::CloseElement(CElement* element)
{
    MarkClosed(element);
    if (IsFormatOrCellTag(element->GetTagCode()))
        m_openElements.Remove(element);
    if (!element->GetTreeNode())
        return;
    // The close ends everything still read inside the element, as in
    // browsers; the formats among them stay on the open-element list and
    // are opened again before the next text. Only the elements whose
    // children are still being read, and HEAD and BODY (which a later tag
    // may open again), ever look at the mark, so only they are marked. The
    // frames below the element are the ones after its own frame, each (but
    // for HEAD and BODY read again) a descendant of the one before: each is
    // settled from the one before with a walk over the levels between
    // them, so a close costs the frames it ends, not the depth of the page.
    size_t first = FrameOf(element);
    if (first == m_frames.size())
        first = 0;
    const CElement* before = nullptr; // the frame parent before, with...
    bool beforeReached = false;       // ...whether the close reaches it
    for (size_t k = first; k < m_frames.size(); ++k) {
        CElement* parent = m_frames[k].parent;
        if (!parent)
            continue;
        bool reached = parent == element;
        if (!reached)
            reached = before && IsBelow(parent, before) ? beforeReached : IsBelow(parent, element);
        if (reached && !parent->GetDirty())
            MarkClosed(parent);
        before = parent;
        beforeReached = reached;
    }
    for (CElement* e : {m_pHeadElement, m_pBodyElement})
        if (e && !e->GetDirty() && (e == element || IsBelow(e, element)))
            MarkClosed(e);
}

void CRetrieveDoc::ReadStartTag(size_t& pos, std::string_view text, Frame& frame)
{
    const size_t lt = pos;
    std::string& name = m_tagName;
    std::vector<ParsedAttribute>& attributes = m_tagAttributes;
    const int read = m_lexer.ReadTag(pos, text, name, attributes);
    if (read == 2)
        return; // a tag the text ends in shows nothing
    if (!read) {
        // A "<" that starts no tag is text.
        pos = lt;
        if (frame.spec && !frame.spec->acceptsText) {
            PopFrame();
            return;
        }
        std::vector<ParsedAttribute> row(1);
        if (ReadTextToken(pos, text, row[0], frame.preformatted))
            BuildTextRun(row, frame.parent);
        else if (pos == lt)
            ++pos;
        return;
    }
    // "<br/>": the self-closing form names the tag itself.
    if (name.size() > 1 && name.back() == '/' && name[0] != '!')
        name.pop_back();
    if (!attributes.empty() && attributes.back().name == "/" && attributes.back().value.empty())
        attributes.pop_back();
    if (frame.spec) {
        for (const std::string& stop : frame.spec->stop)
            if (SameTagName(stop, name)) {
                pos = lt;
                PopFrame();
                return;
            }
    }
    // Outside quirks mode a TABLE ends the paragraph it is written in.
    if (!m_bQuirks && SameTagName(name, "TABLE") && frame.parent &&
        (frame.parent->GetTagCode() == TAG_P || EndsParagraphAbove("P", frame.parent))) {
        pos = lt;
        PopFrame();
        return;
    }
    if (EndsParagraphAbove(name, frame.parent) || EndsListItemAbove(name, frame.parent)) {
        pos = lt;
        PopFrame();
        return;
    }
    if (CElement* cell = FindOpenCell(name, frame.parent); cell && IsFrameParent(cell, m_nBaseDepth)) {
        CloseElement(cell);
        pos = lt;
        PopFrame();
        return;
    }
    const CTagTables* tables = AppTagTables();
    if (name == "?") {
        // A processing instruction stays where it stood, as a comment-kind
        // element named "?" (see CTagLexer::ReadProcessingInstruction).
        if (const TagTableEntry* comment = tables ? tables->FindTagByCode(TAG_COMMENT) : nullptr)
            BuildElement(pos, text, *comment, attributes, frame.parent, &name);
        return;
    }
    const TagTableEntry* row = nullptr;
    bool unknown = false;
    if (frame.spec && !frame.spec->allowed.empty()) {
        bool matched = false;
        for (const TagTableEntry& allowed : frame.spec->allowed) {
            if (allowed.code == TAG_UNKNOWN) {
                unknown = true;
                break;
            }
            if (SameTagName(allowed.name, name)) {
                matched = true;
                break;
            }
        }
        if (!matched && !unknown) {
            pos = lt;
            PopFrame();
            return;
        }
    }
    if (!unknown && tables)
        row = tables->FindTagByAnyCaseName(name);
    if (!row) {
        const TagTableEntry* unknownRow = tables ? tables->FindTagByCode(TAG_UNKNOWN) : nullptr;
        TagTableEntry made = unknownRow ? *unknownRow : TagTableEntry{"", TAG_UNKNOWN, GROUP_BODY_CONTENT, 0, 0};
        if (name == "!DOCTYPE")
            return; // kept as the document's document-type line
        BuildElement(pos, text, made, attributes, frame.parent, &name);
        return;
    }
    BuildElement(pos, text, *row, attributes, frame.parent, nullptr);
}
