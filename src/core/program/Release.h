#pragma once
#include <QSize>
#include <QString>
#include <cstdint>

// The two programs built from this code base. Each main() installs the
// description of its edition before anything else runs; code that differs
// between the two asks the description (a feature, a file place, a
// behaviour) instead of asking which program it is. Only this folder reads
// which edition a description is: outside it the edition is a private part
// of `ReleaseInfo`, and the compiler refuses a question about it.
enum class Edition : uint8_t { Release40 = 0, Release30 = 1 };

struct ReleaseInfo;

// The editions a class, a dialog or a table row belongs to. Registration
// lines state it; most classes are in both programs:
//
//   registry.Register<TBTPolynom>(QStringLiteral("TBTPolynom"), Editions::Release40Only);
//
// Whether the installed program is among them is asked of the description
// (`ReleaseInfo::HasClass`).
class EditionSet {
public:
    constexpr explicit EditionSet(uint8_t bits) : m_bits(bits) {}
    constexpr bool operator==(const EditionSet &) const = default;
    // The editions of this set that are not in `other`.
    constexpr EditionSet Without(EditionSet other) const { return EditionSet(uint8_t(m_bits & ~other.m_bits)); }
    constexpr bool IsEmpty() const { return m_bits == 0; }

private:
    friend struct ReleaseInfo;
    constexpr bool Contains(Edition edition) const { return (m_bits >> unsigned(edition)) & 1u; }
    uint8_t m_bits;
};

namespace Editions {
inline constexpr EditionSet Both{3};
inline constexpr EditionSet Release40Only{1};
inline constexpr EditionSet Release30Only{2};
} // namespace Editions

// What one program has and the other lacks. Asked where the feature is
// offered (a menu entry, a command, a step of the start).
enum class Feature : uint8_t {
    NumberFormats,         // number formats and their dialog
    Hotkeys,               // keys that operate panel elements and components
    TextPins,              // pins that carry texts ("$" pins)
    ConfigurationTree,     // the application configuration window
    SupportedHardware,     // the supported-hardware list
    RubberBandWires,       // dragged objects stay wired
    WheelZoom,             // the mouse wheel zooms the sheet
    PropertyCopy,          // the settings of the edited object go to the other selected objects
    StartBackup,           // "Backup.prj" at every start
    RestoreComponentStates, // the start gives components back the run-time states the last stop saved
    GenericPropertyDialog, // one property dialog of rows for every class (else one dialog per class)
    DanglingWireCleanUp,   // the clean-up command
    LibrarySearch,         // the library panel's quick search
    LibraryShowHide,       // the library panel's show/hide button
    PanelPageCommands,     // deleting, printing and copying front panel pages
    ConfigurationMenu,     // the configuration menu (else the hardware entry sits in the options menu)
    Forum,                 // the internet forum entry
    ElementFrames,         // element frames, panel colours and the frame-and-background dialog
    ApplicationConfiguration, // the front panel's application configuration button
    PanelGridColour,       // the front panel's grid colour button
    FinePanelSteps,        // Ctrl with a cursor key moves panel elements by one pixel
    ComponentOptions,      // a component keeps a label and the run-time flag ("Name", "Zur Laufzeit einstellbar")
    Count
};

class FeatureSet {
public:
    constexpr FeatureSet() = default;
    static constexpr FeatureSet All() { return FeatureSet((uint64_t(1) << unsigned(Feature::Count)) - 1); }
    constexpr bool Has(Feature f) const { return (m_bits >> unsigned(f)) & 1u; }
    constexpr FeatureSet Without(Feature f) const { return FeatureSet(m_bits & ~(uint64_t(1) << unsigned(f))); }
    constexpr FeatureSet With(Feature f) const { return FeatureSet(m_bits | (uint64_t(1) << unsigned(f))); }

private:
    constexpr explicit FeatureSet(uint64_t bits) : m_bits(bits) {}
    uint64_t m_bits = 0;
};

// The forms of whole windows and elements that differ between the two
// programs: each is one record in the edition's behaviour, and the object
// it shapes takes its copy once, when it is made.

// The y(t) recorder, its element and its component.
struct YtRecorderForm {
    // The short tool bar and menu: no playback, paging, zoom reset or
    // time-base list, with hints and entries of their own.
    bool shortControls = false;
    // The component's first input.
    QString startPin = QStringLiteral("|REC");
    // It loads an import graph file at the start and writes an export file
    // when a recording ends.
    bool graphFiles = true;
    // It samples only the channels whose inputs are connected (else all four).
    bool connectedChannelsOnly = true;
};

// The table element: release 4.0's has a date column after the time
// column, a context menu and exports; release 3.0's has the time column
// only, is created smaller in a larger font, and setting its channel count
// lays out fixed column widths.
struct TableForm {
    bool dateColumn = true;
    bool menuAndExports = true;
    QSize created{160, 192};
    QString fontName = QStringLiteral("Arial");
    int fontHeight = -11; // Windows height: Arial 8 points
    // The widths setting the channel count gives the channel columns and
    // the time column; 0: the columns keep the widths of the record.
    int channelWidth = 0;
    int timeWidth = 0;

    // The time column, and the date column where there is one.
    int FixedColumns() const { return dateColumn ? 2 : 1; }
};

// The front panel window's tool panel.
struct PanelWindowForm {
    // The grid button shows the grid only while it is held down (else each
    // click switches the grid on or off).
    bool gridShownWhileHeld = false;
    // The properties button sits apart, in a small tool bar of its own at
    // the left of the tool panel (else among the run-time buttons).
    bool propertiesButtonApart = false;
};

// How shared classes behave in the edition: each field is read where the
// behaviour is, so a class holds no test of which program runs it.
struct EditionBehaviour {
    // The decimal separator of the shared number-to-text routine, and how
    // its text-to-number reads: in full ("$" hexadecimal, every "," a
    // point, blanks ignored, a text holding "TRUE" HIGH), or only the
    // leading number with its first "," as the point.
    QChar numberTextPoint = QLatin1Char(',');
    bool fullTextToNumber = true;
    // Entries of the COM lists (COM numbers 0 .. count - 1).
    int comPortCount = 32;
    // A new shared serial port object gets this read buffer (0: the default).
    int serialReadBuffer = 16000;
    // The stop watch counts tenths on the display list (every 100 ms), has
    // one unnamed output and keeps no state.
    bool stopWatchCountsTenths = false;
    // The step delay: at most this many steps (0: no limit), logic levels only.
    int stepDelayMaxSteps = 0;
    bool stepDelayBitsOnly = false;
    // The data recorder and the sampler keep their files in the program
    // folder itself (else the "Data" folder).
    bool dataFilesInProgramFolder = false;
    // The default files of the file reader and writer are empty.
    bool fileComponentsWithoutDefaults = false;
    // The DDE server's input pins and the ending of its item names
    // ("MAIN_DDES1_S0" / "MAIN_DDES1_W0").
    QString ddeServerPinPrefix = QStringLiteral("S");
    QString ddeServerItemMark = QStringLiteral("_S");
    // The TCP link's name (and library caption) in all languages, and its
    // help context; empty and 0: those of the link itself.
    QString tcpLinkName;
    int tcpHelpContext = 0;
    // New panel elements go down the shared cascade of positions, or all
    // start at one fixed place.
    bool cascadeNewElements = true;
    // The height of a new counter element (pixels).
    int newCounterHeight = 32;
    // The LED bar takes the size its LEDs give it: the designer offers no
    // handles to resize it.
    bool ledBarSizedByItsLeds = false;
    // The logic analyser's measuring cursor also follows the mouse on the
    // display between and beside the traces.
    bool analyserCursorOnDisplay = false;
    // The first line of the Phidgets devices' library captions.
    QString phidgetsCaptionWord = QStringLiteral("Phidgets");
    // The highest COM number of the VModul A/D boxes.
    int vmodulAdHighestCom = 19;
    // The Meilhaus cards' board number is chosen from the list of 32 cards:
    // a stored number beyond it reads as the first card. Else it is kept
    // as it was typed.
    bool meilhausBoardFromList = true;
    // The LED may have the three sensor outputs (and the dialog that
    // chooses them), or always has one input and no outputs.
    bool ledSensorOutputs = true;
    // The counter writes its count to "Z" in every step, or only at the
    // start, in its first step, after a counted edge and while "/RST" is LOW.
    bool counterWritesEveryStep = true;
    // The text display's word at the start: the current language's, or the
    // German "Text" in every language.
    bool textDisplayStartWordTranslated = true;
    // The text display owns a text display element (TTDisplay), or, where
    // there is no such class, a numeric display that it makes one.
    bool textDisplayOwnElement = true;
    // The oscilloscope component's sheet symbol: a square with a live copy
    // of the screen, or the standard box with the body text.
    bool scopeSymbolShowsScreen = true;
    // The digital knob and slider components own the digital elements
    // (TDPoti, TDSlider), or, where there are no such classes, the analogue
    // knob and slider, which they make digital.
    bool digitalAdjustorsOwnElements = true;
    YtRecorderForm ytRecorder;
    TableForm table;
    PanelWindowForm panelWindow;
};

namespace Release {
ReleaseInfo Release40();
ReleaseInfo Release30();
int WriteVersion();
QString RefusalOfVersion(int fileVersion);
} // namespace Release

// Tests read which edition a description is through
// tests/support/ReleaseEdition.h; the program never does.
struct ReleaseTestAccess;

struct ReleaseInfo {
    QString title;            // program title
    QString executableName;   // "zentrova40" or "zentrova30": the editor's own name
    QString helpFile;         // "Help/Zentrova40": the help below the program folder (help/HelpFiles)
    QString studioCaption;    // the window caption's program part
    int splashMilliseconds = 800;
    // The folder of the settings files below the program folder
    // ("Settings"), or empty when they lie in the program folder itself.
    QString settingsFolder;
    QString updateProgram;    // the internet update's program file
    FeatureSet features = FeatureSet::All();
    EditionBehaviour behaviour;

    bool Has(Feature f) const { return features.Has(f); }
    // The installed program is among the editions a registration line or a
    // table row names.
    bool HasClass(EditionSet editions) const { return editions.Contains(edition); }

private:
    friend ReleaseInfo Release::Release40();
    friend ReleaseInfo Release::Release30();
    friend int Release::WriteVersion();
    friend QString Release::RefusalOfVersion(int fileVersion);
    friend struct ReleaseTestAccess;

    Edition edition = Edition::Release40;
    // Written into project headers; every record writer writes its layout
    // (Release::WriteVersion). It decides how bytes are written, never how
    // the program behaves.
    int formatVersion = 41;
    // The highest format version it reads; a later file is refused with a
    // message instead of being read with the shorter layouts.
    int maxReadVersion = 255;
};

namespace Release {
const ReleaseInfo &Current();
void Install(const ReleaseInfo &info);

// Shortcuts to the installed description.
inline bool Has(Feature f) { return Current().Has(f); }
inline const EditionBehaviour &Behaviour() { return Current().behaviour; }
// The format version every record writer writes its layout for (41, or 3
// in release 3.0). It picks the bytes of a record, never a behaviour: a
// behaviour that differs between the programs is a field of
// `EditionBehaviour`.
int WriteVersion();
// A settings file of the program ("EXPZEN.INI", "SPEED.INI",
// "HARDWARE.INI", "HardwareLinks.ini", "Colors.dat") where the edition keeps
// it: in its settings folder, or in the program folder itself.
QString SettingsFile(const QString &programFolder, const QString &name);
// The refusal of a file written by a later program: the message in the
// current language, or empty when `fileVersion` is one this program reads.
QString RefusalOfVersion(int fileVersion);

// Installs a description for the life of a scope and puts the one before
// it back (tests, and tools that write files of the other edition).
class Scoped {
public:
    explicit Scoped(const ReleaseInfo &info) : m_old(Current()) { Install(info); }
    ~Scoped() { Install(m_old); }
    Scoped(const Scoped &) = delete;
    Scoped &operator=(const Scoped &) = delete;

private:
    ReleaseInfo m_old;
};
} // namespace Release
