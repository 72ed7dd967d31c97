// The picture cache: every opener of one file path gets the same picture,
// counted by references, and the picture is closed when its last user gives
// it back. Pictures are made by a picture opener (the GUI's picture library;
// tests bring their own), so the cache itself needs no window.
#pragma once

#include "util/Geometry.h"

#include <list>
#include <memory>
#include <string>

class CPicture;
class CPictureSource;
struct OverlayText;

// Makes pictures from files, and new pictures from others. Closing a
// picture is destroying it.
class IPictureOpener {
public:
    virtual ~IPictureOpener() = default;
    // A new picture read from path, or null when the file is no picture
    // the opener reads. mode is 0 or 1 (see ResolvePictureMode); options is
    // handed on as given ("-fast" from the preview code, else null).
    virtual std::unique_ptr<CPicture> OpenPicture(const std::string& path, int mode,
                                                  const char* options) = 0;
    // Bits per pixel of the screen.
    virtual int GetScreenDepth() const { return 24; }
    // A new picture of width by height: source drawn over the whole area
    // with the overlay's text on it, named name, or the PNG form of the
    // name when the library cannot write that format; it takes the
    // source's transparency. Null when no picture could be made.
    virtual std::unique_ptr<CPicture> RenderTextOnPicture(const CPicture& source, int width, int height,
                                                          const OverlayText& overlay, const std::string& name);
    // A copy of picture with pixels of its own; null when none was made.
    virtual std::unique_ptr<CPicture> CopyPicture(const CPicture& picture);
    // A new picture of the pixels, named name and held in memory until it
    // is saved; null when the name's format cannot be written.
    virtual std::unique_ptr<CPicture> MakePicture(const CPictureSource& pixels, const std::string& name);
};

// The path of a picture converted from path: its file name with the
// extension replaced by extension, in the run's temporary folder (no folder
// when tempFolder is empty).
std::string MakeTempPicturePath(const std::string& path, const std::string& extension,
                                const std::string& tempFolder);

// The size a metafile of width by height is drawn at when the cache turns
// it into a picture: fitted into 250 by 250 keeping its shape (250 by 250
// when a side is below 1; never below 1 pixel a side).
CSize FitMetafileSize(int width, int height);

// The library mode of a request: 0 and 1 stay as they are; any other value
// becomes 1 on a screen of at most 8 bits per pixel, else 0.
int ResolvePictureMode(int mode, int screenDepth);

// One picture of the cache with the path it was opened from (exactly as the
// first opener wrote it) and its number of users.
class PictureCacheEntry {
public:
    PictureCacheEntry(std::string path, std::unique_ptr<CPicture> picture);
    ~PictureCacheEntry();
    PictureCacheEntry(const PictureCacheEntry&) = delete;
    PictureCacheEntry& operator=(const PictureCacheEntry&) = delete;

    void AddRef() { ++m_refCount; }
    // Drops one reference; returns the references left. The cache removes
    // and closes an entry that has none left.
    int Release() { return m_refCount > 0 ? --m_refCount : 0; }
    // Closes the picture, empties the path and sets the count to 0.
    void Close();

    CPicture* GetPicture() const { return m_picture.get(); }
    const std::string& GetPath() const { return m_path; }
    int GetRefCount() const { return m_refCount; }

private:
    std::unique_ptr<CPicture> m_picture;
    std::string m_path;
    int m_refCount = 1;
};

// The cache of the application object. Interface thread only: it has no
// lock.
class CPictureCache {
public:
    explicit CPictureCache(std::unique_ptr<IPictureOpener> opener);
    // Closes every picture still held.
    ~CPictureCache();
    CPictureCache(const CPictureCache&) = delete;
    CPictureCache& operator=(const CPictureCache&) = delete;

    // The picture of path with one more reference, or null: for an empty
    // path, a path that names no file, or a file the opener cannot read.
    // Paths are compared exactly (case matters). A placeable metafile,
    // which the opener does not read, becomes a picture of it drawn on
    // white (FitMetafileSize), named MakeTempPicturePath(path, "jpg") in
    // the run's temporary folder and marked converted.
    CPicture* OpenPicture(const std::string& path, int mode = -1, const char* options = nullptr);
    // Gives one reference back; the picture is closed after its last
    // release. A picture the cache does not hold is the caller's own copy
    // and is closed at once. Null is ignored.
    void ReleasePicture(CPicture* picture);

    // The entry that holds picture, or null.
    const PictureCacheEntry* FindEntry(const CPicture* picture) const;
    // The entry of path (exact comparison), or null.
    const PictureCacheEntry* FindEntry(const std::string& path) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The opener that makes the cache's pictures (null when none was given).
    IPictureOpener* GetOpener() const { return m_opener.get(); }

private:
    // Unlinks and closes an entry; returns the number of entries left (0
    // also when the entry was not found).
    int RemovePictureCacheEntry(const PictureCacheEntry* entry);
    // A picture of the metafile at path, or null.
    std::unique_ptr<CPicture> OpenMetafilePicture(const std::string& path);

    std::unique_ptr<IPictureOpener> m_opener;
    std::list<std::unique_ptr<PictureCacheEntry>> m_entries; // oldest first
};
