#pragma once
#include <QByteArray>
#include <initializer_list>

namespace testsupport {

// Builds a byte array from a list of byte values, for hand-built fixtures.
QByteArray Bytes(std::initializer_list<int> values);

// Registers the core's sheet classes once per test program, for readers.
void RegisterCoreClassesOnce();

} // namespace testsupport
