/* A fake Phidgets library: opens give the handle 0x1234 and answer "open"
 * (0 unless scripted); counts come from "outputs", "inputs", "sensors";
 * inputs and values from "in<i>" and "value<i>"; "gone" set makes reads
 * fail as an unplugged device does. Handles are logged as "H" when they are
 * the fake's, as "?" otherwise. */
#include "fake_log.h"

/* Every open hands out this one handle; H() logs it as "H" and any other pointer as "?". */
#define HANDLE ((void *)0x1234)
#define H(h) ((h) == HANDLE ? "H" : "?")

/* Always sets the handle, then returns the scripted "open" answer, 0 unless set; the tests treat a
   nonzero answer as a failed open. */
static int open_type(const char *type, void **handle, int zero, int serial)
{
    fake_log("%s_open(%d, %d)", type, zero, serial);
    *handle = HANDLE;
    return (int)fake_get("open", 0);
}
/* Returns "gone", 0 unless scripted, so setting it makes every read fail from then on. */
static int read_type(const char *type, void *h)
{
    fake_log("%s_read(%s)", type, H(h));
    return (int)fake_get("gone", 0);
}
/* Logs "getNum" followed by the key as given, so the logged name is lower-case; the count comes
   from the key with default 8, and "fail <key>" scripts the return. */
static int count(const char *what, void *h, int *n)
{
    fake_log("CPhidgetInterfaceKit_getNum%s(%s)", what, H(h));
    *n = (int)fake_get(what, 8);
    return (int)fake_getf(0, "fail %s", what);
}

/* These exports only return 0 and log nothing, so they never appear in a test's call list. */
FAKE_EXPORT int CPhidget_getDeviceType(void) { return 0; }
FAKE_EXPORT int CPhidget_getDeviceVersion(void) { return 0; }
FAKE_EXPORT int CPhidget_getSerialNumber(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_read(void *h) { return read_type("CPhidgetInterfaceKit", h); }
FAKE_EXPORT int CPhidgetInterfaceKit_open(void **h, int z, int s) { return open_type("CPhidgetInterfaceKit", h, z, s); }
FAKE_EXPORT int CPhidgetInterfaceKit_close(void *h)
{
    fake_log("CPhidgetInterfaceKit_close(%s)", H(h));
    return 0;
}
FAKE_EXPORT int CPhidgetInterfaceKit_getInputState(void *h, int i, int *state)
{
    fake_log("CPhidgetInterfaceKit_getInputState(%s, %d)", H(h), i);
    *state = (int)fake_getf(0, "in%d", i);
    return 0;
}
FAKE_EXPORT int CPhidgetInterfaceKit_getOutputState(void) { return 0; }
/* Only logs the call; the fake keeps no output state. */
FAKE_EXPORT int CPhidgetInterfaceKit_setOutputState(void *h, int i, int state)
{
    fake_log("CPhidgetInterfaceKit_setOutputState(%s, %d, %d)", H(h), i, state);
    return 0;
}
FAKE_EXPORT int CPhidgetInterfaceKit_getNumOutputs(void *h, int *n) { return count("outputs", h, n); }
FAKE_EXPORT int CPhidgetInterfaceKit_getNumInputs(void *h, int *n) { return count("inputs", h, n); }
FAKE_EXPORT int CPhidgetInterfaceKit_getNumSensors(void *h, int *n) { return count("sensors", h, n); }
FAKE_EXPORT int CPhidgetInterfaceKit_getSensorValue(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_getSensorRawValue(void *h, int i, int *v)
{
    fake_log("CPhidgetInterfaceKit_getSensorRawValue(%s, %d)", H(h), i);
    *v = (int)fake_getf(0, "value%d", i);
    return 0;
}
FAKE_EXPORT int CPhidgetInterfaceKit_getSensorNormalizeMinimum(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_setSensorNormalizeMinimum(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_getSensorNormalizeMaximum(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_setSensorNormalizeMaximum(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_getSensorChangeTrigger(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_setSensorChangeTrigger(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_set_OnSensorChange_Handler(void) { return 0; }
FAKE_EXPORT int CPhidgetInterfaceKit_set_OnInputChange_Handler(void) { return 0; }
FAKE_EXPORT int CPhidgetTemperatureSensor_open(void **h, int z, int s) { return open_type("CPhidgetTemperatureSensor", h, z, s); }
FAKE_EXPORT int CPhidgetTemperatureSensor_read(void *h) { return read_type("CPhidgetTemperatureSensor", h); }
FAKE_EXPORT int CPhidgetTemperatureSensor_getNumTemperatureInputs(void) { return 0; }
FAKE_EXPORT int CPhidgetTemperatureSensor_getTemperature(void *h, int i, double *v)
{
    fake_log("CPhidgetTemperatureSensor_getTemperature(%s, %d)", H(h), i);
    *v = fake_getf(0, "value%d", i);
    return 0;
}
FAKE_EXPORT int CPhidgetAccelerometer_open(void **h, int z, int s) { return open_type("CPhidgetAccelerometer", h, z, s); }
FAKE_EXPORT int CPhidgetAccelerometer_read(void *h) { return read_type("CPhidgetAccelerometer", h); }
FAKE_EXPORT int CPhidgetAccelerometer_getNumAxis(void) { return 0; }
FAKE_EXPORT int CPhidgetAccelerometer_getAcceleration(void *h, int i, double *v)
{
    fake_log("CPhidgetAccelerometer_getAcceleration(%s, %d)", H(h), i);
    *v = fake_getf(0, "value%d", i);
    return 0;
}
FAKE_EXPORT int CPhidgetRFID_open(void **h, int z, int s) { return open_type("CPhidgetRFID", h, z, s); }
FAKE_EXPORT int CPhidgetRFID_read(void *h) { return read_type("CPhidgetRFID", h); }
FAKE_EXPORT int CPhidgetRFID_getLastTag(void) { return 0; }
FAKE_EXPORT int CPhidgetRFID_setOutputState(void) { return 0; }
FAKE_EXPORT int CPhidgetEncoder_open(void **h, int z, int s) { return open_type("CPhidgetEncoder", h, z, s); }
/* The encoder's read logs nothing; its position getter below carries the "gone" failure instead. */
FAKE_EXPORT int CPhidgetEncoder_read(void) { return 0; }
FAKE_EXPORT int CPhidgetEncoder_getEncoderPosition(void *h, int i, int *v)
{
    fake_log("CPhidgetEncoder_getEncoderPosition(%s, %d)", H(h), i);
    *v = (int)fake_getf(0, "value%d", i);
    return (int)fake_get("gone", 0);
}
FAKE_EXPORT int CPhidgetEncoder_setEncoderPosition(void) { return 0; }
FAKE_EXPORT int CPhidgetServo_open(void **h, int z, int s) { return open_type("CPhidgetServo", h, z, s); }
FAKE_EXPORT int CPhidgetServo_getMotorPosition(void *h, int i, double *v)
{
    fake_log("CPhidgetServo_getMotorPosition(%s, %d)", H(h), i);
    *v = fake_getf(0, "value%d", i);
    /* Positions fail once "gone" is set, as unplugged reads do. */
    return (int)fake_get("gone", 0);
}
FAKE_EXPORT int CPhidgetServo_setMotorPosition(void *h, int i, double v)
{
    /* %g prints 90.5 as "90.5", the text the servo test compares. */
    fake_log("CPhidgetServo_setMotorPosition(%s, %d, %g)", H(h), i, v);
    return 0;
}
