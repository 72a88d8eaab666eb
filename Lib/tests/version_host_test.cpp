// The client library chosen by the build of the host executable: stand-in
// simulator executables with and without a version resource, run as children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/tests/sim_folder.h"

namespace {

// What one child run gave: its exit code and every byte it wrote to stdout and stderr, which both
// go into the same pipe.
struct ChildResult {
  DWORD exitCode;
  std::string output;
};

// Runs program from the folder's root with that root as its working directory, and collects its
// output until the pipe closes. If the pipe cannot be made or the process cannot start, the result
// keeps exitCode ~0u and empty output, so an exit-code check still fails.
ChildResult RunInFolder(const std::string& folder, const std::string& program) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ChildResult result{~0u, ""};
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  // The pipe was made inheritable as a whole; this takes inheritance off the read end, so the
  // child gets only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::string path = simfolder::Root(folder) + "\\" + program;
  // CreateProcessA takes a non-const command line, so it is given a writable, NUL-terminated copy
  // of the path rather than path.c_str().
  std::vector<char> commandLine(path.begin(), path.end());
  commandLine.push_back('\0');
  BOOL started = CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                simfolder::Root(folder).c_str(), &startup, &process);
  // The parent's copy of the write end is closed whether or not the start worked. ReadFile below
  // can only see the end of the pipe once the child's copy is the last write handle and the child
  // has exited.
  CloseHandle(writeEnd);
  if (started) {
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) result.output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(readEnd);
  return result;
}

// One host executable, its exact expected stdout, and the prefix every line of the simulator
// folder's log must carry for it.
struct HostCase {
  const char* program;
  const char* output;
  const char* flavour;
};

// Each host must print its build and load only the library listed for it. The host without a
// version resource prints build 0 and loads sc_sp1.dll. For every host the log must hold the same
// four lines in order: attach, Open with "zeltar", Close, detach.
TEST(VersionHostTest, HostBuildChoosesTheClientLibrary) {
  const HostCase cases[] = {
      {"host_rtm.exe", "build 60905 loaded sc_rtm.dll\n", "rtm"},
      {"host_sp1.exe", "build 61355 loaded sc_sp1.dll\n", "sp1"},
      {"host_acc.exe", "build 61637 loaded sc_acc.dll\n", "acc"},
      {"host_nover.exe", "build 0 loaded sc_sp1.dll\n", "sp1"},
  };
  for (const HostCase& c : cases) {
    // A new scope is constructed for each case before its child runs, and destroyed after that
    // case's log has been read.
    simfolder::Scope scope("full");
    ChildResult result = RunInFolder("full", c.program);
    EXPECT_EQ(result.exitCode, 0u) << c.program << ": " << result.output;
    EXPECT_EQ(result.output, c.output) << c.program;
    std::string f = c.flavour;
    EXPECT_EQ(simfolder::ReadLog("full"), (std::vector<std::string>{f + " attach", f + " Open \"zeltar\" 0 0 0 0 -> 0",
                                                                    f + " Close 5c01 -> 0", f + " detach"}))
        << c.program;
  }
}

}  // namespace
