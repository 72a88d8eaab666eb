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

class VersionInfo {
 public:
  // A null handle names the executable of the running process.
  explicit VersionInfo(HMODULE module);
  virtual ~VersionInfo();

  bool InitFromModule(HMODULE module);
  bool LoadFromFile(const char* fileName);
  static void QueryString(const void* block, const char* valueName, VersionTranslation translation,
                          std::string& target);
  uint16_t GetBuild() const;

  uint16_t revision;           // low word of the file version's least significant double word
  uint16_t build;              // high word of the least significant double word
  uint16_t minor;              // low word of the most significant double word
  uint16_t major;              // high word of the most significant double word
  std::string ProductName;     // "ProductName" of the first translation; empty when absent
  std::string CompanyName;     // "CompanyName" of the first translation; empty when absent
  std::string LegalCopyright;  // "LegalCopyright" of the first translation; empty when absent
};

}  // namespace nebra::lib::core
