#pragma once

// What the browser's start check (the program "zentrova-browser-check"
// beside zentrova40) answers with its exit code. A check that ends by a
// signal met an engine that ended itself: its sandbox cannot start.
namespace BrowserCheckCodes {

constexpr int kPageLived = 0;       // the page process ran a script on the empty page
constexpr int kPageEnded = 1;       // the page process ended
constexpr int kPageNotLoaded = 2;   // the empty page did not load
constexpr int kNoAnswer = 3;        // nothing of that within the check's bound

// The check's own bound; the program waits a little longer for it.
constexpr int kCheckBoundMs = 45000;

} // namespace BrowserCheckCodes
