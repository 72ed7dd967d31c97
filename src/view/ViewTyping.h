// The view's typing: the character handler, a typed character put in at
// the caret (ViewTyping.cpp), Enter and the elements a character needs
// (ViewTypingEnter.cpp), leaving a list item (ViewTypingChar.cpp), insert
// and overwrite mode (ViewTypingInsertMode.cpp) and the relayout of the
// typed line alone (ViewTypingFastLine.cpp). The view owns one; callers
// reach it through CInputView::Typing().
#pragma once

#include <string>
#include <vector>

#include "util/Geometry.h"

class CDeviceContext;
class CElement;
class CInputView;

class CViewTyping {
public:
    explicit CViewTyping(CInputView& view) : m_view(view) {}
    CViewTyping(const CViewTyping&) = delete;
    CViewTyping& operator=(const CViewTyping&) = delete;

    // What InsertTypedCharacter reports to the character handler.
    struct TypingOutputs {
        int ignored = 0;
        int wholePage = 0;             // lay the whole page out again
        CElement* typedInto = nullptr; // the element typed into (or made)
        int fastRelayout = 0;          // try the fast relayout of the line
    };
    // The character handler: true when the view handled the character.
    bool OnChar(int character, int repeat, int flags);
    // Inserts one typed character (a code point) at the caret.
    void InsertTypedCharacter(int character, TypingOutputs* out);
    // Enter in a list item; 1 when it handled the character.
    int InsertListItemBreak(int character, TypingOutputs* out);
    // With rest (the text that followed the caret in element, a text run),
    // element's copy in the second half keeps its place among the inline
    // elements around it and shows rest.
    void SplitParagraphAtCaret(CElement* element, int atStart, const std::string* rest = nullptr);
    // Leaves the list item around element (deleting it), moving the caret.
    void RemoveListItem(CElement* element);
    // True when element has an enclosing element of tag and nothing after
    // element inside it is selected.
    bool IsLastSelectedIn(CElement* element, int tag);
    // The caret's column and line follow its offset on the run's current
    // line table (the offset is what edits keep right).
    static void SyncCaretColumn(CElement* run);

    // Insert (1) or overwrite (0) mode, shared by every view.
    static bool IsInsertMode();
    static void ToggleInsertMode();

    // Re-lays out and repaints only the caret's line after a typed
    // character: 0 when done, 1 when the caller must lay the page out.
    int FastRelayoutPreLine(CElement* run);
    int FastRelayoutTextLine(CElement* run, int caretOffset, int flag);
    // Repaints area of the page into canvas (area may grow).
    void RepaintLineArea(CElement* element, CDeviceContext* canvas, CRect* area,
                         std::vector<CElement*>& before, std::vector<CElement*>& after);

private:
    // Steps of InsertTypedCharacter (ViewTyping.cpp, ViewTypingEnter.cpp);
    // those answering bool answer true when the character was dealt with.
    bool TypeIntoPreformatted(int character, TypingOutputs* out);
    void StartPageWithParagraphs(TypingOutputs* out);
    bool TypeOverSelection(int character, TypingOutputs* out);
    // Makes (and links) the element a character needs when the current
    // element cannot take it; answers the element that received it.
    CElement* InsertTypedElement(int character, bool before, TypingOutputs* out);
    // Enter in a text run with the current format; answers the element
    // the caret went to, or null when the call is over.
    CElement* BreakTextRun(CElement* run, TypingOutputs* out);
    void TypeIntoRun(CElement* run, int character);
    // Moves the caret point on by the width of text in element's font, as
    // the element's alignment moves it.
    void AdvanceCaretPoint(CElement* element, const std::string& text);
    // Deletes an LI, and its list when nothing else is left in it.
    void DeleteListItem(CElement* item);

    CInputView& m_view;
};
