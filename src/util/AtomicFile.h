// Safe replacement of small files (settings, logs, saved pages): the new
// content goes to a temporary file in the target's folder, is flushed to
// disk and then renamed over the target, so a crash or a failed write never
// leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

// Replaces the file at `path` with `bytes`. Returns an empty error code on
// success; on failure the error (an errno value) is returned, the old file
// is left as it was and no temporary file remains. A new file gets the
// usual permissions (0666 less the umask); a replaced file keeps its mode.
// When `path` is a symbolic link, the file it points to is replaced.
[[nodiscard]] std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads the whole file at `path` into `bytes`. Returns an empty error code
// on success.
[[nodiscard]] std::error_code ReadWholeFile(const std::string& path, std::string& bytes);
