// What the Applet Wizard builds and shows, without its pages: the APPLET
// described on the create page, its placing at the caret as one undo
// step, the seven sample applets with their pages in the data folder's
// "Applet" folder and their component commands, and the numbers' arrows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/ComponentDlg.h"

class CAppletElement;
class CCommandTarget;
class CRazoruDoc;
struct ParsedAttribute;

// The create page's values.
struct AppletSpec {
    std::string code;
    std::string codeBase;
    std::string archive;
    std::string name;
    int height = 200;
    int width = 200;
    int hspace = 0;
    int vspace = 0;
    std::string alt;
    int align = 0; // index of the "&Align:" list: None, Top, Middle, Bottom, Left, Right
};

// The APPLET's attributes in order, each only when given: ALIGN, CODE,
// CODEBASE, ARCHIVE, NAME, HEIGHT, WIDTH, HSPACE, VSPACE, ALT. Texts are
// quoted as typed text (QuoteUserText), numbers above 0 in quotes.
std::vector<ParsedAttribute> AppletAttributeRows(const AppletSpec& spec);
// A new APPLET of doc with those attributes, in no tree; null when none
// could be made.
std::unique_ptr<CAppletElement> MakeWizardApplet(CRazoruDoc* doc, const AppletSpec& spec);

// Places applet at the caret as one undo step and marks the page
// modified: inside a component marker that names no component kind
// (component true), or bare.
void InsertWizardApplet(CCommandTarget& target, BuiltComponent applet, bool component);

// The numbers' arrows: up adds one (to 10000); down takes one off while
// the number is above 1.
int AppletArrowUp(int value);
int AppletArrowDown(int value);

// A path chosen by a browse button as the page links it: relative to the
// folder of the page's file (as it stands for a page never saved).
std::string PathForPage(const CRazoruDoc* doc, const std::string& path);

// One sample: its radio button's label, its page in the Applet folder and
// the component command whose dialog configures it.
struct AppletSample {
    const char* label;
    const char* page;
    int command;
};
// The seven, in the order of their radio buttons (Clock first).
const std::vector<AppletSample>& AppletSamples();
// The sample page's path (the Applet folder, "/", the page) and file URL;
// empty for an index out of range or without an Applet folder.
std::string AppletSamplePath(int index);
std::string AppletSampleUrl(int index);
