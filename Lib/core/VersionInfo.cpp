// Reading a module file's version resource: fixed numbers and string values.
#include "Lib/core/VersionInfo.h"

#include <cstdio>

namespace nebra::lib::core {

namespace {
constexpr DWORD MODULE_NAME_CHARS = 4096;
constexpr size_t SUB_BLOCK_CHARS = 64;
}  // namespace

VersionInfo::VersionInfo(HMODULE module) : revision(0), build(0), minor(0), major(0) {
  InitFromModule(module);
}

VersionInfo::~VersionInfo() = default;

bool VersionInfo::InitFromModule(HMODULE module) {
  // Cleared first, so a file without a resource leaves zeros and empty strings rather than earlier
  // values.
  revision = build = minor = major = 0;
  ProductName.clear();
  CompanyName.clear();
  LegalCopyright.clear();
  char fileName[MODULE_NAME_CHARS] = {};
  // A null module gives the executable's path; a name that fills the buffer is cut, and the next
  // line terminates it.
  GetModuleFileNameA(module, fileName, MODULE_NAME_CHARS);
  fileName[MODULE_NAME_CHARS - 1] = '\0';
  return LoadFromFile(fileName);
}

bool VersionInfo::LoadFromFile(const char* fileName) {
  // 0 when the file has no version resource or cannot be read; the fields then keep their cleared
  // values.
  DWORD size = GetFileVersionInfoSizeA(fileName, nullptr);
  if (size == 0) return false;
  HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, size);
  if (block == nullptr) return false;
  GetFileVersionInfoA(fileName, 0, size, block);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  // The fixed part is used only when it is at least a full VS_FIXEDFILEINFO.
  bool found = VerQueryValueA(block, "\\", reinterpret_cast<void**>(&fixed), &fixedSize) && fixed &&
               fixedSize >= sizeof(VS_FIXEDFILEINFO);
  if (found) {
    major = HIWORD(fixed->dwFileVersionMS);
    minor = LOWORD(fixed->dwFileVersionMS);
    build = HIWORD(fixed->dwFileVersionLS);
    revision = LOWORD(fixed->dwFileVersionLS);
  }

  VersionTranslation* translations = nullptr;
  UINT translationSize = 0;
  if (VerQueryValueA(block, "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                     &translationSize) &&
      translations && translationSize >= sizeof(VersionTranslation)) {
    // Only the first translation is read, even when the table lists several.
    QueryString(block, "ProductName", translations[0], ProductName);
    QueryString(block, "CompanyName", translations[0], CompanyName);
    QueryString(block, "LegalCopyright", translations[0], LegalCopyright);
  }
  GlobalFree(block);
  return found;
}

void VersionInfo::QueryString(const void* block, const char* valueName, VersionTranslation translation,
                              std::string& target) {
  char subBlock[SUB_BLOCK_CHARS];
  // Language 0x0409 and code page 0x04b0 give \StringFileInfo\040904b0\ProductName.
  int written = std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%04x%04x\\%s",
                              translation.language, translation.codePage, valueName);
  if (written < 0 || static_cast<size_t>(written) >= sizeof subBlock) return;
  char* value = nullptr;
  UINT valueChars = 0;
  // The value points into the block, so it is copied into target here, before LoadFromFile frees
  // the block.
  if (VerQueryValueA(block, subBlock, reinterpret_cast<void**>(&value), &valueChars) && value)
    target = value;
}

uint16_t VersionInfo::GetBuild() const { return build; }

}  // namespace nebra::lib::core
