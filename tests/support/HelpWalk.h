#pragma once
// A walk over everything of one program that asks for help by number:
// every registered class of sheet objects, every device and front panel
// element, each as the program makes it (a component as the library places
// it, a device in its host, an element linked to its component), with its
// property dialog opened as the program opens it. For each it notes the
// help number the object passes, the number its dialog's help button asks
// for, the captions of the dialog and its fields, the library captions and
// the pins, in the three languages. The help tests check the help files
// against it; the help inventory tool writes it out for the writers of
// the topics.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QDialog;
class TIOBauteil;

namespace helpwalk {

constexpr int kLanguages = 3; // German, English, French
using PerLanguage = std::array<QString, kLanguages>;

// One dialog as the walk saw it.
struct SeenDialog {
    bool opened = false;
    QString className;                         // the dialog's class
    PerLanguage caption;                       // its window title
    std::array<QStringList, kLanguages> fields; // captions of its rows and controls, in order
    std::array<QStringList, kLanguages> texts;  // every text it shows: the fields, buttons, lists, tables
    std::array<QStringList, kLanguages> hidden; // captions of rows it holds but never shows
    // The choices among its fields: radio buttons, each a choice of the
    // row or group it stands in.
    std::array<QStringList, kLanguages> choices;
    // The pages among its fields: the tabs of its notebooks.
    std::array<QStringList, kLanguages> pages;
    // The labels among its fields (a row's caption, a unit, a note).
    std::array<QStringList, kLanguages> labels;
    // The captions of its push buttons ("<<< Ändern", "OK"), among its texts.
    std::array<QStringList, kLanguages> buttons;
    int helpNumber = 0;                        // what its help button asked for; 0 none
    QString helpClass;                         // the class its help asked for (its topic comes first)
    bool helpButton = false;                   // it shows a help button
    int helpButtons = 0;                       // the help buttons it shows (a push button "Hilfe", "Help", "Aide")
    bool titleBarHelp = false;                 // it asks the window manager for a title bar help button
    // Where its help button stands wrong, in each language it was opened
    // in: over another control, cut off by the dialog or a frame, its
    // text or that of a button beside it not shown whole.
    QStringList helpButtonFaults;
    int helpByKey = 0;                         // what F1 in it asked for; 0 nothing
    // The message boxes on the way (with what the devices' drivers tell,
    // which the main window shows in boxes: "This device needs a device
    // driver..."), as "caption: text" for the drivers'.
    std::array<QStringList, kLanguages> messages;
};

struct Pins {
    QStringList inputs;
    QStringList outputs;
    // The pins as the sheet draws them (not mirrored): each side's names,
    // top first.
    QStringList left;
    QStringList right;
    bool operator==(const Pins &) const = default;
};

struct ClassEntry {
    // Window: a dialog of the main window or the front panel window (or
    // that window's own help), named by `className`.
    enum Kind { Component, Device, Element, Window, Other };
    Kind kind = Other;
    QString className;                 // component, device or element class
    int helpNumber = 0;                // the object's own help number
    PerLanguage caption;               // library caption (components, devices)
    int group = -1;                    // library group; -1 none
    std::array<Pins, kLanguages> pins; // components and devices
    // The dialog control that changes the pin count when changed (its
    // caption), when the pin-count probe found one.
    QString pinCountControl;
    SeenDialog dialog;
    // An element: the component class it was linked to (empty: on its own).
    QString component;
    // An element: the actions its hotkeys offer ("= PRT"), without the
    // empty choice; none where the program has no hotkeys.
    QStringList hotkeyActions;
};

// A component's pins as the walk notes them.
Pins PinsOf(const TIOBauteil &component);

// A library caption as a user types it into a search: its lines read as
// one ("Messwert-" "Rekorder" as "Messwert-Rekorder", "Formel" "universell"
// as "Formel universell").
QString CaptionAsTyped(const QString &caption);

// "component", "device", "element", "window" or "sheet object".
QString KindName(ClassEntry::Kind kind);

struct Options {
    bool dialogs = true;       // open every property dialog
    bool languages = true;     // captions, fields and pins in all three languages (else German only)
    bool pinCountProbe = false; // change each control of a dialog to find the one setting the pin count
    bool windows = true;        // the dialogs of the main window and the front panel window
};

// 40 or 30: the program whose edition, classes and dialogs are installed
// while the walk runs.
std::vector<ClassEntry> Walk(int program, const Options &options = {});

// Walk(program) with the default options, walked at the first call and
// kept for the test program's lifetime: the tests that check against
// everything a program shows share one walk.
const std::vector<ClassEntry> &WalkedOnce(int program);

// Runs `open`, which may show a modal dialog: the first dialog that is no
// message box is described (in the current language; its help asked for
// through a help viewer of the walk's own, which leaves none installed)
// and closed by `act`, else cancelled; message boxes on the way are noted
// and answered. Without `describe` only `act` runs on the dialog.
SeenDialog Catch(const std::function<void()> &open, const std::function<void(QDialog &)> &act = {},
                 bool describe = true);

// Installs the edition and the dialogs of a program (as its main() and its
// main window do: the devices' own dialogs too) for its lifetime, with
// every class registered.
class ProgramScope {
public:
    explicit ProgramScope(int program);
    ~ProgramScope();
    ProgramScope(const ProgramScope &) = delete;
    ProgramScope &operator=(const ProgramScope &) = delete;

private:
    struct Saved;
    Saved *m_saved;
};

} // namespace helpwalk
