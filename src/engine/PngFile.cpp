/*
 * Turns a surface into PNG bytes in a vector, then writes them to the path with plain system
 * calls. Encode hands SDL_image a stream whose write callback appends to that vector, so a failed
 * encoding leaves an existing file untouched. Once the file is open, the first error is kept and
 * decides the result after the close.
 */
#include "engine/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {
// An SDL stream that appends to a byte vector.
Sint64 SizeOf(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}
// The stream only appends, so a seek moves nothing and answers the end.
Sint64 Seek(SDL_RWops* rw, Sint64, int) { return SizeOf(rw); }
size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t Write(SDL_RWops* rw, const void* p, size_t size, size_t n) {
  auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const unsigned char*>(p);
  out->insert(out->end(), bytes, bytes + size * n);
  return n;
}
int Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool Encode(SDL_Surface* surface, std::vector<unsigned char>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->size = SizeOf;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  // The 1 makes SDL_image close the stream, which frees it through Close.
  return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}
}  // namespace

bool WritePNG(SDL_Surface* surface, const std::string& path, std::string& error) {
  std::vector<unsigned char> png;
  if (!surface || !Encode(surface, png)) {
    error = std::string("cannot encode the picture: ") + SDL_GetError();
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  int err = 0;
  while (done < png.size()) {
    const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so it counts as a full disk and ends the loop.
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  struct stat st {};
  // Asked while the descriptor is still open; a device or pipe given as the path must not be
  // unlinked.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  error = std::strerror(err);
  if (regular) ::unlink(path.c_str());
  return false;
}

}  // namespace engine
