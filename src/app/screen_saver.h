// The screen saver: after the idle delay (ScreenSaverDelay seconds without a key or a mouse
// event) the screen's picture slides about in tiles (tools/sliding_tiles.h) until a key or
// the mouse wakes it, and between moves the station prints the shared queue in the
// background; the screen is then drawn again as it was. A negative delay locks the screen:
// on waking the picture is covered, the waking key is dropped, and only the access password
// brings the desktop back. A session whose password was never accepted is never locked.
// Command 118 asks the delay.
#pragma once

#include <cstdint>
#include <functional>

namespace tv {
class TProgram;
}

namespace brolaj {

// The delay from the start of the station's registration until the session settings give
// the one "ScrSaver.dat" holds (kept when there is none).
constexpr int32_t kInitialSaverDelay = 32767;

// True while the saver runs: the clock does not count idle seconds then.
extern bool SaverActive;

// The idle seconds after which the saver starts: |delay|, counted without overflow.
int64_t SaverIdleLimit(int32_t delay);

// The draw that chooses the tiles' moves (0 to 3); tests install their own.
using SaverDraw = std::function<int()>;
SaverDraw SetSaverDraw(SaverDraw draw);

// Slides the screen of `app` until a key or a mouse event waits (it stays waiting), with a
// background print step, or a pause of 200 ms when the queue is off or paused, after each
// move.
void RunScreenSaver(tv::TProgram& app);

// When nothing waits: the saver, once IdleSeconds exceeds the delay; with a negative delay
// and an unrestricted session the screen stays covered until `checkAccess` lets the user in.
// Then the screen is drawn again and IdleSeconds starts anew.
void CheckScreenSaver(tv::TProgram& app, bool restricted, const std::function<bool()>& checkAccess);

// Command 118: "ScreenSaver" asks the delay in seconds (0 switches the saver off, a negative
// one locks the screen); a text that is no number rings and asks again.
void AskSaverDelay();

// At start-up, once: a station that prints the queue but whose saver is off prints nothing
// in the background, and a queue on a file system without locks is not guarded; says so.
void SayBackgroundPrintingLimits();

}  // namespace brolaj
