#pragma once
#include <QString>

// Plays wave files without waiting for them: a new sound ends the one still
// playing. The program uses Qt Multimedia; tests install a fake.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `localPath`; returns at once. A missing or unplayable file
    // plays nothing.
    virtual void Play(const QString &localPath) = 0;
    // Whether the machine has a sound output device.
    virtual bool HasDevice() const = 0;

    // The installed output, else Qt Multimedia's.
    static SoundOutput &Current();
    // Not owned; nullptr restores Qt Multimedia's.
    static void Install(SoundOutput *output);
};

// The text reported once per run when there is no device to play on.
QString NoSoundDeviceText();
