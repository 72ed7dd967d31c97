// Work a page tool's worker hands to the interface thread: queued in
// order, and run there when the interface thread empties the inbox. The
// first piece queued after the inbox was emptied wakes the interface
// thread once (the window posts itself a command), so a burst of results
// costs one wake-up.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class CPageAnalysisInbox {
public:
    using WakeFn = std::function<void()>;

    // Set on the interface thread while no worker runs.
    void SetWake(WakeFn wake) { m_wake = std::move(wake); }

    // On the worker.
    void Post(std::function<void()> work)
    {
        bool wake = false;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_work.push_back(std::move(work));
            wake = !m_wakePending;
            m_wakePending = true;
        }
        if (wake && m_wake)
            m_wake();
    }

    // On the interface thread: runs what was queued, in order.
    void RunPosted()
    {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            work.swap(m_work);
            m_wakePending = false;
        }
        for (auto& piece : work)
            piece();
    }

private:
    std::mutex m_lock;
    std::vector<std::function<void()>> m_work;
    bool m_wakePending = false;
    WakeFn m_wake;
};
