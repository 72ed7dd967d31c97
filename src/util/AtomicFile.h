// Safe replacement of small files (settings, logs, saved pages): the new
// content goes to a temporary file in the target's folder, is flushed to
// disk and then renamed over the target, so a crash or a failed write never
// leaves a half-written file behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

// The write(2) a file's bytes go through: the same arguments and result.
// Empty means write(2) itself; tests put a failing one in its place to
// stand for a full disk.
using FileWriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Replaces the file at `path` with `bytes`. Returns an empty error code on
// success; on failure the error (an errno value) is returned, the old file
// is left as it was and no temporary file remains. A new file gets the
// usual permissions (0666 less the umask); a replaced file keeps its mode.
// When `path` is a symbolic link, the file it points to is replaced. The
// temporary file is ".<name>.tmp-" and eight letters or digits, locked
// while it is written, so that a writer killed half-way is told from a
// live one (RemoveStaleTemporaryFiles).
[[nodiscard]] std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes,
                                                  const FileWriteFunction& write = {});

// Removes the temporary files that WriteFileAtomically left beside `path`
// when its process was killed mid-write: files of that name that no live
// writer holds locked. Other files are never touched.
void RemoveStaleTemporaryFiles(const std::string& path);

// True for a name WriteFileAtomically or CAtomicFileWriter gives its
// temporary files: "." + a name + ".tmp-" + eight letters or digits.
bool IsAtomicTemporaryName(const std::string& name);

// Reads the whole file at `path` into `bytes`. Returns an empty error code
// on success; on failure (EISDIR for a folder) `bytes` is empty.
[[nodiscard]] std::error_code ReadWholeFile(const std::string& path, std::string& bytes);

// The error ReadRegularFile answers for a path that names something else
// than a regular file (a pipe, a device, a socket); its message says so.
std::error_code NotRegularFileError();

// Reads the regular file at `path` into `bytes`, refusing anything else
// unread and without waiting on it: a folder (EISDIR), a pipe or a device
// (NotRegularFileError: a pipe with no writer would hold the reader for
// ever, a device such as /dev/zero never ends), and a file above maxBytes
// (EFBIG). A symbolic link is followed. On failure `bytes` is empty.
[[nodiscard]] std::error_code ReadRegularFile(const std::string& path, std::string& bytes,
                                              size_t maxBytes = static_cast<size_t>(-1));

// A file written in pieces that replaces `path` only when Commit succeeds:
// the pieces go to a temporary file beside it (named and locked as
// WriteFileAtomically's); destroying the writer without Commit removes the
// temporary file and leaves the old file as it was.
class CAtomicFileWriter {
public:
    explicit CAtomicFileWriter(const std::string& path);
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // The error of the temporary file's creation, else of the first
    // failed Write; empty while all is well.
    const std::error_code& Error() const { return m_error; }
    bool Write(const void* data, size_t size);
    // Empties the temporary file to start again.
    bool Restart();
    // Flushes and renames the temporary file over the target.
    [[nodiscard]] std::error_code Commit();

private:
    std::string m_target;
    std::string m_tempPath;
    int m_fd = -1;
    std::error_code m_error;
};
