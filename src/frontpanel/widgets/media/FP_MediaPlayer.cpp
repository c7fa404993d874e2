/*
 * Plays a media file for the front panel through a replaceable back end. InstallQtMediaBackend
 * registers a factory that makes a Qt Multimedia player only when QtMediaCheck::Usable allows it.
 * That answer is found once, by running the program itself as a child process, and kept in a
 * function-local static. TMediPlayer makes its back end lazily in EnsureBackend and opens FileName
 * in OpenMedia. The back end's OnLoaded callback reports when the medium is ready; only then does
 * m_open become true, and every playback call checks it.
 */
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/ElementParts.h"
#include <QAudioOutput>
#include <QCoreApplication>
#include <QProcess>
#include <cstring>
#include <optional>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoWidget>

namespace {

using Translator::T;

// m_loading is set by Open and cleared by Close or by the first LoadedMedia status, so OnLoaded
// fires once per Open and never for a status change after closing.
class QtMediaBackend final : public MediaBackend {
public:
    QtMediaBackend()
    {
        m_player.setAudioOutput(&m_audio);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::LoadedMedia && m_loading) {
                                 m_loading = false;
                                 if (OnLoaded)
                                     OnLoaded();
                             }
                         });
    }
    ~QtMediaBackend() override
    {
        m_player.stop();
        delete m_video;
    }
    bool Open(const QString &fileName) override
    {
        // A path that is not an existing regular file fails at once; otherwise the result only
        // reflects errors reported by setSource itself, while the loaded state arrives later
        // through mediaStatusChanged.
        if (!QFileInfo(fileName).isFile())
            return false;
        m_loading = true;
        m_player.setSource(QUrl::fromLocalFile(fileName));
        return m_player.error() == QMediaPlayer::NoError;
    }
    void Close() override
    {
        m_loading = false;
        m_player.stop();
        m_player.setSource(QUrl());
    }
    void Play() override
    {
        // At the end of the medium, playing starts again from 0; an unknown duration of 0 skips
        // the rewind.
        if (m_player.duration() > 0 && m_player.position() >= m_player.duration())
            m_player.setPosition(0);
        m_player.play();
    }
    // Stop pauses and keeps the position, so a later Play continues from there.
    void Stop() override { m_player.pause(); }
    bool Playing() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }
    int64_t Position() const override { return m_player.position(); }
    void SetPosition(int64_t ms) override { m_player.setPosition(ms); }
    int64_t Length() const override { return m_player.duration(); }
    void SetDisplay(QWidget *display, const QRect &rect) override
    {
        // A pure audio medium makes no video widget; once a widget exists it is reused and moved
        // to the given display and rectangle.
        if (!m_player.hasVideo() && !m_video)
            return;
        if (!m_video) {
            m_video = new QVideoWidget(display);
            m_player.setVideoOutput(m_video);
        }
        m_video->setParent(display);
        m_video->setGeometry(rect);
        m_video->show();
    }

private:
    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QVideoWidget *m_video = nullptr;
    bool m_loading = false;
};

constexpr char kProbeArgument[] = "--media-probe";

// Generous: the first start of a media back end may load many plug-ins.
constexpr int kProbeTimeoutMs = 30000;

// Returns true only if the child started, ended on its own within the timeout and exited with code
// 0; a child that hangs is killed and counts as unusable.
bool ProbeInChildProcess(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
                {QString::fromLatin1(kProbeArgument)});
    if (!child.waitForStarted())
        return false;
    if (!child.waitForFinished(kProbeTimeoutMs)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

struct ProbeState {
    QtMediaCheck::Probe probe;
    QString program;
    std::optional<bool> usable;
};

// The one state shared by the functions below, built on first use.
ProbeState &Probing()
{
    static ProbeState state;
    return state;
}

} // namespace

namespace QtMediaCheck {

// Replacing the probe drops any kept answer, so the next Usable asks again.
void SetProbe(Probe probe)
{
    Probing().probe = std::move(probe);
    Probing().usable.reset();
}

void SetProbeProgram(const QString &program)
{
    // Naming a program also drops a test probe, so Usable goes back to the child process.
    Probing().probe = {};
    Probing().program = program;
    Probing().usable.reset();
}

bool Usable()
{
    ProbeState &s = Probing();
    // Only the first call computes the answer; a test probe, when set, takes the child process's
    // place.
    if (!s.usable)
        s.usable = s.probe ? s.probe() : ProbeInChildProcess(s.program);
    return *s.usable;
}

bool IsProbeRun(int argc, char **argv)
{
    // Exactly one argument, equal to the probe argument; any other argument list is a normal run.
    return argc == 2 && std::strcmp(argv[1], kProbeArgument) == 0;
}

int RunProbe(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QMediaPlayer player;
    QAudioOutput audio;
    player.setAudioOutput(&audio);
    // A crash while the plug-in loads ends the child abnormally, which ProbeInChildProcess reports
    // as false.
    return player.isAvailable() ? 0 : 1;
}

} // namespace QtMediaCheck

void InstallQtMediaBackend()
{
    // Returns null when the check fails, so no Qt player is constructed on such a machine.
    MediaBackend::InstallFactory([]() -> std::unique_ptr<MediaBackend> {
        if (!QtMediaCheck::Usable())
            return nullptr;
        return std::make_unique<QtMediaBackend>();
    });
}

TMediPlayer::TMediPlayer(QWidget *owner) : TFP_Element(owner)
{
    resize(128, 96);
    BackgroundFollowsPanel = true;
    setFocusPolicy(Qt::NoFocus);
    Hint = QStringLiteral("Media");
    // Entry 0 is no action; entries 1 to 3 match the cases in HotkeyAction.
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= RUN"), QStringLiteral("= STP"), QStringLiteral("= RST")};
    for (int i = 0; i < 10; ++i)
        AddHotkey();
}

TMediPlayer::~TMediPlayer() = default;

bool TMediPlayer::EnsureBackend()
{
    if (m_backend)
        return true;
    m_backend = MediaBackend::Create();
    if (!m_backend)
        return false;
    // Places the video inside the frame inset: an inset of 2 on a 128x96 element gives QRect(2, 2,
    // 124, 92). It then seeks to the middle, e.g. 30000 ms for a 60000 ms medium.
    m_backend->OnLoaded = [this] {
        m_open = true;
        const int i = FrameInset();
        m_backend->SetDisplay(this, QRect(i, i, width() - 2 * i, height() - 2 * i));
        m_backend->SetPosition(m_backend->Length() / 2);
    };
    return true;
}

bool TMediPlayer::StartRun()
{
    if (FileName.isEmpty())
        return true; // nothing to play, nothing missing
    // Without a back end the run start fails; with one it succeeds even if the medium later fails
    // to load, because m_open then simply stays false.
    if (!EnsureBackend()) {
        m_open = false;
        return false;
    }
    OpenMedia();
    return true;
}

void TMediPlayer::OpenMedia()
{
    // Only OnLoaded sets m_open again, so until the load is reported the element acts as if it had
    // no medium.
    m_open = false;
    if (!EnsureBackend())
        return;
    m_backend->Stop();
    m_backend->Close();
    if (FileName.isEmpty())
        return;
    m_backend->Open(FileName);
}

void TMediPlayer::Play()
{
    // The first Play makes the back end and opens the file. It plays only if the load has already
    // been reported.
    if (!m_backend)
        StartRun();
    if (m_backend && m_open)
        m_backend->Play();
}

void TMediPlayer::Stop()
{
    if (m_backend && m_open)
        m_backend->Stop();
}

int64_t TMediPlayer::Position() const
{
    return m_backend && m_open ? m_backend->Position() : 0;
}

void TMediPlayer::SetPosition(int64_t ms)
{
    if (m_backend && m_open)
        m_backend->SetPosition(ms);
}

int64_t TMediPlayer::Length() const
{
    // A negative length from the back end is reported as 0.
    return m_backend && m_open ? std::max<int64_t>(0, m_backend->Length()) : 0;
}

void TMediPlayer::HotkeyAction(int action, bool down)
{
    if (!down)
        return;
    switch (action) {
    case 1: Play(); break;
    case 2: Stop(); break;
    case 3:
        if (m_onReset)
            m_onReset();
        break;
    default: break;
    }
}

void TMediPlayer::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    ElementParts::PaintDottedFrame(*this, p, false);
}

void TMediPlayer::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    // Reopening lets OnLoaded fit the video to the new size; it also seeks to the middle again.
    if (m_open)
        OpenMedia();
}

void TMediPlayer::ResetDisplay()
{
    if (m_backend)
        OpenMedia();
    // The medium is reopened only when a player exists; the element is disabled in either case.
    setEnabled(false);
}

void TMediPlayer::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    w.WriteString(FileName);
}

void TMediPlayer::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QString name = r.ReadString();
    // Stored names are resolved to data-file paths; an empty name stays empty.
    FileName = name.isEmpty() ? QString() : Publics::FindDataFile(name);
    // The medium opens when it is first needed: reading makes no player.
    if (m_backend)
        OpenMedia();
}

int TMediPlayer::EditProperties()
{
    return EditPropertiesIn(*PropertyDialog::Create());
}

int TMediPlayer::EditPropertiesIn(PropertyDialog &dialog)
{
    PropertyDialog *const d = &dialog;
    d->SetCaption(Hint);
    d->SetHelpContext(18087);
    TColor bk = HintergrundFarbe();
    d->AddCaption(QStringLiteral("Media"));
    d->AddFile(T("Datei") + QStringLiteral(" [*.*]"), FileName, QString(), QStringLiteral("Media (*.*)|*.*"), 300);
    AddHotkeyRows(*d);
    d->AddCaption(T("Optionen"));
    // A background of its own only where the files keep one.
    if (Release::Has(Feature::ElementFrames) && !BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), bk);
    d->AddEdit(T("Hinweistext"), Hint, 190);
    if (userEdit)
        d->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    const int result = d->ShowModal();
    // The colour from the dialog is applied whatever the dialog's result.
    SetHintergrundFarbe(bk);
    // Reopening picks up a file name changed in the dialog, but only when a player already exists.
    if (m_backend)
        OpenMedia();
    return result;
}
