#pragma once
#include <QString>

// Names of element sections in the element-state and settings files. The
// main page passes "MainModul" + "." + its title to its elements; a nested
// page extends the path by its own name; an element's section is the
// prefix, "." and its name (MainModul.Frontplatte.LED1).
namespace ElementState {
inline const QString kRootPrefix = QStringLiteral("MainModul");
// The prefix a page hands its elements: the page's name appended with "."
// when it has one, else the prefix unchanged.
QString PagePrefix(const QString &prefix, const QString &pageName);
QString Section(const QString &prefix, const QString &elementName);
// Exact, case-sensitive comparison of prefix + "." + name with the section.
bool Matches(const QString &prefix, const QString &elementName, const QString &section);
} // namespace ElementState
