// The library's exception and the report text that its catchers show.
#include "Lib/core/Exception.h"

#include <sstream>
#include <utility>

namespace nebra::lib::core {

Exception::Exception(std::string message, std::string file, std::string function, int line)
    : message(std::move(message)), file(std::move(file)), function(std::move(function)), line(line) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
  // Built once, on the first call; later calls, and copies made afterwards, return the stored
  // text.
  if (report.empty()) {
    try {
      std::ostringstream text;
      text << "Message : " << message << '\n';
      text << "File    : " << file << '\n';
      text << "Function: " << function << '\n';
      text << "Line    : " << line << '\n';
      report = text.str();
    } catch (...) {
      return "";
    }
  }
  return report.c_str();
}

}  // namespace nebra::lib::core
