// A program of its own that holds a file open, as another program would:
// file_holder PATH SHARE EVENT opens PATH for reading with the share flags
// SHARE (r: read, w: write, d: delete, any of them or "-"), signals the
// named event EVENT.ready and keeps the file until EVENT.release is set.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: file_holder PATH SHARE EVENT\n");
    return 2;
  }
  const std::string share = argv[2];
  DWORD flags = 0;
  if (share.find('r') != std::string::npos) flags |= FILE_SHARE_READ;
  if (share.find('w') != std::string::npos) flags |= FILE_SHARE_WRITE;
  if (share.find('d') != std::string::npos) flags |= FILE_SHARE_DELETE;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, flags, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::string event = argv[3];
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (event + ".ready").c_str());
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, (event + ".release").c_str());
  SetEvent(ready);
  WaitForSingleObject(release, 60000);
  CloseHandle(file);
  CloseHandle(release);
  CloseHandle(ready);
  return 0;
}
