// A scratch directory the file-based fuzz targets write their inputs into.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace clientlist::fuzz {

class ScratchDirectory {
  public:
    // mkdtemp replaces the six X's in place and creates the directory. If it fails, the process
    // aborts, since no target could write its inputs.
    ScratchDirectory() {
        char pattern[] = "/tmp/clientlist-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path_ = pattern;
    }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    // Truncation makes each run replace the file of the same name, so a shorter input never keeps
    // the tail of a longer earlier one.
    void Write(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

  private:
    std::string path_;
};

// Made on the first call and shared by every later run in the process.
inline ScratchDirectory& Scratch() {
    static ScratchDirectory directory;
    return directory;
}

} // namespace clientlist::fuzz
