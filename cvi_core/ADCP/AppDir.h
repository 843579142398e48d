#pragma once

#include <filesystem>

namespace kelpra {

// The application folder: the folder that holds the running executable. The data files
// lie below it (cvi_core/ADCP/...), in the build tree and in the install tree alike.
// Falls back to the working folder when the executable's path cannot be read.
std::filesystem::path app_dir();

}  // namespace kelpra
