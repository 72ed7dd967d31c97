// LazyRecord<T>: a record kept out of line and made on first write. Most
// objects never need it, so they pay one pointer instead of the whole
// record. Writing access (non-const * and ->) makes the record; reading
// access on a const object without one sees a shared default-made T and
// makes nothing.
#pragma once

#include <memory>

template <typename T> class LazyRecord {
public:
    LazyRecord() = default;
    LazyRecord(const LazyRecord& other) : m_p(other.m_p ? std::make_unique<T>(*other.m_p) : nullptr) {}
    LazyRecord& operator=(const LazyRecord& other)
    {
        if (this != &other)
            m_p = other.m_p ? std::make_unique<T>(*other.m_p) : nullptr;
        return *this;
    }
    LazyRecord(LazyRecord&&) noexcept = default;
    LazyRecord& operator=(LazyRecord&&) noexcept = default;

    T& operator*()
    {
        if (!m_p)
            m_p = std::make_unique<T>();
        return *m_p;
    }
    T* operator->() { return &**this; }
    const T& operator*() const { return m_p ? *m_p : Default(); }
    const T* operator->() const { return &**this; }

    // True once the record has been made.
    bool IsMade() const { return m_p != nullptr; }
    // Drops the record; readers see the defaults again.
    void Reset() { m_p.reset(); }

private:
    static const T& Default()
    {
        static const T value{};
        return value;
    }
    std::unique_ptr<T> m_p;
};
