// The calls of the sound module that plays the knob and button sounds; the
// stand-in sound module includes this header too.
#pragma once

#if defined(_WIN32)
#define SOUND_CALL __cdecl
#else
#define SOUND_CALL
#endif

// The sound module's exports, by name without Fn.
using GaugePlaySoundFn = int(SOUND_CALL*)(const char* path, const char* argument, int flags);  // plays a file
using GaugeStopSoundFn = int(SOUND_CALL*)(const char* path);   // stops a file playing
using TerminateSoundsFn = void(SOUND_CALL*)();                 // stops every sound

constexpr const char* SOUND_MODULE_PATH = "ZELTAR\\Programs\\Sonvox";  // in the simulator's folder
constexpr const char* SOUND_FOLDER = "ZELTAR\\Sound\\";                 // in the simulator's folder
