// Every file the program writes goes through here: a temporary file in the target's folder,
// renamed over the target, so a failure never leaves a half-written or emptied file.
#pragma once

#include <filesystem>
#include <string_view>

#include "documents/file_error.h"

namespace nanakamado {

// Throws FileError; the target is then as it was.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace nanakamado
