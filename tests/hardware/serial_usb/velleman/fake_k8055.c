/* A fake K8055D library: the board answers with the scripted values
 * ("open", "AI1", "AI2", "DI", "C1", "C2"); "gone" set makes every read
 * fail as a board pulled out does. */
#include "fake_log.h"

FAKE_EXPORT int OpenDevice(int address)
{
    fake_log("OpenDevice(%d)", address);
    return (int)fake_get("open", address);
}
FAKE_EXPORT void CloseDevice(void) { fake_log("CloseDevice()"); }
FAKE_EXPORT void ReadAllAnalog(int *data1, int *data2)
{
    fake_log("ReadAllAnalog()");
    *data1 = (int)fake_get("AI1", 0);
    *data2 = (int)fake_get("AI2", 0);
}
FAKE_EXPORT int ReadAllDigital(void)
{
    fake_log("ReadAllDigital()");
    return fake_get("gone", 0) != 0 ? -1 : (int)fake_get("DI", 0);
}
FAKE_EXPORT void OutputAllAnalog(int data1, int data2) { fake_log("OutputAllAnalog(%d, %d)", data1, data2); }
FAKE_EXPORT void WriteAllDigital(int data) { fake_log("WriteAllDigital(%d)", data); }
FAKE_EXPORT int ReadCounter(int counter)
{
    fake_log("ReadCounter(%d)", counter);
    return fake_get("gone", 0) != 0 ? -1 : (int)fake_getf(0, "C%d", counter);
}
FAKE_EXPORT void ResetCounter(int counter) { fake_log("ResetCounter(%d)", counter); }
FAKE_EXPORT void SetCounterDebounceTime(int counter, int ms) { fake_log("SetCounterDebounceTime(%d, %d)", counter, ms); }
