/*
 * Binds entry points of a dynamically loaded library to typed callables and names the integer
 * codes the ports pass to them. Each MakerFn member takes the shared Library member and an export
 * name, and the struct is reached through UniLabLibrary. The UL namespace holds the port numbers,
 * direction codes, the counter number and the analogue range codes.
 */
#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// The universal library of the PMD and RedLab modules (cbw32.dll), unloaded
// when the program ends. The scan, buffer and status entries are looked up
// but never called.
struct UniLab {
    // Declared before every function member: members are initialised in declaration order, and
    // each MakerFn is built from this one.
    MakerLibrary Library{"cbw32.dll", {QString(), 2, false}};
    MakerFn<int32_t(int32_t infoType, int32_t board, int32_t device, int32_t item, int32_t value)> cbSetConfig{
        Library, "cbSetConfig"};
    // Reads one channel in the given range code; the raw reading comes back through the uint16_t
    // pointer.
    MakerFn<int32_t(int32_t board, int32_t channel, int32_t range, uint16_t *raw)> cbAIn{Library, "cbAIn"};
    MakerFn<int32_t(int32_t board, int32_t channel, int32_t range, uint16_t raw)> cbAOut{Library, "cbAOut"};
    MakerFn<int32_t(int32_t board, int32_t port, int32_t bit, uint16_t *value)> cbDBitIn{Library, "cbDBitIn"};
    MakerFn<int32_t(int32_t board, int32_t port, int32_t bit, uint16_t value)> cbDBitOut{Library, "cbDBitOut"};
    MakerFn<int32_t(int32_t board, int32_t port, int32_t bit, int32_t direction)> cbDConfigBit{Library,
                                                                                              "cbDConfigBit"};
    MakerFn<int32_t(int32_t board, int32_t port, int32_t direction)> cbDConfigPort{Library, "cbDConfigPort"};
    MakerFn<int32_t(int32_t board, int32_t port, uint16_t *value)> cbDIn{Library, "cbDIn"};
    MakerFn<int32_t(int32_t board, int32_t port, uint16_t value)> cbDOut{Library, "cbDOut"};
    // The 32-bit counter pair: cbCLoad32 sets a counter to a value, and cbCIn32 reads it through
    // the pointer.
    MakerFn<int32_t(int32_t board, int32_t counter, uint32_t value)> cbCLoad32{Library, "cbCLoad32"};
    MakerFn<int32_t(int32_t board, int32_t counter, uint32_t *count)> cbCIn32{Library, "cbCIn32"};
    MakerFn<int32_t(int32_t board, int32_t channel, int32_t scale, float *value, int32_t options)> cbTIn{Library,
                                                                                                        "cbTIn"};
    MakerFn<void()> cbAInScan{Library, "cbAInScan"};
    MakerFn<void()> cbDInScan{Library, "cbDInScan"};
    MakerFn<void()> cbStopBackground{Library, "cbStopBackground"};
    MakerFn<void()> cbWinBufToArray{Library, "cbWinBufToArray"};
    MakerFn<void()> cbWinArrayToBuf{Library, "cbWinArrayToBuf"};
    MakerFn<void()> cbWinBufAlloc{Library, "cbWinBufAlloc"};
    MakerFn<void()> cbWinBufFree{Library, "cbWinBufFree"};
    MakerFn<void()> cbGetStatus{Library, "cbGetStatus"};
};

// Defined in UniLab.cpp through MakerBinding.
UniLab &UniLabLibrary();

// The numbers the modules' drivers pass.
namespace UL {
constexpr int32_t kPortA = 10;
constexpr int32_t kPortB = 11;
// Port C is two library ports, its low and high nibbles, so it has two numbers where A and B have
// one each.
constexpr int32_t kPortCLow = 12;
constexpr int32_t kPortCHigh = 13;
constexpr int32_t kBitPort = 1;
// Codes for the direction parameter of cbDConfigPort and cbDConfigBit.
constexpr int32_t kOutput = 1;
constexpr int32_t kInput = 2;
constexpr int32_t kCounter = 1;
constexpr int32_t kSingleEnded10V = 1;
// The ranges of a differential input by range index (20, 10, 5, 4, 2.5, 2,
// 1.25, 1 V).
constexpr int32_t kDifferentialRanges[8] = {15, 1, 0, 16, 2, 14, 3, 4};
// Parallel to kDifferentialRanges: index k gives a range code and its top in volts, so index 3
// pairs code 16 with 4 V.
constexpr double kDifferentialTops[8] = {20, 10, 5, 4, 2.5, 2, 1.25, 1};
} // namespace UL
