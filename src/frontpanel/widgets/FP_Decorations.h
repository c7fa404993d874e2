#pragma once
#include "core/model/PropertyDialog.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QImage>

// The free decorations of a page: they belong to the page alone, travel in
// its page record and have no run-time state, start state or hotkeys.
class TDecoration : public TFP_Element {
    Q_OBJECT
public:
    using TFP_Element::TFP_Element;
    bool IsDecoration() const override { return true; }
};

// A row of tick marks, major ticks every SKGrossSchritt from SKGrossStart.
class TSkale : public TDecoration {
    Q_OBJECT
public:
    explicit TSkale(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TSkale"); }

    int SKTeile() const { return m_teile; }
    int SKGrossSchritt() const { return m_schritt; }
    int SKGrossStart() const { return m_start; }
    int SKOrientierung() const { return m_orientierung; } // 0 right, 1 left, 2 up, 3 down
    // The three counts are clamped to 1..100.
    void SetSKTeile(int n);
    void SetSKGrossSchritt(int n);
    void SetSKGrossStart(int n);
    void SetSKOrientierung(int o);
    TColor LineColor = Colors::clBlack;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;

private:
    int m_teile = 20;
    int m_schritt = 5;
    int m_start = 1;
    int m_orientierung = 2;
};

// A text label of up to 60 characters.
class TBeschriftung : public TDecoration {
    Q_OBJECT
public:
    static constexpr int kMaxText = 60;
    static constexpr int kFontNameCapacity = 31;
    explicit TBeschriftung(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TBeschriftung"); }

    QString Text() const { return m_text; }
    void SetText(const QString &text);
    // 0 left, 1 right, 2 centre.
    int Alignment = 0;
    TPropFont Font;
    TColor FontColor = Colors::clBlack;
    // The stored font height: negative = points.
    int16_t FontHeight() const { return int16_t(-Font.Size); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;

private:
    QString m_text = QStringLiteral("Text");
};

// A bevelled box or line.
class TRahmen : public TDecoration {
    Q_OBJECT
public:
    explicit TRahmen(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TRahmen"); }
    // 0 box, 1 frame, 2 top line, 3 bottom line, 4 left line, 5 right line.
    int Shape = 0;
    // 0 lowered, 1 raised.
    int Style = 0;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
};

// A picture file (BMP, GIF, JPEG, PNG through the toolkit's readers)
// stretched to the element; a crossed 40 x 40 box while there is none.
class TLogo : public TDecoration {
    Q_OBJECT
public:
    static constexpr int kMaxFileName = 255;
    explicit TLogo(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TLogo"); }

    QString FileName;
    // Resolves the file name (project folder, program "Data" folder) and
    // loads the picture, or sets the placeholder and its size.
    void LoadPicture();
    const QImage &Picture() const { return m_picture; }
    bool ShowsPlaceholder() const { return m_placeholder; }
    static QImage Placeholder();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // The rows of EditProperties in the dialog given.
    int EditPropertiesIn(PropertyDialog &dialog);
    void EditFrame() override;
    QStringList NamedFiles() const override;

protected:
    void Paint(QPainter &p) override;

private:
    void SetPlaceholder();
    QImage m_picture;
    bool m_placeholder = true;
};

// A filled geometric shape.
class TFlaeche : public TDecoration {
    Q_OBJECT
public:
    explicit TFlaeche(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFlaeche"); }
    // 0 rectangle, 1 square, 2 rounded rectangle, 3 rounded square,
    // 4 ellipse, 5 circle.
    int ShapeKind = 0;
    TColor BrushColor = Colors::clWhite;
    TColor PenColor = Colors::clBlack;
    int PenWidth = 1;

    // The dialog's list order of the kinds.
    static int KindOfEntry(int entry);
    static int EntryOfKind(int kind);

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
};
