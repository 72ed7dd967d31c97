// FirstInlineList<T>: a list whose first item is kept in place and the
// others out of line. Layout keeps a few small lists on every text run
// (line lengths, pieces), and nearly every run has one item: it then costs
// no heap block at all. Reads like a const std::vector<T>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

template <typename T> class FirstInlineList {
public:
    using value_type = T;
    using size_type = std::size_t;

    FirstInlineList() = default;
    FirstInlineList(const FirstInlineList& other) { *this = other; }
    FirstInlineList& operator=(const FirstInlineList& other)
    {
        if (this == &other)
            return *this;
        clear();
        for (const T& item : other)
            push_back(item);
        return *this;
    }
    FirstInlineList(FirstInlineList&&) noexcept = default;
    FirstInlineList& operator=(FirstInlineList&&) noexcept = default;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const T& operator[](std::size_t i) const { return i == 0 ? m_first : (*m_rest)[i - 1]; }
    T& operator[](std::size_t i) { return i == 0 ? m_first : (*m_rest)[i - 1]; }
    const T& at(std::size_t i) const
    {
        if (i >= m_count)
            throw std::out_of_range("FirstInlineList::at");
        return (*this)[i];
    }
    const T& back() const { return (*this)[m_count - 1]; }

    void push_back(const T& item)
    {
        if (m_count == 0) {
            m_first = item;
        } else {
            if (!m_rest)
                m_rest = std::make_unique<std::vector<T>>();
            m_rest->push_back(item);
        }
        ++m_count;
    }
    // Empties the list; the out-of-line room is kept for the next fill.
    void clear()
    {
        m_count = 0;
        m_first = T();
        if (m_rest)
            m_rest->clear();
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const FirstInlineList* list, std::size_t i) : m_list(list), m_i(i) {}
        const T& operator*() const { return (*m_list)[m_i]; }
        const T* operator->() const { return &(*m_list)[m_i]; }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_i;
            return was;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_i == b.m_i; }

    private:
        const FirstInlineList* m_list = nullptr;
        std::size_t m_i = 0;
    };
    using iterator = const_iterator;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

    friend bool operator==(const FirstInlineList& a, const std::vector<T>& b)
    {
        if (a.m_count != b.size())
            return false;
        for (std::size_t i = 0; i < a.m_count; ++i)
            if (!(a[i] == b[i]))
                return false;
        return true;
    }

private:
    std::uint32_t m_count = 0;
    T m_first{};
    std::unique_ptr<std::vector<T>> m_rest;
};
