#pragma once
#include "components/panel_io/operating/FrontComponent.h"

// The button and switch components: each owns a TSchalter element and reads
// only its on-state. The push-button members put their element into
// push-button mode when it is linked.
class TSwitchComponent : public TFrontComponent {
protected:
    TSwitchComponent(const TFrontDescription &description, bool pushButton);
    // The element's on-state in this step (off without an element).
    bool On() const;
    void SetUpElement() override;
    int LiveState() const override { return On() ? 1 : 0; }
    // The push cap over the blade: bracket `width` wide, `above` over the
    // centre, with 6 px sides and a 1 px stem down to `bladeMid`.
    void DrawCap(QPainter &canvas, int width, int above, QPoint bladeMid) const;
    static void DrawContact(QPainter &canvas, QPoint centre, int leadDx);
    bool IsPushButton() const { return m_pushButton; }

private:
    bool m_pushButton;
};

// A logic level: written at start and then only when the state changes.
class TLogicalSwitch : public TSwitchComponent {
public:
    void SimStart() override;
    void Calculate() override;

protected:
    using TSwitchComponent::TSwitchComponent;
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_written = false;
};

class TBTTaster : public TLogicalSwitch {
public:
    TBTTaster();
};

class TBTSchalter : public TLogicalSwitch {
public:
    TBTSchalter();
};

// A changeover contact that routes values in every step: two inputs to one
// output, or one input to two outputs.
class TChangeoverSwitch : public TSwitchComponent {
public:
    void Calculate() override;

protected:
    TChangeoverSwitch(const TFrontDescription &description, bool pushButton, bool twoOutputs);
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_twoOutputs;
};

class TBTAnalogTaster : public TChangeoverSwitch {
public:
    TBTAnalogTaster();
};

class TBTAnalogTaster2 : public TChangeoverSwitch {
public:
    TBTAnalogTaster2();
};

class TBTAnalogSchalter : public TChangeoverSwitch {
public:
    TBTAnalogSchalter();
};

class TBTAnalogSchalter2 : public TChangeoverSwitch {
public:
    TBTAnalogSchalter2();
};
