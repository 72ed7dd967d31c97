// The program's own applet components. Each is named by a string-table
// entry "ClassFile.class|Name": the class file the applet's CODE names, a
// bar, and the NAME its insert dialog gives the applet. Two of them take
// parameters that name picture or sound files.
#pragma once

#include <string>

#include "util/StringIds.h"

// The class files every component needs beside its own, and the Word
// Wheel's second one.
inline constexpr char kComponentUtilsClass[] = "VivadovUtils.class";
inline constexpr char kWheelItemClass[] = "VivadovWheelItem.class";

// Whether className (quotes removed) is the class file of the component
// componentId, compared without regard to case; componentId 0 asks for any
// component. An entry without a bar names no class file.
bool IsComponentApplet(const std::string& className, unsigned componentId = 0);

// Whether a PARAM called paramName (quotes removed) of an applet whose
// CODE is className names a file: for the Animation component a name
// that begins with "image", for the Audio component one that begins with
// "image", "greeting" or "looping" (prefixes compared with their case).
bool IsComponentFileParam(const std::string& className, const std::string& paramName);

// The label an applet of className shows inside a component: "Clock" and
// the like; empty when className is no component's (or its text is
// missing).
std::string ComponentAppletLabel(const std::string& className);
