// The settings file zeltar.cnf and the module's three folders.
#pragma once

#include <cstdint>

#include "shell/profile_file.h"

constexpr int FOLDER_TEXT_CAPACITY = 260;  // 259 characters and the NUL
// In the simulator's folder, so in the data folder (Windows takes the mixed separators).
constexpr const char* SETTINGS_RELATIVE_PATH = "/ZELTAR/zeltar.cnf";

// Folder texts; written on the navigator thread before their readers run.
struct FolderState {
  char simFolderOverride[FOLDER_TEXT_CAPACITY] = {};  // set by SetSimFolderOverride; empty: from the module's file
  char simRoot[FOLDER_TEXT_CAPACITY] = {};            // SetSimRootFolder: the database status page's folder
  char data[FOLDER_TEXT_CAPACITY] = {};               // SetDataFolder: root followed by ZELTAR and a backslash
};
extern FolderState folders;  // the module's folder texts

// Where the settings are kept: the settings file through the private-profile
// functions on Windows; natively no file, every key absent. A test may put its
// own store in.
struct SettingsStore {
  // The key's text into out (capacity bytes), or SETTING_ABSENT_TEXT when absent.
  void (*readText)(const char* path, const char* section, const char* key, char* out, int capacity);
  // Writes the keys' texts in one change of the file, creating the file,
  // section or keys when missing.
  void (*writeTexts)(const char* path, const char* section, const ProfileEntry* entries, int count);
  // The folder of the host program's executable with its trailing backslash
  // into a buffer of FOLDER_TEXT_CAPACITY; "" when unknown.
  void (*hostFolder)(char* buffer);
};
extern SettingsStore settingsStore;  // the system's own store until a test puts one in

// The system's own store, one file per platform (natively: every key absent,
// writes go nowhere, no host folder); the contracts of SettingsStore's members.
void SystemSettingsRead(const char* path, const char* section, const char* key, char* out, int capacity);  // readText
void SystemSettingsWrite(const char* path, const char* section, const ProfileEntry* entries, int count);  // writeTexts
void SystemHostFolder(char* buffer);  // hostFolder

// The calls below run on the navigator thread (the settings through the store
// in use, the folders in the folder texts).

// Reads a key of the settings file: 0 (target untouched) when it is absent or
// "NULL", else 1 with its leading integer in out when out is not null.
int ReadSetting(const char* section, const char* key, int* out);
// Writes the value as "%lu", creating the file, section or key when missing;
// nothing without a simulator folder.
void WriteSetting(const char* section, const char* key, uint32_t value);
// Writes count keys (1 to 4) of one section, each value as "%lu", in one
// change of the file; nothing for another count or without a simulator folder.
void WriteSettings(const char* section, const char* const* keys, const uint32_t* values, int count);

// The simulator's folder with its trailing backslash, into the caller's buffer
// of FOLDER_TEXT_CAPACITY; returns the buffer: the override when one is set,
// else the folder of the host program's executable ("" when unknown).
char* SimExeFolder(char* buffer);

// Puts a fixed simulator folder in place of the host program's folder (a
// test's simulator folder); null or "" returns to the host program's folder.
void SetSimFolderOverride(const char* folder);

// A folder that with its backslash would pass 259 characters stores "".
void SetSimRootFolder(const char* folder);  // stored ending in one backslash; null stores ""
void SetDataFolder(const char* folder);     // stored followed by one backslash; null stores ""
// With null the length of the text; otherwise copies it with its NUL into a
// buffer of FOLDER_TEXT_CAPACITY and returns 0.
int GetSimRootFolder(char* buffer);  // the simulator's root folder text
int GetDataFolder(char* buffer);     // the data folder text

// The folder followed by the relative path, into the buffer: false, with the
// buffer empty, when the folder is unknown (null or empty) or the path does not
// fit. Every path of the module's folders is made here, so that no folder
// means no path rather than one at the drive's root or in the current folder.
bool PathInFolder(const char* folder, const char* relative, char* buffer, int capacity);
// A path in the simulator's folder, by PathInFolder.
bool PathInSimFolder(const char* relative, char* buffer, int capacity);
