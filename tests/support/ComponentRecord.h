#pragma once
#include "core/model/Iobt.h"
#include "core/stream/ValueStream.h"
#include <QByteArray>

// The component part of a record alone, for fixtures of a class's own fields.
inline QByteArray ComponentPart(const TIOBauteil &bt)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    bt.TIOBauteil::SaveToStream(writer);
    return bytes;
}

// The whole record an object writes (a component, an element, a record
// struct with SaveToStream).
template <class T>
QByteArray RecordOf(const T &object)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    object.SaveToStream(writer);
    return bytes;
}

// The record a hardware device writes (its ports, then its own fields).
template <class Device>
    requires requires(Device &device, ValueWriter &writer) { device.writeToStream(writer); }
QByteArray RecordOf(Device &device)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    device.writeToStream(writer);
    return bytes;
}
