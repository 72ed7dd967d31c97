// Publishing one page to an FTP site, optionally with the files it uses:
// the pictures its BODY, IMG, TABLE, TH and TD tags name and the class
// files of the program's own applet components it holds. Only files of
// the page's site are sent (the open site when it holds the page, else
// the page's folder); the rest, and the files that are not found, are
// listed for the user.
#pragma once

#include <string>
#include <vector>

class IRemoteStatus;

// One file to send: its local path and the address it goes to.
struct PageUploadFile {
    std::string local;
    std::string remote;
};

// What a page's text asks to send, in the order of the text (a file
// used twice is sent twice), and the lines to report: local files that
// do not exist and links that do not name a file of the site.
struct PageUploadPlan {
    std::vector<PageUploadFile> files;
    std::vector<std::string> missing;
};

// Scans pageText (the page localPage, going to remotePage). siteFolder
// is the folder whose files may be sent; appletFolder holds the
// components' class files.
PageUploadPlan PlanPageUpload(const std::string& pageText, const std::string& localPage,
                              const std::string& remotePage, const std::string& siteFolder,
                              const std::string& appletFolder);

// How the files travel.
struct PageUploadSettings {
    std::string tempFolder;
    std::string tempPrefix;
    IRemoteStatus* status = nullptr; // the "Remote accessing" window; none: no texts, no Cancel
    std::string agent;
    bool useProxy = false;
    std::string proxyServer;
    std::string proxyBypass;
    std::string siteFolder; // the open site; empty or not holding the page: the page's folder
    std::string appletFolder;
};

// Sends the files the page uses (before the page itself). False when the
// page cannot be read or the user cancelled a transfer. With
// reportMissing each missing file adds its line and "\r\n" to
// missingList.
bool UploadEmbeddedFiles(const std::string& localPage, const std::string& remotePage, std::string& user,
                         std::string& password, const PageUploadSettings& settings, bool reportMissing,
                         std::string& missingList);

// Sends the page (after its files, withFiles), then shows the missing
// files in the Error Report when reportMissing. True when the page was
// sent. user and password come back changed when the user typed new ones.
bool UploadPageWithFiles(const std::string& localPage, const std::string& remotePage, std::string& user,
                         std::string& password, const PageUploadSettings& settings, bool withFiles,
                         bool reportMissing);
