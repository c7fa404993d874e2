#pragma once
#include <QString>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

// The playback behind the media player element: open a file, play, stop,
// seek and report position and length in milliseconds. The front panel
// installs one over Qt Multimedia; tests install a fake. Without one the
// element opens nothing (length 0).
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // False when the medium cannot be opened (the element stays silent).
    virtual bool Open(const QString &fileName) = 0;
    virtual void Close() = 0;
    // Plays from the position; at the end it starts from the beginning.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t ms) = 0;
    virtual int64_t Length() const = 0;
    // Where a video shows, in `display`'s coordinates.
    virtual void SetDisplay(QWidget *display, const QRect &rect) = 0;
    // Called once an opened medium is loaded and its length known (at once
    // or later, as the back end can).
    std::function<void()> OnLoaded;

    using Factory = std::function<std::unique_ptr<MediaBackend>()>;
    static void InstallFactory(Factory factory);
    // A new back end, or nullptr when none is installed.
    static std::unique_ptr<MediaBackend> Create();
};

// The length in milliseconds that a "POS" percentage seeks to; 0 without a
// medium (the component then keeps its output).
int64_t MediaPositionOf(long double percent, int64_t lengthMs);
