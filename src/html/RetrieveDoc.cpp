// The HTML reader's entry points and tokenizer.
#include "html/RetrieveDoc.h"

#include "elements/ContentReaders.h"
#include "elements/PageElements.h"
#include "html/ReadHelpers.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/HtmlScan.h"

namespace {

constexpr unsigned kStrInvalidHtml = 57699; // "Invalid HTML file format."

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

} // namespace

bool SameTagName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii::StartsWithNoCase(a, b);
}

std::string FindDocTypeLine(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(static_cast<unsigned char>(text[at])))
        ++at;
    if (!ascii::StartsWithNoCase(text.substr(at), "<!DOCTYPE"))
        return {};
    const size_t end = text.find('>', at);
    return end == std::string_view::npos ? std::string() : std::string(text.substr(at, end + 1 - at));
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

int CRetrieveDoc::ReadArchive(CInputView* view, std::string_view bytes)
{
    m_openElements.Clear();
    DecodedPage page = DecodePageBytes(bytes);
    if (page.binary) {
        GetPromptService().MessageBox(LoadString(kStrInvalidHtml), PromptButtons::OK, PromptIcon::Error);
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
    }
    if (GetTextKind(page.text) == TEXT_PLAIN)
        WrapPlainText(page.text);
    return ReadPage(view, page.text);
}

int CRetrieveDoc::ReadString(CInputView* view, std::string& text)
{
    const int kind = GetTextKind(text);
    if (kind == TEXT_BINARY)
        return 0;
    if (kind == TEXT_PLAIN)
        WrapPlainText(text);
    return ReadPage(view, text);
}

int CRetrieveDoc::ReadPage(CInputView* view, std::string_view text)
{
    m_openElements.Clear();
    if (!m_pDocument || !m_pDocument->GetPageTree() || !m_pDocument->BuildPageSkeleton(view, true))
        return 0;
    m_pDocument->m_strDocTypeLine = FindDocTypeLine(text);
    m_pHeadElement = m_pDocument->GetHeadElement();
    m_pBodyElement = m_pDocument->GetBodyElement();
    m_pHtmlElement = m_pHeadElement ? m_pHeadElement->GetParentElement() : nullptr;
    m_nLastBuiltCode = TAG_BODY;
    m_pLastTextRun = nullptr;
    m_bLastTextRunInPre = false;
    size_t pos = 0;
    ParseContent(pos, text, nullptr, nullptr);
    TrimLastTextRun();
    FinishRead(false);
    return 1;
}

void CRetrieveDoc::ParseInto(std::string_view text, CElement* element)
{
    if (!element)
        return;
    m_pHeadElement = m_pDocument ? m_pDocument->GetHeadElement() : nullptr;
    m_pBodyElement = m_pDocument ? m_pDocument->GetBodyElement() : nullptr;
    size_t pos = 0;
    ParseContent(pos, text, element, nullptr);
    FinishRead(true);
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

void CRetrieveDoc::TrimLastTextRun()
{
    if (!m_pLastTextRun || m_bLastTextRunInPre)
        return;
    const std::string& t = m_pLastTextRun->GetText();
    size_t end = t.size();
    while (end > 0 && IsBlank(static_cast<unsigned char>(t[end - 1])))
        --end;
    if (end < t.size())
        m_pLastTextRun->SetText(t.substr(0, end));
}

bool CRetrieveDoc::IsTextStart(unsigned char c) const
{
    if (c == 26)
        return false;
    if (m_nLastBuiltCode == TAG_TEXT)
        return true;
    return !IsBlank(c);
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
    m_frames.push_back(frame);
}

void CRetrieveDoc::PopFrame(size_t& pos, std::string_view text)
{
    const Frame frame = m_frames.back();
    m_frames.pop_back();
    if (!frame.preformatted)
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
    FinishFrame(frame);
}

bool CRetrieveDoc::IsFrameParent(const CElement* element, size_t baseDepth) const
{
    for (size_t i = baseDepth; i < m_frames.size(); ++i)
        if (m_frames[i].parent == element)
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
            PopFrame(pos, text);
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
    if (frame.preformatted ? c == 26 : !IsTextStart(c)) {
        ++pos;
        return;
    }
    if (frame.spec && !frame.spec->acceptsText) {
        if (IsBlank(c)) {
            ++pos;
            return;
        }
        PopFrame(pos, text);
        return;
    }
    // One row reused for every text run of the read.
    m_textRow.resize(1);
    const size_t start = pos;
    if (ReadTextToken(pos, text, m_textRow[0], frame.preformatted)) {
        CElement* parent = frame.parent;
        BuildTextRun(m_textRow, parent, frame.preformatted);
    } else if (pos == start) {
        ++pos;
    }
}

void CRetrieveDoc::ReadEndTag(size_t& pos, std::string_view text, Frame& frame)
{
    const size_t lt = pos;
    // The name: after blanks, up to the ">" as written.
    size_t p = lt + 2;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\r' || text[p] == '\n'))
        ++p;
    const size_t gt = p < text.size() ? text.find('>', p) : std::string_view::npos;
    if (gt == std::string_view::npos || (gt == p && gt + 1 == text.size())) {
        // "</" with no ">" after it, or a nameless "</>" that ends the
        // text: the rest is text.
        std::vector<ParsedAttribute> row(1);
        row[0] = {ATTR_CONTENT, {}, std::string(text.substr(lt))};
        if (frame.spec && !frame.spec->acceptsText) {
            PopFrame(pos, text);
            return;
        }
        pos = text.size();
        BuildTextRun(row, frame.parent, frame.preformatted);
        return;
    }
    pos = gt + 1;
    std::string_view name = text.substr(p, gt - p);
    while (!name.empty() && IsBlank(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    if (!frame.parent)
        return;
    CElement* found = frame.parent->FindEnclosingByName(name);
    if (!found) {
        m_openElements.CloseOpenElement(name);
        return;
    }
    for (CElement* e = frame.parent; e && e != found; e = e->GetParentElement())
        if (IsTableTag(e->GetTagCode()))
            return;
    CloseElement(found);
    PopFrame(pos, text);
}

void CRetrieveDoc::MarkClosed(CElement* element)
{
    if (element->GetDirty())
        return;
    element->SetDirty(1);
    m_closed.push_back(element);
}

bool CRetrieveDoc::IsReachedByClose(const CElement* element, const CElement* top)
{
    if (element == top)
        return true;
    const CTreeNode* node = element->GetTreeNode();
    for (node = node ? node->GetParent() : nullptr; node; node = node->GetParent()) {
        const CElement* e = node->GetElement();
        if (e == top)
            return true;
        if (e && IsFormatOrCellTag(e->GetTagCode()))
            return false;
    }
    return false;
}

void CRetrieveDoc::CloseElement(CElement* element)
{
    MarkClosed(element);
    if (IsFormatOrCellTag(element->GetTagCode())) {
        m_openElements.Remove(element);
        return;
    }
    if (!element->GetTreeNode())
        return;
    // The close reaches the element's subtree down to the format elements
    // and cells. Only the elements whose children are still being read,
    // and HEAD and BODY (which a later tag may open again), ever look at
    // the mark, so only they are marked: a close costs the depth of the
    // open elements, not the size of the subtree.
    for (const Frame& frame : m_frames)
        if (frame.parent && !frame.parent->GetDirty() && IsReachedByClose(frame.parent, element))
            MarkClosed(frame.parent);
    for (CElement* e : {m_pHeadElement, m_pBodyElement})
        if (e && !e->GetDirty() && IsReachedByClose(e, element))
            MarkClosed(e);
}

void CRetrieveDoc::ReadStartTag(size_t& pos, std::string_view text, Frame& frame)
{
    const size_t lt = pos;
    std::string& name = m_tagName;
    std::vector<ParsedAttribute>& attributes = m_tagAttributes;
    if (!m_lexer.ReadTag(pos, text, name, attributes)) {
        // A "<" that starts no tag is text.
        pos = lt;
        if (frame.spec && !frame.spec->acceptsText) {
            PopFrame(pos, text);
            return;
        }
        std::vector<ParsedAttribute> row(1);
        if (ReadTextToken(pos, text, row[0], frame.preformatted))
            BuildTextRun(row, frame.parent, frame.preformatted);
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
                PopFrame(pos, text);
                return;
            }
    }
    if (CElement* cell = FindOpenCell(name, frame.parent); cell && IsFrameParent(cell, m_nBaseDepth)) {
        CloseElement(cell);
        pos = lt;
        PopFrame(pos, text);
        return;
    }
    const CTagTables* tables = AppTagTables();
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
            PopFrame(pos, text);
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
    const size_t framesBefore = m_frames.size();
    BuildElement(pos, text, *row, attributes, frame.parent, nullptr);
    // The writer ends a start tag with a line break outside PRE; like the
    // one after an end tag, it is not text of the element's content, so a
    // page written and read again keeps its text as it was.
    if (m_frames.size() > framesBefore && !m_frames.back().preformatted)
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
}
