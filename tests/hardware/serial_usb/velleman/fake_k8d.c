/* A fake K8D library (Velleman K8000): inputs from "chip<n>" and "ad<n>". */
#include "fake_log.h"

/* Returns whatever is scripted as ad followed by the channel number; for example, ad10 feeds
   channel 10. */
FAKE_EXPORT int ReadADchannel(int channel)
{
    fake_log("ReadADchannel(%d)", channel);
    return (int)fake_getf(0, "ad%d", channel);
}
FAKE_EXPORT void OutputDACchannel(int channel, int data) { fake_log("OutputDACchannel(%d, %d)", channel, data); }
FAKE_EXPORT void OutputDAchannel(int channel, int data) { fake_log("OutputDAchannel(%d, %d)", channel, data); }
/* Returns the whole scripted value. The card keeps only its low byte, as the chip5 value 0x102
   shows. */
FAKE_EXPORT int ReadIOchip(int chip)
{
    fake_log("ReadIOchip(%d)", chip);
    return (int)fake_getf(0, "chip%d", chip);
}
FAKE_EXPORT void IOoutput(int chip, int data) { fake_log("IOoutput(%d, %d)", chip, data); }
FAKE_EXPORT void ConfigAllIOasOutput(void) { fake_log("ConfigAllIOasOutput()"); }
FAKE_EXPORT void Start_K8000(void) { fake_log("Start_K8000()"); }
FAKE_EXPORT void Stop_K8000(void) { fake_log("Stop_K8000()"); }
FAKE_EXPORT void SelectI2CprinterPort(int port) { fake_log("SelectI2CprinterPort(%d)", port); }
/* This call and SetIOchannel only log; the outputs in the tests shown go through IOoutput. */
FAKE_EXPORT void ClearIOchannel(int channel) { fake_log("ClearIOchannel(%d)", channel); }
FAKE_EXPORT void SetIOchannel(int channel) { fake_log("SetIOchannel(%d)", channel); }
