// What ImageMagick's identify says of a picture file, as an outside check
// on the files the imaging helpers write.
#pragma once

#include <cstdio>
#include <string>

// identify -format FORMAT PATH; its output (errors included).
inline std::string Identify(const std::string& format, const std::string& path)
{
    const std::string command = "identify -format '" + format + "' '" + path + "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// The line of identify -verbose PATH that starts with label (without
// leading blanks), e.g. "Colormap entries: 3"; empty when there is none.
inline std::string IdentifyVerboseLine(const std::string& path, const std::string& label)
{
    const std::string command = "identify -verbose '" + path + "' 2>&1";
    std::string found;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::string line = buffer;
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of("\r\n") + 1);
            if (found.empty() && line.rfind(label, 0) == 0)
                found = line;
        }
        ::pclose(pipe);
    }
    return found;
}
