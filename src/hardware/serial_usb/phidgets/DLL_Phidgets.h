/*
 * Binds the C entry points of the Phidgets library by their exported names, one callable member
 * per function, so device code calls them like member functions through the single instance
 * Phidgets() returns. Library names the file to load, with a Linux file name as the alternative,
 * and each MakerFn is tied to it. Each open entry fills a handle that the read, get and set
 * entries then take, together with a channel index and, for getters, an out pointer. The device
 * classes compare the returned int with 0 to tell success from failure.
 */
#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// The Phidgets library (phidget20.dll; on Linux the maker's library of the
// same C functions). Every call answers 0 on success. Entries the devices
// look up without calling are declared without arguments.
struct DLL_Phidgets {
    using Handle = void *;

    // The library all entries below resolve from; TPhidgets::CheckDriver checks it through
    // MakerDriver, and ProbeLayout, ShowKonfigDialog and SimStop test Loaded() on it before
    // calling anything.
    MakerLibrary Library{"phidget20.dll", {QStringLiteral("libphidget21.so")}};
    MakerFn<int32_t()> CPhidget_getDeviceType{Library, "CPhidget_getDeviceType"};
    MakerFn<int32_t()> CPhidget_getDeviceVersion{Library, "CPhidget_getDeviceVersion"};
    MakerFn<int32_t()> CPhidget_getSerialNumber{Library, "CPhidget_getSerialNumber"};
    // Read entries take the handle from open; TPhidgets_Port::ReadDevice calls the one for the
    // device's type before sampling and marks the device lost on a nonzero answer.
    MakerFn<int32_t(Handle)> CPhidgetInterfaceKit_read{Library, "CPhidgetInterfaceKit_read"};
    // Writes the new handle through the first argument; the device code passes 0 as the second
    // and, as serial, the configured number, or -1 at run start when none is set.
    MakerFn<int32_t(Handle *, int32_t, int32_t serial)> CPhidgetInterfaceKit_open{Library, "CPhidgetInterfaceKit_open"};
    MakerFn<int32_t(Handle)> CPhidgetInterfaceKit_close{Library, "CPhidgetInterfaceKit_close"};
    // Fills the state of one input by index; the input port counts any value above 0 as high.
    MakerFn<int32_t(Handle, int32_t, int32_t *)> CPhidgetInterfaceKit_getInputState{Library,
                                                                                  "CPhidgetInterfaceKit_getInputState"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_getOutputState{Library, "CPhidgetInterfaceKit_getOutputState"};
    // Sets one output by index to 0 or 1; the output port calls it only when the level differs
    // from the one it last stored.
    MakerFn<int32_t(Handle, int32_t, int32_t)> CPhidgetInterfaceKit_setOutputState{Library,
                                                                                 "CPhidgetInterfaceKit_setOutputState"};
    // The three count entries write the number through the pointer; ProbeLayout takes a nonzero
    // answer as a count of 0 and raises a negative count to 0.
    MakerFn<int32_t(Handle, int32_t *)> CPhidgetInterfaceKit_getNumOutputs{Library, "CPhidgetInterfaceKit_getNumOutputs"};
    MakerFn<int32_t(Handle, int32_t *)> CPhidgetInterfaceKit_getNumInputs{Library, "CPhidgetInterfaceKit_getNumInputs"};
    MakerFn<int32_t(Handle, int32_t *)> CPhidgetInterfaceKit_getNumSensors{Library, "CPhidgetInterfaceKit_getNumSensors"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_getSensorValue{Library, "CPhidgetInterfaceKit_getSensorValue"};
    // The integer reading of one sensor by index, written unchanged to the matching sensor pin.
    MakerFn<int32_t(Handle, int32_t, int32_t *)> CPhidgetInterfaceKit_getSensorRawValue{
        Library, "CPhidgetInterfaceKit_getSensorRawValue"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_getSensorNormalizeMinimum{Library,
                                                                     "CPhidgetInterfaceKit_getSensorNormalizeMinimum"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_setSensorNormalizeMinimum{Library,
                                                                     "CPhidgetInterfaceKit_setSensorNormalizeMinimum"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_getSensorNormalizeMaximum{Library,
                                                                     "CPhidgetInterfaceKit_getSensorNormalizeMaximum"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_setSensorNormalizeMaximum{Library,
                                                                     "CPhidgetInterfaceKit_setSensorNormalizeMaximum"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_getSensorChangeTrigger{Library,
                                                                  "CPhidgetInterfaceKit_getSensorChangeTrigger"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_setSensorChangeTrigger{Library,
                                                                  "CPhidgetInterfaceKit_setSensorChangeTrigger"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_set_OnSensorChange_Handler{
        Library, "CPhidgetInterfaceKit_set_OnSensorChange_Handler"};
    MakerFn<int32_t()> CPhidgetInterfaceKit_set_OnInputChange_Handler{Library,
                                                                     "CPhidgetInterfaceKit_set_OnInputChange_Handler"};
    MakerFn<int32_t(Handle *, int32_t, int32_t serial)> CPhidgetTemperatureSensor_open{
        Library, "CPhidgetTemperatureSensor_open"};
    MakerFn<int32_t(Handle)> CPhidgetTemperatureSensor_read{Library, "CPhidgetTemperatureSensor_read"};
    MakerFn<int32_t()> CPhidgetTemperatureSensor_getNumTemperatureInputs{
        Library, "CPhidgetTemperatureSensor_getNumTemperatureInputs"};
    MakerFn<int32_t(Handle, int32_t, double *)> CPhidgetTemperatureSensor_getTemperature{
        Library, "CPhidgetTemperatureSensor_getTemperature"};
    MakerFn<int32_t(Handle *, int32_t, int32_t serial)> CPhidgetAccelerometer_open{Library,
                                                                                  "CPhidgetAccelerometer_open"};
    MakerFn<int32_t(Handle)> CPhidgetAccelerometer_read{Library, "CPhidgetAccelerometer_read"};
    MakerFn<int32_t()> CPhidgetAccelerometer_getNumAxis{Library, "CPhidgetAccelerometer_getNumAxis"};
    MakerFn<int32_t(Handle, int32_t, double *)> CPhidgetAccelerometer_getAcceleration{
        Library, "CPhidgetAccelerometer_getAcceleration"};
    MakerFn<int32_t(Handle *, int32_t, int32_t serial)> CPhidgetRFID_open{Library, "CPhidgetRFID_open"};
    MakerFn<int32_t(Handle)> CPhidgetRFID_read{Library, "CPhidgetRFID_read"};
    MakerFn<int32_t()> CPhidgetRFID_getLastTag{Library, "CPhidgetRFID_getLastTag"};
    MakerFn<int32_t()> CPhidgetRFID_setOutputState{Library, "CPhidgetRFID_setOutputState"};
    MakerFn<int32_t(Handle *, int32_t, int32_t serial)> CPhidgetEncoder_open{Library, "CPhidgetEncoder_open"};
    MakerFn<int32_t()> CPhidgetEncoder_read{Library, "CPhidgetEncoder_read"};
    // Encoder position by index; a nonzero answer makes the sensor port mark the device lost and
    // end that step.
    MakerFn<int32_t(Handle, int32_t, int32_t *)> CPhidgetEncoder_getEncoderPosition{
        Library, "CPhidgetEncoder_getEncoderPosition"};
    MakerFn<int32_t()> CPhidgetEncoder_setEncoderPosition{Library, "CPhidgetEncoder_setEncoderPosition"};
    MakerFn<int32_t(Handle *, int32_t, int32_t serial)> CPhidgetServo_open{Library, "CPhidgetServo_open"};
    MakerFn<int32_t(Handle, int32_t, double *)> CPhidgetServo_getMotorPosition{Library,
                                                                              "CPhidgetServo_getMotorPosition"};
    // Target position of one motor; the output port sends it for every motor on every step, with
    // no comparison to the last value.
    MakerFn<int32_t(Handle, int32_t, double)> CPhidgetServo_setMotorPosition{Library, "CPhidgetServo_setMotorPosition"};
};

// The one shared binding, obtained from MakerBinding in Phidgets.cpp; every call in the device
// code goes through it.
DLL_Phidgets &Phidgets();
