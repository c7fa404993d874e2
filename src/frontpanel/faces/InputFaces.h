#pragma once
#include "frontpanel/ElementFace.h"
#include "core/text/Extended.h"
#include <QString>
#include <cstdint>
#include <functional>

// What the input, clock, timer, list, projector and media components read
// of their elements and set on them: plain interfaces. An element class
// derives from TFP_Element and its face (frontpanel/widgets/inputs, timers,
// lists, media); components reach the face with ElementFaces::Of<Face>.

using ElementEvent = std::function<void()>;

// The stopwatch display: the time lives in the element (counts of the
// 10 MHz performance counter and the running flag); the component moves it.
class StopwatchFace {
public:
    virtual ~StopwatchFace() = default;
    virtual bool Running() const = 0;
    virtual void SetRunning(bool running) = 0;
    virtual int64_t StartCount() const = 0;
    virtual int64_t CurrentCount() const = 0;
    virtual void SetCounts(int64_t start, int64_t current) = 0;
    // Forms the text (OnStop fires at 99 hours) and repaints on a change.
    virtual void UpdateDisplay() = 0;
    virtual QString TimeText() const = 0;
    // The menu, the hotkeys and the 99-hour limit run these.
    virtual void BindEvents(ElementEvent onStart, ElementEvent onStop, ElementEvent onReset) = 0;
};

// The alarm clock: the alarm time of day (date-time fraction) and weekday
// (0 every day, 1..7 Sunday .. Saturday).
class AlarmClockFace {
public:
    virtual ~AlarmClockFace() = default;
    virtual double AlarmTime() const = 0;
    virtual int AlarmWeekday() const = 0;
    virtual void InvalidateTime() = 0;
    virtual void SetOnReset(ElementEvent onReset) = 0;
};

// A weekly or daily timer element.
class SwitchTimerFace {
public:
    virtual ~SwitchTimerFace() = default;
    virtual void Resync() = 0;
    virtual void CheckTime() = 0;
    virtual void InvalidateDisplay() = 0;
    virtual bool OutputState() const = 0;
};

// The numeric input: OnSetWert fires whenever a value is taken over.
class NumInputFace {
public:
    virtual ~NumInputFace() = default;
    virtual void SetOnSetWert(ElementEvent onSetWert) = 0;
    virtual void AcceptInput() = 0;
    virtual double Value() const = 0;
    virtual QString FieldText() const = 0;
};

// The text input.
class TextInputFace {
public:
    virtual ~TextInputFace() = default;
    virtual void SetOnSetWert(ElementEvent onSetWert) = 0;
    virtual void AcceptInput() = 0;
    virtual QString CurrentText() const = 0;
};

// The selection list.
class SelectionListFace {
public:
    virtual ~SelectionListFace() = default;
    virtual void SetOnItemsChanged(ElementEvent onItemsChanged) = 0;
    virtual int CurrentIndex() const = 0;
    virtual QString ListText() const = 0;
    virtual int EntryCount() const = 0;
    virtual void SetDropDownCount(int count) = 0;
};

// The settings list: the ".EST" files of the project folder.
class SettingsListFace {
public:
    virtual ~SettingsListFace() = default;
    virtual void FillList() = 0;
    // -1 when none.
    virtual int SelectedIndex() const = 0;
    virtual QString SelectedText() const = 0;
};

// The slide projector: 0 = no picture, n = picture n of the tray.
class ProjectorFace {
public:
    virtual ~ProjectorFace() = default;
    virtual void SetPictureIndex(int index) = 0;
    virtual int PictureIndex() const = 0;
};

// The media player: positions and length in milliseconds; a length of 0
// means no medium is open.
class MediaPlayerFace {
public:
    virtual ~MediaPlayerFace() = default;
    virtual void SetOnReset(ElementEvent onReset) = 0;
    // At run start: the player is made when its medium is first needed (a
    // project is read without one). False when a medium is named but no
    // media back end can play it; the element then stays inert.
    virtual bool StartRun() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t ms) = 0;
    virtual int64_t Length() const = 0;
    virtual QString MediaFile() const = 0;
};

// The HEX selector (THexInput): its digit and the character it shows. The
// method names are the element's own, so the element only derives from it.
class HexInputFace {
public:
    virtual ~HexInputFace() = default;
    virtual long long Stand() const = 0;
    virtual QChar ShownChar() const = 0;
};

// The keyboard field (TTastatur): the last typed character's code (0 before
// the first key), whether a key is held, and the clearing of its text box.
class KeyboardFace {
public:
    virtual ~KeyboardFace() = default;
    virtual int LastChar() const = 0;
    virtual bool KeyDown() const = 0;
    virtual void ClearMemo() = 0;
};
