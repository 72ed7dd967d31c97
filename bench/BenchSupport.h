// What the page benchmarks share: the generated page, the application
// object they run in, and the heap measure.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "shell/RazoruApp.h"
#include "util/ObjectPool.h"

// A page of about bytes: paragraphs with bold, italic and a link, a small
// table every ten paragraphs and a list every seven.
inline std::string MakeBenchPage(size_t bytes)
{
    std::string page = "<html><head><title>Bench</title></head><body>\n";
    for (int i = 0; page.size() < bytes; ++i) {
        page += "<p>Paragraph " + std::to_string(i) +
                " with <b>bold</b>, <i>italic</i> and a "
                "<a href=\"page" +
                std::to_string(i) + ".html\">link</a> &amp; more text.</p>\n";
        if (i % 10 == 0)
            page +=
                "<table border=1><tr><td>a</td><td>b &lt; c</td></tr><tr><td>d</td><td>e</td></tr></table>\n";
        if (i % 7 == 0)
            page += "<ul><li>one</li><li>two <font color=red>three</font></li></ul>\n";
    }
    return page + "</body></html>\n";
}

inline CRazoruApp& BenchApp()
{
    static CRazoruApp* app = [] {
        // Freed memory stays with the process between runs, so the runs
        // after the first measure the reader and writer rather than the
        // first touch of fresh pages, which costs tens of microseconds a
        // page on some virtual machines.
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        auto* a = new CRazoruApp;
        a->m_strProgramFolder = std::string(VIVADOV_SOURCE_DIR) + "/data/";
        a->InitSettings();
        return a;
    }();
    return *app;
}

// Bytes the program holds on the heap: the general allocator's blocks in
// use and the object pool's blocks in use, not the slabs the pool keeps
// (freed elements of earlier runs stay in the pool for reuse).
inline size_t HeapBytesInUse()
{
    return mallinfo2().uordblks - ObjectPool::BytesFromAllocator() + ObjectPool::BytesInUse();
}

// The value below which share of the values lie (1.0: the largest).
inline double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}
