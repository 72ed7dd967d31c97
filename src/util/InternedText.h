// InternedText: a short text kept once for the whole program (face names,
// tag names) and held by pointer. Copies and comparisons between interned
// texts cost a pointer; the text reads as a const std::string&. Meant for
// the few distinct values that millions of records repeat.
#pragma once

#include <string>
#include <string_view>

class InternedText {
public:
    // The empty text.
    InternedText() : m_p(&Intern({})) {}
    InternedText(std::string_view text) : m_p(&Intern(text)) {}
    InternedText(const std::string& text) : m_p(&Intern(text)) {}
    InternedText(const char* text) : m_p(&Intern(text ? std::string_view(text) : std::string_view())) {}

    const std::string& str() const { return *m_p; }
    operator const std::string&() const { return *m_p; }
    const char* c_str() const { return m_p->c_str(); }
    const char* data() const { return m_p->data(); }
    std::size_t size() const { return m_p->size(); }
    std::size_t length() const { return m_p->size(); }
    bool empty() const { return m_p->empty(); }
    char operator[](std::size_t i) const { return (*m_p)[i]; }
    std::size_t find(char c, std::size_t pos = 0) const { return m_p->find(c, pos); }
    std::string substr(std::size_t pos, std::size_t count = std::string::npos) const
    {
        return m_p->substr(pos, count);
    }

    // Equal texts are one interned string, so equality is one comparison.
    friend bool operator==(const InternedText& a, const InternedText& b) { return a.m_p == b.m_p; }
    friend bool operator==(const InternedText& a, std::string_view b) { return *a.m_p == b; }
    friend bool operator==(const InternedText& a, const std::string& b) { return *a.m_p == b; }
    friend bool operator==(const InternedText& a, const char* b) { return *a.m_p == b; }

    friend std::string operator+(const InternedText& a, std::string_view b)
    {
        std::string s = *a.m_p;
        s += b;
        return s;
    }
    friend std::string operator+(std::string a, const InternedText& b) { return a += *b.m_p; }
    friend std::string operator+(const char* a, const InternedText& b) { return std::string(a) + *b.m_p; }

private:
    // The one stored copy of text (made on first use, never freed).
    static const std::string& Intern(std::string_view text);
    const std::string* m_p;
};
