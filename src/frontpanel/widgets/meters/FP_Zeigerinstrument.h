#pragma once
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/meters/MeterGeometry.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include <QFont>
#include <QImage>

class QTimer;

// The movement of a pointer meter: the dial with its scale and texts is
// painted once into a picture and kept until something on it changes; the
// pointer is drawn over the picture, so a moving pointer repaints only the
// strip it sweeps.
class tmesswerk : public QWidget {
    Q_OBJECT
public:
    explicit tmesswerk(QWidget *owner);

    int MeterType = 0;
    int ScaleCharacteristic = 0;
    int Divisions = 20;
    int FirstMajor = 1;
    int MajorStep = 5;
    int Inertia = 20;
    double TargetAngle = MeterGeometry::kStartAngle;
    double PointerAngle = MeterGeometry::kStartAngle;
    TColor ScaleColor = Colors::clBlack;
    TColor PointerColor = 0x0000FF;
    TColor MirrorColor = Colors::clBtnFace;
    TColor DialColor = Colors::clWhite;
    bool Transparent = false;

    struct Holder {
        QString text;
        QFont font;
        QPoint pos;
    };
    // Unit, start value, end value, caption.
    Holder Holders[4];
    void LayoutLabels();
    // The dial must be painted again (scale, colours, texts or size changed).
    void DialChanged();
    // The pointer's new target: at once without inertia, else the timer
    // swings it there.
    void Aim(double angle);
    // Moves the pointer to an angle and repaints the strip it sweeps.
    void MovePointer(double angle);
    void InertiaTick();
    QPoint DrawnTip() const { return m_tip; }
    QImage Dial();
    QTimer *Timer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void PaintDial(QPainter &p);
    QRect PointerBounds(QPoint tip) const;
    void DrawPointer(QPainter &p, QPoint tip) const;
    QImage m_dial;
    bool m_dialValid = false;
    QPoint m_tip;
    bool m_tipValid = false;
    QTimer *m_timer;
};

// The pointer instrument of the front panel. During a run the value of
// every step is kept and the pointer aimed at the panel's refresh.
class TMeter : public TFacedElement<MeterFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TMeter(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TMeter"); }

    double MWert() const { return m_wert; }
    void SetMWert(double value) override;
    double MLinks() const { return m_links; }
    void SetMLinks(double v);
    double MRechts() const { return m_rechts; }
    void SetMRechts(double v);
    QString MEinheit() const { return m_einheit; }
    void SetMEinheit(const QString &unit);
    QString Caption() const { return m_movement->Holders[3].text; }
    void SetCaption(const QString &caption);
    void SetMSkalenteile(int n);
    void SetMGrossStart(int n);
    void SetMGrossSchritt(int n);
    void SetMTraegheit(int n);
    int FarbStil() const { return m_farbStil; }
    void SetFarbStil(int style);
    int PointerCharacteristic = 0;
    // The caption of the page its release-3.0 dialog was last closed on with
    // OK (kept while the program runs, not stored).
    QString DialogPage;
    tmesswerk &Movement() const { return *m_movement; }

    void SetBisteTransparent(bool transparent) override;
    void SetHintergrundFarbe(TColor colour) override;
    Extended GetAspectRatio() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // The pictures of the eight layouts the dialog's "Typ" list shows.
    static QList<QImage> TypePictures();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void RefreshPicture() override;

private:
    void UpdateLabels();
    void FitRatio();
    // The movement fills the inner area.
    void FitMovement();
    tmesswerk *m_movement = nullptr;
    double m_links = 0.0;
    double m_rechts = 100.0;
    double m_wert = 0.0;
    QString m_einheit = QStringLiteral("mA");
    int m_farbStil = 1;
};
