/*
 * Implements MidiSequencer over an ALSA sequencer client opened by CreateAlsaSequencer. Each
 * opened input or output is a port of this client connected to the chosen device, and that port
 * number is the handle. Devices are numbered by their place in a fresh Scan, matching InputNames
 * and OutputNames while the ports stay the same. A thread started in the constructor decodes
 * incoming events into packed short messages and, under the mutex shared with the open, close and
 * thru calls, hands them to the input's callback and forwards them to its thru output.
 */
#include "platform/MidiSequencer.h"
#include <alsa/asoundlib.h>
#include <QHash>
#include <atomic>
#include <mutex>
#include <thread>
#include <poll.h>

namespace {

struct Address {
    int client = 0;
    int port = 0;
};

class AlsaSequencer final : public MidiSequencer {
public:
    explicit AlsaSequencer(snd_seq_t *seq) : m_seq(seq)
    {
        snd_seq_set_client_name(m_seq, "Zentrova");
        m_self = snd_seq_client_id(m_seq);
        // Started last, once m_seq and m_self are set, since Receive uses both.
        m_thread = std::thread([this] { Receive(); });
    }
    ~AlsaSequencer() override
    {
        // Receive checks the flag between polls of at most 100 ms; the client is closed only after
        // the thread has ended.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        snd_seq_close(m_seq);
    }

    QStringList InputNames() override { return Names(Scan(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ)); }
    QStringList OutputNames() override { return Names(Scan(SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE)); }

    Handle OpenInput(int device, InputCallback callback) override
    {
        const auto devices = Scan(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
        if (device < 0 || device >= int(devices.size()))
            return -1;
        // Our port must be writable for the device to send to it; the device is then connected as
        // its source.
        const int port = snd_seq_create_simple_port(m_seq, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                                    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        if (port < 0)
            return -1;
        // On a failed connection the new port is removed, so no unused port stays behind.
        if (snd_seq_connect_from(m_seq, port, devices[size_t(device)].first.client, devices[size_t(device)].first.port) < 0) {
            snd_seq_delete_simple_port(m_seq, port);
            return -1;
        }
        std::lock_guard lock(m_mutex);
        // Receive finds the callback by each event's destination port, which is this handle.
        m_callbacks.insert(port, std::move(callback));
        return port;
    }
    void CloseInput(Handle handle) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_callbacks.remove(handle);
        }
        snd_seq_delete_simple_port(m_seq, handle);
    }
    Handle OpenOutput(int device) override
    {
        const auto devices = Scan(SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
        if (device < 0 || device >= int(devices.size()))
            return -1;
        const int port = snd_seq_create_simple_port(m_seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                                    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        if (port < 0)
            return -1;
        if (snd_seq_connect_to(m_seq, port, devices[size_t(device)].first.client, devices[size_t(device)].first.port) < 0) {
            snd_seq_delete_simple_port(m_seq, port);
            return -1;
        }
        std::lock_guard lock(m_mutex);
        m_outputs.insert(port, devices[size_t(device)].first);
        return port;
    }
    void CloseOutput(Handle handle) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_outputs.remove(handle);
        }
        snd_seq_delete_simple_port(m_seq, handle);
    }
    bool SendShort(Handle output, uint32_t message) override
    {
        // The status sits in the low byte and two data bytes above it; e.g. 0x643C90 is status
        // 0x90 with data 0x3C and 0x64. Data bytes are cut to 7 bits.
        const auto status = uint8_t(message & 0xFF);
        const int length = ShortMessageLength(status);
        // A length of zero turns the status away before anything is allocated.
        if (output < 0 || length == 0)
            return false;
        const unsigned char bytes[3] = {status, uint8_t((message >> 8) & 0x7F), uint8_t((message >> 16) & 0x7F)};
        snd_midi_event_t *parser = nullptr;
        // A fresh encoder per message, so no state carries over between calls.
        if (snd_midi_event_new(8, &parser) < 0)
            return false;
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        const long used = snd_midi_event_encode(parser, bytes, length, &ev);
        snd_midi_event_free(parser);
        if (used != length || ev.type == SND_SEQ_EVENT_NONE)
            return false;
        snd_seq_ev_set_source(&ev, output);
        // Sent to the port's subscribers, which is the device connected in OpenOutput, directly
        // rather than through a queue.
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        return snd_seq_event_output_direct(m_seq, &ev) >= 0;
    }
    bool ConnectThru(Handle input, Handle output) override
    {
        std::lock_guard lock(m_mutex);
        if (!m_callbacks.contains(input) || !m_outputs.contains(output))
            return false;
        // One thru output per input; a later call replaces the earlier one.
        m_thru.insert(input, output);
        return true;
    }
    void DisconnectThru(Handle input, Handle output) override
    {
        std::lock_guard lock(m_mutex);
        // Only the named pair is undone; a thru to another output stays.
        if (m_thru.value(input, -1) == output)
            m_thru.remove(input);
    }

private:
    std::vector<std::pair<Address, QString>> Scan(unsigned caps)
    {
        std::vector<std::pair<Address, QString>> found;
        snd_seq_client_info_t *client;
        snd_seq_port_info_t *port;
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&port);
        snd_seq_client_info_set_client(client, -1);
        while (snd_seq_query_next_client(m_seq, client) >= 0) {
            const int id = snd_seq_client_info_get_client(client);
            // The system client is skipped as well as this one.
            if (id == m_self || id == SND_SEQ_CLIENT_SYSTEM)
                continue;
            snd_seq_port_info_set_client(port, id);
            snd_seq_port_info_set_port(port, -1);
            while (snd_seq_query_next_port(m_seq, port) >= 0)
                if ((snd_seq_port_info_get_capability(port) & caps) == caps)
                    found.push_back({{id, snd_seq_port_info_get_port(port)},
                                     QString::fromLocal8Bit(snd_seq_port_info_get_name(port)).left(32)});
        }
        return found;
    }
    static QStringList Names(const std::vector<std::pair<Address, QString>> &devices)
    {
        QStringList names;
        for (const auto &d : devices)
            names << d.second;
        return names;
    }
    void Receive()
    {
        snd_midi_event_t *parser = nullptr;
        if (snd_midi_event_new(16, &parser) < 0)
            return;
        // Without running status each decoded message starts with its status byte, as the packing
        // below expects.
        snd_midi_event_no_status(parser, 1);
        const int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
        // At least one slot, so fds.data() points at storage even when the count is zero.
        std::vector<pollfd> fds(size_t(std::max(count, 1)));
        snd_seq_poll_descriptors(m_seq, fds.data(), unsigned(fds.size()), POLLIN);
        while (!m_stop) {
            // The timeout lets the loop see m_stop; errors and timeouts just go round again.
            if (poll(fds.data(), nfds_t(fds.size()), 100) <= 0)
                continue;
            snd_seq_event_t *ev = nullptr;
            while (snd_seq_event_input(m_seq, &ev) >= 0 && ev) {
                unsigned char bytes[16] = {};
                snd_midi_event_reset_decode(parser);
                const long n = snd_midi_event_decode(parser, bytes, sizeof bytes, ev);
                // Only messages of one to three bytes are passed on; longer ones are dropped.
                if (n >= 1 && n <= 3) {
                    const uint32_t message = bytes[0] | uint32_t(n > 1 ? bytes[1] : 0) << 8 | uint32_t(n > 2 ? bytes[2] : 0) << 16;
                    const int port = ev->dest.port;
                    int thru = -1;
                    {
                        // The callback runs under the mutex, so CloseInput cannot remove it while
                        // it runs; the thru message is sent after the lock is released.
                        std::lock_guard lock(m_mutex);
                        if (const auto it = m_callbacks.constFind(port); it != m_callbacks.constEnd())
                            (*it)(message);
                        thru = m_thru.value(port, -1);
                    }
                    if (thru >= 0)
                        SendShort(thru, message);
                }
                // Stops draining when nothing more is waiting and goes back to poll.
                if (snd_seq_event_input_pending(m_seq, 0) <= 0)
                    break;
            }
        }
        snd_midi_event_free(parser);
    }

    snd_seq_t *m_seq;
    int m_self = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QHash<int, InputCallback> m_callbacks;
    QHash<int, Address> m_outputs;
    QHash<int, int> m_thru;
    std::thread m_thread;
};

} // namespace

std::unique_ptr<MidiSequencer> CreateAlsaSequencer()
{
    snd_seq_t *seq = nullptr;
    // Opened nonblocking, so reading returns at once when no event is waiting and Receive does its
    // waiting in poll; null on failure.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
        return nullptr;
    return std::make_unique<AlsaSequencer>(seq);
}
