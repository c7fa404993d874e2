# The headers precompiled for every library and test program (ZEN_PCH): the
# Qt, standard and test headers most files include. A file still includes
# what it uses; the precompiled header only saves parsing them again.
set(ZEN_PCH_MODEL
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QColor> <QDir> <QFile> <QFileInfo> <QFont> <QImage> <QList> <QObject> <QPainter>
  <QPointF> <QRect> <QString> <QStringList> <QTimer>)
set(ZEN_PCH_WIDGETS ${ZEN_PCH_MODEL}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QMenu> <QMessageBox> <QPushButton> <QSpinBox> <QVBoxLayout> <QWidget>)

# zen_precompile(TARGET MODEL|WIDGETS [TEST])
function(zen_precompile target kind)
  if(NOT ZEN_PCH)
    return()
  endif()
  set(headers ${ZEN_PCH_${kind}})
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h> <QTest> <QTemporaryDir>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
