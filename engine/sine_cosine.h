// Sine and cosine of the great-circle kernel: the same arithmetic in every
// build (SSE2 doubles), within an ulp of the exact value, and several times
// quicker than the x87 instructions the Windows runtime's own sin and cos use.
#pragma once

// Radians; a NaN, an infinity or a magnitude of a million or more is left to
// the C runtime.
double Sine(double radians);
double Cosine(double radians);
