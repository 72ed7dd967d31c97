// The worker thread of the page tools (the link check, the picture
// sizes): one job at a time, a stop flag the job tests between its steps,
// and a Stop that sets the flag and waits for the thread, so that nothing
// the job uses goes away while it runs.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class CPageAnalysisWorker {
public:
    // The job: runs on the worker; stops early once stopRequested() is true.
    using Job = std::function<void(const std::function<bool()>& stopRequested)>;

    CPageAnalysisWorker() = default;
    CPageAnalysisWorker(const CPageAnalysisWorker&) = delete;
    CPageAnalysisWorker& operator=(const CPageAnalysisWorker&) = delete;
    ~CPageAnalysisWorker() { Stop(); }

    // Stops a running job first.
    void Start(Job job)
    {
        Stop();
        m_stop = false;
        m_running = true;
        m_thread = std::thread([this, job = std::move(job)] {
            job([this] { return m_stop.load(); });
            m_running = false;
        });
    }
    // Asks the job to end and waits until it has.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_running = false;
    }
    bool IsRunning() const { return m_running; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};
