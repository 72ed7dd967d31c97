// The Preview bar's content: one button per program of section "Preview
// Bar" of the program list (20 at most, after the bar's own Preview
// button), and the start of a program with the page to show.
#pragma once

#include <string>
#include <vector>

#include "util/CommandIds.h"

class CInputView;
class CRazoruApp;
class CRazoruDoc;

constexpr int kMaxPreviewPrograms = 20;

struct PreviewBarButton {
    int command = 0;
    std::string program;  // the program file's path
    std::string toolTip;
};

// A program button's tooltip: the caption, or when it is empty the
// program's file name without its folder and without the part from its
// last ".".
std::string PreviewButtonToolTip(const std::string& caption, const std::string& program);

// Reads the Preview bar's programs from the program list (the default list
// is written first when the file or its section is missing) into the
// application's program list and count, and gives their buttons in order.
std::vector<PreviewBarButton> LoadPreviewBar(CRazoruApp& app);

// The page a preview program shows for a page: the file its view's preview
// browser shows, else a preview copy of the page, else its path.
std::string PreviewPageOf(CRazoruDoc& doc, const CInputView* view);

// Starts the program of a Preview bar button with the page as its one
// argument. False (nothing started) for a command without a program, a
// program file that does not exist, no page, or no launcher.
bool RunPreviewProgram(const CRazoruApp& app, int command, const std::string& page);
