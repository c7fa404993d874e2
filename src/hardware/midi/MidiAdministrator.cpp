/*
 * Shares MIDI device handles among interfaces. An open reuses a valid handle already held for the
 * device or asks the sequencer for a new one, and records a client either way. A close drops that
 * record and closes the handle only when no other record of the device still holds it. Input
 * messages come back through a callback that Dispatch hands to the port of every client of that
 * device.
 */
#include "hardware/midi/MidiAdministrator.h"
#include "hardware/midi/IO_MIDI.h"
#include "platform/MidiSequencer.h"

TMidiAdministrator &TMidiAdministrator::Instance()
{
    static TMidiAdministrator administrator;
    return administrator;
}

int TMidiAdministrator::FindHandle(const std::vector<TMidiClient> &list, int device)
{
    // Records whose open failed hold -1 and are skipped here, so a later open of the same device
    // asks the sequencer again.
    for (const TMidiClient &c : list)
        if (c.Device == device && c.Handle >= 0)
            return c.Handle;
    return -1;
}

int TMidiAdministrator::IndexOfClient(const std::vector<TMidiClient> &list, const TMIDIInterface &iface)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Interface == &iface)
            return int(i);
    return -1;
}

int TMidiAdministrator::OpenInput(TMIDIInterface &iface, int device)
{
    if (device < 0)
        return -1;
    int handle = -1;
    {
        std::lock_guard lock(m_lock);
        handle = FindHandle(m_inputs, device);
    }
    if (handle < 0)
        handle = MidiSequencer::Current().OpenInput(device, [this, device](uint32_t m) { Dispatch(device, m); });
    std::lock_guard lock(m_lock);
    m_inputs.push_back({&iface, device, handle});
    return handle;
}

void TMidiAdministrator::CloseInput(TMIDIInterface &iface)
{
    int handle = -1;
    {
        std::lock_guard lock(m_lock);
        const int i = IndexOfClient(m_inputs, iface);
        if (i < 0)
            return;
        const TMidiClient gone = m_inputs[size_t(i)];
        m_inputs.erase(m_inputs.begin() + i);
        // Example: two interfaces on device 2 share handle 7; removing one leaves it open, and
        // removing the other closes it, outside the lock.
        if (FindHandle(m_inputs, gone.Device) < 0)
            handle = gone.Handle;
    }
    if (handle >= 0)
        MidiSequencer::Current().CloseInput(handle);
}

int TMidiAdministrator::OpenOutput(TMIDIInterface &iface, int device)
{
    if (device < 0)
        return -1;
    int handle = -1;
    {
        std::lock_guard lock(m_lock);
        handle = FindHandle(m_outputs, device);
    }
    if (handle < 0)
        handle = MidiSequencer::Current().OpenOutput(device);
    std::lock_guard lock(m_lock);
    m_outputs.push_back({&iface, device, handle});
    return handle;
}

void TMidiAdministrator::CloseOutput(TMIDIInterface &iface)
{
    int handle = -1;
    {
        std::lock_guard lock(m_lock);
        const int i = IndexOfClient(m_outputs, iface);
        if (i < 0)
            return;
        const TMidiClient gone = m_outputs[size_t(i)];
        m_outputs.erase(m_outputs.begin() + i);
        if (FindHandle(m_outputs, gone.Device) < 0)
            handle = gone.Handle;
    }
    if (handle >= 0)
        MidiSequencer::Current().CloseOutput(handle);
}

void TMidiAdministrator::Dispatch(int device, uint32_t message)
{
    std::lock_guard lock(m_lock);
    // Runs on the sequencer's thread; holding the lock keeps a close from removing a client while
    // its port queues the message.
    for (const TMidiClient &c : m_inputs)
        if (c.Device == device)
            if (TMidiPort *port = c.Interface->Port())
                port->ReceiveMessage(message);
}

int TMidiAdministrator::InputClientCount() const
{
    std::lock_guard lock(m_lock);
    return int(m_inputs.size());
}

int TMidiAdministrator::OutputClientCount() const
{
    std::lock_guard lock(m_lock);
    return int(m_outputs.size());
}
