// Every file the program writes goes through here: a temporary file in the target's folder,
// renamed over the target, so a failure never leaves a half-written or emptied file.
#pragma once

#include <filesystem>
#include <string_view>

#include "documents/file_error.h"

namespace nanakamado {

// Writes bytes as the whole new content of target. A symbolic link is followed: the file it
// names is replaced and the link stays. A replaced file keeps its permissions. An existing file
// that the user may not write, or that is marked read-only (no write permission for anyone,
// which holds for the superuser too), is refused with EACCES before anything is written.
// Throws FileError naming target; the target is then as it was.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace nanakamado
