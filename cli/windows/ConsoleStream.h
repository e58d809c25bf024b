// Standard output and error of the Windows command line: text for a console is handed over
// as UTF-16 (WriteConsoleW), so Chinese shows in cmd and PowerShell whatever the console's
// code page; output redirected to a file or pipe gets the UTF-8 bytes, as on Linux.
#pragma once

#include <streambuf>
#include <string>

namespace clientlist::windows {

class ConsoleStreamBuffer : public std::streambuf {
  public:
    explicit ConsoleStreamBuffer(unsigned long standardHandle); // STD_OUTPUT_HANDLE or STD_ERROR_HANDLE
    ~ConsoleStreamBuffer() override;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    void* handle_;
    bool console_;
    std::string pending_;
};

} // namespace clientlist::windows
