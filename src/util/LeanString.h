// LeanString: a string field that is usually empty, in one pointer. Element
// classes have many attribute fields that most elements never set; an
// empty LeanString costs 8 bytes instead of a std::string's 32. A set value
// lives in a std::string of its own, so the field reads as a
// const std::string& wherever one is expected.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Text enters through Assign, or by taking over another object's pointer, and both keep one
// invariant: m_p is null exactly when the text is empty. That is why empty() tests only the
// pointer. Other readers mostly go through str(), which falls back to one shared empty string, so
// they need no null check of their own.
class LeanString {
public:
    LeanString() = default;
    LeanString(std::string text) { Assign(std::move(text)); }
    LeanString(std::string_view text) { Assign(std::string(text)); }
    LeanString(const char* text) { Assign(text ? std::string(text) : std::string()); }
    LeanString(const LeanString& other) { Assign(other.str()); }
    // Moving hands over the pointer and leaves the source null, so a moved-from field reads as
    // empty.
    LeanString(LeanString&&) noexcept = default;
    LeanString& operator=(const LeanString& other)
    {
        if (this != &other)
            Assign(other.str());
        return *this;
    }
    LeanString& operator=(LeanString&&) noexcept = default;
    // The text arrives by value, so assigning a field its own str() works: the copy is made before
    // the stored string changes.
    LeanString& operator=(std::string text)
    {
        Assign(std::move(text));
        return *this;
    }
    LeanString& operator=(std::string_view text) { return *this = std::string(text); }
    LeanString& operator=(const char* text) { return *this = std::string(text ? text : ""); }

    // The reference lasts until the field is cleared, moved over or destroyed. One taken while the
    // field is empty refers to the shared string and does not show a value set later.
    const std::string& str() const { return m_p ? *m_p : Empty(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    std::size_t size() const { return m_p ? m_p->size() : 0; }
    std::size_t length() const { return size(); }
    bool empty() const { return !m_p; }
    void clear() { m_p.reset(); }
    char operator[](std::size_t i) const { return str()[i]; }
    // front() and back() need a non-empty text, as in std::string.
    char front() const { return str().front(); }
    char back() const { return str().back(); }
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    std::size_t find(char c, std::size_t pos = 0) const { return str().find(c, pos); }
    std::size_t find(std::string_view s, std::size_t pos = 0) const { return str().find(s, pos); }
    std::string substr(std::size_t pos, std::size_t count = std::string::npos) const
    {
        return str().substr(pos, count);
    }
    int compare(std::string_view s) const { return str().compare(s); }
    // The sum is built in a separate string, so s may view this field's own text. With "ab",
    // adding "c" copies "ab", extends it to "abc" and moves that in; each append copies the whole
    // text, which adds up in long loops.
    LeanString& operator+=(std::string_view s)
    {
        if (!s.empty()) {
            std::string t = str();
            t += s;
            Assign(std::move(t));
        }
        return *this;
    }
    LeanString& operator+=(char c) { return *this += std::string_view(&c, 1); }

    friend bool operator==(const LeanString& a, const LeanString& b) { return a.str() == b.str(); }
    friend bool operator==(const LeanString& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const LeanString& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const LeanString& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const LeanString& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::string operator+(const LeanString& a, char b) { return a.str() + b; }
    friend std::string operator+(std::string a, const LeanString& b) { return a += b.str(); }
    friend std::string operator+(const char* a, const LeanString& b) { return std::string(a) + b.str(); }
    friend std::string operator+(char a, const LeanString& b) { return a + b.str(); }

private:
    // A non-empty text reuses the string already held, so references from str() stay valid and
    // show the new value; an empty one frees it.
    void Assign(std::string text)
    {
        if (text.empty())
            m_p.reset();
        else if (m_p)
            *m_p = std::move(text);
        else
            m_p = std::make_unique<std::string>(std::move(text));
    }
    static const std::string& Empty()
    {
        static const std::string empty;
        return empty;
    }
    std::unique_ptr<std::string> m_p;
};
