#pragma once
#include "components/logic/LogicComponent.h"

// What tells the members of a component family apart besides their step:
// one table row per class.
struct TComponentDescription {
    const char *ClassName;
    // Library names: German, English, French (UTF-8); "\r" breaks the line
    // in the library entry.
    const char *BiboNames[3];
    const char *Praefix;
    // The word in the symbol, for families that write one.
    const char *Symbol;
    // Pin names, blank-separated; empty for none. Members with a variable
    // pin count name their pins themselves.
    const char *Inputs;
    const char *Outputs;
    bool HasProperties;
    int HelpId = 0;
};

// A component whose class name, captions, prefix and pins come from its
// table row.
class TDescribedComponent : public TLogicComponent {
public:
    QString ClassName() const override;
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;

    const TComponentDescription &Description() const { return m_description; }

protected:
    explicit TDescribedComponent(const TComponentDescription &description);
    // The pin counts of the row (members with variable counts check their
    // own), so a damaged record cannot leave a member with pins it lacks.
    virtual void CheckPinCounts();
    // The symbol word centred in the body, its top `above` units above the
    // middle, in "ARIAL" of the given height.
    void CentredWord(QPainter &canvas, int height, int above) const;

private:
    const TComponentDescription &m_description;
};

// Rows shown only in editor mode while no simulation runs.
bool EditorRowsShown();
