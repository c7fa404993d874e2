#pragma once
#include <cstddef>
#include <cstdint>

// The entry point shared by the libFuzzer target and the plain driver.
void FuzzSheetReaderInit();
void FuzzSheetReaderRun(const uint8_t *data, size_t size);
