// The view's caret, selection and input state.
#pragma once

#include "util/Geometry.h"

class CElement;
class CTreeNode;

// The platform caret the view drives: a solid caret of a width and a
// height, at a point of the window's client area, shown or hidden. The
// window implements it; tests record the calls.
class ICaretHost {
public:
    virtual ~ICaretHost() = default;
    virtual void CreateSolidCaret(int width, int height) = 0;
    virtual void DestroyCaret() = 0;
    virtual void SetCaretPos(CPoint clientPoint) = 0;
    virtual CPoint GetCaretPos() const = 0;
    virtual void ShowCaret() = 0;
    virtual void HideCaret() = 0;
    // The width of a caret as the system draws it.
    virtual int GetCaretWidth() const { return 2; }
};

struct ViewCaretState {
    // The caret's element; the page writer marks it in the source text.
    CElement* m_pCurrentElement = nullptr;
    // The caret in page pixels; on the screen; recomputed after the
    // running paint.
    int m_caretX = 0;
    int m_caretY = 0;
    bool m_caretShown = false;
    bool m_caretResolvePending = false;
    // Making an element current also makes its format the document's.
    bool m_formatFollowsCaret = true;
    // Where a mouse selection started.
    CPoint m_selectionAnchor{-100000, -100000};
    // The running tracking mode's command, and the character being typed.
    int m_trackingCommand = 0;
    int m_typedCharacter = -1;
    // The table being edited (its outline shows even without a border).
    const CElement* m_pClickedTable = nullptr;
    // The window has the keyboard focus.
    bool m_hasFocus = false;
    // The height wanted for the caret (its line box's).
    int m_caretHeight = 0;
    // Set when the user moved the caret (keys, mouse, undo, focus); cleared
    // when a character is typed.
    bool m_caretMoved = false;
    // The selection walk's cache: the first selected element, whether the
    // cache holds an answer, and the page root and selection-change count
    // it was found at (it answers only while both are the same).
    CElement* m_pFirstSelected = nullptr;
    bool m_bFirstSelectedValid = false;
    const CTreeNode* m_pFirstSelectedRoot = nullptr;
    unsigned long m_nFirstSelectedChanges = 0;
    // The text run the current typing goes into.
    CElement* m_pTypingRun = nullptr;

    // --- Keyboard state ---
    // The key or character being handled; -1 outside a key handler.
    int m_currentKey = -1;
    // Shift and Ctrl as the window reported them with the event handled.
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    // The caret point at the first Up or Down of a run of vertical moves.
    int m_rememberedX = -1;
    int m_rememberedY = -1;
    // Set by Bigger and Smaller, cleared by movement keys, Esc, Backspace
    // and Delete; typed text formatted meanwhile takes it.
    bool m_sizeStep = false;
    // Ctrl held over a link: the link cursor shows and a click follows it.
    bool m_linkMode = false;
    CElement* m_pLinkElement = nullptr;
    // The element the status bar describes.
    CElement* m_pStatusElement = nullptr;
    // A deletion changed form fields: the Inventory panel is refreshed once
    // after the key.
    bool m_inventoryRefreshPending = false;

    // Drops the pointers that name element: it is leaving the page.
    void ForgetElement(const CElement* element)
    {
        if (m_pLinkElement == element) {
            m_pLinkElement = nullptr;
            m_linkMode = false;
        }
        if (m_pStatusElement == element)
            m_pStatusElement = nullptr;
        if (m_pCurrentElement == element)
            m_pCurrentElement = nullptr;
        if (m_pFirstSelected == element) {
            m_pFirstSelected = nullptr;
            m_bFirstSelectedValid = false;
        }
        if (m_pTypingRun == element)
            m_pTypingRun = nullptr;
        if (m_pClickedTable == element)
            m_pClickedTable = nullptr;
    }
    // Drops every element pointer: the view shows another page.
    void ForgetAllElements()
    {
        m_pCurrentElement = m_pFirstSelected = m_pTypingRun = nullptr;
        m_bFirstSelectedValid = false;
        m_pClickedTable = nullptr;
        m_pLinkElement = m_pStatusElement = nullptr;
        m_linkMode = false;
    }
    // The platform caret: its host (null without a window), the height it
    // was created with, and whether it must be created again before it
    // shows (at the start, after the focus was lost, on activation).
    ICaretHost* m_pCaretHost = nullptr;
    int m_caretCreatedHeight = 0;
    bool m_caretRecreate = true;
    // Set by an auto-repeated key-down, cleared by the next key-up.
    bool m_keyRepeating = false;
};
