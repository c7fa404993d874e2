#pragma once

// Pictures at the display rate. During a run a display takes every step's
// value into its state at once (counts, levels, peak LEDs, the value its
// text will show), but formats texts and asks for repaints only when the
// panel's refresh finds its picture out of date, at most about sixty times
// a second; so what a user sees at a refresh is what painting after every
// step would have shown, at a fraction of the cost. Outside a run a picture
// follows its state at once.
//
// A display derives from TRefreshedPicture, calls PictureChanged where its
// picture no longer shows its state, and brings the picture up to date in
// RefreshPicture.
class TRefreshedPicture {
public:
    TRefreshedPicture() = default;
    TRefreshedPicture(const TRefreshedPicture &) = delete;
    TRefreshedPicture &operator=(const TRefreshedPicture &) = delete;
    virtual ~TRefreshedPicture();

    // The state changed where the picture shows it: at once outside a run,
    // at the next refresh during one.
    void PictureChanged();
    bool PicturePending() const { return m_pending; }

protected:
    // Formats what the state shows and asks for the repaint of what changed
    // since the last refresh.
    virtual void RefreshPicture() = 0;

private:
    friend class PanelRefresh;
    bool m_pending = false;
};

class PanelRefresh {
public:
    // About sixty refreshes a second.
    static constexpr int kIntervalMs = 16;

    static bool Deferred() { return s_deferred; }
    // True while the panel runs: pictures wait for the refresh timer. False
    // brings every waiting picture up to date at once.
    static void SetDeferred(bool deferred);
    // Every waiting picture, now (the timer; tests).
    static void RefreshAll();
    // Pictures waiting for the refresh.
    static int Pending();

private:
    friend class TRefreshedPicture;
    static void Queue(TRefreshedPicture &picture);
    static void Remove(TRefreshedPicture &picture);
    static inline bool s_deferred = false;
};

inline void TRefreshedPicture::PictureChanged()
{
    if (m_pending)
        return;
    if (!PanelRefresh::Deferred()) {
        RefreshPicture();
        return;
    }
    PanelRefresh::Queue(*this);
}
