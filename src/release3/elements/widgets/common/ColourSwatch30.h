#pragma once
#include "core/paint/Colors.h"
#include <QFrame>
#include <functional>

// A colour swatch of a release-3.0 dialog: shows one colour; a click opens
// the colour picker preset to it (custom colours from and to
// "Colors.dat"), and a confirmed colour is taken and reported.
class TColourSwatch30 : public QFrame {
    Q_OBJECT
public:
    explicit TColourSwatch30(const QString &objectName, QWidget *parent = nullptr);

    TColor Colour() const { return m_colour; }
    void SetColour(TColor colour);
    // Runs the picker as a click does.
    void Pick();

signals:
    void ColourChanged(TColor colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor m_colour = Colors::clWhite;
};
