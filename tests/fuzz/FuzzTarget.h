#pragma once
#include <cstddef>
#include <cstdint>

// The entry point the plain driver (FuzzDriver.cpp) runs; each fuzz program
// provides it.
void FuzzTargetInit();
void FuzzTargetRun(const uint8_t *data, size_t size);
