#pragma once
#include "frontpanel/WheelSteps.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "frontpanel/switches/GradientFace.h"
#include "frontpanel/switches/SwitchRecord.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QImage>

// The switch and push-button element. Four looks: a built-in switch
// picture (11 types in 5 colours, turnable in quarter turns), a gradient
// button face with a caption, two pictures of the user's own, a plastic
// lamp. Operated by mouse, wheel, keys (when focused) and ten hotkeys; a
// switch keeps its state under "Status" in the element-state file.
class TSchalter : public TFP_Element, public SwitchFace {
public:
    enum Look { PictureLook = 0, FaceLook = 1, UserLook = 2, LampLook = 3 };
    static constexpr int kHotkeyCount = 10;

    explicit TSchalter(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TSchalter"); }

    // --- SwitchFace ---
    bool GetEingeschaltet() const override { return m_on; }
    void SetTaster(bool taster) override;

    void SetEingeschaltet(bool on);
    bool IsTaster() const { return m_taster; }
    int Farbe() const { return m_farbe; }
    int Typ() const { return m_typ; }
    // Load the built-in pictures (turned by Winkel); fit the size.
    void SetFarbe(int farbe);
    void SetTyp(int typ);
    int Darstellung() const { return m_look; }
    void SetDarstellung(int look);
    int Winkel() const { return m_winkel; }
    void SetWinkel(int winkel);
    bool StartState = false;
    TGradBtnLook Face;
    // The plastic lamp: colour, outline (0 rectangle, 1 circle, 2 half
    // circle, 3 triangle, 4 trapezium, 5 rhomb), angle in tenths of a
    // degree, rim width.
    TColor LampColor = Colors::clRed;
    int LedClass = 0;
    int Angle = 0;
    int OuterBorderDepth = 2;
    const QImage &BitmapOn() const { return m_bitmapOn; }
    const QImage &BitmapOff() const { return m_bitmapOff; }
    // The user's pictures as BMP file images; false when one cannot be read.
    bool SetUserPictures(const QByteArray &onBmp, const QByteArray &offBmp);

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void EditFrame() override;
    void SetBisteTransparent(bool transparent) override;
    void SetStartState() override { SetEingeschaltet(StartState); }
    bool GetBisteHSkalierbar() const override;
    bool GetBisteVSkalierbar() const override { return GetBisteHSkalierbar(); }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

    // The record of the element's own fields as it is now.
    TSchalterRecord Record() const;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void LoadPictures();
    void ApplyTransparency();
    void PaintLamp(QPainter &p, const QRect &r) const;

    bool m_on = false;
    bool m_taster = false;
    int m_farbe = 0;
    int m_typ = 4;
    int m_look = PictureLook;
    int m_winkel = 0;
    QImage m_bitmapOn;
    QImage m_bitmapOff;
    // The user's pictures as read, written back unchanged.
    QByteArray m_userOn;
    QByteArray m_userOff;
    TWheelSteps m_wheel;
    // The face font as the record keeps it (Windows height).
    QString m_fontName = QStringLiteral("MS Sans Serif");
    int m_fontHeight = -11;
};
