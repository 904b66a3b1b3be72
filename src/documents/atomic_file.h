// Every file the program writes goes through here: a temporary file in the target's folder,
// renamed over the target, so a failure never leaves a half-written or emptied file.
#pragma once

#include <filesystem>
#include <string_view>

#include "documents/file_error.h"

namespace nanakamado {

struct AtomicWriteOptions {
    // True: a symbolic link at the target is followed, and the file it names is replaced while the
    // link stays (the settings file). False: a link there is itself replaced by the new file and
    // what it points at is never touched (a launcher, a file that is the program's own).
    bool followLinks = true;
    // A new file may be run: its mode is 0777 less the umask, not 0666.
    bool executable = false;
};

// Writes bytes as the whole new content of target. A replaced file keeps its owner and
// permissions. Only a regular file is ever replaced: a folder is refused with EISDIR, and a
// named pipe, a device or a socket with a reason of its own, before anything is written; so is an
// existing file that the user may not write, or that is marked read-only (no write permission for
// anyone, which holds for the superuser too), with EACCES. The new content is written to a file
// without a name where the system has them, named only once complete, so that nothing is left
// behind when the write fails or the process is killed. Throws FileError naming target; the
// target is then as it was.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const AtomicWriteOptions& options = {});

// A write past the file-size limit (ulimit -f) ends the process with SIGXFSZ unless the signal is
// ignored; ignored, the write fails with EFBIG and is reported like any other failed write.
// Called once at start by the window and the command-line tool.
void IgnoreFileSizeSignal();

}  // namespace nanakamado
