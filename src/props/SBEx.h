#pragma once
#include <QScrollArea>
#include <cstdint>
#include <functional>

class QKeyEvent;

// A scroll box that reports its scrolling and can turn scroll requests into
// zoom requests (the sheet, the library and the front panel zoom with the
// mouse wheel while their zoom mode is on). A list or spin field on the
// box's page can leave the wheel to the box until the user focuses it
// (ScrollUnlessFocused), so a turn meant to scroll changes no value.
class TScrollBoxEx : public QScrollArea {
    Q_OBJECT
public:
    // The scroll codes of the scroll messages.
    enum ScrollCode : uint16_t {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_TOP = 6,
        SB_BOTTOM = 7,
        SB_ENDSCROLL = 8,
    };

    using TScrollNotifyEvent = std::function<void(TScrollBoxEx *sender, uint16_t code, bool horz)>;
    using TNotifyEvent = std::function<void(TScrollBoxEx *sender)>;
    using TWantSpecialKeyEvent = std::function<void(TScrollBoxEx *sender, uint16_t charCode, bool &wanted)>;
    using TKeyEvent = std::function<void(TScrollBoxEx *sender, QKeyEvent *event)>;

    explicit TScrollBoxEx(QWidget *parent = nullptr);

    // The view follows the thumb while it is dragged.
    bool SmoothScrolling = true;
    // Scroll requests become zoom requests.
    bool WillsteZoom = false;

    TScrollNotifyEvent OnScroll;
    TNotifyEvent OnZoomUp;
    TNotifyEvent OnZoomDown;
    TWantSpecialKeyEvent OnWantSpecialKey;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // One scroll request of a scroll bar or the wheel. `position` is the
    // tracked thumb position for SB_THUMBTRACK and SB_THUMBPOSITION.
    void ScrollMessage(uint16_t code, bool horz, int position = 0);
    // Arrows, tab and the like (virtual-key codes): the box wants them only
    // when OnWantSpecialKey says so.
    bool WantsSpecialKey(uint16_t charCode);
    // A wheel turned over `control` (or a part of it) changes the control
    // only while it holds the keyboard focus; otherwise the box scrolls.
    // The control no longer takes the focus from the wheel either.
    void ScrollUnlessFocused(QWidget *control);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    enum class ZoomGesture { None, Up, Down };
    void ConnectBar(QScrollBar *bar, bool horz);
    void ApplyScroll(QScrollBar *bar, uint16_t code, int position);

    ZoomGesture m_gesture = ZoomGesture::None;
    bool m_applying = false;
    // Hands the wheel of unfocused controls to the box; one for all of them.
    QObject *m_wheelFilter = nullptr;
};
