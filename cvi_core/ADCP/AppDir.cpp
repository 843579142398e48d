/*
 * Locates the running executable's folder through Linux's /proc/self/exe link, else gives the
 * working folder.
 */
#include "ADCP/AppDir.h"

#include <system_error>

namespace kelpra {

std::filesystem::path app_dir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

}  // namespace kelpra
