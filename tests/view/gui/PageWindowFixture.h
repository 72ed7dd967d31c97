// A page opened in the main window as the program opens it, its window
// small and laid out: keys reach the window as the toolkit delivers them
// (KeyPress.h) and the page is read back as written.
#pragma once

#include <string>

#include "../../shell/gui/PageFrameFixture.h"
#include "../../tools/PageRoundTrip.h"
#include "KeyPress.h"
#include "model/Element.h"
#include "view/InputView.h"

class PageWindowTest : public PageFrameTest {
protected:
    // Opens a page laid out in a small window, the caret at the start of
    // its first text.
    void OpenPage(const char* name, const std::string& html)
    {
        std::ofstream(root / name) << html;
        doc = Open(root / name);
        ASSERT_NE(doc, nullptr);
        frame = FrameOf(doc);
        window = frame->GetPageWindow();
        view = frame->GetInputView();
        window->SetSize(0, 0, 400, 200);
        frame->LayOutPage();
        ASSERT_NE(view->GetCurrentElement(), nullptr);
    }
    void OpenTwoParagraphs()
    {
        OpenPage("two.htm", "<html><body><p>First line.</p><p>Second line.</p></body></html>");
    }

    bool Press(int keyCode, int unicode = WXK_NONE, int modifiers = 0)
    {
        return PressKey(window, keyCode, unicode, modifiers);
    }
    void Type(const std::u32string& text) { TypeText(window, text); }
    // What the page's BODY holds as written, without line breaks.
    static std::string BodyOf(CPageDocument* page)
    {
        std::string written = WritePagePlain(*page->GetRazoruDoc());
        std::erase(written, '\r');
        std::erase(written, '\n');
        const size_t start = written.find("<body>");
        const size_t end = written.find("</body>");
        return start == std::string::npos || end == std::string::npos
                   ? written
                   : written.substr(start + 6, end - start - 6);
    }
    std::string Body() const { return BodyOf(doc); }

    CPageDocument* doc = nullptr;
    CBaseVariableFrame* frame = nullptr;
    CInputViewWindow* window = nullptr;
    CInputView* view = nullptr;
};
