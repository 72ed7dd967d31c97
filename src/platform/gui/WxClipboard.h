// The system clipboard through the toolkit: plain text and an HTML
// document offered together, read back by kind.
#pragma once

#include <chrono>
#include <string>

#include "platform/Clipboard.h"

class wxDataObjectComposite;

// Offer and the readers answer false unless the clipboard was opened.
class CWxClipboard : public IClipboard {
public:
    bool Open() override;
    void Close() override;
    bool Offer(const std::string& text, const std::string* html) override;
    bool HasText() override;
    bool HasHtml() override;
    bool GetText(std::string* text) override;
    // The "text/html" bytes as the offering program wrote them (UTF-8, or
    // UTF-16 with a byte-order mark).
    bool GetHtml(std::string* bytes) override;

private:
    // What the clipboard holds, asked at most every kAskInterval while it
    // is closed (the update handlers' question; a reader opens it and is
    // answered afresh): each
    // question runs the toolkit's event loop until the owner answers, and
    // the commands' update handlers ask on every idle pass, so asking
    // every time would keep the program busy while nothing happens.
    struct Kinds {
        bool text = false;
        bool html = false;
    };
    const Kinds& AskedKinds();
    static constexpr std::chrono::milliseconds kAskInterval{500};
    Kinds m_kinds;
    std::chrono::steady_clock::time_point m_asked{};
    bool m_bAsked = false;
};

// The X primary selection, written and read as the clipboard is: what is
// selected is offered there, and a middle click pastes it.
class CWxPrimarySelection : public CWxClipboard {
public:
    bool Open() override;
    void Close() override;
};
// The run's one primary selection.
IClipboard& PrimarySelection();

// Adds what other programs read of a page's content to data: the text
// (UTF-8) under the toolkit's text formats and "text/plain", and the HTML
// document, when there is one, under "text/html". A copy and a selection
// drag offer the same.
void AddTextAndHtml(wxDataObjectComposite& data, const std::string& text, const std::string* html);
