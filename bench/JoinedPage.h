// A page joined from the bodies of the documentation pages installed on the
// system (those the corpus check and the round-trip script read, with the
// web server's manual): real pages' markup at any size, for the window
// benchmarks.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Folders of installed documentation whose HTML pages make the joined page.
inline const char* const kDocRoots[] = {"/usr/share/doc/libxml2-doc",  "/usr/share/doc/bash-doc",
                                 "/usr/share/doc/docutils-doc", "/usr/share/doc/xfig/html",
                                 "/usr/share/doc/htdig-doc/html", "/usr/share/httrack/html",
                                 "/usr/share/doc/apache2-doc"};

inline std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

inline bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// Bytes that are not UTF-8 are read as Latin-1.
inline std::string AsUtf8(const std::string& text)
{
    if (IsUtf8(text))
        return text;
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// A file's bytes.
inline std::string ReadDocPage(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The bodies of the documentation pages, in the order of their paths.
inline const std::vector<std::string>& DocBodies()
{
    static const std::vector<std::string> bodies = [] {
        std::vector<std::string> found;
        for (const char* root : kDocRoots) {
            std::error_code error;
            if (!std::filesystem::is_directory(root, error))
                continue;
            std::vector<std::filesystem::path> paths;
            for (auto it = std::filesystem::recursive_directory_iterator(root, std::filesystem::directory_options::follow_directory_symlink,
                                                            error);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                if (error)
                    break;
                const std::string ext = Lower(it->path().extension().string());
                if ((ext == ".html" || ext == ".htm") && it->is_regular_file(error))
                    paths.push_back(it->path());
            }
            std::sort(paths.begin(), paths.end());
            for (const std::filesystem::path& path : paths) {
                const std::string text = AsUtf8(ReadDocPage(path));
                const std::string lower = Lower(text);
                const size_t open = lower.find("<body");
                const size_t start = open == std::string::npos ? open : lower.find('>', open);
                if (start == std::string::npos)
                    continue;
                const size_t end = std::min(lower.find("</body>", start), text.size());
                std::string body = text.substr(start + 1, end - start - 1);
                if (body.find_first_not_of(" \t\r\n") != std::string::npos)
                    found.push_back(std::move(body));
            }
        }
        return found;
    }();
    return bodies;
}

// A page of about bytes joined from the documentation pages' bodies: each
// body in turn that still fits, then the first again, until no body fits.
inline std::string MakeJoinedPage(size_t bytes)
{
    const std::vector<std::string>& bodies = DocBodies();
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html><head>"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                       "<title>Joined pages</title></head><body>\n";
    for (bool added = true; added;) {
        added = false;
        for (const std::string& body : bodies)
            if (page.size() + body.size() + 1 <= bytes) {
                page += body;
                page += '\n';
                added = true;
            }
    }
    return page + "</body></html>\n";
}
