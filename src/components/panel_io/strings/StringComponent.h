#pragma once
#include "components/panel_io/DescribedComponent.h"
#include <QByteArray>

using TStringDescription = TComponentDescription;

// The common ground of the string components: texts travel on pins whose
// names begin with "$", one byte of Windows-1252 per character, so the
// members work on byte strings and the pins carry them as text.
class TStringComponent : public TDescribedComponent {
public:
    static constexpr int kHelpId = 35010;

protected:
    explicit TStringComponent(const TStringDescription &description);
    void DrawSymbol(QPainter &canvas) override;

    QByteArray InputBytes(int i) const;
    void WriteBytes(int output, const QByteArray &bytes);
};
