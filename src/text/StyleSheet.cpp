#include "text/StyleSheet.h"

#include "text/StyleMedia.h"

#include "util/AsciiText.h"
#include "util/Utf8.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace {

enum ParseState { kSelector = 1, kProperty = 2, kValue = 3, kQuoted = 4 };

// One pass over the text with one work buffer. The open rule is the rule
// whose "{" was read and whose "}" was not yet.
class StyleSheetParser {
public:
    StyleSheetParser(std::string_view text, StyleRuleList& list) : text_(text), list_(list) {}

    void Run()
    {
        buffer_.reserve(text_.size());
        size_t i = 0;
        while (i < text_.size())
            i = Step(i);
        Finish();
    }

private:
    // Handles the character at i; returns where to go on.
    size_t Step(size_t i)
    {
        pos_ = i;
        const char c = text_[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            // Selectors keep their line breaks; otherwise these only
            // separate words.
            if (c != '\t' && state_ == kSelector)
                Append(c);
            else
                AppendBlank();
            return i + 1;
        }
        if (c == '"' || c == '\'') {
            Quote(c);
            return i + 1;
        }
        if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
            size_t end = text_.find("*/", i + 2);
            return end == std::string_view::npos ? text_.size() : end + 2;
        }
        // The "<!--" ... "-->" wrapper that hides a sheet from old browsers,
        // where it stands alone between rules (line breaks around it).
        if (BufferIsBlank()) {
            for (std::string_view mark : {"<!--", "-->"}) {
                if (text_.substr(i, mark.size()) == mark) {
                    ClearBuffer();
                    return i + mark.size();
                }
            }
        }
        switch (c) {
        case ':':
            Colon();
            break;
        case ';':
            Semicolon();
            break;
        case '{':
            OpenBrace();
            break;
        case '}':
            CloseBrace();
            break;
        case '(':
            if (state_ == kValue)
                ++parens_;
            Append(c);
            break;
        case ')':
            if (state_ == kValue && parens_ > 0)
                --parens_;
            Append(c);
            break;
        default:
            Append(c);
            break;
        }
        return i + 1;
    }

    // Appends to the buffer; the first character that is no blank marks
    // where a selector begins.
    void Append(char c)
    {
        if (selectorStart_ == StyleRule::kNoPlace && !IsBlank(c))
            selectorStart_ = pos_;
        buffer_ += c;
    }

    // A rule made from the buffer's text alone (no declaration block),
    // standing from where the buffer began to end.
    void PushBare(std::string selector, size_t end, bool opensBlock = false)
    {
        StyleRule bare;
        bare.selector = std::move(selector);
        bare.hasBlock = false;
        bare.opensBlock = opensBlock;
        bare.textBegin = selectorStart_ == StyleRule::kNoPlace ? pos_ : selectorStart_;
        bare.textEnd = end;
        list_.push_back(std::move(bare));
        ClearBuffer();
    }

    // "@media", "@supports" and the like hold rules, not declarations.
    static bool OpensRuleBlock(const std::string& selector)
    {
        if (selector.size() < 2 || selector[0] != '@')
            return false;
        size_t end = 1;
        while (end < selector.size() && (std::isalnum(static_cast<unsigned char>(selector[end])) ||
                                         selector[end] == '-'))
            ++end;
        const std::string name = AsciiLower(selector.substr(1, end - 1));
        for (std::string_view group : {"media", "supports", "document", "-moz-document", "container", "layer",
                                       "scope", "starting-style"})
            if (name == group)
                return true;
        return name.size() >= 9 && name.compare(name.size() - 9, 9, "keyframes") == 0;
    }

    // Blanks (space, tab, CR, LF) only, or nothing. The buffer only grows
    // until it is cleared, so the blank start found so far is not read
    // again: a long blank run costs its length once.
    bool BufferIsBlank()
    {
        while (blankStart_ < buffer_.size() && IsBlank(buffer_[blankStart_]))
            ++blankStart_;
        return blankStart_ == buffer_.size();
    }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void ClearBuffer()
    {
        buffer_.clear();
        blankStart_ = 0;
        selectorStart_ = StyleRule::kNoPlace;
    }

    // A tab, or a line break inside a block, becomes one space between
    // words and is dropped elsewhere.
    void AppendBlank()
    {
        if (!buffer_.empty() && buffer_.back() != ' ')
            buffer_ += ' ';
    }

    void Quote(char c)
    {
        if (state_ == kQuoted) {
            // Only the kind of quote that opened the text closes it, so an
            // apostrophe inside "..." stays text.
            if (c == quote_)
                state_ = savedState_;
        } else {
            savedState_ = state_;
            state_ = kQuoted;
            quote_ = c;
        }
        Append(c);
    }

    void Colon()
    {
        if (!buffer_.empty() && rule_ && state_ == kProperty) {
            property_ = ascii::Trim(buffer_);
            ClearBuffer();
            state_ = kValue;
            return;
        }
        Append(':');
    }

    // In a block ";" ends a declaration, also one with an empty value; a
    // doubled ";" is dropped rather than read into the next property.
    void Semicolon()
    {
        if (rule_ && state_ == kValue && parens_ == 0) {
            value_ = ascii::Trim(buffer_);
            rule_->declarations.push_back({property_, value_});
            property_.clear();
            value_.clear();
            ClearBuffer();
            state_ = kProperty;
            return;
        }
        if (rule_ && state_ == kProperty && BufferIsBlank())
            return;
        // An at-rule statement ("@import ...;") stands on its own.
        if (state_ == kSelector && !rule_ && !BufferIsBlank() && buffer_[blankStart_] == '@') {
            PushBare(ascii::Trim(buffer_) + ";", pos_ + 1);
            return;
        }
        Append(';');
    }

    void OpenBrace()
    {
        if (!buffer_.empty() && state_ == kSelector) {
            if (rule_)
                list_.push_back(std::move(*rule_));
            std::string selector = ascii::Trim(buffer_);
            if (OpensRuleBlock(selector)) {
                // The block's rules follow as rules of their own.
                PushBare(std::move(selector), pos_ + 1, true);
                ++blocks_;
                return;
            }
            rule_.emplace();
            rule_->selector = std::move(selector);
            rule_->textBegin = selectorStart_ == StyleRule::kNoPlace ? pos_ : selectorStart_;
            ClearBuffer();
            state_ = kProperty;
            parens_ = 0;
            return;
        }
        Append('{');
    }

    void CloseBrace()
    {
        if (state_ == kSelector && !rule_ && blocks_ > 0 && BufferIsBlank()) {
            // The end of an "@media" (or similar) block.
            ClearBuffer();
            selectorStart_ = pos_;
            PushBare("}", pos_ + 1);
            --blocks_;
            return;
        }
        if ((buffer_.empty() && !rule_) || state_ == kSelector || state_ == kQuoted) {
            Append('}');
            return;
        }
        CloseRule(pos_ + 1);
    }

    // Ends the open rule: the buffer is the last value (a text with no ":"
    // becomes a declaration with an empty property).
    void CloseRule(size_t end)
    {
        value_ = ascii::Trim(buffer_);
        if (rule_ && (!property_.empty() || !value_.empty()))
            rule_->declarations.push_back({property_, value_});
        property_.clear();
        value_.clear();
        if (rule_) {
            rule_->textEnd = end;
            list_.push_back(std::move(*rule_));
        }
        rule_.reset();
        ClearBuffer();
        state_ = kSelector;
        parens_ = 0;
    }

    // The end of the text closes what is still open, so that a sheet with
    // a lost "}" or a last line outside any rule loses nothing.
    void Finish()
    {
        if (state_ == kQuoted) {
            buffer_ += quote_;
            state_ = savedState_;
        }
        if (rule_) {
            CloseRule(text_.size());
            return;
        }
        std::string rest = ascii::Trim(buffer_);
        if (!rest.empty())
            PushBare(std::move(rest), text_.size());
    }

    std::string_view text_;
    StyleRuleList& list_;
    std::string buffer_;
    size_t blankStart_ = 0; // buffer_'s first bytes known to be blank
    size_t pos_ = 0;        // the character being read
    size_t selectorStart_ = StyleRule::kNoPlace; // where the buffer's text began
    int blocks_ = 0;        // "@media" blocks open
    int parens_ = 0;        // parentheses open in a value
    std::string property_;
    std::string value_;
    std::optional<StyleRule> rule_;
    ParseState state_ = kSelector;
    ParseState savedState_ = kSelector;
    char quote_ = '"';
};

} // namespace

void ParseStyleSheet(const std::string& text, StyleRuleList& list)
{
    if (text.empty())
        return;
    list.clear();
    StyleSheetParser(text, list).Run();
    MarkRulesForScreen(list);
}

void WriteDeclarationBlock(std::string& out, const std::vector<StyleDeclaration>& declarations)
{
    out += '{';
    bool first = true;
    for (const StyleDeclaration& d : declarations) {
        if (d.property.empty() && d.value.empty())
            continue;
        if (!first)
            out += "; ";
        first = false;
        if (!d.property.empty()) {
            out += d.property;
            out += d.value.empty() ? ":" : ": ";
        }
        out += d.value;
    }
    out += '}';
}

namespace {

void WriteStyleRule(std::string& out, const StyleRule& rule)
{
    out += rule.selector;
    if (rule.opensBlock)
        out += '{';
    else if (rule.hasBlock)
        WriteDeclarationBlock(out, rule.declarations);
}

} // namespace

void WriteStyleSheet(std::string& out, const StyleRuleList& list)
{
    for (const StyleRule& rule : list) {
        WriteStyleRule(out, rule);
        out += "\r\n";
    }
}

std::string FormatStyleRule(const StyleRule& rule)
{
    std::string out;
    WriteStyleRule(out, rule);
    return out;
}

std::string WriteChangedRules(const std::string& text, const StyleRuleList& rules)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (const StyleRule& rule : rules) {
        if (!rule.changed || rule.textBegin == StyleRule::kNoPlace || rule.textBegin < at ||
            rule.textEnd > text.size() || rule.textEnd < rule.textBegin)
            continue;
        out.append(text, at, rule.textBegin - at);
        WriteStyleRule(out, rule);
        at = rule.textEnd;
    }
    out.append(text, at, std::string::npos);
    for (const StyleRule& rule : rules) {
        if (rule.textBegin != StyleRule::kNoPlace)
            continue;
        if (!out.empty() && out.back() != '\n')
            out += "\r\n";
        WriteStyleRule(out, rule);
        out += "\r\n";
    }
    return out;
}

std::string RemoveRuleText(const std::string& text, const StyleRule& rule)
{
    if (rule.textBegin == StyleRule::kNoPlace || rule.textEnd > text.size() || rule.textEnd < rule.textBegin)
        return text;
    size_t end = rule.textEnd;
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    return text.substr(0, rule.textBegin) + text.substr(end);
}

std::string FormatDeclarationBlock(const std::vector<StyleDeclaration>& declarations)
{
    std::string out;
    WriteDeclarationBlock(out, declarations);
    return out;
}

std::string FormatStyleSheet(const StyleRuleList& list)
{
    std::string out;
    WriteStyleSheet(out, list);
    return out;
}

std::string EscapeStyleEnd(const std::string& text)
{
    constexpr std::string_view kEnd = "</style";
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t pos = text.find("</"); pos != std::string::npos; pos = text.find("</", pos + 2)) {
        if (text.size() - pos < kEnd.size() ||
            !ascii::EqualsNoCase(std::string_view(text).substr(pos, kEnd.size()), kEnd))
            continue;
        out.append(text, start, pos + 1 - start);
        out += '\\';
        start = pos + 1;
    }
    out.append(text, start, std::string::npos);
    return out;
}
