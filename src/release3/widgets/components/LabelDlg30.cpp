/*
 * Edits a text and its font in a small form, keeping the font in FormFont while the form is open.
 * Fill turns a sheet text's properties into FormFont, the font button replaces it with
 * ChooseFont's answer, and Apply turns it back into a name, a pixel height and style bits. Sheet
 * texts use the shared form through EditText. The logic analyser's labels each get a new form
 * through EditAnalyserLabel, which Install hands to the analyser and Uninstall takes away.
 */
#include "release3/widgets/components/LabelDlg30.h"
#include "recorders/widgets/Logikanalyser.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/components/Form30.h"
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A font's height in sheet units (pixels at 96 dots per inch).
int PixelHeight(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // Point sizes are converted: 12 pt gives 12 * 96 / 72 = 16 pixels.
    return int(std::lround(font.pointSizeF() * 96.0 / 72.0));
}

} // namespace

TLabel_Dlg::TLabel_Dlg()
    : ChooseFont([](const QFont &current, QWidget *parent) -> std::optional<QFont> {
          bool ok = false;
          const QFont chosen = QFontDialog::getFont(&ok, current, parent, QString(), QFontDialog::ScalableFonts);
          return ok ? std::optional<QFont>(chosen) : std::nullopt;
      })
{
    setObjectName(QStringLiteral("Label_Dlg"));
    setWindowTitle(QStringLiteral("Beschriftung"));
    FormFont = QFont(QStringLiteral("Arial"));
    FormFont.setPixelSize(36);
    QVBoxLayout *column = Form30::Column(*this);
    QGroupBox *group = Form30::Group(*this, column, "GroupBox1", QStringLiteral("Text"));
    Bezeichner = new QLineEdit(group);
    Bezeichner->setObjectName(QStringLiteral("Bezeichner"));
    // The same limit is applied again in Fill and Apply, so a longer stored text is cut there too.
    Bezeichner->setMaxLength(TText::kMaxTextLength);
    Bezeichner->setMinimumWidth(260);
    group->layout()->addWidget(Bezeichner);
    FontKnopf = new QPushButton(QStringLiteral("&Schriftart..."), this);
    FontKnopf->setObjectName(QStringLiteral("FontKnopf"));
    column->addWidget(FontKnopf);
    Form30::OkCancel(*this, column);
    // The form's own two rows with the common OK and Cancel captions added, looked up by object
    // name.
    ApplyTexts(TextTable30{{QStringLiteral("Label_Dlg"), QStringLiteral("Beschriftung"), QStringLiteral("Label"),
                            QStringLiteral("Texte")},
                           {QStringLiteral("FontKnopf"), QStringLiteral("&Schriftart..."), QStringLiteral("&Font"),
                            QStringLiteral("&Fonte")}}
                   .Add(Texts30::CommonButtons()));
    connect(FontKnopf, &QPushButton::clicked, this, [this] { FontKnopfClick(); });
}

void TLabel_Dlg::showEvent(QShowEvent *event)
{
    TDialog30::showEvent(event);
    // After the base class's show, so the text field has the focus each time the form opens.
    Bezeichner->setFocus();
}

void TLabel_Dlg::FontKnopfClick()
{
    if (const std::optional<QFont> chosen = ChooseFont(FormFont, this))
        FormFont = *chosen;
}

void TLabel_Dlg::Fill(const TTextProperties &values)
{
    Bezeichner->setText(values.Text.left(TText::kMaxTextLength));
    // A text with no font name gets Arial.
    FormFont = QFont(values.FontName.isEmpty() ? QStringLiteral("ARIAL") : values.FontName);
    // A size of 0 or below becomes 1 pixel, since pixel sizes must be positive.
    FormFont.setPixelSize(std::max(1, values.FontSize));
    FormFont.setBold(values.FontStyle & TText::Bold);
    FormFont.setItalic(values.FontStyle & TText::Italic);
    FormFont.setUnderline(values.FontStyle & TText::Underline);
    FormFont.setStrikeOut(values.FontStyle & TText::StrikeOut);
}

void TLabel_Dlg::Apply(TTextProperties &values) const
{
    values.Text = Bezeichner->text().left(TText::kMaxTextLength);
    values.FontName = FormFont.family().isEmpty() ? QStringLiteral("ARIAL") : FormFont.family();
    // A font from the font dialog may carry a point size; PixelHeight gives the sheet's pixel
    // height either way.
    values.FontSize = PixelHeight(FormFont);
    values.FontStyle = uint8_t((FormFont.bold() ? TText::Bold : 0) | (FormFont.italic() ? TText::Italic : 0) |
                               (FormFont.underline() ? TText::Underline : 0) |
                               (FormFont.strikeOut() ? TText::StrikeOut : 0));
}

bool TLabel_Dlg::EditAnalyserLabel(QLabel &label, bool fontChangeable, QWidget *parent)
{
    TLabel_Dlg form;
    // Passing the form's own window flags keeps it a dialog window; setParent alone would reset
    // them.
    form.setParent(parent, form.windowFlags());
    // The form is otherwise unchanged, so an analyser label still shows the button, only disabled.
    form.FontKnopf->setEnabled(fontChangeable);
    form.Bezeichner->setText(label.text());
    form.FormFont = label.font();
    // Any result other than OK leaves the label untouched and reports false.
    if (form.exec() != mrOK)
        return false;
    label.setText(form.Bezeichner->text());
    label.setFont(form.FormFont);
    return true;
}

int TLabel_Dlg::EditText(TBauteil &object)
{
    auto *text = dynamic_cast<TText *>(&object);
    if (!text)
        return mrCancel;
    TTextProperties values = text->Properties();
    // The shared form keeps the last edit's values, so Fill must set every field, with signals
    // blocked.
    TLabel_Dlg &form = ComponentDialog30::Shared<TLabel_Dlg>();
    FillBlocked(form, [&] { form.Fill(values); });
    if (form.exec() != mrOK)
        return mrCancel;
    form.Apply(values);
    // Only after OK; Apply writes into the copy, and the text takes it in one call.
    text->ApplyProperties(values);
    return mrOK;
}

void TLabel_Dlg::Uninstall()
{
    // An empty function removes the editor from the analyser.
    TMyAnalyser::InstallLabelEditor({});
}

void TLabel_Dlg::Install()
{
    // The wrapper drops EditAnalyserLabel's bool, since the analyser's editor returns nothing.
    TMyAnalyser::InstallLabelEditor([](QLabel &label, bool fontChangeable, QWidget *parent) {
        EditAnalyserLabel(label, fontChangeable, parent);
    });
}
