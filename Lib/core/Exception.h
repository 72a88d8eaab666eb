// nebra::lib::core::Exception: the library's one exception type, a message
// with the source file, function and line of the throw, and its report text.
#pragma once

#include <exception>
#include <string>

namespace nebra::lib::core {

// Thrown by the library on any thread; copied as a whole.
class Exception : public std::exception {
 public:
  // What went wrong, and where: source file without extension, qualified function, line.
  Exception(std::string message, std::string file, std::string function, int line);
  Exception(const Exception& other) = default;  // the report text copied too when made
  ~Exception() override;                        // frees the texts

  // The four-line report ("Message : ", "File    : ", "Function: ", "Line    : "
  // each with its value); the text lives as long as the exception; "" when it
  // could not be made.
  const char* what() const noexcept override;

 private:
  std::string message;         // what went wrong
  std::string file;            // source path of the thrower, without extension
  std::string function;        // qualified name of the throwing function
  int line;                    // source line of the throw
  mutable std::string report;  // filled by the first what(), returned by every one
};

}  // namespace nebra::lib::core
