#pragma once
#include <QPalette>
#include <QString>
#include <functional>

class QColor;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The tool panel beside the display of the oscilloscope and the logic
// analyser: a column in the system's colours with the print, start and
// fold buttons on top and the trigger group below them; each window adds
// its own trigger controls and groups.
namespace ScopeToolPanel {

struct Parts {
    QFrame *panel;
    QVBoxLayout *tools;          // the column, for the window's own groups
    QToolButton *toolButton;     // folds the panel
    QToolButton *printButton;
    QToolButton *startButton;    // the manual trigger
    QGroupBox *triggerGroup;
    QVBoxLayout *triggerLayout;  // below the trigger row
    QHBoxLayout *triggerRow;     // holds the recording lamp first
    QFrame *recordingLamp;
};

// Builds the panel at the right end of `row`, `width` pixels wide.
Parts Build(QWidget *owner, QHBoxLayout *row, int width);
// The panel's context menu, which docks or undocks the window.
void InstallDockMenu(QWidget *window, QFrame *panel, const std::function<void()> &toggleDock);

QToolButton *Button(QWidget *parent, const QString &text, const QString &hint);
void SetColour(QWidget *w, QPalette::ColorRole role, const QColor &c);

} // namespace ScopeToolPanel
