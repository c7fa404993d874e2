#pragma once
#include <QString>
#include <cstdint>
#include <functional>

// Helpers the device drivers share.
namespace IoPorts {

// The last four characters of the text as hexadecimal digits (upper-cased;
// any other character counts as 0); characters before them are ignored.
uint16_t HexToWord(const QString &text);

// A warning for a device whose maker's software is missing, captioned with
// the device name, in the current language.
void ShowDriverMissing(const QString &deviceName);
QString DriverMissingText();

// Shows a warning box (caption, text). The application installs the widget
// side; without one the warning goes to the log, so tests and headless runs
// never block on a box. The caption is a title: it goes on one line
// (LineBreaks::OneLine), as a device's name does there.
using WarningSink = std::function<void(const QString &caption, const QString &text)>;
void InstallWarningSink(WarningSink sink);
void ShowWarning(const QString &caption, const QString &text);
// An information box (caption, lines of text, an OK button), shown the same
// way: the application installs it, tests install their own.
void InstallInformationSink(WarningSink sink);
void ShowInformation(const QString &caption, const QString &text);

} // namespace IoPorts
