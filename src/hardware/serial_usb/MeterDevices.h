#pragma once

// Registers the meters, climate meters, scales, power supplies, serial
// instruments and HYGROSENS systems with the device registry, and their
// rows of the supported-devices table.
void RegisterMeterDevices();
