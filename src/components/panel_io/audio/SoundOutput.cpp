/*
 * Supplies the default Qt sound output and an installable replacement held by a non-owning
 * pointer. Current returns the installed output, or else a function-local Qt instance. The Qt
 * output uses one sound effect, so each new Play stops the sound before it.
 */
#include "components/panel_io/audio/SoundOutput.h"
#include "core/text/Sprachen.h"
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {

class QtSoundOutput final : public SoundOutput {
public:
    void Play(const QString &localPath) override
    {
        // The effect is created on the first play, not when the output is made.
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        // Stopping before the source changes makes the new sound replace the one still playing.
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(localPath));
        // Qt loads the file in the background and starts it when loaded.
        m_effect->play();
    }
    // Any audio output device reported by Qt counts.
    bool HasDevice() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

SoundOutput *g_installed = nullptr;

} // namespace

SoundOutput &SoundOutput::Current()
{
    if (g_installed)
        return *g_installed;
    static QtSoundOutput qt;
    return qt;
}

void SoundOutput::Install(SoundOutput *output)
{
    g_installed = output;
}

QString NoSoundDeviceText()
{
    return Sprachen::Pick(QStringLiteral("Kein Audio-Ausgabegerät vorhanden: der Sound wird nicht abgespielt."),
                          QStringLiteral("No audio output device: the sound is not played."),
                          QStringLiteral("Aucun périphérique de sortie audio : le son n'est pas joué."));
}
