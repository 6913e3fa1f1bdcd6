#pragma once

namespace test {

class HttpStandin;

// Barriers for tests that show that nothing happens: rather than waiting a while, they turn the
// run loop until a marker queued behind the silent event has arrived.

// Turns the run loop until every call posted to the main thread before this one has run.
bool runPosted();
// Turns the run loop until a timer of this delay (scaled like the app's), started now, has fired,
// so every timer due before it has fired as well.
bool runTimersDueWithin(double seconds);
// Sends a marker request to the stand-in and turns the run loop until its answer came back and
// what the answer posted has run: replies the stand-in sent before it are handled by then.
bool runRoundTrip(const HttpStandin& standin);

} // namespace test
