// A process-wide service that core code reaches through one slot: the
// program or a test puts its own service there, and until it does (or
// after it takes its service back) the slot's built-in default answers.
#pragma once

#include <utility>

template <class Service, class Default> class ServiceSlot {
public:
    Service& Get() { return m_current ? *m_current : m_default; }
    // Makes service current (null restores the default); returns the
    // previous one. The caller keeps ownership.
    Service* Set(Service* service) { return std::exchange(m_current, service); }

private:
    Default m_default;
    Service* m_current = nullptr;
};

// Makes a service current through its slot's setter for the lifetime of
// this object, then puts the previous one back.
template <class Service, Service* (*SetService)(Service*)> class ServiceScope {
public:
    explicit ServiceScope(Service& service) : m_previous(SetService(&service)) {}
    ~ServiceScope() { SetService(m_previous); }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    Service* m_previous;
};
