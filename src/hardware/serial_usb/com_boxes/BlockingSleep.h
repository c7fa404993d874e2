#pragma once
#include <functional>

// A wait that holds the whole program, the circuit included (the boxes'
// reset pulses and the relay cards' pause after a frame). Tests install a
// sleeper that records the wait and moves their clock instead.
namespace BlockingSleep {

using Sleeper = std::function<void(int ms)>;

void Sleep(int ms);
// An empty sleeper restores the real one.
void Install(Sleeper sleeper);

} // namespace BlockingSleep
