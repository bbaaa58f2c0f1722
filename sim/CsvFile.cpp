// SPDX-License-Identifier: MIT
#include "CsvFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace galop::sim {

namespace fs = std::filesystem;

namespace {

// Beside the target, so the rename stays on one file system.
fs::path TemporaryFor(const fs::path& target) {
  fs::path temporary = target;
  temporary.replace_filename("." + target.filename().string() + ".tmp-" +
                             std::to_string(static_cast<long>(getpid())));
  return temporary;
}

std::string Reason(const std::string& path, const std::string& why) {
  return "cannot write CSV file '" + path + "': " + why;
}

std::string Write(const std::string& path, const std::string& contents, bool keep) {
  const fs::path target(path);
  std::error_code error;
  if (target.filename().empty() || fs::is_directory(target, error))
    return Reason(path, "it is a directory");
  const fs::path temporary = TemporaryFor(target);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Reason(path, std::strerror(errno));
    out << contents;
    out.close();
    if (!out) {
      fs::remove(temporary, error);
      return Reason(path, "writing failed");
    }
  }
  if (!keep) {
    fs::remove(temporary, error);
    return {};
  }
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return Reason(path, error.message());
  }
  return {};
}

}  // namespace

std::string CheckWritable(const std::string& path) {
  return Write(path, {}, false);
}

std::string WriteWhole(const std::string& path, const std::string& contents) {
  return Write(path, contents, true);
}

}  // namespace galop::sim
