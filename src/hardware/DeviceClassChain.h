#pragma once
#include <QStringList>

class TIOInterface;

// A device's class name, then the names of the classes it derives from,
// nearest first, up to (without) TIOInterface: the classes whose settings,
// dialog and texts a device takes over where it has none of its own.
//
//   TMini_AD: "TMini_AD", "TVModulADUSB", "TVModulAD", "TPrivateLineDevice"
//
// The chain is read from the C++ classes themselves, so a new device class
// needs no line of its own here. A class with several bases follows the one
// that leads to TIOInterface.
QStringList DeviceClassChain(const TIOInterface &device);
