#include "engine/DataDir.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string Octal(mode_t mode) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
  return buf;
}

// A directory that already exists belongs to whoever made it: its mode is
// theirs to choose (a 1777 scratch folder must stay usable by everyone).
bool CheckExisting(const fs::path& dir, const struct stat& st) {
  if (!S_ISDIR(st.st_mode)) {
    Log::Error("data directory " + dir.string() + " is not a directory");
    return false;
  }
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    Log::Warning("data directory " + dir.string() + " is writable by others (mode " + Octal(st.st_mode) +
                 "); the saved values in it are not private");
  return true;
}
}  // namespace

bool PrepareDataDir(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) return CheckExisting(dir, st);
  std::error_code ec;
  if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
  if (::mkdir(dir.c_str(), 0700) != 0) {
    const int err = errno;
    // Made meanwhile by someone else: theirs, as above.
    if (err == EEXIST && ::stat(dir.c_str(), &st) == 0) return CheckExisting(dir, st);
    Log::Error("cannot create data directory " + dir.string() + ": " + std::strerror(err));
    return false;
  }
  // Ours: exactly 0700 whatever the umask took away. Opened without
  // following a link, so a swap after mkdir cannot redirect the chmod.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    ::fchmod(fd, 0700);
    ::close(fd);
  }
  return true;
}

}  // namespace engine
