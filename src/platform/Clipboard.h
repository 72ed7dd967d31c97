// The system clipboard as the editor uses it: plain text and an HTML
// document offered together, and read back by kind.
#pragma once

#include <string>

#include "util/ServiceSlot.h"

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Opens the clipboard for one copy or paste; false when it cannot be
    // opened (nothing else may be called then).
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Replaces what the clipboard holds with text (UTF-8) and, when html is
    // not null, an HTML document (UTF-8); false when it was refused.
    virtual bool Offer(const std::string& text, const std::string* html) = 0;
    virtual bool HasText() = 0;
    virtual bool HasHtml() = 0;
    // The plain text as UTF-8.
    virtual bool GetText(std::string* text) = 0;
    // The HTML flavour's bytes as another program offered them (UTF-8, or
    // UTF-16 with a byte-order mark).
    virtual bool GetHtml(std::string* bytes) = 0;
};

// A clipboard in memory: the tests' clipboard, and the one in use until the
// application sets the system's.
class CMemoryClipboard : public IClipboard {
public:
    bool Open() override;
    void Close() override;
    bool Offer(const std::string& text, const std::string* html) override;
    bool HasText() override { return m_bHasText; }
    bool HasHtml() override { return m_bHasHtml; }
    bool GetText(std::string* text) override;
    bool GetHtml(std::string* bytes) override;

    std::string m_text;
    std::string m_html;
    bool m_bHasText = false;
    bool m_bHasHtml = false;
    // Set by a test: Open fails, as when another program holds the clipboard.
    bool m_bOpenFails = false;
    bool m_bOpen = false;
    int m_nOffers = 0;
};

// The clipboard in use. Until one is set, a process-wide CMemoryClipboard.
IClipboard& GetClipboard();
// Makes `clipboard` current (null restores the default); returns the
// previous one. The caller keeps ownership.
IClipboard* SetClipboard(IClipboard* clipboard);

// Makes a clipboard current for the lifetime of this object.
using CClipboardScope = ServiceScope<IClipboard, SetClipboard>;
