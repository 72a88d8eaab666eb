// The sound module, loaded by path once, and the playing of one sound file.
#pragma once

#include <atomic>

#include "shell/sound_abi.h"

// The module handle and entries are set on the simulator thread before the flag.
struct SoundModuleState {
  void* module = nullptr;                            // the loaded library; never freed
  std::atomic<GaugePlaySoundFn> playSound{nullptr};  // GaugePlaySound, or null
  GaugeStopSoundFn stopSound = nullptr;              // looked up, never called
  TerminateSoundsFn terminateSounds = nullptr;       // looked up, never called
  std::atomic<int> loaded{0};                        // 1 once the library is loaded
};
extern SoundModuleState soundModule;  // the module's one sound module

// Simulator thread, at the gauge's initialisation: loads the sound module
// when no handle is held yet; a failure (or no simulator folder) leaves the
// flag 0 and the next call tries again.
void LoadSoundModule();
// Navigator thread: plays a file of the sound folder (null name: the folder
// itself) when it opens for reading and the module has GaugePlaySound; a
// null argument is passed as "". Nothing otherwise, and no error.
void PlaySoundFile(const char* name, const char* argument, int flags);
