#include "platform/file_read.h"

#include <cstdio>

namespace plat {

std::optional<std::string> ReadFileUpTo(const std::string& path, size_t cap) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  size_t n;
  while (bytes.size() <= cap && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    bytes.append(chunk, n);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace plat
