#pragma once

// Registers the COM send and receive components and the boxes on serial
// ports and modem lines (by class name), and their rows of the
// supported-devices table. Calling it again does nothing.
void RegisterComBoxDevices();
