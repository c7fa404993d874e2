/*
 * Hides sound-card capture behind AudioCapture, with Qt Multimedia as the default and a
 * replaceable factory kept in a function-local static. TAudioInput creates its capture on first
 * use and fetches the device list once, putting a no-device entry first. It tracks whether the
 * device is open, so Close, Start and Stop do nothing while it is closed. A device must be opened
 * before Start, and SetDeviceID closes the device and reopens it only when the new id is valid and
 * the device was open.
 */
#include "components/panel_io/audio/AudioInput.h"
#include "core/text/Sprachen.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

class QtAudioCapture final : public AudioCapture {
public:
    QStringList DeviceNames() const override
    {
        QStringList names;
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            names << d.description();
        return names;
    }

    bool Open(int index, QString *error) override
    {
        const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
        // The error pointer is written without a null check, so callers must pass one; TAudioInput
        // passes a local string.
        if (index < 0 || index >= devices.size()) {
            *error = QStringLiteral("no such device");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(TAudioInput::kSampleRate);
        format.setChannelCount(TAudioInput::kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        // A device that cannot record exactly 44100 Hz, 2 channels, Int16 is refused; no other
        // format is tried.
        if (!devices[index].isFormatSupported(format)) {
            *error = QStringLiteral("the device does not record 44100 Hz stereo 16-bit");
            return false;
        }
        m_source = std::make_unique<QAudioSource>(devices[index], format);
        return true;
    }

    void Close() override
    {
        Stop();
        m_source.reset();
    }

    void Start(Sink sink) override
    {
        if (!m_source)
            return;
        // In pull mode start() hands back the device to read from; a null result leaves the
        // capture silent.
        QIODevice *io = m_source->start();
        if (!io)
            return;
        // The lambda owns the sink, and its connection is tied to io, so it ends with the device.
        // Each readyRead passes everything buffered at that moment.
        QObject::connect(io, &QIODevice::readyRead, io, [io, sink = std::move(sink)] {
            const QByteArray bytes = io->readAll();
            sink(bytes.constData(), bytes.size());
        });
    }

    void Stop() override
    {
        if (m_source)
            m_source->stop();
    }

private:
    std::unique_ptr<QAudioSource> m_source;
};

AudioCapture::Factory &InstalledFactory()
{
    static AudioCapture::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<AudioCapture> AudioCapture::Create()
{
    // An empty factory falls back to the Qt implementation.
    if (InstalledFactory())
        return InstalledFactory()();
    return std::make_unique<QtAudioCapture>();
}

void AudioCapture::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

TAudioInput::TAudioInput() = default;

AudioCapture &TAudioInput::Capture()
{
    if (!m_capture)
        m_capture = AudioCapture::Create();
    return *m_capture;
}

const QStringList &TAudioInput::DeviceNames()
{
    // A count of -1 means the list has not been fetched yet. After the first fetch the list is
    // never refreshed, so devices added later stay unseen by this object.
    if (m_deviceCount < 0) {
        const QStringList devices = Capture().DeviceNames();
        m_deviceNames = QStringList{Sprachen::Pick(QStringLiteral("KEIN"), QStringLiteral("NONE"),
                                                   QStringLiteral("AUCUN"))} +
                        devices;
        // The count leaves out the no-device entry: with two devices the list has three names and
        // the count is 2.
        m_deviceCount = int(devices.size());
    }
    return m_deviceNames;
}

int TAudioInput::DeviceCount()
{
    DeviceNames();
    return m_deviceCount;
}

TAudioInput::~TAudioInput()
{
    Close();
}

void TAudioInput::SetDeviceID(int id)
{
    // Any id outside the list, such as -1 for the no-device entry, closes the device and is stored
    // as it is.
    if (id < 0 || id >= DeviceCount()) {
        Close();
        m_deviceId = id;
        return;
    }
    const bool wasOpen = m_open;
    Close();
    m_deviceId = id;
    if (wasOpen)
        Open(nullptr);
}

bool TAudioInput::Open(QString *error)
{
    // An input that is already open, or that has no device, returns true; callers must check
    // IsOpen to tell whether capture can start.
    if (m_open || m_deviceId < 0 || m_deviceId >= DeviceCount())
        return true;
    QString reason;
    if (!Capture().Open(m_deviceId, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    m_open = true;
    return true;
}

void TAudioInput::Close()
{
    if (!m_open)
        return;
    // The flag is cleared first, so the Close call below runs once per open.
    m_open = false;
    Capture().Close();
}

void TAudioInput::Start(AudioCapture::Sink sink)
{
    if (m_open)
        Capture().Start(std::move(sink));
}

void TAudioInput::Stop()
{
    if (m_open)
        Capture().Stop();
}
