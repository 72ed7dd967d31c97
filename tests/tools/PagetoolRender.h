// pagetool render: a page laid out and painted into a PNG picture.
#pragma once

#include <string>

class CRazoruApp;
class CRazoruDoc;

// Sets up the application a command needs (tables, settings).
using PagetoolStartApp = void (*)(CRazoruApp& app);
// Reads the page at path into doc; reports and answers false on failure.
using PagetoolLoadPage = bool (*)(CRazoruDoc& doc, const std::string& path);

// "render IN WIDTH OUT.png": reads IN, lays it out WIDTH pixels wide and
// paints the whole page, through the painting code of the page window,
// into the PNG file OUT. Returns the program's exit code.
int RenderPage(int argc, char** argv, PagetoolStartApp startApp, PagetoolLoadPage loadPage);
