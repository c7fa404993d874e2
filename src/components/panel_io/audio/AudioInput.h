#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One capture from a sound-card input at 44.1 kHz, stereo, 16 bits; the
// captured bytes go to the sink as they arrive, in the GUI thread. The
// program uses Qt Multimedia; tests install a factory of fakes.
class AudioCapture {
public:
    using Sink = std::function<void(const char *data, qsizetype size)>;
    using Factory = std::function<std::unique_ptr<AudioCapture>()>;

    virtual ~AudioCapture() = default;
    // The product names of the input devices, in device order.
    virtual QStringList DeviceNames() const = 0;
    // Opens device `index` for the fixed format; false with the system's
    // reason.
    virtual bool Open(int index, QString *error) = 0;
    virtual void Close() = 0;
    virtual void Start(Sink sink) = 0;
    virtual void Stop() = 0;

    // A new capture of the installed kind (Qt Multimedia without one).
    static std::unique_ptr<AudioCapture> Create();
    // An empty factory restores Qt Multimedia's.
    static void SetFactory(Factory factory);
};

// The device handling of the audio input component: the device list with
// its no-device entry, the chosen device, open, close, start and stop.
class TAudioInput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBitsPerSample = 16;
    static constexpr int kBlockAlign = 4;

    TAudioInput();
    ~TAudioInput();

    // Entry 0 is the no-device entry, then one per input device. The
    // devices are asked for when first needed, not when a component is made
    // (the library panel and the clipboard make many).
    const QStringList &DeviceNames();
    int DeviceCount();

    int DeviceID() const { return m_deviceId; }
    // Outside 0 .. device count - 1: no device. A valid change reopens the
    // device when it was open.
    void SetDeviceID(int id);
    // False with the reason when the device refuses to open; nothing is
    // done for no device.
    bool Open(QString *error);
    void Close();
    void Start(AudioCapture::Sink sink);
    void Stop();
    bool IsOpen() const { return m_open; }

private:
    AudioCapture &Capture();

    std::unique_ptr<AudioCapture> m_capture;
    QStringList m_deviceNames;
    int m_deviceCount = -1;
    int m_deviceId = 0;
    bool m_open = false;
};
