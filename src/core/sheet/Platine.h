#pragma once
#include "core/model/Bauteil.h"
#include "core/model/Iobt.h"
#include "core/model/Segment.h"
#include "core/sheet/SegmentGrid.h"
#include "core/sheet/SheetServices.h"
#include "core/sheet/SheetStream.h"
#include "core/sheet/SimulationServices.h"
#include "core/stream/ValueStream.h"
#include <QColor>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class QPainter;
class IniFile;
class TBTPin;
class TMakro;
class RunTable;
class NetNumbering;

// One circuit sheet: the main circuit or a macro's inner circuit, 20000 x
// 20000 sheet units. It owns its objects in one list whose order is at once
// the drawing order, the file order and the evaluation order. The sheet is a
// model: a view widget paints it through Paint() and forwards the mouse.
//
// Device coordinates are pixels of the view that shows the sheet: a sheet
// point p appears at p * r / 254 - (ViewX, ViewY), r = round(Zoom * 16);
// ViewX and ViewY are the view's scroll position over the whole sheet.
class TPlatine : public QObject {
    Q_OBJECT
public:
    enum EditMode : uint8_t { ModeZoom = 0, ModeSelect = 1, ModeWire = 2, ModePlace = 3, ModeText = 4 };

    using ObjectList = std::vector<std::unique_ptr<TBauteil>>;

    static constexpr int kSheetSize = 20000;
    static constexpr int kWindowExtent = 254;
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 20.0;
    static constexpr double kInitialZoom = 5.0;
    static constexpr double kZoomFactor = 1.4;       // buttons and right click
    static constexpr double kWheelZoomFactor = 1.1;  // mouse wheel
    static constexpr int kFitMargin = 30;            // pixels left around fitted objects

    explicit TPlatine(QObject *parent = nullptr);
    ~TPlatine() override;

    // --- Objects ---------------------------------------------------------
    const ObjectList &Objects() const { return m_objects; }
    int ObjectCount() const { return int(m_objects.size()); }
    TBauteil *Object(int i) const { return m_objects[size_t(i)].get(); }
    int IndexOf(const TBauteil *o) const;
    // Appends an object the sheet takes over and becomes the sheet of.
    TBauteil *AppendObject(std::unique_ptr<TBauteil> o);
    // Appends a new component the way a read one arrives: its pin stubs are
    // created, its class renumbered and the level names renewed.
    TIOBauteil *AddComponent(std::unique_ptr<TIOBauteil> c);
    void DeleteObject(TBauteil *o);
    void DeleteSelection();
    // Deletes these objects of the sheet (and the stubs of its components)
    // in one walk over the list, as deleting them one by one would.
    void DeleteObjects(const std::vector<TBauteil *> &doomed);
    void BringToFront();
    void SendToBack();
    void MirrorSelected();
    // Numbers the components of exactly this class 1, 2, 3 ... in list order.
    void RenumberClass(const std::type_info &cls);
    // The same for several classes in one walk over the list.
    void RenumberClasses(const std::vector<const std::type_info *> &classes);

    // --- Mapping, zoom and view ------------------------------------------
    double Zoom() const { return m_zoom; }
    void SetZoom(double z);
    // r of the mapping: round(Zoom * 16) pixels per 254 sheet units.
    int ViewportExtent() const;
    // The whole sheet's size in pixels at the current zoom.
    int PixelWidth() const;
    int PixelHeight() const;
    QPoint ToSheet(const QPoint &device) const;
    QPoint ToDevice(const QPoint &sheet) const;
    QRect ToDevice(const TRect &sheet) const;
    // Sheet units to device pixels, for painting and hit tests.
    QTransform DeviceTransform() const;
    QPoint SnapToGrid(const QPoint &p) const;
    // Moves the view, kept inside the sheet as a scroll box keeps it.
    void SetView(int x, int y);
    // Scrolls so that the device point of sheet point p lies at the centre
    // of the view.
    void CentreOn(const QPoint &sheetPoint);
    void ZoomIn(const QPoint &device);
    void ZoomOut(const QPoint &device);
    // Wheel zoom; returns where the mouse cursor is to be put: the device
    // point of the sheet point that lay under it.
    QPoint ZoomAtCursor(bool in, const QPoint &cursor);
    void FitObjects(bool selectedOnly);
    // Fits all objects into `area` of the view (device pixels) as
    // FitObjects fits them into the whole view, centred in it as far as the
    // sheet's edges let the view scroll.
    void FitObjectsInto(const QRect &area);
    void FitSheet();
    // The zoom rubber band (sheet units) released at device point `release`:
    // its area fills the view, or a band under 5 pixels zooms in there
    // (SheetZoom.cpp).
    void ZoomToRect(const TRect &sheetRect, const QPoint &release);

    // --- Painting ----------------------------------------------------------
    // Paints the sheet into `canvas` (device pixels); `clip` is the part to
    // paint. The painter's state is saved and restored.
    void Paint(QPainter &canvas, const QRect &clip);
    void RedrawObject(TBauteil *object);
    void Repaint();
    static QColor PaletteColor(int index);
    QRect DeviceBounds(const TBauteil &object) const;

    // --- Selection -----------------------------------------------------------
    void SetObjectSelected(TBauteil *o, bool flag);
    void DeselectAll();
    int SelectedCount() const;
    TBauteil *SingleSelected() const;
    bool AnySelected() const;
    bool CanEditProperties() const;
    bool OneComponentSelected() const;
    bool OneMacroSelected() const;
    bool ClipboardHasData() const;

    // --- Level names and hints ---------------------------------------------
    void SetLevelName(const QString &name);
    QString GetLevelName() const { return m_levelName; }
    void ReregisterDdeServers();
    void ShowHoverHint(const QPoint &device);

    // --- Wire segments and their clean-up ---------------------------------
    TSegment *AddSegment(const QPoint &p, const QPoint &q);
    void AddWire(const QPoint &from, const QPoint &to);
    void CleanSelected();
    void CleanAll();
    void DetachSelected();
    void CreatePinStubs(TIOBauteil *component);
    void DeletePinStubs(TIOBauteil *component);
    void RemoveZeroLengthWires();
    bool SelectNextDanglingWire();

    // --- Fields --------------------------------------------------------------
    int GridSize = 20;
    bool SuppressNextClick = false;
    bool Moved = false;
    int SheetHeight = kSheetSize;
    int SheetWidth = kSheetSize;
    int ViewX = 0;
    int ViewY = 0;
    uint8_t PreviousMode = ModeSelect;
    uint8_t Mode = ModeSelect;
    bool Dragging = false;
    TSegment *LastSegment = nullptr;
    bool FirstMove = true;
    QByteArray *ClipboardStream = nullptr;   // shared by all sheets; not owned
    std::vector<TSegment *> SegmentWorkList;
    bool WithoutElements = false;
    TPlatine *ParentSheet = nullptr;
    TIOBauteil *OwnerMacro = nullptr;
    TPlatine *RootSheet = this;
    bool DeletingMacroPin = false;
    bool ShowWireStates = false;
    bool ShowPinMarkers = false;
    bool GridVisible = false;
    bool BlackAndWhite = false;
    bool PlainBackground = false;
    bool PlacingFromLibrary = false;
    // The main window's option that shows component hints on hover.
    bool ComponentHintsOn = true;
    // No painting and no invalidation while set (bulk deletions, teardown).
    bool PaintSuppressed = false;
    // The size of the view that shows the sheet, in pixels.
    QSize ParentSize;
    SheetServices Services;

    // --- Simulation and macros (SheetSimulation.cpp, SheetMacros.cpp) -------
    // The preparation runs on the root sheet and walks every level; the step
    // runs on the root and recurses into the macros. The run lists hold
    // references into the object lists: they are valid from one preparation
    // until the design is edited.
    void PrepareSimulation();
    void BuildObjectLists();
    // Binds the design numbered by `nets`: every input, macro pin and wire
    // to the output that drives its net, and every output to the outputs it
    // shares its net with. The wires learn their nets here.
    void BindPins(const NetNumbering &nets);
    // The output pin that drives a net: the first in flattened sheet order.
    TBauteilPin *FindNetDriver(int net) const;
    void OpenDdeConversations();
    // The start hooks of the run lists of the last preparation (on the root
    // sheet bracketed by the hardware's StartBegins and StartEnds).
    void StartAll();
    void StopAll();
    void SimStep();
    void RefreshDisplay();
    void RefreshWireStates();
    void RefreshPinStates();
    void SetShowWireStates(bool flag);
    void SetShowPinMarkers(bool flag);
    void SaveStates(IniFile &ini);
    bool LoadStates(IniFile &ini, bool flag);
    void CollectJumps();
    // Every component of the design in flattened sheet order: macros replaced
    // by the components of their inner sheets, macro pins left out.
    std::vector<TIOBauteil *> FlatComponents() const;

    // Macro pins of an inner sheet.
    void MacroPinRenamed(TBTPin *pin);
    QString MacroPinLabel(int k) const;
    int MacroPinCount() const;
    TBTPin *FindMacroPin(int k) const;

    // --- Sheet stream, clipboard and property copy (SheetStream.cpp,
    // SheetClipboard.cpp, PropertyCopy.cpp) --------------------------------
    // Writes the sheet part: the objects that are not stubs (only the
    // selected ones with `selectedOnly`), each component's element part
    // unless WithoutElements, and the print trailer in file streams of the
    // release 4.0 format.
    void WriteObjects(ValueWriter &writer, bool selectedOnly, StreamKind kind);
    // Reads a sheet part and appends its objects, selected, with every side
    // effect of a read component. Objects read before an error stay.
    void ReadObjects(ValueReader &reader, int version, StreamKind kind);
    // A macro's record after its name: panel-part placement, inner sheet,
    // page record. The reader creates and attaches the inner sheet.
    void ReadMacroPanel(TMakro &macro, ValueReader &reader, int version, StreamKind kind);
    static void WriteMacroPanel(TMakro &macro, ValueWriter &writer, StreamKind kind);
    // The inner part alone, as a macro file holds it after its header: a new
    // inner sheet attached to `macro`, its objects, the panel part's page
    // record, then the wire clean-up and the macro's pins from its pin
    // components.
    void LoadMacroContents(TMakro &macro, ValueReader &reader, int version, StreamKind kind);
    // Binds the macro's panel reader and writer to this sheet.
    void BindMacroPanel(TMakro &macro);
    // Binds a component's pin-count events (and a macro pin's rename) to this
    // sheet, as for every component read: stubs renewed after a change.
    void BindComponentEvents(TIOBauteil &component);
    // Copies the selection into ClipboardStream and its picture to the
    // system clipboard.
    void CopySelection();
    // Reads the stream's objects and starts placing them; false when
    // nothing was pasted (already placing, or too short a stream).
    bool PasteFromStream(const QByteArray &stream, int version);
    // Ends placing: the placed objects stay (`keep`) and join the wiring, or
    // are deleted again.
    void EndPlacing(bool keep);
    // The picture of the selection: PNG and, where Qt Svg is present, SVG.
    void CopyPicture();
    // The first selected object's dialog, then the offer to copy its
    // settings to the other selected objects (asked through OnAskYesNo).
    void EditSelectedProperties();
    // The copy itself: `model`'s record read into every selected object
    // after it in sheet order (segments excepted).
    void CopyPropertiesFrom(TBauteil *model);
    SheetStreamServices &StreamServices() const;

    TPrintSettings PrintSettings;
    // Mode placing: the device point the placed objects hang at, and
    // whether the mouse is confined to the view meanwhile.
    QPoint DragOrigin;
    bool CursorClipped = false;
    // The host's yes/no question box (caption, text); none answers no.
    std::function<bool(const QString &caption, const QString &text)> OnAskYesNo;

    std::vector<TIOBauteil *> RunList;
    // What each entry of RunList is, so the walks after the lists need not
    // ask the scattered components again.
    enum class RunKind : uint8_t { Component, Macro, MacroPin };
    std::vector<RunKind> RunKinds;
    std::vector<TBauteil *> DisplayList;
    std::vector<TIOBauteil *> MacroList;
    std::vector<TSegment *> WireList;
    // Where each wire of WireList ends, gathered while the lists are built,
    // so the net numbering reads one compact array instead of the wires.
    struct WireEnds {
        int X1, Y1, X2, Y2;
        bool Stub;
    };
    std::vector<WireEnds> WireEndList;
    std::vector<TIOBauteil *> Jumps;
    int64_t StepCount = 0;
    // The host shows this sheet; live pictures are drawn only then.
    bool Visible = false;
    // Steps of the last second, kept by the main window on the root sheet.
    int MeasuredRate = 0;
    SimulationServices SimServices;   // read on the root sheet

signals:
    // The published events; the host binds them when it creates the sheet.
    void OnChange();
    void OnPopupRequest();
    void OnModeChange();
    void OnNeuesBauteil(TPlatine *sheet, TIOBauteil *component, ValueReader *reader, int version);
    void OnEntferneBauteil(TPlatine *sheet, TIOBauteil *component);
    void OnWriteFPDaten(TPlatine *sheet, TIOBauteil *component, ValueWriter *writer);
    void OnNeuesMakro(TIOBauteil *macro, ValueReader *reader, TPlatine *sheet);
    void OnAktTools();

    // The redraw-object message: repaint this object's area.
    void RedrawObjectRequested(TBauteil *object);
    // Repaint this device rectangle; an empty rectangle means the whole view.
    void UpdateRequested(const QRect &device);
    // The hint message: show this text beside the mouse; empty hides it.
    void HintMessage(const QString &text);

private:
    // The start hooks of this sheet's run lists and of its macros' sheets.
    void StartRunLists();
    // Wire clean-up steps (WireCleanup.cpp).
    struct SheetSegmentIndex;
    // Adds the unselected segments touching s to the work list, in sheet
    // order; `index` (unselected segments of the sheet) saves the walk over
    // the whole sheet when many segments are collected.
    void CollectNeighbours(TSegment *s, const SheetSegmentIndex *index = nullptr);
    // Every selected segment's neighbours; a detach clears the selected
    // segments' dots and pins instead of listing them.
    void CollectNeighboursOfSelected(bool detach);
    void AddToWorkList(TSegment *s);
    void ClearWorkList();
    uint64_t WorkOrder(const TSegment *s) const { return m_workOrder.at(s); }
    void MergeCollinear();
    bool CanMerge(const TSegment &a, const TSegment &b) const;
    void SplitAtJunctions();
    void Split(TSegment *s, const QPoint &p);
    // Splits a at b's ends inside it, then b at a's ends inside it.
    bool SplitPair(TSegment *a, TSegment *b);
    void UpdateDots();
    void ConnectPins();
    void DisconnectPins();
    int CountEndsAt(const QPoint &p) const;
    enum class CleanupOrder { SplitThenDots, DotsThenSplit };
    // Merge, split and dots in the given order, then the pins; empties the
    // work list.
    void RunPasses(CleanupOrder order, bool connect);
    // Calls fn for every component that is not a macro, and recurse(inner
    // sheet) for every loaded macro.
    template <class Leaf, class Recurse>
    void ForEachLevel(Leaf leaf, Recurse recurse) const;

    // Takes an object out of the list and out of every reference the sheet
    // keeps to it; the caller destroys it.
    std::unique_ptr<TBauteil> Detach(int index);
    void ForgetReferences(TBauteil *o);
    void InvalidateBounds(const TBauteil &o);
    void ApplyZoomKeeping(double z, const QPoint &device);
    void PaintGrid(QPainter &canvas, const QRect &clip) const;
    TRect ObjectBounds(bool selectedOnly, bool *found) const;
    void FitBoundsInto(const TRect &bounds, const QRect &area);
    // Scrolls so that sheet point `sheetPoint` lies at `device`, as far as
    // the sheet's edges allow.
    void ScrollTo(const QPoint &sheetPoint, const QPoint &device);

    ObjectList m_objects;
    // Each work-list member's place in list order, and the members by
    // grid cell.
    std::unordered_map<const TSegment *, uint64_t> m_workOrder;
    uint64_t m_nextWorkOrder = 0;
    SegmentGrid m_workGrid;
    double m_zoom = kInitialZoom;
    QString m_levelName = QStringLiteral("MAIN");

    // Simulation scratch (SheetSimulation.cpp): which run-list entries are
    // inside their Calculate.
    std::vector<uint8_t> m_computing;
    // The run list as the step walks it, from the last preparation until
    // the lists are built again (RunTable.h).
    std::shared_ptr<RunTable> m_runTable;
    void BuildRunTables();
    // The rest of a step after the sheet's own components.
    void StepMacrosAndPictures();
};
