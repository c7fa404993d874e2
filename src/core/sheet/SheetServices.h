#pragma once
#include <QString>

class TIOBauteil;
class SheetStreamServices;

// What a circuit sheet asks of the front panel, the analyser windows and the
// hardware links while it selects, renumbers and renames components. Those
// subsystems implement these interfaces and hand them to the sheet; a sheet
// without them simply leaves their part out.

// The front panel side of a component: its element on its panel page, or a
// macro's panel part.
class SheetPanelServices {
public:
    virtual ~SheetPanelServices() = default;
    // Puts or removes the selection frame of the component's element (of the
    // macro's panel part) on the page that holds it.
    virtual void SetElementSelected(TIOBauteil &component, bool selected) = 0;
    // The element's name is the key of its stored state: the component's
    // designator.
    virtual void SetElementName(TIOBauteil &component, const QString &name) = 0;
    // A renumbered macro: its panel part's title becomes
    // library name + " " + number + ": " + macro name.
    virtual void UpdateMacroPanelTitle(TIOBauteil &macro) = 0;
};

// Analyser windows carry their component's number in their caption.
class SheetAnalyserServices {
public:
    virtual ~SheetAnalyserServices() = default;
    // Renews the caption when the component is an analyser; others are
    // left alone.
    virtual void UpdateWindowCaption(TIOBauteil &component) = 0;
};

// DDE server components publish items named after their sheet level.
class SheetDdeServices {
public:
    virtual ~SheetDdeServices() = default;
    // A DDE server takes the new level name and drops its items; other
    // components are left alone.
    virtual void SetLevelName(TIOBauteil &component, const QString &levelName) = 0;
    // A DDE server creates its items again; other components are left alone.
    virtual void CreateItems(TIOBauteil &component) = 0;
};

// The services a sheet uses; any of them may be absent.
struct SheetServices {
    SheetPanelServices *panel = nullptr;
    SheetAnalyserServices *analysers = nullptr;
    SheetDdeServices *dde = nullptr;
    // Element records and inner sheets of the sheet stream (SheetStream.h);
    // none: SheetStreamServices::Plain().
    SheetStreamServices *streams = nullptr;
};
