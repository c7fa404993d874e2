#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/media/MediaBackend.h"
#include "frontpanel/widgets/FP_Element.h"
#include <functional>
#include <memory>

class PropertyDialog;

// The media player: plays a sound or video file through the installed
// media back end; a video shows inside the element. The back end's player
// is made when the medium is first needed (run start or play), never while
// a project is read. A medium that fails to open stays silent: the element
// then has no medium (length 0).
class TMediPlayer : public TFP_Element, public MediaPlayerFace {
    Q_OBJECT
public:
    explicit TMediPlayer(QWidget *owner = nullptr);
    ~TMediPlayer() override;
    QString ClassName() const override { return QStringLiteral("TMediPlayer"); }

    QString FileName;
    // Opens FileName (making the player when there is none yet) and, once
    // loaded, positions at the middle.
    void OpenMedia();
    MediaBackend *Backend() const { return m_backend.get(); }

    // MediaPlayerFace
    void SetOnReset(ElementEvent e) override { m_onReset = std::move(e); }
    bool StartRun() override;
    void Play() override;
    void Stop() override;
    int64_t Position() const override;
    void SetPosition(int64_t ms) override;
    int64_t Length() const override;
    QString MediaFile() const override { return FileName; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // The rows of EditProperties in the dialog given.
    int EditPropertiesIn(PropertyDialog &dialog);
    void ResetDisplay() override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Makes the player; false when no back end can make one.
    bool EnsureBackend();
    std::unique_ptr<MediaBackend> m_backend;
    bool m_open = false;
    ElementEvent m_onReset;
};

// The back end over Qt Multimedia (player, audio output, video widget). It
// makes no player where Qt's media back end cannot start (QtMediaCheck).
void InstallQtMediaBackend();

// Whether Qt's media back end can start on this machine. Making a player
// loads the back end's plug-in, which on some machines crashes inside it
// (GStreamer without a sound server); so the first asking tries it in a
// child process, the program itself started with "--media-probe", and the
// answer is kept for the program's run.
namespace QtMediaCheck {
using Probe = std::function<bool()>;
// Tests answer for the child process; {}: the child process again.
void SetProbe(Probe probe);
// The program the child process runs (empty: this one); tests name the
// editor, which knows the probe's argument.
void SetProbeProgram(const QString &program);
bool Usable();
// In main(), before the application object: whether this run is the child
// process, and its work (making a player; exit code 0 when it could).
bool IsProbeRun(int argc, char **argv);
int RunProbe(int argc, char **argv);
} // namespace QtMediaCheck
