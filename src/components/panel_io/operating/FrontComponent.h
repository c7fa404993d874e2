#pragma once
#include "core/model/Bt_Front.h"
#include "frontpanel/ElementFace.h"
#include <QPoint>
#include <optional>

// What tells the members of a front component family apart: one table row
// per class.
struct TFrontDescription {
    const char *ClassName;
    // Library names: German, English, French (UTF-8); "\r" breaks the line.
    const char *BiboNames[3];
    // Name prefix by language: German, English, French.
    const char *Praefix[3];
    int InputCount;
    int OutputCount;
    // Pin names in pin order, blank-separated; pins beyond them have an
    // empty name.
    const char *Inputs;
    const char *Outputs;
    // The registered class of the element the component owns.
    const char *ElementClass;
    int HelpId;
};

// The row of a member whose last output is a text pin, which an edition
// without text pins (release 3.0) leaves out: `withoutText` has the same
// pins but that one.
const TFrontDescription &RowByTextPins(const TFrontDescription &withText, const TFrontDescription &withoutText);

// A component that owns a front panel element (the front component
// pattern). Every operating and display component derives from it:
//
//  1. Its table row gives the element class, pins, prefix by language and
//     help topic; the editable flag stays clear (the element has the
//     properties).
//  2. The main window creates the element on the page of the component's
//     sheet, names it by the designator and links it with SetFrontElement;
//     the link then calls SetUpElement, where a member makes its
//     class-specific settings (push-button mode, digital mode ...) before
//     an element record that follows in the project is read into it.
//  3. Operating components read their element in Calculate, so a change
//     the user makes reaches the circuit in the next step.
//  4. Display components hand their input to the element in Calculate only
//     when it differs from what they handed over last (TLastHanded); their
//     SimStart puts the element into its start display and sets or forgets
//     the value remembered.
//  5. A sheet symbol that shows the element's state answers LiveState;
//     DrawLiveState draws the whole symbol again when it changed.
//  6. The hint adds the element's hint (TBTFront).
//  7. Run-time state is the element's own, in the element-state file.
class TFrontComponent : public TBTFront {
public:
    QString ClassName() const override;
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void SetFrontElement(TFP_Element *element) override;
    void Draw(QPainter &canvas) override;
    void DrawLiveState(QPainter &canvas) override;

    const TFrontDescription &Description() const { return m_description; }
    // The state the sheet symbol shows now.
    int DrawnState() const { return m_drawnState; }

protected:
    explicit TFrontComponent(const TFrontDescription &description);

    // The element through its face, or nullptr (no panel, or another class).
    template <class Face>
    Face *Element() const
    {
        return ElementFaces::Of<Face>(FrontElement);
    }
    // Class-specific settings on a newly linked element.
    virtual void SetUpElement() {}
    // The element's state as the symbol shows it; the symbol is drawn again
    // when it differs from DrawnState.
    virtual int LiveState() const { return m_drawnState; }
    // Draws the class's sign over the standard box; pen (red while selected,
    // else the symbol colour, 2 px) and a clear brush are set.
    virtual void DrawSymbol(QPainter &) {}
    QPoint BodyCentre() const;
    // x mirrored about the body centre when the component is mirrored.
    int MirrorX(int dx) const { return Mirrored ? -dx : dx; }

private:
    const TFrontDescription &m_description;
    int m_drawnState = 0;
};

// The value a component handed over or wrote last: a component acts only
// when the new value differs. Forget makes the next value count as changed
// (a start that must hand over whatever the input is).
template <class T>
class TLastHanded {
public:
    TLastHanded() = default;
    explicit TLastHanded(const T &start) : m_value(start) {}
    // True, keeping `v`, when it differs from the value kept.
    bool Changed(const T &v)
    {
        if (m_value && *m_value == v)
            return false;
        m_value = v;
        return true;
    }
    void Set(const T &v) { m_value = v; }
    void Forget() { m_value.reset(); }
    const std::optional<T> &Value() const { return m_value; }

private:
    std::optional<T> m_value;
};
