// InternedText: a short text kept once for the whole program (face names)
// and held by its number, in 4 bytes. Copies and comparisons between
// interned texts cost one word; the text reads as a const std::string&.
// Meant for the few distinct values that millions of records repeat.
#pragma once

#include <string>
#include <string_view>

class InternedText {
public:
    // The empty text.
    InternedText() = default;
    InternedText(std::string_view text) : m_n(Intern(text)) {}
    InternedText(const std::string& text) : m_n(Intern(text)) {}
    InternedText(const char* text) : m_n(Intern(text ? std::string_view(text) : std::string_view())) {}

    const std::string& str() const { return Text(m_n); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    std::size_t size() const { return str().size(); }
    std::size_t length() const { return str().size(); }
    bool empty() const { return m_n == 0; }
    char operator[](std::size_t i) const { return str()[i]; }
    std::size_t find(char c, std::size_t pos = 0) const { return str().find(c, pos); }
    std::string substr(std::size_t pos, std::size_t count = std::string::npos) const
    {
        return str().substr(pos, count);
    }

    // Equal texts have one number, so equality is one comparison.
    friend bool operator==(const InternedText& a, const InternedText& b) { return a.m_n == b.m_n; }
    friend bool operator==(const InternedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const InternedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const InternedText& a, const char* b) { return a.str() == b; }

    friend std::string operator+(const InternedText& a, std::string_view b)
    {
        std::string s = a.str();
        s += b;
        return s;
    }
    friend std::string operator+(std::string a, const InternedText& b) { return a += b.str(); }
    friend std::string operator+(const char* a, const InternedText& b) { return std::string(a) + b.str(); }

private:
    // The number of text's one stored copy (made on first use, never
    // freed); 0 is the empty text.
    static unsigned Intern(std::string_view text);
    static const std::string& Text(unsigned number);
    unsigned m_n = 0;
};
