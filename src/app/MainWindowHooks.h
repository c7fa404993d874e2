#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class TBauteil;
class TIOBauteil;
class TPlatine;

// The main window's commands that open windows of their own subsystems (the
// front panel, circuit printing, the project hardware overview, the
// supported-hardware list, the hardware components' makers' links). Each
// subsystem fills its hooks when it is built into the program; an entry
// whose hook is empty stays disabled, so no menu entry acts on nothing.
struct MainWindowHooks {
    // --- Front panel ----------------------------------------------------------
    // Shows the front panel window (F12, "&Anzeigen", the button bar's
    // front panel button).
    std::function<void()> ShowFrontPanel;
    // The panel's properties dialog ("&Eigenschaften...", tool button).
    std::function<void()> PanelProperties;
    // Adds a page: the main design names it, a tab of that name is added,
    // the selected elements move to it, it becomes current and the window
    // shows.
    std::function<void()> AddPanelPage;
    // The panel deletes its current page (only an empty page goes).
    std::function<void()> DeletePanelPage;
    std::function<void()> PrintPanel;
    std::function<void()> CopyPanel;
    // Whether the panel shows its main design (page entries enabled), and
    // how many page tabs it has (delete enabled above one).
    std::function<bool()> PanelShowsMainDesign;
    std::function<int()> PanelPageCount;
    // A sheet tab was shown: the panel shows the page of the sheet's macro,
    // or its main design for the root sheet (out of edit mode during a run).
    std::function<void(TPlatine &sheet)> SheetShown;

    // --- Circuit printing -------------------------------------------------------
    std::function<void(TPlatine &sheet)> PrintSheet;

    // --- Project hardware overview -------------------------------------------------
    // Shows the dialog filled from the settings file `iniFile`, modally, with
    // a help button when `helpButton`; on OK it writes its settings back into
    // the file and returns true.
    std::function<bool(const QString &iniFile, bool helpButton)> EditProjectHardware;

    // --- Supported-hardware list ---------------------------------------------------
    // The list with this edition's filter ticked, modally.
    std::function<void()> ShowSupportedHardware;

    // --- Hardware components ------------------------------------------------------
    std::function<bool(const TIOBauteil &component)> IsHardwareComponent;
    // "Weitere Informationen...": the component's interface shows its
    // makers' links.
    std::function<void(TIOBauteil &component)> ShowMakerLinks;
    // A hardware component around a new device of the class, or nullptr for
    // an unknown class: the quick search's "Hardware" entries.
    std::function<std::unique_ptr<TIOBauteil>(const QString &deviceClass)> CreateHardwareHost;
    // The devices the library offers, as (library name, device class), for
    // the component list that stands in for a missing library.
    std::function<QList<QPair<QString, QString>>()> LibraryDevices;
    // Whether two hardware components have interfaces of one class; the
    // parts list counts a hardware library entry by it (without it, by the
    // component's class alone).
    std::function<bool(const TBauteil &entry, const TBauteil &object)> SameHardwareInterface;
};
