#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/media/MediaBackend.h"
#include "frontpanel/widgets/FP_Element.h"
#include <memory>

// The media player: plays a sound or video file through the installed
// media back end; a video shows inside the element. Every failure to open
// stays silent: the element then has no medium (length 0).
class TMediPlayer : public TFP_Element, public MediaPlayerFace {
    Q_OBJECT
public:
    explicit TMediPlayer(QWidget *owner = nullptr);
    ~TMediPlayer() override;
    QString ClassName() const override { return QStringLiteral("TMediPlayer"); }

    QString FileName;
    // Opens FileName and, once loaded, positions at the middle.
    void OpenMedia();
    MediaBackend *Backend() const { return m_backend.get(); }

    // MediaPlayerFace
    void SetOnReset(ElementEvent e) override { m_onReset = std::move(e); }
    void Play() override;
    void Stop() override;
    int64_t Position() const override;
    void SetPosition(int64_t ms) override;
    int64_t Length() const override;
    QString MediaFile() const override { return FileName; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void ResetDisplay() override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<MediaBackend> m_backend;
    bool m_open = false;
    ElementEvent m_onReset;
};

// The back end over Qt Multimedia (player, audio output, video widget).
void InstallQtMediaBackend();
