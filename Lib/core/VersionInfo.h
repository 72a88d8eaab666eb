// nebra::lib::core::VersionInfo: the four version numbers and three
// descriptive strings of a module file's version resource.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace nebra::lib::core {

// Language and code page of one entry of a version resource's translation table.
struct VersionTranslation {
  uint16_t language;  // language id, first word of the entry
  uint16_t codePage;  // code page, second word of the entry
};

// Read on the calling thread from the file; every number 0 and every string
// empty where the file has no version resource.
class VersionInfo {
 public:
  // InitFromModule at once. A null handle names the executable of the running process.
  explicit VersionInfo(HMODULE module);
  virtual ~VersionInfo();  // nothing to release beyond the strings

  // Everything cleared, then LoadFromFile of the module's file; its answer.
  bool InitFromModule(HMODULE module);
  // The numbers and the first translation's strings of the file's version
  // resource; false, with the fields as they were, when the file has no
  // resource or no fixed part (the strings may then still be read).
  bool LoadFromFile(const char* fileName);
  // The value of the string valueName of a loaded resource block in the
  // translation into target; target untouched when absent or the path does not fit.
  static void QueryString(const void* block, const char* valueName, VersionTranslation translation,
                          std::string& target);
  uint16_t GetBuild() const;  // the build number: the file version's third number

  uint16_t revision;           // low word of the file version's least significant double word
  uint16_t build;              // high word of the least significant double word
  uint16_t minor;              // low word of the most significant double word
  uint16_t major;              // high word of the most significant double word
  std::string ProductName;     // "ProductName" of the first translation; empty when absent
  std::string CompanyName;     // "CompanyName" of the first translation; empty when absent
  std::string LegalCopyright;  // "LegalCopyright" of the first translation; empty when absent
};

}  // namespace nebra::lib::core
