/*
 * Declares the LED dialog with its widgets public, so the preview class in the source file can
 * read S_LEDFarbe and Shape(). m_shape is changed only through SetShape, which redraws the
 * preview.
 */
#pragma once
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "release3/widgets/ElementDialog30.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class TColourSwatch30;

// The LED's dialog (also the two-colour LED's): its colours, shape and size
// with a preview of the size.
class TLEDDialog : public TElementDlg30<TPLED> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18005;
    static constexpr int kDuoHelpContext = 18010;
    explicit TLEDDialog(QWidget *owner);
    static const TextTable30 &Texts();

    void Fill(const TPLED &led) override;
    void Apply(TPLED &led) override;
    int Shape() const { return m_shape; }
    int Size() const;

    QGroupBox *GroupBox2, *GroupBox3, *GroupBox4;
    TColourSwatch30 *S_LEDFarbe, *S_LED2Farbe, *S_LED3Farbe;
    QLabel *C1_Label, *C2_Label, *C3_Label, *Label1;
    QRadioButton *RundKnopf, *QuerKnopf, *HochKnopf;
    QSlider *TrackBar1;
    QWidget *Shape1;

private:
    void SetShape(int shape);
    void UpdatePreview();
    // 0 is round; 1 and 2 are the other two buttons' shapes, as passed by the constructor.
    int m_shape = 0;
};
