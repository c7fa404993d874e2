#pragma once
#include <mutex>
#include <vector>

class TMIDIInterface;

// Opens each MIDI device once, however many interfaces use it, and hands
// the messages of an input device to every interface listening to it. The
// sequencer delivers input from a thread of its own, so the input list is
// guarded; the sequencer is never called while the lock is held.
class TMidiAdministrator {
public:
    struct TMidiClient {
        TMIDIInterface *Interface;
        int Device;
        int Handle;
    };

    static TMidiAdministrator &Instance();

    // The handle of the device (from 0), or -1 when it does not open.
    int OpenInput(TMIDIInterface &iface, int device);
    void CloseInput(TMIDIInterface &iface);
    int OpenOutput(TMIDIInterface &iface, int device);
    void CloseOutput(TMIDIInterface &iface);
    void Dispatch(int device, uint32_t message);

    int InputClientCount() const;
    int OutputClientCount() const;

private:
    static int FindHandle(const std::vector<TMidiClient> &list, int device);
    static int IndexOfClient(const std::vector<TMidiClient> &list, const TMIDIInterface &iface);

    mutable std::mutex m_lock;
    std::vector<TMidiClient> m_inputs;
    std::vector<TMidiClient> m_outputs;
};
