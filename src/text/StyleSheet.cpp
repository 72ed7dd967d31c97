#include "text/StyleSheet.h"

#include "text/StyleMedia.h"

#include "util/AsciiText.h"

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
        const char c = text_[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            // Selectors keep their line breaks; otherwise these only
            // separate words.
            if (c != '\t' && state_ == kSelector)
                buffer_ += c;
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
        default:
            buffer_ += c;
            break;
        }
        return i + 1;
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
        buffer_ += c;
    }

    void Colon()
    {
        if (!buffer_.empty() && rule_ && state_ == kProperty) {
            property_ = ascii::Trim(buffer_);
            ClearBuffer();
            state_ = kValue;
            return;
        }
        buffer_ += ':';
    }

    // In a block ";" ends a declaration, also one with an empty value; a
    // doubled ";" is dropped rather than read into the next property.
    void Semicolon()
    {
        if (rule_ && state_ == kValue) {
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
        buffer_ += ';';
    }

    void OpenBrace()
    {
        if (!buffer_.empty() && state_ == kSelector) {
            if (rule_)
                list_.push_back(std::move(*rule_));
            rule_.emplace();
            rule_->selector = ascii::Trim(buffer_);
            ClearBuffer();
            state_ = kProperty;
            return;
        }
        buffer_ += '{';
    }

    void CloseBrace()
    {
        if ((buffer_.empty() && !rule_) || state_ == kSelector || state_ == kQuoted) {
            buffer_ += '}';
            return;
        }
        CloseRule();
    }

    // Ends the open rule: the buffer is the last value (a text with no ":"
    // becomes a declaration with an empty property).
    void CloseRule()
    {
        value_ = ascii::Trim(buffer_);
        if (rule_ && (!property_.empty() || !value_.empty()))
            rule_->declarations.push_back({property_, value_});
        property_.clear();
        value_.clear();
        if (rule_)
            list_.push_back(std::move(*rule_));
        rule_.reset();
        ClearBuffer();
        state_ = kSelector;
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
            CloseRule();
            return;
        }
        std::string rest = ascii::Trim(buffer_);
        if (!rest.empty()) {
            StyleRule bare;
            bare.selector = rest;
            bare.hasBlock = false;
            list_.push_back(std::move(bare));
        }
    }

    std::string_view text_;
    StyleRuleList& list_;
    std::string buffer_;
    size_t blankStart_ = 0; // buffer_'s first bytes known to be blank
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

void WriteStyleSheet(std::string& out, const StyleRuleList& list)
{
    for (const StyleRule& rule : list) {
        out += rule.selector;
        if (rule.hasBlock)
            WriteDeclarationBlock(out, rule.declarations);
        out += "\r\n";
    }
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
