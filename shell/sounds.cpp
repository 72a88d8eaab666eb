// Loading the sound module and playing the sound files through it.
#include <windows.h>

#include "shell/sounds.h"

#include <cstdio>

#include "shell/settings.h"

// The one module state; LoadSoundModule fills it on the simulator thread, and PlaySoundFile reads
// it on the navigator thread.
SoundModuleState soundModule;

namespace {

// Looks an export up by name and casts it through void* to the wanted pointer type; an export the
// library lacks gives null, as GetProcAddress returns null then.
template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Only checks that the file opens: it is closed again at once, and nothing is read.
bool FileOpensForReading(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  fclose(file);
  return true;
}

}  // namespace

void LoadSoundModule() {
  // The library is loaded at most once; a later call with the handle held only sets the flag
  // again.
  if (!soundModule.module) {
    char path[MAX_PATH];
    if (!PathInSimFolder(SOUND_MODULE_PATH, path, sizeof path)) return;
    HMODULE module = LoadLibraryA(path);
    if (!module) {
      soundModule.loaded = 0;
      return;
    }
    soundModule.stopSound = Entry<GaugeStopSoundFn>(module, "GaugeStopSound");
    soundModule.terminateSounds = Entry<TerminateSoundsFn>(module, "TerminateSounds");
    soundModule.playSound = Entry<GaugePlaySoundFn>(module, "GaugePlaySound");
    soundModule.module = module;
  }
  soundModule.loaded = 1;
}

void PlaySoundFile(const char* name, const char* argument, int flags) {
  char relative[MAX_PATH];
  // For a name such as "a.wav" the relative path becomes SOUND_FOLDER followed by "a.wav"; an
  // error or a result that would not fit in MAX_PATH returns without playing, so a cut path is
  // never played.
  int length = snprintf(relative, sizeof relative, "%s%s", SOUND_FOLDER, name ? name : "");
  if (length <= 0 || length >= static_cast<int>(sizeof relative)) return;
  char path[MAX_PATH];
  if (!PathInSimFolder(relative, path, sizeof path) || !FileOpensForReading(path)) return;
  // The pointer is read once, so the null check and the call use the same value.
  GaugePlaySoundFn play = soundModule.playSound.load();
  if (soundModule.loaded.load() && play) play(path, argument ? argument : "", flags);
}
