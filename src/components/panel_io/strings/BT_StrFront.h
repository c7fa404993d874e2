#pragma once
#include "components/panel_io/operating/FrontComponent.h"

// The text input: "$" takes the element's text whenever the element takes
// one over (RETURN, its button, a hotkey, a loaded state); nothing in the
// steps.
class TBTStrEdit : public TFrontComponent {
public:
    TBTStrEdit();
    void SimStart() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// The text display: hands its input text to the element whenever it differs
// from what the element shows; between runs the element shows "$String".
class TBTStrDisplay : public TFrontComponent {
public:
    static inline const QString kIdleText = QStringLiteral("$String");
    TBTStrDisplay();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};
