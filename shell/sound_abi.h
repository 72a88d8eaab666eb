// The calls of the sound module that plays the knob and button sounds; the
// stand-in sound module includes this header too.
#pragma once

#if defined(_WIN32)
#define SOUND_CALL __cdecl
#else
#define SOUND_CALL
#endif

using GaugePlaySoundFn = int(SOUND_CALL*)(const char* path, const char* argument, int flags);
using GaugeStopSoundFn = int(SOUND_CALL*)(const char* path);
using TerminateSoundsFn = void(SOUND_CALL*)();

constexpr const char* SOUND_MODULE_PATH = "ZELTAR\\Programs\\Sonvox";  // in the simulator's folder
constexpr const char* SOUND_FOLDER = "ZELTAR\\Sound\\";                 // in the simulator's folder
