#pragma once
// A fuzzed reader of outside data. Each target file defines these two
// functions; the same file is built as a libFuzzer target (clang, under the
// sanitizers) and as a plain program over its seeds and random mutations
// (FuzzDriver.cpp). Reading an input either succeeds or stops with the
// reader's own error: anything else (a crash, a sanitizer report, another
// exception, a hang) is a finding.
#include <cstddef>
#include <cstdint>

void FuzzInit();
void FuzzRun(const uint8_t *data, size_t size);
