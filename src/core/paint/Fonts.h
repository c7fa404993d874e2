#pragma once
#include <QFont>
#include <QString>

// Fonts by the Windows rule: a negative height is the character height in
// pixels, a positive one the cell height (character plus internal leading).
// "Arial" and "MS Sans Serif" resolve to installed metric-compatible faces.
namespace Fonts {

// Registers the family substitutions once; safe to call repeatedly.
void InstallSubstitutions();

QFont WinFont(const QString &family, int height, bool bold = false, bool italic = false);

// Applies a Windows height to an existing font.
void SetWinHeight(QFont &font, int height);

// A Windows height as whole points on a 96 dpi screen (a font's Size):
// 72/96 of its pixels, rounded half away from zero; at least 1.
int WinPointSize(int height);
// Whole points as the Windows height of a font of that size on a 96 dpi
// screen: the character height in pixels, negative.
int WinHeightOfPoints(int points);

} // namespace Fonts
