#pragma once
#include "core/paint/Geometry.h"
#include <QColor>
#include <QPoint>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <utility>

class QPainter;
class IniFile;
class ValueWriter;
class ValueReader;
class TPlatine;

// Root of everything that lies on a circuit sheet: components, wire segments
// and text labels. The sheet owns its objects and frees them through the
// virtual destructor.
class TBauteil {
public:
    TBauteil();
    virtual ~TBauteil();
    TBauteil(const TBauteil &) = delete;
    TBauteil &operator=(const TBauteil &) = delete;

    // The class name under which the object is stored and created again.
    virtual QString ClassName() const = 0;

    // Runs once the most derived constructor has finished, where virtual
    // calls reach the object's own class (MakeBauteil calls it).
    virtual void AfterConstruction();

    virtual void Draw(QPainter &canvas);
    virtual void SetSelected(bool flag);
    virtual bool IsSelected() const;
    // `point` in device pixels; `toDevice` maps sheet units to device pixels.
    virtual bool HitTest(const QPoint &point, const QTransform &toDevice) const;
    // `point` in sheet units: the connect point hit, or nullptr.
    virtual QPoint *HitConnectPoint(const QPoint &point, const QTransform &toDevice);
    virtual bool HitPin(const QPoint &point, const QTransform &toDevice);
    virtual void MoveBy(int dx, int dy);
    virtual TRect GetBounds() const;
    virtual void SaveToStream(ValueWriter &writer) const;
    virtual void LoadFromStream(ValueReader &reader, int version);
    virtual void RefreshDisplay();
    // The property dialog; returns the modal result (1 = OK). Objects with a
    // dialog get it through the property dialog framework.
    virtual int EditProperties();
    virtual QString GetHint() const;
    virtual void SaveState(IniFile &ini, const QString &levelName);
    virtual bool LoadState(IniFile &ini, const QString &levelName, bool flag);

    int X = 0;
    int Y = 0;
    TPlatine *Sheet = nullptr;
    bool Selected = false;
    int RecordVersion = 0;
    int PinGrid = 20;
    bool OnDisplayList = false;
    bool HasProperties = false;
    bool ShowLiveLevels = false;
    bool ShowPinMarkers = false;
    bool LevelsDirty = false;
    bool MarkersDirty = false;
    bool BlackAndWhite = false;
    int HelpId = 0;

    // The colour to draw a line or a text in, and a fill in: the colour
    // itself, or its black-and-white form (core/paint/BlackWhite.h) while
    // BlackAndWhite is set.
    QColor Ink(const QColor &colour) const;
    QColor Tone(const QColor &colour) const;

    // Which of the two families the sheet tells apart in every walk over its
    // objects this object belongs to; set by the family's base class, so
    // the check needs no cast.
    enum class Kind : uint8_t { Other, Component, Segment };
    Kind ObjectKind() const { return m_kind; }

protected:
    Kind m_kind = Kind::Other;
};

// Creates a sheet object of class T and completes its construction.
template <class T, class... Args>
std::unique_ptr<T> MakeBauteil(Args &&...args)
{
    auto obj = std::make_unique<T>(std::forward<Args>(args)...);
    obj->AfterConstruction();
    return obj;
}
