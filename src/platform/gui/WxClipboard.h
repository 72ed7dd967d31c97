// The system clipboard through the toolkit: plain text and an HTML
// document offered together, read back by kind.
#pragma once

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
};

// Adds what other programs read of a page's content to data: the text
// (UTF-8) under the toolkit's text formats and "text/plain", and the HTML
// document, when there is one, under "text/html". A copy and a selection
// drag offer the same.
void AddTextAndHtml(wxDataObjectComposite& data, const std::string& text, const std::string* html);
