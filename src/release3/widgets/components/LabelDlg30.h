#pragma once
#include "core/model/Textlabel.h"
#include "release3/widgets/Dialog30.h"
#include <QFont>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// A sheet text and its font (a shared form). The form keeps a font of its
// own ("Arial", 36, regular); "Schriftart..." edits a copy of it in the
// font dialog.
class TLabel_Dlg : public TDialog30 {
public:
    TLabel_Dlg();

    void Fill(const TTextProperties &values);
    // The edited text (at most 50 characters) and font; the colour stays.
    void Apply(TTextProperties &values) const;

    // The system's font dialog unless a test sets another; nullopt keeps
    // the font.
    std::function<std::optional<QFont>(const QFont &current, QWidget *parent)> ChooseFont;

    QLineEdit *Bezeichner;
    QPushButton *FontKnopf;
    QFont FormFont;

    // The property operation of a sheet text (TText) on the shared form:
    // OK takes the text and the font over; the modal result.
    static int EditText(TBauteil &object);
    // Installs the form (an own instance each time) as the editor of the
    // logic analyser's channel names.
    static void Install();
    // Takes it away again.
    static void Uninstall();
    // A channel name and its font; the font button only where the label
    // allows another font. True after OK.
    static bool EditAnalyserLabel(QLabel &label, bool fontChangeable, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FontKnopfClick();
};
