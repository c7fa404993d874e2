#pragma once
#include <QString>

class QComboBox;
class QWidget;

// The black selection box with aqua text of the oscilloscope's, the logic
// analyser's and the y(t) recorder's tool bars. Its drop-down list shows the
// same colours, and while it is inactive (the recorder's time base during a
// recording) it turns grey.
namespace DarkCombo {

QComboBox *Make(QWidget *parent, const QString &hint = QString());
QString StyleSheet();

} // namespace DarkCombo
