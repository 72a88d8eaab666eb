// Every stored file of the data folder written while one step of its write
// fails (open, write, flush, close, copy, move, delete, a disk full after a
// number of bytes, a read-only file): the files as they were, nothing left
// behind, and the next write works.
#include <windows.h>

#include <gtest/gtest.h>

#include <io.h>

#include <cstdio>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/database_builder.h"
#include "database/tests/library_fixture.h"
#include "database/user_file.h"
#include "engine/plan_file.h"
#include "engine/plan_file_store.h"
#include "shell/settings.h"
#include "shell/stored_file_steps.h"
#include "shell/text_screen.h"
#include "testing/files.h"

namespace {

// The step that fails in the first write of a case.
enum class Fail {
  NONE,
  OPEN,        // a new file cannot be made
  WRITE,       // the stream refuses its bytes
  FLUSH,       // the flush reports a failure
  CLOSE,       // the close reports a failure
  CLOSE_CUTS,  // the close cuts the file and reports nothing, as the runtime's does on a full disk
  FULL,        // the disk is full after a number of bytes
  WRITE_KEY,   // a private-profile key is not written
  COPY,        // the copy of the file fails
  MOVE,        // the copy cannot replace the file
  REMOVE,      // no file can be deleted
};

struct Injection {
  Fail fail = Fail::NONE;
  long long freeBytes = 0;       // FULL: the bytes the disk still takes
  std::map<FILE*, long long> accounted;   // FULL: streams whose bytes were counted
  std::map<FILE*, std::string> paths;     // the open streams' files
};
Injection injection;

bool CutFile(const char* path, long long bytes) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = file != INVALID_HANDLE_VALUE;
  if (ok) {
    LARGE_INTEGER at;
    at.QuadPart = bytes;
    ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
  }
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(path, attributes);
  return ok;
}

// The stream's bytes on a disk with freeBytes left: false when they did not fit
// (the file then holds what fitted).
bool TakeBytes(FILE* f) {
  if (injection.accounted.count(f)) return injection.accounted[f] >= 0;
  SYSTEM_STORED_FILE_STEPS.flush(f);
  const long long bytes = _ftelli64(f);
  const bool fits = bytes <= injection.freeBytes;
  if (!fits) _chsize_s(_fileno(f), injection.freeBytes);
  injection.freeBytes = fits ? injection.freeBytes - bytes : 0;
  injection.accounted[f] = fits ? bytes : -1;
  return fits;
}

FILE* TestOpen(const char* path, const char* mode) {
  if (injection.fail == Fail::OPEN) return nullptr;
  FILE* f = nullptr;
  if (injection.fail == Fail::WRITE) {
    FILE* made = SYSTEM_STORED_FILE_STEPS.open(path, mode);
    if (made) SYSTEM_STORED_FILE_STEPS.close(made);
    f = SYSTEM_STORED_FILE_STEPS.open(path, "rb");   // every write into it fails
  } else {
    f = SYSTEM_STORED_FILE_STEPS.open(path, mode);
  }
  if (f) injection.paths[f] = path;
  return f;
}

int TestFlush(FILE* f) {
  if (injection.fail == Fail::FLUSH) return EOF;
  if (injection.fail == Fail::FULL) return TakeBytes(f) ? 0 : EOF;
  return SYSTEM_STORED_FILE_STEPS.flush(f);
}

int TestClose(FILE* f) {
  const std::string path = injection.paths[f];
  injection.paths.erase(f);
  if (injection.fail == Fail::FULL) {
    TakeBytes(f);
    injection.accounted.erase(f);
    SYSTEM_STORED_FILE_STEPS.close(f);
    return 0;
  }
  if (injection.fail == Fail::CLOSE_CUTS) {
    SYSTEM_STORED_FILE_STEPS.flush(f);
    const long long bytes = _ftelli64(f);
    SYSTEM_STORED_FILE_STEPS.close(f);
    CutFile(path.c_str(), bytes > 0 ? bytes - 1 : 0);
    return 0;
  }
  const int closed = SYSTEM_STORED_FILE_STEPS.close(f);
  return injection.fail == Fail::CLOSE ? EOF : closed;
}

// As the profile call does on a full disk: the file cut, the write reported done.
bool TestWriteKey(const char* path, const char* section, const char* key, const char* value) {
  if (injection.fail == Fail::WRITE_KEY) return false;
  const bool written = SYSTEM_STORED_FILE_STEPS.writeKey(path, section, key, value);
  if (injection.fail == Fail::FULL && StoredFileBytes(path) > injection.freeBytes) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    CutFile(path, injection.freeBytes);
  }
  return written;
}

// As CopyFileA does on a full disk: a partial copy, with the file's attributes.
bool TestCopy(const char* from, const char* to) {
  if (injection.fail == Fail::COPY) return false;
  const bool copied = SYSTEM_STORED_FILE_STEPS.copy(from, to);
  if (injection.fail == Fail::FULL && copied && StoredFileBytes(to) > injection.freeBytes) {
    CutFile(to, injection.freeBytes);
    return false;
  }
  return copied;
}

bool TestMove(const char* from, const char* to) {
  return injection.fail != Fail::MOVE && SYSTEM_STORED_FILE_STEPS.move(from, to);
}

bool TestRemove(const char* path) {
  return injection.fail != Fail::REMOVE && SYSTEM_STORED_FILE_STEPS.remove(path);
}

const StoredFileSteps TEST_STEPS = {TestOpen, TestFlush, TestClose, TestWriteKey, TestCopy, TestMove, TestRemove};

void WriteAll(const std::string& path, const std::string& text) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  test_files::WriteWholeFile(path, text);
}

enum class Stored { DATABASE, PLANS, USERS, SETTINGS };

// Every stored file of the folder, each with the content it starts from: the
// profile files hold many sections, so a copy cut anywhere loses some.
std::map<std::string, std::string> StartingFiles() {
  std::map<std::string, std::string> files;
  for (const char* f : DATABASE_FILES) files[f] = OldDatabaseBytes(f, true);
  std::string plans;
  for (int plan = 0; plan < 26; ++plan) {
    plans += "[FPL." + std::to_string(plan) + "]\r\nPointsCount=2\r\n";
    plans += "Point.0=TYPE=[4] ICAO_ID=[P" + std::to_string(plan) + "A]\r\n";
    plans += "Point.1=TYPE=[4] ICAO_ID=[P" + std::to_string(plan) + "B]\r\n\r\n";
  }
  files["fpls.dat"] = plans;
  std::string users = "[User Points]\r\n";
  for (int slot = 0; slot < 40; ++slot)
    users += "Point." + std::to_string(slot) + "=Lat=[47.000000] Lon=[-122.000000] ICAO_ID=[U" +
             std::to_string(slot) + "] USRTYPE=[4]\r\n";
  files["users.dat"] = users;
  files["zeltar.cnf"] = "[ZELTAR]\r\nFONT=0\r\nTB=723723\r\nRUNWAYS=1\r\n\r\n[INTERFACE]\r\n"
                        "KOHLSMAN=1\r\nOBSOUT=0\r\nAPHDG=1\r\n\r\n[ZELTA]\r\nCDPATH=" +
                        FixtureRoot() + "DISC\\\r\n";
  return files;
}

std::string StoredFileOf(Stored kind) {
  switch (kind) {
    case Stored::PLANS: return "fpls.dat";
    case Stored::USERS: return "users.dat";
    case Stored::SETTINGS: return "zeltar.cnf";
    default: return "";
  }
}

// FULL: the disk takes freeBytes more, counted from nothing or from the whole
// write (the new database set, or the copy of the profile file).
enum FreeFrom { FROM_NOTHING, FROM_WHOLE };

struct Case {
  Stored stored;
  Fail fail;
  FreeFrom from;
  long long freeBytes;
  bool readOnly;   // the stored file is read-only for the first write
  bool written;    // the first write succeeds
};

const Case CASES[] = {
    // the database update
    {Stored::DATABASE, Fail::NONE, FROM_NOTHING, 0, false, true},
    {Stored::DATABASE, Fail::OPEN, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::WRITE, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::FLUSH, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::CLOSE, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::CLOSE_CUTS, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::FULL, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::FULL, FROM_NOTHING, 100, false, false},
    {Stored::DATABASE, Fail::FULL, FROM_WHOLE, -1, false, false},
    {Stored::DATABASE, Fail::FULL, FROM_WHOLE, 0, false, true},
    {Stored::DATABASE, Fail::MOVE, FROM_NOTHING, 0, false, false},
    {Stored::DATABASE, Fail::REMOVE, FROM_NOTHING, 0, false, true},   // the old set stays aside until the next build
    {Stored::DATABASE, Fail::NONE, FROM_NOTHING, 0, true, false},
    // the profile files, each step
    {Stored::PLANS, Fail::NONE, FROM_NOTHING, 0, false, true},
    {Stored::PLANS, Fail::COPY, FROM_NOTHING, 0, false, false},
    {Stored::PLANS, Fail::WRITE_KEY, FROM_NOTHING, 0, false, false},
    {Stored::PLANS, Fail::FULL, FROM_NOTHING, 0, false, false},
    {Stored::PLANS, Fail::FULL, FROM_WHOLE, -100, false, false},
    {Stored::PLANS, Fail::FULL, FROM_WHOLE, 4, false, false},
    {Stored::PLANS, Fail::MOVE, FROM_NOTHING, 0, false, false},
    {Stored::PLANS, Fail::REMOVE, FROM_NOTHING, 0, false, true},
    {Stored::PLANS, Fail::NONE, FROM_NOTHING, 0, true, false},
    {Stored::PLANS, Fail::MOVE, FROM_NOTHING, 0, true, false},
    {Stored::USERS, Fail::NONE, FROM_NOTHING, 0, false, true},
    {Stored::USERS, Fail::COPY, FROM_NOTHING, 0, false, false},
    {Stored::USERS, Fail::WRITE_KEY, FROM_NOTHING, 0, false, false},
    {Stored::USERS, Fail::FULL, FROM_WHOLE, -1, false, false},
    {Stored::USERS, Fail::FULL, FROM_WHOLE, 10, false, false},
    {Stored::USERS, Fail::MOVE, FROM_NOTHING, 0, false, false},
    {Stored::USERS, Fail::REMOVE, FROM_NOTHING, 0, false, true},
    {Stored::USERS, Fail::NONE, FROM_NOTHING, 0, true, false},
    {Stored::USERS, Fail::MOVE, FROM_NOTHING, 0, true, false},
    {Stored::SETTINGS, Fail::NONE, FROM_NOTHING, 0, false, true},
    {Stored::SETTINGS, Fail::COPY, FROM_NOTHING, 0, false, false},
    {Stored::SETTINGS, Fail::WRITE_KEY, FROM_NOTHING, 0, false, false},
    {Stored::SETTINGS, Fail::FULL, FROM_NOTHING, 50, false, false},
    {Stored::SETTINGS, Fail::FULL, FROM_WHOLE, 0, false, false},
    {Stored::SETTINGS, Fail::MOVE, FROM_NOTHING, 0, false, false},
    {Stored::SETTINGS, Fail::REMOVE, FROM_NOTHING, 0, false, true},
    {Stored::SETTINGS, Fail::NONE, FROM_NOTHING, 0, true, false},
    {Stored::SETTINGS, Fail::MOVE, FROM_NOTHING, 0, true, false},
};

class StoredWrites : public ::testing::Test {
 protected:
  std::string root = FixtureRoot();
  std::string data = root + "ZELTAR\\";
  std::map<std::string, std::string> starting;

  void SetUp() override {
    TextScreen::CreateDisplayLock();
    SetSimFolderOverride(root.c_str());
    CreateDirectoryA(data.c_str(), nullptr);
    SetDataFolder((root + "ZELTAR").c_str());
    ASSERT_TRUE(SetUserFileFolder(data.c_str()));
  }
  void TearDown() override {
    storedFileSteps = SYSTEM_STORED_FILE_STEPS;
    for (const auto& file : starting) SetFileAttributesA((data + file.first).c_str(), FILE_ATTRIBUTE_NORMAL);
    SetDataFolder(nullptr);
    SetSimFolderOverride(nullptr);
    TextScreen::DeleteDisplayLock();
  }

  void LayOut() {
    starting = StartingFiles();
    for (const auto& file : starting) WriteAll(data + file.first, file.second);
    for (const std::string& stray : Strays()) DeleteFileA((data + stray).c_str());
  }

  std::map<std::string, std::string> Contents() {
    std::map<std::string, std::string> now;
    for (const auto& file : starting) now[file.first] = ReadAll(data + file.first);
    return now;
  }

  // Files of the data folder that are not stored files.
  std::vector<std::string> Strays() {
    std::vector<std::string> strays;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((data + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return strays;
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == ".." || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      if (!starting.count(name) && name != "isec.txt") strays.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return strays;
  }

  // One write of the stored file; true when it reports success.
  bool Write(Stored kind, int round) {
    switch (kind) {
      case Stored::DATABASE:
        return BuildDatabase(root.c_str());
      case Stored::PLANS: {
        constexpr int POINTS = 10;
        PlanFileEntry entries[POINTS + 1] = {};
        std::snprintf(entries[0].key, sizeof entries[0].key, "PointsCount");
        std::snprintf(entries[0].value, sizeof entries[0].value, "%d", POINTS);
        for (int i = 1; i <= POINTS; ++i) {
          std::snprintf(entries[i].key, sizeof entries[i].key, "Point.%d", i - 1);
          std::snprintf(entries[i].value, sizeof entries[i].value, "TYPE=[4] ICAO_ID=[NEW%d]", round);
        }
        return PrivateProfilePlanStore().writeEntries(3, entries, POINTS + 1);
      }
      case Stored::USERS: {
        const std::string value =
            "Lat=[48.000000] Lon=[-121.000000] ICAO_ID=[NEW" + std::to_string(round) + "] USRTYPE=[4]";
        return WriteUserSlotToFile(45, value.c_str());
      }
      case Stored::SETTINGS: {
        const std::string path = data + "zeltar.cnf";
        WriteSetting("ZELTAR", "TC", 1000000 + round);
        char back[32] = {};
        GetPrivateProfileStringA("ZELTAR", "TC", "", back, sizeof back, path.c_str());
        return std::string(back) == std::to_string(1000000 + round);
      }
    }
    return false;
  }

  // The stored file holds the write of that round.
  bool Holds(Stored kind, int round) {
    const std::string mark = "NEW" + std::to_string(round);
    switch (kind) {
      case Stored::DATABASE:
        for (const char* f : DATABASE_FILES)
          if (ReadAll(data + f).find("OLD ") != std::string::npos) return false;
        return true;
      case Stored::PLANS: return ReadAll(data + "fpls.dat").find(mark) != std::string::npos;
      case Stored::USERS: return ReadAll(data + "users.dat").find(mark) != std::string::npos;
      case Stored::SETTINGS:
        return ReadAll(data + "zeltar.cnf").find("TC=" + std::to_string(1000000 + round)) != std::string::npos;
    }
    return false;
  }

  // The other keys of the profile file are kept: everything of the starting
  // file but the written section's lines is in the new file.
  void ExpectOthersKept(Stored kind, const std::string& what) {
    if (kind == Stored::DATABASE) return;
    const std::string name = StoredFileOf(kind);
    const std::string now = ReadAll(data + name);
    const std::string before = starting[name];
    const char* lastLine = kind == Stored::PLANS    ? "Point.1=TYPE=[4] ICAO_ID=[P25B]"
                           : kind == Stored::USERS ? "ICAO_ID=[U39]"
                                                   : "CDPATH=";
    EXPECT_NE(now.find(lastLine), std::string::npos) << what << ": the file's last key lost";
  }
};

const char* FailName(Fail f) {
  static const char* const NAMES[] = {"none",     "open", "write",     "flush", "close", "close cuts",
                                      "full",     "key",  "copy",      "move",  "delete"};
  return NAMES[static_cast<int>(f)];
}
const char* StoredName(Stored s) {
  static const char* const NAMES[] = {"database", "fpls.dat", "users.dat", "zeltar.cnf"};
  return NAMES[static_cast<int>(s)];
}

TEST_F(StoredWrites, EveryStepOfEveryStoredFile) {
  // The size of the new database set, for the disk that takes all of it or a byte less.
  LayOut();
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  long long newSetBytes = 0;
  for (const char* f : DATABASE_FILES) newSetBytes += StoredFileBytes((data + f).c_str());
  for (const Case& c : CASES) {
    const std::string what = std::string(StoredName(c.stored)) + ", " + FailName(c.fail) +
                             (c.fail == Fail::FULL ? (c.from == FROM_WHOLE ? " whole + " : " after ") +
                                                         std::to_string(c.freeBytes)
                                                   : "") +
                             (c.readOnly ? ", read-only" : "");
    LayOut();
    const std::map<std::string, std::string> before = Contents();
    const std::vector<std::string> targets =
        c.stored == Stored::DATABASE ? std::vector<std::string>(std::begin(DATABASE_FILES), std::end(DATABASE_FILES))
                                     : std::vector<std::string>{StoredFileOf(c.stored)};
    if (c.readOnly)
      for (const std::string& t : targets) SetFileAttributesA((data + t).c_str(), FILE_ATTRIBUTE_READONLY);
    const long long whole = c.stored == Stored::DATABASE ? newSetBytes
                                                         : static_cast<long long>(before.at(StoredFileOf(c.stored)).size());
    injection.freeBytes = (c.from == FROM_WHOLE ? whole : 0) + c.freeBytes;
    injection.fail = c.fail;
    injection.accounted.clear();
    storedFileSteps = TEST_STEPS;
    const bool written = Write(c.stored, 1);
    storedFileSteps = SYSTEM_STORED_FILE_STEPS;
    injection.fail = Fail::NONE;
    EXPECT_EQ(written, c.written) << what;

    const std::map<std::string, std::string> after = Contents();
    for (const auto& file : before) {
      const bool target = std::find(targets.begin(), targets.end(), file.first) != targets.end();
      if (!written || !target) {
        EXPECT_EQ(after.at(file.first), file.second) << what << ": " << file.first;
      }
    }
    if (written) {
      EXPECT_TRUE(Holds(c.stored, 1)) << what;
      ExpectOthersKept(c.stored, what);
    }
    if (c.fail != Fail::REMOVE) {
      EXPECT_EQ(Strays(), std::vector<std::string>{}) << what << ": left behind";
    }

    // The next write, with the file writable and every step working.
    for (const std::string& t : targets) SetFileAttributesA((data + t).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(Write(c.stored, 2)) << what << ": the next write";
    EXPECT_TRUE(Holds(c.stored, 2)) << what << ": the next write";
    ExpectOthersKept(c.stored, what + ", the next write");
    EXPECT_EQ(Strays(), std::vector<std::string>{}) << what << ": left behind after the next write";
  }
}

// A read-only copy left beside a profile file by an earlier failure is no
// obstacle: the write makes its own.
TEST_F(StoredWrites, AStaleReadOnlyCopyGivesWay) {
  for (Stored kind : {Stored::PLANS, Stored::USERS, Stored::SETTINGS}) {
    LayOut();
    const std::string copy = data + StoredFileOf(kind) + ".new";
    WriteAll(copy, "[Stale]\r\nA=1\r\n");
    SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(Write(kind, 1)) << StoredName(kind);
    EXPECT_TRUE(Holds(kind, 1)) << StoredName(kind);
    EXPECT_EQ(ReadAll(data + StoredFileOf(kind)).find("Stale"), std::string::npos) << StoredName(kind);
    EXPECT_EQ(Strays(), std::vector<std::string>{}) << StoredName(kind);
    SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(copy.c_str());
  }
}

// No database yet: a build that fails leaves no file of the set behind.
TEST_F(StoredWrites, AFailedFirstBuildLeavesNoFiles) {
  const Fail fails[] = {Fail::OPEN, Fail::WRITE, Fail::FLUSH, Fail::CLOSE, Fail::CLOSE_CUTS, Fail::FULL, Fail::MOVE};
  for (Fail fail : fails) {
    LayOut();
    for (const char* f : DATABASE_FILES) DeleteFileA((data + f).c_str());
    injection.fail = fail;
    injection.freeBytes = 200;
    injection.accounted.clear();
    storedFileSteps = TEST_STEPS;
    const int result = RunDatabaseBuild(root.c_str(), IgnoreBuildProgress);
    storedFileSteps = SYSTEM_STORED_FILE_STEPS;
    injection.fail = Fail::NONE;
    EXPECT_EQ(result, 1) << FailName(fail);
    for (const char* f : DATABASE_FILES)
      EXPECT_EQ(GetFileAttributesA((data + f).c_str()), INVALID_FILE_ATTRIBUTES) << FailName(fail) << ": " << f;
    EXPECT_EQ(Strays(), std::vector<std::string>{}) << FailName(fail);
  }
}

}  // namespace
