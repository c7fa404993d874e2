/*
 * Gives every sheet object do-nothing defaults, so a derived class overrides only what it needs:
 * nothing drawn, no hit, empty bounds, a 0 dialog result and a state load that reports false. Ink
 * and Tone hand back the colour unchanged unless BlackAndWhite is set.
 */
#include "core/model/Bauteil.h"
#include "core/paint/BlackWhite.h"
#include "core/stream/ValueStream.h"

TBauteil::TBauteil() = default;
TBauteil::~TBauteil() = default;
void TBauteil::AfterConstruction() {}

void TBauteil::Draw(QPainter &) {}
void TBauteil::SetSelected(bool flag) { Selected = flag; }
bool TBauteil::IsSelected() const { return Selected; }
bool TBauteil::HitTest(const QPoint &, const QTransform &) const { return false; }
QPoint *TBauteil::HitConnectPoint(const QPoint &, const QTransform &) { return nullptr; }
bool TBauteil::HitPin(const QPoint &, const QTransform &) { return false; }
void TBauteil::MoveBy(int, int) {}
TRect TBauteil::GetBounds() const { return {}; }

QColor TBauteil::Ink(const QColor &colour) const
{
    return BlackAndWhite ? BlackWhite::Ink(colour) : colour;
}

QColor TBauteil::Tone(const QColor &colour) const
{
    return BlackAndWhite ? BlackWhite::Tone(colour) : colour;
}

// The base record holds only the record version; a derived class calls this first and writes its
// own fields after it (TBTPin adds its label), and LoadFromStream must read them back in that
// order.
void TBauteil::SaveToStream(ValueWriter &writer) const
{
    writer.WriteInteger(RecordVersion);
}

void TBauteil::LoadFromStream(ValueReader &reader, int)
{
    RecordVersion = reader.ReadInteger();
}

void TBauteil::RefreshDisplay() {}
int TBauteil::EditProperties() { return 0; }
QString TBauteil::GetHint() const { return QString(); }
void TBauteil::SaveState(IniFile &, const QString &) {}
bool TBauteil::LoadState(IniFile &, const QString &, bool) { return false; }
