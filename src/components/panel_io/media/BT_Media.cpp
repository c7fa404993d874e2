/*
 * Drives two front-panel media elements from the simulation. The slide projector passes its
 * clamped input to its element as a picture index. The media player turns falling edges of its
 * three control inputs into play, stop and seek calls, and writes the playback position back in
 * per cent. Both fetch their element through Element<> and make no element calls when it is
 * absent. At each start, the player registers its own Reset as the element's reset callback.
 */
#include "components/panel_io/media/BT_Media.h"
#include "core/text/Numbers.h"
#include "frontpanel/faces/InputFaces.h"
#include "core/text/Sprachen.h"
#include "frontpanel/media/MediaBackend.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const TFrontDescription kProjektor = {"TBTProjektor",
                                      {"Diaprojektor", "Slide projector", "Projecteur\rSlide-Show"},
                                      {"PJ", "PJ", "PJ"}, 1, 0, "", "", "TProjektor", 18085};
const TFrontDescription kMedia = {"TBTMediaPlayer", {"Medienwiedergabe", "Media player", "Lecteur Media"},
                                  {"MPL", "MPL", "MPL"}, 4, 1, "|RUN |STP |RST POS", "POS", "TMediPlayer", 18087};

} // namespace

// --- TBTProjektor --------------------------------------------------------------------------------

TBTProjektor::TBTProjektor() : TFrontComponent(kProjektor) {}

void TBTProjektor::SimStart()
{
    m_last = -1;
    if (ProjectorFace *e = Element<ProjectorFace>())
        e->SetPictureIndex(0);
}

void TBTProjektor::Calculate()
{
    Extended v = ReadInputLevel(0);
    // The negated test also catches NaN, so NaN and negative inputs both become 0.
    if (!(v >= 0))
        v = 0;
    v = std::min<Extended>(v, 1000);
    // The comparison uses the clamped value. 3.2 then 3.7 both give index 3 but still count as a
    // change; 1200 then 1500 both become 1000 and count as one value.
    if (v == m_last)
        return;
    if (ProjectorFace *e = Element<ProjectorFace>())
        e->SetPictureIndex(int(Num::Trunc(v)));
    m_last = v;
}

void TBTProjektor::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    for (int i = 0; i < 3; ++i)
        canvas.drawRect(QRect(c.x() - 24 + 8 * i, c.y() - 24 + 8 * i, 32, 32));
}

// --- TBTMediaPlayer ------------------------------------------------------------------------------

TBTMediaPlayer::TBTMediaPlayer() : TFrontComponent(kMedia) {}

QString TBTMediaPlayer::GetMediaFile() const
{
    const MediaPlayerFace *e = Element<MediaPlayerFace>();
    return e ? e->MediaFile() : QString();
}

void TBTMediaPlayer::SimStop()
{
    TFrontComponent::SimStop();
    m_report.Reset(); // the next run reports again
}

void TBTMediaPlayer::SimStart()
{
    if (MediaPlayerFace *e = Element<MediaPlayerFace>()) {
        e->SetOnReset([this] { Reset(); });
        if (!e->StartRun())
            m_report.Once(Sprachen::Pick(
                QStringLiteral("%1: Die Medienwiedergabe ist nicht möglich, weil auf diesem Rechner keine "
                               "Medienschnittstelle starten kann. Das Element bleibt stumm.")
                    .arg(Designator()),
                QStringLiteral("%1: Media cannot be played because no media back end can start on this "
                               "machine. The element stays silent.")
                    .arg(Designator()),
                QStringLiteral("%1 : La lecture multimédia est impossible, car aucun moteur multimédia ne peut "
                               "démarrer sur cet ordinateur. L'élément reste muet.")
                    .arg(Designator())));
    }
    m_lastPos -= 50;
    m_lastRun = !m_lastRun;
    m_lastStp = !m_lastStp;
    m_lastRst = !m_lastRst;
}

void TBTMediaPlayer::Seek(Extended pos)
{
    MediaPlayerFace *e = Element<MediaPlayerFace>();
    // Without a medium, no seek is made and m_lastPos is not updated. Calculate therefore tries
    // again in every step until the medium has a length.
    if (!e || e->Length() <= 0)
        return;
    e->SetPosition(MediaPositionOf(pos, e->Length()));
    m_lastPos = pos;
}

void TBTMediaPlayer::Reset()
{
    const Extended pos = ReadInputValue(3);
    if (MediaPlayerFace *e = Element<MediaPlayerFace>())
        e->Stop();
    Seek(pos);
}

void TBTMediaPlayer::Calculate()
{
    const bool run = ReadInputBit(0);
    const bool stp = ReadInputBit(1);
    const bool rst = ReadInputBit(2);
    Extended pos = ReadInputValue(3);
    if (!(pos >= 0))
        pos = 0;
    pos = std::min<Extended>(pos, 100);
    MediaPlayerFace *e = Element<MediaPlayerFace>();
    if (e) {
        // Only falling edges act: run HIGH in the last step and LOW now starts playback. A steady
        // HIGH or LOW does nothing.
        if (m_lastRun && !run)
            e->Play();
        if (m_lastStp && !stp)
            e->Stop();
        // RST stops playback and then seeks to the clamped position, which also updates m_lastPos.
        if (m_lastRst && !rst) {
            e->Stop();
            Seek(pos);
        }
    }
    m_lastRun = run;
    m_lastStp = stp;
    m_lastRst = rst;
    // Without a medium there is no length: "POS" keeps its value.
    if (e && e->Length() > 0)
        WriteOutputValue(0, Extended(e->Position()) / Extended(e->Length()) * 100);
    // A new position input seeks even without an RST edge; an unchanged value does not seek again.
    if (pos != m_lastPos)
        Seek(pos);
}

void TBTMediaPlayer::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("Media"), SymbolColor);
}
