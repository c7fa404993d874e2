#pragma once
#include <QStringList>
#include <cstdint>

class TIOInterface;

// The "Gerät" row of the boxes chosen from a list ("Kein", then the boxes
// found): a device number beyond the list is reset to 0 when the dialog is
// filled, and the chosen place becomes the device number on OK.
namespace DeviceListRow {

void Add(TIOInterface &device, const QStringList &list, int32_t &choice, int width);
uint16_t Chosen(int32_t choice, const QStringList &list);

} // namespace DeviceListRow
