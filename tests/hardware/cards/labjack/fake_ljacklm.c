/* A fake LabJack U12 library (libljacklm.so): logs every call with the
 * values its arguments hold on the way in, the arrays in brackets.
 * AOUpdate answers the lines under "stateD" and "stateIO" (unchanged when
 * not scripted) and counts the counter on by one from what it was given
 * ("count" scripts it instead); AISample answers "volts <channel> <gain>"
 * per channel (the channel number when not scripted) and the local ID under
 * "idnum" (unchanged when not scripted). */
#include "fake_log.h"

FAKE_EXPORT long AISample(long *idnum, long demo, long *stateIO, long updateIO, long ledOn, long numChannels,
                          long *channels, long *gains, long disableCal, long *overVoltage, float *voltages)
{
    fake_log("AISample(%ld, %ld, %ld, %ld, %ld, %ld, [%ld %ld %ld %ld], [%ld %ld %ld %ld], %ld, %ld, [%g %g %g %g])",
             *idnum, demo, *stateIO, updateIO, ledOn, numChannels, channels[0], channels[1], channels[2], channels[3],
             gains[0], gains[1], gains[2], gains[3], disableCal, *overVoltage, voltages[0], voltages[1], voltages[2],
             voltages[3]);
    for (int i = 0; i < 4; ++i)
        voltages[i] = (float)fake_getf((double)channels[i], "volts %ld %ld", channels[i], gains[i]);
    *overVoltage = (long)fake_get("overVoltage", 0);
    *idnum = (long)fake_get("idnum", (double)*idnum);
    return 0;
}

FAKE_EXPORT long AOUpdate(long *idnum, long demo, long trisD, long trisIO, long *stateD, long *stateIO,
                          long updateDigital, long resetCounter, unsigned long *count, float analogOut0,
                          float analogOut1)
{
    fake_log("AOUpdate(%ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %lu, %g, %g)", *idnum, demo, trisD, trisIO, *stateD,
             *stateIO, updateDigital, resetCounter, *count, analogOut0, analogOut1);
    *stateD = (long)fake_get("stateD", (double)*stateD);
    *stateIO = (long)fake_get("stateIO", (double)*stateIO);
    *count = (unsigned long)fake_get("count", (double)(*count + 1));
    *idnum = (long)fake_get("idnum", (double)*idnum);
    return 0;
}
