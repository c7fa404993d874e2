#pragma once
#include "components/logic/LogicComponent.h"
#include <QByteArray>

// What tells one string component from another besides its step.
struct TStringDescription {
    const char *ClassName;
    // Library names: German, English, French (UTF-8).
    const char *BiboNames[3];
    const char *Praefix;
    // The word in the symbol.
    const char *Symbol;
    // Pin names, blank-separated; empty for none. Members with a variable
    // pin count name their pins themselves.
    const char *Inputs;
    const char *Outputs;
    bool HasProperties;
};

// The common ground of the string components: texts travel on pins whose
// names begin with "$", one byte of Windows-1252 per character, so the
// members work on byte strings and the pins carry them as text.
class TStringComponent : public TLogicComponent {
public:
    static constexpr int kHelpId = 35010;

    QString ClassName() const override;
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;

    const TStringDescription &Description() const { return m_description; }

protected:
    explicit TStringComponent(const TStringDescription &description);
    void DrawSymbol(QPainter &canvas) override;

    QByteArray InputBytes(int i) const;
    void WriteBytes(int output, const QByteArray &bytes);
    // The fixed pin counts of the description (members with variable counts
    // check their own).
    virtual void CheckPinCounts();

private:
    const TStringDescription &m_description;
};

// The options rows of the string components: only in editor mode and while
// no simulation runs.
bool StringOptionsShown();
