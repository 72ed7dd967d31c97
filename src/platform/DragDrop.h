// What a drag offers and what a drop brings, apart from the toolkit, and
// the process's own record of the drags it started.
#pragma once

#include <string>

// Drop effects.
enum DropEffect : int { DROP_EFFECT_NONE = 0, DROP_EFFECT_COPY = 1, DROP_EFFECT_MOVE = 2 };

// A code of the id format: 1 to 199999 a command, from this base up a
// payload registered by the drag source.
constexpr int kDragCommandLimit = 199999;
constexpr int kDragPayloadBase = 200000;

// What a drag source offers.
struct DragOffer {
    // "RUD_FORMAT": HTML text.
    bool hasHtml = false;
    std::string html;
    // "RUD_IDFORMAT": a command or payload code.
    bool hasCode = false;
    int code = 0;
    // For other programs: a selection drag also offers the HTML document
    // (text/html) and plain text.
    std::string pageHtml;
    std::string plainText;
};

// What a drop (or a drag passing over) brings.
struct DropData {
    bool hasHtml = false; // "RUD_FORMAT"
    std::string html;
    bool hasCode = false; // "RUD_IDFORMAT", the number as text
    std::string codeText;
    // The drag was started by this process.
    bool fromThisProcess = false;
};

// The payloads of drags (an image path, ";", its link), by key; a drag
// source registers one before its drag.
int RegisterDragPayload(const std::string& text);
bool FindDragPayload(int key, std::string* text);
void RemoveDragPayload(int key);

// The id-format code of the drag this process is running (0 none): a drop
// takes a code only while the drag that offered it runs here.
void BeginCodeDrag(int code);
void EndCodeDrag();
bool IsRunningCodeDrag(int code);
